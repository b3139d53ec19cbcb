// cWindow: the root of every window of the editor (the frame window, the editing windows, every
// dialog and every property-sheet page). It keeps the window's handles and layout (view, toolbar
// rows, status bar, scroll-bar space, tracking limits), the mouse state sampled on every message,
// the accelerator tables that the window manager applies, and routes messages to the virtual
// handlers below, which the derived windows override. The base never decides what a window does.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "common/core/screen_box.h"

class cCtrl;
class cWindowManager;

inline cScreenBox ToScreenBox(const RECT& r) { return cScreenBox{r.left, r.top, r.right, r.bottom}; }

// The desktop work area that the windows and boxes `owner` opens are kept inside: the one set with
// SetWorkAreaProvider, else that of the monitor the owner's top-level window is on, else (no
// owner, or one off every monitor, such as the frame window) the primary monitor's
// (OwnersWorkArea).
RECT DesktopWorkArea(HWND owner = nullptr);
// Replaces the system's work area (tests place the windows as on a smaller screen); an empty
// function gives the system's back.
void SetWorkAreaProvider(std::function<RECT()> provider);

// A window of `width` x `height` at (x, y), opened by `owner`, moved inside the owner's work
// area: a window that would reach past the right or bottom edge is moved to end there, then a
// coordinate before the left or top edge moves to that edge, so a window larger than the work
// area keeps its caption on the screen (FitInsideWorkArea).
void KeepInsideWorkArea(HWND owner, int& x, int& y, int width, int height);
// The same for an existing window (the work area of the window that owns it), moved when it
// lies partly outside.
void KeepWindowInsideWorkArea(HWND hwnd);

// The messages a window gets while it or its items paint: paint, erase and print requests, the
// colour queries of the items, owner and custom drawing.
bool IsDrawingMessage(UINT message, LPARAM lParam);

// Process-wide layout values, set at start-up from the editor settings.
extern int ToolbarRowHeight;
extern int StatusBarHeight;

// The mouse as one pass sees it: position in view coordinates and the button states.
struct cMouseState {
    int x;
    int y;
    int mask;       // 7 after Init
    int lHeld;
    int rHeld;
    int lPressed;   // went down since the previous update
    int rPressed;
    int lReleased;  // went up since the previous update
    int rReleased;
    cMouseState() { Init(); }
    void Init();
};

// A toolbar button: the Win32 button record and the text of its tooltip.
struct cToolButton {
    TBBUTTON button;
    const char* tooltip;
    cToolButton() : button(), tooltip("") {}
    cToolButton(int image, int command, BYTE state, BYTE style, const char* tooltipText) : button(), tooltip(tooltipText) {
        button.iBitmap = image;
        button.idCommand = command;
        button.fsState = state;
        button.fsStyle = style;
    }
};

// An accelerator table and the window it serves: the window itself (active whenever the window
// is) or one of its controls (active only while that control has the keyboard focus).
struct cAccelEntry {
    HACCEL table;
    HWND target;
};

// The view inside the client area: between the toolbar rows and the status bar, left of the
// vertical and above the horizontal scroll bar.
struct cViewRect {
    int left;
    int top;
    int width;
    int height;
};

// Window kinds (m_Kind).
enum { kWindowKindDialog = 1, kWindowKindPage = 2 };

class cWindow {
public:
    cWindow();
    // Windows placed on an owner window or an owner control when they open (Place); with centre 1
    // centred on it, else with their corner on its corner.
    cWindow(cWindow* ownerWindow, int centre);
    cWindow(cCtrl* ownerCtrl, int centre);
    cWindow(const cWindow&) = delete;
    cWindow& operator=(const cWindow&) = delete;
    virtual ~cWindow();

    // The handler slots, in this order. The defaults do nothing.
    virtual void OnIdle();  // each idle pass, for windows registered with the window manager
    virtual void OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnMouseMove(WPARAM wParam, LPARAM lParam);
    virtual void OnLButtonDown(WPARAM wParam, LPARAM lParam);
    virtual void OnRButtonDown(WPARAM wParam, LPARAM lParam);
    virtual void OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    virtual void OnRButtonDblClk(WPARAM wParam, LPARAM lParam);
    virtual void OnLButtonUp(WPARAM wParam, LPARAM lParam);
    virtual void OnRButtonUp(WPARAM wParam, LPARAM lParam);
    // Every message of the window arrives here. The default hands it to OnMessage; a derived
    // window calls OnMessage first and then adds its own handling. Non-zero: handled.
    virtual LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The framework's part of the message handling; non-zero when it handled the message.
    virtual int OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Redraws the window's list controls (dialogs opened from this window call it after a change).
    virtual void RedrawList();
    // Paints the window; called inside WM_PAINT and after scrolling.
    virtual void Draw();

    // Set-up.
    void Reset();
    void Init(int resourceId, HWND owner, cWindowManager* manager);
    // Initial, minimum and maximum view sizes, window style, menu flag, toolbar rows, status-bar
    // flag and scroll flags (bit 0 horizontal, bit 1 vertical). Most dialogs pass
    // 0, 0, 100, 100, 640, 480 and zeros: they keep their template's size.
    void SetLayout(int initialWidth, int initialHeight, int minWidth, int minHeight, int maxWidth, int maxHeight,
                   DWORD style, int menu, int toolbarRows, int statusBar, int scrollFlags);
    // The same with one more value before the scroll flags, which is kept but not used.
    void SetLayout(int initialWidth, int initialHeight, int minWidth, int minHeight, int maxWidth, int maxHeight,
                   DWORD style, int menu, int toolbarRows, int statusBar, int unused, int scrollFlags);
    // Recomputes margins, window size and view from the style and the client rectangle.
    void ComputeLayout();

