// The placement tools without the window: pen, line, rectangle, fill and the selection, each
// checked on the stage cells and undone exactly through the history; the fill against the
// recursion it replaces; the chara placer against PutChara; the cursor cell under a point.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "data/stage.h"
#include "stage_editor/logic/chara_placer.h"
#include "stage_editor/logic/line_walk.h"
#include "stage_editor/logic/stage_doc.h"
#include "stage_editor/logic/stage_tools.h"

namespace {

// Each test builds a small stage and document, puts known records in the brush, opens an undo
// level and runs a tool on that pair. The resulting cells are compared with hand-worked numbers or
// with a slower reference walk, fill or placement. Where a test also undoes, it copies the stage
// before the edit and expects Undo to give back an equal stage, so the level has to be pushed
// before the tool runs. Random cases use fixed seeds and repeat identically on each run.
cEdBlock Block(int g) {
    cEdBlock b;
    b.m_Graphic = static_cast<int16_t>(g);
    return b;
}
cEdItem Item(int g) {
    cEdItem i;
    i.m_Graphic = static_cast<int16_t>(g);
    return i;
}
cEdChara Chara(int g, bool hero = false) {
    cEdChara c;
    c.m_Graphic = static_cast<int16_t>(g);
    // Control 0 is the only difference between a hero and an ordinary chara here, and it is what
    // the IsHero counts further down rely on.
    c.m_Control = hero ? 0 : 1;
    return c;
}

// A stage of w x h cells with an open document and a history of 9 levels.
struct Fixture {
    cEdStage stage;
    cStageDoc doc;
    Fixture(int w, int h) {
        stage.SetDefaults();
        stage.SetSize(w, h, 0, 0);
        doc.Reset();
        doc.m_bOpen = 1;
        int32_t levels = 9;
        // The history is sized from the pitch and height, so this has to follow SetSize.
        doc.SetupHistory(levels, stage.m_Pitch, stage.m_Height);
    }
    // Rows lie 1 << m_Shift cells apart, which can be more than the width. On a 7-wide stage, x =
    // 7 still gives an index into row 0's spare cells, not the first cell of row 1.
    int Index(int x, int y) const { return (y << stage.m_Shift) + x; }
    int BlockAt(int x, int y) const { return stage.m_BlockLayer.At(Index(x, y)).m_Graphic; }
    int CharaAt(int x, int y) const { return stage.m_CharaLayer.At(Index(x, y)).m_Graphic; }
    int ItemAt(int x, int y) const { return stage.m_ItemLayer.At(Index(x, y)).m_Graphic; }
    // A w x h brush on one layer whose records have graphics first, first + 1, ... row-major.
    void BlockBrush(int w, int h, int first) {
        // The width and height apply to the brush of every layer, but only the block records are
        // replaced here. The chara and item brushes keep what they held.
        doc.m_BrushW = w;
        doc.m_BrushH = h;
        doc.m_BrushBlocks.Clear();
        for (int i = 0; i < w * h; ++i) doc.m_BrushBlocks.PushBack(Block(first + i));
    }
    // Walks only the columns inside the width, so spare cells at the end of a row are not counted.
    std::vector<int> Blocks() const {
        std::vector<int> v;
        for (int y = 0; y < stage.m_Height; ++y)
            for (int x = 0; x < stage.m_Width; ++x) v.push_back(BlockAt(x, y));
        return v;
    }
    // Opens one undo level for the layers in the mask. Everything a test does until the next Push
    // belongs to that level and comes back with a single Undo.
    void Push(int mask) {
        doc.PushLevel(mask);
        doc.ClearRedo();
    }
};

// The layer's cells as (graphic) numbers, to compare stages.
template <class T>
std::vector<int> Graphics(const CheckedVector<T>& layer) {
    // Takes the layer as stored, spare cells included, so unlike Blocks() it also shows a write
    // that landed beyond the stage's width.
    std::vector<int> v;
    for (const T& c : layer) v.push_back(c.m_Graphic);
    return v;
}

TEST(StageTools, PenStampsTheBrushAndDropsWhatLiesBeyondTheEdges) {
    Fixture f(10, 6);
    f.BlockBrush(2, 2, 11);
    cToolTarget t(f.stage, f.doc, false);
    const cEdStage before = f.stage;
    f.Push(kMaskAll);
    // The brush is 11 12 over 13 14. At (8, 4) it covers columns 8..9 and rows 4..5 of a 10 x 6
    // stage, so all four records fit and 14 lands on (9, 5).
    StampPen(t, 8, 4);  // one cell left of the right edge: only the left column lands
    EXPECT_EQ(f.BlockAt(8, 4), 11);
    EXPECT_EQ(f.BlockAt(8, 5), 13);
    EXPECT_EQ(f.BlockAt(9, 4), 12);
    // Columns from 10 and rows from 6 are off the stage, so only record 11 lands, and it replaces
    // the 14 of the first stamp.
    StampPen(t, 9, 5);  // the corner: only the top-left record
    EXPECT_EQ(f.BlockAt(9, 5), 11);
    int changed = 0;
    for (int g : f.Blocks()) changed += g != 0;
    // Four cells from the first stamp, one of them rewritten by the second. A higher count would
    // mean a dropped record had wrapped into another row.
    EXPECT_EQ(changed, 4);
    // Both stamps were made under one level, so one Undo takes back both.
    ASSERT_EQ(f.doc.Undo(f.stage), 1);
    EXPECT_TRUE(f.stage.StageEquals(before));
}

TEST(StageTools, ShiftStampsEveryLayerWhoseBrushHoldsTheRecord) {
    Fixture f(8, 8);
    f.doc.m_BrushW = f.doc.m_BrushH = 1;
    f.doc.m_BrushBlocks.At(0) = Block(3);
    f.doc.m_BrushCharas.At(0) = Chara(4);
    f.doc.m_BrushItems.At(0) = Item(5);
    f.doc.m_Layer = kLayerChara;
    // With the last argument false the tool works on the document's current layer only; with true,
    // as for Shift, it works on all three.
    cToolTarget one(f.stage, f.doc, false);
    StampPen(one, 1, 1);
    EXPECT_EQ(f.BlockAt(1, 1), 0);
    EXPECT_EQ(f.CharaAt(1, 1), 4);
    EXPECT_EQ(f.ItemAt(1, 1), 0);
    cToolTarget all(f.stage, f.doc, true);
    StampPen(all, 2, 2);
    EXPECT_EQ(f.BlockAt(2, 2), 3);
    EXPECT_EQ(f.CharaAt(2, 2), 4);
    EXPECT_EQ(f.ItemAt(2, 2), 5);
    // A brush index past a layer's records stamps nothing there.
    f.doc.m_BrushW = 2;
    // The brush is now two wide for every layer, but only the block list has a record at index 1,
    // so (5, 4) gets block 6 and no chara.
    f.doc.m_BrushBlocks.PushBack(Block(6));
    // The target was built before the brush grew, yet stamps the new record: it reads the brush
    // from the document at each stamp.
    StampPen(all, 4, 4);
    EXPECT_EQ(f.BlockAt(5, 4), 6);
    EXPECT_EQ(f.CharaAt(5, 4), 0);
}

TEST(StageTools, LineWalksOneCellPerColumnAndTheBrushRowRepeats) {
    std::vector<std::pair<int, int>> cells;
    WalkLine(0, 0, 5, 2, 1, [&](int x, int y, int) { cells.push_back({x, y}); });
    // The walk may report a cell more than once, so the visits are only bounded from below and the
    // exact count is taken on the set.
    ASSERT_GE(cells.size(), 6u);
    std::set<std::pair<int, int>> distinct(cells.begin(), cells.end());
    EXPECT_EQ(distinct.size(), 6u);
    std::set<int> columns;
    for (auto c : distinct) columns.insert(c.first);
    EXPECT_EQ(columns.size(), 6u) << "one cell per column";
    EXPECT_EQ(cells.front(), std::make_pair(0, 0));
    EXPECT_EQ(cells.back(), std::make_pair(5, 2));

    Fixture f(12, 4);
    f.BlockBrush(3, 1, 20);
    cToolTarget t(f.stage, f.doc, false);
    StampLine(t, 0, 1, 7, 1);
    // The brush column advances with each visit and wraps at the width: column x gets 20 + x % 3,
    // so x = 7 gets 21.
    const int expected[] = {20, 21, 22, 20, 21, 22, 20, 21};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(f.BlockAt(x, 1), expected[x]) << x;
    EXPECT_EQ(f.BlockAt(8, 1), 0);

    // The same cell twice: brush columns 0 then 1.
    Fixture g(4, 4);
    g.BlockBrush(2, 1, 30);
    cToolTarget tg(g.stage, g.doc, false);
    // A walk that starts on its own end still makes two visits. The first writes 30 from brush
    // column 0, the second overwrites it with 31 from column 1.
    StampLine(tg, 2, 2, 2, 2);
    EXPECT_EQ(g.BlockAt(2, 2), 31);
}

// The walk as it was bounded to 200 cells, for the comparison below.
std::vector<std::pair<int, int>> Walk200(int x0, int y0, int x1, int y1) {
    std::vector<std::pair<int, int>> cells;
    // Starting from the cell's centre lets truncation to int give the cell. Truncation rounds
    // towards zero, so this suits only walks that stay at non-negative coordinates.
    double px = x0 + 0.5, py = y0 + 0.5;
    bool done = false;
    for (int k = 0; k < 200; ++k) {
        cells.push_back({static_cast<int>(px), static_cast<int>(py)});
        // Arrival is tested after the cell is recorded, so the end cell is still added before the
        // loop stops.
        if (done) break;
        if (StepTowards(&px, &py, x1, y1, 1.0)) done = true;
    }
    return cells;
}

TEST(StageTools, LineReachesItsEndAtAnyLengthAndKeepsTheShortWalks) {
    for (int x1 = -30; x1 <= 30; ++x1)
        for (int y1 = -30; y1 <= 30; ++y1) {
            std::vector<std::pair<int, int>> cells;
            // Starting at (40, 40) keeps all 61 x 61 end points between 10 and 70, clear of
            // negative coordinates and far below 200 visits, so the bounded walk must agree visit
            // for visit.
            WalkLine(40, 40, 40 + x1, 40 + y1, 1, [&](int x, int y, int) { cells.push_back({x, y}); });
            ASSERT_EQ(cells.back(), std::make_pair(40 + x1, 40 + y1)) << x1 << "," << y1;
            EXPECT_EQ(cells, Walk200(40, 40, 40 + x1, 40 + y1)) << x1 << "," << y1;
        }
    // 300 cells on a 512-wide stage reach the end; the old bound stopped at 200.
    Fixture f(512, 8);
    f.BlockBrush(1, 1, 7);
    cToolTarget t(f.stage, f.doc, false);
    StampLine(t, 10, 2, 309, 5);
    EXPECT_EQ(f.BlockAt(309, 5), 7);
    int stamped = 0;
    for (int g : f.Blocks()) stamped += g != 0;
    // Columns 10 to 309 make 300 cells, one per column, since the line drops only three rows.
    EXPECT_EQ(stamped, 300);
    // After 200 visits the bounded walk has only come to about column 209.
    EXPECT_NE(Walk200(10, 2, 309, 5).back(), std::make_pair(309, 5));
    // The longest walks a 512 x 512 stage allows: along the top row and corner to corner.
    for (int y1 : {0, 511}) {
        std::vector<std::pair<int, int>> cells;
        WalkLine(0, 0, 511, y1, 1, [&](int x, int y, int) { cells.push_back({x, y}); });
        EXPECT_EQ(cells.back(), std::make_pair(511, y1));
    }
}

TEST(StageTools, RectangleCoversBothCornersAndTilesFromItsTopLeft) {
    Fixture f(10, 8);
    f.BlockBrush(2, 2, 1);  // 1 2 / 3 4
    cToolTarget t(f.stage, f.doc, false);
    const cEdStage before = f.stage;
    f.Push(kMaskBlock);
    // The corners are given bottom-right first. The covered area is still x 2..5, y 3..5, and the
    // tiling starts at (2, 3), not at the first corner.
    StampRect(t, 5, 5, 2, 3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool in = x >= 2 && x <= 5 && y >= 3 && y <= 5;
            // Worked for (3, 4): 1 + 1 * 2 + 1 = 4, the brush's bottom-right record. At (5, 5) the
            // row has wrapped back to 0 and the column is 1, giving 2.
            const int want = in ? 1 + ((y - 3) % 2) * 2 + (x - 2) % 2 : 0;
            EXPECT_EQ(f.BlockAt(x, y), want) << x << "," << y;
        }
    ASSERT_EQ(f.doc.Undo(f.stage), 1);
    EXPECT_TRUE(f.stage.StageEquals(before));
}

// The fill as the recursion it replaces: depth-first, bounded to a depth of 5000, the brush
// position carried along.
template <class T>
struct RecursiveFill {
    // The fill writes straight into this layer, so the caller hands over a copy and not the
    // stage's own.
    CheckedVector<T>& layer;
    const cStageGridShape g;
    const CheckedVector<T>& brush;
    int bw, bh;
    T target;
    // Needed when a brush record equals the target: a written cell would then still match, and two
    // neighbours would call each other until the depth bound.
    std::vector<uint8_t> visited;
    int depth = 0;
    RecursiveFill(CheckedVector<T>& l, cStageGridShape s, const CheckedVector<T>& b, int w, int h)
        : layer(l), g(s), brush(b), bw(w), bh(h), visited(s.Cells(), 0) {}
    void Run(int cx, int cy) {
        // Copied by value before the first step, because that step overwrites the clicked cell.
        target = layer.At(g.Index(cx, cy));
        Step(cx, cy, 0, 0);
    }
    void Step(int x, int y, int bx, int by) {
        const int i = g.Index(x, y);
        // Each nested step that goes on marks a new cell, so the depth cannot pass the cell count.
        // The largest stage compared has 20 x 9 = 180 cells, and the bound of 5000 never comes
        // into play there.
        if (visited[static_cast<size_t>(i)] || depth >= 5000) return;
        if (!(layer.At(i) == target)) return;
        layer.At(i) = brush.At(by * bw + bx);
        visited[static_cast<size_t>(i)] = 1;
        // The brush position moves with the cell and wraps at its edges: going left from column 0
        // of a 3-wide brush gives column 2. The record a cell gets thus depends only on its offset
        // from the clicked cell, whatever path reached it.
        if (x - 1 >= 0) { ++depth; Step(x - 1, y, bx == 0 ? bw - 1 : bx - 1, by); --depth; }
        if (x + 1 < g.width) { ++depth; Step(x + 1, y, bx + 1 >= bw ? 0 : bx + 1, by); --depth; }
        if (y - 1 >= 0) { ++depth; Step(x, y - 1, bx, by == 0 ? bh - 1 : by - 1); --depth; }
        if (y + 1 < g.height) { ++depth; Step(x, y + 1, bx, by + 1 >= bh ? 0 : by + 1); --depth; }
    }
};

TEST(StageTools, FillMatchesTheRecursionOnSmallStages) {
    std::mt19937 rng(7);
    struct Case {
        int w, h, bw, bh;
    };
    const Case cases[] = {{1, 1, 1, 1}, {5, 4, 1, 1}, {9, 7, 3, 2}, {16, 11, 3, 2}, {13, 13, 2, 3}, {20, 9, 1, 1}};
    for (const Case& c : cases)
        for (int round = 0; round < 20; ++round) {
            Fixture f(c.w, c.h);
            // Walls of 1 and 2 on an empty floor.
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    if (rng() % 3 == 0) f.stage.m_BlockLayer.At(f.Index(x, y)) = Block(1 + static_cast<int>(rng() % 2));
            // Graphics from 40 up cannot be mistaken for the floor (0) or the walls (1 and 2).
            f.BlockBrush(c.bw, c.bh, 40);
            // Happens in rounds 4, 9, 14 and 19. It equals the target when the clicked cell is
            // floor, and the fill must still end and tile the whole region.
            if (round % 5 == 4) f.doc.m_BrushBlocks.At(0) = Block(0);  // the brush equal to the target
            const int cx = static_cast<int>(rng() % static_cast<unsigned>(c.w));
            const int cy = static_cast<int>(rng() % static_cast<unsigned>(c.h));
            // Copied before either fill runs, so both start from the same cells.
            CheckedVector<cEdBlock> expected = f.stage.m_BlockLayer;
            RecursiveFill<cEdBlock> ref(expected, f.stage.Grid(), f.doc.m_BrushBlocks, c.bw, c.bh);
            ref.Run(cx, cy);
            const cEdStage before = f.stage;
            f.Push(kMaskBlock);
            // The clicked cell matches itself, so at least one cell is filled even where the brush
            // changes nothing.
            ASSERT_GT(FillLayer(f.stage, f.doc, kLayerBlock, cx, cy), 0);
            ASSERT_EQ(Graphics(f.stage.m_BlockLayer), Graphics(expected))
                << c.w << "x" << c.h << " brush " << c.bw << "x" << c.bh << " at " << cx << "," << cy;
            ASSERT_EQ(f.doc.Undo(f.stage), 1);
            ASSERT_TRUE(f.stage.StageEquals(before));
        }
}

TEST(StageTools, ChraFillLeavesTheLastHeroInRowOrder) {
    Fixture f(6, 4);
    f.stage.m_CharaLayer.At(f.Index(5, 3)) = Chara(9, true);  // a hero outside the region
    // Column 3 closes off the left part: 3 columns by 4 rows, the 12 cells the fill reports.
    for (int y = 0; y < 4; ++y) f.stage.m_CharaLayer.At(f.Index(3, y)) = Chara(8);  // wall
    f.doc.m_Layer = kLayerChara;
    f.doc.m_BrushW = 2;
    f.doc.m_BrushH = 1;
    f.doc.m_BrushCharas.Clear();
    f.doc.m_BrushCharas.PushBack(Chara(5, true));
    f.doc.m_BrushCharas.PushBack(Chara(6));
    const cEdStage before = f.stage;
    f.Push(kMaskChara);
    // Columns 0 and 2 receive the hero record, eight in all. The hero at (5, 3) comes after them
    // in row order and is the one kept. The count still includes the cells whose hero is cleared
    // afterwards.
    EXPECT_EQ(FillLayer(f.stage, f.doc, kLayerChara, 0, 0), 12);
    int heroes = 0, hx = -1, hy = -1;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            if (IsHero(f.stage.m_CharaLayer.At(f.Index(x, y)))) ++heroes, hx = x, hy = y;
    EXPECT_EQ(heroes, 1);
    EXPECT_EQ(hx, 5);
    EXPECT_EQ(hy, 3);
    EXPECT_EQ(f.CharaAt(0, 0), 0) << "a hero the fill placed is cleared";
    EXPECT_EQ(f.CharaAt(1, 0), 6);
    ASSERT_EQ(f.doc.Undo(f.stage), 1);
    EXPECT_TRUE(f.stage.StageEquals(before));
}

TEST(StageTools, WholeLargestStageFillsCompletely) {
    Fixture f(512, 512);
    f.BlockBrush(1, 1, 3);
    f.Push(kMaskBlock);
    // 262144 cells in one region, far beyond the depth of 5000 at which RecursiveFill gives up, so
    // the full count shows that no cell is left out.
    EXPECT_EQ(FillLayer(f.stage, f.doc, kLayerBlock, 100, 400), 512 * 512);
    EXPECT_EQ(f.BlockAt(0, 0), 3);
    EXPECT_EQ(f.BlockAt(511, 511), 3);
    ASSERT_EQ(f.doc.Undo(f.stage), 1);
    EXPECT_EQ(f.BlockAt(511, 511), 0);
}

// The placer must give what PutChara gives, call after call, whatever the heroes do.
TEST(StageTools, CharaPlacerMatchesPutChara) {
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        Fixture f(7, 5);
        for (int i = 0; i < 12; ++i) {
            const int x = static_cast<int>(rng() % 7), y = static_cast<int>(rng() % 5);
            const unsigned r = rng() % 4;
            // About one draw in four is a hero, so a round may start with none, one or several,
            // and the placer has to cope with each.
            f.stage.m_CharaLayer.At(f.Index(x, y)) = r == 0 ? Chara(2, true) : Chara(3 + static_cast<int>(r));
        }
        // Palette entry 0 supplies the record left in a cell the hero gives up, so every third
        // round changes it. This comes before the reference copy, so both sides use the same
        // entry.
        if (round % 3 == 0) f.stage.m_CharaPalette.At(0) = Chara(0);
        cEdStage reference = f.stage;
        // One placer serves all 40 puts of a round, so anything it carries from call to call has
        // to stay right as the hero moves, vanishes or returns.
        cCharaPlacer placer(f.stage, &f.doc.m_History);
        const cEdStage before = f.stage;
        f.Push(kMaskChara);
        for (int k = 0; k < 40; ++k) {
            const int x = static_cast<int>(rng() % 7), y = static_cast<int>(rng() % 5);
            const unsigned r = rng() % 5;
            // A fifth of the puts are heroes, a fifth have graphic 0, and the rest have graphics
            // 12 to 14.
            const cEdChara c = r == 0 ? Chara(2, true) : (r == 1 ? Chara(0) : Chara(10 + static_cast<int>(r)));
            ASSERT_EQ(reference.PutChara(f.Index(x, y), c), 1);
            ASSERT_EQ(placer.Put(f.Index(x, y), c), 1);
            // Comparing after every put, not only at the end, stops at the first step where the
            // two differ.
            ASSERT_TRUE(f.stage.StageEquals(reference)) << "round " << round << " step " << k;
        }
        EXPECT_EQ(placer.Put(f.Index(7, 0), Chara(1)), 0) << "a spare column is no cell";
        ASSERT_EQ(f.doc.Undo(f.stage), 1);
        EXPECT_TRUE(f.stage.StageEquals(before));
    }
}

