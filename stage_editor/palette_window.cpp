/*
 * Shows one palette as a scrolling grid of cells and turns clicks into the document's picked entry
 * and brush. The constructor used sets one of three typed palette pointers, and the other methods
 * branch on whichever is set. The common and the stage window of a kind are partners: both read
 * tool, pick and clipboard from StageDoc, so a change made in one must be shown in the other.
 * Mouse handlers store a position relative to the view, CellAtCursor turns it and the first
 * visible row into an index, and Draw renders the result. After the number of entries changes,
 * Refresh must run so that height and scroll range follow.
 */
#include "stage_editor/palette_window.h"

#include <windowsx.h>

#include <cstdio>

#include "common/core/cell_pixels.h"
#include "common/core/delete_and_null.h"
#include "common/win/property_sheet.h"
#include "common/win/surface.h"
#include "common/win/window_manager.h"
#include "entry_editors/entry_data_window.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/cell_drawing.h"
#include "stage_editor/logic/brush_pick.h"
#include "stage_editor/logic/palette_entry_ops.h"
#include "stage_editor/stage_edit_window.h"

namespace {

// Without WS_SYSMENU the caption has no close box. WS_CLIPCHILDREN keeps the window's own painting
// off the toolbar, canvas and status bar.
constexpr DWORD kPaletteStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;

// By stage flag and kind.
const char* const kTitles[2][3] = {
    {"[コモン]ブロックパレット", "[コモン]キャラパレット", "[コモン]アイテムパレット"},
    {"[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット"},
};

// Saved positions alternate between common and stage within each kind: the stage's chara palette
// is kPosCommonBlock + 1 * 2 + 1, three after the first.
int PlacementIndex(int stage, int kind) { return kPosCommonBlock + kind * 2 + (stage ? 1 : 0); }
// Window slots are grouped the other way round, three kinds in a row for each palette, so the two
// index formulas can't be exchanged.
int SlotOf(int stage, int kind) { return (stage ? kStageBlockPalette : kCommonBlockPalette) + kind; }

// The position in the array is the tool number given to SetTool and compared in CheckButtons, so
// the order must stay in step with the document's tool numbers.
const int kToolIds[] = {ID_TOOL_PEN, ID_TOOL_LINE, ID_TOOL_RECT, ID_TOOL_FILL, ID_TOOL_EDIT};
// The position is the right-click mode: 0 edits the entry, 1 opens the menu.
const int kRightClickIds[] = {ID_RCLICK_EDIT, ID_RCLICK_MENU};

void SetButton(HWND toolbar, int id, int checked) {
    if (!toolbar) return;
    SendMessageA(toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(id), MAKELPARAM(TRUE, 0));
    SendMessageA(toolbar, TB_CHECKBUTTON, static_cast<WPARAM>(id), MAKELPARAM(checked ? TRUE : FALSE, 0));
}

}  // namespace


// The stage flag is reduced to 0 or 1, because it is used as an array index and is compared with
// the document's palette numbers.
cPaletteWindow::cPaletteWindow(int dialogId, cWindow* parent, int mode, cWindowManager* manager,
                               CheckedVector<cEdBlock>* palette, int stage, int kind)
    : cDialog(dialogId, parent, mode, manager), m_bStage(stage ? 1 : 0), m_Kind(kind), m_lpBlocks(palette) {
    Construct(parent);
}

cPaletteWindow::cPaletteWindow(int dialogId, cWindow* parent, int mode, cWindowManager* manager,
                               CheckedVector<cEdChara>* palette, int stage, int kind)
    : cDialog(dialogId, parent, mode, manager), m_bStage(stage ? 1 : 0), m_Kind(kind), m_lpCharas(palette) {
    Construct(parent);
}

cPaletteWindow::cPaletteWindow(int dialogId, cWindow* parent, int mode, cWindowManager* manager,
                               CheckedVector<cEdItem>* palette, int stage, int kind)
    : cDialog(dialogId, parent, mode, manager), m_bStage(stage ? 1 : 0), m_Kind(kind), m_lpItems(palette) {
    Construct(parent);
}

