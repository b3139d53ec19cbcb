/*
 * Runs the stage editor's main window: it builds the menu, toolbar, status bar and canvas, turns
 * window messages into scrolling, layer changes and edits, and paints the result. Messages enter
 * through WndProc, which hands them to OnMessage first and ends many of the handled ones with a
 * full Draw, once OnInitDialog has set m_bReady. The scroll bars hold the scroll position;
 * m_ScrollX and m_ScrollY are copies of it in cells, which drawing subtracts from stage cells.
 * Menu, toolbar and undo states are worked out from the shared StageDoc, so they have to be
 * refreshed after it changes. Other editors hold these windows back while open, and their closing
 * callbacks bring the data in order and give the windows back.
 */
#include "stage_editor/stage_edit_window.h"

#include <commctrl.h>

#include <cstdio>
#include <new>

#include "common/core/cell_pixels.h"
#include "common/core/delete_and_null.h"
#include "common/core/report_log.h"
#include "common/win/app_handles.h"
#include "common/win/message_box.h"
#include "common/win/surface.h"
#include "common/win/window_hold.h"
#include "common/win/window_manager.h"
#include "entry_editors/entry_data_window.h"
#include "project_editors/database/database_sheet.h"
#include "project_editors/world_map/world_map_wnd.h"
#include "project_editors/project_options/prj_option_sheet.h"
#include "project_editors/system/system_sheet.h"
#include "resources/resource.h"
#include "shell/damaged_file_saves.h"
#include "shell/globals.h"
#include "stage_editor/cell_drawing.h"
#include "stage_editor/group_info_bar.h"
#include "stage_editor/logic/brush_pick.h"
#include "stage_editor/logic/line_walk.h"
#include "stage_editor/logic/stage_tools.h"
#include "stage_editor/logic/view_math.h"
#include "stage_editor/map_view_drawing.h"
#include "stage_editor/new_stage_dialog.h"
#include "stage_editor/stage_options_dialog.h"
#include "stage_editor/palette_window.h"
#include "stage_editor/stage_settings_sheet.h"

