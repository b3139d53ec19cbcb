/*
 * Edits the item command that changes flows: two combos bound to its first two parameters, and a
 * button that opens a flow page over the command copy's flows. EditFlows passes its input to that
 * page through StageDoc, not through arguments, so the order of its steps matters.
 */
#include "entry_editors/flow/flow_change_dialog.h"

#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "common/win/window_hold.h"
#include "data/command_kinds.h"
#include "entry_editors/flow/flow_page.h"
#include "resources/resource.h"
#include "shell/globals.h"

// The positions match kAdd, kChange and kDelete below, and cFlowPage tests the same number:
// position 1 is "変更".
const std::string FlowChangeOperationNames[4] = {"追加", "変更", "削除", ""};
// Position 0 is "全て削除" and the letters start at 1, so "C" is position 3 and "Z" 26.
const std::string FlowDeleteIdNames[28] = {"全て削除", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                           "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};

namespace {
enum { kAdd = 0, kChange = 1, kDelete = 2 };
}

cFlowOperationDialog::cFlowOperationDialog(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                           cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    AddIntCombo(IDC_FLOWCHG_OPERATION, Param(0), FlowChangeOperationNames);
    AddIntCombo(IDC_FLOWCHG_ID, Param(1), FlowDeleteIdNames);
}

cFlowOperationDialog::~cFlowOperationDialog() { DeleteAndNull(m_lpFlowPage); }

void cFlowOperationDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdFieldDlg::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, ItemCommandKindTable[kItemCmdFlowChange].name.c_str());
}

void cFlowOperationDialog::OnChange() {
    const int operation = ComboPos(IDC_FLOWCHG_OPERATION);
    EnableItem(IDC_FLOWCHG_ID, operation != kAdd ? 1 : 0);
    EnableItem(IDC_FLOWCHG_FLOWS, operation != kDelete ? 1 : 0);
}

int cFlowOperationDialog::EditFlows() {
    CheckedVector<cEdFlow>& flows = Work().m_Flows.Vec();
    if (flows.Size() == 0) flows.PushBack(cEdFlow());
    // The target and the settings go in before the page is made, because its constructor copies
    // the flows and reads the operation. The target has to stay valid until RunStandAlone returns,
    // since the page's OK writes through it.
    StageDoc.m_lpFlowEditTarget = &flows;
    StageDoc.m_FlowEditSetting[0] = ComboPos(IDC_FLOWCHG_OPERATION);
    StageDoc.m_FlowEditSetting[1] = ComboPos(IDC_FLOWCHG_ID);
    DeleteAndNull(m_lpFlowPage);
    m_lpFlowPage = new (std::nothrow) cFlowPage(this, m_lpManager);
    int result = 0;
    if (!m_lpFlowPage) {
        OutOfMemory();
    } else {
        if (m_hWnd) EnableWindow(m_hWnd, FALSE);
        result = m_lpFlowPage->RunStandAlone();
        DeleteAndNull(m_lpFlowPage);
        // Enabled again before GiveActivationTo below, as a disabled window can't take the user's
        // input.
        if (m_hWnd) EnableWindow(m_hWnd, TRUE);
    }
    StageDoc.m_lpFlowEditTarget = nullptr;
    GiveActivationTo(m_hWnd);
    return result;
}

void cFlowOperationDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_FLOWCHG_FLOWS && HIWORD(wParam) == BN_CLICKED && m_bReady) {
        if (!AcceptCommand(wParam)) return;
        EditFlows();
        return;
    }
    cCmdFieldDlg::OnCommand(wParam, lParam);
}
