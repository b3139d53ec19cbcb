/*
 * Ties the items of a sword command to the fields of its cEdShot and derives the command's time
 * from the chosen sword type. The constructor makes the name rows from the database and registers
 * the items. OnLoaded locks the time edit and fills it, and OnCommand fills it again after a
 * command from the sword type combo. OnChange keeps the faction edit and the item rows in step
 * with the box and the source they depend on.
 */
#include "flow_editors/sword_dialog.h"

#include "controls/logic/numbered_names.h"
#include "controls/page_routines.h"
#include "data/command_names.h"
#include "data/data_context.h"
#include "flow_editors/shot_dialog.h"
#include "resources/resource.h"
#include "shell/globals.h"

cCmdSwordDlg::cCmdSwordDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                           cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdShot& s = Shot();
    AddRunItems();
    AddAnimeSound();
    FillNumberedNames(m_SwordRows, Database.m_SwordType, nullptr, 0, 2, 0);
    // In this command the sword type is stored in the field m_MoveType.
    AddCharCombo(IDC_SWORD_TYPE, &s.m_MoveType, &m_SwordRows);
    Keep(IDC_SWORD_TYPE, KeepWhileStandsIn(kTableSwordType, 2, 0, false));
    AddChar(IDC_SHOT_FACTION, &s.m_Faction, 0, 7, IDC_SHOT_FACTION_SPIN);
    AddCheck(IDC_SHOT_SAME_FACTION, &s.m_bSameFaction);
    AddCharCombo(IDC_SHOT_GIANT, &s.m_Giant, GiantSizeWords, 1);
    AddInt(IDC_SHOT_POWER, &s.m_Power, -999999, 999999, IDC_SHOT_POWER_SPIN);
    AddSignedChar(IDC_SHOT_IMPACT, &s.m_Impact, -20, 20, IDC_SHOT_IMPACT_SPIN);
    FillNumberedNames(m_EffectRows, Database.m_Effect, "なし", 0, 2, 0);
    AddShortCombo(IDC_SHOT_EFFECT, &s.m_Effect, &m_EffectRows);
    Keep(IDC_SHOT_EFFECT, KeepWhileStandsIn(kTableEffect, 2, 0, true));
    const bool common = StageDoc.m_DataWindowMode == kDataWindowCommonPalette;
    AddCharCombo(IDC_SHOT_ITEM_SOURCE, &s.m_ItemPalette, common ? ItemSourceWordsCommon : ItemSourceWords);
    MakeItemSourceRows(m_ItemRows, s.m_ItemPalette);
    // Remembers the source the item rows were made from; PaletteKeep takes it below, and OnChange
    // hands it to ItemSourceRule.
    m_ItemSourceShown = s.m_ItemPalette;
    AddShortCombo(IDC_SHOT_ITEM, &s.m_ItemIndex, &m_ItemRows, 1);
    Keep(IDC_SHOT_ITEM, PaletteKeep(m_ItemSourceShown, kItemSourceCommon));
    AddCheck(IDC_SHOT_TRANSPARENT, &s.m_bTransparent);
    AddChar(IDC_SHOT_Z, &s.m_Z, 0, 7, IDC_SHOT_Z_SPIN);
}

void cCmdSwordDlg::OnLoaded() {
    EnableItem(IDC_CMD_TIME, 0);
    // A table that stands in for its file may be shorter than the author's, so its size must not
    // be used to judge the stored type. Otherwise a type outside the table is cleared before the
    // time is looked up.
    if (!CurrentDataContext().StandsIn(kTableSwordType))
        ClearChoiceOutside(m_hWnd, IDC_SWORD_TYPE, Shot().m_MoveType, static_cast<int>(Database.m_SwordType.Size()));
    SwordTimeUpdate();
}

void cCmdSwordDlg::SwordTimeUpdate() {
    // The sword types standing in for their file know nothing of the author's times.
    if (CurrentDataContext().StandsIn(kTableSwordType)) return;
    const int type = ComboPos(IDC_SWORD_TYPE);
    // Without a chosen row the position is negative; the test keeps GetSwordTime from being asked
    // about a type outside the table.
    if (type < 0 || type >= static_cast<int>(Database.m_SwordType.Size())) return;
    if (cCtrlEditVal<int16_t>* time = ShortEdit(IDC_CMD_TIME))
        time->SetValue(static_cast<int16_t>(Database.GetSwordTime(type)));
}

void cCmdSwordDlg::OnChange() {
    // Ticking the box disables the faction number but does not change it here, so the number is
    // still there when the box is unticked.
    EnableItem(IDC_SHOT_FACTION, IsChecked(IDC_SHOT_SAME_FACTION) ? 0 : 1);
    ItemSourceRule(*this, IDC_SHOT_ITEM_SOURCE, IDC_SHOT_ITEM, m_ItemRows, m_ItemSourceShown);
}

void cCmdSwordDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const bool ready = m_bReady != 0;
    cCmdFieldDlg::OnCommand(wParam, lParam);
    // The notification code is not looked at, so each command from this combo writes the time
    // again; repeating it gives the same value.
    if (ready && m_bReady && m_hWnd && LOWORD(wParam) == IDC_SWORD_TYPE) SwordTimeUpdate();
}
