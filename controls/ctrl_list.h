// The record list (type code 8): a LISTBOX bound to a vector of records of type T through a
// working copy, with rows, single or multiple selection kept across the page's commands, and the
// list editing commands by accelerators, keys and a popup menu. The rules live in cListModel
// (controls/logic); this class is its window.
#pragma once

#include <windows.h>

#include <new>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/core/delete_and_null.h"
#include "common/win/dialog.h"
#include "common/win/message_box.h"
#include "common/win/window_manager.h"
#include "controls/logic/checked_list.h"
#include "controls/logic/edit_ctx.h"
#include "controls/logic/list_model.h"

// The list model's view of a LISTBOX window.
class cListBoxView : public cListView {
public:
    HWND m_hWnd = nullptr;
    // The list box's own procedure from before the control subclassed it: the model's messages
    // go straight to it (the subclass only watches scrolling and destruction).
    WNDPROC* m_lpProc = nullptr;
    int GetCount() override;
    void ResetContent() override;
    void AddString(const std::string& text) override;
    void AddEndRow(const std::string& text) override;
    void RowsAdded() override;
    int GetCurSel() override;
    void SetCurSel(int row) override;
    int GetCaretIndex() override;
    void SetCaretIndex(int row) override;
    int GetAnchorIndex() override;
    void SetAnchorIndex(int row) override;
    int GetSel(int row) override;
    void SetSel(bool selected, int row) override;
    int GetTopIndex() override;
    void SetTopIndex(int row) override;
    void SetRedraw(bool on) override;
    void Beep() override;

private:
    LRESULT Lb(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The rows of the refill (the end row aside): a list box with a horizontal scroll bar
    // scrolls as far as the widest of them, so a row longer than the box can be read.
    std::vector<std::string> m_Rows;
};

// What every record list does without knowing T: its window, its command ids and popup menu,
// and the wiring of accelerators, keys and menu choices to the commands.
class cCtrlListBase : public cCtrl {
public:
    cCtrlListBase();
    cCtrlListBase(const cCtrlListBase& o);
    ~cCtrlListBase() override;

    // Accelerator table (registered with the page for this list's window) and popup menu of an id
    // family (1..4) and mode (0 fixed count, 1 variable count); 1 when both were known.
    int InitEditCommands(int tableId, int menuId, int mode, int family);
    int SetAccelIds(int tableId, int mode, int family);
    int LoadPopupMenu(int menuId, int mode, int family);
    // The same with the ids given in the order cut, copy, paste, append, insert, clear, delete.
    void SetAccelIdsDirect(int tableId, unsigned cut, unsigned copy, unsigned paste, unsigned append,
                           unsigned insert, unsigned clear, unsigned del);
    cCtrlListBase& LoadPopupMenuDirect(int menuId, unsigned cut, unsigned copy, unsigned paste, unsigned append,
                                       unsigned insert, unsigned clear, unsigned del);

    // A command id from the accelerators (only while the list has the focus) or the popup menu;
    // 1 when a command ran.
    int OnAccelCommand(WPARAM wParam);
    int OnMenuCommand(WPARAM wParam);
    // Keys of dialogs that are not modeless: the matching commands are sent to the page.
    void OnKeyDown(WPARAM key, LPARAM keyData, int ctrlHeld) override;
    // A right click at a screen point: the row under it becomes current and the list takes the
    // focus; 1 when a row was hit.
    int SelectAtPoint(POINT screen);
    // The page's right-click handling, after its RightClickReleased: when a row is hit where the
    // button went up (the page's m_PopupPoint), the popup menu opens there.
    int PopupAtCursor(cWindow* page);

    // The edit buffer back into the current record (the end of a page's command); 1 when stored.
    virtual int StoreSelected() = 0;
    virtual int RunCommand(int command) = 0;
    virtual int SelectAtY(int clientY, int itemHeight) = 0;
    virtual void NoteTopIndex(int top) = 0;
    virtual void RedrawRows() = 0;

    const cListCommandIds& AccelIds() const { return m_AccelIds; }
    const cListCommandIds& PopupIds() const { return m_PopupIds; }

    cListCommandIds m_AccelIds;
    cListCommandIds m_PopupIds;
    cListBoxView m_View;

protected:
    void Subclass();
    void Unsubclass();
    static LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HMENU m_hMenuResource = nullptr;
};

template <class T>
struct cCtrlListDesc {
    using RowTextFn = void (*)(std::string* text, int index, T* record);