TEST(StageTools, HeroStrokeAndRectangleKeepOneHero) {
    Fixture f(30, 20);
    f.stage.m_CharaLayer.At(f.Index(4, 4)) = Chara(2, true);
    f.doc.m_Layer = kLayerChara;
    f.doc.m_BrushCharas.At(0) = Chara(7, true);
    cToolTarget t(f.stage, f.doc, false);
    // All 600 cells are stamped with a hero, each displacing the one before, so the hero ends on
    // the last cell in row order, (29, 19).
    StampRect(t, 0, 0, 29, 19);
    int heroes = 0;
    for (const cEdChara& c : f.stage.m_CharaLayer) heroes += IsHero(c);
    EXPECT_EQ(heroes, 1);
    EXPECT_TRUE(IsHero(f.stage.m_CharaLayer.At(f.Index(29, 19))));
    // A non-hero over the hero moves it to the first empty cell.
    f.doc.m_BrushCharas.At(0) = Chara(8);
    StampLine(t, 29, 19, 25, 19);
    int hx = -1, hy = -1;
    ASSERT_TRUE(f.stage.FindHero(&hx, &hy));
    EXPECT_EQ(f.CharaAt(29, 19), 8);
    // Graphic 7 shows that the hero itself was moved, not replaced by a fresh one.
    EXPECT_EQ(f.stage.m_CharaLayer.At(f.Index(hx, hy)).m_Graphic, 7);
}

