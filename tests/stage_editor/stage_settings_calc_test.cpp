// The stage settings sheet's arithmetic and texts without a window: the memory estimate with the
// undo levels that fit, the hidden widths beyond the scroll limits, the background rows and the
// collision level rows.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "stage_editor/logic/stage_doc.h"
#include "stage_editor/logic/stage_settings_calc.h"

namespace {

TEST(StageSettingsCalc, MemoryEstimateCountsTheLevelsThatFit) {
    // A 20 x 15 stage grown to 40 x 30: one snapshot s, need 2s; with the limit at 5s three
    // levels fit.
    const uint64_t current = cStageDoc::SnapshotBytes(20, 15);
    const uint64_t s = cStageDoc::SnapshotBytes(40, 30);
    ASSERT_EQ(s, 30u * 64u * 2273u);
    cStageMemoryEstimate e = EstimateStageMemory(40, 30, 20, 15, 5 * s - current);
    EXPECT_EQ(e.need, 2 * s);
    EXPECT_EQ(e.limit, 5 * s);
    EXPECT_EQ(e.count, 3);
    EXPECT_EQ(UndoLevelNoteText(9, e.count), "※元に戻せる回数 9 → 3");
    EXPECT_EQ(UndoLevelNoteText(3, e.count), "") << "as many levels as the stage keeps fit";
    EXPECT_EQ(UndoLevelNoteText(0, 0), "");

    // Below the need: no level; the note shows the stage's count and 0.
    e = EstimateStageMemory(512, 512, 20, 15, 1000);
    EXPECT_EQ(e.count, 0);
    EXPECT_EQ(UndoLevelNoteText(1, e.count), "※元に戻せる回数 1 → 0");

    // The 512 x 512 figures are beyond 32 bits; an unlimited free memory saturates.
    e = EstimateStageMemory(512, 512, 512, 512, UINT64_MAX);
    EXPECT_EQ(e.need, 2ull * 512 * 512 * 2273);
    EXPECT_EQ(e.limit, UINT64_MAX);
    EXPECT_EQ(e.count, INT_MAX);
    // Typed sizes outside 1..512 are taken at the nearest side.
    EXPECT_EQ(EstimateStageMemory(0, -4, 20, 15, 0).need, 2 * cStageDoc::SnapshotBytes(1, 1));
    EXPECT_EQ(EstimateStageMemory(9999, 512, 20, 15, 0).need, 2 * cStageDoc::SnapshotBytes(512, 512));
}

TEST(StageSettingsCalc, MemoryLabelShowsKilobytesRightAligned) {
    cStageMemoryEstimate e;
    e.need = 2182080;          // 2130 KB and some bytes
    e.limit = 8ull << 40;      // a figure past 32 bits of KB is shown whole
    EXPECT_EQ(MemoryLabelText(e), "     2130 KB\r\n8589934592 KB\r\n");
    e.limit = 1023;
    EXPECT_EQ(MemoryLabelText(e), "     2130 KB\r\n        0 KB\r\n");
}

TEST(StageSettingsCalc, HiddenWidthsBeyondTheScrollLimits) {
    struct Case {
        int w, h, l, r, t, b;
        cHiddenWidths want;
    };
    const Case cases[] = {
        {100, 15, 90, 99, 0, 14, {80, 0, 0, 0}},   // the left limit held at w - 20
        {100, 15, 10, 50, 0, 14, {10, 49, 0, 0}},
        {20, 60, 0, 19, 50, 30, {0, 0, 45, 29}},   // the top limit held at h - 15
        {20, 15, 5, 400, 3, 400, {0, 0, 0, 0}},    // limits past the stage hide nothing
    };
    for (const Case& c : cases) {
        cHiddenWidths got = ComputeHiddenWidths(c.w, c.h, c.l, c.r, c.t, c.b);
        EXPECT_EQ(got.left, c.want.left) << c.w << " " << c.l;
        EXPECT_EQ(got.right, c.want.right) << c.w << " " << c.r;
        EXPECT_EQ(got.top, c.want.top) << c.h << " " << c.t;
        EXPECT_EQ(got.bottom, c.want.bottom) << c.h << " " << c.b;
    }
    EXPECT_EQ(HiddenWidthText(80), "隠れる幅 80(bl)");
}

TEST(StageSettingsCalc, BackgroundRowTexts) {
    cEdStageBack colour;
    colour.m_bFillColor = 1;
    colour.m_Image = "bmp\\back\\sky.bmp";  // a colour background never shows its path
    cEdStageBack picture;
    picture.m_bShowAtStart = 0;
    picture.m_Image = "bmp\\back\\sky.bmp";
    cEdStageBack empty;
    struct Case {
        const cEdStageBack* back;
        const char* want;
    } cases[] = {
        {&colour, "○ 色番号16"},
        {&picture, "‐ bmp\\back\\sky.bmp"},
        {&empty, "○ "},
    };
    for (const Case& c : cases) {
        std::string text;
        AppendBackRowText(&text, *c.back);
        EXPECT_EQ(text, c.want);
    }
    std::string text = "x";
    AppendBackRowText(&text, colour);
    EXPECT_EQ(text, "x○ 色番号16") << "appended to what the list passes in";
}

TEST(StageSettingsCalc, CollisionLevelRowsMapPositionPlusOne) {
    const auto& rows = CollisionLevelRows();
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0], "レベル1 (速度制限=60)");
    EXPECT_EQ(rows[9], "レベル10 (速度制限=600)");   // value 10
    EXPECT_EQ(rows[10], "レベル1 (速度制限=600)");   // value 11
    EXPECT_EQ(rows[18], "レベル9 (速度制限=600)");
    ASSERT_EQ(ShotPrecisionRows().size(), 6u);
    EXPECT_EQ(ShotPrecisionRows()[0], "最大 (当たり判定レベルと同じ)");
}

}  // namespace