void cPaletteWindow::Construct(cWindow* parent) {
    // The kind indexes the titles, the placements and the data window slots; a value out of range
    // falls back to blocks.
    if (m_Kind < 0 || m_Kind > 2) m_Kind = 0;
    m_lpPlacement = &EditConfig.m_WindowPos[PlacementIndex(m_bStage, m_Kind)];
    // The view: the client size the window had when it was last closed, without the bars.
    int viewHeight = kPaletteViewMaxHeight;
    if (m_lpPlacement->m_bValid) {
        // WM_DESTROY saves the height of the whole client area, so the toolbar row and the status
        // bar are taken off to get the view. The result is held between one cell and the tallest
        // view.
        viewHeight = m_lpPlacement->m_Height - ToolbarRowHeight - StatusBarHeight;
        if (viewHeight < kCell) viewHeight = kCell;
        if (viewHeight > kPaletteViewMaxHeight) viewHeight = kPaletteViewMaxHeight;
    }
    SetLayout(kPaletteViewWidth, viewHeight, kPaletteViewWidth, kCell, kPaletteViewWidth, kPaletteViewMaxHeight,
              kPaletteStyle, 1, 1, 1, 2);
    if (m_lpPlacement->m_bValid) {
        m_RememberX = m_lpPlacement->m_X;
        m_RememberY = m_lpPlacement->m_Y;
    } else {
        RECT main = {50, 50, 50, 50};
        if (parent && parent->m_hWnd) GetWindowRect(parent->m_hWnd, &main);
        // Just right of the main window. Without a parent window the 50s above stand, which gives
        // x = 50 + 8 = 58.
        m_RememberX = main.right + 8;
        if (!m_bStage) {
            m_RememberY = main.top + 8;
        } else {
            // Below the common window of the same kind.
            FitHeight();
            int commonHeight = 0;
            // Gives null if the parent is not the editing window; the common height then counts as
            // 0 and the window starts level with a common one.
            cStageEditWindow* editor = dynamic_cast<cStageEditWindow*>(parent);
            cPaletteWindow* common = editor ? editor->m_lpPalettes[SlotOf(0, m_Kind)] : nullptr;
            RECT r;
            // Uses the real rectangle while the common window exists, otherwise the one computed
            // for its creation. This needs the common window of the kind to be in its slot before
            // the stage window is constructed.
            if (common && common->m_hWnd && GetWindowRect(common->m_hWnd, &r))
                commonHeight = r.bottom - r.top;
            else if (common)
                commonHeight = common->m_WindowRect.bottom - common->m_WindowRect.top;
            m_RememberY = main.top + commonHeight + 8;
        }
    }
    FitHeight();
    // The canvas gets the tallest view height, whatever the window shows now. Resizing then only
    // moves the control, and Draw can fill the same surface each time.
    m_Canvas.m_Desc.Init(IDC_STAGE_VIEW, kPaletteViewWidth, kPaletteViewMaxHeight);
}

cPaletteWindow::~cPaletteWindow() {
    // First, while the members are still alive: the WM_DESTROY handling writes to m_lpPlacement
    // and saves the settings.
    Destroy();
    for (cPropertySheet*& sheet : m_lpDataWindows) DeleteAndNull(sheet);
    DeleteAndNull(m_lpDataMove);
    // The popup menu was never attached to a window, so it has to be freed by hand; its submenu
    // m_hPopupMenu goes with it. The menu bar given to SetMenu is destroyed together with the
    // window.
    if (m_hPopupRoot) DestroyMenu(m_hPopupRoot);
}

// Includes entry 0, so the highest valid index is Count() - 1.
int cPaletteWindow::Count() const {
    if (m_lpBlocks) return static_cast<int>(m_lpBlocks->Size());
    if (m_lpCharas) return static_cast<int>(m_lpCharas->Size());
    if (m_lpItems) return static_cast<int>(m_lpItems->Size());
    return 0;
}

// Null while there is no editing window or its slot is empty; callers have to test for it.
cPaletteWindow* cPaletteWindow::Partner() const {
    if (!g_CurrentEditor) return nullptr;
    return g_CurrentEditor->m_lpPalettes[SlotOf(m_bStage ? 0 : 1, m_Kind)];
}

