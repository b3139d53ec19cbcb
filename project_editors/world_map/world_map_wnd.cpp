/*
 * Runs the world-map editing window: it turns mouse, key and menu input into changes to the global
 * WorldMap and paints the result. WndProc lets the base class see a message first, then routes
 * mouse input through OnMouse, which updates the cursor cell before the tool and the rectangle
 * pick read it, while menu and toolbar commands go through OnCommand. The window shares WorldMap,
 * the edit state (history, brush, clipboard), the cursor-cell stack and the modified flag with the
 * rest of the editor. An undo step has to be pushed before the map changes, because it stores the
 * cells and events as they stand. A copy of the map is taken at construction and after a
 * successful save, and closing puts that copy back.
 */
#include "project_editors/world_map/world_map_wnd.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/core/cell_pixels.h"
#include "common/core/clamp.h"
#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "common/win/save_failure.h"
#include "common/win/window_hold.h"
#include "common/win/window_manager.h"
#include "project_editors/world_map/logic/world_map_tools.h"
#include "project_editors/world_map/world_event_dlg.h"
#include "project_editors/world_map/world_map_palettes.h"
#include "project_editors/world_map/world_map_setting_dlg.h"
#include "resources/resource.h"
#include "shell/damaged_file_saves.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"
#include "stage_editor/map_view_drawing.h"
#include "stage_editor/stage_edit_window.h"

