// What every page does around its controls: finding an entry by its control id, enabling and
// showing it, attaching or re-binding a whole entry vector, matching a command against the page's
// handler table, and filling a combo with numbered names.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_combo.h"
#include "controls/logic/page_helpers.h"

// Logs an id that no entry has (a page's programming error); the caller then does nothing.
void ReportMissingCtrl(unsigned id);

// The first entry whose control has the id (low 16 bits); null when none has (a page that keeps
// its controls in several lists asks each).
template <class Entry>
Entry* FindCtrlIn(CheckedVector<Entry>& entries, unsigned id) {
    const unsigned short want = static_cast<unsigned short>(id & 0xFFFF);
    for (Entry& e : entries)
        if (e.m_Ctrl.m_Id == want) return &e;
    // Before attaching, the descriptors carry the ids.
    for (Entry& e : entries)
        if (!e.m_Ctrl.m_hWnd && static_cast<unsigned short>(e.m_Desc.id & 0xFFFF) == want) return &e;
    return nullptr;
}

// The same; null, logged, when none has.
template <class Entry>
Entry* FindCtrl(CheckedVector<Entry>& entries, unsigned id) {
    if (Entry* e = FindCtrlIn(entries, id)) return e;
    ReportMissingCtrl(id);
    return nullptr;
}

template <class Entry>
void EnableCtrl(CheckedVector<Entry>& entries, unsigned id, int flag) {
    if (Entry* e = FindCtrl(entries, id)) e->m_Ctrl.Enable(flag);
}

template <class Entry>
void ShowCtrl(CheckedVector<Entry>& entries, unsigned id, int flag) {
    if (Entry* e = FindCtrl(entries, id)) e->m_Ctrl.Show(flag);
}

// Button and check box on BN_CLICKED, edits on EN_CHANGE, combo boxes on CBN_SELCHANGE, lists on
// LBN_SELCHANGE; never for the other kinds.
int CommandMatches(int kind, unsigned short id, WPARAM wParam);

// One row of a page's command-handler table: the first row that matches a WM_COMMAND runs.
template <class Page>
struct cCtrlHandler {
    int kind = 0;
    unsigned short id = 0;
    void (Page::*handler)() = nullptr;

    int Matches(WPARAM wParam) const { return CommandMatches(kind, id, wParam); }
};
template <class Page>
bool RunHandlers(Page* page, const CheckedVector<cCtrlHandler<Page>>& table, WPARAM wParam) {
    for (const auto& row : table.Std()) {
        if (row.Matches(wParam)) {
            if (row.handler) (page->*row.handler)();
            return true;
        }
    }
    return false;
}
// Runs every row but the buttons' (and `except`'s), in table order: what the page's items enable
// and show follows the values again.
template <class Page>
void RunStateHandlers(Page* page, const CheckedVector<cCtrlHandler<Page>>& table, unsigned short except = 0) {
    for (const auto& row : table.Std())
        if (row.kind != kCtrlButton && row.id != except && row.handler) (page->*row.handler)();
}

// Fills the combo with id `comboId` with one numbered row per record from record 1 (the
// strings live in `names`, which must outlive the combo's use of them).
template <class T, class R, class NameOf>
void FillNameCombo(CheckedVector<cCtrlComboEntry<T>>& combos, unsigned comboId, std::vector<std::string>& names,
                   const CheckedVector<R>& records, NameOf nameOf) {
    CheckedVector<std::string> rows;
    MakeNumberedNames(rows, records, nameOf);
    names = rows.Std();
    if (auto* e = FindCtrl(combos, comboId)) e->m_Ctrl.SetItemVector(&names);
}

// A control taking or losing the focus, or a combo box opening or closing its list: a WM_COMMAND
// (notification code, control window) that reports nothing the author changed.
bool IsFocusNotification(LPARAM control, unsigned code);

// Shows the data again in every control but `except`: the other lists only redraw their rows,
// so a command in one list never discards the unsaved working copy of another.
void RefreshOtherCtrls(cDialog* page, const cCtrl* except);
// The end of every page's command handling, after the page's own ids:
// OfferListCommands gives the command to each list's accelerator and popup ids and, when one ran
// a command, shows the new edit buffer in the page's other controls (1 then);
int OfferListCommands(cDialog* page, WPARAM wParam);
// EndPageCommand stores the page's controls when the command changed one of them (every control
// but the lists, then the lists' edit buffers into their current records), puts every list's
// selection back (ending the redraw suspension) and sends WM_USER + 104 to the page's parent,
// unless the command only tells that the focus moved (which changes nothing).
void EndPageCommand(cDialog* page, WPARAM wParam);
constexpr UINT WM_PAGE_CHANGED = WM_USER + 104;
