/*
 * Decides when a combo keeps its value in an extra row, and builds that row's text.
 */
#include "controls/logic/kept_row.h"

#include <climits>

#include "common/core/str_format.h"
#include "controls/logic/page_helpers.h"

const char kUnreadFileMark[] = "（読込不可）";

// With noneFirst, a value equal to offset is the first row and needs no kept row.
bool KeepsValue(const cKeepRule& rule, long long value, int offset) {
    return rule.standsIn && !(rule.noneFirst && value == offset);
}

std::string KeptRowText(const cKeepRule& rule, long long value) {
    const long long n = value + rule.numberOffset;
    std::string number;
    // FormatDigits takes an int, so a wider n is printed whole instead of being cut.
    if (n >= INT_MIN && n <= INT_MAX) FormatDigits(number, static_cast<int>(n), rule.digits < 0 ? 0 : rule.digits, 1, 0);
    else StrFormat(number, "%lld", n);
    std::string row;
    StrFormat(row, "%s %s", number.c_str(), kUnreadFileMark);
    return row;
}
