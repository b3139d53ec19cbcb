/*
 * Binds eight parameters of the command's working copy to combos, edits and a check box, and keeps
 * the controls' enabled state in step with the two combos. The constructor sizes the parameter
 * list and describes the controls, OnInitDialog attaches them once the window exists, and OnChange
 * applies the enable rules. The descriptors point straight into the parameter list, so the list
 * must not be resized while the dialog lives.
 */
#include "flow_editors/effect_dialog.h"

#include "controls/logic/numbered_names.h"
#include "data/flow_names.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {

constexpr unsigned kEffectCommandParams = 8;
enum : int { kEffectScreenCoords = 3, kEffectStageCoords = 4 };

}  // namespace

void EnableCoordsByDisplayPosition(cCmdDlg* dialog) {
    const int position = dialog->ComboPos(IDC_FX_POSITION);
    if (position < 0 || position > kEffectStageCoords) return;
    const int coords = position >= kEffectScreenCoords ? 1 : 0;
    dialog->EnableItem(IDC_FX_X, coords);
    dialog->EnableItem(IDC_FX_Y, coords);
}

cCmdEffectDlg::cCmdEffectDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                             cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdCommand& c = Work();
    // Grown before the address below is taken, because a later resize could move the values and
    // leave the descriptors' pointers dangling. New parameters start at 0; a longer list keeps its
    // extra values.
    if (c.m_Params.Size() < kEffectCommandParams) c.m_Params.Resize(kEffectCommandParams, 0);
    int32_t* p = &c.m_Params.At(0);
    FillNumberedNames(m_EffectRows, Database.m_Effect, "エフェクトの消去", 0, 3, 0);
    if (m_EffectRows.empty()) m_EffectRows.push_back("エフェクトの消去");

    m_Combos.Resize(2);
    m_Combos.At(0).m_Desc.Init(IDC_FX_EFFECT, &p[0], &m_EffectRows, 0);
    m_Combos.At(0).m_Desc.keep = KeepWhileStandsIn(kTableEffect, 3, 0, true);
    m_Combos.At(1).m_Desc.Init(IDC_FX_POSITION, &p[1], DisplayPositionWords, 0);
    m_Edits.Resize(5);
    m_Edits.At(0).m_Desc.Init(IDC_FX_X, &p[2], 0, 511, IDC_FX_X_SPIN, 1);
    m_Edits.At(1).m_Desc.Init(IDC_FX_Y, &p[3], 0, 511, IDC_FX_Y_SPIN, 1);
    m_Edits.At(2).m_Desc.Init(IDC_FX_OFFSET_X, &p[4], -999, 999, IDC_FX_OFFSET_X_SPIN, 1);
    m_Edits.At(3).m_Desc.Init(IDC_FX_OFFSET_Y, &p[5], -999, 999, IDC_FX_OFFSET_Y_SPIN, 1);
    m_Edits.At(4).m_Desc.Init(IDC_FX_SCALE, &p[6], 1, 1000, IDC_FX_SCALE_SPIN, 1);
    m_Checks.Resize(1);
    m_Checks.At(0).m_Desc.Init(IDC_FX_PAUSE, &p[7]);
}

void cCmdEffectDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Checks);
    FinishInit();
}

void cCmdEffectDlg::OnChange() {
    const int others = ComboPos(IDC_FX_EFFECT) == 0 ? 0 : 1;
    for (unsigned id : {IDC_FX_POSITION, IDC_FX_OFFSET_X, IDC_FX_OFFSET_Y, IDC_FX_SCALE, IDC_FX_PAUSE})
        EnableItem(id, others);
    // The coordinates are left out of the loop above because, with an effect chosen, they also
    // depend on the display position. With row 0 they go off whatever the position is.
    if (!others) {
        EnableItem(IDC_FX_X, 0);
        EnableItem(IDC_FX_Y, 0);
        return;
    }
    EnableCoordsByDisplayPosition(this);
}

// The pause box is read before the base sees the message, so the flag is already in the working
// copy when the base handles OK.
void cCmdEffectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // An effect that pauses the game is not run in parallel.
    if (LOWORD(wParam) == IDC_CMD_OK) Work().m_bParallel = IsChecked(IDC_FX_PAUSE) ? 0 : 1;
    cCmdDlg::OnCommand(wParam, lParam);
}
