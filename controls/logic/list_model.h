// The record list without its window: a working copy of a vector of records, its rows, the
// single or multiple selection kept across the page's commands, and the list editing commands
// (cut, copy, paste, append, insert, clear, delete, data count). The list box itself is reached
// through cListView, which the Windows control implements over a LISTBOX and the tests over a
// plain model of one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/logic/page_helpers.h"

// What the list model needs of a list box (the LB_ messages it sends).
class cListView {
public:
    virtual ~cListView() = default;
    virtual int GetCount() = 0;
    virtual void ResetContent() = 0;
    virtual void AddString(const std::string& text) = 0;
    // The row after the last record: a view that sizes itself to its rows leaves it out.
    virtual void AddEndRow(const std::string& text) { AddString(text); }
    // Every row of a refill is in: a view that sizes itself to its rows does so now.
    virtual void RowsAdded() {}
    virtual int GetCurSel() = 0;
    virtual void SetCurSel(int row) = 0;
    virtual int GetCaretIndex() = 0;
    virtual void SetCaretIndex(int row) = 0;
    virtual int GetAnchorIndex() = 0;
    virtual void SetAnchorIndex(int row) = 0;
    virtual int GetSel(int row) = 0;
    virtual void SetSel(bool selected, int row) = 0;
    virtual int GetTopIndex() = 0;
    virtual void SetTopIndex(int row) = 0;
    virtual void SetRedraw(bool on) = 0;
    virtual void Beep() = 0;
};

// Command ids of the list editing commands, in the order cut, copy, paste, append, insert,
// clear, delete; 0 = the command is not offered.
struct cListCommandIds {
    unsigned short id[7] = {0, 0, 0, 0, 0, 0, 0};
};
enum : int {
    kListCut = 0,
    kListCopy = 1,
    kListPaste = 2,
    kListAppend = 3,
    kListInsert = 4,
    kListClear = 5,
    kListDelete = 6,
};
// The accelerator and popup-menu ids of a family (1 to 4) and mode (0 fixed count, 1 variable
// count); false for any other family or mode.
bool ListAccelIds(int mode, int family, cListCommandIds* out);
bool ListPopupIds(int mode, int family, cListCommandIds* out);
// The ids a list starts with, before its commands are set up.
cListCommandIds ListDefaultAccelIds();
cListCommandIds ListDefaultPopupIds();
// Which command an id names (-1: none); id 0 never matches.
int ListCommandOf(const cListCommandIds& ids, unsigned id);
// The command ids a key press asks for, in command order: Ctrl+X cut, Ctrl+C copy, Ctrl+V
// paste, Ctrl+I append and insert, Delete (with or without Ctrl) clear and delete.
std::vector<unsigned short> ListKeyCommands(const cListCommandIds& ids, unsigned key, bool ctrlHeld);
// The row a point hits, from the point's y inside the list's client area and the row height.
int ListRowAtY(int clientY, int itemHeight, int topIndex);

// Logs a bad record row of a list (the command that met it is refused, the program goes on).
void ReportListRowError(int index, int count, int elementSize);

// Last operation codes.
enum : int {
    kOpNone = 0,
    kOpCopy = 1,
    kOpPaste = 2,
    kOpAppend = 3,
    kOpInsert = 4,
    kOpClear = 5,
    kOpDelete = 6,
    kOpEditRow = 7,
};

template <class T>
class cListModel {
public:
    using RowTextFn = std::function<void(std::string* text, int index, T* record)>;

    struct Config {
        int multiSelect = 0;
        int numberedRows = 0;
        int minCount = 0;
        int maxCount = 999;
        int firstShown = 0;
        int endRow = 0;
        int allowNoSelection = 0;
    };

    cListModel() : m_EndRowText(64, '-') {}

