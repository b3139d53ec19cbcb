// The combo box bound to a value of type T (type code 7) through a position table: position 0
// stands for the offset (and so on up), or, with a conversion table, for the table's entries.
// The items come from a name table ended by an empty string, or from a vector of strings.
//
// A combo that picks an entry of a table (a database table, a palette) keeps its value while the
// table's file could not be read: the descriptor's `keep` (or SetKeep) says so and how the rows
// number the entries, and the combo then shows the value by a row of its own after the others
// (kept_row.h), which stays chosen until the author picks another row. KeepWhileStandsIn makes
// the rule from the data context.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/win/ctrl.h"
#include "common/win/message_box.h"
#include "controls/logic/combo_map.h"
#include "controls/logic/kept_row.h"
#include "data/data_context.h"

// The rule of a combo whose rows number the entries of `file` (a DatabaseTable or a StandInFile)
// as FillNumberedNames numbers them (`digits`, `numberOffset`); `noneFirst`: its first row is "なし".
// It keeps the value only while the file stands in for the current data context.
inline cKeepRule KeepWhileStandsIn(int file, int digits, int numberOffset, bool noneFirst) {
    cKeepRule rule;
    rule.standsIn = CurrentDataContext().StandsIn(file);
    rule.digits = digits;
    rule.numberOffset = numberOffset;
    rule.noneFirst = noneFirst;
    return rule;
}

template <class T>
struct cCtrlComboDesc {
    unsigned short id = 0;
    T* value = nullptr;
    const std::string* table = nullptr;
    const std::vector<std::string>* items = nullptr;
    int offset = 0;
    const CheckedVector<T>* conversion = nullptr;
    cKeepRule keep;  // set after Init: keeps the value while the rows' file stands in

    void Init(unsigned id_, T* value_, const std::string* table_, int offset_) {
        id = static_cast<unsigned short>(id_ & 0xFFFF);
        value = value_;
        table = table_;
        items = nullptr;
        offset = offset_;
        conversion = nullptr;
        keep = cKeepRule();
    }
    void Init(unsigned id_, T* value_, const std::vector<std::string>* items_, int offset_) {
        id = static_cast<unsigned short>(id_ & 0xFFFF);
        value = value_;
        table = nullptr;
        items = items_;
        offset = offset_;
        conversion = nullptr;
        keep = cKeepRule();
    }
};

template <class T>
class cCtrlCombo : public cCtrl {
public:
    cCtrlCombo() : cCtrl(kCtrlCombo) {}

    void Attach(cDialog* page, const cCtrlComboDesc<T>& desc) {
        cCtrl::Attach(page, desc.id);
        m_lpValue = desc.value;
        m_lpTable = desc.table;
        m_lpItems = desc.items;
        m_Keep = desc.keep;
        TakeKeptValue(desc.offset);
        // Filled before the offset is taken, so the first fill ends on position 0.
        m_Map.offset = 0;
        m_Map.table = nullptr;
        if (m_lpTable) SetItemTable(m_lpTable);
        else if (m_lpItems) SetItemVector(m_lpItems);
        m_Map.offset = desc.offset;
        m_Map.table = desc.conversion;
    }

    void DataToCtrl() override {
        if (!m_lpValue) return;
        ShowKept(*m_lpValue);
        SetCurData(*m_lpValue);
    }
    // Nothing chosen (or a position the conversion table lacks) leaves the bound value alone.
    void CtrlToData() override {
        if (!m_lpValue || !m_hWnd) return;
        int pos = CurSel();
        if (m_Map.PosPastTable(pos)) DebugMessagef("コンボボックスのPosToDataに失敗！");
        m_Map.StoreValue(pos, m_lpValue);
    }