namespace {

constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
const char kClearCaption[] = "データクリアの確認";

cWorldMapEditState& State() { return WorldMapEditState; }
// This refers to the top entry of a stack, so a reference kept across a push or pop no longer
// names the current cell. PopupCommand takes a copy for that reason.
cCursorCell& Cursor() { return *CursorCells.Top(); }
// The flag lives in the stage document and means "may have changed": a mouse press or an undo sets
// it without comparing maps, which is why the closing question speaks only of a possible change.
int& Modified() { return StageDoc.m_bWorldMapModified; }

void EnableMenu(HMENU menu, int id, int on) {
    if (menu) EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

void EnableButton(HWND toolbar, int id, int on) {
    if (toolbar) SendMessageA(toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(id), MAKELPARAM(on ? TRUE : FALSE, 0));
}

void CheckButton(HWND toolbar, int id, int on) {
    if (toolbar) SendMessageA(toolbar, TB_CHECKBUTTON, static_cast<WPARAM>(id), MAKELPARAM(on ? TRUE : FALSE, 0));
}

// The cell (col, row) of a sheet of 32-pixel cells lies wholly inside it.
bool SheetHasCell(const cSurface& sheet, int col, int row) {
    // The far edge of the cell is tested, not just its origin. On a 160 x 64 sheet, cell (4,1)
    // ends at 160 and 64 and passes; cell (4,2) would end at 96 and fails. An empty sheet has no
    // cells.
    return !sheet.IsEmpty() && col >= 0 && row >= 0 && (col + 1) * kCell <= sheet.Width() &&
           (row + 1) * kCell <= sheet.Height();
}

}  // namespace

COLORREF EditorPaletteColour(int index) {
    Clamp(&index, 0, 255);
    const RGBQUAD& q = m_Pal[index];
    // RGBQUAD stores blue first while a COLORREF keeps red in its low byte, so the channels are
    // picked by name and not copied as a block.
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

cWorldMapWnd* cWorldMapWnd::Current() { return g_CurrentEditor ? g_CurrentEditor->m_lpWorldMap : nullptr; }

cWorldMapWnd::cWorldMapWnd(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cDialog(dialogId, parent, mode, manager) {
    int viewWidth = kWorldViewMaxWidth, viewHeight = kWorldViewMaxHeight;
    int x = 50, y = 50;
    const cEditWindowPos& pos = EditConfig.m_WindowPos[kPosWorldMap];
    // A remembered placement holds the window's corner and the size of the view, not of the whole
    // window. Only the size is clamped. Without one the window opens at the parent's corner, or at
    // (50,50) when there is no parent window, with the largest view.
    if (pos.m_bValid) {
        x = pos.m_X;
        y = pos.m_Y;
        viewWidth = pos.m_Width;
        viewHeight = pos.m_Height;
        Clamp(&viewWidth, kWorldViewMinWidth, kWorldViewMaxWidth);
        Clamp(&viewHeight, kWorldViewMinHeight, kWorldViewMaxHeight);
    } else if (parent && parent->m_hWnd) {
        RECT r;
        if (GetWindowRect(parent->m_hWnd, &r)) {
            x = r.left;
            y = r.top;
        }
    }
    SetLayout(viewWidth, viewHeight, kWorldViewMinWidth, kWorldViewMinHeight, kWorldViewMaxWidth, kWorldViewMaxHeight,
              kWindowStyle, 1, 1, 1, 3);
    m_RememberX = x;
    m_RememberY = y;
    // The canvas is set up once with the largest view size; later WM_SIZE handling only moves and
    // sizes its control.
    m_Canvas.m_Desc.Init(IDC_STAGE_VIEW, kWorldViewMaxWidth, kWorldViewMaxHeight);
    Modified() = 0;
    // The copy has to be taken before the first edit, since a close that drops the edits returns
    // to it.
    KeepSaved();
}

cWorldMapWnd::~cWorldMapWnd() {
    DeleteAndNull(m_lpEventDlg);
    DeleteAndNull(m_lpSettings);
    // Destroying the window here, and not leaving it to the base destructor, means a WM_DESTROY
    // sent now can still reach this class's WndProc. That handler deletes the palettes and nulls
    // their pointers, so the deletes below then do nothing; they matter when no window was ever
    // created.
    Destroy();
    DeleteAndNull(m_lpChipPalette);
    DeleteAndNull(m_lpEventPalette);
    // The popup menu is attached to no window, so nothing else frees it. DestroyMenu also frees
    // its submenus, which covers m_hPopupMenu.
    if (m_hPopupRoot) DestroyMenu(m_hPopupRoot);
    // The edit state outlives the window. The comparison keeps this from clearing the pointer of
    // another view.
    if (State().m_lpView == this) State().m_lpView = nullptr;
}

// The background picture and its path live outside WorldMap, so they are copied beside it;
// otherwise dropping the edits would bring back the old map with the new picture.
void cWorldMapWnd::KeepSaved() {
    m_Saved = WorldMap;
    m_SavedBack = CommonGraphics[kGraphicWorldBack];
    m_SavedBackPath = GraphicParams[kGraphicWorldBack].path;
}

void cWorldMapWnd::RestoreSaved() {
    WorldMap = m_Saved;
    CommonGraphics[kGraphicWorldBack] = m_SavedBack;
    BmpLoadParams& params = GraphicParams[kGraphicWorldBack];
    // The whole buffer is zeroed and at most size - 1 characters are copied, so the path always
    // ends in a terminator and no tail of a longer earlier path remains.
    std::memset(params.path, 0, sizeof params.path);
    std::strncpy(params.path, m_SavedBackPath.c_str(), sizeof params.path - 1);
    // The pointer refers to an event in the list that the assignment above replaced.
    State().m_lpPopupEvent = nullptr;
}

void cWorldMapWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    CreateStatusBar(IDC_WORLD_MAP_STATUS, SBARS_SIZEGRIP);
    if (m_hStatusBar) {
        SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);
        // In simple mode the status bar shows the text of part 255, the same part Draw writes the
        // coordinates to.
        SendMessageA(m_hStatusBar, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(""));
    }
    m_hMenu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_WORLD_MAP_MENU));
    if (m_hMenu) SetMenu(m_hWnd, m_hMenu);
    // The menu bar took its height from the client area: the client gets its size back.
    SetClientSize(m_InitialClient.right - m_InitialClient.left, m_InitialClient.bottom - m_InitialClient.top);

    CreateToolbar(IDC_WORLD_MAP_TOOLBAR);
    const cToolButton fileButtons[] = {
        cToolButton(STD_FILESAVE, ID_WM_SAVE, TBSTATE_ENABLED, BTNS_BUTTON, "上書き保存"),
        cToolButton(0, 0, 0, BTNS_SEP, ""),
        cToolButton(STD_UNDO, ID_STAGE_UNDO, TBSTATE_ENABLED, BTNS_BUTTON, "元に戻す"),
        cToolButton(STD_REDOW, ID_STAGE_REDO, TBSTATE_ENABLED, BTNS_BUTTON, "やり直し"),
        cToolButton(0, 0, 0, BTNS_SEP, ""),
    };
    AddToolbarButtons(fileButtons, static_cast<int>(sizeof fileButtons / sizeof fileButtons[0]));
    const cToolButton paletteButtons[] = {
        cToolButton(0, ID_WM_TOOLBAR_CHIPS, TBSTATE_ENABLED, BTNS_CHECKGROUP, "マップチップパレット"),
        cToolButton(1, ID_WM_TOOLBAR_EVENTS, TBSTATE_ENABLED, BTNS_CHECKGROUP, "イベントパレット"),
    };
    AddToolbarBitmapButtons(paletteButtons, 2, "e_bmp\\ToolBar_WorldPalette.bmp");
    if (m_hToolbar) SendMessageA(m_hToolbar, TB_AUTOSIZE, 0, 0);
    // These two calls need the menu and the toolbar to exist already: the helpers skip a null
    // handle, so an earlier call would leave the checks and grey states unset.
    UpdatePaletteStates();
    UpdateUndoStates();

    AttachCanvas(m_Canvas);
    LayoutView();

    State().m_lpView = this;
    OpenPaletteWindow(State().m_PaletteMode);
    AddAccelerators(m_hWnd, IDA_STAGE_EDIT);
    m_hPopupRoot = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_WORLD_MAP_POPUP));
    // A menu loaded from resources is a menu bar, while tracking needs a popup, so the first
    // submenu is used and the root is kept for DestroyMenu.
    m_hPopupMenu = m_hPopupRoot ? GetSubMenu(m_hPopupRoot, 0) : nullptr;
    UpdateCtrls();
    // Draw and OnIdle return at once while this is 0, so the messages sent during the setup above
    // do not paint a half-built window.
    m_bReady = 1;
    GiveActivationTo(m_hWnd);
}

void cWorldMapWnd::LayoutView() {
    if (!m_hWnd) return;
    LayoutFromWindow();
    // The window sends itself WM_SIZE so that the scroll ranges, pages and canvas placement are
    // worked out in one place, the WM_SIZE case of WndProc.
    SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(m_Client.right - m_Client.left, m_Client.bottom - m_Client.top));
}

// --- Windows of the editor ---