    // Binding (the data part of attaching): the source and working vectors, the edit buffer and
    // the list's shape; then the first row is selected and the rows drawn.
    void Bind(cListView* view, CheckedVector<T>* source, CheckedVector<T>* working, T* editBuffer,
              const Config& config, RowTextFn rowText) {
        m_View = view;
        m_Source = source;
        m_Work = working;
        m_Edit = editBuffer;
        m_Multi = config.multiSelect != 0;
        if (m_Source && m_Work && m_Source != m_Work) m_Work->Std() = m_Source->Std();
        m_Flags.clear();
        m_LastFlags.clear();
        if (m_Work && m_Multi && Rows() > 0) m_Flags.assign(static_cast<size_t>(Rows()), 0);
        m_RowText = std::move(rowText);
        m_Numbered = config.numberedRows != 0;
        m_Min = config.minCount;
        m_Max = config.maxCount;
        m_AllowNoSel = config.allowNoSelection != 0;
        m_First = config.firstShown < 0 ? 0 : config.firstShown;
        m_EndRow = config.endRow ? 1 : 0;
        if (m_Min <= 0 && !m_EndRow) m_AllowNoSel = true;
        m_Cur = m_LastRow = m_Anchor = -1;
        m_Top = 0;
        if (m_Work && Count() > 0) Select(0, true);
        Redraw();
        RestoreSelection();
    }

    // --- shape ---
    int Count() const { return m_Work ? static_cast<int>(m_Work->Std().size()) : 0; }
    int Rows() const { return Count() - m_First + m_EndRow; }
    int RecordRows() const { return Count() > m_First ? Count() - m_First : 0; }
    bool IsEndRow(int row) const { return m_EndRow && m_Work && m_First + row == Count(); }
    bool IsRecordRow(int row) const { return m_Work && row >= 0 && row < RecordRows(); }
    bool IsFull() const { return Count() >= m_First + m_Max; }
    bool MultiSelect() const { return m_Multi; }
    int FirstShown() const { return m_First; }
    int MinCount() const { return m_Min; }
    // The minimum count (a list may lift it while it takes out a row it has just inserted).
    void SetMinCount(int min) { m_Min = min; }
    int MaxCount() const { return m_Max; }

    // --- state ---
    int CurrentRow() const { return m_Cur; }
    int AnchorRow() const { return m_Anchor; }
    int TopIndex() const { return m_Top; }
    const std::vector<int>& Flags() const { return m_Flags; }
    const std::vector<T>& Clipboard() const { return m_Clipboard; }
    std::vector<T>& Clipboard() { return m_Clipboard; }
    int LastOperation() const { return m_LastOp; }
    void SetLastOperation(int op) { m_LastOp = op; }
    CheckedVector<T>* Working() const { return m_Work; }
    T* EditBuffer() const { return m_Edit; }
    const T& DefaultRecord() const { return m_Default; }
    // Remembers the first visible row (the list's window does it before each scroll step).
    void NoteTopIndex(int top) { m_Top = top; }

    // The text of record `index` as its row shows it.
    std::string RowText(int index) {
        std::string text;
        if (!m_Work || index < 0 || index >= Count()) return text;
        if (m_RowText) m_RowText(&text, index, &m_Work->Std()[static_cast<size_t>(index)]);
        if (!m_Numbered) return text;
        std::string number, row;
        FormatDigits(number, index - m_First + 1, DigitCount(Count() - m_First), 1, 0);
        StrFormat(row, "%s %s", number.c_str(), text.c_str());
        return row;
    }

    // Refills every row, then puts the top row and the selection back.
    void Redraw() {
        if (!m_View) return;
        if (m_Work) {
            m_View->ResetContent();
            for (int i = m_First; i < Count(); ++i) m_View->AddString(RowText(i));
            if (m_EndRow) m_View->AddEndRow(m_EndRowText);
            m_View->RowsAdded();
        }
        if (m_Multi) {
            m_View->SetTopIndex(m_Top);
            // After a refill no row is selected: only the selected ones need a message.
            for (size_t i = 0; i < m_Flags.size(); ++i)
                if (m_Flags[i] || !m_Work) m_View->SetSel(m_Flags[i] != 0, static_cast<int>(i));
            m_View->SetCaretIndex(m_Cur);
            m_View->SetAnchorIndex(m_Anchor);
        } else {
            m_View->SetTopIndex(m_Top);
            m_View->SetCurSel(m_Cur);
        }
    }

