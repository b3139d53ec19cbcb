/*
 * Paints one chara into a preview's back buffer and presents it, doing nothing without a window or
 * a bitmap.
 */
#include "entry_editors/chara/chara_preview.h"

#include "controls/ctrl_simple.h"
#include "data/chara.h"
#include "stage_editor/cell_drawing.h"

void DrawCharaPreview(cCtrlBitmap& preview, const cEdChara& chara) {
    if (!preview.m_hWnd || preview.Back().IsEmpty()) return;
    preview.Back().Fill(RGB(0, 0, 0));
    DrawCharaCell(preview.Back(), 0, 0, chara, 0);
    preview.Present();
}
