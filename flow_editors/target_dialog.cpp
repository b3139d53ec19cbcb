/*
 * Ties ten parameters of a target command to the dialog's items and enables those that suit the
 * chosen kind of target. The index given to Param is the place where each value is stored, so it
 * must stay with its item. OnChange switches items on and off but leaves their values alone, so
 * settings survive a change of kind.
 */
#include "flow_editors/target_dialog.h"

#include "data/flow_names.h"
#include "resources/resource.h"

namespace {
// These are compared with the combo's position, so they must follow the row order of
// TargetKindWords.
enum { kTargetHero = 0, kTargetSelf = 1, kTargetNearest = 2, kTargetById = 3 };
}

cCmdTargetDlg::cCmdTargetDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                             cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    AddIntCombo(IDC_TARGET_KIND, Param(0), TargetKindWords);
    AddInt(IDC_TARGET_FACTION, Param(1), 0, 7, IDC_TARGET_FACTION_SPIN);
    AddIntCheck(IDC_TARGET_ALL_FACTIONS, Param(2));
    AddIntCombo(IDC_TARGET_RANGE, Param(3), TargetRangeWords);
    AddIntCheck(IDC_TARGET_NOT_SELF, Param(4));
    AddIntCheck(IDC_TARGET_NOT_HIT_INVINCIBLE, Param(5));
    AddIntCheck(IDC_TARGET_NOT_PASS_INVINCIBLE, Param(6));
    AddIntCheck(IDC_TARGET_NOT_BLOCK, Param(7));
    AddIntCheck(IDC_TARGET_BY_ID, Param(8));
    AddInt(IDC_TARGET_ID, Param(9), 0, 98, IDC_TARGET_ID_SPIN);
}

void cCmdTargetDlg::OnChange() {
    // These six depend on the kind alone; range, faction and ID have conditions of their own and
    // are handled apart.
    static const unsigned kSearch[] = {IDC_TARGET_ALL_FACTIONS,        IDC_TARGET_BY_ID,
                                       IDC_TARGET_NOT_SELF,            IDC_TARGET_NOT_HIT_INVINCIBLE,
                                       IDC_TARGET_NOT_PASS_INVINCIBLE, IDC_TARGET_NOT_BLOCK};
    const int kind = ComboPos(IDC_TARGET_KIND);
    if (kind == kTargetHero || kind == kTargetSelf) {
        for (unsigned id : kSearch) EnableItem(id, 0);
        for (unsigned id : {IDC_TARGET_RANGE, IDC_TARGET_FACTION, IDC_TARGET_ID}) EnableItem(id, 0);
    } else if (kind == kTargetNearest || kind == kTargetById) {
        // With the nearest chara (2) and all factions ticked, for example, the range is enabled
        // and the faction number disabled. A position outside 0 to 3 reaches neither branch and
        // changes nothing.
        for (unsigned id : kSearch) EnableItem(id, 1);
        EnableItem(IDC_TARGET_RANGE, kind == kTargetNearest ? 1 : 0);
        EnableItem(IDC_TARGET_FACTION, IsChecked(IDC_TARGET_ALL_FACTIONS) ? 0 : 1);
        EnableItem(IDC_TARGET_ID, IsChecked(IDC_TARGET_BY_ID) ? 1 : 0);
    }
}