    // --- selection ---
    int GetCurSel() {
        if (!m_View || m_View->GetCount() <= 0) return -1;
        if (!m_Multi) return m_View->GetCurSel();
        int caret = m_View->GetCaretIndex();
        if (caret >= 0 && static_cast<size_t>(caret) < m_Flags.size() && m_Flags[static_cast<size_t>(caret)])
            return caret;
        return -1;
    }
    int GetCurIndex() {
        int row = GetCurSel();
        if (row == -1 || IsEndRow(row) || !IsRecordRow(row)) return -1;
        return row + m_First;
    }

    void LoadSelected() {
        if (!m_Edit || m_Cur == -1 || IsEndRow(m_Cur)) return;
        if (!IsRecordRow(m_Cur)) {
            ReportListRowError(m_First + m_Cur, Count(), static_cast<int>(sizeof(T)));
            return;
        }
        *m_Edit = Record(m_Cur);
    }

    void Select(int row, bool load) {
        m_Cur = row;
        if (m_Cur == -1 && !m_AllowNoSel) m_Cur = 0;
        int rows = Rows() > 0 ? Rows() : 0;
        if (static_cast<unsigned>(m_Cur) >= static_cast<unsigned>(rows)) m_Cur = -1;
        if (load) LoadSelected();
        if (!m_View) return;
        if (m_Multi) {
            // Rows shown since the flags were last sized (another record's vector) can be selected.
            if (m_Cur >= 0 && static_cast<size_t>(m_Cur) >= m_Flags.size()) {
                m_Flags.resize(static_cast<size_t>(rows), 0);
                m_LastFlags.resize(static_cast<size_t>(rows), 0);
            }
            if (m_Cur >= 0 && static_cast<size_t>(m_Cur) < m_Flags.size()) {
                m_Flags[static_cast<size_t>(m_Cur)] = 1;
            } else {
                m_Cur = static_cast<int>(m_Flags.size()) - 1;
                if (m_Cur >= 0) m_Flags[static_cast<size_t>(m_Cur)] = 1;
            }
            m_View->SetSel(true, m_Cur);
            m_View->SetCaretIndex(m_Cur);
            m_Anchor = m_Cur;
            m_View->SetAnchorIndex(m_Cur);
        } else {
            m_View->SetCurSel(m_Cur);
        }
    }

    void SelectOnly(int row, bool load) {
        if (m_Multi && m_View) {
            m_Cur = m_Anchor = -1;
            m_View->SetCaretIndex(-1);
            m_View->SetAnchorIndex(-1);
            for (size_t i = 0; i < m_Flags.size(); ++i) {
                m_Flags[i] = 0;
                m_View->SetSel(false, static_cast<int>(i));
            }
        }
        Select(row, load);
    }

    // The row after the current one becomes current (in a multi-select list the only selected
    // row); past the end row nothing is current.
    void SelectNext(bool load) {
        const int next = m_Cur + 1;
        if (m_Multi && m_View) {
            for (size_t i = 0; i < m_Flags.size(); ++i) {
                m_Flags[i] = 0;
                m_View->SetSel(false, static_cast<int>(i));
            }
        }
        if (next >= Rows()) {
            m_Cur = m_Anchor = -1;
            if (m_View) {
                if (m_Multi) m_View->SetCaretIndex(-1);
                else m_View->SetCurSel(-1);
            }
            return;
        }
        Select(next, load);
    }