void cPaletteWindow::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, kTitles[m_bStage][m_Kind]);

    CreateStatusBar(IDC_PALETTE_STATUS, SBARS_SIZEGRIP);
    if (m_hStatusBar) {
        SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);
        // Part 255 addresses the single text of a status bar in simple mode, which the line before
        // switches on.
        SendMessageA(m_hStatusBar, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>("DLG_PLT"));
    }
    m_hMenu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_PALETTE_MENU));
    if (m_hMenu) SetMenu(m_hWnd, m_hMenu);
    // The menu bar took its height from the client area: the client gets its size back.
    SetClientSize(m_InitialClient.right - m_InitialClient.left, m_InitialClient.bottom - m_InitialClient.top);

    CreateToolbar(IDC_PALETTE_TOOLBAR);
    const cToolButton toolButtons[] = {
        cToolButton(0, ID_TOOL_PEN, TBSTATE_ENABLED, BTNS_CHECKGROUP, "普通"),
        cToolButton(1, ID_TOOL_LINE, TBSTATE_ENABLED, BTNS_CHECKGROUP, "直線"),
        cToolButton(2, ID_TOOL_RECT, TBSTATE_ENABLED, BTNS_CHECKGROUP, "矩形"),
        cToolButton(3, ID_TOOL_FILL, TBSTATE_ENABLED, BTNS_CHECKGROUP, "塗り潰し"),
        cToolButton(4, ID_TOOL_EDIT, TBSTATE_ENABLED, BTNS_CHECKGROUP, "パラメーターの編集"),
    };
    AddToolbarBitmapButtons(toolButtons, 5, "e_bmp\\ToolBar_Pen.bmp");
    const cToolButton separator[] = {cToolButton(0, 0, 0, BTNS_SEP, "")};
    AddToolbarButtons(separator, 1);
    const cToolButton clickButtons[] = {
        cToolButton(0, ID_RCLICK_EDIT, TBSTATE_ENABLED, BTNS_CHECKGROUP, "右クリックでパレットデータの編集"),
        cToolButton(1, ID_RCLICK_MENU, TBSTATE_ENABLED, BTNS_CHECKGROUP, "右クリックでメニュー"),
    };
    AddToolbarBitmapButtons(clickButtons, 2, "e_bmp\\ToolBar_PltEdit.bmp");
    if (m_hToolbar) SendMessageA(m_hToolbar, TB_AUTOSIZE, 0, 0);
    // Tool and right-click mode are shared through the document, so the buttons start from its
    // values and not from a default.
    CheckButtons(m_hToolbar, StageDoc.m_Tool, StageDoc.m_RightClickMode);

    // Lays out the view before the canvas is attached and moved into it.
    Refresh();
    AttachCanvas(m_Canvas);
    if (m_Canvas.m_Ctrl.m_hWnd)
        MoveWindow(m_Canvas.m_Ctrl.m_hWnd, m_View.left, m_View.top, m_View.width, m_View.height, TRUE);

    AddAccelerators(m_hWnd, IDA_STAGE_EDIT);
    UpdateCtrls();
    m_hPopupRoot = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_PALETTE_POPUP));
    // A loaded menu resource is a menu bar; what can be tracked as a popup is its first submenu.
    m_hPopupMenu = m_hPopupRoot ? GetSubMenu(m_hPopupRoot, 0) : nullptr;
    // Last step: Draw and the right-click menu do nothing before it, so messages that arrive
    // during the set-up can't reach unfinished parts.
    m_bReady = 1;
}

int cPaletteWindow::FitHeight() {
    const int count = Count();
    // Rounds up to full rows with at least one. With n columns, n entries give (n - 1) / n + 1 = 1
    // row and n + 1 entries give 2; an empty palette also gives 1.
    const int rows = (count > 0 ? count - 1 : 0) / kPaletteColumns + 1;
    int maxClient = ToolbarRowHeight + rows * kCell + StatusBarHeight;
    const RECT work = DesktopWorkArea(m_hOwner);
    if (maxClient > work.bottom) maxClient = work.bottom;
    m_MaxClientHeight = maxClient;
    m_MaxTrack.bottom = m_MaxTrack.top + maxClient;
    // A short palette can push the largest size below the smallest, so the smallest follows it
    // down.
    if (m_MinTrack.bottom > m_MaxTrack.bottom) m_MinTrack.bottom = m_MaxTrack.bottom;
    if (!m_hWnd) {
        // Before the window exists: the client it will be created with keeps within the limit.
        if (m_Client.bottom - m_Client.top > maxClient) m_Client.bottom = m_Client.top + maxClient;
        if (m_InitialClient.bottom - m_InitialClient.top > maxClient)
            m_InitialClient.bottom = m_InitialClient.top + maxClient;
        ComputeLayout();
        return maxClient;
    }
    RECT r;
    // A window whose top is above the screen is brought back to y = 8, where its caption can be
    // reached.
    if (GetWindowRect(m_hWnd, &r) && r.top < 0) MoveTo(r.left, 8);
    return maxClient;
}

