// cEditCopyDlg<R>: the base of the modal dialogs that edit one record through a working copy (the
// condition and key-condition dialogs, the effect frame and sword position dialogs). The controls
// are bound to m_Work; "OK" (1000) stores them, copies the work over the record (when there is
// one) and closes with 1; "ｷｬﾝｾﾙ" (1001), Escape and the close box close with 0 and leave the
// record exactly as it was.
#pragma once

#include <windows.h>

#include "common/win/dialog.h"

template <class R>
class cEditCopyDlg : public cDialog {
public:
    enum : unsigned { kOkId = 1000, kCancelId = 1001 };

    cEditCopyDlg(int dialogId, cWindow* parent, int mode, cWindowManager* manager, cCtrl* ownerCtrl, int centre,
                 R* record)
        : cDialog(dialogId, parent, mode, manager, ownerCtrl, centre), m_lpRecord(record) {
        SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        if (m_lpRecord) m_Work = *m_lpRecord;
    }

    void OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (!AcceptCommand(wParam)) return;
        cDialog::OnCommand(wParam, lParam);
        if (HIWORD(wParam) == BN_CLICKED) {
            switch (LOWORD(wParam)) {
            case kOkId:
                StoreCtrls();
                if (m_lpRecord) *m_lpRecord = m_Work;
                Close(1);
                return;
            case kCancelId:
            case IDCANCEL:  // Escape
                Close(0);
                return;
            default:
                break;
            }
        }
        OnEditCommand(wParam);
    }

    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        const LRESULT result = OnMessage(hwnd, message, wParam, lParam);
        if (message == WM_CLOSE) {
            Close(0);
            return 1;
        }
        return result;
    }

    R* m_lpRecord = nullptr;
    R m_Work;  // what the controls show and store; copied to the record on OK

protected:
    // Every other command of the dialog's items.
    virtual void OnEditCommand(WPARAM wParam) { (void)wParam; }
};