namespace {

// The view in cells and the hero's place in it.
constexpr int kViewCols = kViewMaxWidth / kCell;
constexpr int kViewRows = kViewMaxHeight / kCell;
// CentreOnHero passes these to CentredScroll as the hero's wanted column and row, counted from the
// view's top-left cell.
constexpr int kHeroCol = 10;
constexpr int kHeroRow = 7;

constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;

// The vertical and horizontal space the bars and scroll bars take around the view.
void BarSpace(int* width, int* height) {
    *width = GetSystemMetrics(SM_CXVSCROLL);
    *height = ToolbarRowHeight + StatusBarHeight + GetSystemMetrics(SM_CYHSCROLL);
}

// Without a menu this does nothing, so the state updates need no check of their own.
void EnableMenu(HMENU menu, int id, int on) {
    if (menu) EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

void EnableButton(HWND toolbar, int id, int on) {
    if (toolbar) SendMessageA(toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(id), MAKELPARAM(on ? TRUE : FALSE, 0));
}

void CheckButton(HWND toolbar, int id, int on) {
    if (toolbar) SendMessageA(toolbar, TB_CHECKBUTTON, static_cast<WPARAM>(id), MAKELPARAM(on ? TRUE : FALSE, 0));
}

}  // namespace

// Goes through the fixed list below; an id that is not in it gives false.
bool IsShortcutPassedOn(int id) {
    static const int kPassedOn[] = {ID_SHORTCUT_NEW,  ID_SHORTCUT_OPEN, ID_SHORTCUT_SAVE,    ID_SHORTCUT_TESTPLAY,
                                    ID_SHORTCUT_REDO, ID_SHORTCUT_UNDO, ID_SHORTCUT_TESTGAME};
    for (int passed : kPassedOn)
        if (id == passed) return true;
    return false;
}

cStageEditWindow::cStageEditWindow(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cDialog(dialogId, parent, mode, manager) {
    // The stage editor is the editor in front.
    g_FrontEditor = 0;
    // The document gets the flag's address, not its value, so it reads the state of the moment.
    StageDoc.m_lpTestPlay = &g_bTestPlayRunning;

    // Placement: 640 x 480 at (50, 50), or the client size and position the window had when it
    // was last closed.
    int viewWidth = kViewMaxWidth, viewHeight = kViewMaxHeight;
    int x = 50, y = 50;
    const cEditWindowPos& pos = EditConfig.m_WindowPos[kPosStageEdit];
    if (pos.m_bValid) {
        int barWidth, barHeight;
        BarSpace(&barWidth, &barHeight);
        // The saved size is that of the whole client area, while SetLayout takes the view alone,
        // so the bars' space comes off first. With bars taking 17 by 60, a saved 657 x 540 gives a
        // view of 640 x 480.
        viewWidth = pos.m_Width - barWidth;
        viewHeight = pos.m_Height - barHeight;
        x = pos.m_X;
        y = pos.m_Y;
    }
    SetLayout(viewWidth, viewHeight, kViewMinWidth, kViewMinHeight, kViewMaxWidth, kViewMaxHeight, kWindowStyle, 1, 1,
              1, 3);
    m_RememberX = x;
    m_RememberY = y;

    // The canvas is described at the largest view size. A smaller view uses only a part of it, and
    // Draw caps its width and height at the same limits.
    m_Canvas.m_Desc.Init(IDC_STAGE_VIEW, kViewMaxWidth, kViewMaxHeight);
}

// The document's pointer is cleared first, so it does not refer to a window that is being taken
// apart; the test leaves it alone if another view has registered since. The owned windows and
// sheets go here too, and an empty slot is no problem for delete.
cStageEditWindow::~cStageEditWindow() {
    if (StageDoc.m_lpView == this) StageDoc.m_lpView = nullptr;
    DeleteAndNull(m_lpStageSettings);
    DeleteAndNull(m_lpSystem);
    DeleteAndNull(m_lpPrjOption);
    Destroy();
    for (cPaletteWindow*& palette : m_lpPalettes) DeleteAndNull(palette);
    DeleteAndNull(m_lpGroupBar);
    DeleteAndNull(m_lpDatabase);
    DeleteAndNull(m_lpWorldMap);
    DeleteAndNull(m_lpNewStage);
    DeleteAndNull(m_lpStageOptions);
    DeleteAndNull(m_lpEditOptions);
}

// The order matters: menu and bars must exist before they are measured, the layout needs the
// measured heights, and scrolling to the hero needs the ranges that the layout sets. m_bReady
// comes last and lets Draw work.
void cStageEditWindow::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    StageDoc.m_lpView = this;

    HICON icon = LoadIconA(m_hInstance, MAKEINTRESOURCEA(IDI_APP));
    if (icon) {
        // LoadIcon returns a shared icon, so nobody has to destroy it.
        SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    UpdateTitle();

    CreateStatusBar(IDC_STAGE_STATUS, SBARS_SIZEGRIP);
    // Simple mode shows one single text across the bar, which is the one SetStatusText writes.
    if (m_hStatusBar) SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);

    m_hMenu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_STAGE_MENU));
    if (m_hMenu) SetMenu(m_hWnd, m_hMenu);
    // The menu bar took its height from the client area: the client gets its size back.
    KeepClientSize(m_InitialClient.right - m_InitialClient.left, m_InitialClient.bottom - m_InitialClient.top);

    CreateToolbar(IDC_STAGE_TOOLBAR);
    const cToolButton fileButtons[] = {
        cToolButton(STD_FILENEW, ID_STAGE_NEW, TBSTATE_ENABLED, BTNS_BUTTON, "新規作成"),
        cToolButton(STD_FILEOPEN, ID_STAGE_OPEN, TBSTATE_ENABLED, BTNS_BUTTON, "開く"),
        cToolButton(STD_FILESAVE, ID_STAGE_SAVE, TBSTATE_ENABLED, BTNS_BUTTON, "上書き保存"),
        cToolButton(0, 0, 0, BTNS_SEP, ""),
        cToolButton(STD_UNDO, ID_STAGE_UNDO, TBSTATE_ENABLED, BTNS_BUTTON, "元に戻す"),
        cToolButton(STD_REDOW, ID_STAGE_REDO, TBSTATE_ENABLED, BTNS_BUTTON, "やり直し"),
        cToolButton(0, 0, 0, BTNS_SEP, ""),
    };
    AddToolbarButtons(fileButtons, static_cast<int>(sizeof fileButtons / sizeof fileButtons[0]));
    // In a check group, pressing one button releases the others. The separators before and after
    // these three mark the group's ends.
    const cToolButton layerButtons[] = {
        cToolButton(0, ID_TOOLBAR_LAYER_BLOCK, TBSTATE_ENABLED, BTNS_CHECKGROUP, "ブロックパレット"),
        cToolButton(1, ID_TOOLBAR_LAYER_CHARA, TBSTATE_ENABLED, BTNS_CHECKGROUP, "キャラパレット"),
        cToolButton(2, ID_TOOLBAR_LAYER_ITEM, TBSTATE_ENABLED, BTNS_CHECKGROUP, "アイテムパレット"),
    };
    AddToolbarBitmapButtons(layerButtons, 3, "e_bmp\\ToolBar_Palette.bmp");
    if (m_hToolbar) {
        // Ends the layer buttons' check group and sets the play buttons apart from it.
        TBBUTTON separator = {};
        separator.fsStyle = BTNS_SEP;
        SendMessageA(m_hToolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&separator));
    }
    const cToolButton playButtons[] = {
        cToolButton(0, ID_TOOLBAR_TESTPLAY, TBSTATE_ENABLED, BTNS_BUTTON, "テストプレイ"),
        cToolButton(1, ID_TOOLBAR_TESTGAME, TBSTATE_ENABLED, BTNS_BUTTON, "ゲーム全体のテストプレイ"),
    };
    AddToolbarBitmapButtons(playButtons, 2, "e_bmp\\ToolBar_TestPlay.bmp");
    // The toolbar takes its final size now that all its buttons are in, since its height is
    // measured further down.
    if (m_hToolbar) SendMessageA(m_hToolbar, TB_AUTOSIZE, 0, 0);

    UpdateMenuStates();
    UpdateToolbarStates();
    UpdateViewMenu();
    UpdateLayerMenu();
    UpdateLayerButtons();
    UpdateUndoMenu();
    UpdateUndoButtons();

    // The bars' real heights: the layout of this and later windows takes them from the settings.
    RECT r;
    if (m_hStatusBar && GetWindowRect(m_hStatusBar, &r)) EditConfig.m_StatusBarHeight = r.bottom - r.top;
    if (m_hToolbar && GetWindowRect(m_hToolbar, &r)) EditConfig.m_ToolbarHeight = r.bottom - r.top;
    if (EditConfig.m_StatusBarHeight != StatusBarHeight || EditConfig.m_ToolbarHeight != ToolbarRowHeight) {
        // Must be worked out before the two globals are overwritten below. Measured heights of 24
        // and 30 against 22 and 28 give a change of 4.
        const int change = EditConfig.m_StatusBarHeight + EditConfig.m_ToolbarHeight - StatusBarHeight - ToolbarRowHeight;
        StatusBarHeight = EditConfig.m_StatusBarHeight;
        ToolbarRowHeight = EditConfig.m_ToolbarHeight;
        RECT c;
        if (!EditConfig.m_WindowPos[kPosStageEdit].m_bValid && ::GetClientRect(m_hWnd, &c))
            // Without a saved placement the view keeps its default size: the client takes the
            // bars' difference.
            KeepClientSize(c.right - c.left, c.bottom - c.top + change);
        // Runs with a saved placement too: the window then keeps its size, and only the layout is
        // worked out again with the new heights.
        LayoutFromWindow();
    }

    // The canvas control has to be attached before LayoutView, whose WM_SIZE moves it into the
    // view and sets the scroll ranges. CentreOnHero comes after that, because a scroll bar keeps a
    // position only within its range.
    AttachCanvas(m_Canvas);
    LayoutView();
    CentreOnHero();

    AddAccelerators(m_hWnd, IDA_STAGE_EDIT);
    UpdateCtrls();
    // Draw returns at once until this is set, so no message that arrived during the setup painted
    // a half-built window.
    m_bReady = 1;
}

