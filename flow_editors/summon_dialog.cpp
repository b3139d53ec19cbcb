/*
 * Ties the items of a summon command to the fields of its cEdShot and keeps two dependent parts in
 * step: the entry rows follow the palette, and the three parameter slots follow the formation. The
 * constructor registers the items and makes the first entry rows from the stored palette. OnLoaded
 * then sets up the slots, and OnCommand renews them after a command from the formation combo. The
 * row maker passed in decides whether blocks, charas or items are listed.
 */
#include "flow_editors/summon_dialog.h"

#include "controls/logic/numbered_names.h"
#include "data/command_names.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {
// The rows are emptied before the source is looked at, so a source other than 0 or 1 leaves an
// empty list instead of the names of the palette shown before.
template <class R>
void MakeRows(std::vector<std::string>& rows, int source, const CheckedVector<R>& common,
              const CheckedVector<R>& stage) {
    rows.clear();
    if (source == 0) MakeNumberedNames(rows, common);
    else if (source == 1) MakeNumberedNames(rows, stage);
}
}  // namespace

void MakeSummonBlockRows(std::vector<std::string>& rows, int source) {
    MakeRows(rows, source, CommonPalette.m_Blocks, Stage.m_BlockPalette);
}
void MakeSummonCharaRows(std::vector<std::string>& rows, int source) {
    MakeRows(rows, source, CommonPalette.m_Charas, Stage.m_CharaPalette);
}
void MakeSummonItemRows(std::vector<std::string>& rows, int source) {
    MakeRows(rows, source, CommonPalette.m_Items, Stage.m_ItemPalette);
}

cCmdSummonDlg::cCmdSummonDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                             cCtrl* ownerCtrl, int centre, SourceRowsMaker makeRows)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre),
      m_Formation{{IDC_SHOT_FORM_LABEL1, IDC_SHOT_FORM_LABEL2, IDC_SHOT_FORM_LABEL3},
                  {IDC_SHOT_FORM_PARAM1, IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3},
                  FormationParamTable,
                  kShotFormationCount,
                  -1},
      m_MakeRows(makeRows) {
    cEdShot& s = Shot();
    AddRunItems();
    AddAnimeSound();
    const bool common = StageDoc.m_DataWindowMode == kDataWindowCommonPalette;
    AddCharCombo(IDC_SUMMON_PALETTE, &s.m_SummonPalette, common ? PaletteSourceWordsCommon : PaletteSourceWords);
    // Records which palette the rows come from. It must be set before the next lines, since the
    // row maker and PaletteKeep both read it.
    m_SourceShown = s.m_SummonPalette;
    m_MakeRows(m_EntryRows, m_SourceShown);
    AddShortCombo(IDC_SUMMON_ENTRY, &s.m_SummonIndex, &m_EntryRows, 1);
    Keep(IDC_SUMMON_ENTRY, PaletteKeep(m_SourceShown, kPaletteSourceCommon));
    AddCharCombo(IDC_SHOT_FORMATION, &s.m_Formation, ShotFormationWords);
    const unsigned spins[3] = {IDC_SHOT_FORM_PARAM1_SPIN, IDC_SHOT_FORM_PARAM2_SPIN, IDC_SHOT_FORM_PARAM3_SPIN};
    // 0 to 999 is the range at registration; FormationUpdate later fits the slots to the formation
    // chosen.
    for (int i = 0; i < 3; ++i) {
        AddShort(m_Formation.edits[i], &s.m_FormParam[i], 0, 999, spins[i]);
        AddLabel(m_Formation.labels[i]);
    }
    AddChar(IDC_SHOT_COUNT, &s.m_Count, 1, 127, IDC_SHOT_COUNT_SPIN);
    AddCharCombo(IDC_SHOT_DIRECTION, &s.m_Direction, MoveDirectionWords);
    AddShort(IDC_SHOT_OFFSET_X, &s.m_OffsetX, -640, 640, IDC_SHOT_OFFSET_X_SPIN);
    AddCheck(IDC_SHOT_FLIP_X, &s.m_bFlipX);
    AddShort(IDC_SHOT_OFFSET_Y, &s.m_OffsetY, -640, 640, IDC_SHOT_OFFSET_Y_SPIN);
    AddCheck(IDC_SHOT_FLIP_Y, &s.m_bFlipY);
}

// The order matters: FormationUpdate reads the position shown in the combo, so a stored formation
// outside the table has to be cleared first.
void cCmdSummonDlg::OnLoaded() {
    ClearChoiceOutside(m_hWnd, IDC_SHOT_FORMATION, Shot().m_Formation, kShotFormationCount);
    FormationUpdate();
}

void cCmdSummonDlg::FormationUpdate() { SlotsUpdate(m_Formation, ComboPos(IDC_SHOT_FORMATION)); }

void cCmdSummonDlg::PaletteRule() {
    if (!m_bReady) {
        // Before the first rule: a stage palette stored in a common entry's command (only
        // "コモンパレット" offered) shows no palette; its rows and the stored value stay.
        const bool common = StageDoc.m_DataWindowMode == kDataWindowCommonPalette;
        // The last argument is the number of palettes offered. In a common entry it is 1, so a
        // stored value of 1 (the stage palette) falls outside 0 to 0 and the combo shows nothing.
        ClearChoiceOutside(m_hWnd, IDC_SUMMON_PALETTE, Shot().m_SummonPalette, common ? 1 : 2);
    }
    const int source = ComboPos(IDC_SUMMON_PALETTE);
    // With no palette shown the position is negative, and the entry rows stay as they were made.
    if (source >= 0)
        FollowSource(source, kPaletteSourceCommon, IDC_SUMMON_ENTRY, m_EntryRows, m_SourceShown, m_MakeRows);
}

void cCmdSummonDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The ready flag is taken before the base class runs, so a command that arrives during setup
    // does not touch the slots. Flag and window are tested again afterwards because the base
    // handler may have changed them.
    const bool ready = m_bReady != 0;
    cCmdFieldDlg::OnCommand(wParam, lParam);
    if (ready && m_bReady && m_hWnd && LOWORD(wParam) == IDC_SHOT_FORMATION) FormationUpdate();
}