// Refits the window and its scroll bar to the present number of entries. It only ever shrinks the
// client area, when that is taller than FitHeight allows; a longer palette just raises the limit.
void cPaletteWindow::Refresh() {
    const int maxClient = FitHeight();
    if (m_hWnd) {
        LayoutFromWindow();
        const int width = m_Client.right - m_Client.left, height = m_Client.bottom - m_Client.top;
        if (height > maxClient) SetClientSize(width, maxClient);
        POINT p = GetWindowPos();
        MoveTo(p.x, p.y);
    }
    const int count = Count();
    const int rows = (count > 0 ? count - 1 : 0) / kPaletteColumns + 1;
    if (VBar().m_hWnd) {
        // Setting the bar redraws it, which is slow on some systems: only a change is set.
        if (VBar().m_Min != 0 || VBar().m_Max != rows - 1) VBar().SetRange(0, rows - 1);
        if (VBar().m_Page != m_View.height / kCell) VBar().SetPage(m_View.height / kCell);
        // Read back after the range and page were set, since a shorter range may have moved the
        // position.
        m_FirstRow = VBar().GetPos();
    }
}

int cPaletteWindow::CellAtCursor() const {
    // The right edge is tested because a column past the last would otherwise count as a cell of
    // the next row.
    if (m_Mouse.x < 0 || m_Mouse.y < 0 || m_Mouse.x >= m_View.width) return -1;
    // The result may lie past the last entry, so callers compare it with Count(). Example: column
    // 2 in the second visible row with m_FirstRow 3 gives 2 + (1 + 3) * kPaletteColumns.
    return m_Mouse.x / kCell + (m_Mouse.y / kCell + m_FirstRow) * kPaletteColumns;
}

void cPaletteWindow::SetMouseFrom(LPARAM lParam) {
    // The macros keep the sign, so a point left of or above the view becomes negative and
    // CellAtCursor answers -1.
    m_Mouse.x = GET_X_LPARAM(lParam) - m_View.left;
    m_Mouse.y = GET_Y_LPARAM(lParam) - m_View.top;
}

void cPaletteWindow::PickAtCursor() {
    const int index = CellAtCursor();
    if (index < 0 || index >= Count()) return;
    // Palette and index are set together and before PickAsBrush, which passes no index: the brush
    // is made from what the document says is picked.
    StageDoc.m_ActivePalette = m_bStage;
    StageDoc.m_Picked = index;
    PickAsBrush();
}

void cPaletteWindow::PickAsBrush() {
    switch (m_Kind) {
    case kLayerBlock:
        if (m_lpBlocks) PickBrush(StageDoc, *m_lpBlocks, kEntryBlock, PrjOption);
        break;
    case kLayerChara:
        if (m_lpCharas) PickBrush(StageDoc, *m_lpCharas, kEntryChara, PrjOption);
        break;
    default:
        if (m_lpItems) PickBrush(StageDoc, *m_lpItems, kEntryItem, PrjOption);
        break;
    }
}

void cPaletteWindow::EditEntry(int index) {
    // Entry 0 passes this test; it is the callers that keep it from being edited.
    if (index < 0 || index >= Count()) return;
    // The opener picks the entry, makes it the brush (without a source), sets the document's
    // mode and record, disables the other windows and opens the sheet in this window's slot.
    OpenEntryDataWindow(m_Kind, m_bStage ? kDataWindowStagePalette : kDataWindowCommonPalette, nullptr, index, this,
                        &m_lpDataWindows[m_Kind]);
}

void cPaletteWindow::OnLButtonDown(WPARAM, LPARAM lParam) {
    SetMouseFrom(lParam);
    PickAtCursor();
    Draw();
}

