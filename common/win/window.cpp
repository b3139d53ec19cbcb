/*
 * Wraps a Win32 window with layout, placement, toolbar, tooltip and mouse handling. Messages enter
 * through OnMessage, which stores the handle, refreshes the mouse state and then updates the
 * geometry or calls a virtual slot. Sizes flow two ways: SetLayout turns wanted view sizes into
 * client and window sizes, and LayoutFromWindow reads them back from the live window; both end in
 * ComputeLayout. The previous button states are shared by all windows, so a press or release
 * counts as new only for the first update that sees it.
 */
#include "common/win/window.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/core/report_log.h"
#include "common/core/work_area_fit.h"
#include "common/win/app_handles.h"
#include "common/win/ctrl.h"
#include "common/win/right_click_record.h"
#include "common/win/surface.h"

// SetLayout, ComputeLayout and the status bar code read these two heights at the moment they run,
// so they need their values before the first layout. While they are 0, the view starts at the top
// of the client area and no room is kept for the bar.
int ToolbarRowHeight = 0;
int StatusBarHeight = 0;

void cMouseState::Init() {
    x = y = 0;
    mask = 7;
    lHeld = rHeld = lPressed = rPressed = lReleased = rReleased = 0;
}

namespace {
// The button states the previous mouse update saw, shared by every window.
int g_PrevLeftHeld = 0;
int g_PrevRightHeld = 0;

// Tries the main window's instance, then the stored one, then the module of the running
// executable, so a window set up before the main window exists still gets an instance.
HINSTANCE ProgramInstance() {
    HINSTANCE instance = nullptr;
    if (g_MainWnd) instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(g_MainWnd, GWLP_HINSTANCE));
    if (!instance) instance = g_Instance;
    if (!instance) instance = GetModuleHandleA(nullptr);
    return instance;
}
}  // namespace

cWindow::cWindow() { Reset(); }

cWindow::cWindow(cWindow* ownerWindow, int centre) {
    // Reset clears the owner and the centre flag, so it has to run before they are set. The owner
    // is only pointed to, not owned, and Place reads it later.
    Reset();
    m_lpOwnerWnd = ownerWindow;
    m_bCentre = centre;
}

cWindow::cWindow(cCtrl* ownerCtrl, int centre) {
    // As above, Reset comes first, or it would wipe the owner control again.
    Reset();
    m_lpOwnerCtrl = ownerCtrl;
    m_bCentre = centre;
}

cWindow::~cWindow() {
    // Tooltip windows are popups owned by m_hWnd, and the system destroys them along with their
    // owner, so some may already be gone. The toolbar does not free an image list it was given,
    // which is why the disabled one is destroyed here.
    for (HWND tip : m_Tooltips)
        if (IsWindow(tip)) DestroyWindow(tip);
    if (m_hDisabledImages) ImageList_Destroy(m_hDisabledImages);
}

void cWindow::OnIdle() {}
void cWindow::OnCommand(WPARAM, LPARAM) {}
void cWindow::OnMouseMove(WPARAM, LPARAM) {}
void cWindow::OnLButtonDown(WPARAM, LPARAM) {}
void cWindow::OnRButtonDown(WPARAM, LPARAM) {}
void cWindow::OnLButtonDblClk(WPARAM, LPARAM) {}
void cWindow::OnRButtonDblClk(WPARAM, LPARAM) {}
void cWindow::OnLButtonUp(WPARAM, LPARAM) {}
void cWindow::OnRButtonUp(WPARAM, LPARAM) {}
LRESULT cWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return OnMessage(hwnd, message, wParam, lParam);
}
void cWindow::RedrawList() {}
void cWindow::Draw() {}

// Only sets fields and releases nothing, so calling it on a window in use would lose its handles.
// It leaves out m_Tooltips and m_hDisabledImages, which hold what the destructor has to free.
void cWindow::Reset() {
    m_Kind = 0;
    m_hWnd = nullptr;
    m_hInstance = nullptr;
    m_ResourceId = 0;
    m_hOwner = nullptr;
    m_hSheet = nullptr;
    m_DlgProc = nullptr;
    m_WindowProc = nullptr;
    m_lpRegistration = nullptr;
    m_lpManager = nullptr;
    m_WindowX = m_WindowY = 0;
    m_View = {0, 0, 0, 0};
    m_Mouse.Init();
    m_PopupPoint = {0, 0};
    m_PrevMouse.Init();
    m_bRightArmed = 0;
    m_RightArmedAfter = 0;
    m_InitialClient = m_Client = m_MinTrack = m_MaxTrack = m_WindowRect = m_Margins = RECT{0, 0, 0, 0};
    for (int& v : m_LayoutSizes) v = 0;
    m_Style = 0;
    m_bMenu = 0;
    m_ToolbarRows = 0;
    m_bStatusBar = 0;
    m_LayoutUnused = 0;
    m_ScrollFlags = 0;
    m_hToolbar = nullptr;
    m_hStatusBar = nullptr;
    m_hMenu = nullptr;
    m_Accels.clear();
    m_bReady = 0;
    m_bInCommand = 0;
    m_Name.clear();
    m_bTrace = 0;
    // -1000 marks a position that was not remembered; Place tests for this value in both
    // coordinates.
    m_RememberX = m_RememberY = -1000;
    m_lpOwnerCtrl = nullptr;
    m_lpOwnerWnd = nullptr;
    m_bCentre = 0;
}

void cWindow::Init(int resourceId, HWND owner, cWindowManager* manager) {
    // Resource numbers are 16 bits wide, so the upper half of the int is dropped.
    m_ResourceId = static_cast<unsigned short>(resourceId);
    m_hOwner = owner;
    m_lpManager = manager;
    m_hInstance = ProgramInstance();
}

