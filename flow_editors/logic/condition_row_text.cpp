/*
 * Turns one condition record into the single line a condition list shows. ConditionRowText starts
 * with the kind's name and picks the rest by kind; status and state conditions have their own
 * helpers because their wording depends on further fields. Words come from shared tables, and an
 * index beyond its table gives an empty word, so such a record still gets a row, only with gaps.
 * The helpers append to one local string, which replaces the caller's text at the end.
 */
#include "flow_editors/logic/condition_row_text.h"

#include "controls/logic/page_helpers.h"
#include "data/condition_names.h"
#include "data/flow_names.h"
#include "data/var_name.h"

const std::string* const BlockConditionSubjects = SubjectBlockSysWords;
const std::string* const CharaConditionSubjects = SubjectCharaSysWords;

namespace {

// The helpers below return references, so the empty word must outlive the call; RowWord's
// null-table path hands out its one static string.
const std::string& Empty() { return RowWord(nullptr, 0, 0); }

const std::string& Subject(const cConditionRowWords& w, int subject) { return RowWord(w.subjects, w.subjects ? 3 : 0, subject); }
// Chara variables are numbered from 1: number 1 reads slot 0 and 8 reads slot 7, while 0 becomes
// index -1 and gives the empty word.
const std::string& CharaVar(int number) { return RowWord(CharaVarWords, 8, number - 1); }
const std::string& CharaStatus(int i) { return i >= 0 && i < kCharaStatusCount ? CharaStatusTable[i].name : Empty(); }
const std::string& SystemStatus(int i) { return i >= 0 && i < kSystemStatusCount ? SystemStatusTable[i].name : Empty(); }
const std::string& Comparison(int i) { return RowWord(ComparisonWords, i); }

const CheckedVector<cEdVarName>* VarNames(const cConditionRowWords& w, int scope) {
    if (scope == 0) return w.commonVars;
    if (scope == 1) return w.stageVars;
    return nullptr;
}

// " 「<num> <name>」" followed by `close`; nothing for a scope other than common or stage.
void AppendVar(std::string& row, const cConditionRowWords& w, int scope, int index, const char* close) {
    if (scope != 0 && scope != 1) return;
    AppendVarRef(row, " 「", index, RowName(VarNames(w, scope), index), close);
}

// Builds the sentence in three steps: left side, right side, comparison word. Each piece brings
// its own leading blank, so a step can be skipped without touching its neighbours. For example,
// common variable 3 named "A" against the range 10 to 20 gives " ： 「003 A」が 10～20" and then the
// comparison word.
void StatusRow(std::string& row, const cEdCondition& c, const cConditionRowWords& w) {
    row += " ：";
    if (c.m_LeftKind == 1) {
        AppendVar(row, w, c.m_VarScope, c.m_VarIndex, "」が");
    } else if (c.m_LeftKind == 0) {
        if (c.m_Subject == 0 || c.m_Subject == 1) {
            // Status 0 stands for a chara variable, whose number is in m_VarIndex; other values
            // index the status table directly.
            if (c.m_Status == 0)
                RowAppendf(row, " %s の 「%s」 が", Subject(w, c.m_Subject).c_str(), CharaVar(c.m_VarIndex).c_str());
            else RowAppendf(row, " %s の %s が", Subject(w, c.m_Subject).c_str(), CharaStatus(c.m_Status).c_str());
        } else if (c.m_Subject == 2) {
            RowAppendf(row, " %s が", SystemStatus(c.m_Status).c_str());
        }
    }
    switch (c.m_RightKind) {
        case 0: RowAppendf(row, " %d", c.m_Value); break;
        case 1: RowAppendf(row, " %d～%d", c.m_RandomLow, c.m_RandomHigh); break;
        case 2:
            if (c.m_RightSubject == 0 || c.m_RightSubject == 1) {
                if (c.m_RightStatus == 0)
                    RowAppendf(row, " %s の 「%s」", Subject(w, c.m_RightSubject).c_str(), CharaVar(c.m_RightVarIndex).c_str());
                else
                    RowAppendf(row, " %s の %s", Subject(w, c.m_RightSubject).c_str(), CharaStatus(c.m_RightStatus).c_str());
            } else if (c.m_RightSubject == 2) {
                RowAppendf(row, " %s", SystemStatus(c.m_RightStatus).c_str());
            }
            break;
        case 3: AppendVar(row, w, c.m_RightScope, c.m_RightVarIndex, "」"); break;
        default: break;
    }
    if (c.m_bPercent) row += "%";
    RowAppendf(row, " %s", Comparison(c.m_Comparison).c_str());
}

// The value word of a state: the value minus the state's first value ("巨大化" starts at 1).
const std::string& StateValue(const StateDesc* state, int value) {
    if (!state) return Empty();
    // With offset 1, value 1 gives word 0, and value 0 gives -1, which the range check turns into
    // the empty word.
    const int i = value - state->offset;
    if (i < 0 || static_cast<size_t>(i) >= state->valueNames.size()) return Empty();
    return state->valueNames[static_cast<size_t>(i)];
}

// Here m_VarIndex holds the state's value, not a variable number, and m_Status selects the state's
// description. An index past the table leaves d null, so the name and the value word both come out
// empty.
void StateRow(std::string& row, const cEdCondition& c, const cConditionRowWords& w) {
    row += " ：";
    if (c.m_Subject == 0 || c.m_Subject == 1) {
        const StateDesc* d = c.m_Status < kCharaStateCount ? &CharaStateTable[c.m_Status] : nullptr;
        RowAppendf(row, " %s の %s が %s", Subject(w, c.m_Subject).c_str(), d ? d->name.c_str() : "",
                   StateValue(d, c.m_VarIndex).c_str());
    } else if (c.m_Subject == 2) {
        const StateDesc* d = c.m_Status < kSystemStateCount ? &SystemStateTable[c.m_Status] : nullptr;
        RowAppendf(row, " %s が %s", d ? d->name.c_str() : "", StateValue(d, c.m_VarIndex).c_str());
    }
    RowAppendf(row, " %s", Comparison(c.m_Comparison).c_str());
}

}  // namespace