void cPaletteWindow::OnRButtonDown(WPARAM, LPARAM lParam) {
    SetMouseFrom(lParam);
    // Mode 0 acts on the press. In mode 1 the menu opens on the release, from WndProc. A click
    // outside the cells gives -1, which EditEntry ignores.
    if (StageDoc.m_RightClickMode == 0) {
        const int index = CellAtCursor();
        if (index != 0) {
            EditEntry(index);
            StageDoc.m_bModified = 1;
        }
    } else if (m_bStage) {
        StageDoc.m_bModified = 1;
    } else {
        StageDoc.m_bCommonModified = 1;
    }
    Draw();
}

void cPaletteWindow::CheckButtons(HWND toolbar, int tool, int mode) {
    for (int t = 0; t < 5; ++t) SetButton(toolbar, kToolIds[t], t == tool);
    for (int m = 0; m < 2; ++m) SetButton(toolbar, kRightClickIds[m], m == mode);
}

// Only the partner needs this: the clicked toolbar has already checked its own button through its
// check group.
void cPaletteWindow::CheckToolButton(int tool) {
    cPaletteWindow* partner = Partner();
    if (!partner || !partner->m_hToolbar) return;
    for (int t = 0; t < 5; ++t) SetButton(partner->m_hToolbar, kToolIds[t], t == tool);
}

void cPaletteWindow::CheckRightClickButton(int mode) {
    cPaletteWindow* partner = Partner();
    if (!partner || !partner->m_hToolbar) return;
    for (int m = 0; m < 2; ++m) SetButton(partner->m_hToolbar, kRightClickIds[m], m == mode);
}

void cPaletteWindow::PassOn(UINT message, WPARAM wParam) {
    if (g_CurrentEditor && g_CurrentEditor->m_hWnd) SendMessageA(g_CurrentEditor->m_hWnd, message, wParam, 0);
}

void cPaletteWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    // Shortcuts of the main window are sent to it, so they also work while a palette has the
    // focus.
    if (IsShortcutPassedOn(id)) {
        // The main window's own command handling runs outside this one.
        EndCommand();
        PassOn(WM_COMMAND, static_cast<WPARAM>(id));
        return;
    }
    for (int t = 0; t < 5; ++t)
        if (id == kToolIds[t]) {
            // The document is changed first, then the partner's toolbar. The return keeps tool ids
            // away from OnEntryCommand.
            StageDoc.SetTool(t);
            CheckToolButton(t);
            return;
        }
    for (int m = 0; m < 2; ++m)
        if (id == kRightClickIds[m]) {
            StageDoc.SetRightClickMode(m);
            CheckRightClickButton(m);
            return;
        }
    OnEntryCommand(id);
}

LRESULT cPaletteWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int handled = OnMessage(hwnd, message, wParam, lParam);
    // Tested after OnMessage, so the handlers have already stored the mouse position that
    // ShowEntryMenu picks from.
    if (m_hWnd && m_bReady && RightClickReleased() && StageDoc.m_RightClickMode == 1) {
        ShowEntryMenu();
        handled = 1;
    }
    switch (message) {
    // These keys go on to the editing window as if it had the focus; F5 and F7 are sent as their
    // commands.
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            PassOn(WM_KEYDOWN, VK_SPACE);
        else if (wParam == VK_F5)
            PassOn(WM_COMMAND, ID_SHORTCUT_TESTPLAY);
        else if (wParam == VK_F7)
            PassOn(WM_COMMAND, ID_SHORTCUT_TESTGAME);
        handled = 1;
        break;
    case WM_SIZE: {
        if (m_Canvas.m_Ctrl.m_hWnd)
            MoveWindow(m_Canvas.m_Ctrl.m_hWnd, m_View.left, m_View.top, m_View.width, m_View.height, TRUE);
        const int clientHeight = m_Client.bottom - m_Client.top;
        // Scrolls back when a taller window would show space below the last row. Example: with a
        // limit of the bars plus 10 cells, a client of the bars plus 6 and first row 5, 6 + 5
        // reaches 10, so the first row becomes 10 - 6 = 4.
        if (m_MaxClientHeight > 0 && clientHeight + m_FirstRow * kCell >= m_MaxClientHeight) {
            m_FirstRow = (m_MaxClientHeight - clientHeight) / kCell;
            if (m_FirstRow < 0) m_FirstRow = 0;
            if (VBar().m_hWnd) VBar().SetPos(m_FirstRow);
        }
        if (VBar().m_hWnd) VBar().SetPage(m_View.height / kCell);
        handled = 1;
        break;
    }
    case WM_VSCROLL:
        if (VBar().m_hWnd) m_FirstRow = VBar().GetPos();
        handled = 1;
        break;
    case WM_CLOSE:
        return 1;  // no close box: the window stays
    case WM_DESTROY: {
        // Position comes from the outer window but size from the client area, the same mixture
        // that Construct reads back.
        RECT w, c;
        if (hwnd && GetWindowRect(hwnd, &w) && ::GetClientRect(hwnd, &c) && m_lpPlacement)
            m_lpPlacement->Set(w.left, w.top, c.right - c.left, c.bottom - c.top);
        EditConfig.Save(Names.editConfig.c_str());
        return 1;
    }
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlID == IDC_STAGE_VIEW) {
            // The system only wants the control repainted, so the finished back surface is shown
            // again without rendering the cells.
            m_Canvas.m_Ctrl.Present();
            return TRUE;
        }
        return handled;
    }
    default:
        break;
    }
    if (!handled) return 0;
    // Each handled message that gets here ends with a redraw, so the picture follows changes to
    // the scroll position and the document.
    if (m_bReady && m_hWnd) Draw();
    return 1;
}