// Grows or shrinks the outer window by what the client area lacks, so the frame and menu need not
// be computed. If the menu took 20 pixels and left a height of 460 where 480 is wanted, dh is 20
// and the window becomes 20 taller. The top-left corner stays where it is.
void cStageEditWindow::KeepClientSize(int width, int height) {
    RECT c, w;
    if (!m_hWnd || !::GetClientRect(m_hWnd, &c) || !GetWindowRect(m_hWnd, &w)) return;
    const int dw = width - (c.right - c.left), dh = height - (c.bottom - c.top);
    if (dw == 0 && dh == 0) return;
    SetWindowPos(m_hWnd, nullptr, 0, 0, (w.right - w.left) + dw, (w.bottom - w.top) + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutFromWindow();
}

// The message is sent, not posted, so the canvas is placed and the scroll ranges are set when this
// returns.
void cStageEditWindow::LayoutView() {
    if (!m_hWnd) return;
    LayoutFromWindow();
    // The menu, toolbar and status bar are in place: the scroll bars and the canvas follow.
    SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(m_Client.right - m_Client.left, m_Client.bottom - m_Client.top));
}

// Leaves the scroll position alone when the block layer is empty or no hero is found; x and y are
// used only after FindHero has succeeded. The positions are read back from the bars, which may
// have limited them, so that the members agree with what the bars show.
void cStageEditWindow::CentreOnHero() {
    int x, y;
    if (Stage.m_BlockLayer.Empty() || !Stage.FindHero(&x, &y)) return;
    m_ScrollX = CentredScroll(x, Stage.m_Width, kViewCols, kHeroCol);
    m_ScrollY = CentredScroll(y, Stage.m_Height, kViewRows, kHeroRow);
    HBar().SetPos(m_ScrollX);
    VBar().SetPos(m_ScrollY);
    m_ScrollX = HBar().GetPos();
    m_ScrollY = VBar().GetPos();
}

// The stage itself chooses the wheel's direction: 0 scrolls horizontally, 1 vertically, and
// another value does not scroll. The member is read back from the bar, since ScrollBy may stop at
// an end.
void cStageEditWindow::OnWheel(int delta) {
    const int steps = WheelSteps(delta);
    if (Stage.m_WheelOrientation == 0) {
        HBar().ScrollBy(steps);
        m_ScrollX = HBar().GetPos();
    } else if (Stage.m_WheelOrientation == 1) {
        VBar().ScrollBy(steps);
        m_ScrollY = VBar().GetPos();
    }
    CursorFollowsScroll();
}

// The result tells whether the message was handled. Cases that set handled and break reach the
// Draw at the end; cases that return directly skip it. A case that does neither keeps the answer
// OnMessage gave.
LRESULT cStageEditWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int handled = OnMessage(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY: {
        // The placement keeps the client size exactly, so the window comes back the same.
        if (hwnd) {
            RECT w, c;
            if (GetWindowRect(hwnd, &w) && ::GetClientRect(hwnd, &c))
                EditConfig.m_WindowPos[kPosStageEdit].Set(w.left, w.top, c.right - c.left, c.bottom - c.top);
        }
        // Never over a damaged file the start left in place.
        SaveUnlessDamaged(Names.prjOption[0], [](const char* path) { return PrjOption.Save(path); });
        if (StageDoc.m_lpView == this) StageDoc.m_lpView = nullptr;
        // Cleared only if they still point here, so an editor that has taken over meanwhile stays
        // registered.
        if (g_CurrentEditor == this) g_CurrentEditor = nullptr;
        return 1;
    }
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of this value itself, so they are masked off before the
        // comparison.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            Minimize();
            return 1;
        }
        return 0;
    case WM_CLOSE:
        // Closing the editing window ends the program, once the user had the chance to save.
        if (ConfirmSave()) {
            Close(0);
            if (g_MainWnd) DestroyWindow(g_MainWnd);
        }
        // Answered as handled even when ConfirmSave said no: the window then stays open and no
        // default closing follows.
        return 1;
    case WM_SIZE:
        // The control does not exist until OnInitDialog has attached the canvas, and sizes can
        // change before that.
        if (m_Canvas.m_Ctrl.m_hWnd)
            MoveWindow(m_Canvas.m_Ctrl.m_hWnd, m_View.left, m_View.top, m_View.width, m_View.height, TRUE);
        // Ranges and pages count cells, not pixels. A scroll bar stops at its maximum minus the
        // page plus one, so a stage 100 cells wide with 20 in view scrolls from 0 to 80, where
        // column 99 is the last one shown.
        HBar().SetRange(0, Stage.m_Width - 1);
        HBar().SetPage(m_View.width / kCell);
        VBar().SetRange(0, Stage.m_Height - 1);
        VBar().SetPage(m_View.height / kCell);
        // A new range or page can pull the bars' positions back, so the copies are read again.
        m_ScrollX = HBar().GetPos();
        m_ScrollY = VBar().GetPos();
        handled = 1;
        break;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_SPACE:
            StageDoc.NextLayer();
            // The keys go back to this window after the layer change, so that the next key press
            // arrives here as well.
            GiveKeysTo(m_hWnd);
            break;
        case VK_F5:
            // Posted rather than run here, so the command starts from the message queue after this
            // key has been dealt with.
            PostMessageA(m_hWnd, WM_COMMAND, ID_SHORTCUT_TESTPLAY, 0);
            break;
        case VK_F7:
            PostMessageA(m_hWnd, WM_COMMAND, ID_SHORTCUT_TESTGAME, 0);
            break;
        default:
            OnSelectionKey(wParam);
            break;
        }
        handled = 1;
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        OnMouse(message, wParam, lParam);
        handled = 1;
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the stroke ends; the next one opens its own level.
        if (reinterpret_cast<HWND>(lParam) != m_hWnd) m_bPenStroke = 0;
        break;
    case WM_MOUSEWHEEL:
        // The wheel distance is signed, and HIWORD alone would lose that: 0xFF88 becomes -120 only
        // through the cast to short.
        OnWheel(static_cast<short>(HIWORD(wParam)));
        handled = 1;
        break;
    case WM_HSCROLL:
        // Nothing is moved here; the case copies the bar's position and lets the cursor cell
        // follow it.
        m_ScrollX = HBar().GetPos();
        CursorFollowsScroll();
        handled = 1;
        break;
    case WM_VSCROLL:
        m_ScrollY = VBar().GetPos();
        CursorFollowsScroll();
        handled = 1;
        break;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlID == IDC_STAGE_VIEW) {
            // The canvas already holds the finished picture, so presenting it is enough. The
            // direct return keeps a mere repaint from drawing the whole stage again.
            m_Canvas.m_Ctrl.Present();
            return TRUE;
        }
        return handled;
    }
    default:
        break;
    }
    if (!handled) return 0;
    // Mouse moves come through here as well, which keeps the cursor frame and the coordinates in
    // the status bar up to date. Until m_bReady is set, handled messages only change state.
    if (hwnd == m_hWnd && m_bReady) Draw();
    return 1;
}