TEST(StageTools, SelectionCopiesClearsAndFlips) {
    Fixture f(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Each block graphic is unique to its cell, so a copied record tells which cell it
            // came from.
            f.stage.m_BlockLayer.At(f.Index(x, y)) = Block(1 + x + 8 * y);
            f.stage.m_CharaLayer.At(f.Index(x, y)) = Chara(1 + x);
            f.stage.m_ItemLayer.At(f.Index(x, y)) = Item(2 + y);
        }
    f.stage.m_CharaLayer.At(f.Index(2, 3)).m_bbInherit.At(5) = 1;  // facing inherited
    // The anchor is one corner of the selection and the cell passed to each call is the other. (3,
    // 3) and (1, 4) select x 1..3, y 3..4 in whichever order they come.
    f.doc.m_AnchorX = 3;
    f.doc.m_AnchorY = 3;
    cToolTarget one(f.stage, f.doc, false);
    CopySelectionToBrush(one, 1, 4);
    EXPECT_EQ(f.doc.m_BrushW, 3);
    EXPECT_EQ(f.doc.m_BrushH, 2);
    ASSERT_EQ(f.doc.m_BrushBlocks.Size(), 6u);
    EXPECT_EQ(f.doc.m_BrushBlocks.At(0).m_Graphic, 1 + 1 + 24);
    EXPECT_EQ(f.doc.m_BrushBlocks.At(5).m_Graphic, 1 + 3 + 32);
    EXPECT_EQ(f.doc.m_BrushItems.Size(), 1u) << "without Shift only the current layer";
    cToolTarget all(f.stage, f.doc, true);
    CopySelectionToBrush(all, 1, 4);
    EXPECT_EQ(f.doc.m_BrushItems.Size(), 6u);
    // Index 4 is row 1, column 1 of the 3-wide brush: cell (2, 4), whose chara graphic is 1 + 2.
    EXPECT_EQ(f.doc.m_BrushCharas.At(4).m_Graphic, 3);

    const cEdStage before = f.stage;
    // Flip on the block layer without Shift: nothing.
    f.Push(kMaskBlock);
    // The current layer is blocks, which have no facing to turn. The level pushed above stays in
    // the history and needs its own Undo below.
    FlipSelectionFacing(one, 1, 4);
    EXPECT_TRUE(f.stage.StageEquals(before));
    f.Push(kMaskAll);
    FlipSelectionFacing(all, 1, 4);
    EXPECT_EQ(f.stage.m_CharaLayer.At(f.Index(1, 3)).m_bFaceRight, 1);
    EXPECT_EQ(f.stage.m_CharaLayer.At(f.Index(2, 3)).m_bFaceRight, 0) << "inherited facing stays";
    EXPECT_EQ(f.stage.m_CharaLayer.At(f.Index(0, 3)).m_bFaceRight, 0) << "outside";
    f.Push(kMaskAll);
    f.stage.m_BlockLayer.At(f.Index(3, 4)).m_CellX = 3;
    ClearSelection(all, 1, 4);
    EXPECT_EQ(f.BlockAt(1, 3), 0);
    EXPECT_EQ(f.CharaAt(3, 4), 0);
    EXPECT_EQ(f.ItemAt(2, 4), 0);
    EXPECT_EQ(f.BlockAt(4, 4), 1 + 4 + 32);
    EXPECT_EQ(f.BlockAt(1, 5), 1 + 1 + 40);
    EXPECT_EQ(f.stage.m_BlockLayer.At(f.Index(3, 4)).m_CellX, 3) << "the cell position stays";
    // Three levels were pushed since the copy: the flip that changed nothing, the flip on all
    // layers and the clear. They come back in reverse order.
    ASSERT_EQ(f.doc.Undo(f.stage), 1);
    ASSERT_EQ(f.doc.Undo(f.stage), 1);
    ASSERT_EQ(f.doc.Undo(f.stage), 1);
    EXPECT_TRUE(f.stage.StageEquals(before));
}

