// The dialogs of the command kinds, one table row per main kind: the chooser's button, the
// dialog resource and the opener that runs the kind's cCmdDlg class. A kind gets its dialog by
// one row here (OpenKindDialog<its class>) and its own dialog file.
#pragma once

#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "controls/logic/edit_ctx.h"
#include "data/command_kinds.h"
#include "flow_editors/command_dialog.h"

// What every kind's dialog is opened with.
struct cCmdOpen {
    int dialogId = 0;
    cWindow* parent = nullptr;  // the chooser, or the item command picker
    const EditCtx* ctx = nullptr;
    cWindowManager* manager = nullptr;
    cCtrl* owner = nullptr;     // the command list the dialog is centred over
    cCmdDlg** slot = nullptr;   // holds the dialog while it runs; null afterwards
};
using CommandDialogOpener = int (*)(const cCmdOpen& open);

// Creates the kind's dialog into the slot, runs it modally and deletes it; 1 for OK, 0 for
// "ｷｬﾝｾﾙ" or the close box (and when the dialog cannot be created: out of memory).
template <class Dlg>
int OpenKindDialog(const cCmdOpen& open) {
    cCmdDlg* local = nullptr;
    cCmdDlg*& slot = open.slot ? *open.slot : local;
    DeleteAndNull(slot);
    slot = new (std::nothrow) Dlg(open.dialogId, open.parent, 1, open.ctx, open.manager, open.owner, 1);
    if (!slot) {
        OutOfMemory();
        return 0;
    }
    const int result = slot->DoModal(0);
    DeleteAndNull(slot);
    return result;
}

struct cCommandKindDialog {
    unsigned short buttonId;   // the chooser's button of the kind
    unsigned short dialogId;   // the kind's dialog resource
    CommandDialogOpener open;  // null while the kind has no dialog
};
// Row k is main command kind k; row 0 is empty.
extern const cCommandKindDialog CommandKindDialogs[kMainCommandKinds];

// The row of a main kind; null outside 1..36.
const cCommandKindDialog* FindCommandKindDialog(int kind);
// Runs the dialog of main kind `kind` over ctx's command, placed on `owner`; 0 when the kind has
// no dialog.
int RunCommandKindDialog(int kind, cWindow* parent, const EditCtx& ctx, cWindowManager* manager, cCtrl* owner,
                         cCmdDlg** slot);