// The sizes passed in are those of the view, the area left for drawing; bars and toolbar rows are
// added to get the client area. With a 640 by 480 view, one 28-pixel toolbar row, a 20-pixel
// status bar and two 17-pixel scroll bars, the client area is 657 by 545, and ComputeLayout takes
// the same amounts off again to reach 640 by 480.
void cWindow::SetLayout(int initialWidth, int initialHeight, int minWidth, int minHeight, int maxWidth,
                        int maxHeight, DWORD style, int menu, int toolbarRows, int statusBar, int scrollFlags) {
    m_LayoutSizes[0] = initialWidth;
    m_LayoutSizes[1] = initialHeight;
    m_LayoutSizes[2] = minWidth;
    m_LayoutSizes[3] = minHeight;
    m_LayoutSizes[4] = maxWidth;
    m_LayoutSizes[5] = maxHeight;
    m_Style = style;
    m_bMenu = menu;
    m_ToolbarRows = toolbarRows;
    m_bStatusBar = statusBar;
    m_ScrollFlags = scrollFlags;

    m_View.left = 0;
    m_View.top = toolbarRows * ToolbarRowHeight;
    // Bit 2 stands for the vertical scroll bar, which costs width, and bit 1 for the horizontal
    // one, which costs height. ComputeLayout must use the bits in the same way.
    int w = (scrollFlags & 2) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    int h = (scrollFlags & 1) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    if (statusBar == 1) h += StatusBarHeight;
    h += m_View.top;
    m_MinTrack = RECT{0, 0, minWidth + w, minHeight + h};
    m_MaxTrack = RECT{0, 0, maxWidth + w, maxHeight + h};
    m_Client = RECT{0, 0, initialWidth + w, initialHeight + h};
    // Keeps the starting size, since m_Client is overwritten each time the layout is read from the
    // window.
    m_InitialClient = m_Client;
    ComputeLayout();
}

void cWindow::SetLayout(int initialWidth, int initialHeight, int minWidth, int minHeight, int maxWidth,
                        int maxHeight, DWORD style, int menu, int toolbarRows, int statusBar, int unused,
                        int scrollFlags) {
    // This form differs by one extra number before scrollFlags; it is stored below and does not
    // enter the size calculation.
    SetLayout(initialWidth, initialHeight, minWidth, minHeight, maxWidth, maxHeight, style, menu, toolbarRows,
              statusBar, scrollFlags);
    m_LayoutUnused = unused;
}

// Works outwards from m_Client to the whole window and inwards to the view, using m_Style and the
// bar settings, so those must be up to date before the call. A client area of 657 by 545 with
// margins of 4 left, right and below and 27 above gives a window of 665 by 576.
void cWindow::ComputeLayout() {
    m_WindowRect = m_Client;
    m_Margins = RECT{0, 0, 0, 0};
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Testing for any bit would also
    // give a plain bordered window a title bar margin.
    if ((m_Style & WS_CAPTION) == WS_CAPTION) m_Margins.top += GetSystemMetrics(SM_CYCAPTION);
    // A sizable window with a caption carries the WS_DLGFRAME bit as well, so the two frames are
    // alternatives here; adding both would count the border twice.
    if (m_Style & WS_THICKFRAME) {
        m_Margins.left += GetSystemMetrics(SM_CXFRAME);
        m_Margins.right += GetSystemMetrics(SM_CXFRAME);
        m_Margins.top += GetSystemMetrics(SM_CYFRAME);
        m_Margins.bottom += GetSystemMetrics(SM_CYFRAME);
    } else if (m_Style & WS_DLGFRAME) {
        m_Margins.left += GetSystemMetrics(SM_CXDLGFRAME);
        m_Margins.right += GetSystemMetrics(SM_CXDLGFRAME);
        m_Margins.top += GetSystemMetrics(SM_CYDLGFRAME);
        m_Margins.bottom += GetSystemMetrics(SM_CYDLGFRAME);
    }
    if (m_bMenu) m_Margins.top += GetSystemMetrics(SM_CYMENU);
    int clientWidth = m_Client.right - m_Client.left;
    int clientHeight = m_Client.bottom - m_Client.top;
    m_WindowRect = RECT{0, 0, clientWidth + m_Margins.left + m_Margins.right,
                        clientHeight + m_Margins.top + m_Margins.bottom};
    m_View.left = 0;
    m_View.top = m_ToolbarRows * ToolbarRowHeight;
    m_View.width = clientWidth;
    // The toolbar rows lie inside the client area, so they come off the view's height, as the bars
    // below do.
    m_View.height = clientHeight - m_View.top;
    if (m_ScrollFlags & 1) m_View.height -= GetSystemMetrics(SM_CYHSCROLL);
    if (m_ScrollFlags & 2) m_View.width -= GetSystemMetrics(SM_CXVSCROLL);
    if (m_bStatusBar == 1) m_View.height -= StatusBarHeight;
}

void cWindow::LayoutFromWindow() {
    if (!m_hWnd) return;
    // The live style replaces the stored one because ComputeLayout picks the margins from it.
    m_Style = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
    RECT r;
    // The leading :: is needed to reach the Win32 function, since the class has a GetClientRect of
    // its own. If the call fails, the last known client area stays in use.
    if (::GetClientRect(m_hWnd, &r)) m_Client = r;
    ComputeLayout();
}

HWND cWindow::CreateToolbar(int id, DWORD style) {
    if (!m_hWnd) return nullptr;
    // The zero size is enough: a toolbar sizes itself when OnMessage passes WM_SIZE on to it. For
    // a child window the menu argument carries the control's id.
    m_hToolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), m_hInstance, nullptr);
    // The control must know the size of TBBUTTON before it is given any buttons.
    if (m_hToolbar) SendMessageA(m_hToolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    return m_hToolbar;
}

namespace {
// Together with the procedure this number identifies the subclass, so setting and removing it must
// use the same value.
const UINT_PTR kSizeGripSubclass = 0x5123;

// The status bar hands a press on its size grip on to its window by a posted message, and the
// window system starts the size loop from where the pointer is when that message is taken: a
// press the program takes late (busy with a save or a big stage) started the loop at the end of
// the drag, and the window did not grow. The press goes on to the window at once instead, while
// the message being handled is still the press itself, so the loop measures from where the
// button went down (the message's position), however late the press was taken.
LRESULT CALLBACK HandGripPressOnAtOnce(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_NCLBUTTONDOWN && (wParam == HTBOTTOMRIGHT || wParam == HTBOTTOMLEFT)) {
        if (HWND window = GetParent(bar)) {
            SendMessageA(window, WM_NCLBUTTONDOWN, wParam, lParam);
            // The press ends here. Passed on to the bar as well, it would be posted to the window
            // a second time.
            return 0;
        }
    } else if (message == WM_NCDESTROY) {
        // A subclass has to be removed before its window is gone; the message itself still goes on
        // down the chain below.
        RemoveWindowSubclass(bar, &HandGripPressOnAtOnce, kSizeGripSubclass);
    }
    return DefSubclassProc(bar, message, wParam, lParam);
}
}  // namespace