TEST(StageTools, ClearGivesDefaultsAndFlipFacingTurns) {
    cEdChara c = Chara(5);
    c.m_CellX = 4;
    c.m_CellY = 9;
    c.m_Hp = 99;
    c.m_Flows.PushBack(cEdFlow());
    c.Clear();
    EXPECT_EQ(c.m_Graphic, 0);
    // Compared with a new record, so the check holds whatever the default value is.
    EXPECT_EQ(c.m_Hp, cEdChara().m_Hp);
    EXPECT_TRUE(c.m_Flows.Empty());
    EXPECT_EQ(c.m_CellX, 4);
    EXPECT_EQ(c.m_CellY, 9);
    c.FlipFacing();
    EXPECT_EQ(c.m_bFaceRight, 1);
    c.FlipFacing();
    EXPECT_EQ(c.m_bFaceRight, 0);
    cEdItem i = Item(3);
    i.m_CellY = 2;
    i.Clear();
    EXPECT_EQ(i.m_Graphic, 0);
    EXPECT_EQ(i.m_CellY, 2);
}

TEST(StageTools, PointToCellClampsOutsideTheViewAndKeepsInsideBeyondTheStage) {
    cCursorCell start;
    start.col = 3;
    start.row = 4;
    struct Case {
        int x, y, scrollX, scrollY, stageW, stageH, col, row, px, py;
    };
    // The view of 640 x 480 holds 20 x 15 cells of 32 pixels. Point (40, 70) is view cell (1, 2),
    // and the scroll (10, 5) makes it (11, 7). Outside the view, (700, 500) clamps to view cell
    // (19, 14) at pixel (608, 448); on a 12 x 10 stage the cell is then lowered to (11, 9) while
    // the pixel stays.
    const Case cases[] = {
        {40, 70, 0, 0, 30, 30, 1, 2, 32, 64},       // inside
        {40, 70, 10, 5, 30, 30, 11, 7, 32, 64},     // scrolled
        {620, 10, 0, 0, 12, 30, 3, 4, 0, 0},        // past the last column: unchanged
        {700, 500, 0, 0, 30, 30, 19, 14, 608, 448}, // clamped to the view's last cell
        {700, 500, 0, 0, 12, 10, 11, 9, 608, 448},  // and lowered to the stage
        {-50, -3, 4, 6, 30, 30, 4, 6, 0, 0},        // beyond the top-left corner
    };
    for (const Case& c : cases) {
        const cCursorCell r = PointToCell(start, c.x, c.y, 640, 480, c.scrollX, c.scrollY, c.stageW, c.stageH);
        EXPECT_EQ(r.col, c.col) << c.x << "," << c.y;
        EXPECT_EQ(r.row, c.row) << c.x << "," << c.y;
        // The pixel is checked only when the cell moved; in the unchanged case the table's pixel
        // values mean nothing.
        if (r.col != start.col || r.row != start.row) {
            EXPECT_EQ(r.x, c.px);
            EXPECT_EQ(r.y, c.py);
        }
    }
}

