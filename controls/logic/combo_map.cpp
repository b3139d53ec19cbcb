/*
 * Sizes a name table by scanning to its required empty end string.
 */
#include "controls/logic/combo_map.h"

int CountTableItems(const std::string* table) {
    if (!table) return 0;
    int n = 0;
    while (!table[n].empty()) ++n;
    return n;
}
