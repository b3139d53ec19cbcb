// The row a combo box adds for a reference it keeps: while the file its rows come from could not
// be read (a database table or a palette standing in for its file), the rows name the stand-in's
// entries, not the author's, and the bound value may lie past them. The combo then keeps the value
// as it was read, shown by one row more after the others: its number as the other rows number
// their entries, and kUnreadFileMark. Picking any other row stores that row's value as usual.
#pragma once

#include <string>

// What a kept row says besides the number: the rows' file could not be read. One wording for
// every window; short enough for the narrowest combo that shows a reference.
extern const char kUnreadFileMark[];

// How a combo keeps its value (cCtrlComboDesc::keep, cCtrlCombo::SetKeep).
struct cKeepRule {
    bool standsIn = false;  // the rows' file stands in: the bound value is kept
    int digits = 3;         // the rows' numbers: at least this many digits,
    int numberOffset = 0;   // the number of value v being v + numberOffset
    bool noneFirst = false;  // the first row ("なし") stands for no reference at all
};

// Whether the value `value` of a combo whose first row stands for `offset` is kept by its own row.
bool KeepsValue(const cKeepRule& rule, long long value, int offset);
// The kept row's text: "<number> （読込不可）", the number as FillNumberedNames writes it.
std::string KeptRowText(const cKeepRule& rule, long long value);

// The kept row of a combo: shown or not, the value it stands for and its position (after the
// other rows).
struct cKeptRow {
    bool shown = false;
    long long value = 0;
    int pos = -1;
};
