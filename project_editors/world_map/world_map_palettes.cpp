/*
 * Feeds the world map's painting state from two tool windows: a click in the chip grid or a row
 * picked in the event list ends up as m_Picked and a 1 x 1 brush in WorldMapEditState. m_Picked is
 * a chip index when the chip palette sets it and a definition index when the event palette does.
 * Each constructor reads its position from EditConfig, OnInitDialog attaches the controls and sets
 * m_bReady last, and WM_DESTROY saves the placement. The chip palette repaints after the messages
 * it handles; the event palette edits WorldMap.m_Templates through its list and calls OnPick after
 * commands that can change the current row or its contents.
 */
#include "project_editors/world_map/world_map_palettes.h"

#include <windowsx.h>

#include <cstdio>

#include "common/core/cell_pixels.h"
#include "common/core/clamp.h"
#include "controls/input_dialogs.h"
#include "controls/logic/edit_ctx.h"
#include "project_editors/world_map/world_event_dlg.h"
#include "project_editors/world_map/world_map_wnd.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"
#include "stage_editor/stage_edit_window.h"

namespace {

constexpr int kChipColumns = 5;
constexpr int kChipViewWidth = 160;
constexpr int kChipViewMinHeight = 32;
constexpr int kChipViewMaxHeight = 64;
constexpr int kChipBackColour = 53;  // editor palette entry behind the chips
constexpr DWORD kChipStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;

cWorldMapEditState& EditState() { return WorldMapEditState; }

// Row callback of the event list, which shows a definition by its name alone. With a null pointer
// the text stays as it was.
void EventRowText(std::string* text, int, cEdWorldEvent* event) {
    if (text && event) *text = event->m_Name;
}

// Right of a window: its x plus its width, its y + 10.
void PlaceRightOf(cWindow* window, int* x, int* y) {
    // The fallback when there is no window to stand beside: it gives x = 50, y = 60. For a window
    // with right edge 800 and top 100 the result is 800, 110.
    RECT r = {50, 50, 50, 50};
    if (window && window->m_hWnd) GetWindowRect(window->m_hWnd, &r);
    *x = r.right;
    *y = r.top + 10;
}

// Takes the position from the window on screen, so it must run while hwnd still exists. The size
// comes from the caller, as the view's size and not the window's outer size.
void StorePlacement(HWND hwnd, cEditWindowPos& pos, int viewWidth, int viewHeight, bool withSize) {
    RECT w;
    if (!hwnd || !GetWindowRect(hwnd, &w)) return;
    // Without withSize the width and height already stored are written back, so the zeros the
    // event palette passes never reach the settings.
    if (withSize)
        pos.Set(w.left, w.top, viewWidth, viewHeight);
    else
        pos.Set(w.left, w.top, pos.m_Width, pos.m_Height);
    EditConfig.Save(Names.editConfig.c_str());
}

}  // namespace

// --- Chip palette ---

cWorldChipPalette::cWorldChipPalette(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cDialog(dialogId, parent, mode, manager) {
    const cEditWindowPos& pos = EditConfig.m_WindowPos[kPosWorldMapChip];
    int x, y, viewHeight = kChipViewMaxHeight;
    if (pos.m_bValid) {
        x = pos.m_X;
        y = pos.m_Y;
        viewHeight = pos.m_Height;
        // Only the height is restored, as the width is fixed. A stored height outside the limits
        // is pulled in: 200 becomes 64 and 0 becomes 32.
        Clamp(&viewHeight, kChipViewMinHeight, kChipViewMaxHeight);
    } else {
        PlaceRightOf(parent, &x, &y);
    }
    SetLayout(kChipViewWidth, viewHeight, kChipViewWidth, kChipViewMinHeight, kChipViewWidth, kChipViewMaxHeight,
              kChipStyle, 0, 0, 1, 2);
    m_RememberX = x;
    m_RememberY = y;
    // The canvas is initialised at the largest height; OnInitDialog and WM_SIZE then fit the
    // control's window to the height actually in view.
    m_Canvas.m_Desc.Init(IDC_STAGE_VIEW, kChipViewWidth, kChipViewMaxHeight);
}

// Destroy is called here and not left to the base destructor, because virtual calls reach this
// class's WndProc only while the object is still a cWorldChipPalette. The WM_DESTROY case there
// stores the placement.
cWorldChipPalette::~cWorldChipPalette() { Destroy(); }

void cWorldChipPalette::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCanvas(m_Canvas);
    if (m_Canvas.m_Ctrl.m_hWnd)
        MoveWindow(m_Canvas.m_Ctrl.m_hWnd, m_View.left, m_View.top, m_View.width, m_View.height, TRUE);
    CreateStatusBar(IDC_WORLD_MAP_STATUS, 0);
    if (m_hStatusBar) {
        // Simple mode has to be on before the text is set: part 255 is the single text of a status
        // bar in simple mode, and Draw writes to the same part.
        SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);
        SendMessageA(m_hStatusBar, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(""));
    }
    // The scroll bar counts in rows of chips, so its page is the number of whole rows in view.
    // WM_SIZE works it out again in the same way.
    if (VBar().m_hWnd) VBar().SetPage(m_View.height / kCell);
    UpdateCtrls();
    // Set last, because Draw returns at once until the canvas and the bars exist.
    m_bReady = 1;
}

