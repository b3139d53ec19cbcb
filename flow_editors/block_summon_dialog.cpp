/*
 * Adds the block mode and two fail conditions to the shared summon dialog, then enables or greys
 * items by the chosen mode.
 */
#include "flow_editors/block_summon_dialog.h"

#include "data/command_names.h"
#include "resources/resource.h"

cCmdBlockSummonDlg::cCmdBlockSummonDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                       cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdSummonDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre, &MakeSummonBlockRows) {
    cEdShot& s = Shot();
    AddCharCombo(IDC_SUMMON_MODE, &s.m_BlockSummonMode, BlockSummonTypeWords);
    AddCheck(IDC_SUMMON_FAIL_HERO, &s.m_bFailIfHero);
    AddCheck(IDC_SUMMON_FAIL_ENEMY, &s.m_bFailIfEnemy);
}

void cCmdBlockSummonDlg::OnChange() {
    // 0 summon, 1 remove, 2 summon where nothing is, remove where something is.
    const int type = ComboPos(IDC_SUMMON_MODE);
    // With no choice the position is -1 and the four items keep their state.
    if (type >= 0 && type <= 2)
        for (unsigned id : {IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_HERO, IDC_SUMMON_FAIL_ENEMY})
            EnableItem(id, type == 1 ? 0 : 1);
    // Runs after the loop, so whatever the rule sets on the palette items stands.
    PaletteRule();
}