HWND cWindow::CreateStatusBar(int id, DWORD style) {
    if (!m_hWnd) return nullptr;
    m_hStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), m_hInstance, nullptr);
    if (m_hStatusBar && (style & SBARS_SIZEGRIP))
        SetWindowSubclass(m_hStatusBar, &HandGripPressOnAtOnce, kSizeGripSubclass, 0);
    if (m_hStatusBar) {
        // The bar is placed by hand on the last StatusBarHeight rows of the client area: with a
        // height of 545 and a 20-pixel bar its top is at 525. The layout must therefore be known
        // before this call; WM_SIZE repeats the same placement.
        int clientHeight = m_Client.bottom - m_Client.top;
        MoveWindow(m_hStatusBar, 0, clientHeight - StatusBarHeight, m_View.width, StatusBarHeight, TRUE);
    }
    return m_hStatusBar;
}

void cWindow::AddToolbarButtons(const cToolButton* buttons, int count) {
    if (!m_hToolbar || !buttons) return;
    SendMessageA(m_hToolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // This names a picture set built into the common controls, so the number of images passed with
    // the message can be 0.
    TBADDBITMAP bitmap = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
    LRESULT base = SendMessageA(m_hToolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&bitmap));
    if (base < 0) base = 0;
    for (int i = 0; i < count; ++i) {
        // Changes go into a copy, so the caller's table keeps picture numbers that count from 0
        // and can be used again.
        TBBUTTON b = buttons[i].button;
        // The toolbar may already hold pictures, and base is the index of the first new one:
        // picture 2 with base 15 becomes 17. For a separator iBitmap is a width in pixels, so it
        // must not be shifted.
        if (!(b.fsStyle & BTNS_SEP)) b.iBitmap += static_cast<int>(base);
        SendMessageA(m_hToolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b));
        // The -1 stands for the last button, so the tooltip has to follow the button it belongs
        // to.
        AddTooltip(buttons[i], -1);
    }
    // Runs once after the loop, as it rebuilds the grey pictures of the whole toolbar from its
    // current image list.
    UpdateDisabledToolbarImages();
}

// Adds buttons whose pictures come from a file holding them side by side, 16 pixels wide and 15
// high. The same count is used for buttons and pictures, so five entries, separators included,
// load a strip 80 pixels wide.
void cWindow::AddToolbarBitmapButtons(const cToolButton* buttons, int count, const char* bitmapFile) {
    if (!m_hToolbar || !buttons || count <= 0) return;
    HBITMAP image = static_cast<HBITMAP>(
        LoadImageA(nullptr, bitmapFile, IMAGE_BITMAP, count * 16, 15, LR_LOADFROMFILE | LR_SHARED));
    if (!image) return;
    SendMessageA(m_hToolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // With a null instance the second member is taken as a bitmap handle instead of a resource
    // number.
    TBADDBITMAP bitmap = {nullptr, reinterpret_cast<UINT_PTR>(image)};
    LRESULT base = SendMessageA(m_hToolbar, TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&bitmap));
    // Without the new pictures the buttons would show someone else's, so none are added.
    if (base < 0) return;
    for (int i = 0; i < count; ++i) {
        TBBUTTON b = buttons[i].button;
        if (!(b.fsStyle & BTNS_SEP)) b.iBitmap += static_cast<int>(base);
        SendMessageA(m_hToolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b));
        AddTooltip(buttons[i], -1);
    }
    UpdateDisabledToolbarImages();
}

namespace {
// The disabled look of one image pixel: its brightness as a light grey (black becomes mid grey,
// white stays white), so no colour is left and the picture fades towards the button face.
uint32_t DisabledGrey(uint32_t pixel) {
    const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    // The weights add up to 1000, which keeps the brightness between 0 and 255. Pure red gives
    // 76245 / 1000 = 76 and so the grey 128 + 38 = 166.
    const uint32_t brightness = (r * 299 + g * 587 + b * 114) / 1000;
    const uint32_t grey = 128 + brightness / 2;
    return (grey << 16) | (grey << 8) | grey;
}
}  // namespace

// Builds a grey copy of every toolbar picture in the same order, so a button's picture index fits
// both lists. It draws the pictures into one wide strip, works out which pixels are transparent,
// and hands the result to the toolbar. When a step fails, the list already in use stays in place.
void cWindow::UpdateDisabledToolbarImages() {
    if (!m_hToolbar) return;
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(m_hToolbar, TB_GETIMAGELIST, 0, 0));
    if (!images) return;
    const int count = ImageList_GetImageCount(images);
    int cx = 0, cy = 0;
    if (count <= 0 || !ImageList_GetIconSize(images, &cx, &cy) || cx <= 0 || cy <= 0) return;
    // All pictures lie in one row, picture i starting at column i * cx; ImageList_Add later cuts
    // the strip up again by the same width.
    const int width = cx * count;
    // Every image drawn once over black and once over white: where the two differ the image is
    // transparent.
    void* blackBits = nullptr;
    void* whiteBits = nullptr;
    HBITMAP black = CreateDib(width, cy, 32, &blackBits);
    HBITMAP white = CreateDib(width, cy, 32, &whiteBits);
    uint32_t* overBlack = static_cast<uint32_t*>(blackBits);  // 0x00RRGGBB, rows of width pixels
    uint32_t* overWhite = static_cast<uint32_t*>(whiteBits);
    HIMAGELIST disabled = nullptr;
    if (black && white && overBlack && overWhite) {
        const size_t pixels = static_cast<size_t>(width) * cy;
        std::fill(overBlack, overBlack + pixels, 0x000000u);
        std::fill(overWhite, overWhite + pixels, 0xFFFFFFu);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, black);
        for (int i = 0; i < count; ++i) ImageList_Draw(images, i, dc, i * cx, 0, ILD_NORMAL);
        SelectObject(dc, white);
        for (int i = 0; i < count; ++i) ImageList_Draw(images, i, dc, i * cx, 0, ILD_NORMAL);
        // A bitmap that is still selected into a device context cannot be deleted, so the old one
        // goes back before the clean-up.
        SelectObject(dc, old);
        DeleteDC(dc);
        // GDI may hold drawing calls back in a batch; they must be finished before the pixels are
        // read straight from memory.
        GdiFlush();
        // The mask: one bit a pixel, rows padded to 16 bits, set where transparent.
        const int maskStride = ((width + 15) / 16) * 2;
        std::vector<BYTE> maskBits(static_cast<size_t>(maskStride) * cy, 0);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < width; ++x) {
                // The mask uses the same y as the pixels, and CreateBitmap expects the top row
                // first, so the pixel rows must also start at the top.
                uint32_t& p = overBlack[static_cast<size_t>(y) * width + x];
                const uint32_t q = overWhite[static_cast<size_t>(y) * width + x];
                // The top byte is not part of the colour and is left out of the comparison. A
                // pixel that lets only some of the background through differs as well and counts
                // as transparent.
                if ((p & 0xFFFFFFu) == (q & 0xFFFFFFu)) {
                    p = DisabledGrey(p);
                } else {
                    p = 0;  // black under the mask, so the masked draw leaves the background
                    // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte
                    // 1.
                    maskBits[static_cast<size_t>(y) * maskStride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
                }
            }
        HBITMAP mask = CreateBitmap(width, cy, 1, 1, maskBits.data());
        disabled = ImageList_Create(cx, cy, ILC_COLOR24 | ILC_MASK, count, 0);
        // The list copies the pixels, which is why the mask and both strips can be deleted
        // afterwards. A list without its pictures is thrown away, so what follows sees either a
        // full list or none.
        if (disabled && (!mask || ImageList_Add(disabled, black, mask) < 0)) {
            ImageList_Destroy(disabled);
            disabled = nullptr;
        }
        if (mask) DeleteObject(mask);
    }
    if (black) DeleteObject(black);
    if (white) DeleteObject(white);
    if (!disabled) return;
    // The toolbar gets the new list before the old one is destroyed; the other way round it would
    // for a moment point to a list that no longer exists.
    SendMessageA(m_hToolbar, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(disabled));
    if (m_hDisabledImages) ImageList_Destroy(m_hDisabledImages);
    m_hDisabledImages = disabled;
    InvalidateRect(m_hToolbar, nullptr, TRUE);
}

