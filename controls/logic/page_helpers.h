// Small routines of the pages around their controls: digit strings, wrapping an index,
// formatted appends, numbered name rows and the insert/erase additions of the checked vectors.
#pragma once

#include <string>

#include "common/core/checked_vector.h"
#include "common/core/delete_and_null.h"
#include "common/core/str_format.h"
#include "controls/logic/numeric.h"

// value written with at least `width` digits (the digit count when width is 0 or smaller);
// keepZeros 0 turns the leading zeros into blanks (the last digit stays); a negative value gets
// '-' in front, a non-negative one '+' when plusSign is set.
void FormatDigits(std::string& out, int value, int width, int keepZeros, int plusSign);
inline void FormatZeroPadded(std::string& out, int value, int width) { FormatDigits(out, value, width, 1, 0); }

// *value += step; below min it becomes max, above max it becomes min. Never overflows.
int AddWrap(int* value, int step, int min, int max);

// Appends the formatted text to s (texts of any length) and returns s.
std::string& StrAppendf(std::string& s, const char* format, ...) VX_PRINTF(2, 3);


// A copy of element inserted before index; appended when index is at or past the end (or
// negative, as a bad index never reaches the vector).
template <class T>
void InsertAt(CheckedVector<T>& v, int index, const T& element) {
    auto& s = v.Std();
    if (index < 0 || static_cast<size_t>(index) >= s.size()) s.push_back(element);
    else s.insert(s.begin() + index, element);
}
// 1 when the element at index was erased, 0 when index is not inside the vector.
template <class T>
int EraseAt(CheckedVector<T>& v, int index) {
    auto& s = v.Std();
    if (index < 0 || static_cast<size_t>(index) >= s.size()) return 0;
    s.erase(s.begin() + index);
    return 1;
}
// count erasures at index; 0 as soon as index is past the end (count 0 gives 1).
template <class T>
int EraseRange(CheckedVector<T>& v, int index, int count) {
    for (int i = 0; i < count; ++i)
        if (!EraseAt(v, index)) return 0;
    return 1;
}

// One row per record from record 1: "%s %s" of the number zero-filled to three digits and the
// record's name (nameOf(record) gives it).
template <class R, class NameOf>
void MakeNumberedNames(CheckedVector<std::string>& rows, const CheckedVector<R>& records, NameOf nameOf) {
    const auto& recs = records.Std();
    size_t n = recs.empty() ? 0 : recs.size() - 1;
    auto& out = rows.Std();
    out.assign(n, std::string());
    std::string number;
    for (size_t i = 1; i <= n; ++i) {
        FormatZeroPadded(number, static_cast<int>(i), 3);
        StrFormat(out[i - 1], "%s %s", number.c_str(), StrSafe(nameOf(recs[i])));
    }
}
