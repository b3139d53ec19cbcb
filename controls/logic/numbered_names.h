// Numbered name rows of the combo boxes that pick an entry of a database table or of a palette:
// "<number> <name>", the number zero-filled to a least digit count.
//
// FillNumberedNames serves every database table (AnimeSet, Anime, SwordType, Effect, CharaEffect,
// ScrEffect, Picture, Sound, Bgm): any record with a name string m_Name. The rows go into the
// vector a dialog keeps per combo (cCtrlCombo::SetItemVector shows it).
#pragma once

#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/core/str_format.h"
#include "controls/logic/page_helpers.h"

// One row per entry from `first` to the table's end: row i - first is `caption` itself when i is
// `first` and a caption is given, otherwise "%s %s" of (numberOffset + i) with at least `digits`
// digits and entry i's name. A table with no entry at or after `first` gives no rows; a negative
// first counts as 0.
template <class R>
void FillNumberedNames(std::vector<std::string>& rows, const CheckedVector<R>& table, const char* caption, int first,
                       int digits, int numberOffset) {
    const auto& entries = table.Std();
    const size_t start = first > 0 ? static_cast<size_t>(first) : 0;
    const size_t n = entries.size() > start ? entries.size() - start : 0;
    rows.assign(n, std::string());
    std::string number;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = start + k;
        if (k == 0 && caption) {
            rows[k] = caption;
            continue;
        }
        FormatDigits(number, numberOffset + static_cast<int>(i), digits, 1, 0);
        StrFormat(rows[k], "%s %s", number.c_str(), StrSafe(entries[i].m_Name));
    }
}
template <class R>
void FillNumberedNames(CheckedVector<std::string>& rows, const CheckedVector<R>& table, const char* caption, int first,
                       int digits, int numberOffset) {
    FillNumberedNames(rows.Std(), table, caption, first, digits, numberOffset);
}

// The palette entries' and variable names' rows (charas, items, blocks, cEdVarName lists): one
// row per record from record 1, the number in three digits.
template <class R>
void MakeNumberedNames(CheckedVector<std::string>& rows, const CheckedVector<R>& records) {
    FillNumberedNames(rows.Std(), records, nullptr, 1, 3, 0);
}
template <class R>
void MakeNumberedNames(std::vector<std::string>& rows, const CheckedVector<R>& records) {
    FillNumberedNames(rows, records, nullptr, 1, 3, 0);
}
