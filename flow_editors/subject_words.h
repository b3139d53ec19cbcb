// The subjects a status condition or a status operation names, by the data window that is open:
// a block (and an item's own appearance) speaks of "主人公", a chara (and an item's flows run
// from its effect page) of "自分".
#pragma once

#include <string>
#include <vector>

// Empties `rows` and fills them: "主人公", "ターゲット" while a block data window is open;
// "自分", "ターゲット" while a chara data window is; for an item data window "自分", "ターゲット"
// while its effect page runs the flow-operation dialog, else "主人公", "ターゲット"; no rows
// without a data window. With `withSystem`, "システム" follows as the third row.
void FillSubjectCombo(std::vector<std::string>& rows, int withSystem);
