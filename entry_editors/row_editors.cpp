#include "entry_editors/row_editors.h"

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
