/*
 * Lets the user pick a command's kind and hands the command on to that kind's dialog. The
 * constructor builds a table whose row index is the kind, OnInitDialog captions or hides the
 * buttons from it, and OnCommand searches it for the clicked id. Choosing writes the kind into the
 * command before the dialog opens, and the dialog's result becomes the chooser's own. An existing
 * command takes the same path through a click sent during initialisation.
 */
#include "flow_editors/command_chooser.h"

#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/flow/flow_page.h"
#include "flow_editors/command_kind_dialogs.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {

// The buttons past the kinds: present in the dialog, never shown.
constexpr uint16_t kHiddenFirst = 1304;
constexpr uint16_t kHiddenLast = 1312;

}  // namespace

cCmdSelectDlg::cCmdSelectDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                             cCtrl* ownerCtrl, int ownerFlag)
    : cDialog(dialogId, parent, mode, manager, ownerCtrl, ownerFlag) {
    if (ctx) m_Ctx = *ctx;
    m_Table.Resize(kRows);
    for (int kind = 1; kind < kMainCommandKinds; ++kind) {
        CmdButton& row = m_Table.At(kind);
        row.buttonId = CommandKindDialogs[kind].buttonId;
        row.dialogId = CommandKindDialogs[kind].dialogId;
        row.slot = &m_Slots[kind];
        row.enabled = 1;
    }
    int index = kMainCommandKinds;
    // Rows 37 to 45 take the nine ids 1304 to 1312. Their dialogId and enabled stay 0, so
    // OnInitDialog hides the buttons and OnCommand passes over the rows.
    for (uint16_t id = kHiddenFirst; id <= kHiddenLast && index < kRows; ++id, ++index) m_Table.At(index).buttonId = id;
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_ButtonCtrls.Resize(kButtons);
    // Button i belongs to row i + 1 because row 0 has no button: button 0 is kind 1 with id 1267.
    for (int i = 0; i < kButtons; ++i) m_ButtonCtrls.At(i).m_Desc.Init(m_Table.At(i + 1).buttonId);
}

cCmdSelectDlg::~cCmdSelectDlg() {
    // OpenKindDialog empties its slot when the dialog ends, so this deletes just what is still
    // held.
    for (cCmdDlg*& slot : m_Slots) DeleteAndNull(slot);
}

void cCmdSelectDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    if (HWND anchor = GetDlgItem(m_hWnd, IDC_CMD_ANCHOR)) ShowWindow(anchor, SW_HIDE);
    AttachCtrls(m_ButtonCtrls);
    for (int i = 0; i < kButtons; ++i) {
        const CmdButton& row = m_Table.At(i + 1);
        cCtrlButton& button = m_ButtonCtrls.At(i).m_Ctrl;
        if (!button.m_hWnd) continue;
        if (row.enabled && i + 1 < kMainCommandKinds) {
            SetWindowTextA(button.m_hWnd, CommandKindTable[i + 1].name.c_str());
            // A kind whose dialog is not there yet cannot be chosen.
            button.Enable(CommandKindDialogs[i + 1].open ? 1 : 0);
        } else {
            button.Show(0);
        }
    }
    UpdateCtrls();
    cEdCommand* command = static_cast<cEdCommand*>(m_Ctx.record);
    if (!m_Ctx.isNew && command) {
        // A kind outside the table's rows shows the chooser, as kind 0 does.
        const int kind = static_cast<int8_t>(command->m_Kind);
        if (kind > 0 && kind < kMainCommandKinds) {
            if (CommandKindDialogs[kind].open) {
                // SendMessageA returns after the click has been handled, so the kind's dialog has
                // already run and closed when the next line is reached.
                SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(m_Table.At(kind).buttonId, BN_CLICKED), 0);
            } else {
                // Its dialog is not there yet: nothing to edit it with.
                Close(0);
            }
        }
    }
    m_bReady = 1;
}

cCtrl* cCmdSelectDlg::KindDialogOwner() const {
    if (StageDoc.m_lpItemWindow && StageDoc.m_lpFlowEditTarget && StageDoc.m_lpFlowPage)
        return &StageDoc.m_lpFlowPage->CommandList();
    if (StageDoc.m_lpCharaWindow && StageDoc.m_lpCharaWindow->m_lpFlow)
        return &StageDoc.m_lpCharaWindow->m_lpFlow->CommandList();
    return m_lpOwnerCtrl;
}

void cCmdSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    cDialog::OnCommand(wParam, lParam);
    if (HIWORD(wParam) != BN_CLICKED) return;
    unsigned id = LOWORD(wParam);
    if (id == IDOK) id = static_cast<unsigned>(FocusedItemId());  // Enter: the focused kind button
    if (id == IDCANCEL) {  // Escape
        Close(0);
        return;
    }
    cEdCommand* command = static_cast<cEdCommand*>(m_Ctx.record);
    for (int i = 0; i < kRows; ++i) {
        const CmdButton& row = m_Table.At(i);
        // Row 0 and the hidden rows have no dialogId, so their ids match nothing and the chooser
        // stays open.
        if (!row.buttonId || !row.dialogId || row.buttonId != id) continue;
        const cCommandKindDialog* kind = FindCommandKindDialog(i);
        if (!command || !kind || !kind->open) return;
        command->m_bItemTable = 0;
        // Table flag and kind must be set before the dialog is created: the cCmdDlg constructor
        // reads both to pick a new command's initial values and its parameter count.
        command->m_Kind = static_cast<uint8_t>(i);
        const int result = RunCommandKindDialog(i, this, m_Ctx, m_lpManager, KindDialogOwner(), row.slot);
        Close(result);
        return;
    }
}

LRESULT cCmdSelectDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const int handled = OnMessage(hwnd, message, wParam, lParam);
    // A close request goes on to the redraw below. Other messages redraw the opener's list when
    // they were handled and return 0 when not.
    if (message == WM_CLOSE) Close(0);
    else if (!handled) return 0;
    Draw();
    return 1;
}

void cCmdSelectDlg::Draw() {
    if (m_lpParentClass) m_lpParentClass->RedrawList();
    else DebugMessagef("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %u", 0u);
}

int OpenCommandChooser(cDialog* page, cCtrlList<cEdCommand>& list, const EditCtx& ctx) {
    if (!page) return 0;
    cCmdSelectDlg* chooser =
        new (std::nothrow) cCmdSelectDlg(IDD_CMD_SELECT, page, 1, &ctx, page->m_lpManager, &list, ctx.isNew ? 0 : 1);
    if (!chooser) {
        OutOfMemory();
        return 0;
    }
    // Blocks until Close is called; the result is kept in a local because the chooser is deleted
    // before returning.
    const int result = chooser->DoModal(0);
    DeleteAndNull(chooser);
    return result ? 1 : 0;
}