// This window and its tool windows are hidden rather than minimised one by one; the main window is
// minimised in their place.
void cStageEditWindow::Minimize() {
    m_bMinimized = 1;
    HideAll();
    if (g_MainWnd) ShowWindow(g_MainWnd, SW_MINIMIZE);
}

// --- Title, menu and toolbar states ---

void cStageEditWindow::UpdateTitle() {
    if (!m_hWnd) return;
    // A path too long for the buffer is cut off by snprintf and still ends in a null.
    char title[1024];
    if (StageDoc.m_Path.empty())
        std::snprintf(title, sizeof title, "Verdanix4");
    else
        std::snprintf(title, sizeof title, "%s  %s", "Verdanix4", StageDoc.m_Path.c_str());
    SetWindowTextA(m_hWnd, title);
}

// Everything is greyed first, then what applies is enabled. With a stage open this enables undo
// and redo whatever the history holds, so UpdateUndoMenu has to run afterwards, as OnInitDialog
// does.
void cStageEditWindow::UpdateMenuStates() {
    static const int kAlways[] = {ID_STAGE_NEW, ID_STAGE_OPEN, ID_COMMON_SAVE, ID_DATABASE, ID_WORLD_MAP,
                                  ID_SYSTEM,    ID_PRJ_OPTION, ID_TESTGAME,    ID_BMP_CONVERT};
    static const int kWithStage[] = {ID_STAGE_CLOSE,        ID_STAGE_SAVE_AS,      ID_STAGE_SAVE,        ID_STAGE_UNDO,
                                     ID_STAGE_REDO,         ID_LAYER_BLOCK,        ID_LAYER_CHARA,       ID_LAYER_ITEM,
                                     ID_STAGE_CLEAR_BLOCKS, ID_STAGE_CLEAR_CHARAS, ID_STAGE_CLEAR_ITEMS, ID_STAGE_SETTINGS,
                                     ID_STAGE_PALETTE_LOAD, ID_STAGE_PALETTE_SAVE, ID_STAGE_OPTIONS,     ID_TESTPLAY};
    for (int id : kAlways) EnableMenu(m_hMenu, id, 0);
    for (int id : kWithStage) EnableMenu(m_hMenu, id, 0);
    for (int id : kAlways) EnableMenu(m_hMenu, id, 1);
    if (StageDoc.m_bOpen)
        for (int id : kWithStage) EnableMenu(m_hMenu, id, 1);
    // Windows does not repaint a changed menu bar by itself.
    if (m_hMenu && m_hWnd) DrawMenuBar(m_hWnd);
}

// Follows the same scheme as UpdateMenuStates, and likewise turns undo and redo on for any open
// stage: UpdateUndoButtons must come after it to set them by the history's depth.
void cStageEditWindow::UpdateToolbarStates() {
    static const int kAll[] = {ID_STAGE_NEW,          ID_STAGE_OPEN,          ID_STAGE_SAVE,         ID_STAGE_UNDO,
                               ID_STAGE_REDO,         ID_TOOLBAR_LAYER_BLOCK, ID_TOOLBAR_LAYER_CHARA, ID_TOOLBAR_LAYER_ITEM,
                               ID_TOOLBAR_TESTPLAY,   ID_TOOLBAR_TESTGAME};
    static const int kAlways[] = {ID_STAGE_NEW, ID_STAGE_OPEN, ID_TOOLBAR_TESTGAME};
    static const int kWithStage[] = {ID_STAGE_SAVE,          ID_STAGE_UNDO,         ID_STAGE_REDO,      ID_TOOLBAR_LAYER_BLOCK,
                                     ID_TOOLBAR_LAYER_CHARA, ID_TOOLBAR_LAYER_ITEM, ID_TOOLBAR_TESTPLAY};
    for (int id : kAll) EnableButton(m_hToolbar, id, 0);
    for (int id : kAlways) EnableButton(m_hToolbar, id, 1);
    if (StageDoc.m_bOpen)
        for (int id : kWithStage) EnableButton(m_hToolbar, id, 1);
}

// Has to follow each change of the history. PushHistory, ResetHistory and Rebuild call it together
// with UpdateUndoButtons, so the menu and the toolbar agree.
void cStageEditWindow::UpdateUndoMenu() {
    EnableMenu(m_hMenu, ID_STAGE_UNDO, StageDoc.UndoDepth() > 0);
    EnableMenu(m_hMenu, ID_STAGE_REDO, StageDoc.RedoDepth() > 0);
}

void cStageEditWindow::UpdateUndoButtons() {
    EnableButton(m_hToolbar, ID_STAGE_UNDO, StageDoc.UndoDepth() > 0);
    EnableButton(m_hToolbar, ID_STAGE_REDO, StageDoc.RedoDepth() > 0);
}

// The table is indexed by layer number, so its order must be that of the kLayer constants. Without
// an open stage the buttons are disabled and none is checked.
void cStageEditWindow::UpdateLayerButtons() {
    static const int kButtons[] = {ID_TOOLBAR_LAYER_BLOCK, ID_TOOLBAR_LAYER_CHARA, ID_TOOLBAR_LAYER_ITEM};
    for (int layer = 0; layer < kLayerCount; ++layer) {
        EnableButton(m_hToolbar, kButtons[layer], StageDoc.m_bOpen);
        CheckButton(m_hToolbar, kButtons[layer], StageDoc.m_bOpen && StageDoc.m_Layer == layer);
    }
}

// Unlike the toolbar buttons, the check mark follows the layer even when no stage is open.
void cStageEditWindow::UpdateLayerMenu() {
    static const int kItems[] = {ID_LAYER_BLOCK, ID_LAYER_CHARA, ID_LAYER_ITEM};
    for (int layer = 0; layer < kLayerCount; ++layer) SetMenuCheck(kItems[layer], StageDoc.m_Layer == layer);
}

void cStageEditWindow::UpdateViewMenu() {
    SetMenuCheck(ID_VIEW_COMMON_PALETTE, EditConfig.m_WindowPos[kPosCommonBlock].m_bVisible);
    SetMenuCheck(ID_VIEW_STAGE_PALETTE, EditConfig.m_WindowPos[kPosStageBlock].m_bVisible);
    SetMenuCheck(ID_VIEW_GROUP_INFO, EditConfig.m_WindowPos[kPosGroupBar].m_bVisible);
}

