// The project's pictures loaded at start-up: the palette bitmaps, the 32 common graphics with the
// five sheets of the graphic cell picker composed from them, and the character bitmaps.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "common/core/checked_vector.h"
#include "common/win/surface.h"
#include "data/database_records.h"

constexpr int kGraphicsCount = 32;
// Indexes of the common graphics.
enum CommonGraphic {
    kGraphicStageBack = 0,     // the stage's first background picture
    kGraphicBlock = 1,         // bmp\Block.bmp
    kGraphicChara = 2,         // 2 + 2j: bmp\Character<j+1>.bmp; 3 + 2j the same mirrored
    kGraphicItem = 18,         // bmp\Item.bmp
    kGraphicItemMini = 19,
    kGraphicShot = 20,
    kGraphicMark = 21,
    kGraphicWorldBack = 22,    // the world map's background picture
    kGraphicWorldChip = 23,
    kGraphicWorldEvent = 24,
    kGraphicSymbol = 25,
    kGraphicAccessory = 26,
    kPickerBlocks = 27,        // the picker sheets, drawn from the graphics above
    kPickerCharas = 28,
    kPickerItems = 29,
    kPickerShots = 30,
    kPickerMarks = 31,
};

// The parameters each common graphic was last loaded with.
extern BmpLoadParams GraphicParams[kGraphicsCount];
// The target palette of the bitmap conversion tool, read from bmp\plt\Palette2.bmp.
extern RGBQUAD ProjectPalette[256];

// The editor palette (bmp\plt\Palette.bmp) with the transparent and mask indexes it gives, the
// conversion tool's palette (bmp\plt\Palette2.bmp) and the transparent colour of 24-bit bitmaps
// (red, green, blue). 0 after "パレットの生成に失敗！\n%s が見つかりません！" naming the file.
int LoadProjectPalettes(const uint8_t transparentRgb[3]);
// The 32 common graphics (the stage's and the world map's background pictures by the paths
// given; an empty path releases the surface). 0 after "%s が読み込めません！" for any graphic but
// the two backgrounds, whose failure is passed over.
int LoadCommonGraphics(cSurface* graphics, const std::string& stageBack, const std::string& worldBack);
// One of the two background pictures (kGraphicStageBack, kGraphicWorldBack) by its path: an empty
// path releases the surface; a failure has been named by the surface and is passed over.
void LoadBackgroundGraphic(cSurface* graphics, int index, const std::string& path);
// Draws the five picker sheets (27-31) from the loaded graphics.
void ComposePickerSheets(cSurface* graphics);
// Two surfaces per Bmp_CharaExc record: 2i the bitmap, 2i + 1 its 32-pixel column strips (a
// giant chara's strips of its size x 32) mirrored; surfaces 0 and 1 stay empty. A bitmap that
// cannot be loaded is named in one box (once, however many records name it) and its record's
// surfaces stay empty, so its charas are drawn empty; the other records are loaded all the same.
// 1 when every bitmap was loaded, 0 when any was not.
int LoadCharaBitmaps(CheckedVector<cSurface>& surfaces, const CheckedVector<cEdBmpCharaExc>& table);
