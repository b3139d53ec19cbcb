/*
 * Counts and fetches names by scanning for the empty string that ends a table.
 */
#include "data/name_table.h"

int NameCount(const std::string* table) {
    if (!table) return 0;
    int n = 0;
    while (!table[n].empty()) ++n;
    return n;
}

const std::string& NameAt(const std::string* table, int index) {
    static const std::string empty;
    if (!table || index < 0) return empty;
    // With 3 names, index 5 stops at table[3] and reads no further.
    for (int i = 0; i < index; ++i)
        if (table[i].empty()) return empty;
    return table[index];
}