    // LBN_SELCHANGE: the selection the user made becomes the model's; 1 when a record row is
    // current (its record is then in the edit buffer).
    int OnSelChange() {
        if (!m_View) return 0;
        m_Top = m_View->GetTopIndex();
        if (m_Multi) {
            int n = m_View->GetCount();
            if (n < 0) n = 0;
            m_Flags.resize(static_cast<size_t>(n), 0);
            m_LastFlags.resize(static_cast<size_t>(n), 0);
            for (int i = 0; i < n; ++i) m_Flags[static_cast<size_t>(i)] = m_View->GetSel(i) > 0 ? 1 : 0;
            m_Cur = m_View->GetCaretIndex();
            m_Anchor = m_View->GetAnchorIndex();
            if (m_Edit && !FlagSet(m_Cur)) {
                for (int i = 0; i < n; ++i) {
                    if (m_Flags[static_cast<size_t>(i)]) {
                        m_Cur = i;
                        m_View->SetCaretIndex(i);
                        m_View->SetAnchorIndex(i);
                        break;
                    }
                }
            }
        } else {
            m_Cur = GetCurSel();
        }
        if (m_Cur == -1 || IsEndRow(m_Cur) || !IsRecordRow(m_Cur)) {
            if (m_Edit) *m_Edit = m_Default;
            Redraw();
            return 0;
        }
        if (m_Edit) *m_Edit = Record(m_Cur);
        Redraw();
        return 1;
    }

    // The edit buffer goes back into the current record; 1 when stored.
    int StoreSelected() {
        if (m_Cur == -1 || IsEndRow(m_Cur)) return 0;
        if (!IsRecordRow(m_Cur)) {
            ReportListRowError(m_First + m_Cur, Count(), static_cast<int>(sizeof(T)));
            return 0;
        }
        if (m_Edit) Record(m_Cur) = *m_Edit;
        Redraw();
        RestoreSelection();
        return 1;
    }

    void RestoreSelection() {
        if (!m_View) return;
        if (m_Multi) {
            if (!m_AllowNoSel) {
                int n = m_View->GetCount();
                if (n < 0) n = 0;
                if (static_cast<size_t>(n) < m_Flags.size()) {
                    m_Flags.resize(static_cast<size_t>(n));
                    m_LastFlags.resize(static_cast<size_t>(n));
                    if (!AnyFlag(m_Flags)) {
                        if (!m_Flags.empty()) m_Flags[0] = 1;
                        m_Cur = 0;
                    }
                }
                if (!AnyFlag(m_Flags)) {
                    if (m_Flags.size() == m_LastFlags.size()) {
                        m_Flags = m_LastFlags;
                        m_Cur = m_LastRow;
                        if (!AnyFlag(m_Flags) && !m_Flags.empty()) m_Flags[0] = 1;
                    } else {
                        if (m_Flags.empty()) m_Flags.resize(1, 0);
                        m_Flags[0] = 1;
                        m_Cur = 0;
                    }
                    m_Anchor = m_Cur;
                }
            }
            // One message clears the rows; only the selected ones need one more (a long list).
            m_View->SetSel(false, -1);
            for (size_t i = 0; i < m_Flags.size(); ++i)
                if (m_Flags[i]) m_View->SetSel(true, static_cast<int>(i));
            m_View->SetAnchorIndex(m_Anchor);
            m_View->SetCaretIndex(m_Cur);
            m_View->SetTopIndex(m_Top);
            m_LastFlags = m_Flags;
        } else {
            if (!m_AllowNoSel) {
                if (m_Cur == -1) m_Cur = m_LastRow;
                if (m_Cur == -1) m_Cur = 0;
                if (m_Cur >= m_View->GetCount()) m_Cur = 0;
            }
            m_View->SetCurSel(m_Cur);
            m_View->SetTopIndex(m_Top);
        }
        m_LastRow = m_Cur;
        m_View->SetRedraw(true);
    }

    void OnKillFocus() {
        if (m_View && !m_Multi) m_View->SetCurSel(m_Cur);
    }