// Creates a tooltip window of its own for one button. A negative index means the last button in
// the toolbar, and the button must already be there because its rectangle is read once, at this
// point.
void cWindow::AddTooltip(const cToolButton& button, int index) {
    if (!m_hToolbar || !m_hWnd) return;
    HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, m_hInstance, nullptr);
    if (!tip) return;
    // Kept so that the destructor can remove it.
    m_Tooltips.push_back(tip);
    int count = static_cast<int>(SendMessageA(m_hToolbar, TB_BUTTONCOUNT, 0, 0));
    int item = index < 0 ? count - 1 : index;
    TTTOOLINFOA info;
    ZeroMemory(&info, sizeof info);
    // This size leaves out the structure's last member, which older common controls do not accept.
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    // The tooltip watches the toolbar's mouse messages itself, so nobody has to pass them on.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = m_hToolbar;
    // The address of the text serves as the tool's id within the toolbar.
    info.uId = reinterpret_cast<UINT_PTR>(button.tooltip);
    info.hinst = m_hInstance;
    info.lpszText = const_cast<char*>(button.tooltip ? button.tooltip : "");
    SendMessageA(m_hToolbar, TB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info.rect));
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

int cWindow::AddAccelerators(HWND target, int tableId) {
    HINSTANCE instance = m_hInstance ? m_hInstance : ProgramInstance();
    HACCEL table = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(tableId));
    // A table that could not be loaded is stored as null and still counted, so the returned number
    // is the count of entries: 1 after the first call.
    m_Accels.push_back(cAccelEntry{table, target});
    return static_cast<int>(m_Accels.size());
}

POINT cWindow::GetWindowPos() const {
    // Without a window, or if the query fails, the last stored position is the answer.
    POINT p = {m_WindowX, m_WindowY};
    RECT r;
    if (m_hWnd && GetWindowRect(m_hWnd, &r)) p = POINT{r.left, r.top};
    return p;
}

// The pointer leads into the object, so its contents change with the next layout; copy the
// rectangle to keep it. Without a window the result is null.
const RECT* cWindow::GetClientRect() const { return m_hWnd ? &m_Client : nullptr; }

void cWindow::MoveTo(int x, int y) {
    if (!m_hWnd) return;
    // The flags leave size, stacking order and activation alone, so the two zeros are ignored.
    SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_WindowX = x;
    m_WindowY = y;
    LayoutFromWindow();
}

// Sets the full client area, toolbar and bars included, unlike SetLayout, which takes the size of
// the view. Without a window the sizes are only stored.
void cWindow::SetClientSize(int width, int height) {
    m_Client = RECT{0, 0, width, height};
    // The margins used below come from this call.
    ComputeLayout();
    if (m_hWnd) {
        SetWindowPos(m_hWnd, nullptr, 0, 0, width + m_Margins.left + m_Margins.right,
                     height + m_Margins.top + m_Margins.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The system may grant another size than the one asked for, so the real one is read back.
        LayoutFromWindow();
    }
}

namespace {
std::function<RECT()>& WorkAreaProvider() {
    // A static inside the function is created on first use, so a provider can be set even during
    // program start-up.
    static std::function<RECT()> provider;
    return provider;
}
}  // namespace

void SetWorkAreaProvider(std::function<RECT()> provider) { WorkAreaProvider() = std::move(provider); }

namespace {
// Adds one screen to the vector passed through the last argument. A screen that cannot be queried
// is skipped, and TRUE keeps the enumeration going.
BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM list) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(handle, &info))
        reinterpret_cast<std::vector<cMonitorArea>*>(list)->push_back(
            cMonitorArea{ToScreenBox(info.rcMonitor), ToScreenBox(info.rcWork), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    return TRUE;
}
}  // namespace

// Finds the desktop area free of taskbars, trying the sources in order: the provider if one is
// set, the screen OwnersWorkArea picks for the owner, the system's main work area, and last the
// whole main screen.
RECT DesktopWorkArea(HWND owner) {
    if (WorkAreaProvider()) return WorkAreaProvider()();
    std::vector<cMonitorArea> monitors;
    EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    // The owner may be a control deep inside a window, as when Place passes one; its top-level
    // window is the one that counts.
    HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    RECT own;
    const bool hasOwner = top && GetWindowRect(top, &own);
    const cScreenBox ownerBox = hasOwner ? ToScreenBox(own) : cScreenBox{};
    cScreenBox work;
    if (OwnersWorkArea(monitors, hasOwner ? &ownerBox : nullptr, work))
        return RECT{work.left, work.top, work.right, work.bottom};
    RECT area;
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
        area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return area;
}

void KeepInsideWorkArea(HWND owner, int& x, int& y, int width, int height) {
    FitInsideWorkArea(ToScreenBox(DesktopWorkArea(owner)), x, y, width, height);
}

