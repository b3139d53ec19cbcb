/*
 * Edits the screen tint through the command's parameter array and keeps a colour swatch in step
 * with the trackbars. The constructor ties the controls to the slots, OnInitDialog attaches them,
 * and OnChange greys out what restoring the colour makes pointless. The swatch has no change event
 * of its own: WndProc lets the base class handle a message first and then repaints from the
 * current trackbar positions.
 */
#include "flow_editors/screen_color_dialog.h"

#include "controls/page_routines.h"
#include "resources/resource.h"

namespace {

constexpr unsigned kScreenColorParams = 8;
constexpr int kSwatchSize = 32;

}  // namespace

cCmdScreenColorDlg::cCmdScreenColorDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                       cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdCommand& c = Work();
    // Grows a short array with zeros before the pointer to slot 0 is taken; resizing later could
    // leave the bound addresses dangling.
    if (c.m_Params.Size() < kScreenColorParams) c.m_Params.Resize(kScreenColorParams, 0);
    int32_t* p = &c.m_Params.At(0);
    m_Tracks.Resize(4);
    m_Tracks.At(0).m_Desc.Init(IDC_SCOL_RED, &p[0], 0, 255, 30, 1, IDC_SCOL_RED_EDIT);
    m_Tracks.At(1).m_Desc.Init(IDC_SCOL_GREEN, &p[1], 0, 255, 30, 1, IDC_SCOL_GREEN_EDIT);
    m_Tracks.At(2).m_Desc.Init(IDC_SCOL_BLUE, &p[2], 0, 255, 30, 1, IDC_SCOL_BLUE_EDIT);
    m_Tracks.At(3).m_Desc.Init(IDC_SCOL_STRENGTH, &p[3], 0, 100, 10, 1, IDC_SCOL_STRENGTH_EDIT);
    m_Edits.Resize(2);
    m_Edits.At(0).m_Desc.Init(IDC_CMD_TIME, &p[5], 0, 999, IDC_CMD_TIME_SPIN, 1);
    m_Edits.At(1).m_Desc.Init(IDC_SCOL_FLASH_COUNT, &p[7], 1, 99, IDC_SCOL_FLASH_COUNT_SPIN, 1);
    m_Checks.Resize(2);
    m_Checks.At(0).m_Desc.Init(IDC_SCOL_RESTORE, &p[4]);
    m_Checks.At(1).m_Desc.Init(IDC_SCOL_FLASH, &p[6]);
    m_Swatch.Resize(1);
    m_Swatch.At(0).m_Desc.Init(IDC_SCOL_SWATCH, kSwatchSize, kSwatchSize);
}

void cCmdScreenColorDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Tracks);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Swatch);
    FinishInit();
    // Comes after FinishInit because DrawSwatch does nothing until the dialog is ready.
    DrawSwatch();
}

void cCmdScreenColorDlg::OnChange() {
    cCtrlCheckEntry<int32_t>* flash = FindCtrl(m_Checks, IDC_SCOL_FLASH);
    // Inverted on purpose: a ticked restore box gives 0 and disables the colour items.
    const int colour = IsChecked(IDC_SCOL_RESTORE) ? 0 : 1;
    for (unsigned id : {IDC_SCOL_RED, IDC_SCOL_GREEN, IDC_SCOL_BLUE, IDC_SCOL_STRENGTH}) EnableItem(id, colour);
    EnableItem(IDC_SCOL_FLASH, colour);
    // Taking the tint away cannot flash.
    if (!colour && flash) flash->m_Ctrl.SetCheck(BST_UNCHECKED);
    // Read after the flash box may have been cleared, so ticking restore also disables the count
    // in the same pass.
    EnableItem(IDC_SCOL_FLASH_COUNT, IsChecked(IDC_SCOL_FLASH) ? 1 : 0);
}

COLORREF cCmdScreenColorDlg::ShownColour() {
    int rgb[3] = {0, 0, 0};
    const unsigned ids[3] = {IDC_SCOL_RED, IDC_SCOL_GREEN, IDC_SCOL_BLUE};
    for (int i = 0; i < 3; ++i) {
        if (cCtrlTrackbarEntry* t = FindCtrl(m_Tracks, ids[i])) {
            const int v = t->m_Ctrl.GetPos();
            // RGB keeps only the low byte of each part, so without the clamp 256 would turn into 0
            // and -1 into 255. A trackbar that is not found counts as 0.
            rgb[i] = v < 0 ? 0 : v > 255 ? 255 : v;
        }
    }
    return RGB(rgb[0], rgb[1], rgb[2]);
}

// Can be reached from WndProc for early or late messages, so it returns unless the dialog is
// ready, the swatch window exists and its back surface has been created.
void cCmdScreenColorDlg::DrawSwatch() {
    if (!m_bReady || m_Swatch.Size() < 1) return;
    cCtrlBitmap& swatch = m_Swatch.At(0).m_Ctrl;
    if (!swatch.m_hWnd || !IsWindow(swatch.m_hWnd) || swatch.Back().IsEmpty()) return;
    swatch.Back().Fill(RGB(0, 0, 0));
    swatch.Back().Fill(ShownColour());
    swatch.Present();
}

LRESULT cCmdScreenColorDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT handled = cCmdDlg::WndProc(hwnd, message, wParam, lParam);
    // The swatch is owner-drawn: it is painted when it asks, and again after every message the
    // dialog handled (a trackbar moved, an item changed, the dialog painted).
    if (message == WM_DRAWITEM && wParam == IDC_SCOL_SWATCH) {
        // Returning TRUE tells Windows that the draw request has been dealt with.
        DrawSwatch();
        return TRUE;
    }
    // Scroll and paint messages repaint the swatch even if the base class reports them as
    // unhandled. The two destroy messages are left out because the window is going away.
    if ((handled || message == WM_HSCROLL || message == WM_PAINT) && message != WM_DESTROY &&
        message != WM_NCDESTROY)
        DrawSwatch();
    return handled;
}
