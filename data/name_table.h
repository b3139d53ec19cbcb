// Name tables: arrays of strings ended by an empty string. A combo box shows the entries before
// the empty one; the stored value is the position plus the table's offset.
#pragma once

#include <string>

// Number of entries before the first empty string.
int NameCount(const std::string* table);
// The entry at `index`, or an empty string when the index lies outside the named entries.
const std::string& NameAt(const std::string* table, int index);

// A parameter with a label and limits, as shown by the database and command dialogs: an empty
// label means the slot is not used.
struct ParamSlot {
    std::string label;
    short min;
    short max;
    short def;
};
