#include "common/win/property_sheet.h"

#include <commctrl.h>

#include <new>

#include "common/win/app_handles.h"
#include "common/win/dialog.h"
#include "common/win/message_box.h"
#include "common/win/window.h"
#include "common/win/window_hold.h"
#include "common/win/window_manager.h"

cPropertySheet::cPropertySheet(int modeless, cWindow* parent, cWindowManager* manager)
    : m_bModeless(modeless), m_hParent(parent ? parent->m_hWnd : nullptr), m_lpParent(parent), m_lpManager(manager) {}

namespace {
// The sheet's own subclass of its window, and the property that holds the object while it lives.
const UINT_PTR kSheetSubclass = 0x5EE7;
const char kSheetProp[] = "SHEET_CLASS";
// Posted to the sheet after another page came to the front.
constexpr UINT kPaintPageNow = WM_APP + 0x105;

// The messages after which another page may be in front: the program's choice, a clicked tab (or
// an arrow key on the tab strip) and the keys the sheet takes as its dialog messages (Ctrl+Tab,
// Ctrl+Shift+Tab, Ctrl+PageUp/PageDown).
bool MayTurnPage(UINT message, LPARAM lParam) {
    switch (message) {
    case PSM_SETCURSEL:
    case PSM_SETCURSELID:
        return true;
    case PSM_ISDIALOGMESSAGE:
        return lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN;
    case WM_NOTIFY:
        return lParam && reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(TCN_SELCHANGE);
    default:
        return false;
    }
}
}  // namespace

cPropertySheet::~cPropertySheet() {
    Unsubclass();
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    m_PageHandles.clear();
    if (m_lpManager && !m_lpManager->UnregisterSheet(this)) ErrorMessagef("ウインドウの破棄に失敗！");
    m_Pages.Clear();
}

void cPropertySheet::AddPage(cDialog* page) {
    if (page) m_Pages.PushBack(page);
}

int CALLBACK cPropertySheet::SheetCallback(HWND hwnd, UINT message, LPARAM) {
    if (message == PSCB_INITIALIZED && hwnd) {
        LONG exStyle = GetWindowLongA(hwnd, GWL_EXSTYLE);
        SetWindowLongA(hwnd, GWL_EXSTYLE, exStyle & ~WS_EX_CONTEXTHELP);
    }
    return 0;
}

int cPropertySheet::Create() {
    m_bModeless = 1;
    m_bCreateFailed = 0;
    if (m_lpParent && m_lpParent->m_hWnd) m_hParent = m_lpParent->m_hWnd;
    for (cDialog* page : m_Pages) {
        page->m_bModeless = 1;
        page->m_lpSheet = this;
        page->m_lpParentClass = m_lpParent;
    }
    HINSTANCE instance = nullptr;
    if (m_hParent) instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_hParent, GWLP_HINSTANCE));
    if (!instance) instance = g_Instance ? g_Instance : GetModuleHandleA(nullptr);

    m_PageHandles.clear();
    try {
        m_PageHandles.reserve(m_Pages.Size());
    } catch (const std::bad_alloc&) {
        OutOfMemory();
        m_bCreateFailed = 1;
        return 0;
    }
    for (cDialog* page : m_Pages) {
        PROPSHEETPAGEA record;
        ZeroMemory(&record, sizeof record);
        record.dwSize = PROPSHEETPAGEA_V1_SIZE;
        record.dwFlags = 0;
        record.hInstance = instance;
        record.pszTemplate = MAKEINTRESOURCEA(page->m_ResourceId);
        record.pfnDlgProc = page->m_DlgProc ? page->m_DlgProc : &cDialog::PageProc;
        record.lParam = reinterpret_cast<LPARAM>(page);  // how the page procedure finds its object
        HPROPSHEETPAGE handle = CreatePropertySheetPageA(&record);
        if (handle) m_PageHandles.push_back(handle);
    }

    HWND sheet = nullptr;
    if (!m_PageHandles.empty() && m_PageHandles.size() == m_Pages.Size()) {
        PROPSHEETHEADERA header;
        ZeroMemory(&header, sizeof header);
        header.dwSize = PROPSHEETHEADERA_V1_SIZE;
        header.dwFlags = PSH_MODELESS | PSH_USECALLBACK;
        header.hwndParent = m_hParent;
        header.hInstance = instance;
        header.nPages = static_cast<UINT>(m_PageHandles.size());
        header.nStartPage = 0;
        header.phpage = m_PageHandles.data();
        header.pfnCallback = &SheetCallback;
        INT_PTR result = PropertySheetA(&header);
        if (result != 0 && result != -1) sheet = reinterpret_cast<HWND>(result);
    } else {
        // Pages that were made belong to no sheet.
        for (HPROPSHEETPAGE handle : m_PageHandles) DestroyPropertySheetPage(handle);
    }
    m_PageHandles.clear();  // the sheet owns the pages it was given
    if (!sheet) {
        m_bCreateFailed = 1;
        ErrorMessagef("ウインドウの生成に失敗！");
        if (m_hParent) PostMessageA(m_hParent, WM_CLOSE, 0, 0);
        // The window manager deletes the sheet on the next message; make sure there is one.
        PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
        return 0;
    }
    m_hWnd = sheet;
    for (cDialog* page : m_Pages) page->m_hSheet = sheet;
    Subclass();
    // The sheet opens at its owner's corner; near the screen's edge that would put its buttons
    // out of reach.
    KeepWindowInsideWorkArea(sheet);
    // It took the focus before it was on the screen; the main window it replaces had the keyboard.
    SeatFocusOverHiddenOwner(sheet);
    return 1;
}