// Brings the menu, the toolbar and the tool windows in line with a layer change; it reads m_Layer
// for the first two and the parameter for the windows, so both should name the same layer.
void cStageEditWindow::OnLayerApplied(int layer) {
    UpdateLayerMenu();
    UpdateLayerButtons();
    ShowLayerWindows(layer);
    // Both palette windows of the layer show the document's tool and right-click mode (either may
    // have changed on another layer's palettes meanwhile).
    if (layer >= kLayerBlock && layer <= kLayerItem) {
        // The sum works because each family's palette slots follow one another in layer order.
        // Slots whose window could not be created are null and are passed over.
        for (int slot : {kCommonBlockPalette + layer, kStageBlockPalette + layer})
            if (m_lpPalettes[slot]) {
                m_lpPalettes[slot]->CheckToolButton(StageDoc.m_Tool);
                m_lpPalettes[slot]->CheckRightClickButton(StageDoc.m_RightClickMode);
            }
    }
}

// --- The tool windows ---

void cStageEditWindow::CreatePaletteWindows() {
    const int open = StageDoc.m_bOpen;
    const int layer = StageDoc.m_Layer;
    // A tool window starts visible only if a stage is open, its layer is the current one and its
    // own visible flag is set.
    auto shown = [&](int kind, int pos) { return open && layer == kind && EditConfig.m_WindowPos[pos].m_bVisible; };
    // Can be run again: the slot's old window is deleted before the new one goes in. The new
    // object is built first, as an argument of the call, so both exist for a moment. If memory ran
    // out, the slot stays null after the report, which is why the other methods test the slots.
    auto create = [&](int slot, cPaletteWindow* window, int show) {
        DeleteAndNull(m_lpPalettes[slot]);
        if (!window) {
            OutOfMemory();
            return;
        }
        m_lpPalettes[slot] = window;
        window->Create(0, show);
    };
    create(kCommonBlockPalette,
           new (std::nothrow) cPaletteWindow(IDD_PALETTE, this, 1, &WindowManager, &CommonPalette.m_Blocks, 0, kLayerBlock),
           shown(kLayerBlock, kPosCommonBlock));
    create(kStageBlockPalette,
           new (std::nothrow) cPaletteWindow(IDD_PALETTE, this, 1, &WindowManager, &Stage.m_BlockPalette, 1, kLayerBlock),
           shown(kLayerBlock, kPosStageBlock));
    create(kCommonCharaPalette,
           new (std::nothrow) cPaletteWindow(IDD_PALETTE, this, 1, &WindowManager, &CommonPalette.m_Charas, 0, kLayerChara),
           shown(kLayerChara, kPosCommonChara));
    create(kStageCharaPalette,
           new (std::nothrow) cPaletteWindow(IDD_PALETTE, this, 1, &WindowManager, &Stage.m_CharaPalette, 1, kLayerChara),
           shown(kLayerChara, kPosStageChara));
    // The group bar belongs to the character layer and has its own pointer instead of a palette
    // slot, so the same steps are written out here.
    DeleteAndNull(m_lpGroupBar);
    m_lpGroupBar = new (std::nothrow) cGroupInfoBar(IDD_GROUP_INFO, this, 1, &WindowManager);
    if (m_lpGroupBar)
        m_lpGroupBar->Create(0, shown(kLayerChara, kPosGroupBar));
    else
        OutOfMemory();
    create(kCommonItemPalette,
           new (std::nothrow) cPaletteWindow(IDD_PALETTE, this, 1, &WindowManager, &CommonPalette.m_Items, 0, kLayerItem),
           shown(kLayerItem, kPosCommonItem));
    create(kStageItemPalette,
           new (std::nothrow) cPaletteWindow(IDD_PALETTE, this, 1, &WindowManager, &Stage.m_ItemPalette, 1, kLayerItem),
           shown(kLayerItem, kPosStageItem));
    // Creating windows can move the activation, so it is given back to the editing window at the
    // end.
    GiveActivationTo(m_hWnd);
}

namespace {
// SW_SHOWNA shows a window without activating it, so a palette that appears does not take the
// keyboard from the editing window.
void ShowToolWindow(cWindow* window, int show) {
    if (window && window->m_hWnd) ShowWindow(window->m_hWnd, show ? SW_SHOWNA : SW_HIDE);
}
}  // namespace

void cStageEditWindow::ShowPalette(int slot, int show) { ShowToolWindow(m_lpPalettes[slot], show); }
void cStageEditWindow::ShowGroupBar(int show) { ShowToolWindow(m_lpGroupBar, show); }

// Each layer's windows shown by their visible flags, the other layers' hidden.
void cStageEditWindow::ShowLayerWindows(int layer) {
    // With no stage open nothing is shown or hidden here; ShowToolWindows does the hiding for that
    // case.
    if (!StageDoc.m_bOpen) return;
    static const int kCommon[] = {kCommonBlockPalette, kCommonCharaPalette, kCommonItemPalette};
    static const int kStage[] = {kStageBlockPalette, kStageCharaPalette, kStageItemPalette};
    static const int kCommonPos[] = {kPosCommonBlock, kPosCommonChara, kPosCommonItem};
    static const int kStagePos[] = {kPosStageBlock, kPosStageChara, kPosStageItem};
    // All layers are gone through, not just the new one, so the windows of the previous layer
    // disappear. A number that matches no layer hides every palette and the group bar.
    for (int l = 0; l < kLayerCount; ++l) {
        const bool current = l == layer;
        ShowPalette(kCommon[l], current && EditConfig.m_WindowPos[kCommonPos[l]].m_bVisible);
        ShowPalette(kStage[l], current && EditConfig.m_WindowPos[kStagePos[l]].m_bVisible);
    }
    ShowGroupBar(layer == kLayerChara && EditConfig.m_WindowPos[kPosGroupBar].m_bVisible);
}

void cStageEditWindow::ShowBlockWindows() { ShowLayerWindows(kLayerBlock); }
void cStageEditWindow::ShowCharaWindows() { ShowLayerWindows(kLayerChara); }
void cStageEditWindow::ShowItemWindows() { ShowLayerWindows(kLayerItem); }