TEST(StageTools, KeepCellInStageMovesACellLeftOutsideAShrunkStageOntoItsLastCells) {
    struct Case {
        int col, row, scrollX, scrollY, stageW, stageH, wantCol, wantRow, wantX, wantY;
    };
    // The pixel follows from the new cell less the scroll: (39 - 20) * 32 = 608 and 14 * 32 = 448.
    // In the second case x changes to 5 * 32 = 160 although only the row was beyond the stage, so
    // both coordinates are worked out again.
    const Case cases[] = {
        {139, 139, 20, 0, 40, 15, 39, 14, 608, 448},  // both beyond: the last cell, in the view
        {5, 139, 0, 0, 40, 15, 5, 14, 160, 448},      // only the row beyond
        {7, 3, 0, 0, 40, 15, 7, 3, 32 * 7, 96},       // inside: unchanged
    };
    for (const Case& c : cases) {
        cCursorCell cell;
        cell.col = c.col;
        cell.row = c.row;
        // This pixel position fits only the third case, cell (7, 3) without scroll, where it must
        // come back untouched. For the other two it is out of date and has to be replaced.
        cell.x = 32 * 7;
        cell.y = 96;
        const cCursorCell r = KeepCellInStage(cell, c.scrollX, c.scrollY, c.stageW, c.stageH);
        EXPECT_EQ(r.col, c.wantCol) << c.col << "," << c.row;
        EXPECT_EQ(r.row, c.wantRow) << c.col << "," << c.row;
        EXPECT_EQ(r.x, c.wantX) << c.col << "," << c.row;
        EXPECT_EQ(r.y, c.wantY) << c.col << "," << c.row;
    }
}

}  // namespace