    // A right click at clientY (inside the list's client area) with rows itemHeight high: the
    // row under it becomes current; 1 when a row was hit.
    int SelectAtY(int clientY, int itemHeight) {
        if (!m_View || !m_Work) return 0;
        int top = m_View->GetTopIndex();
        int row = ListRowAtY(clientY, itemHeight, top);
        int n = m_View->GetCount();
        if (row < 0 || row >= n) return 0;
        if (m_Multi) {
            m_View->SetAnchorIndex(row);
            m_View->SetCaretIndex(row);
            m_Anchor = row;
            m_Flags.resize(static_cast<size_t>(n), 0);
            m_LastFlags.resize(static_cast<size_t>(n), 0);
            if (m_Flags[static_cast<size_t>(row)]) {
                m_View->SetSel(true, row);
            } else {
                for (int i = 0; i < n; ++i) {
                    m_Flags[static_cast<size_t>(i)] = (i == row) ? 1 : 0;
                    m_View->SetSel(i == row, i);
                }
            }
        } else {
            m_View->SetCurSel(row);
        }
        m_Cur = row;
        LoadSelected();
        return 1;
    }

    // --- rows added from outside (lists without row editing, as the bitmap tool's) ---
    // One row at the end; with unique only when no equal record is there. Nothing at all
    // without a working vector.
    void AddItem(const T& record, int unique) {
        if (!m_Work) return;
        if (unique) m_Work->PushUnique(record);
        else m_Work->PushBack(record);
        AfterRowsChanged();
    }
    // Rows at the end in order; with unique each is tested against the list as it grows.
    void AddItems(const CheckedVector<T>& records, int unique) {
        if (!m_Work) return;
        if (unique) m_Work->AppendUnique(records);
        else m_Work->AppendAll(records);
        AfterRowsChanged();
    }
    // Every record row goes (the records before the first shown one stay).
    void ClearRows() {
        if (m_Work) m_Work->Resize(static_cast<unsigned>(m_First), m_Default);
        AfterRowsChanged();
    }

    // --- data flow ---
    void DataToCtrl() {
        if (m_Source && m_Work) {
            if (m_Source != m_Work) m_Work->Std() = m_Source->Std();
            if (m_Edit) {
                int index = GetCurIndex();
                if (static_cast<unsigned>(index) >= static_cast<unsigned>(Count())) {
                    // The row the page edited is gone: the last record row takes its place.
                    int last = RecordRows() - 1;
                    if (m_Multi) SelectOnly(last, true);
                    else Select(last, true);
                }
                LoadSelected();
            }
        }
        Redraw();
    }

    void CtrlToData() {
        if (m_Source && m_Work && m_Source != m_Work) m_Source->Std() = m_Work->Std();
    }

    // --- commands (1 ran, 0 refused with a beep) ---
    int Copy() {
        m_LastOp = kOpCopy;
        if (!m_Work) return Refuse();
        if (!m_Multi) {
            int row = GetCurSel();
            if (row == -1 || IsEndRow(row)) return Refuse();
            if (!IsRecordRow(row)) return BadRow(row);
            m_Clipboard.assign(1, Record(row));
            return 1;
        }
        std::vector<T> copied;
        for (size_t i = 0; i < m_Flags.size(); ++i)
            if (m_Flags[i] && IsRecordRow(static_cast<int>(i))) copied.push_back(Record(static_cast<int>(i)));
        if (copied.empty()) return Refuse();  // copying nothing keeps what the clipboard held
        m_Clipboard.swap(copied);
        return 1;
    }

    // Pastes the clipboard before the current row. A paste that would take the list past its
    // maximum pastes nothing and beeps (the clipboard stays for when there is room).
    int Paste() {
        m_LastOp = kOpPaste;
        if (!m_Work) return Refuse();
        int row = GetCurSel();
        if (row == -1 || IsFull()) return Refuse();
        if (Count() + static_cast<long long>(m_Clipboard.size()) > static_cast<long long>(m_First) + m_Max)
            return Refuse();
        if (row < 0 || m_First + row > Count()) return BadRow(row);
        auto& w = m_Work->Std();
        for (size_t k = 0; k < m_Clipboard.size(); ++k) {
            size_t at = static_cast<size_t>(m_First + row) + k;
            if (at >= w.size()) w.push_back(m_Clipboard[k]);
            else w.insert(w.begin() + static_cast<long>(at), m_Clipboard[k]);
        }
        m_Cur = row;
        if (m_Edit && IsRecordRow(row)) *m_Edit = Record(row);
        SelectOnlyFlags(row);
        Finish();
        return 1;
    }