void cStageEditWindow::ShowToolWindows() {
    // Not while a window open over the others keeps this one hidden: they come back with it.
    if (HeldHidden(m_hWnd)) return;
    Show(1);
    if (StageDoc.m_bOpen) {
        ShowLayerWindows(StageDoc.m_Layer);
        return;
    }
    // Without a stage the editing window stays shown, but the palettes and the group bar have
    // nothing to work on and are hidden.
    for (int slot = 0; slot < kPaletteCount; ++slot) ShowPalette(slot, 0);
    ShowGroupBar(0);
}

// The visible flags are not written here, so ShowToolWindows can bring the same set of windows
// back.
void cStageEditWindow::HideAll() {
    Show(0);
    for (int slot = 0; slot < kPaletteCount; ++slot) ShowPalette(slot, 0);
    ShowGroupBar(0);
}

// Draws the current layer's windows only, since ShowLayerWindows keeps those of the other layers
// hidden.
void cStageEditWindow::RedrawPalettes() {
    auto draw = [this](int slot) {
        if (m_lpPalettes[slot] && m_lpPalettes[slot]->m_hWnd) m_lpPalettes[slot]->Draw();
    };
    switch (StageDoc.m_Layer) {
    case kLayerBlock:
        draw(kCommonBlockPalette);
        draw(kStageBlockPalette);
        break;
    case kLayerChara:
        draw(kCommonCharaPalette);
        draw(kStageCharaPalette);
        if (m_lpGroupBar && m_lpGroupBar->m_hWnd) m_lpGroupBar->Draw();
        break;
    case kLayerItem:
        draw(kCommonItemPalette);
        draw(kStageItemPalette);
        break;
    default:
        break;
    }
}

// --- History ---

void cStageEditWindow::PushHistory(int mask) {
    // The mask has one bit per layer to be kept in the level. A new level starts a new line of
    // edits, so the steps undone before it can no longer be redone; the buttons and the menu are
    // updated after both changes because they read both depths.
    StageDoc.PushLevel(mask);
    StageDoc.ClearRedo();
    UpdateUndoButtons();
    UpdateUndoMenu();
}

// Turns the layer number into its mask bit: layer 2 gives 4. A number outside the layers pushes
// nothing and leaves the redo steps alone.
void cStageEditWindow::PushLayerHistory(int layer) {
    if (layer >= kLayerBlock && layer <= kLayerItem) PushHistory(1 << layer);
}

// With Shift the level covers all layers, in line with DrawBrushCell, which then previews the
// brush on all of them.
void cStageEditWindow::PushEditHistory() {
    if (m_bShiftHeld)
        PushHistory(kMaskAll);
    else
        PushLayerHistory(StageDoc.m_Layer);
}

void cStageEditWindow::ResetHistory() {
    StageDoc.ClearHistory();
    UpdateUndoButtons();
    UpdateUndoMenu();
}

// Sets the history up for the stage's present undo count, pitch and height, so it must run again
// when one of these changes. The caller decides whether the document counts as modified. The main
// window's message is posted, so it is dealt with only after this has returned.
void cStageEditWindow::Rebuild(int modified) {
    StageDoc.SetupHistory(Stage.m_UndoLevels, Stage.m_Pitch, Stage.m_Height);
    UpdateUndoButtons();
    UpdateUndoMenu();
    StageDoc.m_bModified = modified;
    if (g_MainWnd) PostMessageA(g_MainWnd, WM_USER, 1, 0);
}

// --- Callbacks of the other editors ---

void cStageEditWindow::DataWindowClosed(int kind) {
    // Enabling comes first, because a disabled window could not take the keyboard when it is
    // activated below.
    WindowManager.EnableAll(1, &kDataWindowHold);
    const int mode = StageDoc.m_DataWindowMode;
    // Items redraw their palettes in every mode; the default entries of the project options
    // show in no palette, so a redraw there only repaints.
    if (mode != kDataWindowDefault || kind == kLayerItem) RedrawPalettes();
    // In the default mode the tool windows are left as they are, and neither the brush nor the
    // layer is touched.
    if (mode != kDataWindowDefault) ShowToolWindows();
    switch (mode) {
    case kDataWindowCell:
        GiveActivationTo(m_hWnd);
        break;
    case kDataWindowStagePalette:
    case kDataWindowCommonPalette: {
        const bool stage = mode == kDataWindowStagePalette;
        // The kind is also the layer number, so it leads from the family's block slot to the right
        // palette, as in OnLayerApplied.
        const int slot = (stage ? kStageBlockPalette : kCommonBlockPalette) + kind;
        if (m_lpPalettes[slot]) GiveActivationTo(m_lpPalettes[slot]->m_hWnd);
        const int context = stage ? kInheritStagePlaced : kInheritCommonPlaced;
        // The entry the user had picked is taken as the brush again, so the brush does not go on
        // with what it held before the edit. Which palette and which context are used depends on
        // where the data window was opened.
        const int picked = StageDoc.m_Picked;
        if (kind == kLayerBlock)
            TakeEntryAsBrush(StageDoc.m_BrushBlocks, stage ? Stage.m_BlockPalette : CommonPalette.m_Blocks, picked, context,
                             kEntryBlock, PrjOption);
        else if (kind == kLayerChara)
            TakeEntryAsBrush(StageDoc.m_BrushCharas, stage ? Stage.m_CharaPalette : CommonPalette.m_Charas, picked, context,
                             kEntryChara, PrjOption);
        else
            TakeEntryAsBrush(StageDoc.m_BrushItems, stage ? Stage.m_ItemPalette : CommonPalette.m_Items, picked, context,
                             kEntryItem, PrjOption);
        break;
    }
    default:
        break;
    }
    // Done after the redraws and the brush, which have worked with the layer current until now.
    // SetLayer is called only if the layer really differs.
    if (mode != kDataWindowDefault && StageDoc.m_RestoreLayer != StageDoc.m_Layer) StageDoc.SetLayer(StageDoc.m_RestoreLayer);
    if (m_hWnd) Draw();
}

void cStageEditWindow::OnBlockDataClosed() { DataWindowClosed(kLayerBlock); }
void cStageEditWindow::OnCharaDataClosed() { DataWindowClosed(kLayerChara); }
void cStageEditWindow::OnItemDataClosed() { DataWindowClosed(kLayerItem); }

