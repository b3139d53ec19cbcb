// A list box in memory that answers the LB_ messages as the system's LISTBOX does, for the
// record list model's tests.
#pragma once

#include <string>
#include <vector>

#include "controls/logic/list_model.h"

// Keeps a list box's state in plain fields: the row texts, plus a single current row when m_Multi
// is false or one flag per row when it is true. The view's getters and setters choose between the
// two by m_Multi, while UserClick and UserCtrlClick change that state without telling the model,
// so a test calls the model's OnSelChange itself afterwards.
class FakeListView : public cListView {
public:
    explicit FakeListView(bool multi) : m_Multi(multi) {}

    // Rows must be added through AddString, which grows m_Sel in step; GetSel indexes m_Sel by a
    // row checked against this vector.
    std::vector<std::string> items;
    int beeps = 0;
    int resets = 0;
    bool redraw = true;

    int GetCount() override { return static_cast<int>(items.size()); }
    void ResetContent() override {
        items.clear();
        m_Sel.clear();
        m_Cur = -1;
        m_Top = 0;
        m_Caret = 0;
        m_Anchor = -1;
        ++resets;
    }
    void AddString(const std::string& text) override {
        items.push_back(text);
        m_Sel.push_back(0);
    }
    // With multiple selection there is no single current row, so a caller has to use the caret
    // instead.
    int GetCurSel() override { return m_Multi ? -1 : m_Cur; }
    void SetCurSel(int row) override {
        if (m_Multi) return;
        // A row out of range clears the selection: with three rows, 3 gives -1.
        m_Cur = (row >= 0 && row < GetCount()) ? row : -1;
    }
    int GetCaretIndex() override { return m_Multi ? m_Caret : m_Cur; }
    void SetCaretIndex(int row) override {
        if (row >= 0 && row < GetCount()) m_Caret = row;
    }
    int GetAnchorIndex() override { return m_Anchor; }
    void SetAnchorIndex(int row) override {
        // Unlike the caret, the anchor accepts -1, which means none.
        if (row >= -1 && row < GetCount()) m_Anchor = row;
    }
    int GetSel(int row) override {
        if (row < 0 || row >= GetCount()) return -1;
        return m_Multi ? m_Sel[static_cast<size_t>(row)] : (row == m_Cur ? 1 : 0);
    }
    void SetSel(bool selected, int row) override {
        if (!m_Multi) return;
        // Row -1 addresses all rows at once.
        if (row == -1) {
            for (int& s : m_Sel) s = selected ? 1 : 0;
        } else if (row >= 0 && row < GetCount()) {
            m_Sel[static_cast<size_t>(row)] = selected ? 1 : 0;
        }
    }
    int GetTopIndex() override { return m_Top; }
    void SetTopIndex(int row) override {
        if (row >= 0 && row < GetCount()) m_Top = row;
    }
    void SetRedraw(bool on) override { redraw = on; }
    void Beep() override { ++beeps; }

    // What the user's clicks do.
    void UserClick(int row) {
        if (m_Multi) {
            for (int& s : m_Sel) s = 0;
            SetSel(true, row);
            m_Caret = row;
            m_Anchor = row;
        } else {
            SetCurSel(row);
        }
    }
    void UserCtrlClick(int row) {
        // The other rows keep their flags, so repeated calls build up a selection.
        SetSel(GetSel(row) <= 0, row);
        m_Caret = row;
    }
    // Rows come out in ascending order, whatever order they were clicked in.
    std::vector<int> Selected() const {
        std::vector<int> out;
        if (!m_Multi) {
            if (m_Cur >= 0) out.push_back(m_Cur);
            return out;
        }
        for (size_t i = 0; i < m_Sel.size(); ++i)
            if (m_Sel[i]) out.push_back(static_cast<int>(i));
        return out;
    }

private:
    bool m_Multi;
    std::vector<int> m_Sel;
    int m_Cur = -1;
    int m_Caret = 0;
    int m_Anchor = -1;
    int m_Top = 0;
};