void cWorldMapWnd::ShowAll() {
    Show(1);
    // A palette object can outlast its window, so both the pointer and the handle are tested here
    // and in the methods below.
    if (m_lpChipPalette && m_lpChipPalette->m_hWnd) m_lpChipPalette->Show(1);
    if (m_lpEventPalette && m_lpEventPalette->m_hWnd) m_lpEventPalette->Show(1);
}

void cWorldMapWnd::HideAll() {
    Show(0);
    if (m_lpChipPalette && m_lpChipPalette->m_hWnd) m_lpChipPalette->Show(0);
    if (m_lpEventPalette && m_lpEventPalette->m_hWnd) m_lpEventPalette->Show(0);
}

void cWorldMapWnd::EnableAll(int flag) {
    Enable(flag);
    if (m_lpChipPalette && m_lpChipPalette->m_hWnd) m_lpChipPalette->Enable(flag);
    if (m_lpEventPalette && m_lpEventPalette->m_hWnd) m_lpEventPalette->Enable(flag);
}

// Keeps at most one palette alive: the other mode's palette is deleted first. If the wanted one
// still has a window it is only redrawn; an object left without a window is deleted and made anew.
// Mode 0 is the chip palette, any other value the event palette.
void cWorldMapWnd::OpenPaletteWindow(int mode) {
    if (mode == 0) {
        DeleteAndNull(m_lpEventPalette);
        if (m_lpChipPalette && m_lpChipPalette->m_hWnd) {
            m_lpChipPalette->Draw();
            return;
        }
        DeleteAndNull(m_lpChipPalette);
        m_lpChipPalette = new (std::nothrow) cWorldChipPalette(IDD_WORLD_CHIP_PALETTE, this, 1, m_lpManager);
        if (!m_lpChipPalette) {
            OutOfMemory();
            return;
        }
        m_lpChipPalette->Create(0, 1);
    } else {
        DeleteAndNull(m_lpChipPalette);
        if (m_lpEventPalette && m_lpEventPalette->m_hWnd) {
            m_lpEventPalette->RedrawRows();
            return;
        }
        DeleteAndNull(m_lpEventPalette);
        m_lpEventPalette = new (std::nothrow) cWorldEventPalette(IDD_WORLD_EVENT_PALETTE, this, 1, m_lpManager);
        if (!m_lpEventPalette) {
            OutOfMemory();
            return;
        }
        m_lpEventPalette->Create(0, 1);
    }
}

void cWorldMapWnd::OnPaletteModeApplied(int mode) {
    UpdatePaletteStates();
    OpenPaletteWindow(mode);
}

void cWorldMapWnd::RedrawPalette() {
    if (State().m_PaletteMode == 0) {
        if (m_lpChipPalette && m_lpChipPalette->m_hWnd) m_lpChipPalette->Draw();
    } else if (m_lpEventPalette && m_lpEventPalette->m_hWnd) {
        m_lpEventPalette->RedrawRows();
    }
}

// Has to run after the history changes, since nothing else here keeps the menu items and toolbar
// buttons in step with it.
void cWorldMapWnd::UpdateUndoStates() {
    const int undo = State().CanUndo(), redo = State().CanRedo();
    EnableMenu(m_hMenu, ID_STAGE_UNDO, undo);
    EnableMenu(m_hMenu, ID_STAGE_REDO, redo);
    EnableButton(m_hToolbar, ID_STAGE_UNDO, undo);
    EnableButton(m_hToolbar, ID_STAGE_REDO, redo);
}

// The mode can also change through the menu or the space key, so the toolbar buttons are set from
// the state and not left to their own click behaviour.
void cWorldMapWnd::UpdatePaletteStates() {
    const int mode = State().m_PaletteMode;
    SetMenuCheck(ID_WM_CHIP_MODE, mode == 0);
    SetMenuCheck(ID_WM_EVENT_MODE, mode == 1);
    CheckButton(m_hToolbar, ID_WM_TOOLBAR_CHIPS, mode == 0);
    CheckButton(m_hToolbar, ID_WM_TOOLBAR_EVENTS, mode == 1);
}

// --- History and files ---

void cWorldMapWnd::PushUndo() {
    cWorldMapEditState& s = State();
    s.PushState(s.m_UndoCells, s.m_UndoEvents, WorldMap.m_Cells, WorldMap.m_Events);
    // A redo step holds a state from the line of edits just left; applying it after a new edit
    // would overwrite that edit.
    s.m_RedoCells.clear();
    s.m_RedoEvents.clear();
    UpdateUndoStates();
}

int cWorldMapWnd::Save() {
    const char* path = Names.worldMap[0].c_str();
    State().m_lpPopupEvent = nullptr;  // saving drops events outside the map
    // A failed save shows the error box, a refused one returns without a box. Both give 0 and
    // leave the modified flag and the kept copy alone, so ConfirmClose keeps the window open.
    switch (SaveAskedFor(path, [](const char* p) { return WorldMap.Save(p); })) {
    case kAskedSaveFailed:
        ShowSaveFailure(m_hWnd, path);
        return 0;
    case kAskedSaveRefused:
        return 0;
    case kAskedSaveReloaded:
        // The map of the file the start could not read replaces the stand-in: the window shows it
        // with its own background and without the stand-in's history.
        LoadBackgroundGraphic(CommonGraphics, kGraphicWorldBack, WorldMap.m_BackImage);
        State().ClearHistory();
        UpdateUndoStates();
        if (m_hWnd) SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, 0);  // the map's own size
        break;
    default:
        break;
    }
    // KeepSaved also copies the background picture, so the reload case above must have loaded the
    // new one by this point.
    Modified() = 0;
    KeepSaved();
    return 1;
}

