// The one-line text of a key condition: the press-time range ("1～∞" or "from～to"), then the
// pressed keys joined by the judge's symbol ("+" all, "･" at least one, "/" exactly one), e.g.
// "1～∞ ： → + Z".
#pragma once

#include <string>

#include "data/key_cond.h"

// The key names of the row, in key-state order.
extern const std::string KeyRowNames[cEdKeyCond::kKeys];
// The judge symbols by judge type.
extern const std::string KeyJudgeSymbols[3];

// The row callback of the key-condition list (the row index is not used).
void KeyCondRowText(std::string& out, int row, const cEdKeyCond& keyCond);
