// cFlowOperationDialog: the dialog of the item command "フローの変更" (dialog 217). When the item
// is taken, flows of the taker are added ("追加"), changed ("変更") or deleted ("削除") by flow
// ID; for "追加" and "変更" the command carries the flows, edited with the flow page stand-alone
// ("フローの設定").
//
// The flows are edited in the dialog's copy of the command: the flow page's OK writes into that
// copy, the dialog's OK writes the copy over the command, and its "ｷｬﾝｾﾙ" or close box drops it.
#pragma once

#include <string>

#include "flow_editors/field_command_dialog.h"

class cFlowPage;

// "追加", "変更", "削除" and "全て削除", "A" .. "Z" (each ended by an empty string).
extern const std::string FlowChangeOperationNames[4];
extern const std::string FlowDeleteIdNames[28];

class cFlowOperationDialog : public cCmdFieldDlg {
public:
    cFlowOperationDialog(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                         cCtrl* ownerCtrl, int centre);
    ~cFlowOperationDialog() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // "追加": no ID, flows; "変更": both; "削除": the ID, no flows.
    void OnChange() override;

    // "フローの設定": the flow page stand-alone over the copy's flows (one default flow when it
    // has none); returns the page's result.
    int EditFlows();

    cFlowPage* m_lpFlowPage = nullptr;
};
