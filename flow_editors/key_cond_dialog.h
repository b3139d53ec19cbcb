// cKeyCondDlg: the modal dialog "キー条件" that edits one key condition of a flow: the state
// wanted of each of the 19 keys, the press-time range, the front/back reading of "→" and "←",
// and how the key tests combine. OK stores every control into the record (result 1); Cancel and
// the close box leave it as it was (result 0).
#pragma once

#include <windows.h>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "controls/edit_copy_dialog.h"
#include "controls/logic/edit_ctx.h"
#include "data/key_cond.h"

// The combo of each key, in the record's key order.
extern const unsigned KeyCondComboIds[cEdKeyCond::kKeys];

class cKeyCondDlg : public cEditCopyDlg<cEdKeyCond> {
public:
    // ctx.record is the cEdKeyCond edited (nothing is stored when it is null). ownerCtrl and
    // centre place the dialog on the list that opened it.
    cKeyCondDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                cCtrl* ownerCtrl, int centre);
    ~cKeyCondDlg() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnEditCommand(WPARAM wParam) override;
    // "to" never lies below the "from" typed; "1～∞" greys both press times.
    void UpdateEnables();

    EditCtx m_Ctx;
    CheckedVector<cCtrlEditValEntry<int16_t>> m_Edits;
    CheckedVector<cCtrlCheckEntry<uint8_t>> m_Checks;
    CheckedVector<cCtrlComboEntry<uint8_t>> m_Combos;
};

// The row editor of a key-condition list: runs the dialog over ctx's record. A new row places the
// dialog on the list; an existing one opens it without an owner. Non-zero when accepted.
int OpenKeyCondEditor(cDialog* page, cCtrlList<cEdKeyCond>& list, const EditCtx& ctx);