    unsigned short id = 0;
    int kind = 1;  // 1 vector, 0 std::list
    int multiSelect = 0;
    CheckedVector<T>* source = nullptr;
    CheckedList<T>* sourceList = nullptr;
    CheckedVector<T>* working = nullptr;
    CheckedList<T>* workingList = nullptr;
    T* editBuffer = nullptr;
    int numberedRows = 0;
    int minCount = 0;
    int maxCount = 999;
    int firstShown = 0;
    int endRow = 0;
    int allowNoSelection = 0;
    RowTextFn rowText = nullptr;

    void Init(unsigned id_, CheckedVector<T>* source_, CheckedVector<T>* working_, T* editBuffer_, int multi,
              RowTextFn rowText_, int numbered, int min, int max, int first, int end, int allowNone) {
        id = static_cast<unsigned short>(id_ & 0xFFFF);
        kind = 1;
        multiSelect = multi;
        source = source_;
        sourceList = nullptr;
        working = working_;
        workingList = nullptr;
        editBuffer = editBuffer_;
        numberedRows = numbered;
        minCount = min;
        maxCount = max;
        firstShown = first;
        endRow = end;
        allowNoSelection = allowNone;
        rowText = rowText_;
    }
};

template <class T>
class cCtrlList : public cCtrlListBase {
public:
    cCtrlList() = default;

    void Attach(cDialog* page, const cCtrlListDesc<T>& desc) {
        cCtrl::Attach(page, desc.id);
        m_View.m_hWnd = m_hWnd;
        m_View.m_lpProc = &m_SavedProc;
        RemoveStyle(LBS_SORT);  // rows keep the vector's order
        Subclass();
        typename cListModel<T>::Config config;
        config.multiSelect = desc.multiSelect;
        config.numberedRows = desc.numberedRows;
        config.minCount = desc.minCount;
        config.maxCount = desc.maxCount;
        config.firstShown = desc.firstShown;
        config.endRow = desc.endRow;
        config.allowNoSelection = desc.allowNoSelection;
        // Only the vector form binds containers; a page with a std::list fills its rows itself.
        CheckedVector<T>* source = desc.kind == 1 ? desc.source : nullptr;
        CheckedVector<T>* working = desc.kind == 1 ? desc.working : nullptr;
        m_Model.Bind(m_hWnd ? &m_View : nullptr, source, working, desc.editBuffer, config, desc.rowText);
    }

    // Data flow: the working copy from the source and back.
    void DataToCtrl() override { m_Model.DataToCtrl(); }
    void CtrlToData() override { m_Model.CtrlToData(); }
    void RestoreSelection() override { m_Model.RestoreSelection(); }
    void OnKillFocus() override { m_Model.OnKillFocus(); }

    int GetCurSel() { return m_Model.GetCurSel(); }
    int GetCurIndex() { return m_Model.GetCurIndex(); }
    void Select(int row, int load) { m_Model.Select(row, load != 0); }
    void SelectOnly(int row, int load) { m_Model.SelectOnly(row, load != 0); }
    void LoadSelected() { m_Model.LoadSelected(); }
    bool IsEndRow(int row) const { return m_Model.IsEndRow(row); }
    int OnSelChange() { return m_Model.OnSelChange(); }
    int StoreSelected() override { return m_Model.StoreSelected(); }
    void Redraw() { m_Model.Redraw(); }
    // Rows of a list without row editing: added at the end (with unique only those not there
    // yet), or all removed.
    void AddItem(const T& record, int unique) { m_Model.AddItem(record, unique); }
    void AddItems(const CheckedVector<T>& records, int unique) { m_Model.AddItems(records, unique); }
    void ClearRows() { m_Model.ClearRows(); }

    // The list editing commands (1 ran, 0 refused with a beep).
    int Copy() { return m_Model.Copy(); }
    int Paste() { return m_Model.Paste(); }
    int Cut() { return m_Model.Cut(); }
    int AppendNew() { return m_Model.AppendNew(); }
    int InsertNew() { return m_Model.InsertNew(); }
    int Clear() { return m_Model.Clear(); }
    int Delete(int row, int onlyThatRow) { return m_Model.Delete(row, onlyThatRow); }
    int SetCount(int n) { return m_Model.SetCount(n); }

    // Opens the record editor of the current row: a modal Dlg(resourceId, page, 1, manager,
    // anchor, centre) created into *slot. Mode 1 hides and mode 2 disables the manager's modeless
    // windows meanwhile. After OK the rows are redrawn. The dialog's result is returned.
    template <class Dlg>
    int EditRow(Dlg** slot, int resourceId, cWindowManager* manager, int mode, int anchored) {
        m_Model.SetLastOperation(kOpEditRow);
        return OpenRowDialog(slot, resourceId, manager, mode, anchored);
    }