// "No" returns 1 with the flag still set, and the WM_CLOSE case then puts the kept map back. "Yes"
// counts only if the save succeeds, so a failed write does not lose the edits.
int cWorldMapWnd::ConfirmClose() {
    if (!Modified()) return 1;
    const int answer = MessageBoxRouted(m_hWnd, "ワールドマップが変更された可能性があります。\n保存しますか？", "保存確認",
                                        MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return 0;
    if (answer == IDYES && !Save()) return 0;
    return 1;
}

// --- Commands ---

void cWorldMapWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    cWorldMapEditState& s = State();
    switch (LOWORD(wParam)) {
    case ID_WM_SAVE:
    case ID_SHORTCUT_SAVE:
        Save();
        break;
    case ID_WM_EXIT:
        EndCommand();
        // Posted and not sent, so closing starts after this handler has returned.
        PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        return;
    case ID_STAGE_UNDO:
    case ID_SHORTCUT_UNDO:
        // Undo and redo replace the placed events, so a pointer into the old list must not survive
        // them.
        s.m_lpPopupEvent = nullptr;
        s.Undo(WorldMap.m_Cells, WorldMap.m_Events);
        UpdateUndoStates();
        Modified() = 1;
        break;
    case ID_STAGE_REDO:
    case ID_SHORTCUT_REDO:
        s.m_lpPopupEvent = nullptr;
        s.Redo(WorldMap.m_Cells, WorldMap.m_Events);
        UpdateUndoStates();
        Modified() = 1;
        break;
    case ID_WM_CHIP_MODE:
    case ID_WM_TOOLBAR_CHIPS:
        s.SetPaletteMode(0);
        GiveKeysTo(m_hWnd);
        break;
    case ID_WM_EVENT_MODE:
    case ID_WM_TOOLBAR_EVENTS:
        s.SetPaletteMode(1);
        // Changing the mode can open a new palette window; the keys go back to this window so that
        // the space key and shortcuts keep working.
        GiveKeysTo(m_hWnd);
        break;
    case ID_WM_CLEAR_CHIPS:
        ClearAll(0);
        break;
    case ID_WM_CLEAR_EVENTS:
        ClearAll(1);
        break;
    case ID_WM_SETTINGS:
        Settings();
        break;
    case ID_WM_POPUP_EDIT:
    case ID_WM_POPUP_CUT:
    case ID_WM_POPUP_COPY:
    case ID_WM_POPUP_PASTE:
    case ID_WM_POPUP_NEW:
    case ID_WM_POPUP_DELETE:
        PopupCommand(LOWORD(wParam));
        break;
    default:
        return;
    }
    // Commands that changed the map or the mode meet here for one repaint; exit and unknown
    // commands have already returned.
    Draw();
}