void cPaletteWindow::Draw() {
    if (!m_bReady || !m_hWnd) return;
    cSurface& surface = m_Canvas.m_Ctrl.Back();
    if (surface.IsEmpty()) return;
    surface.Fill(RGB(0, 0, 0));
    const int count = Count();
    // Fills the tallest view, not just the visible part, to match the size of the canvas.
    const int rowsShown = kPaletteViewMaxHeight / kCell;
    for (int row = 0; row < rowsShown; ++row) {
        for (int col = 0; col < kPaletteColumns; ++col) {
            const int index = col + (m_FirstRow + row) * kPaletteColumns;
            // Leaves only the column loop. The rows below start at a still higher index and stop
            // at their first column.
            if (index >= count) break;
            const int x = col * kCell, y = row * kCell;
            if (m_lpBlocks)
                DrawBlockCell(surface, x, y, m_lpBlocks->Std()[static_cast<size_t>(index)], 0);
            else if (m_lpCharas)
                DrawCharaCell(surface, x, y, m_lpCharas->Std()[static_cast<size_t>(index)], 0);
            else if (m_lpItems)
                DrawItemCell(surface, x, y, m_lpItems->Std()[static_cast<size_t>(index)], 0);
        }
    }
    const cStageDoc& doc = StageDoc;
    const int framed = FramedEntry(doc, m_bStage);
    // A value of -1 means that no entry of this palette is framed. Example: entry 2 *
    // kPaletteColumns + 3 with first row 1 is framed at column 3, row 1; an entry scrolled out of
    // view gets a position outside the view.
    if (framed != -1 && surface.SetPen(PS_SOLID, 2, RGB(255, 255, 255)))
        surface.FrameRect((framed % kPaletteColumns) * kCell, (framed / kPaletteColumns - m_FirstRow) * kCell, kCell, kCell);
    // The dotted frame marks the source of the clipboard entry, and only in the window with both
    // its palette and its kind.
    if (doc.m_bClipHasEntry && doc.m_ClipSourcePalette == m_bStage && ClipHoldsKind(doc, m_Kind) &&
        surface.SetPen(PS_DOT, 1, RGB(255, 255, 255))) {
        surface.FrameRect((doc.m_ClipSource % kPaletteColumns) * kCell,
                          (doc.m_ClipSource / kPaletteColumns - m_FirstRow) * kCell, kCell, kCell);
    }
    surface.ReleasePen();
    m_Canvas.m_Ctrl.Present();
    if (m_hStatusBar) {
        std::string text;
        if (m_lpBlocks)
            text = PaletteStatusText(doc, m_bStage, *m_lpBlocks);
        else if (m_lpCharas)
            text = PaletteStatusText(doc, m_bStage, *m_lpCharas);
        else if (m_lpItems)
            text = PaletteStatusText(doc, m_bStage, *m_lpItems);
        SendMessageA(m_hStatusBar, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(text.c_str()));
    }
}
