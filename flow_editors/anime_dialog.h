// The dialog of the command "アニメの実行": an entry of the Anime table, listed from entry 1 (entry
// 0 is reserved), numbered by the entry.
#pragma once

#include <string>
#include <vector>

#include "flow_editors/field_command_dialog.h"

class cCmdAnimeDlg : public cCmdFieldDlg {
public:
    cCmdAnimeDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                 cCtrl* ownerCtrl, int centre);
    std::vector<std::string> m_Rows;
};
