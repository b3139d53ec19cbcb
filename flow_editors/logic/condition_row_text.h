// The one-line text of a condition, used by every condition list (appearance conditions of
// blocks, charas and items; the basic conditions of a flow): the kind's name, then a sentence
// built from the condition's fields, e.g. "ステータス条件 ： 主人公 の HP が 50 以上".
#pragma once

#include <string>

#include "data/condition.h"
#include "flow_editors/logic/row_text_sources.h"

// What a condition row reads besides the record: the three subject words of the open window
// (subjects 0, 1 and 2) and the variable names.
struct cConditionRowWords {
    const std::string* subjects = nullptr;  // three words; null: every subject word is empty
    const CheckedVector<cEdVarName>* commonVars = nullptr;
    const CheckedVector<cEdVarName>* stageVars = nullptr;
};

// The subject words for a block's (or an item's appearance) lists and for a chara's lists.
extern const std::string* const BlockConditionSubjects;  // "主人公", "ターゲット", "システム"
extern const std::string* const CharaConditionSubjects;  // "自分", "ターゲット", "システム"

// The row callback of the condition lists (the row index is not used). A kind outside 1..7
// shows only its name, which is empty for 0 and for kinds beyond the table.
void ConditionRowText(std::string& out, int row, const cEdCondition& condition, const cConditionRowWords& words);