void ConditionRowText(std::string& out, int, const cEdCondition& c, const cConditionRowWords& w) {
    std::string row = RowWord(CondKindNames, c.m_Kind).c_str();
    switch (c.m_Kind) {
        case cEdCondition::kCommonVar:
        case cEdCondition::kStageVar: {
            const int scope = c.m_Kind == cEdCondition::kCommonVar ? 0 : 1;
            AppendVarRef(row, " ： 「", c.m_VarIndex, RowName(VarNames(w, scope), c.m_VarIndex), "」");
            RowAppendf(row, " が %d %s", c.m_Value, Comparison(c.m_Comparison).c_str());
            break;
        }
        case cEdCondition::kCharaVar:
            RowAppendf(row, " ： キャラ変数 「%s」が %d %s", CharaVar(c.m_VarIndex).c_str(), c.m_Value,
                       Comparison(c.m_Comparison).c_str());
            break;
        case cEdCondition::kStatus: StatusRow(row, c, w); break;
        case cEdCondition::kState: StateRow(row, c, w); break;
        // m_Comparison is read as a truth word here and as a range word for the distance kind, not
        // through ComparisonWords as in the other kinds.
        case cEdCondition::kStatus3:
            RowAppendf(row, " ： %s が %s %s", Subject(w, c.m_Subject).c_str(), RowWord(CharaState3Words, c.m_Status).c_str(),
                       RowWord(TruthWords, c.m_Comparison).c_str());
            break;
        case cEdCondition::kDistance:
            RowAppendf(row, " ： %s %d %s", RowWord(DistanceDirNames, c.m_Direction).c_str(), c.m_Value,
                       RowWord(DistanceRangeNames, c.m_Comparison).c_str());
            break;
        default: break;
    }
    out.swap(row);
}