    // Copy, then delete; a refused delete leaves the clipboard as it was.
    int Cut() {
        std::vector<T> saved = m_Clipboard;
        if (!Copy()) return 0;
        if (!Delete(-1, 0)) {
            m_Clipboard.swap(saved);
            return 0;
        }
        m_LastOp = kOpNone;
        return 1;
    }

    int AppendNew() {
        m_LastOp = kOpAppend;
        if (!m_Work || IsFull() || Count() < m_First) return Refuse();
        int rows = m_View ? m_View->GetCount() : Rows();
        m_Work->Std().push_back(m_Default);
        m_Cur = rows - m_EndRow;
        if (m_Cur < 0 || !IsRecordRow(m_Cur)) m_Cur = RecordRows() - 1;
        if (m_Edit) *m_Edit = m_Work->Std().back();
        SelectOnlyFlags(m_Cur);
        Finish();
        return 1;
    }

    int InsertNew() {
        m_LastOp = kOpInsert;
        if (!m_Work) return Refuse();
        int row = GetCurSel();
        if (row == -1) row = 0;
        if (IsFull() || Count() < m_First) return Refuse();
        auto& w = m_Work->Std();
        size_t at = static_cast<size_t>(m_First + row);
        if (at >= w.size()) {
            w.push_back(m_Default);
            at = w.size() - 1;
        } else {
            w.insert(w.begin() + static_cast<long>(at), m_Default);
        }
        m_Cur = static_cast<int>(at) - m_First;
        if (m_Edit) *m_Edit = w[at];
        SelectOnlyFlags(m_Cur);
        Finish();
        return 1;
    }

    int Clear() {
        m_LastOp = kOpClear;
        if (!m_Work) return Refuse();
        if (!m_Multi) {
            int row = GetCurSel();
            m_Cur = row;
            if (row != -1 && !IsEndRow(row)) {
                if (!IsRecordRow(row)) return BadRow(row);
                Record(row) = m_Default;
                if (m_Edit) *m_Edit = Record(row);
            }
        } else {
            for (size_t i = 0; i < m_Flags.size(); ++i)
                if (m_Flags[i] && IsRecordRow(static_cast<int>(i))) Record(static_cast<int>(i)) = m_Default;
            if (m_Edit && IsRecordRow(m_Cur)) *m_Edit = Record(m_Cur);
        }
        Finish();
        return 1;
    }

    // Deletes the current row's record (row -1: the row the list shows as current), or in a
    // multi-select list every selected record (only the current one with onlyThatRow).
    int Delete(int row, int onlyThatRow) {
        m_LastOp = kOpDelete;
        if (!m_Work) return Refuse();
        auto& w = m_Work->Std();
        if (!m_Multi) {
            int cur = row == -1 ? GetCurSel() : row;
            m_Cur = cur;
            if (cur == -1 || IsEndRow(cur)) {
                Finish();
                return 1;
            }
            if (!IsRecordRow(cur)) return BadRow(cur);
            if (Count() <= m_First + m_Min) return Refuse();
            w.erase(w.begin() + (m_First + cur));
            if (m_First + cur >= Count()) {
                --cur;
                if (Count() <= m_First) {
                    cur = -1;
                    if (m_Edit) *m_Edit = m_Default;
                } else if (m_Edit) {
                    *m_Edit = Record(cur);
                }
            } else if (m_Edit) {
                *m_Edit = Record(cur);
            }
            m_Cur = cur;
            Finish();
            return 1;
        }
        if (Count() <= m_First + m_Min) return Refuse();
        int cur = row == -1 ? m_Cur : row;
        int removed = 0;
        size_t i = 0;
        while (i < m_Flags.size()) {
            if (Count() <= m_First + m_Min) break;
            int r = static_cast<int>(i);
            if ((onlyThatRow && r != cur) || !IsRecordRow(r) || !m_Flags[i]) {
                ++i;
                continue;
            }
            w.erase(w.begin() + (m_First + r));
            m_Flags.erase(m_Flags.begin() + static_cast<long>(i));
            if (i < m_LastFlags.size()) m_LastFlags.erase(m_LastFlags.begin() + static_cast<long>(i));
            if (r < cur) --cur;
            ++removed;
            if (onlyThatRow) break;
        }
        if (removed == 0) return Refuse();
        for (size_t k = 0; k < m_Flags.size(); ++k) m_Flags[k] = (static_cast<int>(k) == cur) ? 1 : 0;
        if (IsRecordRow(cur)) {
            if (m_Edit) *m_Edit = Record(cur);
        } else {
            if (m_Edit) *m_Edit = m_Default;
            if (RecordRows() == 0) cur = -1;
        }
        m_Cur = cur;
        m_Anchor = cur;
        Finish();
        return 1;
    }

