#include "common/win/window_manager.h"

#include <prsht.h>

#include <algorithm>

#include "common/win/app_handles.h"
#include "common/win/property_sheet.h"
#include "common/win/window.h"
#include "common/win/window_hold.h"

cWindowManager::cWindowManager() = default;

cWindowManager::~cWindowManager() = default;

void cWindowManager::Register(cWindow* window) {
    if (!window || IsRegistered(window)) return;
    m_Windows.push_back(window);
}

bool cWindowManager::Unregister(cWindow* window) {
    auto it = std::find(m_Windows.begin(), m_Windows.end(), window);
    if (it == m_Windows.end()) return false;
    m_Windows.erase(it);
    return true;
}

bool cWindowManager::IsRegistered(const cWindow* window) const {
    return std::find(m_Windows.begin(), m_Windows.end(), window) != m_Windows.end();
}

void cWindowManager::AddSheet(cPropertySheet* sheet, std::function<void()> clearSlot) {
    if (!sheet) return;
    for (SheetEntry& e : m_Sheets)
        if (e.sheet == sheet) {
            e.clearSlot = std::move(clearSlot);
            return;
        }
    m_Sheets.push_back(SheetEntry{sheet, std::move(clearSlot)});
}

bool cWindowManager::UnregisterSheet(cPropertySheet* sheet) {
    for (auto it = m_Sheets.begin(); it != m_Sheets.end(); ++it)
        if (it->sheet == sheet) {
            m_Sheets.erase(it);
            return true;
        }
    return false;
}

bool cWindowManager::IsSheetRegistered(const cPropertySheet* sheet) const {
    for (const SheetEntry& e : m_Sheets)
        if (e.sheet == sheet) return true;
    return false;
}

int cWindowManager::RemoveClosedSheets() {
    // Collect first: deleting a sheet changes the list.
    std::vector<SheetEntry> gone;
    for (const SheetEntry& e : m_Sheets)
        if (e.sheet->IsClosed() || (e.sheet->CreateFailed() && !e.sheet->m_hWnd)) gone.push_back(e);
    for (SheetEntry& e : gone) {
        if (!IsSheetRegistered(e.sheet)) continue;  // an earlier deletion took it along
        // The window that opened the sheet (its owner) takes the activation back: the system
        // would hand it to whatever window comes next, a palette or the hidden frame window.
        HWND opener = e.sheet->m_hParent && IsWindow(e.sheet->m_hParent) ? GetAncestor(e.sheet->m_hParent, GA_ROOT)
                                                                          : nullptr;
        const bool wasActive = e.sheet->m_hWnd && GetActiveWindow() == e.sheet->m_hWnd;
        if (e.clearSlot) e.clearSlot();
        e.sheet->DestroySheetWindow();
        delete e.sheet;
        if (wasActive || !GetActiveWindow() || GetActiveWindow() == g_MainWnd) GiveActivationTo(opener);
    }
    return static_cast<int>(gone.size());
}

namespace {
bool IsActiveFor(const cWindow* w, HWND active) {
    if (!w->m_hWnd || !active) return false;
    if (!w->IsPage()) return active == w->m_hWnd;
    return w->m_hSheet && active == w->m_hSheet &&
           reinterpret_cast<HWND>(SendMessageA(w->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)) == w->m_hWnd;
}

// The dialog is the message's window or one of its ancestors.
bool Holds(HWND dialog, HWND target) { return target && (dialog == target || IsChild(dialog, target)); }
}  // namespace

int cWindowManager::PreTranslate(MSG* msg) {
    if (!msg) return 0;
    HWND active = GetActiveWindow();

    // A key on its way into a hidden page goes to the page shown before anything routes it.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        for (size_t i = 0; i < m_Sheets.size(); ++i)
            if (m_Sheets[i].sheet->RescueKey(msg)) break;

    // The accelerator tables of the active window.
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN || msg->message == WM_CHAR ||
        msg->message == WM_SYSCHAR) {
        for (size_t i = 0; i < m_Windows.size(); ++i) {
            cWindow* w = m_Windows[i];
            if (!IsActiveFor(w, active)) continue;
            for (size_t k = 0; k < w->m_Accels.size(); ++k) {
                const cAccelEntry& a = w->m_Accels[k];
                if (!a.table) continue;
                if (a.target != w->m_hWnd && GetFocus() != a.target) continue;
                if (TranslateAcceleratorA(w->m_hWnd, a.table, msg)) return 1;
            }
        }
    }

    // Sheets the user has closed go now; the message itself is still handled below.
    RemoveClosedSheets();
    TakeKeysOnCaptionPress(*msg);

    // Dialog navigation: only the modeless window or sheet that holds the message's window is
    // asked (pages are left to their sheet); a character goes to it whole.
    HWND dialog = nullptr;
    bool isSheet = false;
    for (size_t i = 0; i < m_Windows.size() && !dialog; ++i) {
        cWindow* w = m_Windows[i];
        if (w->m_hWnd && !w->IsPage() && Holds(w->m_hWnd, msg->hwnd)) dialog = w->m_hWnd;
    }
    for (size_t i = 0; i < m_Sheets.size() && !dialog; ++i) {
        cPropertySheet* s = m_Sheets[i].sheet;
        if (s->m_hWnd && Holds(s->m_hWnd, msg->hwnd)) {
            dialog = s->m_hWnd;
            isSheet = true;
        }
    }
    if (msg->message == WM_CHAR) return OfferCharacter(dialog, isSheet, msg);
    if (!dialog) return 0;
    if (!isSheet) return IsDialogMessageA(dialog, msg) ? 1 : 0;
    return SendMessageA(dialog, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg)) ? 1 : 0;
}