void KeepWindowInsideWorkArea(HWND hwnd) {
    RECT r;
    if (!hwnd || !GetWindowRect(hwnd, &r)) return;
    int x = r.left, y = r.top;
    KeepInsideWorkArea(GetWindow(hwnd, GW_OWNER), x, y, r.right - r.left, r.bottom - r.top);
    // A window that already fits is not moved, which spares it needless move messages.
    if (x != r.left || y != r.top) SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Chooses a position and then pushes it into the work area. An owner window comes first, then an
// owner control, then the remembered position; with none of them the window stays where it is
// unless it does not fit.
void cWindow::Place() {
    if (!m_hWnd) return;
    RECT own;
    if (!GetWindowRect(m_hWnd, &own)) return;
    // The outer size is used for the fit, because the frame has to be on the screen too, while the
    // centring below uses the client size.
    int width = own.right - own.left, height = own.bottom - own.top;
    int clientWidth = m_Client.right - m_Client.left, clientHeight = m_Client.bottom - m_Client.top;
    int x = own.left, y = own.top;
    bool remembered = false;
    HWND owner = m_hOwner;
    if (m_lpOwnerWnd && m_lpOwnerWnd->m_hWnd) {
        owner = m_lpOwnerWnd->m_hWnd;
        POINT o = m_lpOwnerWnd->GetWindowPos();
        x = o.x;
        y = o.y;
        if (m_bCentre) {
            RECT oc = {0, 0, 0, 0};
            ::GetClientRect(m_lpOwnerWnd->m_hWnd, &oc);
            // Half the owner's client size less half of this window's: with an owner at 100, 800
            // wide, and a window 300 wide, x becomes 100 + 400 - 150 = 350.
            x += (oc.right - oc.left) / 2 - clientWidth / 2;
            y += (oc.bottom - oc.top) / 2 - clientHeight / 2;
        }
    } else if (m_lpOwnerCtrl && m_lpOwnerCtrl->m_hWnd) {
        owner = m_lpOwnerCtrl->m_hWnd;
        RECT cr;
        GetWindowRect(m_lpOwnerCtrl->m_hWnd, &cr);
        x = cr.left;
        y = cr.top;
        if (m_bCentre) {
            RECT cc = {0, 0, 0, 0};
            ::GetClientRect(m_lpOwnerCtrl->m_hWnd, &cc);
            x += (cc.right - cc.left) / 2 - clientWidth / 2;
            y += (cc.bottom - cc.top) / 2 - clientHeight / 2;
        }
    } else if (m_RememberX != -1000 && m_RememberY != -1000) {
        x = m_RememberX;
        y = m_RememberY;
        remembered = true;
    }
    KeepInsideWorkArea(owner, x, y, width, height);
    // A remembered position that had to be corrected is stored in its corrected form, so the next
    // call starts from it.
    if (remembered) {
        m_RememberX = x;
        m_RememberY = y;
    }
    MoveTo(x, y);
}

void cWindow::AddStyle(DWORD bits) {
    if (!m_hWnd) return;
    // Starts from the live style, not the stored one, so bits the system has changed since, such
    // as visible or maximized, are not undone.
    m_Style = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) | bits;
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(m_Style));
    // New style bits can mean other margins, so the layout is worked out again.
    LayoutFromWindow();
}

void cWindow::RemoveStyle(DWORD bits) {
    if (!m_hWnd) return;
    m_Style = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) & ~bits;
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(m_Style));
    LayoutFromWindow();
}

void cWindow::Show(int flag) {
    if (m_hWnd) ShowWindow(m_hWnd, flag ? SW_SHOW : SW_HIDE);
}

void cWindow::Enable(int flag) {
    // Goes through the style bit instead of EnableWindow, so the window gets no WM_ENABLE message.
    if (flag)
        RemoveStyle(WS_DISABLED);
    else
        AddStyle(WS_DISABLED);
}

int cWindow::UpdateMouse(int anywhere, int flags) {
    POINT p;
    if (!GetCursorPos(&p)) {
        TracePrintf("GetCursorPos失敗！");
        return 0;
    }
    return UpdateMouseAt(p, anywhere, flags);
}

// Takes a point on the screen and updates the mouse state relative to the view. A point outside
// the view returns 0 before anything changes, the shared button states included, unless anywhere
// is set. The flag bits choose what is refreshed: 1 the held buttons, 2 new presses, 4 new
// releases, 7 all three.
int cWindow::UpdateMouseAt(POINT p, int anywhere, int flags) {
    // ScreenToClient overwrites p, and the popup menu needs the screen position.
    POINT screen = p;
    if (!m_hWnd || !ScreenToClient(m_hWnd, &p)) return 0;
    int x = p.x - m_View.left, y = p.y - m_View.top;
    if (!anywhere && (x < 0 || x >= m_View.width || y < 0 || y >= m_View.height)) return 0;
    m_Mouse.x = x;
    m_Mouse.y = y;
    m_PopupPoint = screen;
    // The high bit tells whether the button is down at this moment; the other bits are not wanted.
    int left = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? 1 : 0;
    int right = (GetAsyncKeyState(VK_RBUTTON) & 0x8000) ? 1 : 0;
    if (flags & 1) {
        m_Mouse.lHeld = left;
        m_Mouse.rHeld = right;
    }
    // A press is a change from up to down: with 0 before and 1 now lPressed is 1, and at the next
    // update with the button still down it is 0 again.
    if (flags & 2) {
        m_Mouse.lPressed = left && !g_PrevLeftHeld;
        m_Mouse.rPressed = right && !g_PrevRightHeld;
    }
    if (flags & 4) {
        m_Mouse.lReleased = !left && g_PrevLeftHeld;
        m_Mouse.rReleased = !right && g_PrevRightHeld;
    }
    // Stored whatever the flags say, so an update without bit 2 uses up a press without reporting
    // it.
    g_PrevLeftHeld = left;
    g_PrevRightHeld = right;
    return 1;
}

