#include "flow_editors/cond_dialog.h"

namespace {

enum : unsigned { kOk = 1000, kCancel = 1001 };

}  // namespace

cCondDlg::cCondDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                   cCtrl* ownerCtrl, int centre)
    : cDialog(dialogId, parent, mode, manager, ownerCtrl, centre) {
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (ctx) m_Ctx = *ctx;
    m_lpCond = static_cast<cEdCondition*>(m_Ctx.record);
    if (m_lpCond) m_Work = *m_lpCond;
}

cCondDlg::~cCondDlg() = default;

void cCondDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachKindCtrls();
    UpdateCtrls();
    AfterLoad();
    OnChange();
    m_bReady = 1;
}

void cCondDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kOk:
        StoreCtrls();
        if (m_lpCond) *m_lpCond = m_Work;
        Close(1);
        return;
    case kCancel:
    case IDCANCEL:  // Escape
        Close(0);
        return;
    default:
        break;
    }
    if (OnKindCommand(wParam)) return;
    if (m_bReady && CommandCtrlId(wParam)) OnChange();
}

LRESULT cCondDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const int handled = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    return handled;
}