int cWindowManager::OfferCharacter(HWND dialog, bool isSheet, MSG* msg) {
    // The loop gets characters as ANSI bytes: a double-byte character comes as its lead byte,
    // then its trail byte. The dialog checks, which handle the character on to its field, take
    // each byte on its own: a window's check (IsDialogMessageA) makes a lone lead byte "・" and
    // its trail byte a character of its own, a sheet's check reads the byte as a UTF-16 code
    // unit (0x83 becomes "?", a half-width kana a Latin-1 sign). So the lead byte waits here for
    // its trail, and the check gets the whole character as UTF-16.
    const BYTE low = LOBYTE(msg->wParam), high = HIBYTE(msg->wParam);
    char bytes[2] = {static_cast<char>(low), static_cast<char>(high)};
    int count = high ? 2 : 1;
    if (!high && m_LeadByte && m_LeadTarget == msg->hwnd) {
        bytes[0] = static_cast<char>(m_LeadByte);
        bytes[1] = static_cast<char>(low);
        count = 2;
    } else if (!high && dialog && IsDBCSLeadByte(low)) {
        m_LeadByte = low;
        m_LeadTarget = msg->hwnd;
        return 1;
    }
    m_LeadByte = 0;
    m_LeadTarget = nullptr;
    if (!dialog) return 0;  // a byte for a window of no dialog: the loop hands it on as it came

    WCHAR wide = 0;
    if (MultiByteToWideChar(CP_ACP, 0, bytes, count, &wide, 1) != 1) return 0;
    MSG whole = *msg;
    whole.wParam = wide;
    const BOOL done = isSheet ? SendMessageW(dialog, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&whole))
                              : IsDialogMessageW(dialog, &whole);
    if (done) return 1;
    if (count == 1) return 0;  // the loop hands the single byte on itself
    DispatchMessageW(&whole);
    return 1;
}

cWindowHold* cWindowManager::HoldOf(const void* holder, bool make) {
    for (auto& h : m_Holds)
        if (h.first == holder) return h.second.get();
    if (!make) return nullptr;
    m_Holds.emplace_back(holder, std::make_unique<cWindowHold>());
    return m_Holds.back().second.get();
}

void cWindowManager::ShowAll(int flag, const void* holder) {
    HoldAll(flag, holder, &cWindowHold::Hide, &cWindowHold::Show);
}

void cWindowManager::EnableAll(int flag, const void* holder) {
    HoldAll(flag, holder, &cWindowHold::Disable, &cWindowHold::Enable);
}

void cWindowManager::HoldAll(int giveBack, const void* holder, void (cWindowHold::*take)(const std::vector<HWND>&),
                             void (cWindowHold::*release)()) {
    if (!giveBack) {
        (HoldOf(holder, true)->*take)(WindowHandles());
        return;
    }
    if (cWindowHold* hold = HoldOf(holder, false)) (hold->*release)();
    m_Holds.erase(std::remove_if(m_Holds.begin(), m_Holds.end(), [](const auto& h) { return h.second->Empty(); }),
                  m_Holds.end());
}

std::vector<HWND> cWindowManager::WindowHandles() const {
    std::vector<HWND> handles;
    for (cWindow* w : m_Windows)
        if (w->m_hWnd && !w->IsPage()) handles.push_back(w->m_hWnd);
    for (const SheetEntry& e : m_Sheets)
        if (e.sheet->m_hWnd) handles.push_back(e.sheet->m_hWnd);
    return handles;
}

void cWindowManager::IdleAll() {
    std::vector<cWindow*> snapshot = m_Windows;
    for (cWindow* w : snapshot)
        if (IsRegistered(w)) w->OnIdle();
}
