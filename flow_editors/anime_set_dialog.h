// The dialog of the command "基本アニメセットの変更": an entry of the AnimeSet table, listed from
// entry 0 and numbered from 001.
#pragma once

#include <string>
#include <vector>

#include "flow_editors/field_command_dialog.h"

class cCmdAnimeSetDlg : public cCmdFieldDlg {
public:
    cCmdAnimeSetDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                    cCtrl* ownerCtrl, int centre);
    std::vector<std::string> m_Rows;
};
