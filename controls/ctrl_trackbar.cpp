/*
 * Keeps a trackbar and its optional number edit on the same position. Attach sets the bar up and
 * binds the edit to the same int, and SetPos then writes to both. Scrolling copies the thumb's
 * position to the edit, while CtrlToData takes it to the int.
 */
#include "controls/ctrl_trackbar.h"

#include <commctrl.h>

void cCtrlTrackbar::Attach(cDialog* page, const cCtrlTrackbarDesc& desc) {
    cCtrl::Attach(page, desc.id);
    m_lpValue = desc.value;
    m_Min = desc.min;
    m_Max = desc.max;
    m_PageSize = desc.pageSize;
    m_LineSize = desc.lineSize;
    if (m_hWnd) {
        // The two 32-bit messages: MAKELONG would cut a range beyond 16 bits.
        SendMessageA(m_hWnd, TBM_SETRANGEMIN, FALSE, m_Min);
        SendMessageA(m_hWnd, TBM_SETRANGEMAX, TRUE, m_Max);
        SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, m_PageSize);
        SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, m_LineSize);
        // Sent after the range because the trackbar clamps to it: with 0 to 10, a value of 15
        // lands on 10.
        SendMessageA(m_hWnd, TBM_SETPOS, TRUE, m_lpValue ? *m_lpValue : 0);
    }
    if (desc.editId) {
        cCtrlEditValDesc<int> edit;
        edit.Init(desc.editId, m_lpValue, m_Min, m_Max, 0, 1);
        m_Edit.Attach(page, edit);
    }
    DataToCtrl();
}

BOOL cCtrlTrackbar::Enable(int flag) {
    BOOL r = cCtrl::Enable(flag);
    if (m_Edit.m_hWnd) m_Edit.Enable(flag);
    return r;
}

void cCtrlTrackbar::SetPos(int v) {
    if (m_hWnd) SendMessageA(m_hWnd, TBM_SETPOS, TRUE, v);
    if (m_Edit.m_hWnd) m_Edit.SetValue(v);
}

int cCtrlTrackbar::GetPos() const { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, TBM_GETPOS, 0, 0)) : 0; }

void cCtrlTrackbar::DataToCtrl() { SetPos(m_lpValue ? *m_lpValue : 0); }

void cCtrlTrackbar::CtrlToData() {
    if (m_lpValue && m_hWnd) *m_lpValue = GetPos();
}

int cCtrlTrackbar::OnScroll(WPARAM, LPARAM bar) {
    // bar is the handle of the trackbar that moved, so other bars leave this edit alone.
    if (m_hWnd && reinterpret_cast<HWND>(bar) == m_hWnd && m_Edit.m_hWnd) m_Edit.SetValue(GetPos());
    return 0;
}