void cWorldChipPalette::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == ID_WM_TOOL_MAP) EditState().SetTool(0);
}

void cWorldChipPalette::OnLButtonDown(WPARAM, LPARAM lParam) {
    const int x = GET_X_LPARAM(lParam) - m_View.left, y = GET_Y_LPARAM(lParam) - m_View.top;
    // Mouse coordinates are signed and relative to the client area, so after the view's origin is
    // taken off they can be negative. Clicks beside the chips leave the pick and the brush alone.
    if (x < 0 || y < 0 || x >= m_View.width || y >= m_View.height) return;
    cWorldMapEditState& s = EditState();
    s.m_Picked = (y / kCell) * kChipColumns + x / kCell;
    // Picking a chip replaces a larger brush by this single chip; the width and height must be set
    // along with the cell.
    s.m_Brush[0][0] = s.m_Picked;
    s.m_BrushWidth = s.m_BrushHeight = 1;
}

LRESULT cWorldChipPalette::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The base class sees each message first. The switch then works on its result, and whatever
    // counts as handled leads to a redraw at the end.
    int handled = OnMessage(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_SIZE:
        if (m_Canvas.m_Ctrl.m_hWnd)
            MoveWindow(m_Canvas.m_Ctrl.m_hWnd, m_View.left, m_View.top, m_View.width, m_View.height, TRUE);
        if (VBar().m_hWnd) VBar().SetPage(m_View.height / kCell);
        handled = 1;
        break;
    case WM_VSCROLL:
        if (VBar().m_hWnd) m_ScrollRow = VBar().GetPos();
        handled = 1;
        break;
    case WM_CLOSE:
        return 1;  // no close box: the palette goes with the map window
    case WM_DESTROY:
        StorePlacement(hwnd, EditConfig.m_WindowPos[kPosWorldMapChip], m_View.width, m_View.height, true);
        return 1;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlID == IDC_STAGE_VIEW) {
            // The back surface already holds the picture, so showing it is enough. Returning here
            // also skips the Draw at the end of the function.
            m_Canvas.m_Ctrl.Present();
            return TRUE;
        }
        return handled;
    }
    default:
        break;
    }
    if (!handled) return 0;
    if (m_bReady && m_hWnd) Draw();
    return 1;
}

void cWorldChipPalette::Draw() {
    if (!m_bReady || !m_hWnd) return;
    cSurface& surface = Canvas();
    if (surface.IsEmpty()) return;
    surface.Fill(EditorPaletteColour(kChipBackColour));
    const cSurface& sheet = CommonGraphics[kGraphicWorldChip];
    const int count = static_cast<int>(WorldMap.m_Chips.Size());
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < kChipColumns; ++col) {
            // Chip shown in this cell, counted from the scrolled row: with m_ScrollRow 3, row 1
            // and col 2 it is (3 + 1) * 5 + 2 = 22. Cells past the last chip keep the background
            // colour.
            const int index = (m_ScrollRow + row) * kChipColumns + col;
            if (index < 0 || index >= count) continue;
            const int g = WorldMap.m_Chips.Std()[static_cast<size_t>(index)].m_Graphic;
            // The sheet is laid out five graphics to a row as well, so graphic 12 is at column 2,
            // row 2.
            const int gc = g % kChipColumns, gr = g / kChipColumns;
            // A negative graphic, a sheet that is not loaded or a cell that reaches beyond the
            // sheet's edge is skipped, so the copy never reads outside the sheet.
            if (g < 0 || sheet.IsEmpty() || (gc + 1) * kCell > sheet.Width() || (gr + 1) * kCell > sheet.Height()) continue;
            surface.Blt(col * kCell, row * kCell, kCell, kCell, sheet, gc * kCell, gr * kCell, 0);
        }
    const int picked = EditState().m_Picked;
    if (picked != -1 && surface.SetPen(PS_SOLID, 2, RGB(127, 0, 255))) {
        surface.FrameRect((picked % kChipColumns) * kCell, (picked / kChipColumns) * kCell, kCell, kCell);
        surface.ReleasePen();
    }
    m_Canvas.m_Ctrl.Present();
    if (m_hStatusBar) {
        // The text starts empty and is sent in any case, so the status line is cleared when
        // nothing is picked or the pick is past the last chip.
        char text[1024] = "";
        if (picked >= 0 && picked < count)
            std::snprintf(text, sizeof text, "%d : %s", picked,
                          WorldMap.m_Chips.Std()[static_cast<size_t>(picked)].m_Name.c_str());
        SendMessageA(m_hStatusBar, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(text));
    }
}

