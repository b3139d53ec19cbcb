// cGraphicCellPicker "グラフィック": a small modal dialog that shows one overview sheet of
// graphics (8 columns x 15 rows of 32-pixel cells; the cell in column c, row r is number
// c * 15 + r) and writes the number of the cell the user left-clicks into a 16-bit target.
//
// The "一覧" buttons of the entry pages, the command dialogs and the database pages open it
// through the two functions below, with the button as the owner control (the dialog is centred
// on it and kept inside the work area), then put the result into their number edit, which
// clamps it to its range:
//
//   if (PickGraphicCell(&number, kindOnScreen, this, &button)) numberEdit.SetValue(number);
//
// The sheets are the common graphics kPickerBlocks..kPickerMarks (shell/project_graphics.h).
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/win/dialog.h"
#include "controls/ctrl_simple.h"

// The sheets, in graphic-kind order, and the marks.
enum { kPickerSheetBlocks = 0, kPickerSheetCharas = 1, kPickerSheetItems = 2, kPickerSheetShots = 3,
       kPickerSheetMarks = 4, kPickerSheetCount = 5 };
constexpr int kPickerCell = 32;
constexpr int kPickerColumns = 8;
constexpr int kPickerRows = 15;
constexpr int kPickerWidth = kPickerColumns * kPickerCell;   // 256
constexpr int kPickerHeight = kPickerRows * kPickerCell;     // 480

// The number of the cell under a canvas point; -1 outside the 256 x 480 canvas.
int PickerCellAt(int x, int y);

class cGraphicCellPicker : public cDialog {
public:
    // Shows sheet `sheet` and writes into `target` (both may be changed before the dialog runs).
    cGraphicCellPicker(cWindow* parent, cWindowManager* manager, cCtrl* ownerCtrl, int16_t* target, int sheet);
    ~cGraphicCellPicker() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The sheet, then a white frame two pixels wide around the cell under the mouse.
    void Draw() override;

    int Hovered() const { return m_Hovered; }
    cCtrlBitmap& Canvas() { return m_Canvas.m_Ctrl; }

private:
    cCtrlBitmapEntry m_Canvas;
    int16_t* m_lpTarget = nullptr;
    int m_Sheet = 0;
    int m_Hovered = -1;
};

// Opens the picker on sheet 0..4 over `parent`, centred on `ownerCtrl`, and runs it modally.
// 1 when a cell was clicked (its number is then in *target), 0 when the dialog was closed
// without a pick or could not be made (target untouched). The target and the sheet are kept in
// the stage document while the dialog runs.
int OpenGraphicCellPicker(int16_t* target, int sheet, cWindow* parent, cCtrl* ownerCtrl);
// The picker for a graphic kind (0 block, 1 chara, 2 item, 3 shot: the sheet of that number).
// Kind 4, the character bitmaps, has no sheet: 0 at once, no dialog.
int PickGraphicCell(int16_t* target, int graphicKind, cWindow* parent, cCtrl* ownerCtrl);

// The highest graphic number of a graphic kind: 119 for the sheets; for "専用bmp" the last
// entry of the character-bitmap table, and 1 while that table has fewer than two entries (the
// number edits never get an empty range); while that table stands in for its file, the largest
// 16-bit number, so that the author's number is kept.
int GraphicNumberMax(int graphicKind);
// The note IDC_GRAPHIC_UNREAD of `dialog` beside its graphic number: shown, saying that the
// character bitmaps' table could not be read, while graphic kind `graphicKind` is "専用bmp" and
// that table stands in for its file; hidden otherwise. A dialog without the note is left alone.
void ShowUnreadBitmapNote(HWND dialog, int graphicKind);