// A nonzero argument clears the events, 0 the chips. The question comes before PushUndo, so
// answering "No" costs neither an undo step nor the redo steps.
void cWorldMapWnd::ClearAll(int events) {
    const char* question = events ? "全てのイベントをクリアしますか？" : "全てのマップチップをクリアしますか？";
    if (MessageBoxRouted(m_hWnd, question, kClearCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    PushUndo();
    if (events) {
        State().m_lpPopupEvent = nullptr;
        WorldMap.m_Events.Clear();
    } else {
        WorldMap.ClearCells();
    }
    Modified() = 1;
}

void cWorldMapWnd::Settings() {
    HideAll();
    EnableAll(0);
    DeleteAndNull(m_lpSettings);
    m_lpSettings = new (std::nothrow) cWorldMapSettingDlg(IDD_WORLD_MAP_SETTING, this, 1, m_lpManager);
    if (!m_lpSettings) {
        OutOfMemory();
        return;
    }
    // After OK the map may have another size, so the layout is run again to take the scroll ranges
    // from WorldMap. The dialog object has to live until m_bResized has been read below.
    if (m_lpSettings->DoModal(0)) {
        State().m_lpPopupEvent = nullptr;
        WorldMap.Validate();
        LayoutView();
        RedrawPalette();
        // The undo steps hold the grid of the old size: they go with a resize only.
        if (m_lpSettings->m_bResized) State().ClearHistory();
        UpdateUndoStates();
        Modified() = 1;
    }
    DeleteAndNull(m_lpSettings);
    ShowAll();
    EnableAll(1);
    GiveActivationTo(m_hWnd);
}

// The record may be an event already on the map or the working copy in m_WorkEvent; in the second
// case the caller places it after a result of 1. A null event, lack of memory and a cancelled
// dialog all give 0. The windows are disabled while the dialog runs and enabled again on both
// paths.
int cWorldMapWnd::EditEvent(cEdWorldEvent* event, int isNew) {
    if (!event) return 0;
    EditCtx ctx;
    ctx.record = event;
    ctx.isNew = isNew;
    EnableAll(0);
    DeleteAndNull(m_lpEventDlg);
    m_lpEventDlg = new (std::nothrow) cWorldEventDlg(IDD_WORLD_EVENT, this, 1, ctx, m_lpManager, nullptr, 0);
    int result = 0;
    if (!m_lpEventDlg) {
        OutOfMemory();
    } else {
        result = m_lpEventDlg->DoModal(0);
        DeleteAndNull(m_lpEventDlg);
    }
    EnableAll(1);
    GiveActivationTo(m_hWnd);
    return result;
}

HMENU cWorldMapWnd::PreparePopup() {
    cWorldMapEditState& s = State();
    const cCursorCell& c = Cursor();
    // Remembered so that PopupCommand can tell whether the event the popup was opened on is still
    // there. Paste depends on the clipboard alone, the other four items on this event.
    s.m_lpPopupEvent = WorldMap.FindEventAt(c.col, c.row);
    const int has = s.m_lpPopupEvent ? 1 : 0;
    for (int id : {ID_WM_POPUP_EDIT, ID_WM_POPUP_CUT, ID_WM_POPUP_COPY, ID_WM_POPUP_DELETE})
        EnableMenu(m_hPopupMenu, id, has);
    EnableMenu(m_hPopupMenu, ID_WM_POPUP_PASTE, s.m_bClipboard);
    // The popup's command works on the clicked cell, whatever the mouse does meanwhile. A popup
    // dismissed without a command leaves its entry: one is kept at most.
    if (CursorCells.Count() > 1) CursorCells.Pop(2);
    CursorCells.Push(1);
    return m_hPopupMenu;
}

void cWorldMapWnd::PopupCommand(int id) {
    cWorldMapEditState& s = State();
    // Taken by value because the stack is popped at the end of this method.
    const cCursorCell cell = Cursor();
    const int x = cell.col, y = cell.row;
    // The event under the popup, when it is still one of the placed events at the cell.
    cEdWorldEvent* event = s.m_lpPopupEvent;
    if (event && WorldMap.FindEventAt(x, y) != event) event = nullptr;
    switch (id) {
    case ID_WM_POPUP_NEW:
        Modified() = 1;
        if (!WorldMap.InMap(x, y)) break;
        m_WorkEvent = cEdWorldEvent();
        m_WorkEvent.m_X = x;
        m_WorkEvent.m_Y = y;
        if (EditConfig.m_bAutoWorldNumber) WorldMap.NumberEventPages(m_WorkEvent, WorldMap.FindEventAt(x, y));
        // No undo step is pushed here: the event dialog's OK records it, so cancelling leaves the
        // history as it was.
        if (EditEvent(&m_WorkEvent, 1)) WorldMap.PlaceEvent(m_WorkEvent, x, y);
        break;
    case ID_WM_POPUP_CUT:
        s.m_bClipboard = 1;
        if (event) {
            PushUndo();
            // Both copies are made before the removal, after which the pointer may no longer refer
            // to this event.
            s.m_ClipboardEvent = *event;
            if (m_lpEventPalette) m_lpEventPalette->SetListClipboard(*event);
            WorldMap.RemoveEvent(WorldMap.FindEventAt(x, y));
            Modified() = 1;
        }
        break;
    case ID_WM_POPUP_COPY:
        s.m_bClipboard = 1;
        if (event) {
            s.m_ClipboardEvent = *event;
            if (m_lpEventPalette) m_lpEventPalette->SetListClipboard(*event);
        }
        break;
    case ID_WM_POPUP_PASTE:
        if (s.m_bClipboard && WorldMap.InMap(x, y)) {
            PushUndo();
            // Numbering works on a local copy, so the clipboard event keeps its own page numbers
            // for the next paste.
            cEdWorldEvent copy = s.m_ClipboardEvent;
            if (EditConfig.m_bAutoWorldNumber) WorldMap.NumberEventPages(copy, WorldMap.FindEventAt(x, y));
            WorldMap.PlaceEvent(copy, x, y);
            Modified() = 1;
        }
        break;
    case ID_WM_POPUP_DELETE:
        if (event) {
            PushUndo();
            WorldMap.RemoveEventsAt(x, y);
            Modified() = 1;
        }
        break;
    case ID_WM_POPUP_EDIT:
        if (event) EditEvent(event, 0);
        break;
    default:
        break;
    }
    s.m_lpPopupEvent = nullptr;
    // Takes back the entry PreparePopup pushed. The cases above must therefore leave with break; a
    // return would skip this and keep the popup's pointer set.
    CursorCells.Pop(2);
    RedrawPalette();
}

// --- Messages ---

LRESULT cWorldMapWnd::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The base class runs first and the cases build on its result. A nonzero value ends in a
    // repaint and a return of 1, unless a case returns by itself.
    int handled = OnMessage(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_SIZE:
        if (m_Canvas.m_Ctrl.m_hWnd)
            MoveWindow(m_Canvas.m_Ctrl.m_hWnd, m_View.left, m_View.top, m_View.width, m_View.height, TRUE);
        // Scrolling counts in cells. For a map 30 cells wide in a 640-pixel view the range is 0 to
        // 29 and the page 20, and the standard scroll-bar rule limits the position to 29 - 20 + 1
        // = 10, which puts column 29 at the right edge.
        HBar().SetRange(0, WorldMap.m_Width - 1);
        HBar().SetPage(m_View.width / kCell);
        VBar().SetRange(0, WorldMap.m_Height - 1);
        VBar().SetPage(m_View.height / kCell);
        // Read back because a new range or page can move the thumb.
        m_ScrollX = HBar().GetPos();
        m_ScrollY = VBar().GetPos();
        handled = 1;
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        m_ScrollX = HBar().GetPos();
        m_ScrollY = VBar().GetPos();
        // The cell now under the pointer's place in the view, at once.
        SetCursorCell(Cursor().x, Cursor().y);
        handled = 1;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            State().TogglePaletteMode();
            GiveKeysTo(m_hWnd);
            handled = 1;
        }
        break;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of this value internally, so they are masked off: 0xF022
        // still compares equal to SC_MINIMIZE, 0xF020. Returning 1 swallows the command, while
        // other system commands return 0.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) return 1;
        return 0;
    case WM_CLOSE:
        // After a "Yes" the kept copy is the map just written, so restoring changes nothing; after
        // a "No" it undoes the edits. The message counts as handled even when the close is
        // cancelled, so the window stays.
        if (ConfirmClose()) {
            // Unsaved edits are dropped: the map is the one saved last (or opened).
            RestoreSaved();
            Modified() = 0;
            Close(0);
        }
        return 1;
    case WM_DESTROY: {
        if (hwnd) {
            RECT w;
            // Stores the outer corner together with the view size, the same mix the constructor
            // reads back.
            if (GetWindowRect(hwnd, &w))
                EditConfig.m_WindowPos[kPosWorldMap].Set(w.left, w.top, m_View.width, m_View.height);
        }
        // The palettes go with the window; each keeps its placement.
        DeleteAndNull(m_lpChipPalette);
        DeleteAndNull(m_lpEventPalette);
        // Written after the position is set and the palettes are gone, so the file includes what
        // they left in the configuration while closing.
        EditConfig.Save(Names.editConfig.c_str());
        State().ClearHistory();
        State().m_lpPopupEvent = nullptr;
        if (State().m_lpView == this) State().m_lpView = nullptr;
        // The main window is told last, when the edit state no longer points here; this handler
        // uses no member afterwards.
        if (g_CurrentEditor) g_CurrentEditor->OnWorldMapClosed();
        return 1;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        OnMouse(message, wParam, lParam);
        handled = 1;
        break;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlID == IDC_STAGE_VIEW) {
            // A repaint request only needs the finished back surface shown again. Returning here
            // skips the full Draw below.
            m_Canvas.m_Ctrl.Present();
            return TRUE;
        }
        return handled;
    }
    default:
        break;
    }
    if (!handled) return 0;
    if (hwnd == m_hWnd && m_bReady) Draw();
    return 1;
}

