/*
 * Ties the five jump parameters to a type combo and four ranged number fields, and greys three of
 * those fields unless the type is 2.
 */
#include "flow_editors/jump_dialog.h"

#include "data/command_names.h"
#include "resources/resource.h"

namespace {
constexpr int kJumpBySpeed = 2;
}

cCmdJumpDlg::cCmdJumpDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                         cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    AddIntCombo(IDC_JUMP_TYPE, Param(0), JumpTypeWords);
    AddInt(IDC_JUMP_MAX_SPEED, Param(1), 0, 200, IDC_JUMP_MAX_SPEED_SPIN);
    AddInt(IDC_JUMP_MAX_HEIGHT, Param(2), 1, 20, IDC_JUMP_MAX_HEIGHT_SPIN);
    AddInt(IDC_JUMP_MIN_SPEED, Param(3), 0, 200, IDC_JUMP_MIN_SPEED_SPIN);
    AddInt(IDC_JUMP_MIN_HEIGHT, Param(4), 1, 20, IDC_JUMP_MIN_HEIGHT_SPIN);
    AddAnimeSound();
}

void cCmdJumpDlg::OnChange() {
    const int bySpeed = ComboPos(IDC_JUMP_TYPE) == kJumpBySpeed ? 1 : 0;
    // The highest height is left out of this list: types 0 and 1 use it as their one height, type
    // 2 as its upper limit.
    for (unsigned id : {IDC_JUMP_MAX_SPEED, IDC_JUMP_MIN_SPEED, IDC_JUMP_MIN_HEIGHT}) EnableItem(id, bySpeed);
}