    // The value the current choice stands for (offset - 1 with no choice).
    long long GetCurData() { return PosToData(CurSel()); }
    void SetCurData(long long v) {
        if (m_hWnd) SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(m_Map.DataToPos(v, ItemCount())), 0);
    }
    long long PosToData(int pos) const {
        if (m_Map.PosPastTable(pos)) DebugMessagef("コンボボックスのPosToDataに失敗！");
        return m_Map.PosToValue(pos);
    }

    void SetItemTable(const std::string* table) {
        m_lpTable = table;
        m_lpItems = nullptr;
        long long previous = GetCurData();
        Reset();
        for (int i = 0; table && !table[i].empty(); ++i) Add(table[i]);
        AddKeptRow(CountTableItems(table));
        SetCurData(previous);
        Adjust();
    }
    void SetItemVector(const std::vector<std::string>* items) {
        m_lpTable = nullptr;
        m_lpItems = items;
        long long previous = GetCurData();
        Reset();
        if (items)
            for (const std::string& s : *items) Add(s);
        AddKeptRow(items ? static_cast<int>(items->size()) : 0);
        SetCurData(previous);
        Adjust();
    }
    void Refill() {
        if (m_lpTable) SetItemTable(m_lpTable);
        else if (m_lpItems) SetItemVector(m_lpItems);
    }
    // Keeps a choice inside the items: no choice, or one below or past them, becomes the nearest.
    // The kept row stays chosen.
    void Adjust() {
        if (m_Map.table) {
            DebugMessagef("Adjust Err 変換テーブルポインタには未対応です");
            return;
        }
        if (m_Map.kept.shown && CurSel() >= 0 && CurSel() == m_Map.kept.pos) return;
        int count = m_lpTable ? CountTableItems(m_lpTable) : m_lpItems ? static_cast<int>(m_lpItems->size()) : ItemCount();
        long long target = 0;
        if (m_Map.AdjustTarget(GetCurData(), count, &target)) SetCurData(target);
    }
    void SetMin(int v) {
        if (m_Map.table) {
            DebugMessagef("SetMin Err 変換テーブルポインタには未対応です");
            return;
        }
        m_Map.offset = v;
        if (m_lpValue && static_cast<long long>(*m_lpValue) < v) *m_lpValue = SaturateFromWide<T>(v);
        Refill();
    }
    // A new rule for the value the combo is bound to now (the page's rows come from another file):
    // the page fills the items again after it.
    void SetKeep(const cKeepRule& rule) {
        m_Keep = rule;
        TakeKeptValue(m_Map.offset);
    }
    const cKeepRule& Keep() const { return m_Keep; }
    // The kept row is shown and chosen.
    bool ShowsKept() const { return m_Map.kept.shown && CurSel() >= 0 && CurSel() == m_Map.kept.pos; }

    int CurSel() const { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)) : -1; }
    int ItemCount() const { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0)) : 0; }

    T* m_lpValue = nullptr;
    const std::string* m_lpTable = nullptr;
    const std::vector<std::string>* m_lpItems = nullptr;
    cComboMap<T> m_Map;
    cKeepRule m_Keep;

private:
    // The bound value becomes the kept one when the rule keeps it (no kept row otherwise).
    void TakeKeptValue(int offset) {
        m_Map.kept = cKeptRow();
        if (!m_lpValue || !KeepsValue(m_Keep, static_cast<long long>(*m_lpValue), offset)) return;
        m_Map.kept.shown = true;
        m_Map.kept.value = static_cast<long long>(*m_lpValue);
    }
    // After the other rows (`rows` of them): the kept row.
    void AddKeptRow(int rows) {
        if (!m_Map.kept.shown) return;
        m_Map.kept.pos = rows;
        Add(KeptRowText(m_Keep, m_Map.kept.value));
    }
    // A value shown again: a reference the rule keeps becomes the kept one, shown with the unread
    // mark even where a stand-in row has its number, as the first value was (the page's record
    // changed). A row the author picked stays chosen, and the kept row stays to be picked again.
    void ShowKept(T value) {
        const long long v = static_cast<long long>(value);
        if (!m_hWnd || !KeepsValue(m_Keep, v, m_Map.offset)) return;
        const int picked = CurSel();
        if (picked >= 0 && picked != m_Map.kept.pos && picked == m_Map.RowPos(value)) return;
        if (m_Map.kept.shown) {
            if (v == m_Map.kept.value) return;
            m_Map.kept.value = v;
            SendMessageA(m_hWnd, CB_DELETESTRING, static_cast<WPARAM>(m_Map.kept.pos), 0);
            const std::string text = KeptRowText(m_Keep, v);
            SendMessageA(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(m_Map.kept.pos), reinterpret_cast<LPARAM>(text.c_str()));
            return;
        }
        const int rows = ItemCount();
        m_Map.kept.shown = true;
        m_Map.kept.value = v;
        AddKeptRow(rows);
    }
    void Reset() {
        if (m_hWnd) SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
    }
    void Add(const std::string& s) {
        if (m_hWnd) SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    }
};

template <class T>
struct cCtrlComboEntry {
    cCtrlCombo<T> m_Ctrl;
    cCtrlComboDesc<T> m_Desc;
};
