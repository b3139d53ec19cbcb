/*
 * Builds two short texts for the flow editors: a list row from a flow's command count and two
 * letters, and a fixed note chosen by trigger value.
 */
#include "entry_editors/logic/flow_row_text.h"

#include "common/core/str_format.h"
#include "data/flow.h"
#include "data/flow_names.h"

namespace {

// A letter of a table of 27 ("-" then 26 letters); "?" outside it.
const char* Letter(const std::string* table, int value) {
    if (value < 0 || value > 26) return "?";
    return table[value].c_str();
}

}  // namespace

void FlowRowText(std::string* text, int, cEdFlow* flow) {
    if (!text) return;
    if (!flow) {
        text->clear();
        return;
    }
    // Letter checks both stored values, so one outside 0..26 shows "?" instead of reading past its
    // table.
    StrFormat(*text, "×%d %s %s", static_cast<int>(flow->m_Commands.Size()), Letter(FlowGroupLetters, flow->m_Group),
              Letter(FlowIdLetters, flow->m_Id));
}

const char* TriggerNote(int trigger) {
    switch (trigger) {
    case 3: return "※実行時間0の並列実行コマンド（P-0）のみ実行可";
    case 18: return "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可";
    default: return " ";
    }
}