// --- Event palette ---

cWorldEventPalette::cWorldEventPalette(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cDialog(dialogId, parent, mode, manager) {
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const cEditWindowPos& pos = EditConfig.m_WindowPos[kPosWorldMapEvent];
    int x, y;
    if (pos.m_bValid) {
        x = pos.m_X;
        y = pos.m_Y;
    } else {
        PlaceRightOf(g_CurrentEditor, &x, &y);
    }
    m_RememberX = x;
    m_RememberY = y;
    // The list works directly on WorldMap.m_Templates: there is no working copy, and inserts,
    // deletes and count changes take effect at once.
    m_List.m_Desc.Init(IDC_WM_EVENT_LIST, nullptr, &WorldMap.m_Templates, nullptr, 1, &EventRowText, 1, 1, 99, 0, 1, 0);
    cCtrlCheckEntry<int32_t> check;
    check.m_Desc.Init(IDC_WM_EDIT_PLACED, &EditConfig.m_bEditPlacedEvent);
    m_Checks.PushBack(check);
    check.m_Desc.Init(IDC_WM_EDIT_BEFORE, &EditConfig.m_bEditBeforePlacing);
    m_Checks.PushBack(check);
    check.m_Desc.Init(IDC_WM_AUTO_NUMBER, &EditConfig.m_bAutoWorldNumber);
    m_Checks.PushBack(check);
    m_CountButton.m_Desc.Init(IDC_WM_COUNT);
    m_Canvas.m_Desc.Init(IDC_STAGE_VIEW, 1, 1);
}

cWorldEventPalette::~cWorldEventPalette() { Destroy(); }

void cWorldEventPalette::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    m_Canvas.m_Ctrl.Attach(this, m_Canvas.m_Desc);
    m_Canvas.m_Ctrl.Show(0);
    AttachList(m_List);
    AttachCtrls(m_Checks);
    m_CountButton.m_Ctrl.Attach(this, m_CountButton.m_Desc);
    AddCtrl(&m_CountButton.m_Ctrl);
    // The accelerator and menu ids cover cut, copy, paste and delete. Insert is not among them,
    // because it must open the event dialog; OnCommand handles it.
    List().SetAccelIdsDirect(IDA_LIST1_VARIABLE, ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0, 0, 0, ID_LIST1_DELETE);
    List().LoadPopupMenuDirect(IDM_LIST1_VARIABLE, ID_WM_POPUP_CUT, ID_WM_POPUP_COPY, ID_WM_POPUP_PASTE, 0, 0, 0,
                               ID_WM_POPUP_DELETE);
    UpdateCtrls();
    const int row = EditState().m_ListRow;
    // The row remembered in the edit state is selected again when the palette is made anew;
    // without one the first row is taken. OnPick then brings the pick in line with it.
    List().SelectOnly(row < 0 ? 0 : row, 1);
    OnPick();
    m_bReady = 1;
}

void cWorldEventPalette::OnPick() {
    cWorldMapEditState& s = EditState();
    s.m_ListRow = List().GetCurSel();
    const int index = List().GetCurIndex();
    if (index < 0 || !WorldMap.m_Templates.InRange(index)) {
        s.m_Picked = -1;
        s.m_BrushWidth = s.m_BrushHeight = 0;
    } else {
        s.m_Picked = index;
        // The edit state holds the event by value, so a later edit of the definition does not show
        // in it. That is why OnPick is called again after the event dialog closes, even if the row
        // is the same.
        s.m_PickedEvent = WorldMap.m_Templates.Std()[static_cast<size_t>(index)];
        s.m_BrushWidth = s.m_BrushHeight = 1;
    }
    StageDoc.m_bWorldMapModified = 1;
}

