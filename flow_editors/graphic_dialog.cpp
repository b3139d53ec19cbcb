/*
 * Edits a graphic as a sheet, a number and an offset in parameters 0 to 2, with a live picture of
 * the result. The sheet combo drives the rest: OnChange derives from it the number's range, the
 * offset's range and whether the list button works. The list button opens a picker whose result
 * goes back into the number edit. DrawPreview reads the controls rather than the parameters, so
 * the picture shows what is on screen at that moment.
 */
#include "flow_editors/graphic_dialog.h"

#include <algorithm>

#include "controls/page_routines.h"
#include "data/chara.h"
#include "data/entry_names.h"
#include "entry_editors/chara/chara_preview.h"
#include "entry_editors/pickers/graphic_cell_picker.h"
#include "stage_editor/cell_drawing.h"
#include "resources/resource.h"

namespace {
constexpr int kSheets = 5;  // "ブロック" .. "専用bmp"
constexpr int kPreviewCell = 32;
}  // namespace

cCmdGraphicDlg::cCmdGraphicDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                               cCtrl* ownerCtrl, int centre)
    : cCmdFieldDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    AddIntCombo(IDC_GRAPHIC_KIND, Param(0), GraphicKindNames);
    AddInt(IDC_GRAPHIC_NO, Param(1), 1, 119, IDC_GRAPHIC_NO_SPIN);
    AddInt(IDC_GRAPHIC_FRAME, Param(2), -999, 999, IDC_GRAPHIC_FRAME_SPIN);
    m_Preview.m_Desc.Init(IDC_CMD_GRAPHIC_PREVIEW, kPreviewCell, kPreviewCell);
    m_Buttons.Resize(1);
    m_Buttons.At(0).m_Desc.Init(IDC_GRAPHIC_LIST);
}

// Calls cCmdDlg directly, because cCmdFieldDlg::OnInitDialog would run AttachAll before the
// preview and the button are attached, and OnChange already enables the button. The DrawPreview
// inside that OnChange returns early as m_bReady is not yet set, so the last call draws the first
// picture.
void cCmdGraphicDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachList(m_Preview);
    AttachCtrls(m_Buttons);
    AttachAll();
    DrawPreview();
}

cCtrlEditVal<int32_t>* cCmdGraphicDlg::IntEdit(unsigned id) {
    cCtrlEditValEntry<int32_t>* e = FindCtrl(m_Ints, id);
    return e ? &e->m_Ctrl : nullptr;
}

void cCmdGraphicDlg::OnChange() {
    // A stored sheet outside the five (a damaged file) shows no choice and changes no range.
    if (!m_bReady) ClearChoiceOutside(m_hWnd, IDC_GRAPHIC_KIND, *Param(0), kSheets);
    const int sheet = ComboPos(IDC_GRAPHIC_KIND);
    if (sheet >= 0 && sheet < kSheets) {
        const bool offset = sheet == kGraphicKindChara || sheet == kGraphicKindBmp;
        EnableItem(IDC_GRAPHIC_FRAME, offset ? 1 : 0);
        cCtrlEditVal<int32_t>* frame = IntEdit(IDC_GRAPHIC_FRAME);
        if (frame && offset) {
            // Switching from the bmp sheet to the chara sheet narrows the offset from -239..239 to
            // -19..19.
            const int shift = sheet == kGraphicKindChara ? 19 : 239;
            frame->SetRange(-shift, shift);
            frame->ShowInRange();
        }
        if (cCtrlEditVal<int32_t>* number = IntEdit(IDC_GRAPHIC_NO)) {
            number->SetRange(1, GraphicNumberMax(sheet));
            number->ShowInRange();
        }
        EnableItem(IDC_GRAPHIC_LIST, sheet == kGraphicKindBmp ? 0 : 1);
        // A number of the character bitmaps stays as read while their table stands in.
        ShowUnreadBitmapNote(m_hWnd, sheet);
    }
    DrawPreview();
}

void cCmdGraphicDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_bReady && LOWORD(wParam) == IDC_GRAPHIC_LIST && HIWORD(wParam) == BN_CLICKED) {
        cCtrlEditVal<int32_t>* cell = IntEdit(IDC_GRAPHIC_NO);
        // The picker works on 16 bits, so the number is clamped first: 40000 becomes 32767 instead
        // of wrapping to a negative value.
        int16_t picked = cell ? static_cast<int16_t>(std::min(std::max(cell->GetValue(), 0), 0x7FFF)) : 0;
        cCtrlButtonEntry* button = FindCtrl(m_Buttons, IDC_GRAPHIC_LIST);
        // Sheet 4 and no choice have no overview sheet: nothing opens.
        if (cell && PickGraphicCell(&picked, ComboPos(IDC_GRAPHIC_KIND), this, button ? &button->m_Ctrl : nullptr))
            cell->SetValue(picked);
        DrawPreview();
        return;
    }
    cCmdFieldDlg::OnCommand(wParam, lParam);
}

// Redraws after every message once the dialog is ready, so typing, spinning and repainting all
// refresh the picture without a hook per control. The two destruction messages are left out
// because the controls are going away.
LRESULT cCmdGraphicDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = cCmdFieldDlg::WndProc(hwnd, message, wParam, lParam);
    if (m_bReady && m_hWnd && message != WM_DESTROY && message != WM_NCDESTROY) DrawPreview();
    return result;
}

void cCmdGraphicDlg::DrawPreview() {
    cCtrlBitmap& preview = m_Preview.m_Ctrl;
    if (!m_bReady || !preview.m_hWnd || preview.Back().IsEmpty()) return;
    const int sheet = ComboPos(IDC_GRAPHIC_KIND);
    cCtrlEditVal<int32_t>* cell = IntEdit(IDC_GRAPHIC_NO);
    cCtrlEditVal<int32_t>* offset = IntEdit(IDC_GRAPHIC_FRAME);
    // Without a valid sheet or one of the edits there is nothing to draw, so the picture is
    // blacked out rather than left showing the last graphic.
    if (sheet < 0 || sheet >= kSheets || !cell || !offset) {
        preview.Back().Fill(RGB(0, 0, 0));
        preview.Present();
        return;
    }
    // A temporary chara carries the three values to the shared chara drawing; the command is not
    // touched. The clamps keep each number within its 16-bit field.
    cEdChara chara;
    chara.m_GraphicKind = static_cast<uint8_t>(sheet);
    chara.m_Graphic = static_cast<int16_t>(std::min(std::max(cell->GetValue(), 0), 0x7FFF));
    chara.m_GraphicShift = static_cast<int16_t>(std::min(std::max(offset->GetValue(), -999), 999));
    DrawCharaPreview(preview, chara);
}