// Tells whether a right click meant for this window has been completed. The first calls only arm
// the window; after that a recorded click counts if it lies in the view, the left button was not
// held and the window is active.
bool cWindow::RightClickReleased() {
    if (!m_bReady || !m_hWnd) return false;
    if (!m_bRightArmed) {
        // A press held since before the window opened belongs to whatever was under the pointer
        // then: only the presses after its release count.
        if (!m_Mouse.rHeld) {
            m_bRightArmed = 1;
            // The press count at arming time is the mark that separates older clicks from the ones
            // that count.
            m_RightArmedAfter = RightPressCount();
        }
        return false;
    }
    cRightClick click;
    if (!TakeRightClick(m_hWnd, m_RightArmedAfter, &click)) return false;
    POINT p = click.at;
    if (!ScreenToClient(m_hWnd, &p)) return false;
    const int x = p.x - m_View.left, y = p.y - m_View.top;
    if (x < 0 || x >= m_View.width || y < 0 || y >= m_View.height) return false;
    HWND active = GetActiveWindow();
    bool isActive;
    // A property page is a child window and cannot be active itself, so its sheet must be active
    // and show this page.
    if (IsPage())
        isActive = m_hSheet && active == m_hSheet &&
                   reinterpret_cast<HWND>(SendMessageA(m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)) == m_hWnd;
    else
        isActive = active == m_hWnd;
    if (click.leftHeld || !isActive) return false;
    // The state takes the recorded place of the click, so TrackPopup opens the menu there even if
    // the pointer has moved on.
    m_Mouse.x = x;
    m_Mouse.y = y;
    m_PopupPoint = click.at;
    return true;
}

void cWindow::TrackPopup(HMENU menu) {
    if (!menu || !m_hWnd) return;
    // Opens the menu at the point of the last accepted mouse update or click. The choice arrives
    // as WM_COMMAND and so reaches OnCommand.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, m_PopupPoint.x, m_PopupPoint.y, 0, m_hWnd, nullptr);
}

void cWindow::SetMenuCheck(int itemId, int flag) {
    if (m_hMenu) CheckMenuItem(m_hMenu, static_cast<UINT>(itemId), MF_BYCOMMAND | (flag ? MF_CHECKED : MF_UNCHECKED));
}

// Tells whether a message belongs to painting, so that OnMessage can take the cheaper way to the
// pointer position. For WM_NOTIFY the answer depends on the header lParam points to.
bool IsDrawingMessage(UINT message, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_PRINT:
    case WM_PRINTCLIENT:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    case WM_NOTIFY:
        // The code member is unsigned while NM_CUSTOMDRAW is a negative number, hence the cast.
        return lParam && reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(NM_CUSTOMDRAW);
    default:
        return false;
    }
}

int cWindow::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The first messages arrive before CreateWindowEx has returned, so the handle is taken from
    // the message itself.
    m_hWnd = hwnd;
    RecordRightClicks();
    if (message == WM_COMMAND) {
        // A command that arrives while another is handled (sent from inside OnCommand) is dropped.
        if (m_bInCommand) return 0;
        m_bInCommand = 1;
    }
    if (m_bTrace && message != WM_GETTEXT) {
        // The halves of lParam pass through short, so a coordinate of -5 prints as -5 and not as
        // 65531.
        TracePrintf("%s | msg:%s | wp:%u(%u,%u) | lp:%d(%d,%d)", m_Name.c_str(), WmName(message),
                    static_cast<unsigned>(wParam), static_cast<unsigned>(HIWORD(wParam)),
                    static_cast<unsigned>(LOWORD(wParam)), static_cast<int>(lParam),
                    static_cast<int>(static_cast<short>(HIWORD(lParam))),
                    static_cast<int>(static_cast<short>(LOWORD(lParam))));
    }
    if (IsDrawingMessage(message, lParam)) {
        // These come in floods while a window paints (each item of a page sends its page some
        // five as it paints), and asking the display where the pointer is costs a round trip to
        // it each time: the pointer is where it was when the message being handled was taken
        // from the queue. The buttons are read as for every other message.
        const DWORD at = GetMessagePos();
        // These macros keep the sign: on a screen left of the main one x can be -10, which a plain
        // low word would turn into 65526.
        UpdateMouseAt(POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)}, 0, 7);
    } else {
        UpdateMouse(0, 7);
    }
    switch (message) {
    case WM_DESTROY:
        m_hWnd = nullptr;
        return 1;
    case WM_MOVE: {
        RECT r;
        // The message carries the corner of the client area, but the corner of the whole window is
        // wanted.
        if (GetWindowRect(hwnd, &r)) {
            m_WindowX = r.left;
            m_WindowY = r.top;
        }
        return 1;
    }
    case WM_SIZE: {
        // Must come first, since the status bar is placed from the m_Client and m_View it
        // refreshes.
        LayoutFromWindow();
        if (m_hToolbar) SendMessageA(m_hToolbar, WM_SIZE, wParam, lParam);
        if (m_hStatusBar) {
            int clientHeight = m_Client.bottom - m_Client.top;
            MoveWindow(m_hStatusBar, 0, clientHeight - StatusBarHeight, m_View.width, StatusBarHeight, TRUE);
            SendMessageA(m_hStatusBar, WM_SIZE, wParam, lParam);
            // The bar keeps the pixels it had where it was before and paints only what it gained:
            // the size grip it drew at its old right end would stay in the middle.
            InvalidateRect(m_hStatusBar, nullptr, TRUE);
        }
        return 1;
    }
    case WM_ACTIVATEAPP:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint marks the area as painted. Without it the system would send WM_PAINT again
        // and again, even when Draw does nothing.
        BeginPaint(hwnd, &ps);
        Draw();
        EndPaint(hwnd, &ps);
        return 1;
    }
    case WM_GETMINMAXINFO: {
        MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // A window without a layout keeps the system's limits.
        if (!info || (m_MaxTrack.right <= 0 && m_MaxTrack.bottom <= 0)) return 0;
        // The system wants limits for the whole window, while the stored ones cover the client
        // area, so the margins are added: a least client width of 337 with 8 pixels of frame gives
        // 345.
        int mw = m_Margins.left + m_Margins.right, mh = m_Margins.top + m_Margins.bottom;
        info->ptMinTrackSize.x = (m_MinTrack.right - m_MinTrack.left) + mw;
        info->ptMinTrackSize.y = (m_MinTrack.bottom - m_MinTrack.top) + mh;
        info->ptMaxTrackSize.x = (m_MaxTrack.right - m_MaxTrack.left) + mw;
        info->ptMaxTrackSize.y = (m_MaxTrack.bottom - m_MaxTrack.top) + mh;
        return 1;
    }
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        // Commands are accepted again only from here on. The object must still exist at this
        // point, so OnCommand may not delete it.
        m_bInCommand = 0;
        return 1;
    case WM_MOUSEMOVE: OnMouseMove(wParam, lParam); return 1;
    case WM_LBUTTONDOWN: OnLButtonDown(wParam, lParam); return 1;
    case WM_RBUTTONDOWN: OnRButtonDown(wParam, lParam); return 1;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(wParam, lParam); return 1;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(wParam, lParam); return 1;
    case WM_LBUTTONUP: OnLButtonUp(wParam, lParam); return 1;
    case WM_RBUTTONUP: OnRButtonUp(wParam, lParam); return 1;
    default:
        return 0;
    }
}

