/*
 * Copies chips between the map and the brush, and turns a point of the view into a cell.
 * PickChipRect sets the brush cells and size that StampChipBrush later writes. Cells outside the
 * map are accepted by both, which matters because WorldPointToCell can return them. None of the
 * functions records an undo step or marks the map as modified, so that is left to the caller.
 */
#include "project_editors/world_map/logic/world_map_tools.h"

#include <algorithm>

#include "common/core/clamp.h"

int StampChipBrush(cEdWorldMap& map, const cWorldMapEditState& state, int x, int y) {
    const int chips = static_cast<int>(map.m_Chips.Size());
    const int rows = std::min(state.m_BrushHeight, cWorldMapEditState::kBrushRows);
    const int cols = std::min(state.m_BrushWidth, cWorldMapEditState::kBrushCols);
    int written = 0;
    for (int r = 0; r < rows; ++r) {
        const int cy = y + r;
        // Rows past the bottom end the loop, but rows above the map are only skipped, since later
        // ones may be inside. Columns work alike: a brush 3 wide at x = -1 writes its columns 1
        // and 2 to map columns 0 and 1.
        if (cy >= map.m_Height) break;
        if (cy < 0) continue;
        for (int c = 0; c < cols; ++c) {
            const int cx = x + c;
            if (cx >= map.m_Width) break;
            if (cx < 0) continue;
            const int32_t chip = state.m_Brush[r][c];
            if (chip < 0 || chip >= chips) continue;
            const int index = map.CellIndex(cx, cy);
            // Guards against a cell vector shorter than width times height.
            if (!map.m_Cells.InRange(index)) continue;
            map.m_Cells.Std()[static_cast<size_t>(index)] = chip;
            ++written;
        }
    }
    return written;
}

void PickChipRect(const cEdWorldMap& map, cWorldMapEditState& state, int x0, int y0, int x1, int y1) {
    // The corners may come in any order. On a 10 x 10 map, (5, 3) and (-2, 1) give columns 0 to 5
    // and rows 1 to 3, a 6 x 3 brush.
    const int left = std::max(std::min(x0, x1), 0), top = std::max(std::min(y0, y1), 0);
    const int right = std::min(std::max(x0, x1), map.m_Width - 1);
    const int bottom = std::min(std::max(y0, y1), map.m_Height - 1);
    // A rectangle wholly beside the map gives 0 here, not a negative size, and such a brush stamps
    // nothing.
    const int width = std::min(std::max(right - left + 1, 0), cWorldMapEditState::kBrushCols);
    const int height = std::min(std::max(bottom - top + 1, 0), cWorldMapEditState::kBrushRows);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const int index = map.CellIndex(left + c, top + r);
            state.m_Brush[r][c] = map.m_Cells.InRange(index) ? map.m_Cells.Std()[static_cast<size_t>(index)] : 0;
        }
    state.m_BrushWidth = width;
    state.m_BrushHeight = height;
}

void WorldPointToCell(int px, int py, int width, int height, int scrollX, int scrollY, int* cellX, int* cellY,
                      int* pixelX, int* pixelY) {
    if (px < 0 || py < 0 || px >= width || py >= height) {
        // Pulled to the last pixel, not to the width: px 650 in a view 640 wide becomes 639, which
        // is view column 19 with its corner at 608.
        Clamp(&px, 0, width > 0 ? width - 1 : 0);
        Clamp(&py, 0, height > 0 ? height - 1 : 0);
    }
    *cellX = scrollX + px / 32;
    *cellY = scrollY + py / 32;
    *pixelX = px / 32 * 32;
    *pixelY = py / 32 * 32;
}
