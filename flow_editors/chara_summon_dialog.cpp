/*
 * Adds faction, facing, score and time controls to the shared summon dialog, and greys the two
 * numbers that depend on another control.
 */
#include "flow_editors/chara_summon_dialog.h"

#include "data/command_names.h"
#include "resources/resource.h"

cCmdCharaSummonDlg::cCmdCharaSummonDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                       cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdSummonDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre, &MakeSummonCharaRows) {
    cEdShot& s = Shot();
    AddCharCombo(IDC_SUMMON_MODE, &s.m_SummonFaction, SummonFactionModeWords);
    AddChar(IDC_SHOT_FACTION, &s.m_Faction, 0, 8, IDC_SHOT_FACTION_SPIN);
    AddCheck(IDC_SUMMON_REVERSE, &s.m_bReverseDir);
    AddCheck(IDC_SUMMON_NO_SCORE, &s.m_bNoScore);
    AddCheck(IDC_SUMMON_TIME_ON, &s.m_bRange);
    AddShort(IDC_SUMMON_TIME, &s.m_Range, 1, 9999, IDC_SUMMON_TIME_SPIN);
}

void cCmdCharaSummonDlg::OnChange() {
    PaletteRule();
    // The box is read from the screen because the bound field follows it when OK stores the
    // controls.
    EnableItem(IDC_SUMMON_TIME, IsChecked(IDC_SUMMON_TIME_ON) ? 1 : 0);
    // The faction number counts only when chosen by number.
    const int factionMode = ComboPos(IDC_SUMMON_MODE);
    // Modes 0 and 1 grey the number and 2 enables it; -1, no choice, leaves it alone.
    if (factionMode >= 0 && factionMode <= 2) EnableItem(IDC_SHOT_FACTION, factionMode == 2 ? 1 : 0);
}