    // Toolbars and accelerators.
    HWND CreateToolbar(int id, DWORD style = TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP);
    // The status bar at the bottom of the client area; `style` adds to WS_CHILD | WS_VISIBLE
    // (SBARS_SIZEGRIP for a size grip; a press on the grip sizes the window from where the button
    // went down, however late it is taken).
    HWND CreateStatusBar(int id, DWORD style = 0);
    void AddToolbarButtons(const cToolButton* buttons, int count);
    // The images are one bitmap file of count * 16 x 15 pixels; nothing is added when it cannot
    // be loaded.
    void AddToolbarBitmapButtons(const cToolButton* buttons, int count, const char* bitmapFile);
    // Gives the toolbar disabled images made from its own: each image greyed and lightened, its
    // transparent parts kept. Called after buttons are added, so a disabled button never looks
    // like an enabled one whatever the common controls draw by themselves.
    void UpdateDisabledToolbarImages();
    // A tooltip window of its own for the toolbar button at `index` (-1: the last button).
    void AddTooltip(const cToolButton& button, int index);
    // Loads the accelerator table and adds it with its target; returns the number of tables.
    int AddAccelerators(HWND target, int tableId);

    // Geometry.
    POINT GetWindowPos() const;
    const RECT* GetClientRect() const;  // null while there is no window
    void MoveTo(int x, int y);
    void SetClientSize(int width, int height);
    void Place();
    void AddStyle(DWORD bits);
    void RemoveStyle(DWORD bits);
    void Show(int flag);
    void Enable(int flag);
    // Reads the client rectangle and style of the existing window and recomputes the layout.
    void LayoutFromWindow();

    // Mouse.
    // Samples the cursor into m_Mouse (flags: 1 held states, 2 press edges, 4 release edges).
    // Outside the view, and with anywhere 0, returns 0 and changes nothing.
    int UpdateMouse(int anywhere, int flags);
    // The same with the pointer at `screen` (screen coordinates).
    int UpdateMouseAt(POINT screen, int anywhere, int flags);
    // True once for each right click whose press and release both reached the window (or its
    // controls), released over the view of the active window (for a page: while it is its
    // sheet's current page) with the left button up; a press already held when the window opened
    // does not count. The clicks are read from the button messages, so one whose press and
    // release both came before the window looked counts too. m_Mouse's position and
    // m_PopupPoint are then where the button went up.
    bool RightClickReleased();
    void TrackPopup(HMENU menu);
    // Checks (flag non-zero) or unchecks an item of the window's menu.
    void SetMenuCheck(int itemId, int flag);

    void EndCommand() { m_bInCommand = 0; }
    bool IsPage() const { return m_Kind == kWindowKindPage; }

    // Fields.
    int m_Kind = 0;
    HWND m_hWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    unsigned short m_ResourceId = 0;
    HWND m_hOwner = nullptr;
    HWND m_hSheet = nullptr;
    DLGPROC m_DlgProc = nullptr;    // the static procedure that reaches this object
    WNDPROC m_WindowProc = nullptr; // for windows of their own class (the frame)
    cWindow* m_lpRegistration = nullptr;
    cWindowManager* m_lpManager = nullptr;
    int m_WindowX = 0;
    int m_WindowY = 0;
    cViewRect m_View = {0, 0, 0, 0};
    cMouseState m_Mouse;
    POINT m_PopupPoint = {0, 0};
    cMouseState m_PrevMouse;
    int m_bRightArmed = 0;
    unsigned m_RightArmedAfter = 0;  // the clicks pressed after this press number count
    RECT m_InitialClient = {0, 0, 0, 0};
    RECT m_Client = {0, 0, 0, 0};
    RECT m_MinTrack = {0, 0, 0, 0};
    RECT m_MaxTrack = {0, 0, 0, 0};
    int m_LayoutSizes[6] = {0, 0, 0, 0, 0, 0};
    RECT m_WindowRect = {0, 0, 0, 0};
    DWORD m_Style = 0;
    int m_bMenu = 0;
    int m_ToolbarRows = 0;
    int m_bStatusBar = 0;
    int m_LayoutUnused = 0;
    int m_ScrollFlags = 0;
    HWND m_hToolbar = nullptr;
    HIMAGELIST m_hDisabledImages = nullptr;  // the toolbar's disabled images, owned here
    HWND m_hStatusBar = nullptr;
    RECT m_Margins = {0, 0, 0, 0};
    HMENU m_hMenu = nullptr;
    std::vector<cAccelEntry> m_Accels;
    int m_bReady = 0;
    int m_bInCommand = 0;
    std::string m_Name;
    int m_bTrace = 0;
    int m_RememberX = -1000;
    int m_RememberY = -1000;
    cCtrl* m_lpOwnerCtrl = nullptr;
    cWindow* m_lpOwnerWnd = nullptr;
    int m_bCentre = 0;

private:
    std::vector<HWND> m_Tooltips;
};

// The name of a window message for trace lines; a number not in the table as its digits.
const char* WmName(UINT message);
