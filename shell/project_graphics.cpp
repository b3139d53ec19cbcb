#include "shell/project_graphics.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/win/message_box.h"

BmpLoadParams GraphicParams[kGraphicsCount];

namespace {

const char kEditorPalette[] = "bmp\\plt\\Palette.bmp";
const char kConversionPalette[] = "bmp\\plt\\Palette2.bmp";

struct GraphicSource {
    const char* path;
    int mask;
    int cellWidth;
};

// The initial table: the file (or "E" for a blank sheet), its mask and its mirroring.
const GraphicSource kGraphicSources[kGraphicsCount] = {
    {"bmp\\Back.bmp", 0, 0},          // 0: replaced by the stage's first background
    {"bmp\\Block.bmp", 0, 0},         // 1
    {"bmp\\Character1.bmp", 1, 0},    {"bmp\\Character1.bmp", 1, 32},
    {"bmp\\Character2.bmp", 1, 0},    {"bmp\\Character2.bmp", 1, 32},
    {"bmp\\Character3.bmp", 1, 0},    {"bmp\\Character3.bmp", 1, 32},
    {"bmp\\Character4.bmp", 1, 0},    {"bmp\\Character4.bmp", 1, 32},
    {"bmp\\Character5.bmp", 1, 0},    {"bmp\\Character5.bmp", 1, 32},
    {"bmp\\Character6.bmp", 1, 0},    {"bmp\\Character6.bmp", 1, 32},
    {"bmp\\Character7.bmp", 1, 0},    {"bmp\\Character7.bmp", 1, 32},
    {"bmp\\Character8.bmp", 1, 0},    {"bmp\\Character8.bmp", 1, 32},
    {"bmp\\Item.bmp", 1, 0},          // 18
    {"bmp\\Item_Mini.bmp", 1, 0},     // 19
    {"bmp\\Shot.bmp", 1, 0},          // 20
    {"bmp\\Mark.bmp", 1, 0},          // 21
    {"bmp\\WorldBack.bmp", 0, 0},     // 22: replaced by the world map's background
    {"bmp\\WorldMapChip.bmp", 1, 0},  // 23
    {"bmp\\WorldEvent.bmp", 1, 0},    // 24
    {"bmp\\Symbol.bmp", 1, 0},        // 25
    {"bmp\\Accessory.bmp", 1, 0},     // 26
    {"E", 1, 0}, {"E", 1, 0}, {"E", 1, 0}, {"E", 1, 0}, {"E", 1, 0},  // 27-31: the picker sheets
};

void SetPath(BmpLoadParams& p, const char* path) {
    std::memset(p.path, 0, sizeof p.path);
    std::strncpy(p.path, path, sizeof p.path - 1);
}

void ResetParams() {
    for (int i = 0; i < kGraphicsCount; ++i) {
        BmpLoadParams& p = GraphicParams[i];
        std::memset(&p, 0, sizeof p);
        SetPath(p, kGraphicSources[i].path);
        p.bits = 8;
        p.mask = kGraphicSources[i].mask;
        p.cellWidth = kGraphicSources[i].cellWidth;
        if (i >= kPickerBlocks) {
            p.blankWidth = 256;
            p.blankHeight = 480;
        }
    }
}

}  // namespace

int LoadProjectPalettes(const uint8_t transparentRgb[3]) {
    if (!LoadEditorPalette(kEditorPalette)) {
        ErrorMessagef("パレットの生成に失敗！\n%s が見つかりません！", kEditorPalette);
        return 0;
    }
    SetTransparentIndexColor(m_Pal[0]);
    SetMaskIndexColor(m_Pal[15]);
    if (!LoadBmpPalette(ProjectPalette, kConversionPalette)) {
        ErrorMessagef("パレットの生成に失敗！\n%s が見つかりません！", kConversionPalette);
        return 0;
    }
    SetTransparentColor(RGB(transparentRgb[0], transparentRgb[1], transparentRgb[2]));
    return 1;
}