    // The data count: n records shown (first shown index + n in all).
    int SetCount(int n) {
        if (!m_Work || n < m_Min || n > m_Max || n < 0) return Refuse();
        m_Work->Std().resize(static_cast<size_t>(m_First + n), m_Default);
        if (m_Cur != -1 && m_First + m_Cur >= Count()) {
            m_Cur = 0;
            if (IsRecordRow(0)) {
                if (m_Edit) *m_Edit = Record(0);
            } else {
                m_Cur = -1;
                if (m_Edit) *m_Edit = m_Default;
            }
            SelectOnlyFlags(m_Cur);
        } else {
            LoadSelected();
            if (m_Multi && Rows() >= 0) {
                m_Flags.resize(static_cast<size_t>(Rows()), 0);
            }
        }
        Finish();
        return 1;
    }

    // Runs command kListCut..kListDelete; 1 when it ran.
    int Run(int command) {
        switch (command) {
        case kListCut: return Cut();
        case kListCopy: return Copy();
        case kListPaste: return Paste();
        case kListAppend: return AppendNew();
        case kListInsert: return InsertNew();
        case kListClear: return Clear();
        case kListDelete: return Delete(-1, 0);
        default: return 0;
        }
    }

private:
    T& Record(int row) { return m_Work->Std()[static_cast<size_t>(m_First + row)]; }
    // After rows came or went from outside: the selection is read again and the rows redrawn.
    void AfterRowsChanged() {
        OnSelChange();
        Redraw();
        RestoreSelection();
    }
    bool FlagSet(int row) const {
        return row >= 0 && static_cast<size_t>(row) < m_Flags.size() && m_Flags[static_cast<size_t>(row)];
    }
    static bool AnyFlag(const std::vector<int>& f) {
        for (int x : f)
            if (x) return true;
        return false;
    }
    // A new or pasted record becomes the one selected row of a multi-select list.
    void SelectOnlyFlags(int row) {
        if (!m_Multi) return;
        int rows = Rows() > 0 ? Rows() : 0;
        m_Flags.assign(static_cast<size_t>(rows), 0);
        if (row >= 0 && row < rows) m_Flags[static_cast<size_t>(row)] = 1;
        m_Anchor = row;
    }
    void Finish() {
        Redraw();
        RestoreSelection();
    }
    int Refuse() {
        if (m_View) m_View->Beep();
        return 0;
    }
    int BadRow(int row) {
        ReportListRowError(m_First + row, Count(), static_cast<int>(sizeof(T)));
        return Refuse();
    }

    cListView* m_View = nullptr;
    CheckedVector<T>* m_Source = nullptr;
    CheckedVector<T>* m_Work = nullptr;
    T* m_Edit = nullptr;
    int m_Cur = -1;
    int m_Anchor = -1;
    std::vector<int> m_Flags;
    int m_LastRow = -1;
    std::vector<int> m_LastFlags;
    int m_Top = 0;
    bool m_Multi = false;
    bool m_Numbered = false;
    int m_Min = 0;
    int m_Max = 999;
    bool m_AllowNoSel = false;
    int m_First = 0;
    int m_EndRow = 0;
    std::vector<T> m_Clipboard;
    T m_Default{};
    int m_LastOp = kOpNone;
    RowTextFn m_RowText;
    std::string m_EndRowText;
};
