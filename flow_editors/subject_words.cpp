/*
 * Tells the status dialogs which subject words to offer, judged by the data window pointers in
 * StageDoc, and turns a stored subject and index into a table row. The combo rows and both lookups
 * share one numbering. Rows 0 and 1 lead to the chara tables and row 2 to the system's, so the
 * order of the pushed rows must match the lookups.
 */
#include "flow_editors/subject_words.h"

#include "data/flow_names.h"
#include "shell/globals.h"

bool AnyDataWindowOpen() {
    return StageDoc.m_lpBlockWindow || StageDoc.m_lpCharaWindow || StageDoc.m_lpItemWindow;
}

bool OpenWindowSpeaksOfHero() {
    if (StageDoc.m_lpBlockWindow) return true;
    if (StageDoc.m_lpCharaWindow) return false;
    // An item's flows run from its effect page (the stand-alone flow page) speak of the item itself.
    return StageDoc.m_lpItemWindow && !StageDoc.m_lpFlowEditTarget;
}

void FillSubjectCombo(std::vector<std::string>& rows, int withSystem) {
    rows.clear();
    if (!AnyDataWindowOpen()) return;
    const std::string* words = OpenWindowSpeaksOfHero() ? SubjectBlockWords : SubjectCharaWords;
    rows.push_back(words[0]);
    rows.push_back(words[1]);
    // Taken from entry 2 of its own word table, so the system lands on row 2 (kSubjectSystem)
    // whichever pair stands above it.
    if (withSystem) rows.push_back(SubjectBlockSysWords[2]);
}

// An index equal to the table's count already gives null, so callers must test the result before
// using it.
const StatusDesc* StatusOfSubject(long long subject, long long index) {
    if (subject == 0 || subject == 1) return index >= 0 && index < kCharaStatusCount ? &CharaStatusTable[index] : nullptr;
    if (subject == 2) return index >= 0 && index < kSystemStatusCount ? &SystemStatusTable[index] : nullptr;
    return nullptr;
}

const StateDesc* StateOfSubject(long long subject, long long index) {
    if (subject == 0 || subject == 1) return index >= 0 && index < kCharaStateCount ? &CharaStateTable[index] : nullptr;
    if (subject == 2) return index >= 0 && index < kSystemStateCount ? &SystemStateTable[index] : nullptr;
    return nullptr;
}
