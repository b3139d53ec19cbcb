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

    // Dialog navigation of the modeless windows; pages are left to their sheet.
    for (size_t i = 0; i < m_Windows.size(); ++i) {
        cWindow* w = m_Windows[i];
        if (!w->m_hWnd || w->IsPage()) continue;
        if (IsDialogMessageA(w->m_hWnd, msg)) return 1;
    }
    for (size_t i = 0; i < m_Sheets.size(); ++i) {
        cPropertySheet* s = m_Sheets[i].sheet;
        if (!s->m_hWnd) continue;
        if (SendMessageA(s->m_hWnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg))) return 1;
    }
    return 0;
}

cWindowHold* cWindowManager::HoldOf(const void* holder, bool make) {
    for (auto& h : m_Holds)
        if (h.first == holder) return h.second.get();
    if (!make) return nullptr;
    m_Holds.emplace_back(holder, std::make_unique<cWindowHold>());
    return m_Holds.back().second.get();
}

void cWindowManager::ShowAll(int flag, const void* holder) {
    if (!flag) {
        HoldOf(holder, true)->Hide(WindowHandles());
        return;
    }
    if (cWindowHold* hold = HoldOf(holder, false)) hold->Show();
    m_Holds.erase(std::remove_if(m_Holds.begin(), m_Holds.end(), [](const auto& h) { return h.second->Empty(); }),
                  m_Holds.end());
}

void cWindowManager::EnableAll(int flag, const void* holder) {
    if (!flag) {
        HoldOf(holder, true)->Disable(WindowHandles());
        return;
    }
    if (cWindowHold* hold = HoldOf(holder, false)) hold->Enable();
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