    // Inserts a default record at the current row and opens the record editor on it: OK makes
    // the row after the new one current and returns 1; Cancel takes the new record out again
    // and returns 0. A full list refuses the insert (a beep) and returns 0 with no dialog.
    template <class Dlg>
    int InsertAndEdit(int /*unused*/, Dlg** slot, int resourceId, cWindowManager* manager, int mode, int anchored) {
        if (!InsertNew()) return 0;
        m_Model.SetLastOperation(kOpInsert);
        if (OpenRowDialog(slot, resourceId, manager, mode, anchored)) {
            SelectNext(1);
            return 1;
        }
        TakeBackInsert();
        return 0;
    }

    // Takes the record just inserted at the current row out again (its editor was cancelled),
    // also where the list held fewer rows than its minimum before (an effect without frames):
    // the list ends as it was.
    void TakeBackInsert() {
        const int min = m_Model.MinCount();
        m_Model.SetMinCount(0);
        Delete(m_Model.CurrentRow(), 1);
        m_Model.SetMinCount(min);
        m_Model.SetLastOperation(kOpInsert);
    }

    void SelectNext(int load) { m_Model.SelectNext(load != 0); }

    // The record dialog of the current row (see EditRow); 0 when no record row is current.
    template <class Dlg>
    int OpenRowDialog(Dlg** slot, int resourceId, cWindowManager* manager, int mode, int anchored) {
        return RunRowDialog(slot, manager, mode, [&] {
            return new (std::nothrow) Dlg(resourceId, m_lpParent, 1, manager, anchored ? this : nullptr, anchored ? 1 : 0);
        });
    }

    // The row editor that takes an edit context: Dlg(resourceId, page, 1, ctx, manager, owner
    // control, owner flag). The owner control is `owner` when given, else this list when
    // ownerFlag is set. Returns the dialog's result; 0 without a current record row.
    template <class Dlg>
    int EditRow(Dlg** slot, int resourceId, const EditCtx& ctx, cWindowManager* manager, int mode, int ownerFlag,
                cCtrl* owner) {
        m_Model.SetLastOperation(kOpEditRow);
        return OpenRowDialog(slot, resourceId, ctx, manager, mode, ownerFlag, owner);
    }
    template <class Dlg>
    int OpenRowDialog(Dlg** slot, int resourceId, const EditCtx& ctx, cWindowManager* manager, int mode,
                      int ownerFlag, cCtrl* owner) {
        cCtrl* anchor = owner ? owner : (ownerFlag ? this : nullptr);
        const int flag = anchor ? ownerFlag : 0;
        return RunRowDialog(slot, manager, mode, [&] {
            return new (std::nothrow) Dlg(resourceId, m_lpParent, 1, ctx, manager, anchor, flag);
        });
    }
    // Redraws the rows without reloading the working copy from its source (another control's
    // command must not discard this list's unsaved edits).
    void RedrawRows() override { m_Model.Redraw(); m_Model.RestoreSelection(); }
    int RunCommand(int command) override { return m_Model.Run(command); }
    int SelectAtY(int clientY, int itemHeight) override { return m_Model.SelectAtY(clientY, itemHeight); }
    void NoteTopIndex(int top) override { m_Model.NoteTopIndex(top); }

    cListModel<T>& Model() { return m_Model; }
    std::vector<T>& Clipboard() { return m_Model.Clipboard(); }

private:
    // The modal row dialog `make` creates into *slot, with the manager's windows hidden (mode 1)
    // or disabled (mode 2) meanwhile; after OK the rows are redrawn. 0 without a current row.
    template <class Dlg, class Make>
    int RunRowDialog(Dlg** slot, cWindowManager* manager, int mode, Make make) {
        if (GetCurIndex() == -1) return 0;
        if (manager && mode == 1) manager->ShowAll(0, this);
        if (manager && mode == 2) manager->EnableAll(0, this);
        DeleteAndNull(*slot);
        *slot = make();
        int result = 0;
        if (!*slot) {
            OutOfMemory();
        } else {
            result = (*slot)->DoModal(0);
            DeleteAndNull(*slot);
            if (result) {
                Redraw();
                RestoreSelection();
            }
        }
        if (manager && mode == 1) manager->ShowAll(1, this);
        if (manager && mode == 2) manager->EnableAll(1, this);
        return result;
    }

    cListModel<T> m_Model;
};

template <class T>
struct cCtrlListEntry {
    cCtrlList<T> m_Ctrl;
    cCtrlListDesc<T> m_Desc;
};