void cStageEditWindow::OnStageResized() {
    Stage.Validate();
    // Sent, not posted: the scroll ranges must fit the new size, and the scroll position must be
    // read back, before the cursor cell is checked against them below.
    if (m_hWnd) SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(m_Client.right, m_Client.bottom));
    // A stage that shrank beneath the cursor cell: the cell moves onto the stage's last cells, so
    // the status bar and the cursor show a cell of the stage before the mouse moves again.
    if (cCursorCell* cell = CursorCells.Top()) {
        const cCursorCell kept = KeepCellInStage(*cell, m_ScrollX, m_ScrollY, Stage.m_Width, Stage.m_Height);
        // The WM_SIZE above has already led to a drawing with the old cell, so another one is
        // needed only if the cell moved.
        if (kept != *cell) {
            *cell = kept;
            Draw();
        }
    }
    // The palettes may have changed with the stage: each window fits its entries again.
    for (cPaletteWindow* palette : m_lpPalettes)
        if (palette && palette->m_hWnd) palette->Refresh();
    RedrawPalettes();
    // The history is laid out by pitch and height, so it is set up again for the new size. The
    // undo controls then have to read the depths again.
    StageDoc.SetupHistory(Stage.m_UndoLevels, Stage.m_Pitch, Stage.m_Height);
    UpdateUndoButtons();
    UpdateUndoMenu();
    g_FrontEditor = 0;
    // The holder is the address of the sheet's slot, not the sheet, and stays the same whatever
    // the slot contains.
    GiveBackWindows(&m_lpStageSettings);
}

// The world map's open flags hold the others (cDialog): they have come back before its window
// goes, and its slot holds nothing of the window manager's.
void cStageEditWindow::OnWorldMapClosed() {
    g_FrontEditor = 0;
    GiveBackWindows(&m_lpWorldMap);
}

// The palette and the stage are put in order before the windows come back, so that they show data
// which fits the changed project.
void cStageEditWindow::ProjectDataChanged(const void* holder) {
    CommonPalette.Normalize();
    Stage.Validate();
    GiveBackWindows(holder);
    RedrawPalettes();
}

void cStageEditWindow::OnDatabaseChanged() { ProjectDataChanged(&m_lpDatabase); }

void cStageEditWindow::OnSystemChanged() { ProjectDataChanged(&m_lpSystem); }

// Unlike ProjectDataChanged, this leaves the common palette as it is and only checks the stage.
void cStageEditWindow::OnProjectOptionsChanged() {
    Stage.Validate();
    GiveBackWindows(&m_lpPrjOption);
    RedrawPalettes();
}

// The holder is just a mark telling one hold from another; its address is not read through here.
// GiveBackWindows must get the same address, or the hold is not the one released.
void cStageEditWindow::HoldOtherWindows(const void* holder) {
    WindowManager.ShowAll(0, holder);
    WindowManager.EnableAll(0, holder);
}

void cStageEditWindow::GiveBackWindows(const void* holder) {
    WindowManager.ShowAll(1, holder);
    // Showing everything could bring up palettes of other layers, so the layer and the visible
    // flags are applied right after it. If another hold still keeps this window hidden,
    // ShowToolWindows changes nothing.
    ShowToolWindows();
    WindowManager.EnableAll(1, holder);
}

// --- Drawing ---

int cStageEditWindow::SetStatusText(const char* text) {
    if (!m_hStatusBar) return 0;
    // Part 255 stands for the single text of a status bar in simple mode, which OnInitDialog
    // switched on.
    return static_cast<int>(SendMessageA(m_hStatusBar, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(text)));
}

// Paints the whole view anew each time. The later steps cover the earlier ones: blocks,
// characters, items, then grid, guides and scroll limits, and last the tool's frame, which has to
// stay visible above everything.
void cStageEditWindow::Draw() {
    if (!m_bReady || !m_hWnd) return;
    cSurface& surface = Canvas();
    if (surface.IsEmpty()) return;
    if (!StageDoc.m_bOpen) {
        // A closed stage leaves a black view, and the layers are not touched.
        surface.Fill(RGB(0, 0, 0));
        m_Canvas.m_Ctrl.Present();
        return;
    }
    surface.Fill(RGB(0, 0, 0));
    const int width = m_View.width < kViewMaxWidth ? m_View.width : kViewMaxWidth;
    const int height = m_View.height < kViewMaxHeight ? m_View.height : kViewMaxHeight;
    DrawBlockLayer(surface, Stage, width, height, m_ScrollX, m_ScrollY);
    DrawCharaLayer(surface, Stage, width, height, m_ScrollX, m_ScrollY);
    DrawItemLayer(surface, Stage, width, height, m_ScrollX, m_ScrollY);
    DrawGrid(surface, width, height);
    DrawCentreGuides(surface);
    DrawScrollLimits(surface, Stage, m_ScrollX, m_ScrollY);
    DrawToolOverlay(surface);
    // DrawToolOverlay sets a pen and leaves it on the surface, so it is released here, whichever
    // way the overlay ended.
    surface.ReleasePen();
    m_Canvas.m_Ctrl.Present();
    if (m_hStatusBar) {
        // The cursor stack can be empty, in which case the text shows 0,0.
        const cCursorCell* cell = CursorCells.Top();
        char text[64];
        std::snprintf(text, sizeof text, "座標 (%d,%d)", cell ? cell->col : 0, cell ? cell->row : 0);
        SetStatusText(text);
    }
}

// Draws the frame of the current tool at the cursor cell, with one pen colour for selecting and
// another for the drawing tools. Without a pen or a cursor cell there is no overlay.
void cStageEditWindow::DrawToolOverlay(cSurface& surface) {
    const int select = StageDoc.m_CursorMode == kCursorSelect;
    if (!surface.SetPen(PS_SOLID, 2, select ? RGB(255, 0, 128) : RGB(128, 0, 255))) return;
    const cCursorCell* cell = CursorCells.Top();
    if (!cell) return;
    // From stage cells to canvas pixels: column 12 with the view scrolled to 10 lies two cells
    // from the left edge.
    const int x = (cell->col - m_ScrollX) * kCell, y = (cell->row - m_ScrollY) * kCell;
    const bool leftHeld = m_bLeftHeld != 0;  // as the last mouse message reported it
    switch (StageDoc.m_CursorMode) {
    case kCursorPen:
        surface.FrameRect(x, y, StageDoc.m_BrushW * kCell, StageDoc.m_BrushH * kCell);
        break;
    case kCursorLine:
        // The preview needs both a drag in progress and the left button held; otherwise a one-cell
        // frame marks the place.
        if (leftHeld && StageDoc.m_bDrag)
            DrawLinePreview(surface);
        else
            surface.FrameRect(x, y, kCell, kCell);
        break;
    case kCursorRect:
        if (leftHeld && StageDoc.m_bDrag)
            DrawRectPreview(surface);
        else
            surface.FrameRect(x, y, kCell, kCell);
        break;
    case kCursorFill:
        surface.FrameRect(x, y, kCell, kCell);
        break;
    case kCursorSelect:
        // The button is not asked for here, so the frame stays for as long as m_bDrag is set.
        if (StageDoc.m_bDrag) DrawSelection(surface);
        break;
    default:
        break;
    }
}

