// Which data window is open, and the subjects a status condition or a status operation names by
// it: a block (and an item's own appearance) speaks of "主人公", a chara (and an item's flows run
// from its effect page) of "自分".
#pragma once

#include <string>
#include <vector>

#include "data/flow_names.h"

// The subject, left and right choices of the status condition and the status operations.
enum : int { kSubjectSystem = 2 };
enum : int { kLeftStatus = 0, kLeftVariable = 1 };
enum : int { kRightConstant = 0, kRightRandom = 1, kRightStatus = 2, kRightVariable = 3 };

// Whether a block, chara or item data window is open.
bool AnyDataWindowOpen();
// Empties `rows` and fills them: "主人公", "ターゲット" while a block data window is open;
// "自分", "ターゲット" while a chara data window is; for an item data window "自分", "ターゲット"
// while its effect page runs the flow-operation dialog, else "主人公", "ターゲット"; no rows
// without a data window. With `withSystem`, "システム" follows as the third row.
void FillSubjectCombo(std::vector<std::string>& rows, int withSystem);
// Whether the open data window speaks of "主人公" (a block, or an item's own appearance) rather
// than of "自分"; false without a data window.
bool OpenWindowSpeaksOfHero();
// The status a subject (0 and 1 a chara, 2 the system) and an index name: the chara table for a
// chara, the system's own table for "システム"; null for anything else.
const StatusDesc* StatusOfSubject(long long subject, long long index);
// The same for the states of a chara or of the system.
const StateDesc* StateOfSubject(long long subject, long long index);
