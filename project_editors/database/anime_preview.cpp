/*
 * Loads one animation into the shared AnimPreview player, reads the player's value back, and
 * paints a sample graphic with the stage editor's own cell drawing.
 */
#include "project_editors/database/anime_preview.h"

#include <windows.h>

#include "controls/ctrl_simple.h"
#include "data/chara.h"
#include "data/database_records.h"
#include "shell/globals.h"
#include "stage_editor/cell_drawing.h"

void LoadAnimPreview(const cEdAnime& anime) { AnimPreview.Load(AnimPreviewTable(anime)); }

void DrawSampleCell(cCtrlBitmap& picture, int kind, int number, int frame) {
    if (!picture.m_hWnd || picture.Back().IsEmpty()) return;
    picture.Back().Fill(RGB(0, 0, 0));
    // Kept between calls, so the fields below are assigned again each time and nothing set for the
    // previous sample carries over.
    static cEdChara chara;
    chara.m_bFaceRight = 0;
    chara.m_AnimeSet = 0;
    chara.m_GraphicKind = static_cast<uint8_t>(kind);
    chara.m_Graphic = static_cast<int16_t>(number);
    chara.m_GraphicShift = static_cast<int16_t>(frame);
    chara.m_Flight = 0;
    chara.m_Invincible = 0;
    chara.m_bBlock = 0;
    chara.m_MarkMode = 0;
    DrawCharaCell(picture.Back(), 0, 0, chara, 0);
    picture.Present();
}

int PreviewValue(int advance) {
    if (AnimPreview.Table().Empty()) return 0;
    return advance ? AnimPreview.Tick() : AnimPreview.Current();
}
