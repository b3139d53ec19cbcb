/*
 * Shows a sheet of graphics in a modal dialog and turns a left click into a cell number.
 * OpenGraphicCellPicker notes the target and sheet in StageDoc, then creates, runs and deletes the
 * dialog. WndProc redraws as messages arrive and, on a click, writes through the target and closes
 * with 1. PickerCellAt serves both the click and the hover frame, so the framed cell and the
 * picked number follow one rule. The remaining functions give the number range of a graphic kind
 * and show a note while the character-bitmap table stands in.
 */
#include "entry_editors/pickers/graphic_cell_picker.h"

#include <windowsx.h>

#include <climits>
#include <new>

#include "common/win/message_box.h"
#include "controls/logic/kept_row.h"
#include "data/data_context.h"
#include "data/entry_names.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"
#include "stage_editor/cell_drawing.h"

int PickerCellAt(int x, int y) {
    // Negative points are refused before the division: -5 / 32 truncates to 0 and would otherwise
    // count as the first column or row.
    if (x < 0 || y < 0 || x >= kPickerWidth || y >= kPickerHeight) return -1;
    // Numbers run down a column before moving right: point (70, 40) is column 2, row 1, so 2 * 15
    // + 1 = 31.
    return (x / kPickerCell) * kPickerRows + y / kPickerCell;
}

int GraphicNumberMax(int graphicKind) {
    if (graphicKind != kGraphicKindBmp) return kPickerColumns * kPickerRows - 1;
    // While the table stands in, its size says nothing of the author's bitmaps: any number stays.
    if (CurrentDataContext().StandsIn(kTableBmpCharaExc)) return SHRT_MAX;
    const int last = static_cast<int>(Database.m_BmpCharaExc.Size()) - 1;
    return last < 1 ? 1 : last;
}

void ShowUnreadBitmapNote(HWND dialog, int graphicKind) {
    HWND note = dialog ? GetDlgItem(dialog, IDC_GRAPHIC_UNREAD) : nullptr;
    if (!note) return;
    const bool unread = graphicKind == kGraphicKindBmp && CurrentDataContext().StandsIn(kTableBmpCharaExc);
    if (unread) SetWindowTextA(note, (GraphicKindNames[kGraphicKindBmp] + " " + kUnreadFileMark).c_str());
    ShowWindow(note, unread ? SW_SHOW : SW_HIDE);
}

cGraphicCellPicker::cGraphicCellPicker(cWindow* parent, cWindowManager* manager, cCtrl* ownerCtrl, int16_t* target,
                                       int sheet)
    : cDialog(IDD_GRAPHIC_PICKER, parent, 1, manager, ownerCtrl, 1), m_lpTarget(target), m_Sheet(sheet) {
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_Canvas.m_Desc.Init(IDC_PICKER_CANVAS, kPickerWidth, kPickerHeight);
}

cGraphicCellPicker::~cGraphicCellPicker() = default;

void cGraphicCellPicker::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    // The client is the canvas exactly, whatever the dialog font makes of the template.
    SetClientSize(kPickerWidth, kPickerHeight);
    Place();
    AttachCanvas(m_Canvas);
    // With the canvas at the client origin, the dialog's click coordinates are canvas coordinates
    // too, and WndProc can pass them on unconverted.
    m_Canvas.m_Ctrl.MoveTo(0, 0);
    UpdateCtrls();
    // Set last, because messages already arrive while the controls are being made; until then Draw
    // returns at once and a click picks nothing.
    m_bReady = 1;
}

LRESULT cGraphicCellPicker::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = cDialog::WndProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
    case WM_NCDESTROY:
        // Leaves before Draw, so nothing is painted on a window that is being destroyed.
        return result;
    case WM_CLOSE:
        Close(0);
        return TRUE;
    default:
        break;
    }
    // Drawing after each remaining message lets the frame follow the mouse without a timer.
    Draw();
    if (message == WM_LBUTTONDOWN && m_bReady) {
        // The click's own position decides: a click outside the canvas picks nothing.
        const int cell = PickerCellAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (cell >= 0) {
            if (m_lpTarget) *m_lpTarget = static_cast<int16_t>(cell);
            Close(1);
        }
    }
    return result;
}

void cGraphicCellPicker::Draw() {
    cCtrlBitmap& canvas = m_Canvas.m_Ctrl;
    if (!m_hWnd || !m_bReady || !canvas.m_hWnd || canvas.Back().IsEmpty()) return;
    cSurface& back = canvas.Back();
    back.Fill(RGB(0, 0, 0));
    if (m_Sheet >= 0 && m_Sheet < kPickerSheetCount) {
        const cSurface& sheet = CommonGraphics[kPickerBlocks + m_Sheet];
        if (!sheet.IsEmpty()) back.Blt(0, 0, kPickerWidth, kPickerHeight, sheet, 0, 0, 1);
    }
    POINT mouse;
    // Cleared on each draw, so the frame disappears once the mouse leaves the canvas.
    m_Hovered = -1;
    if (GetCursorPos(&mouse) && ScreenToClient(canvas.m_hWnd, &mouse)) m_Hovered = PickerCellAt(mouse.x, mouse.y);
    if (m_Hovered >= 0) {
        // The reverse of PickerCellAt: cell 31 gives x = 31 / 15 * 32 = 64 and y = 31 % 15 * 32 =
        // 32.
        const int x = m_Hovered / kPickerRows * kPickerCell, y = m_Hovered % kPickerRows * kPickerCell;
        HDC dc = back.Dc();
        PatBlt(dc, x, y, kPickerCell, 2, WHITENESS);
        PatBlt(dc, x, y + kPickerCell - 2, kPickerCell, 2, WHITENESS);
        PatBlt(dc, x, y, 2, kPickerCell, WHITENESS);
        PatBlt(dc, x + kPickerCell - 2, y, 2, kPickerCell, WHITENESS);
        // GDI may batch the PatBlt calls; the flush completes them before the surface is
        // presented.
        GdiFlush();
    }
    canvas.Present();
}

int OpenGraphicCellPicker(int16_t* target, int sheet, cWindow* parent, cCtrl* ownerCtrl) {
    StageDoc.m_lpPickTarget = target;
    StageDoc.m_PickSheet = sheet;
    cGraphicCellPicker* picker = new (std::nothrow) cGraphicCellPicker(parent, &WindowManager, ownerCtrl, target, sheet);
    if (!picker) {
        OutOfMemory();
        StageDoc.m_lpPickTarget = nullptr;
        return 0;
    }
    const int result = picker->DoModal(0);
    delete picker;
    // Cleared on this exit as on the failed allocation, so StageDoc keeps no pointer to a caller's
    // variable after the call.
    StageDoc.m_lpPickTarget = nullptr;
    return result == 1 ? 1 : 0;
}

int PickGraphicCell(int16_t* target, int graphicKind, cWindow* parent, cCtrl* ownerCtrl) {
    // The marks sheet cannot be opened from here: as a graphic kind, its number 4 means the
    // character bitmaps.
    if (graphicKind < kGraphicKindBlock || graphicKind > kGraphicKindShot) return 0;
    return OpenGraphicCellPicker(target, graphicKind, parent, ownerCtrl);
}
