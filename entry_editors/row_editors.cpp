#include "entry_editors/row_editors.h"

#include "common/win/message_box.h"

cEntryRowEditors EntryRowEditors;

void ConditionRow(std::string* text, int index, cEdCondition* record) {
    if (EntryRowEditors.conditionText) EntryRowEditors.conditionText(text, index, record);
    else if (text) text->clear();
}

void KeyCondRow(std::string* text, int index, cEdKeyCond* record) {
    if (EntryRowEditors.keyCondText) EntryRowEditors.keyCondText(text, index, record);
    else if (text) text->clear();
}

void CommandRow(std::string* text, int index, cEdCommand* record) {
    if (EntryRowEditors.commandText) EntryRowEditors.commandText(text, index, record);
    else if (text) text->clear();
}

void ItemCommandRow(std::string* text, int index, cEdCommand* record) {
    if (EntryRowEditors.itemCommandText) EntryRowEditors.itemCommandText(text, index, record);
    else if (text) text->clear();
}

bool RefuseDistancePaste(cCtrlList<cEdCondition>& list, unsigned commandId) {
    const unsigned kAccelPaste = 40007, kMenuPaste = 40040;
    const unsigned char kDistanceCondition = 7;
    if (commandId != kAccelPaste && commandId != kMenuPaste) return false;
    for (const cEdCondition& c : list.Clipboard()) {
        if (c.m_Kind == kDistanceCondition) {
            ErrorMessagef("「距離条件」の貼り付けはできません！");
            return true;
        }
    }
    return false;
}
