// The arithmetic and texts of the stage settings sheet that need no window: the memory estimate
// of a new stage size with the undo levels that still fit, the cells hidden beyond the scroll
// limits, the rows of the background list and the row texts of the sheet's combo boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/stage_settings.h"

// The smallest stage the settings allow; a smaller typed size is raised to it by Apply.
constexpr int kStageMinWidth = 20;
constexpr int kStageMinHeight = 15;

// What a stage of a typed size would take: need is two snapshots of its layers, limit the
// current stage's snapshot plus the free memory, count the undo levels of the new size that fit
// between the two (0 when the limit is below the need). All byte counts are 64-bit; the sum
// saturates instead of wrapping.
struct cStageMemoryEstimate {
    uint64_t need = 0;
    uint64_t limit = 0;
    int count = 0;
};
// w, h: the typed size (each taken within 1..512); stageWidth, stageHeight: the stage's size now.
cStageMemoryEstimate EstimateStageMemory(int w, int h, int stageWidth, int stageHeight, uint64_t freeBytes);

// Label 1427: the need and the limit in KB ("%9u KB\r\n%9u KB\r\n").
std::string MemoryLabelText(const cStageMemoryEstimate& estimate);
// Label 1428: "※元に戻せる回数 %d → %d" when fewer levels than the stage's count fit, else empty.
std::string UndoLevelNoteText(int stageLevels, int count);

// The cells beyond each scroll limit, from the typed size and limits (left, right, top, bottom).
struct cHiddenWidths {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
cHiddenWidths ComputeHiddenWidths(int w, int h, int left, int right, int top, int bottom);
// "隠れる幅 %d(bl)".
std::string HiddenWidthText(int cells);

// A row of the background list: "○" shown from the start or "‐", then " 色番号%d" for a
// colour background or " %s" with its image path; appended to `text`.
void AppendBackRowText(std::string* text, const cEdStageBack& back);

// The combo rows of the advanced page: the 19 collision levels (value = position + 1) and the
// six precisions of charas against shots (value = position).
const std::vector<std::string>& CollisionLevelRows();
const std::vector<std::string>& ShotPrecisionRows();