// Takes pixels relative to the view and fills in both the map cell and the view pixel position at
// which Draw frames the brush. The arguments are values, so they may come from the very cell being
// overwritten.
void cWorldMapWnd::SetCursorCell(int px, int py) {
    cCursorCell& c = Cursor();
    WorldPointToCell(px, py, m_View.width, m_View.height, m_ScrollX, m_ScrollY, &c.col, &c.row, &c.x, &c.y);
}

void cWorldMapWnd::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    // Taken from the message and not tracked across presses and releases, so a button released
    // elsewhere no longer counts as held at the next move.
    m_bLeftHeld = (wParam & MK_LBUTTON) ? 1 : 0;
    // The coordinates must be read as signed: with the mouse captured, a point 5 pixels left of
    // the client area is -5, which LOWORD would turn into 65531.
    SetCursorCell(GET_X_LPARAM(lParam) - m_View.left, GET_Y_LPARAM(lParam) - m_View.top);
    const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
    if (press) Modified() = 1;
    const int tool = State().m_Tool;
    // The table has one entry, so only tool 0 acts on the map; the range test makes other values
    // do nothing.
    if (tool >= 0 && tool < static_cast<int>(sizeof m_ToolHandlers / sizeof m_ToolHandlers[0]))
        (this->*m_ToolHandlers[tool])(message);
    // Right-button picking belongs to chip mode. In event mode the right click is left for OnIdle,
    // which opens the popup.
    if (State().m_PaletteMode == 0) RectPick(message);
    if (press) GiveKeysTo(m_hWnd);
}

void cWorldMapWnd::MapTool(UINT message) {
    cWorldMapEditState& s = State();
    const cCursorCell& c = Cursor();
    const bool press = message == WM_LBUTTONDOWN;
    if (press) {
        if (s.m_PaletteMode == 0) {
            // Pushed on the press only, so a whole stroke with the button held is undone in one
            // step.
            PushUndo();
        } else {
            const bool editsPlaced = EditConfig.m_bEditPlacedEvent && WorldMap.HasEventAt(c.col, c.row);
            // The event dialog's OK records the step when a dialog opens.
            if (!editsPlaced && !EditConfig.m_bEditBeforePlacing) PushUndo();
        }
    } else if (!(message == WM_MOUSEMOVE && m_bLeftHeld)) {
        // Button releases, right-button messages and moves without the left button change nothing.
        return;
    }
    if (s.m_PaletteMode == 0) {
        StampChipBrush(WorldMap, s, c.col, c.row);
    } else if (s.m_Picked != -1) {
        // The same picked event goes into each cell the brush covers; -1 means nothing is picked.
        // Rows and columns past the bottom or right edge end their loop, as later ones lie further
        // out.
        for (int r = 0; r < s.m_BrushHeight && r < cWorldMapEditState::kBrushRows; ++r) {
            const int y = c.row + r;
            if (y >= WorldMap.m_Height) break;
            for (int col = 0; col < s.m_BrushWidth && col < cWorldMapEditState::kBrushCols; ++col) {
                const int x = c.col + col;
                if (x >= WorldMap.m_Width) break;
                // Negative cells are skipped, not treated as an end: with the cursor at column -1
                // and a brush 3 wide, x runs -1, 0, 1 and the last two are placed.
                if (x >= 0 && y >= 0) PlaceEventAt(x, y, press ? 1 : 0);
            }
        }
    }
    RedrawPalette();
}

