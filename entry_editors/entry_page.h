// cEntryPage: a page of an entry data window (block, chara or item). It follows the window's
// protocol: reload on PSN_SETACTIVE, store and hand the working record to the other pages on
// PSN_KILLACTIVE, and (first page only) write back on PSN_APPLY and keep the tab on PSN_RESET.
// cEntryPageOf<R> adds the working record, the palette copy the ←/→ buttons step through, the
// inherit-box groups and the handler table.
#pragma once

#include <windows.h>

#include <vector>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/logic/page_helpers.h"
#include "entry_editors/entry_data_window.h"

// One "継承→" box: the inherit flag it is bound to and the items it disables while ticked.
struct cInheritGroup {
    unsigned short box = 0;
    int flag = 0;
    std::vector<unsigned short> items;
};

class cEntryPage : public cDialog {
public:
    // The data-window mode and the owning window are taken when the page is made.
    cEntryPage(int dialogId, cWindow* parent, cWindowManager* manager, cEntryDataWindow* window, int pageIndex);
    ~cEntryPage() override;

    int OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The protocol steps a page provides.
    virtual void OnSetActive() {}
    // Every control into the working record, then the other pages get a copy of it.
    virtual void OnKillActive() {}
    // First page only: write back (OK or Apply) by the data-window mode.
    virtual void OnApply() {}
    // WM_DESTROY, while the page object is whole (the window destroys the sheet before it
    // deletes its pages).
    virtual void OnPageDestroy() {}

    // "No.%d" into the label.
    void SetNoLabel(unsigned labelId, int n);
    // Modes 0 and 3 hide the label and the ←/→ buttons; modes 1 and 2 show "No.%d" of the picked
    // entry.
    void ShowNavigation();
    bool StepsThroughPalette() const { return m_Mode == kDataWindowStagePalette || m_Mode == kDataWindowCommonPalette; }

    // Items by id.
    HWND ItemWindow(unsigned id) const { return m_hWnd ? GetDlgItem(m_hWnd, static_cast<int>(id)) : nullptr; }
    void EnableItem(unsigned id, bool enable);
    void ShowItem(unsigned id, bool show);
    bool IsItemEnabled(unsigned id) const;
    bool IsBoxChecked(unsigned id) const;
    void SetBoxChecked(unsigned id, bool checked);
    // The sheet's change notice (enables Apply).
    void SendChanged();

    // The inherit-box groups.
    virtual void EnableInheritGroup(int group);
    // -1 when the id is no group's box.
    int GroupOfBox(unsigned id) const;

    // While the page shows data it set itself (PSN_SETACTIVE, a new entry), the notifications
    // that the controls send are not the user's: OnCommand ignores them.
    struct cLoading {
        explicit cLoading(cEntryPage* page) : m_Page(page) { ++m_Page->m_Loading; }
        ~cLoading() { --m_Page->m_Loading; }
        cEntryPage* m_Page;
    };
    int m_Loading = 0;

    cEntryDataWindow* m_lpWindow = nullptr;
    int m_PageIndex = 0;
    int m_Mode = 0;
    std::vector<cInheritGroup> m_Groups;
};

template <class R>
class cEntryPageOf : public cEntryPage {
public:
    using cEntryPage::cEntryPage;

    // Copies the record into the working record and binds the controls to it again.
    virtual void LoadRecord(const R* record) = 0;

    // Stores every control, runs the record's inheritance on the working record, shows the
    // result.
    void ApplyInheritNow() {
        StoreCtrls();
        m_Work.ApplyInherit();
        UpdateCtrls();
    }

    // "継承パレット" shows source palette `kind`. When the author picked it (the working record
    // names another), the record keeps it and its source entry comes into that palette's entries
    // (PickSourcePalette), so the inheritance that follows does not drop it; shown again for the
    // record as it is (a reload, a step), nothing changes.
    void TakeSourcePalette(int kind) {
        if (kind != m_Work.m_InheritKind) m_Work.PickSourcePalette(kind);
    }

    // A click on a "継承→" box: ticked, the record's inheritance runs at once; the group's items
    // follow the box. False, with nothing done, for any other command.
    bool TakeInheritBoxClick(unsigned id, unsigned code) {
        const int group = GroupOfBox(id);
        if (group < 0 || code != BN_CLICKED || !m_bReady) return false;
        if (IsBoxChecked(id)) ApplyInheritNow();
        EnableInheritGroup(group);
        return true;
    }

    // ←/→: the working record into the palette copy, the picked entry stepped with wrapping over
    // 1..size-1, the new entry loaded and its inherit groups greyed as its boxes say. Nothing
    // without a palette copy of at least two entries. Returns 1 when it stepped.
    int NavigateEntry(R** recordSlot, int* entrySlot, int step, unsigned labelId) {
        if (!m_lpPalette || m_lpPalette->Size() < 2 || !entrySlot) return 0;
        StoreCtrls();
        const int last = static_cast<int>(m_lpPalette->Size()) - 1;
        if (*entrySlot >= 0 && *entrySlot <= last) m_lpPalette->At(*entrySlot) = m_Work;
        if (*entrySlot < 1 || *entrySlot > last) *entrySlot = step < 0 ? 1 : last;  // a bad index re-enters the range
        AddWrap(entrySlot, step, 1, last);
        R* record = &m_lpPalette->At(*entrySlot);
        if (recordSlot) *recordSlot = record;
        LoadRecord(record);
        UpdateCtrls();
        // The boxes now show the new entry's flags: every group greyed or not as they say, before
        // the page's own rules, which act only on what is not greyed.
        for (int group = 0; group < static_cast<int>(m_Groups.size()); ++group) EnableInheritGroup(group);
        if (labelId) SetNoLabel(labelId, *entrySlot);
        Draw();
        return 1;
    }

    R m_Work;
    // The first page's copy of the palette (modes 1 and 2); null otherwise.
    CheckedVector<R>* m_lpPalette = nullptr;
};