void cPropertySheet::SetCurPage(int index) {
    if (m_hWnd) SendMessageA(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(index), static_cast<LPARAM>(-1));
}

int cPropertySheet::GetCurPage() const {
    if (!m_hWnd) return -1;
    HWND tab = reinterpret_cast<HWND>(SendMessageA(m_hWnd, PSM_GETTABCONTROL, 0, 0));
    if (!tab) return -1;
    return static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0));
}

void cPropertySheet::DrawCurPage() {
    int index = GetCurPage();
    if (!m_Pages.InRange(index)) return;
    m_Pages.LibAt(index)->Draw();
}

void cPropertySheet::DestroySheetWindow() {
    if (m_bModeless && m_hWnd) {
        Unsubclass();
        if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
}

void cPropertySheet::AddStyle(DWORD bits) {
    if (!m_hWnd) return;
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) | bits));
}

void cPropertySheet::RemoveStyle(DWORD bits) {
    if (!m_hWnd) return;
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) & ~bits));
}

bool cPropertySheet::IsClosed() const {
    if (!m_hWnd) return false;
    if (!IsWindow(m_hWnd)) return true;
    return SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) == 0;
}

HWND cPropertySheet::CurrentPageWindow() const {
    if (!m_hWnd || !IsWindow(m_hWnd)) return nullptr;
    return reinterpret_cast<HWND>(SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
}

HWND cPropertySheet::TabStrip() const {
    if (!m_hWnd || !IsWindow(m_hWnd)) return nullptr;
    return reinterpret_cast<HWND>(SendMessageA(m_hWnd, PSM_GETTABCONTROL, 0, 0));
}

bool cPropertySheet::CanTakeKeys(HWND item) const {
    if (!m_hWnd || !item || !IsChild(m_hWnd, item)) return false;
    for (HWND w = item; w && w != m_hWnd; w = GetParent(w)) {
        const LONG style = GetWindowLongA(w, GWL_STYLE);
        if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) return false;
    }
    return true;
}

void cPropertySheet::FocusShownPage(bool always) {
    // Another window in front keeps its focus; the sheet's own is put right when it is activated.
    if (!m_hWnd || !IsWindow(m_hWnd) || GetActiveWindow() != m_hWnd) return;
    HWND page = CurrentPageWindow();
    if (!page) return;  // closed
    HWND tabs = TabStrip();
    HWND focus = GetFocus();
    if (focus && focus == tabs) return;
    if (CanTakeKeys(focus) && (!always || focus == page || IsChild(page, focus))) return;
    HWND target = GetNextDlgTabItem(page, nullptr, FALSE);
    if (!target || !IsChild(page, target) || !CanTakeKeys(target)) target = tabs;
    if (CanTakeKeys(target)) SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
}

bool cPropertySheet::RescueKey(MSG* msg) {
    if (!msg || !msg->hwnd || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return false;
    if (!m_hWnd || !IsChild(m_hWnd, msg->hwnd) || CanTakeKeys(msg->hwnd)) return false;
    if (!CurrentPageWindow()) return false;
    if (!CanTakeKeys(GetFocus())) FocusShownPage(false);
    HWND focus = GetFocus();
    if (!CanTakeKeys(focus)) return false;
    msg->hwnd = focus;
    return true;
}

void cPropertySheet::PaintShownPage() {
    if (HWND tabs = TabStrip()) RedrawWindow(tabs, nullptr, nullptr, RDW_UPDATENOW);
    if (HWND page = CurrentPageWindow()) RedrawWindow(page, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void cPropertySheet::Subclass() {
    if (!m_hWnd) return;
    SetPropA(m_hWnd, kSheetProp, reinterpret_cast<HANDLE>(this));
    SetWindowSubclass(m_hWnd, &SheetProc, kSheetSubclass, reinterpret_cast<DWORD_PTR>(this));
}

void cPropertySheet::Unsubclass() {
    if (!m_hWnd || !IsWindow(m_hWnd)) return;
    RemoveWindowSubclass(m_hWnd, &SheetProc, kSheetSubclass);
    RemovePropA(m_hWnd, kSheetProp);
}

LRESULT CALLBACK cPropertySheet::SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, &SheetProc, kSheetSubclass);
        RemovePropA(hwnd, kSheetProp);
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    cPropertySheet* sheet = reinterpret_cast<cPropertySheet*>(data);
    if (message == kPaintPageNow) {
        sheet->PaintShownPage();
        return 0;
    }
    const bool mayTurn = MayTurnPage(message, lParam);
    // Every message of the sheet passes here, the routing of each of the thread's messages
    // included: the others go straight on.
    if (!mayTurn && message != WM_ACTIVATE) return DefSubclassProc(hwnd, message, wParam, lParam);
    HWND before = mayTurn ? sheet->CurrentPageWindow() : nullptr;
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    // The window, and the object with it, may have gone meanwhile.
    if (!IsWindow(hwnd) || GetPropA(hwnd, kSheetProp) != reinterpret_cast<HANDLE>(data)) return result;
    if (mayTurn && sheet->CurrentPageWindow() != before) {
        sheet->FocusShownPage(true);
        // Posted messages come before paints: the tab strip and the whole page paint in one go
        // before the queue would hand out the page's items' paints one at a time.
        PostMessageA(hwnd, kPaintPageNow, 0, 0);
    } else if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        sheet->FocusShownPage(false);  // the focus the sheet had when it was left comes back
    }
    return result;
}
