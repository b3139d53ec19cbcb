/*
 * Carries one command through an edit: the constructor completes and copies it, the controls work
 * on the copy, and OK writes the copy back. While the dialog runs, a command from a bound control
 * ends in OnChange, where the derived class sets its enable rules from the state on screen.
 * CanStore is the gate in front of storing.
 */
#include "flow_editors/command_dialog.h"

#include "resources/resource.h"

int cCmdDlg::ParamCount(const cEdCommand& command) {
    const CommandKindInfo* info =
        FindCommandKind(static_cast<int8_t>(command.m_bItemTable), static_cast<int8_t>(command.m_Kind));
    // An unknown kind and a count below 1 both give 0, so callers can use the result as a size.
    return info && info->count > 0 ? info->count : 0;
}

cCmdDlg::cCmdDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                 cCtrl* ownerCtrl, int centre)
    : cDialog(dialogId, parent, mode, manager, ownerCtrl, centre) {
    if (ctx) m_Ctx = *ctx;
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_lpCommand = static_cast<cEdCommand*>(m_Ctx.record);
    if (!m_lpCommand) return;
    cEdCommand& c = *m_lpCommand;
    // Initial values come before the sizing and the copy below, so the copy that the controls bind
    // to already holds them.
    if (m_Ctx.isNew) c.InitNew(static_cast<int8_t>(c.m_bItemTable), static_cast<int8_t>(c.m_Kind));
    const unsigned count = static_cast<unsigned>(ParamCount(c));
    // Missing parameters are added as zeros behind the existing ones: one value where the kind has
    // three becomes that value, 0, 0.
    if (c.m_Params.Size() < count) c.m_Params.Resize(count, 0);
    m_Work = c;
    // A command read without the parameters its kind edits gets their defaults in the copy; they
    // reach the command with OK.
    if (m_Work.UsesMove()) m_Work.EnsureMove();
    if (m_Work.UsesShot()) m_Work.EnsureShot();
}

cCmdDlg::~cCmdDlg() = default;

void cCmdDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    for (int anchor : {IDC_CMD_ANCHOR, IDC_CMD_ANCHOR2})
        if (HWND item = GetDlgItem(m_hWnd, anchor)) ShowWindow(item, SW_HIDE);
}

void cCmdDlg::FinishInit() {
    UpdateCtrls();
    OnChange();
    // Set last, so notifications raised while the controls are being filled do not run OnChange
    // from OnCommand; the one call above covers them.
    m_bReady = 1;
}

void cCmdDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_CMD_OK:
        // Asked before StoreCtrls, so a refusal leaves the working copy as it was.
        if (!CanStore()) return;
        StoreCtrls();
        if (m_lpCommand) {
            const unsigned count = static_cast<unsigned>(ParamCount(m_Work));
            if (m_Work.m_Params.Size() > count) m_Work.m_Params.Resize(count, 0);
            *m_lpCommand = m_Work;
        }
        Close(1);
        return;
    case IDC_CMD_CANCEL:
    case IDCANCEL:  // Escape
        Close(0);
        return;
    default:
        break;
    }
    if (m_bReady && CommandCtrlId(wParam)) OnChange();
}

LRESULT cCmdDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const int handled = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    return handled;
}

void cCmdDlg::EnableItem(unsigned id, int flag) {
    // An attached control is preferred to the bare window, as its own Enable also covers an
    // up-down partner.
    for (int i = 0; i < CtrlCount(); ++i) {
        cCtrl* ctrl = CtrlAt(i);
        if (ctrl && ctrl->m_Id == static_cast<unsigned short>(id)) {
            ctrl->Enable(flag);
            return;
        }
    }
    if (HWND item = m_hWnd ? GetDlgItem(m_hWnd, static_cast<int>(id)) : nullptr) EnableWindow(item, flag ? TRUE : FALSE);
}

bool cCmdDlg::IsChecked(unsigned id) const {
    HWND item = m_hWnd ? GetDlgItem(m_hWnd, static_cast<int>(id)) : nullptr;
    // A missing item counts as unchecked.
    return item && SendMessageA(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int cCmdDlg::ComboPos(unsigned id) const {
    HWND item = m_hWnd ? GetDlgItem(m_hWnd, static_cast<int>(id)) : nullptr;
    // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is chosen, so a missing item and an
    // empty choice look alike to callers.
    return item ? static_cast<int>(SendMessageA(item, CB_GETCURSEL, 0, 0)) : -1;
}
