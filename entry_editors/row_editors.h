// The row editors and row texts of the entry pages' record lists: the condition chooser, the
// key-condition dialog and the command chooser install themselves here with the one-line texts
// of their records. Without an editor, inserting and editing a row opens nothing (the inserted
// row is taken out again); without a text, the row is blank.
#pragma once

#include <string>

#include "controls/ctrl_list.h"
#include "controls/logic/edit_ctx.h"
#include "data/condition.h"
#include "data/flow.h"
#include "data/key_cond.h"

struct cEntryRowEditors {
    // Each runs the row's dialog modally over the list's page and returns non-zero when the
    // user accepted it (the record the context names has then been changed).
    int (*condition)(cDialog* page, cCtrlList<cEdCondition>& list, const EditCtx& ctx) = nullptr;
    int (*keyCond)(cDialog* page, cCtrlList<cEdKeyCond>& list, const EditCtx& ctx) = nullptr;
    int (*command)(cDialog* page, cCtrlList<cEdCommand>& list, const EditCtx& ctx) = nullptr;
    void (*conditionText)(std::string* text, int index, cEdCondition* record) = nullptr;
    void (*keyCondText)(std::string* text, int index, cEdKeyCond* record) = nullptr;
    void (*commandText)(std::string* text, int index, cEdCommand* record) = nullptr;
    // The item effect list: its row editor (the item command picker) and its row text (the
    // item kinds' summaries).
    int (*itemCommand)(cDialog* page, cCtrlList<cEdCommand>& list, const EditCtx& ctx) = nullptr;
    void (*itemCommandText)(std::string* text, int index, cEdCommand* record) = nullptr;
};
extern cEntryRowEditors EntryRowEditors;

// Row-text callbacks of the lists, through the installed texts.
void ConditionRow(std::string* text, int index, cEdCondition* record);
void KeyCondRow(std::string* text, int index, cEdKeyCond* record);
void CommandRow(std::string* text, int index, cEdCommand* record);
void ItemCommandRow(std::string* text, int index, cEdCommand* record);

// "挿入" of a list with a row editor: a default record before the current row (a beep and 0
// when the list is full), its editor opened with the new-row flag; accepted, the row after it
// becomes current; cancelled, the record is taken out again. Returns the editor's result.
template <class T>
int InsertAndEditRow(cDialog* page, cCtrlList<T>& list,
                     int (*open)(cDialog*, cCtrlList<T>&, const EditCtx&), int distance) {
    if (!list.InsertNew()) return 0;
    const int index = list.GetCurIndex();
    CheckedVector<T>* rows = list.Model().Working();
    int result = 0;
    if (open && rows && rows->InRange(index)) {
        EditCtx ctx;
        ctx.record = &rows->At(index);
        ctx.isNew = 1;
        ctx.distance = distance;
        result = open(page, list, ctx);
    }
    if (result) {
        list.Redraw();
        list.SelectNext(1);
    } else {
        list.Delete(-1, 0);
    }
    return result;
}

// "編集" or a double click: the editor of the current record row; 0 when no record row is
// current or there is no editor.
template <class T>
int EditCurrentRow(cDialog* page, cCtrlList<T>& list, int (*open)(cDialog*, cCtrlList<T>&, const EditCtx&),
                   int distance) {
    const int index = list.GetCurIndex();
    CheckedVector<T>* rows = list.Model().Working();
    if (!open || index < 0 || !rows || !rows->InRange(index)) return 0;
    EditCtx ctx;
    ctx.record = &rows->At(index);
    ctx.isNew = 0;
    ctx.distance = distance;
    const int result = open(page, list, ctx);
    if (result) {
        list.Redraw();
        list.RestoreSelection();
    }
    return result;
}

// The appearance-condition lists of blocks and items take no distance condition: a paste (the
// list's accelerator or menu id) whose clipboard holds one shows the error box and is refused
// (true then; nothing pasted).
bool RefuseDistancePaste(cCtrlList<cEdCondition>& list, unsigned commandId);

// The appearance-condition list's own commands on the block, chara and item pages: "挿入" (its
// button, the popup's "新規挿入" and Ctrl+I), "編集" and a double click through the condition
// editor, "削除" (through `remove` when the page has its own, else the list's delete) and the
// list's selection change. Ids that are not the list's are left alone.
void HandleConditionListCommand(cDialog* page, cCtrlList<cEdCondition>& list, unsigned id, unsigned code,
                                void (*remove)(cDialog* page) = nullptr);
// The appearance-condition list of a block, chara or item page once attached: its keys and popup
// menu, the clipboard the last data window left, the first row current.
void SetUpConditionList(cCtrlList<cEdCondition>& list);
