#include "project_editors/database/effect_frame_dialog.h"

#include "project_editors/database/effect_page.h"
#include "resources/resource.h"

namespace {
enum : unsigned { kOk = 1000, kCancel = 1001 };
constexpr int kCellMax = 640;
constexpr int kTimeMax = 999;
}  // namespace

cEffectFrameDlg::cEffectFrameDlg(int dialogId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* ownerCtrl,
                                 int centre)
    : cDialog(dialogId, parent, kind, manager, ownerCtrl, centre) {
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (cEffectPage* page = dynamic_cast<cEffectPage*>(parent)) m_lpFrame = page->CurrentFrame();
    if (m_lpFrame) m_Work = *m_lpFrame;
    cCtrlEditValEntry<int> edit;
    edit.m_Desc.Init(IDC_EFFECT_FRAME_CELL, &m_Work.m_Cell, 0, kCellMax, IDC_EFFECT_FRAME_CELL_SPIN, 1);
    m_Ints.PushBack(edit);
    edit.m_Desc.Init(IDC_EFFECT_FRAME_TIME, &m_Work.m_Time, 0, kTimeMax, IDC_EFFECT_FRAME_TIME_SPIN, 1);
    m_Ints.PushBack(edit);
}

cEffectFrameDlg::~cEffectFrameDlg() = default;

void cEffectFrameDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Ints);
    UpdateCtrls();
    m_bReady = 1;
}

void cEffectFrameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    if (HIWORD(wParam) != BN_CLICKED) return;
    switch (LOWORD(wParam)) {
    case kOk:
        StoreCtrls();
        if (m_lpFrame) *m_lpFrame = m_Work;
        Close(1);
        return;
    case kCancel:
    case IDCANCEL:  // Escape
        Close(0);
        return;
    default:
        return;
    }
}

LRESULT cEffectFrameDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    return result;
}