void cStageEditWindow::DrawLinePreview(cSurface& surface) {
    const cCursorCell* cell = CursorCells.Top();
    if (!cell) return;
    const int brushWidth = StageDoc.m_BrushW > 0 ? StageDoc.m_BrushW : 1;
    // These count whole cells. The test below also lets the cell at m_ScrollX + cols through,
    // because part of it shows when the view is no exact multiple of a cell; rows work the same
    // way.
    const int cols = m_View.width / kCell, rows = m_View.height / kCell;
    WalkLine(StageDoc.m_LineX, StageDoc.m_LineY, cell->col, cell->row, brushWidth, [&](int cx, int cy, int j) {
        // The line may run off the stage; such cells are left out, not moved to the edge.
        if (cx < 0 || cy < 0 || cx >= Stage.m_Width || cy >= Stage.m_Height) return;
        // Only the cells in the view are drawn.
        if (cx < m_ScrollX || cy < m_ScrollY || cx > m_ScrollX + cols || cy > m_ScrollY + rows) return;
        const int px = (cx - m_ScrollX) * kCell, py = (cy - m_ScrollY) * kCell;
        DrawBrushCell(surface, px, py, j);
        surface.FrameRect(px, py, kCell, kCell);
    });
}

void cStageEditWindow::DrawRectPreview(cSurface& surface) {
    const cCursorCell* cell = CursorCells.Top();
    if (!cell) return;
    // The drag may go in any direction, so the smaller coordinate is the left or top edge: started
    // at 8 with the cursor at 5, the rectangle begins at 5.
    const int left = cell->col < StageDoc.m_RectX ? cell->col : StageDoc.m_RectX;
    const int top = cell->row < StageDoc.m_RectY ? cell->row : StageDoc.m_RectY;
    const int brushW = StageDoc.m_BrushW > 0 ? StageDoc.m_BrushW : 1;
    const int brushH = StageDoc.m_BrushH > 0 ? StageDoc.m_BrushH : 1;
    // Only the rectangle's cells in the view and the stage; the brush stays tiled from its
    // top-left cell.
    const int cols = m_View.width / kCell, rows = m_View.height / kCell;
    // Skips the part above and to the left of the view without shifting the pattern, since i and j
    // still count from the rectangle's corner. With top 5 and the view scrolled to 8, i starts at
    // 3, and a brush two rows high goes on with its row 1.
    int i0 = m_ScrollY - top, j0 = m_ScrollX - left;
    if (i0 < 0) i0 = 0;
    if (j0 < 0) j0 = 0;
    for (int i = i0; i < StageDoc.m_RectH && top + i < Stage.m_Height && top + i <= m_ScrollY + rows; ++i) {
        if (top + i < 0) continue;
        const int bi = i % brushH;
        for (int j = j0; j < StageDoc.m_RectW && left + j < Stage.m_Width && left + j <= m_ScrollX + cols; ++j) {
            if (left + j < 0) continue;
            // The brush is stored row by row. With a brush 3 wide and 2 high, i = 3 and j = 4 give
            // row 1 and column 1, so index 4.
            DrawBrushCell(surface, (left + j - m_ScrollX) * kCell, (top + i - m_ScrollY) * kCell, bi * brushW + j % brushW);
        }
    }
    // The frame takes the full size, not the part the loops drew, so its edges stay on the
    // rectangle's true border when some of it is scrolled away.
    surface.FrameRect((left - m_ScrollX) * kCell, (top - m_ScrollY) * kCell, StageDoc.m_RectW * kCell,
                      StageDoc.m_RectH * kCell);
}

void cStageEditWindow::DrawSelection(cSurface& surface) {
    const cCursorCell* cell = CursorCells.Top();
    if (!cell) return;
    // The frame includes both the anchor cell and the cursor cell, hence the + 1 below. With the
    // anchor at 8 and the cursor at 5, dx is -3, left is 5 and the width is 4 cells, 5 to 8.
    const int dx = cell->col - StageDoc.m_AnchorX, dy = cell->row - StageDoc.m_AnchorY;
    const int left = dx < 0 ? cell->col : StageDoc.m_AnchorX;
    const int top = dy < 0 ? cell->row : StageDoc.m_AnchorY;
    surface.FrameRect((left - m_ScrollX) * kCell, (top - m_ScrollY) * kCell, ((dx < 0 ? -dx : dx) + 1) * kCell,
                      ((dy < 0 ? -dy : dy) + 1) * kCell);
}

void cStageEditWindow::DrawBrushCell(cSurface& surface, int x, int y, int brushIndex) {
    if (brushIndex < 0) return;
    // A negative result means that the key is down. Shift previews the brush on all layers, and
    // the order of the calls below matches the layer order in Draw.
    const bool all = GetKeyState(VK_SHIFT) < 0;
    const int layer = StageDoc.m_Layer;
    // Each brush is checked on its own, since one may be empty or shorter than the index; its
    // layer is then simply not drawn.
    if ((all || layer == kLayerBlock) && StageDoc.m_BrushBlocks.InRange(brushIndex))
        DrawBlockCell(surface, x, y, StageDoc.m_BrushBlocks.Std()[static_cast<size_t>(brushIndex)], 0);
    if ((all || layer == kLayerChara) && StageDoc.m_BrushCharas.InRange(brushIndex))
        DrawCharaCell(surface, x, y, StageDoc.m_BrushCharas.Std()[static_cast<size_t>(brushIndex)], 0);
    if ((all || layer == kLayerItem) && StageDoc.m_BrushItems.InRange(brushIndex))
        DrawItemCell(surface, x, y, StageDoc.m_BrushItems.Std()[static_cast<size_t>(brushIndex)], 1);
}
