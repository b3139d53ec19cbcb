/*
 * Builds a dialog over three command parameters: an entry number, a play mode and a loop flag. The
 * shared constructor points the entry combo at m_EntryRows while that list is still empty; each
 * derived constructor then fills the rows from its own table and sets the keep rule. OnInitDialog
 * attaches the descriptors afterwards, so rows and rule must be complete by the end of
 * construction.
 */
#include "flow_editors/effect_run_dialogs.h"

#include "controls/logic/numbered_names.h"
#include "data/flow_names.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {

constexpr unsigned kEffectRunParams = 3;

}  // namespace

cCmdEffectRunDlg::cCmdEffectRunDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                   cWindowManager* manager, cCtrl* ownerCtrl, int centre, unsigned entryId)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdCommand& c = Work();
    // Done before p is taken, since a later resize could move the values the descriptors point at.
    if (c.m_Params.Size() < kEffectRunParams) c.m_Params.Resize(kEffectRunParams, 0);
    int32_t* p = &c.m_Params.At(0);
    m_Combos.Resize(2);
    m_Combos.At(0).m_Desc.Init(entryId, &p[0], &m_EntryRows, 0);
    m_Combos.At(1).m_Desc.Init(IDC_FX_PLAY_MODE, &p[1], PlayModeWords, 0);
    m_Checks.Resize(1);
    m_Checks.At(0).m_Desc.Init(IDC_FX_LOOP, &p[2]);
}

void cCmdEffectRunDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Checks);
    FinishInit();
}

cCmdCharaEffectDlg::cCmdCharaEffectDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                       cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdEffectRunDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre, IDC_FX_CHARA_EFFECT) {
    FillNumberedNames(m_EntryRows, Database.m_CharaEffect, "なし", 0, 3, 0);
    // Guarantees a row 0 even when the table yields no rows, so the combo is not left empty.
    if (m_EntryRows.empty()) m_EntryRows.push_back("なし");
    m_Combos.At(0).m_Desc.keep = KeepWhileStandsIn(kTableCharaEffect, 3, 0, true);
}

cCmdScreenEffectDlg::cCmdScreenEffectDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                         cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdEffectRunDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre, IDC_FX_SCREEN_EFFECT) {
    FillNumberedNames(m_EntryRows, Database.m_ScrEffect, "なし", 0, 3, 0);
    if (m_EntryRows.empty()) m_EntryRows.push_back("なし");
    m_Combos.At(0).m_Desc.keep = KeepWhileStandsIn(kTableScrEffect, 3, 0, true);
}