void LoadBackgroundGraphic(cSurface* graphics, int index, const std::string& path) {
    if (path.empty()) {
        graphics[index].Release();
        return;
    }
    if (path.size() >= sizeof GraphicParams[index].path) {
        // Too long for the loader: the surface's own message names the file.
        graphics[index].LoadBmp(path.c_str(), 8, 0, 0, 0);
        return;
    }
    SetPath(GraphicParams[index], path.c_str());
    graphics[index].LoadBmpEx(GraphicParams[index]);  // a failure has named the file: passed over
}

int LoadCommonGraphics(cSurface* graphics, const std::string& stageBack, const std::string& worldBack) {
    ResetParams();
    for (int i = 0; i < kGraphicsCount; ++i) {
        if (i == kGraphicStageBack || i == kGraphicWorldBack) {
            LoadBackgroundGraphic(graphics, i, i == kGraphicStageBack ? stageBack : worldBack);
            continue;
        }
        if (!graphics[i].LoadBmpEx(GraphicParams[i])) {
            ErrorMessagef("%s が読み込めません！", GraphicParams[i].path);
            return 0;
        }
    }
    return 1;
}

void ComposePickerSheets(cSurface* g) {
    // Blocks: the block sheet as it is.
    const cSurface& blocks = g[kGraphicBlock];
    g[kPickerBlocks].Blt(0, 0, blocks.Width(), blocks.Height(), blocks, 0, 0, 0);
    // Charas: the first 32-pixel column of each of the eight character sheets.
    g[kPickerCharas].Fill(RGB(0, 0, 0));
    for (int j = 0; j < 8; ++j) {
        const cSurface& sheet = g[kGraphicChara + 2 * j];
        g[kPickerCharas].Blt(32 * j, 0, 32, sheet.Height(), sheet, 0, 0, 0);
    }
    // Items: every other 32-pixel column of the item sheet.
    g[kPickerItems].Fill(RGB(0, 0, 0));
    const cSurface& items = g[kGraphicItem];
    for (int j = 0; j < 8; ++j) g[kPickerItems].Blt(32 * j, 0, 32, items.Height(), items, 64 * j, 0, 0);
    // Shots: each 16 x 16 icon centred in a 32-pixel cell, 15 to a column.
    g[kPickerShots].Fill(RGB(0, 0, 0));
    const cSurface& shots = g[kGraphicShot];
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 30; ++k)
            g[kPickerShots].Blt(32 * (k / 15) + 64 * j + 8, 32 * (k % 15) + 8, 16, 16, shots, 32 * j, 16 * k, 0);
    // Marks: the mark sheet as it is.
    g[kPickerMarks].Fill(RGB(0, 0, 0));
    const cSurface& marks = g[kGraphicMark];
    g[kPickerMarks].Blt(0, 0, marks.Width(), marks.Height(), marks, 0, 0, 0);
}

int LoadCharaBitmaps(CheckedVector<cSurface>& surfaces, const CheckedVector<cEdBmpCharaExc>& table) {
    for (cSurface& s : surfaces) s.Release();
    surfaces.Clear();
    surfaces.Resize(2 * table.Size());
    // A file that failed is named once, also when several records name it.
    std::vector<std::string> failed;
    for (unsigned i = 1; i < table.Size(); ++i) {
        const cEdBmpCharaExc& rec = table.At(static_cast<int>(i));
        if (rec.m_Path.empty()) continue;
        if (std::find(failed.begin(), failed.end(), rec.m_Path) != failed.end()) continue;
        // A giant chara's strips are its size in cells wide (kept within the sizes offered).
        int cells = 1;
        if (rec.m_bGiant) cells = rec.m_GiantSize < 1 ? 1 : (rec.m_GiantSize > 10 ? 10 : rec.m_GiantSize);
        cSurface& plain = surfaces.At(static_cast<int>(2 * i));
        cSurface& mirrored = surfaces.At(static_cast<int>(2 * i + 1));
        // The surface's own box names the file; the record's two surfaces then stay empty.
        if (!plain.LoadBmp(rec.m_Path.c_str(), 8, 1, 0, 0) || !mirrored.LoadBmp(rec.m_Path.c_str(), 8, 1, 32 * cells, 0)) {
            plain.Release();
            mirrored.Release();
            failed.push_back(rec.m_Path);
        }
    }
    return failed.empty() ? 1 : 0;
}
