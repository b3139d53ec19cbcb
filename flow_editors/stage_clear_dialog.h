// The dialog of the command "ステージクリア": where the game goes when the stage ends (the next
// stage, a stage by number or the world's end) and an optional warp on the world map.
#pragma once

#include "flow_editors/field_command_dialog.h"

class cCmdStageClearDlg : public cCmdFieldDlg {
public:
    cCmdStageClearDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                      cCtrl* ownerCtrl, int centre);
    // The number applies to "番号で指定" only, X and Y to a ticked warp.
    void OnChange() override;
};