// One cell of the event brush. Dialogs open on the press only, never again while the button is
// held and the mouse moves.
void cWorldMapWnd::PlaceEventAt(int x, int y, int pressed) {
    cWorldMapEditState& s = State();
    cEdWorldEvent* placed = WorldMap.FindEventAt(x, y);
    // Editing a placed event takes precedence over placing. Of the three paths, only placing
    // without a dialog does anything while the button is dragged.
    if (EditConfig.m_bEditPlacedEvent && placed) {
        if (pressed) EditEvent(placed, 0);
        return;
    }
    if (!EditConfig.m_bEditBeforePlacing) {
        m_WorkEvent = s.m_PickedEvent;
        if (EditConfig.m_bAutoWorldNumber) WorldMap.NumberEventPages(m_WorkEvent, placed);
        // Cleared first because PlaceEvent changes the event list the pointer refers into.
        s.m_lpPopupEvent = nullptr;
        WorldMap.PlaceEvent(m_WorkEvent, x, y);
        return;
    }
    if (!pressed) return;
    // The dialog edits a working copy, so cancelling changes neither the picked event nor the map.
    m_WorkEvent = s.m_PickedEvent;
    if (EditConfig.m_bAutoWorldNumber) WorldMap.NumberEventPages(m_WorkEvent, placed);
    if (EditEvent(&m_WorkEvent, 1)) {
        s.m_lpPopupEvent = nullptr;
        WorldMap.PlaceEvent(m_WorkEvent, x, y);
    }
}

// The press stores the anchor cell and drops the current pick; the release picks the rectangle
// between anchor and cursor and returns to tool 0 for stamping. A release outside the view is
// finished by OnIdle.
void cWorldMapWnd::RectPick(UINT message) {
    cWorldMapEditState& s = State();
    const cCursorCell& c = Cursor();
    if (message == WM_RBUTTONDOWN) {
        s.m_DragX = c.col;
        s.m_DragY = c.row;
        s.m_bPick = 1;
        s.m_Picked = -1;
        s.m_bDrag = 1;
    } else if (message == WM_RBUTTONUP && s.m_bDrag) {
        PickChipRect(WorldMap, s, s.m_DragX, s.m_DragY, c.col, c.row);
        s.SetTool(0);
        s.m_bDrag = 0;
        RedrawPalette();
    }
}

void cWorldMapWnd::OnIdle() {
    if (!m_hWnd || !m_bReady) return;
    cWorldMapEditState& s = State();
    // A right click released over the view opens the popup on the cell where the button went up,
    // wherever the pointer is by now. In chip mode the click is taken and opens nothing.
    if (RightClickReleased() && s.m_PaletteMode == 1) {
        // The cell must be set before PreparePopup, which looks up the event under the cursor
        // cell.
        SetCursorCell(m_Mouse.x, m_Mouse.y);
        TrackPopup(PreparePopup());
        return;
    }
    UpdateMouse(1, 7);
    // Inside the view the mouse messages drive the drag; this polling takes over when the pointer
    // leaves it.
    const bool outside = m_Mouse.x < 0 || m_Mouse.y < 0 || m_Mouse.x >= m_View.width || m_Mouse.y >= m_View.height;
    if (outside && s.m_bDrag) {
        SetCursorCell(m_Mouse.x, m_Mouse.y);
        if (s.m_bPick) {
            // A new right press while a drag is still open abandons that drag without picking
            // anything.
            if (m_Mouse.rPressed) {
                s.m_bDrag = 0;
                return;
            }
            if (m_Mouse.rReleased) {
                PickChipRect(WorldMap, s, s.m_DragX, s.m_DragY, Cursor().col, Cursor().row);
                s.SetTool(0);
                s.m_bDrag = 0;
                RedrawPalette();
            }
        }
        if (m_Mouse.rHeld) AutoScrollAtEdge(&m_ScrollX, &m_ScrollY);
        // No mouse message triggers a repaint here, so the growing frame and the scrolled map are
        // drawn directly.
        Draw();
    }
}

// --- Drawing ---

