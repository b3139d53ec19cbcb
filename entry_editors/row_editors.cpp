/*
 * Links the record lists of the entry pages to the editors and row texts held in EntryRowEditors,
 * a table of function pointers that start out null. The row callbacks forward to the installed
 * text or blank the row. The other functions serve the appearance-condition list: they prepare it,
 * screen pastes, and route its commands to InsertAndEditRow and EditCurrentRow.
 */
#include "entry_editors/row_editors.h"

#include "common/win/message_box.h"
#include "resources/resource.h"
#include "shell/globals.h"

cEntryRowEditors EntryRowEditors;

void ConditionRow(std::string* text, int index, cEdCondition* record) {
    // The pointer is looked up on each call, so a list can be given this callback before the text
    // is installed.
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
    // Other commands leave before the clipboard is searched. The caller must ask before the list
    // gets the command, since this function only reports the refusal.
    if (commandId != kAccelPaste && commandId != kMenuPaste) return false;
    // One distance condition refuses the whole paste: with three copied conditions and one of kind
    // 7, none goes in.
    for (const cEdCondition& c : list.Clipboard()) {
        if (c.m_Kind == kDistanceCondition) {
            ErrorMessagef("「距離条件」の貼り付けはできません！");
            return true;
        }
    }
    return false;
}

void SetUpConditionList(cCtrlList<cEdCondition>& list) {
    list.SetAccelIdsDirect(IDA_LIST1_VARIABLE, ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0, 0, 0, ID_LIST1_DELETE);
    list.LoadPopupMenuDirect(IDM_LIST1_VARIABLE, ID_LIST1_POPUP_CUT, ID_LIST1_POPUP_COPY, ID_LIST1_POPUP_PASTE, 0, 0, 0,
                             ID_LIST1_POPUP_DELETE);
    list.Clipboard() = StageDoc.m_ClipConditions.Std();
    list.SelectOnly(0, 0);
}

void HandleConditionListCommand(cDialog* page, cCtrlList<cEdCondition>& list, unsigned id, unsigned code,
                                void (*remove)(cDialog* page)) {
    switch (id) {
    case IDC_APPEAR_INSERT:
    case ID_LIST1_POPUP_INSERT:  // "新規挿入"
    case ID_LIST1_INSERT:        // Ctrl+I
        // Only the button's notification code is tested. An accelerator arrives with code 1, not
        // BN_CLICKED (0), so testing every id would drop Ctrl+I.
        if (id != IDC_APPEAR_INSERT || code == BN_CLICKED) InsertAndEditRow(page, list, EntryRowEditors.condition, 0);
        break;
    case IDC_APPEAR_EDIT:
        if (code == BN_CLICKED) EditCurrentRow(page, list, EntryRowEditors.condition, 0);
        break;
    case IDC_APPEAR_DELETE:
        if (code != BN_CLICKED) break;
        if (remove)
            remove(page);
        else
            list.Delete(-1, 0);
        break;
    case IDC_APPEAR_LIST:
        if (code == LBN_SELCHANGE) list.OnSelChange();
        else if (code == LBN_DBLCLK) EditCurrentRow(page, list, EntryRowEditors.condition, 0);
        break;
    default:
        break;
    }
}
