/*
 * Sets up a command dialog with one combo, which offers numbered names from Database.m_Anime and
 * edits parameter 0.
 */
#include "flow_editors/anime_dialog.h"

#include "controls/logic/numbered_names.h"
#include "resources/resource.h"
#include "shell/globals.h"

cCmdAnimeDlg::cCmdAnimeDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                           cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    // Filled before the combo is given the address of m_Rows.
    FillNumberedNames(m_Rows, Database.m_Anime, nullptr, 1, 3, 0);
    AddIntCombo(IDC_CMD_ANIME, Param(0), &m_Rows, 1);
    Keep(IDC_CMD_ANIME, KeepWhileStandsIn(kTableAnime, 3, 0, false));
}
