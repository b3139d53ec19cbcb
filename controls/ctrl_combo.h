// The combo box bound to a value of type T (type code 7) through a position table: position 0
// stands for the offset (and so on up), or, with a conversion table, for the table's entries.
// The items come from a name table ended by an empty string, or from a vector of strings.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/win/ctrl.h"
#include "common/win/message_box.h"
#include "controls/logic/combo_map.h"

template <class T>
struct cCtrlComboDesc {
    unsigned short id = 0;
    T* value = nullptr;
    const std::string* table = nullptr;
    const std::vector<std::string>* items = nullptr;
    int offset = 0;
    const CheckedVector<T>* conversion = nullptr;

    void Init(unsigned id_, T* value_, const std::string* table_, int offset_) {
        id = static_cast<unsigned short>(id_ & 0xFFFF);
        value = value_;
        table = table_;
        items = nullptr;
        offset = offset_;
        conversion = nullptr;
    }
    void Init(unsigned id_, T* value_, const std::vector<std::string>* items_, int offset_) {
        id = static_cast<unsigned short>(id_ & 0xFFFF);
        value = value_;
        table = nullptr;
        items = items_;
        offset = offset_;
        conversion = nullptr;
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
        // Filled before the offset is taken, so the first fill ends on position 0.
        m_Map.offset = 0;
        m_Map.table = nullptr;
        if (m_lpTable) SetItemTable(m_lpTable);
        else if (m_lpItems) SetItemVector(m_lpItems);
        m_Map.offset = desc.offset;
        m_Map.table = desc.conversion;
    }

    void DataToCtrl() override {
        if (m_lpValue) SetCurData(*m_lpValue);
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
        if (m_hWnd) SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(DataToPosWide(v)), 0);
    }
    int DataToPos(T v) const { return m_Map.DataToPos(v); }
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
        SetCurData(previous);
        Adjust();
    }
    void Refill() {
        if (m_lpTable) SetItemTable(m_lpTable);
        else if (m_lpItems) SetItemVector(m_lpItems);
    }
    // Keeps a choice inside the items: no choice, or one below or past them, becomes the nearest.
    void Adjust() {
        if (m_Map.table) {
            DebugMessagef("Adjust Err 変換テーブルポインタには未対応です");
            return;
        }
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
    int CurSel() const { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)) : -1; }
    int ItemCount() const { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0)) : 0; }

    T* m_lpValue = nullptr;
    const std::string* m_lpTable = nullptr;
    const std::vector<std::string>* m_lpItems = nullptr;
    cComboMap<T> m_Map;

private:
    int DataToPosWide(long long v) const {
        if (m_Map.table) return m_Map.DataToPos(SaturateFromWide<T>(v));
        long long pos = v - m_Map.offset;
        return (pos < 0 || pos > 0x7FFFFFFF) ? -1 : static_cast<int>(pos);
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
