#include "flow_editors/subject_words.h"

#include "data/flow_names.h"
#include "shell/globals.h"

void FillSubjectCombo(std::vector<std::string>& rows, int withSystem) {
    rows.clear();
    const std::string* words = nullptr;
    if (StageDoc.m_lpBlockWindow) words = SubjectBlockWords;
    else if (StageDoc.m_lpCharaWindow) words = SubjectCharaWords;
    else if (StageDoc.m_lpItemWindow) words = StageDoc.m_lpFlowEditTarget ? SubjectCharaWords : SubjectBlockWords;
    if (!words) return;
    rows.push_back(words[0]);
    rows.push_back(words[1]);
    if (withSystem) rows.push_back(SubjectBlockSysWords[2]);
}
