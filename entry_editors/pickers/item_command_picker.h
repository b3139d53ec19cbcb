// cItemCommandPicker: the modal dialog "コマンド" that the item effect page's list opens for one
// effect command: one button per item command kind, captioned with the kind's name. A click
// makes the command that kind of the item table and runs the kind's dialog (the flow-change
// dialog for kind 1, the dialog of the matching main kind for kinds 2..21); the picker then ends
// with that dialog's result (1 OK, 0 cancelled). For an existing command the picker clicks its
// kind's button itself while it initialises, so the kind's dialog opens at once and the picker
// never shows. The close box ends it with 0.
#pragma once

#include <windows.h>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "controls/logic/edit_ctx.h"
#include "data/command_kinds.h"
#include "data/flow.h"
#include "flow_editors/command_chooser.h"
#include "flow_editors/command_kind_dialogs.h"

// The dialog of item command kind `kind` (1..21): its resource and opener, taken from the main
// kinds' table for kinds 2..21; {0, 0, null} for any other kind and while the kind has no
// dialog yet.
cCommandKindDialog ItemCommandKindDialog(int kind);

// Runs the dialog of item kind `kind` over ctx's command, placed on the effect list of the open
// item data window, with the dialog object held in `slot` while it runs. 0 without an open item
// data window or without a dialog for the kind; otherwise the dialog's result.
int OpenItemCommandDialog(int kind, cWindow* parent, const EditCtx& ctx, cWindowManager* manager, cCmdDlg** slot);

class cItemCommandPicker : public cDialog {
public:
    static constexpr int kRows = 46;
    static constexpr int kButtons = kRows - 1;

    // ownerCtrl is the effect list the picker is centred on.
    cItemCommandPicker(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                       cCtrl* ownerCtrl, int ownerFlag);
    ~cItemCommandPicker() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    EditCtx m_Ctx;
    CheckedVector<CmdButton> m_Table;
    CheckedVector<cCtrlButtonEntry> m_ButtonCtrls;
    cCmdDlg* m_Slots[kItemCommandKinds] = {};
};

// The row editor of the item effect list: the picker over ctx's command, centred on the list.
// Non-zero when accepted.
int OpenItemCommandPicker(cDialog* page, cCtrlList<cEdCommand>& list, const EditCtx& ctx);
