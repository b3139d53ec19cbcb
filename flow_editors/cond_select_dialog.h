// cCondSelectDlg: the condition chooser "条件" (dialog 170), the row editor of every condition
// list. For a new row it offers the seven condition kinds as buttons; a click writes the kind
// into the row and opens that kind's dialog. For an existing row it opens the dialog of the
// row's kind at once, without showing itself. It ends with the kind dialog's result (1 stored,
// 0 cancelled).
//
// The distance condition is offered on a flow's conditions (the context's distance flag) and,
// for appearance conditions, only while the stage's current layer is the charas.
//
// The kind dialogs are placed on the condition list of the data window that is open. Without a
// data window no kind dialog opens and the result is 0.
#pragma once

#include <windows.h>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "controls/logic/edit_ctx.h"
#include "data/condition.h"

class cCondDlg;

// The chooser's buttons, kinds 1..7 in order.
extern const unsigned CondKindButtonIds[8];

class cCondSelectDlg : public cDialog {
public:
    cCondSelectDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                   cCtrl* ownerCtrl, int centre);
    ~cCondSelectDlg() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    const EditCtx& Context() const { return m_Ctx; }
    cCtrl* OwnerList() const { return m_lpOwnerList; }

    EditCtx m_Ctx;
    cCtrl* m_lpOwnerList = nullptr;  // the list that opened the chooser
    CheckedVector<cCtrlButtonEntry> m_Buttons;
    cCondDlg* m_lpKindDlgs[8] = {};  // the open kind dialog, by kind

private:
    // Redraws the lists of the page that opened the chooser.
    void Refresh();
};

// Runs the dialog of one condition kind over the chooser's condition: made into `slot` with the
// chooser as parent, placed on the owner list, run modally and deleted. 0 when no data window is
// open (nothing opens) or the dialog was cancelled. Instantiated for the seven kinds in the
// chooser's button table.
template <class Dlg>
int OpenCondKindDialog(cCondSelectDlg* chooser, cCondDlg** slot, int dialogId, cWindowManager* manager);

// The condition list of the data window that is open: which page's list the kind dialogs are
// placed on. The shell installs it (it knows the data windows); when it is not installed or
// returns null, the dialogs are placed on the list that opened the chooser.
using CondOwnerListFinder = cCtrl* (*)();
void SetCondOwnerListFinder(CondOwnerListFinder finder);

// The row editor of the condition lists: runs the chooser over ctx's record, placed on the list.
// Non-zero when the condition was stored.
int OpenConditionEditor(cDialog* page, cCtrlList<cEdCondition>& list, const EditCtx& ctx);
