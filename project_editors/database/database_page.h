// The pages of the database window share one way of working: each holds a working copy of its
// table, an edit buffer for the current record and the record list over both, and runs every
// command the same way (list commands, "新規", "クリア", "データ数", the page's own ids, its rules,
// the store of the changed fields into the current record, and the note to the sheet that
// enables 適用). Nothing reaches the project's table before the sheet applies.
#pragma once

#include <windows.h>

#include <string>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"

class cDatabaseSheet;

// "データ数" accepts 1..999 records (1..99 on the sword type page).
constexpr int kDatabaseMaxRecords = 999;
constexpr int kSwordTypeMaxRecords = 99;

class cDatabasePage : public cDialog {
public:
    cDatabasePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager, unsigned listId, int maxCount);
    ~cDatabasePage() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The working copy into the project's table (nothing while the page has no window: its copy
    // still equals the table).
    virtual void Store() = 0;
    // The edit buffer from the working record of the current row (or the first record).
    virtual void Reload() = 0;
    // Records of the working copy after the reserved ones.
    virtual int DataCount() = 0;
    virtual cCtrlListBase& RecordList() = 0;

    unsigned ListId() const { return m_ListId; }
    // The page of the first tab answers the sheet's OK and 適用, and tells the sheet when its
    // window goes (which happens whenever the sheet closes, since that page is always made).
    int m_bFirstPage = 0;
    int MaxCount() const { return m_MaxCount; }

protected:
    // Hooks of the pages, in the order a command meets them.
    virtual void AttachPageCtrls() = 0;
    // LBN_SELCHANGE of the record list: the selected record into the edit buffer, then
    // OnRecordLoaded.
    virtual void OnRecordSelected();
    // Another record is in the edit buffer (selected, appended, cleared, pasted, a new count):
    // the fields show it.
    virtual void OnRecordLoaded() { RefreshFields(); }
    // The list operations of the record's type.
    virtual void SelectRow(int row, int load) = 0;
    virtual int SelChange() = 0;
    virtual int AppendNew() = 0;
    virtual int ClearRecords() = 0;
    virtual int SetCount(int n) = 0;
    // The page's own command ids; 0 ends the command at once (no store, no note to the sheet).
    virtual int OnPageCommand(WPARAM wParam) { return 1; }
    // Enables, ranges and previews from what the fields show.
    virtual void ApplyRules() {}
    // After the protocol's initialisation, before the page counts as initialised.
    virtual void OnPageInit() {}
    // After every message the page handled (the colour swatch repaints here).
    virtual void AfterMessage() {}
    // A list's accelerator or popup command ran (the list that has the focus).
    virtual void OnListCommand() { OnRecordLoaded(); }
    // The end of every command the page carried through (after the store and the note to the
    // sheet).
    virtual void AfterCommand() {}

    // Shows the edit buffer in every control but the record list. The notifications the
    // controls send meanwhile are the page's own doing and change nothing.
    void RefreshFields();
    // Runs the page's rules the same way.
    void RunRules();

    int m_bSelfChange = 0;

    CheckedVector<cCtrlEditEntry> m_Texts;
    CheckedVector<cCtrlEditValEntry<int>> m_Ints;
    CheckedVector<cCtrlCheckEntry<int>> m_Checks;
    CheckedVector<cCtrlComboEntry<int>> m_Combos;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
    CheckedVector<cCtrlLabelEntry> m_Labels;
    CheckedVector<cCtrlBitmapEntry> m_Bitmaps;

private:
    void DataCountCommand();

    unsigned m_ListId;
    int m_MaxCount;
};

// A page over one table of records of type T. firstShown is 1 where record 0 is reserved (the
// table then keeps at least two records), else 0 (at least one record).
template <class T>
class cTablePage : public cDatabasePage {
public:
    cTablePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager, CheckedVector<T>* table,
               unsigned listId, int firstShown, int maxCount)
        : cDatabasePage(dialogId, parent, kind, manager, listId, maxCount), m_lpTable(table), m_First(firstShown) {
        const size_t least = firstShown ? 2 : 1;
        while (m_lpTable->Size() < least) m_lpTable->PushBack(T());
        m_Work = *m_lpTable;
        m_List.m_Desc.Init(listId, m_lpTable, &m_Work, &m_Edit, 1, &RowText, 1, 1, maxCount, firstShown, 1, 0);
    }

    void Store() override {
        if (m_hWnd) m_List.m_Ctrl.CtrlToData();
    }
    void Reload() override {
        int index = m_List.m_Ctrl.GetCurIndex();
        if (index < 0) index = m_First;
        if (m_Work.InRange(index)) m_Edit = m_Work.At(index);
    }
    int DataCount() override { return static_cast<int>(m_Work.Size()) - m_First; }
    cCtrlListBase& RecordList() override { return m_List.m_Ctrl; }

    cCtrlList<T>& List() { return m_List.m_Ctrl; }
    CheckedVector<T>& Working() { return m_Work; }
    T& EditBuffer() { return m_Edit; }

protected:
    static void RowText(std::string* text, int, T* record) { *text = record->m_Name; }
    void SelectRow(int row, int load) override { m_List.m_Ctrl.Select(row, load); }
    int SelChange() override { return m_List.m_Ctrl.OnSelChange(); }
    int AppendNew() override { return m_List.m_Ctrl.AppendNew(); }
    int ClearRecords() override { return m_List.m_Ctrl.Clear(); }
    int SetCount(int n) override { return m_List.m_Ctrl.SetCount(n); }
    // The list first, then the page's other controls.
    void AttachPageCtrls() override {
        AttachList(m_List);
        AttachCtrls(m_Texts);
        AttachCtrls(m_Ints);
        AttachCtrls(m_Checks);
        AttachCtrls(m_Combos);
        AttachCtrls(m_Buttons);
        AttachCtrls(m_Labels);
        AttachCtrls(m_Bitmaps);
    }
    // The name edit ("名称", 12 characters, double-byte) that every page has.
    void AddNameEdit(unsigned id) {
        cCtrlEditEntry entry;
        entry.m_Desc.Init(id, &m_Edit.m_Name, 12, 1);
        m_Texts.PushBack(entry);
    }
    void AddButton(unsigned id) {
        cCtrlButtonEntry entry;
        entry.m_Desc.Init(id);
        m_Buttons.PushBack(entry);
    }

    CheckedVector<T>* m_lpTable;
    int m_First;
    CheckedVector<T> m_Work;
    T m_Edit;
    cCtrlListEntry<T> m_List;
};
