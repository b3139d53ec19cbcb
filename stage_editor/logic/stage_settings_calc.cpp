/*
 * Turns typed stage sizes and scroll limits into the numbers and label texts of the settings
 * sheet. The memory estimate supplies the need and limit that are printed in kilobytes, and a
 * count that the undo note compares with the stage's own levels. Typed values are clamped before
 * any arithmetic, so absurd input still gives a result. The only state kept is two row lists, each
 * built once and then shared.
 */
#include "stage_editor/logic/stage_settings_calc.h"

#include <algorithm>

#include "common/core/str_format.h"
#include "stage_editor/logic/stage_doc.h"

namespace {
int Side(int n) { return std::min(std::max(n, 1), kStageMaxSide); }
// Typed values far outside any range are held where the arithmetic cannot overflow.
int Held(int n) { return std::min(std::max(n, -4 * kStageMaxSide), 4 * kStageMaxSide); }
}  // namespace

cStageMemoryEstimate EstimateStageMemory(int w, int h, int stageWidth, int stageHeight, uint64_t freeBytes) {
    cStageMemoryEstimate e;
    const uint64_t s = cStageDoc::SnapshotBytes(Side(w), Side(h));
    e.need = 2 * s;
    const uint64_t current = cStageDoc::SnapshotBytes(Side(stageWidth), Side(stageHeight));
    e.limit = freeBytes > UINT64_MAX - current ? UINT64_MAX : current + freeBytes;
    // Both tests protect the division below: a zero snapshot would divide by zero, and a limit
    // under the need would wrap the unsigned subtraction into a huge count.
    if (s == 0 || e.limit < e.need) {
        e.count = 0;
    } else {
        // With s at 100 and a limit of 450, the need is 200 and (450 - 200) / 100 gives 2 levels;
        // the remainder is dropped.
        const uint64_t n = (e.limit - e.need) / s;
        e.count = n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n);
    }
    return e;
}

std::string MemoryLabelText(const cStageMemoryEstimate& estimate) {
    std::string text;
    StrFormat(text, "%9llu KB\r\n%9llu KB\r\n", static_cast<unsigned long long>(estimate.need >> 10),
              static_cast<unsigned long long>(estimate.limit >> 10));
    return text;
}

std::string UndoLevelNoteText(int stageLevels, int count) {
    std::string text;
    if (count < stageLevels) StrFormat(text, "※元に戻せる回数 %d → %d", stageLevels, count);
    return text;
}

cHiddenWidths ComputeHiddenWidths(int w, int h, int left, int right, int top, int bottom) {
    w = Held(w);
    h = Held(h);
    left = Held(left);
    right = Held(right);
    top = Held(top);
    bottom = Held(bottom);
    cHiddenWidths r;
    // At least kStageMinWidth columns stay to the right of the limit: with w 100, a typed left of
    // 90 counts as 80.
    r.left = std::min(left, w - kStageMinWidth);
    // The limit is the last allowed column, so w 100 and right 95 hide 4 columns, 96 to 99. A
    // limit past the edge is cut to w - 1 and hides 0.
    r.right = w - std::min(right, w - 1) - 1;
    r.top = std::min(top, h - kStageMinHeight);
    r.bottom = h - std::min(bottom, h - 1) - 1;
    return r;
}

std::string HiddenWidthText(int cells) {
    std::string text;
    StrFormat(text, "隠れる幅 %d(bl)", cells);
    return text;
}

void AppendBackRowText(std::string* text, const cEdStageBack& back) {
    if (!text) return;
    text->append(back.m_bShowAtStart ? "○" : "‐");
    std::string piece;
    if (back.m_bFillColor)
        StrFormat(piece, " 色番号%d", static_cast<int>(back.m_ColorIndex));
    else
        StrFormat(piece, " %s", back.m_Image.c_str());
    text->append(piece);
}

const std::vector<std::string>& CollisionLevelRows() {
    // The lambda runs on the first call only; later calls return the same vector, so callers may
    // keep the reference.
    static const std::vector<std::string> rows = [] {
        std::vector<std::string> r;
        std::string row;
        for (int i = 1; i <= 10; ++i) {
            StrFormat(row, "レベル%d (速度制限=%d)", i, 60 * i);
            r.push_back(row);
        }
        for (int i = 1; i <= 9; ++i) {
            StrFormat(row, "レベル%d (速度制限=600)", i);
            r.push_back(row);
        }
        return r;
    }();
    return rows;
}

const std::vector<std::string>& ShotPrecisionRows() {
    static const std::vector<std::string> rows = {
        "最大 (当たり判定レベルと同じ)", "1 (対応速度=60)",      "2 (対応速度=最大120)",
        "3 (対応速度=最大180)",          "4 (対応速度=最大240)", "5 (対応速度=最大300)",
    };
    return rows;
}