void cWorldEventPalette::RedrawRows() {
    if (!m_hWnd) return;
    List().Redraw();
    List().RestoreSelection();
}

// Whatever the clipboard held is replaced, so it has exactly one entry afterwards.
void cWorldEventPalette::SetListClipboard(const cEdWorldEvent& event) { List().Clipboard().assign(1, event); }

int cWorldEventPalette::EditCurrent(int isNew) {
    const int index = List().GetCurIndex();
    if (index < 0 || !WorldMap.m_Templates.InRange(index)) return 0;
    cWorldMapWnd* map = cWorldMapWnd::Current();
    cWorldEventDlg* local = nullptr;
    // The dialog pointer goes into the map window's slot when there is a map window, and otherwise
    // into a local that lives until EditRow returns.
    cWorldEventDlg** slot = map ? &map->m_lpEventDlg : &local;
    EditCtx ctx;
    // Points into the definition list itself, so the list must not be resized while the dialog is
    // open.
    ctx.record = &WorldMap.m_Templates.At(index);
    ctx.isNew = isNew;
    return List().EditRow(slot, IDD_WORLD_EVENT, ctx, m_lpManager, 2, 0, nullptr);
}

void cWorldEventPalette::InsertAndEdit() {
    if (!List().InsertNew()) return;
    // Cancel leaves the list as it was, also a list that had no definition.
    if (!EditCurrent(1)) List().TakeBackInsert();
    OnPick();
}

void cWorldEventPalette::AskCount() {
    int n = static_cast<int>(WorldMap.m_Templates.Size());
    if (!InputValue(this, m_lpManager, &n, 1, 99, "データ数", &m_CountButton.m_Ctrl, 1)) return;
    List().SetCount(n);
    // The current row may be gone or new after the count changed, so the pick is read again.
    OnPick();
}

void cWorldEventPalette::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    const bool click = code == BN_CLICKED;
    switch (id) {
    case IDC_WM_EDIT_PLACED:
    case IDC_WM_EDIT_BEFORE:
    case IDC_WM_AUTO_NUMBER:
        if (click)
            for (auto& check : m_Checks)
                if (check.m_Ctrl.m_Id == id) check.m_Ctrl.CtrlToData();
        break;
    case IDC_WM_INSERT:
    case ID_WM_POPUP_INSERT:
    case ID_LIST1_INSERT:
        // The button id also arrives with other notification codes and needs the click test. An
        // accelerator carries code 1, not BN_CLICKED, so the other two ids must pass without it.
        if (id != IDC_WM_INSERT || click) InsertAndEdit();
        break;
    case IDC_WM_EDIT:
        if (click) {
            EditCurrent(0);
            OnPick();
        }
        break;
    case IDC_WM_DELETE:
        if (click) {
            List().Delete(-1, 0);
            OnPick();
        }
        break;
    case IDC_WM_COUNT:
        if (click) AskCount();
        break;
    case IDC_WM_EVENT_LIST:
        if (code == LBN_SELCHANGE) {
            List().OnSelChange();
            OnPick();
        } else if (code == LBN_DBLCLK) {
            EditCurrent(0);
            OnPick();
        }
        break;
    default:
        break;
    }
    if (List().OnAccelCommand(wParam) || List().OnMenuCommand(wParam)) {
        OnPick();
        // A definition cut or copied here can be pasted onto the map.
        const bool copied = id == ID_LIST1_COPY || id == ID_WM_POPUP_COPY || id == ID_LIST1_CUT || id == ID_WM_POPUP_CUT;
        if (copied && List().GetCurIndex() >= 0 && !List().Clipboard().empty()) {
            EditState().m_bClipboard = 1;
            EditState().m_ClipboardEvent = List().Clipboard().front();
        }
    }
    List().RestoreSelection();
}

LRESULT cWorldEventPalette::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const int handled = OnMessage(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE:
        return 1;  // no close box: the palette goes with the map window
    case WM_DESTROY:
        StorePlacement(hwnd, EditConfig.m_WindowPos[kPosWorldMapEvent], 0, 0, false);
        return 1;
    default:
        break;
    }
    // Checked after every message once the palette is ready, whichever control the message was
    // for.
    if (m_hWnd && m_bReady && RightClickReleased()) List().PopupAtCursor(this);
    return handled;
}

void cWorldEventPalette::Draw() {
    if (!m_bReady || m_Canvas.m_Ctrl.Back().IsEmpty()) return;
    m_Canvas.m_Ctrl.Back().Fill(RGB(0, 0, 0));
}
