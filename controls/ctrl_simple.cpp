/*
 * Gives a picture item its back surface, sized by the description or by the item itself, and
 * copies that surface to the window on request.
 */
#include "controls/ctrl_simple.h"

void cCtrlBitmap::Attach(cDialog* page, const cCtrlBitmapDesc& desc) {
    cCtrl::Attach(page, desc.id);
    m_Width = m_Height = 0;
    // Both sizes must be nonzero: 100 by 0 counts as no size and takes the client area.
    if (desc.width && desc.height) {
        Resize(desc.width, desc.height);
        m_Width = desc.width;
        m_Height = desc.height;
    } else if (m_hWnd) {
        RECT r = {0, 0, 0, 0};
        GetClientRect(m_hWnd, &r);
        m_Width = r.right - r.left;
        m_Height = r.bottom - r.top;
    }
    m_Back.Release();
    if (m_Width > 0 && m_Height > 0) m_Back.Create(m_Width, m_Height, 32, 0);
}

void cCtrlBitmap::Present() {
    if (!m_hWnd || m_Back.IsEmpty()) return;
    HDC dc = GetDC(m_hWnd);
    if (!dc) return;
    m_Back.Present(dc, 0, 0, m_Width, m_Height, 0, 0);
    ReleaseDC(m_hWnd, dc);
}