void cWorldMapWnd::Draw() {
    if (!m_bReady || !m_hWnd) return;
    cSurface& surface = Canvas();
    if (surface.IsEmpty()) return;
    const int width = m_View.width, height = m_View.height;
    const int scrollX = m_ScrollX, scrollY = m_ScrollY;
    surface.Fill(EditorPaletteColour(WorldMap.m_BackColor));
    const cSurface& back = CommonGraphics[kGraphicWorldBack];
    if (WorldMap.m_bUseBackImage && !back.IsEmpty()) {
        // The picture scrolls with the map. At scroll column 10 the source starts at pixel 320, so
        // an 800-pixel picture fills min(640, 480) = 480 pixels and the background colour shows
        // beyond. Once the map is scrolled past the picture, the size is no longer positive and
        // nothing is copied.
        const int sx = scrollX * kCell, sy = scrollY * kCell;
        const int w = std::min(width, back.Width() - sx), h = std::min(height, back.Height() - sy);
        if (w > 0 && h > 0) surface.Blt(0, 0, w, h, back, sx, sy, 1);
    }

    const cSurface& chips = CommonGraphics[kGraphicWorldChip];
    const int chipCount = static_cast<int>(WorldMap.m_Chips.Size());
    const std::vector<int32_t>& cells = WorldMap.m_Cells.Std();
    // The <= adds the partly visible last row and column: a view 200 pixels wide gives 200 / 32 =
    // 6, so columns 0 to 6 cover 224 pixels.
    for (int row = 0; row <= height / kCell; ++row) {
        const int y = scrollY + row;
        if (y < 0 || y >= WorldMap.m_Height) continue;
        for (int col = 0; col <= width / kCell; ++col) {
            const int x = scrollX + col;
            if (x < 0 || x >= WorldMap.m_Width) continue;
            // A negative index turns into a huge unsigned value and is caught by the size test
            // below.
            const size_t index = static_cast<size_t>(WorldMap.CellIndex(x, y));
            if (index >= cells.size()) continue;
            const int chip = cells[index];
            if (chip < 0 || chip >= chipCount) continue;
            // The chip sheet is five cells wide: graphic 7 is column 2, row 1, copied from pixel
            // (64,32).
            const int g = WorldMap.m_Chips.Std()[static_cast<size_t>(chip)].m_Graphic;
            if (g < 0 || !SheetHasCell(chips, g % 5, g / 5)) continue;
            surface.Blt(col * kCell, row * kCell, kCell, kCell, chips, (g % 5) * kCell, (g / 5) * kCell, 0);
        }
    }

    const cSurface& icons = CommonGraphics[kGraphicWorldEvent];
    surface.SetPen(PS_SOLID, 1, RGB(255, 255, 0));
    const int lastX = scrollX + width / kCell + 1, lastY = scrollY + height / kCell + 1;
    for (const cEdWorldEvent& e : WorldMap.m_Events) {
        // An event without pages must be skipped, because the first page is read right below and
        // front() on an empty vector is undefined.
        if (e.m_Pages.Empty() || e.m_X < scrollX || e.m_X > lastX || e.m_Y < scrollY || e.m_Y > lastY) continue;
        const cEdWorldEventPage& page = e.m_Pages.Std().front();
        const int cellX = (e.m_X - scrollX) * kCell, cellY = (e.m_Y - scrollY) * kCell;
        // The icon is drawn at half size in the upper right of the cell, covering pixels 15 to 30
        // across and 1 to 16 down.
        const int dx = cellX + 15, dy = cellY + 1;
        const int col = page.m_WorldNo == 0 ? 1 : 0;
        if (SheetHasCell(icons, col, page.m_Graphic))
            surface.StretchBlt(dx, dy, 16, 16, icons, col * kCell, page.m_Graphic * kCell, kCell, kCell, 0);
        surface.FrameRect(dx, dy, 16, 16);
        if (page.m_Type == 0 && page.m_WorldNo != 0) {
            const int n = page.m_WorldNo;
            // Longer numbers start further left: 5 is drawn at offset 19, 42 at 15 and 120 at 7.
            // Negative numbers also use 7.
            const int offset = (n >= 0 && n < 10) ? 19 : (n >= 10 && n < 100) ? 15 : 7;
            surface.Printf(cellX + offset, dy, "%d", n);
        }
    }

    DrawGrid(surface, width, height);

    const cWorldMapEditState& s = State();
    const cCursorCell& c = Cursor();
    if (s.m_bDrag && s.m_bPick) {
        surface.SetPen(PS_SOLID, 2, RGB(255, 0, 128));
        // The drag may run in either direction, so the corner is the minimum and the size the
        // absolute difference plus one. From (5,3) to (2,4) the frame starts at (2,3) and is 4 by
        // 2 cells. Subtracting the scroll keeps it on the same map cells while the view moves.
        const int left = std::min(s.m_DragX, c.col), top = std::min(s.m_DragY, c.row);
        surface.FrameRect((left - scrollX) * kCell, (top - scrollY) * kCell, (std::abs(c.col - s.m_DragX) + 1) * kCell,
                          (std::abs(c.row - s.m_DragY) + 1) * kCell);
    } else {
        surface.SetPen(PS_SOLID, 2, RGB(128, 0, 255));
        surface.FrameRect(c.x, c.y, s.m_BrushWidth * kCell, s.m_BrushHeight * kCell);
    }
    surface.ReleasePen();
    m_Canvas.m_Ctrl.Present();
    if (m_hStatusBar) {
        char text[1024];
        std::snprintf(text, sizeof text, "座標 (%d,%d)", c.col, c.row);
        SendMessageA(m_hStatusBar, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(text));
    }
}

// --- The opener ---

void OpenWorldMapEditor(cStageEditWindow* editor) {
    if (!editor) return;
    // The edit state is reset before the window is made, because OnInitDialog reads the palette
    // mode and the undo state from it.
    WorldMapEditState.Reset(WorldMap);
    DeleteAndNull(editor->m_lpWorldMap);
    editor->m_lpWorldMap = new (std::nothrow) cWorldMapWnd(IDD_WORLD_MAP, editor, 1, &WindowManager);
    if (!editor->m_lpWorldMap) {
        OutOfMemory();
        return;
    }
    editor->m_lpWorldMap->Create(kOpenHideOthers | kOpenDisableOthers, 1);
    GiveKeysTo(editor->m_lpWorldMap->m_hWnd);
    // Reached only when the window object was made; after a failed allocation the slot stays null
    // and the front editor is unchanged.
    g_FrontEditor = 1;
}
