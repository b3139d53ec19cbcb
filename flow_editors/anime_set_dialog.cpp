/*
 * Sets up a one-combo dialog on the AnimeSet table, binding the choice to the command's parameter
 * 0.
 */
#include "flow_editors/anime_set_dialog.h"

#include "controls/logic/numbered_names.h"
#include "resources/resource.h"
#include "shell/globals.h"

cCmdAnimeSetDlg::cCmdAnimeSetDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                 cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    // Entry e shows as number e + 1.
    FillNumberedNames(m_Rows, Database.m_AnimeSet, nullptr, 0, 3, 1);
    // The combo is given the address of m_Rows, a member filled just above, so the captions last
    // as long as the dialog.
    AddIntCombo(IDC_CMD_ANIME_SET, Param(0), &m_Rows);
    Keep(IDC_CMD_ANIME_SET, KeepWhileStandsIn(kTableAnimeSet, 3, 1, false));
}