namespace {
struct WmPair {
    UINT number;
    const char* name;
};
// The window messages of the platform headers from WM_NULL up to WM_PENWINLAST, then WM_APP
// and WM_USER; the first entry with a number names it.
const WmPair kWmNames[] = {
    {0x0000, "WM_NULL"}, {0x0001, "WM_CREATE"}, {0x0002, "WM_DESTROY"}, {0x0003, "WM_MOVE"},
    {0x0005, "WM_SIZE"}, {0x0006, "WM_ACTIVATE"}, {0x0007, "WM_SETFOCUS"}, {0x0008, "WM_KILLFOCUS"},
    {0x000A, "WM_ENABLE"}, {0x000B, "WM_SETREDRAW"}, {0x000C, "WM_SETTEXT"}, {0x000D, "WM_GETTEXT"},
    {0x000E, "WM_GETTEXTLENGTH"}, {0x000F, "WM_PAINT"}, {0x0010, "WM_CLOSE"}, {0x0011, "WM_QUERYENDSESSION"},
    {0x0012, "WM_QUIT"}, {0x0013, "WM_QUERYOPEN"}, {0x0014, "WM_ERASEBKGND"}, {0x0015, "WM_SYSCOLORCHANGE"},
    {0x0016, "WM_ENDSESSION"}, {0x0018, "WM_SHOWWINDOW"}, {0x001A, "WM_WININICHANGE"},
    {0x001B, "WM_DEVMODECHANGE"}, {0x001C, "WM_ACTIVATEAPP"}, {0x001D, "WM_FONTCHANGE"},
    {0x001E, "WM_TIMECHANGE"}, {0x001F, "WM_CANCELMODE"}, {0x0020, "WM_SETCURSOR"},
    {0x0021, "WM_MOUSEACTIVATE"}, {0x0022, "WM_CHILDACTIVATE"}, {0x0023, "WM_QUEUESYNC"},
    {0x0024, "WM_GETMINMAXINFO"}, {0x0026, "WM_PAINTICON"}, {0x0027, "WM_ICONERASEBKGND"},
    {0x0028, "WM_NEXTDLGCTL"}, {0x002A, "WM_SPOOLERSTATUS"}, {0x002B, "WM_DRAWITEM"},
    {0x002C, "WM_MEASUREITEM"}, {0x002D, "WM_DELETEITEM"}, {0x002E, "WM_VKEYTOITEM"},
    {0x002F, "WM_CHARTOITEM"}, {0x0030, "WM_SETFONT"}, {0x0031, "WM_GETFONT"}, {0x0032, "WM_SETHOTKEY"},
    {0x0033, "WM_GETHOTKEY"}, {0x0037, "WM_QUERYDRAGICON"}, {0x0039, "WM_COMPAREITEM"},
    {0x003D, "WM_GETOBJECT"}, {0x0041, "WM_COMPACTING"}, {0x0044, "WM_COMMNOTIFY"},
    {0x0046, "WM_WINDOWPOSCHANGING"}, {0x0047, "WM_WINDOWPOSCHANGED"}, {0x0048, "WM_POWER"},
    {0x004A, "WM_COPYDATA"}, {0x004B, "WM_CANCELJOURNAL"}, {0x004E, "WM_NOTIFY"},
    {0x0050, "WM_INPUTLANGCHANGEREQUEST"}, {0x0051, "WM_INPUTLANGCHANGE"}, {0x0052, "WM_TCARD"},
    {0x0053, "WM_HELP"}, {0x0054, "WM_USERCHANGED"}, {0x0055, "WM_NOTIFYFORMAT"},
    {0x007B, "WM_CONTEXTMENU"}, {0x007C, "WM_STYLECHANGING"}, {0x007D, "WM_STYLECHANGED"},
    {0x007E, "WM_DISPLAYCHANGE"}, {0x007F, "WM_GETICON"}, {0x0080, "WM_SETICON"}, {0x0081, "WM_NCCREATE"},
    {0x0082, "WM_NCDESTROY"}, {0x0083, "WM_NCCALCSIZE"}, {0x0084, "WM_NCHITTEST"}, {0x0085, "WM_NCPAINT"},
    {0x0086, "WM_NCACTIVATE"}, {0x0087, "WM_GETDLGCODE"}, {0x0088, "WM_SYNCPAINT"},
    {0x00A0, "WM_NCMOUSEMOVE"}, {0x00A1, "WM_NCLBUTTONDOWN"}, {0x00A2, "WM_NCLBUTTONUP"},
    {0x00A3, "WM_NCLBUTTONDBLCLK"}, {0x00A4, "WM_NCRBUTTONDOWN"}, {0x00A5, "WM_NCRBUTTONUP"},
    {0x00A6, "WM_NCRBUTTONDBLCLK"}, {0x00A7, "WM_NCMBUTTONDOWN"}, {0x00A8, "WM_NCMBUTTONUP"},
    {0x00A9, "WM_NCMBUTTONDBLCLK"}, {0x00AB, "WM_NCXBUTTONDOWN"}, {0x00AC, "WM_NCXBUTTONUP"},
    {0x00AD, "WM_NCXBUTTONDBLCLK"}, {0x00FF, "WM_INPUT"}, {0x0100, "WM_KEYFIRST"}, {0x0100, "WM_KEYDOWN"},
    {0x0101, "WM_KEYUP"}, {0x0102, "WM_CHAR"}, {0x0103, "WM_DEADCHAR"}, {0x0104, "WM_SYSKEYDOWN"},
    {0x0105, "WM_SYSKEYUP"}, {0x0106, "WM_SYSCHAR"}, {0x0107, "WM_SYSDEADCHAR"}, {0x0108, "WM_KEYLAST"},
    {0x010D, "WM_IME_STARTCOMPOSITION"}, {0x010E, "WM_IME_ENDCOMPOSITION"}, {0x010F, "WM_IME_COMPOSITION"},
    {0x010F, "WM_IME_KEYLAST"}, {0x0110, "WM_INITDIALOG"}, {0x0111, "WM_COMMAND"},
    {0x0112, "WM_SYSCOMMAND"}, {0x0113, "WM_TIMER"}, {0x0114, "WM_HSCROLL"}, {0x0115, "WM_VSCROLL"},
    {0x0116, "WM_INITMENU"}, {0x0117, "WM_INITMENUPOPUP"}, {0x011F, "WM_MENUSELECT"},
    {0x0120, "WM_MENUCHAR"}, {0x0121, "WM_ENTERIDLE"}, {0x0122, "WM_MENURBUTTONUP"},
    {0x0123, "WM_MENUDRAG"}, {0x0124, "WM_MENUGETOBJECT"}, {0x0125, "WM_UNINITMENUPOPUP"},
    {0x0126, "WM_MENUCOMMAND"}, {0x0127, "WM_CHANGEUISTATE"}, {0x0128, "WM_UPDATEUISTATE"},
    {0x0129, "WM_QUERYUISTATE"}, {0x0132, "WM_CTLCOLORMSGBOX"}, {0x0133, "WM_CTLCOLOREDIT"},
    {0x0134, "WM_CTLCOLORLISTBOX"}, {0x0135, "WM_CTLCOLORBTN"}, {0x0136, "WM_CTLCOLORDLG"},
    {0x0137, "WM_CTLCOLORSCROLLBAR"}, {0x0138, "WM_CTLCOLORSTATIC"}, {0x0200, "WM_MOUSEFIRST"},
    {0x0200, "WM_MOUSEMOVE"}, {0x0201, "WM_LBUTTONDOWN"}, {0x0202, "WM_LBUTTONUP"},
    {0x0203, "WM_LBUTTONDBLCLK"}, {0x0204, "WM_RBUTTONDOWN"}, {0x0205, "WM_RBUTTONUP"},
    {0x0206, "WM_RBUTTONDBLCLK"}, {0x0207, "WM_MBUTTONDOWN"}, {0x0208, "WM_MBUTTONUP"},
    {0x0209, "WM_MBUTTONDBLCLK"}, {0x020A, "WM_MOUSEWHEEL"}, {0x020B, "WM_XBUTTONDOWN"},
    {0x020C, "WM_XBUTTONUP"}, {0x020D, "WM_XBUTTONDBLCLK"}, {0x020D, "WM_MOUSELAST"},
    {0x0210, "WM_PARENTNOTIFY"}, {0x0211, "WM_ENTERMENULOOP"}, {0x0212, "WM_EXITMENULOOP"},
    {0x0213, "WM_NEXTMENU"}, {0x0214, "WM_SIZING"}, {0x0215, "WM_CAPTURECHANGED"}, {0x0216, "WM_MOVING"},
    {0x0218, "WM_POWERBROADCAST"}, {0x0219, "WM_DEVICECHANGE"}, {0x0220, "WM_MDICREATE"},
    {0x0221, "WM_MDIDESTROY"}, {0x0222, "WM_MDIACTIVATE"}, {0x0223, "WM_MDIRESTORE"},
    {0x0224, "WM_MDINEXT"}, {0x0225, "WM_MDIMAXIMIZE"}, {0x0226, "WM_MDITILE"}, {0x0227, "WM_MDICASCADE"},
    {0x0228, "WM_MDIICONARRANGE"}, {0x0229, "WM_MDIGETACTIVE"}, {0x0230, "WM_MDISETMENU"},
    {0x0231, "WM_ENTERSIZEMOVE"}, {0x0232, "WM_EXITSIZEMOVE"}, {0x0233, "WM_DROPFILES"},
    {0x0234, "WM_MDIREFRESHMENU"}, {0x0281, "WM_IME_SETCONTEXT"}, {0x0282, "WM_IME_NOTIFY"},
    {0x0283, "WM_IME_CONTROL"}, {0x0284, "WM_IME_COMPOSITIONFULL"}, {0x0285, "WM_IME_SELECT"},
    {0x0286, "WM_IME_CHAR"}, {0x0288, "WM_IME_REQUEST"}, {0x0290, "WM_IME_KEYDOWN"},
    {0x0291, "WM_IME_KEYUP"}, {0x02A1, "WM_MOUSEHOVER"}, {0x02A3, "WM_MOUSELEAVE"},
    {0x02A0, "WM_NCMOUSEHOVER"}, {0x02A2, "WM_NCMOUSELEAVE"}, {0x0300, "WM_CUT"}, {0x0301, "WM_COPY"},
    {0x0302, "WM_PASTE"}, {0x0303, "WM_CLEAR"}, {0x0304, "WM_UNDO"}, {0x0305, "WM_RENDERFORMAT"},
    {0x0306, "WM_RENDERALLFORMATS"}, {0x0307, "WM_DESTROYCLIPBOARD"}, {0x0308, "WM_DRAWCLIPBOARD"},
    {0x0309, "WM_PAINTCLIPBOARD"}, {0x030A, "WM_VSCROLLCLIPBOARD"}, {0x030B, "WM_SIZECLIPBOARD"},
    {0x030C, "WM_ASKCBFORMATNAME"}, {0x030D, "WM_CHANGECBCHAIN"}, {0x030E, "WM_HSCROLLCLIPBOARD"},
    {0x030F, "WM_QUERYNEWPALETTE"}, {0x0310, "WM_PALETTEISCHANGING"}, {0x0311, "WM_PALETTECHANGED"},
    {0x0312, "WM_HOTKEY"}, {0x0317, "WM_PRINT"}, {0x0318, "WM_PRINTCLIENT"}, {0x0319, "WM_APPCOMMAND"},
    {0x0358, "WM_HANDHELDFIRST"}, {0x035F, "WM_HANDHELDLAST"}, {0x0360, "WM_AFXFIRST"},
    {0x037F, "WM_AFXLAST"}, {0x0380, "WM_PENWINFIRST"}, {0x038F, "WM_PENWINLAST"}, {0x8000, "WM_APP"},
    {0x0400, "WM_USER"},
};
}  // namespace

// Searches the table from the top. Where a number appears twice the earlier name wins, so 0x0100
// is reported as WM_KEYFIRST, not WM_KEYDOWN.
const char* WmName(UINT message) {
    for (const WmPair& p : kWmNames)
        if (p.number == message) return p.name;
    // A number without a name is returned as decimal text, 0x0401 as 1025. The buffer is shared by
    // all calls, so the text must be used before the next unknown number overwrites it.
    static char digits[16];
    std::snprintf(digits, sizeof digits, "%u", message);
    return digits;
}
