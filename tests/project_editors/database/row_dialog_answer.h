// Answers the modal row dialogs of the database pages (the anime pattern, the sword position and
// the effect frame dialogs): once the dialog that `find` returns is shown and painted, `act` runs
// on it inside its own modal loop (reading what it shows, typing, pressing OK or Cancel).
#pragma once

#include <windows.h>

#include <functional>

#include "common/win/dialog.h"

namespace vxtest {

struct RowDialogAnswer {
    std::function<cDialog*()> find;
    std::function<void(cDialog*)> act;
    int shown = 0;  // how many dialogs were answered
};

inline RowDialogAnswer& PendingRowDialog() {
    static RowDialogAnswer answer;
    return answer;
}

inline void WhenRowDialogShows(std::function<cDialog*()> find, std::function<void(cDialog*)> act) {
    RowDialogAnswer& a = PendingRowDialog();
    a.find = std::move(find);
    a.act = std::move(act);
    a.shown = 0;
    SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
        RowDialogAnswer& pending = PendingRowDialog();
        if (!pending.find || !pending.act) {
            KillTimer(nullptr, id);
            return;
        }
        cDialog* d = pending.find();
        if (!d || !d->m_hWnd || !IsWindowVisible(d->m_hWnd) || !d->m_bReady) return;
        KillTimer(nullptr, id);
        auto act = pending.act;
        pending.act = nullptr;
        ++pending.shown;
        RedrawWindow(d->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        act(d);
    });
}

// The click on a dialog button as the user gives it.
inline void PressDialogButton(cDialog* d, int id) {
    SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d->m_hWnd, id)));
}

}  // namespace vxtest
