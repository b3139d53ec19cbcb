#include "shell/row_texts.h"

#include "entry_editors/block/block_data_page.h"
#include "entry_editors/block/block_data_window.h"
#include "entry_editors/chara/chara_basic_page.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/flow/flow_page.h"
#include "entry_editors/pickers/item_command_picker.h"
#include "entry_editors/row_editors.h"
#include "flow_editors/command_chooser.h"
#include "flow_editors/cond_select_dialog.h"
#include "flow_editors/key_cond_dialog.h"
#include "flow_editors/subject_words.h"
#include "flow_editors/logic/command_row_text.h"
#include "flow_editors/logic/condition_row_text.h"
#include "flow_editors/logic/key_cond_row_text.h"
#include "shell/globals.h"

namespace {

cRowTextSources ProjectSources() {
    cRowTextSources s;
    s.database = &Database;
    s.common = {&CommonPalette.m_Blocks, &CommonPalette.m_Charas, &CommonPalette.m_Items};
    s.stage = {&Stage.m_BlockPalette, &Stage.m_CharaPalette, &Stage.m_ItemPalette};
    s.commonVars = &CommonVarNames;
    s.stageVars = &Stage.m_VarNames;
    return s;
}

void ConditionText(std::string* text, int index, cEdCondition* record) {
    if (!text) return;
    if (!record) {
        text->clear();
        return;
    }
    const cConditionRowWords words{OpenWindowConditionSubjects(), &CommonVarNames, &Stage.m_VarNames};
    ConditionRowText(*text, index, *record, words);
}

void KeyCondText(std::string* text, int index, cEdKeyCond* record) {
    if (!text) return;
    if (!record) text->clear();
    else KeyCondRowText(*text, index, *record);
}

void CommandText(std::string* text, int, cEdCommand* record) {
    if (!text) return;
    if (!record) text->clear();
    else CommandRowText(*text, *record, ProjectSources());
}

// The item effect list's rows: the summaries of the item kinds, whatever table the command names.
void ItemCommandText(std::string* text, int, cEdCommand* record) {
    if (!text) return;
    text->clear();
    if (!record || record->m_Kind >= kItemRowFormatters) return;
    if (const CommandRowFormatter f = ItemCommandRowFormatters[record->m_Kind]) f(*text, *record, ProjectSources());
}

// The condition list the condition dialogs are placed on: the chara window's basic list on its
// first tab, else its flow page's list. The block and item windows' lists are the lists that open
// the chooser, which is where the dialogs go when this names none.
cCtrl* ConditionListOfOpenWindow() {
    if (cBlockDataWindow* block = StageDoc.m_lpBlockWindow) return block->m_lpPage ? &block->m_lpPage->m_Conds.m_Ctrl : nullptr;
    cCharaDataWindow* chara = StageDoc.m_lpCharaWindow;
    if (!chara) return nullptr;
    if (chara->GetCurPage() == 0) return chara->m_lpBasic ? &chara->m_lpBasic->m_Conds.m_Ctrl : nullptr;
    return chara->m_lpFlow ? &chara->m_lpFlow->CondList() : nullptr;
}

}  // namespace

const std::string* OpenWindowConditionSubjects() {
    return OpenWindowSpeaksOfHero() ? BlockConditionSubjects : CharaConditionSubjects;
}

void InstallRowTexts() {
    EntryRowEditors.conditionText = &ConditionText;
    EntryRowEditors.keyCondText = &KeyCondText;
    EntryRowEditors.commandText = &CommandText;
    EntryRowEditors.itemCommandText = &ItemCommandText;
}

void InstallRowEditors() {
    EntryRowEditors.keyCond = &OpenKeyCondEditor;
    EntryRowEditors.command = &OpenCommandChooser;
    EntryRowEditors.itemCommand = &OpenItemCommandPicker;
    EntryRowEditors.condition = &OpenConditionEditor;
    SetCondOwnerListFinder(&ConditionListOfOpenWindow);
}
