/*
 * Writes a key condition as its time range followed by its pressed keys; each key is appended with
 * the judge's symbol behind it, and the surplus last symbol is cut off again.
 */
#include "flow_editors/logic/key_cond_row_text.h"

#include "flow_editors/logic/row_text_sources.h"

const std::string KeyRowNames[cEdKeyCond::kKeys] = {"方n", "←", "→", "↑", "↓", "←↑", "←↓", "→↑", "→↓", "方向",
                                                    "アn", "Z",  "X", "C",  "V",  "A",    "S",    "D",    "F"};
const std::string KeyJudgeSymbols[3] = {"+", "･", "/"};

void KeyCondRowText(std::string& out, int, const cEdKeyCond& k) {
    std::string row;
    if (k.m_bUnlimited) row = "1～∞ ： ";
    else RowAppendf(row, "%d～%d ： ", k.m_TimeFrom, k.m_TimeTo);
    static const std::string none;
    // A judge of 3 or more has no symbol, which leaves the keys separated by blanks alone.
    const std::string& symbol = k.m_Judge < 3 ? KeyJudgeSymbols[k.m_Judge] : none;
    // Names and states are read by the same index, so the shorter of the two sets the limit.
    const unsigned keys = k.m_Keys.Size() < cEdKeyCond::kKeys ? k.m_Keys.Size() : cEdKeyCond::kKeys;
    bool any = false;
    for (unsigned i = 0; i < keys; ++i) {
        if (k.m_Keys.Std()[i] != 1) continue;  // 0 "--", 2 released
        row += KeyRowNames[i];
        row += ' ';
        row += symbol;
        row += ' ';
        any = true;
    }
    // Drop the last symbol and its blank, whatever their byte length.
    if (any) row.erase(row.size() - symbol.size() - 1);
    out.swap(row);
}
