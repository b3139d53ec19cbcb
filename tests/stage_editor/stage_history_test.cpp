// The undo and redo history of the stage layers: the documented cases, the free-memory check,
// failed allocations, and a randomized run against a small model that keeps whole copies of the
// layers the way the history is described (N undo and N redo snapshots with their masks).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/data_context.h"
#include "data/stage.h"
#include "stage_editor/logic/stage_doc.h"

namespace {

// A small stage of w x h cells with its grid.
struct Grid {
    int w, h, pitch;
    CheckedVector<cEdBlock> blocks;
    CheckedVector<cEdChara> charas;
    CheckedVector<cEdItem> items;
    Grid(int w_, int h_) : w(w_), h(h_), pitch(1) {
        while (pitch < w) pitch <<= 1;
        blocks.Resize(static_cast<unsigned>(pitch * h));
        charas.Resize(static_cast<unsigned>(pitch * h));
        items.Resize(static_cast<unsigned>(pitch * h));
    }
    int Index(int x, int y) const { return y * pitch + x; }
    cStageLayers Layers() {
        cStageLayers l;
        l.blocks = &blocks;
        l.charas = &charas;
        l.items = &items;
        return l;
    }
};

cEdBlock Block(int graphic, int frame = 0, const char* name = "") {
    cEdBlock b;
    b.m_Graphic = static_cast<int16_t>(graphic);
    b.m_Frame = static_cast<int16_t>(frame);
    b.m_Name = name;
    return b;
}

// A document whose free memory the test decides.
uint64_t g_Free = UINT64_MAX;
uint64_t FakeFree() { return g_Free; }
std::vector<std::string> g_Notices;
void RecordNotice(const char* text) { g_Notices.push_back(text); }

class History : public ::testing::Test {
protected:
    void SetUp() override {
        g_Free = UINT64_MAX;
        g_Notices.clear();
        cStageDoc::SetFreeMemoryProvider(&FakeFree);
        cStageDoc::SetNoticeHandler(&RecordNotice);
    }
    void TearDown() override {
        cStageDoc::SetFreeMemoryProvider(nullptr);
        cStageDoc::SetNoticeHandler(nullptr);
    }
    // One edit as the editor makes it: push, note, write.
    static void EditBlock(cStageDoc& doc, Grid& g, int index, const cEdBlock& value) {
        doc.PushLevel(kMaskBlock);
        doc.ClearRedo();
        doc.NoteCell(g.blocks, index);
        g.blocks.At(index) = value;
    }
    int Setup(cStageDoc& doc, Grid& g, int levels) {
        int32_t n = levels;
        return doc.SetupHistory(n, g.pitch, g.h);
    }
};

TEST_F(History, ThreeLevelsKeepTheLastThreeEditsOnly) {
    cStageDoc doc;
    Grid g(4, 3);
    ASSERT_EQ(Setup(doc, g, 3), 3);
    for (int k = 1; k <= 4; ++k) EditBlock(doc, g, 0, Block(k));
    EXPECT_EQ(doc.UndoDepth(), 3);
    for (int k = 3; k >= 1; --k) {
        EXPECT_EQ(doc.Undo(g.blocks, g.charas, g.items), 1);
        EXPECT_EQ(g.blocks.At(0).m_Graphic, k);
    }
    // The first edit can no longer be undone.
    EXPECT_EQ(doc.Undo(g.blocks, g.charas, g.items), 0);
    EXPECT_EQ(g.blocks.At(0).m_Graphic, 1);
    EXPECT_EQ(doc.RedoDepth(), 3);
}

TEST_F(History, UndoTouchesOnlyTheLayersOfItsMask) {
    cStageDoc doc;
    Grid g(4, 3);
    Setup(doc, g, 5);
    g.charas.At(1).m_Graphic = 7;
    doc.PushLevel(kMaskChara);
    doc.NoteCell(g.charas, 1);
    g.charas.At(1).m_Graphic = 8;
    // Blocks and items changed without a push of their own, even noted, stay as they are.
    doc.NoteCell(g.blocks, 2);
    g.blocks.At(2) = Block(5);
    g.items.At(3).m_Graphic = 4;
    doc.Undo(g.blocks, g.charas, g.items);
    EXPECT_EQ(g.charas.At(1).m_Graphic, 7);
    EXPECT_EQ(g.blocks.At(2).m_Graphic, 5);
    EXPECT_EQ(g.items.At(3).m_Graphic, 4);
    EXPECT_EQ(doc.m_History.RedoMask(0), kMaskChara);
}

TEST_F(History, RedoComesBackUntilANewEdit) {
    cStageDoc doc;
    Grid g(4, 3);
    Setup(doc, g, 4);
    EditBlock(doc, g, 5, Block(1));
    EditBlock(doc, g, 5, Block(2));
    doc.Undo(g.blocks, g.charas, g.items);
    EXPECT_EQ(g.blocks.At(5).m_Graphic, 1);
    // Undo, then redo: the undone state comes back and can be undone again.
    EXPECT_EQ(doc.Redo(g.blocks, g.charas, g.items), 1);
    EXPECT_EQ(g.blocks.At(5).m_Graphic, 2);
    EXPECT_EQ(doc.UndoDepth(), 2);
    EXPECT_EQ(doc.RedoDepth(), 0);
    doc.Undo(g.blocks, g.charas, g.items);
    EXPECT_EQ(g.blocks.At(5).m_Graphic, 1);
    EXPECT_EQ(doc.RedoDepth(), 1);
    // A new edit empties the redo stack.
    EditBlock(doc, g, 6, Block(9));
    EXPECT_EQ(doc.RedoDepth(), 0);
    EXPECT_EQ(doc.Redo(g.blocks, g.charas, g.items), 0);
    EXPECT_EQ(g.blocks.At(5).m_Graphic, 1);
}

TEST_F(History, ARestoredEmptyCellGetsGraphicZeroOnly) {
    cStageDoc doc;
    Grid g(4, 3);
    Setup(doc, g, 2);
    cEdBlock empty = Block(0, 3, "old");
    g.blocks.At(0) = empty;
    EditBlock(doc, g, 0, Block(6, 9, "new"));
    doc.Undo(g.blocks, g.charas, g.items);
    EXPECT_EQ(g.blocks.At(0).m_Graphic, 0);
    EXPECT_EQ(g.blocks.At(0).m_Frame, 9);
    EXPECT_EQ(g.blocks.At(0).m_Name, "new");
    // Redo puts the whole record back.
    doc.Redo(g.blocks, g.charas, g.items);
    EXPECT_EQ(g.blocks.At(0).m_Graphic, 6);
    // A kept empty cell costs its index only; a kept full cell its record too.
    EXPECT_EQ(doc.m_History.UndoLevel(0).blocks.cells.size(), 1u);
    EXPECT_EQ(doc.m_History.UndoLevel(0).blocks.records.size(), 0u);
    doc.Undo(g.blocks, g.charas, g.items);
    EXPECT_EQ(doc.m_History.RedoLevel(0).blocks.records.size(), 1u);
}

TEST_F(History, ARestoredCellTakesItsPaletteEntrysPresentValues) {
    CheckedVector<cEdBlock> common;
    common.Resize(2);
    common.At(1) = Block(3, 0, "before");
    cDataContext ctx;
    ctx.common.blocks = &common;
    cDataContextScope scope(ctx);

    cStageDoc doc;
    Grid g(4, 3);
    Setup(doc, g, 2);
    cEdBlock placed = Block(3, 0, "before");
    CheckedVector<uint8_t> flags;
    flags.Resize(cEdBlock::kInheritFlags, 0);
    flags.At(0) = 1;  // the name
    placed.SetInheritSource(1, 1, flags);
    g.blocks.At(2) = placed;
    EditBlock(doc, g, 2, Block(8));
    common.At(1).m_Name = "after";
    doc.Undo(g.blocks, g.charas, g.items);
    EXPECT_EQ(g.blocks.At(2).m_Graphic, 3);
    EXPECT_EQ(g.blocks.At(2).m_Name, "after");
}

TEST_F(History, TestPlayIgnoresPushesAndStartsEmptyAfterwards) {
    cStageDoc doc;
    Grid g(4, 3);
    Setup(doc, g, 3);
    EditBlock(doc, g, 0, Block(1));
    int running = 1;
    doc.m_lpTestPlay = &running;
    // The save before test play empties the history.
    doc.ClearHistory();
    EditBlock(doc, g, 0, Block(2));
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_EQ(doc.Undo(g.blocks, g.charas, g.items), 0);
    running = 0;
    int32_t levels = 3;
    doc.SetupHistory(levels, g.pitch, g.h);
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_EQ(doc.RedoDepth(), 0);
    // Pushes are ignored while the flag is set even with a history set up.
    running = 1;
    EditBlock(doc, g, 0, Block(3));
    EXPECT_EQ(doc.UndoDepth(), 0);
}

TEST_F(History, ClearedHistoryTakesNoPushUntilSetUp) {
    cStageDoc doc;
    Grid g(4, 3);
    Setup(doc, g, 3);
    doc.ClearHistory();
    EditBlock(doc, g, 1, Block(4));
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_EQ(doc.m_History.Bytes(), 0u);
}

TEST_F(History, SnapshotEstimateIs64Bit) {
    EXPECT_EQ(cStageDoc::SnapshotBytes(32, 15), 15ull * 32 * 2273);
    // The pitch is rounded up to a power of two.
    EXPECT_EQ(cStageDoc::SnapshotBytes(20, 15), 15ull * 32 * 2273);
    EXPECT_EQ(cStageDoc::SnapshotBytes(512, 512), 512ull * 512 * 2273);
    EXPECT_EQ(cStageDoc::SnapshotBytes(0, 15), 0u);
}

// Free memory injected: the levels that fit beside the layers.
TEST_F(History, FreeMemoryDecidesTheLevelCount) {
    const uint64_t s32 = cStageDoc::SnapshotBytes(32, 15);
    const uint64_t s512 = cStageDoc::SnapshotBytes(512, 512);
    struct Row {
        int pitch, height, levels;
        uint64_t free;
        int expected;
        bool notice;
    } rows[] = {
        // Exactly k undo and k redo levels beside the layers: N = k.
        {32, 15, 9, s32 * (1 + 2 * 4), 4, true},
        {32, 15, 9, s32 * (1 + 2 * 4) + 2 * s32 - 1, 4, true},
        {32, 15, 3, s32 * (1 + 2 * 3), 3, false},
        // Below three snapshots: no history at all.
        {32, 15, 9, s32 * 3 - 1, 0, true},
        {32, 15, 9, s32, 0, true},
        {32, 15, 9, 0, 0, true},
        // 512 x 512 with N = 9: 19 snapshots are 11.3 GB, beyond 32 bits.
        {512, 512, 9, s512 * 19, 9, false},
        {512, 512, 9, s512 * 19 - 1, 8, true},
        {512, 512, 9, 64ull << 30, 9, false},
        // A count of 0 stays 0 without a question.
        {32, 15, 0, 0, 0, false},
    };
    for (const Row& r : rows) {
        g_Notices.clear();
        g_Free = r.free;
        cStageDoc doc;
        int32_t levels = r.levels;
        const int n = doc.SetupHistory(levels, r.pitch, r.height);
        EXPECT_EQ(n, r.expected) << r.pitch << " " << r.free;
        EXPECT_EQ(levels, r.expected) << "the stage keeps the lowered count";
        EXPECT_EQ(doc.m_History.Levels(), r.expected);
        ASSERT_EQ(g_Notices.size(), r.notice ? 1u : 0u) << r.free;
        if (r.notice) {
            EXPECT_EQ(g_Notices[0], "元に戻せる回数を " + std::to_string(r.expected) + "回 に強制変更！");
        }
    }
    // N = 0: pushes do nothing.
    g_Free = 0;
    cStageDoc doc;
    Grid g(4, 3);
    EXPECT_EQ(Setup(doc, g, 5), 0);
    EditBlock(doc, g, 0, Block(1));
    EXPECT_EQ(doc.UndoDepth(), 0);
}

TEST_F(History, AFailedAllocationDropsTheOldestLevels) {
    cStageDoc doc;
    Grid g(8, 8);
    Setup(doc, g, 5);
    const uint64_t cell = sizeof(uint32_t) + sizeof(cEdBlock);
    for (int i = 0; i < 64; ++i) g.blocks.At(i) = Block(1);
    // Three levels of 10 cells each.
    for (int level = 0; level < 3; ++level) {
        doc.PushLevel(kMaskBlock);
        for (int i = 0; i < 10; ++i) {
            doc.NoteCell(g.blocks, i);
            g.blocks.At(i) = Block(2 + level);
        }
    }
    ASSERT_EQ(doc.UndoDepth(), 3);
    ASSERT_EQ(doc.m_History.Bytes(), 30 * cell);
    // Room for 35 cells: the fourth level's 10 cells push the oldest level out.
    doc.m_History.m_ByteLimit = 35 * cell;
    doc.PushLevel(kMaskBlock);
    for (int i = 0; i < 10; ++i) {
        doc.NoteCell(g.blocks, i);
        g.blocks.At(i) = Block(9);
    }
    EXPECT_EQ(doc.UndoDepth(), 3);
    EXPECT_LE(doc.m_History.Bytes(), 35 * cell);
    // The newest three still undo in order.
    for (int expect : {4, 3, 2}) {
        doc.Undo(g.blocks, g.charas, g.items);
        EXPECT_EQ(g.blocks.At(0).m_Graphic, expect);
    }
    // A level that cannot keep even itself goes, and with it only that push.
    cStageDoc small;
    Grid g2(8, 8);
    Setup(small, g2, 5);
    for (int i = 0; i < 64; ++i) g2.blocks.At(i) = Block(1);
    small.m_History.m_ByteLimit = 5 * cell;
    small.PushLevel(kMaskBlock);
    for (int i = 0; i < 10; ++i) {
        small.NoteCell(g2.blocks, i);
        g2.blocks.At(i) = Block(3);
    }
    EXPECT_EQ(small.UndoDepth(), 0);
    EXPECT_FALSE(small.m_History.Recording());
    EXPECT_EQ(small.m_History.Bytes(), 0u);
}

// An open hands the stage it replaced to the releaser, which the editor runs on a thread of its
// own: the history is set up at once, while that stage may still be in memory. Its memory counts
// as free, so the open never lowers the stage's own level count because of the stage it replaced.
// The machine here has room for 9 levels of the opened stage once the replaced one is freed.
std::vector<cEdStage*> g_Held;
void HoldReplaced(cEdStage* s) { g_Held.push_back(s); }
template <class T>
uint64_t LayerBytes(const CheckedVector<T>& layer) {
    return static_cast<uint64_t>(layer.Std().capacity()) * sizeof(T);
}
uint64_t HeldBytes() {
    uint64_t n = 0;
    for (const cEdStage* s : g_Held) n += LayerBytes(s->m_BlockLayer) + LayerBytes(s->m_CharaLayer) + LayerBytes(s->m_ItemLayer);
    return n;
}
uint64_t g_Machine = 0;
uint64_t MachineFree() { return g_Machine - HeldBytes(); }

TEST_F(History, AnOpenCountsTheStageItReplacesAsFree) {
    cEdStage saved;
    saved.SetSize(32, 32, 0, 0);
    saved.m_UndoLevels = 9;
    cDataWriter w;
    w.WriteInt32(CurrentVersion);
    saved.Write(w);
    const std::vector<uint8_t> image = w.Data();
    const uint64_t s = cStageDoc::SnapshotBytes(32, 32);
    g_Machine = s * (1 + 2 * 9);
    cStageDoc::SetFreeMemoryProvider(&MachineFree);

    cEdStage stage;
    stage.SetSize(256, 256, 0, 0);  // the open stage: its records take more than 3 snapshots of the new one
    g_Held.clear();
    SetStageReleaser(&HoldReplaced);
    auto open = [&] {
        return LoadDataImage(image.data(), image.size(), [&](cDataReader& f) { return stage.Read(f); });
    };
    ASSERT_EQ(open(), 1);
    ASSERT_EQ(g_Held.size(), 1u);
    // The replaced stage still in memory, the machine's figure alone would allow fewer levels.
    ASSERT_LT(cStageHistory::FitLevels(9, s, MachineFree()), 9);
    cStageDoc doc;
    EXPECT_EQ(doc.SetupHistory(stage.m_UndoLevels, stage.m_Pitch, stage.m_Height), 9);
    EXPECT_EQ(stage.m_UndoLevels, 9);
    EXPECT_TRUE(g_Notices.empty());

    // Freed: the memory is counted once, not twice.
    std::vector<cEdStage*> held;
    held.swap(g_Held);
    for (cEdStage* replaced : held) FreeReplacedStage(replaced);
    EXPECT_EQ(ReplacedStageBytes(), 0u);
    EXPECT_EQ(cStageDoc::FreeMemory(), g_Machine);
    EXPECT_EQ(doc.SetupHistory(stage.m_UndoLevels, stage.m_Pitch, stage.m_Height), 9);

    // The program's releaser: freed on a thread of its own, after which nothing is counted.
    stage.SetSize(256, 256, 0, 0);
    SetStageReleaser(&ReleaseStageOnThread);
    ASSERT_EQ(open(), 1);
    SetStageReleaser(nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ReplacedStageBytes() != 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_EQ(ReplacedStageBytes(), 0u);
    EXPECT_EQ(cStageDoc::FreeMemory(), g_Machine);
}

// --- The model: whole copies of the layers, as the history is described ---

struct Model {
    int n = 0;
    std::vector<Grid> undo, redo;
    std::vector<int> undoMask, redoMask;
    int undoDepth = 0, redoDepth = 0;
    Model(int levels, int w, int h) : n(levels), undo(levels, Grid(w, h)), redo(levels, Grid(w, h)),
        undoMask(levels, 0), redoMask(levels, 0) {}

    template <class T>
    static void CopyLayer(CheckedVector<T>& dst, const CheckedVector<T>& src) {
        for (unsigned i = 0; i < src.Size(); ++i) {
            if (src.Std()[i].IsEmpty())
                dst.Std()[i].m_Graphic = 0;
            else
                dst.Std()[i] = src.Std()[i];
        }
    }
    static void Copy(Grid& dst, const Grid& src, int mask) {
        if (mask & 1) CopyLayer(dst.blocks, src.blocks);
        if (mask & 2) CopyLayer(dst.charas, src.charas);
        if (mask & 4) CopyLayer(dst.items, src.items);
    }
    void PushLevel(int mask, std::vector<Grid>& stack, int& depth, std::vector<int>& masks, const Grid& stage) {
        if (n <= 0) return;
        for (int i = depth - 1; i >= 0; --i)
            if (i + 1 < n) {
                masks[i + 1] = masks[i];
                Copy(stack[i + 1], stack[i], masks[i]);
            }
        masks[0] = mask;
        Copy(stack[0], stage, mask);
        if (depth < n) ++depth;
    }
    void Push(int mask, const Grid& stage) {
        PushLevel(mask, undo, undoDepth, undoMask, stage);
        redoDepth = 0;
    }
    void Restore(std::vector<Grid>& from, int& fromDepth, std::vector<int>& fromMasks, std::vector<Grid>& to,
                 int& toDepth, std::vector<int>& toMasks, Grid& stage) {
        if (n <= 0 || fromDepth <= 0) return;
        const int m = fromMasks[0];
        PushLevel(m, to, toDepth, toMasks, stage);
        Copy(stage, from[0], m);
        for (int i = 1; i < fromDepth; ++i) {
            fromMasks[i - 1] = fromMasks[i];
            Copy(from[i - 1], from[i], fromMasks[i]);
        }
        --fromDepth;
    }
    void Undo(Grid& stage) { Restore(undo, undoDepth, undoMask, redo, redoDepth, redoMask, stage); }
    void Redo(Grid& stage) { Restore(redo, redoDepth, redoMask, undo, undoDepth, undoMask, stage); }
};

template <class T>
bool SameCells(const CheckedVector<T>& a, const CheckedVector<T>& b, std::string* where) {
    for (unsigned i = 0; i < a.Size(); ++i) {
        const T& x = a.Std()[i];
        const T& y = b.Std()[i];
        if (x.m_Graphic != y.m_Graphic || x.m_Name != y.m_Name || x.m_MarkNo != y.m_MarkNo) {
            *where = "cell " + std::to_string(i) + ": " + std::to_string(x.m_Graphic) + "/" + x.m_Name + " vs " +
                     std::to_string(y.m_Graphic) + "/" + y.m_Name;
            return false;
        }
    }
    return true;
}

TEST_F(History, RandomEditsMatchTheModel) {
    for (int seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        const int levels = 1 + seed % 5;
        const int w = 3 + seed % 4, h = 2 + seed % 3;
        Grid stage(w, h), mirror(w, h);
        Model model(levels, w, h);
        cStageDoc doc;
        int32_t n = levels;
        ASSERT_EQ(doc.SetupHistory(n, stage.pitch, stage.h), levels);
        auto randomCell = [&] { return stage.Index(static_cast<int>(rng() % w), static_cast<int>(rng() % h)); };
        for (int step = 0; step < 400; ++step) {
            const unsigned op = rng() % 10;
            std::string what;
            if (op < 6) {
                // A pushed edit: one push, then a few writes into the layers of its mask.
                const int mask = 1 + static_cast<int>(rng() % 7);
                model.Push(mask, mirror);
                doc.PushLevel(mask);
                doc.ClearRedo();
                // Mostly a few writes; now and then a long stroke that notes more cells of a
                // layer than the level lists before it turns to the stamps, some of them twice.
                const int writes = 1 + static_cast<int>(rng() % 5 == 0 ? rng() % 60 : rng() % 4);
                for (int k = 0; k < writes; ++k) {
                    const int layer = static_cast<int>(rng() % 3);
                    if (!(mask & (1 << layer))) continue;
                    const int index = randomCell();
                    const int graphic = (rng() % 3 == 0) ? 0 : 1 + static_cast<int>(rng() % 20);
                    const std::string name = "s" + std::to_string(step) + "k" + std::to_string(k);
                    const int16_t mark = static_cast<int16_t>(rng() % 9);
                    // Half the writes change the cell in place, half replace it whole (its old
                    // record then moves into the level, changing places with a spare).
                    const bool whole = rng() % 2 == 0;
                    auto write = [&](auto& docLayer, auto& mirrorLayer) {
                        auto record = mirrorLayer.At(index);
                        record.m_Graphic = static_cast<int16_t>(graphic);
                        record.m_Name = name;
                        record.m_MarkNo = mark;
                        if (whole) {
                            doc.WriteCell(docLayer, index, record);
                        } else {
                            doc.NoteCell(docLayer, index);
                            docLayer.At(index) = record;
                        }
                        mirrorLayer.At(index) = record;
                    };
                    if (layer == 0) write(stage.blocks, mirror.blocks);
                    if (layer == 1) write(stage.charas, mirror.charas);
                    if (layer == 2) write(stage.items, mirror.items);
                }
                what = "edit";
            } else if (op == 9 && rng() % 3 == 0) {
                // A pushed clear of whole layers: the records move into the level.
                const int mask = 1 + static_cast<int>(rng() % 7);
                model.Push(mask, mirror);
                doc.PushLevel(mask);
                doc.ClearRedo();
                cStageLayers layers = stage.Layers();
                doc.m_History.ClearLayers(layers, mask);
                if (mask & 1) mirror.blocks.Fill(cEdBlock());
                if (mask & 2) mirror.charas.Fill(cEdChara());
                if (mask & 4) mirror.items.Fill(cEdItem());
                what = "clear";
            } else if (op < 8) {
                model.Undo(mirror);
                doc.Undo(stage.blocks, stage.charas, stage.items);
                what = "undo";
            } else {
                model.Redo(mirror);
                doc.Redo(stage.blocks, stage.charas, stage.items);
                what = "redo";
            }
            std::string where;
            ASSERT_TRUE(SameCells(stage.blocks, mirror.blocks, &where)) << seed << " step " << step << " " << what << " blocks " << where;
            ASSERT_TRUE(SameCells(stage.charas, mirror.charas, &where)) << seed << " step " << step << " " << what << " charas " << where;
            ASSERT_TRUE(SameCells(stage.items, mirror.items, &where)) << seed << " step " << step << " " << what << " items " << where;
            ASSERT_EQ(doc.UndoDepth(), model.undoDepth) << seed << " step " << step;
            ASSERT_EQ(doc.RedoDepth(), model.redoDepth) << seed << " step " << step;
            for (int i = 0; i < model.undoDepth; ++i) ASSERT_EQ(doc.m_History.UndoMask(i), model.undoMask[i]);
            for (int i = 0; i < model.redoDepth; ++i) ASSERT_EQ(doc.m_History.RedoMask(i), model.redoMask[i]);
            // The byte count is what the levels keep (reused levels included).
            uint64_t bytes = 0;
            for (int i = 0; i < doc.m_History.UndoDepth(); ++i) bytes += doc.m_History.UndoLevel(i).bytes;
            for (int i = 0; i < doc.m_History.RedoDepth(); ++i) bytes += doc.m_History.RedoLevel(i).bytes;
            ASSERT_EQ(doc.m_History.Bytes(), bytes) << seed << " step " << step;
        }
    }
}

// Changes of whole regions, as the fill makes them, on a layer large enough to be gone through in
// cell order: tiles of a few records (copies that differ only in their cell position or in a
// name after a NUL, and empty ones), some cells then changed on their own. Undo and redo must
// give back exactly what the model gives back, and a region of one record keeps that record
// once.
TEST_F(History, WholeRegionChangesMatchTheModel) {
    const int w = 96, h = 64;  // pitch 128: 8192 cells a layer
    std::vector<cEdBlock> tiles;
    tiles.push_back(Block(4, 0, "tile"));
    tiles.push_back(Block(4, 0, "tile"));
    tiles.back().m_CellX = 3;
    tiles.push_back(Block(4, 0, ""));
    tiles.back().m_Name.assign("t\0a", 3);
    tiles.push_back(Block(4, 0, ""));
    tiles.back().m_Name.assign("t\0b", 3);
    tiles.push_back(Block(0, 5, "empty"));
    for (int seed = 1; seed <= 4; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        Grid stage(w, h), mirror(w, h);
        Model model(3, w, h);
        cStageDoc doc;
        int32_t n = 3;
        ASSERT_EQ(doc.SetupHistory(n, stage.pitch, stage.h), 3);
        for (int step = 0; step < 40; ++step) {
            const unsigned op = rng() % 4;
            std::string what;
            if (op < 2) {
                // A region: every cell of a rectangle gets a tile, chosen by a small pattern.
                model.Push(kMaskBlock, mirror);
                doc.PushLevel(kMaskBlock);
                doc.ClearRedo();
                const int x0 = static_cast<int>(rng() % 8), y0 = static_cast<int>(rng() % 8);
                const int kinds = 1 + static_cast<int>(rng() % tiles.size());
                const int period = 1 + static_cast<int>(rng() % 5);
                for (int y = y0; y < h; ++y)
                    for (int x = x0; x < w; ++x) {
                        const int i = stage.Index(x, y);
                        const cEdBlock& t = tiles[static_cast<size_t>((x / period + y) % kinds)];
                        doc.WriteCell(stage.blocks, i, t);
                        mirror.blocks.At(i) = t;
                    }
                // Saved now and then: the writer stamps each cell's place into it (here only
                // into the cells of the level: the model would undo the others too).
                if (rng() % 3 == 0)
                    for (int y = y0; y < h; ++y)
                        for (int x = x0; x < w; ++x) {
                            stage.blocks.At(stage.Index(x, y)).m_CellX = static_cast<int16_t>(x);
                            mirror.blocks.At(stage.Index(x, y)).m_CellX = static_cast<int16_t>(x);
                        }
                // A few cells changed on their own after it, noted again or not at all.
                for (int k = 0; k < 20; ++k) {
                    const int i = stage.Index(static_cast<int>(rng() % w), static_cast<int>(rng() % h));
                    doc.NoteCell(stage.blocks, i);
                    stage.blocks.At(i).m_MarkNo = static_cast<int16_t>(step);
                    mirror.blocks.At(i).m_MarkNo = static_cast<int16_t>(step);
                }
                what = "region";
            } else if (op == 2) {
                model.Undo(mirror);
                doc.Undo(stage.blocks, stage.charas, stage.items);
                what = "undo";
            } else {
                model.Redo(mirror);
                doc.Redo(stage.blocks, stage.charas, stage.items);
                what = "redo";
            }
            std::string where;
            ASSERT_TRUE(SameCells(stage.blocks, mirror.blocks, &where)) << seed << " step " << step << " " << what << " " << where;
            for (unsigned i = 0; i < stage.blocks.Size(); ++i)
                ASSERT_EQ(stage.blocks.Std()[i].m_CellX, mirror.blocks.Std()[i].m_CellX) << seed << " step " << step << " cell " << i;
            ASSERT_EQ(doc.UndoDepth(), model.undoDepth);
            ASSERT_EQ(doc.RedoDepth(), model.redoDepth);
        }
    }

    // A region of one record filled over empty cells: its undo keeps the record once, not once
    // a cell, and its redo gives every cell the record again.
    Grid g(w, h);
    cStageDoc doc;
    Setup(doc, g, 2);
    doc.PushLevel(kMaskBlock);
    for (int i = 0; i < static_cast<int>(g.blocks.Size()); ++i)
        if (i % g.pitch < w) doc.WriteCell(g.blocks, i, tiles[0]);
    ASSERT_EQ(doc.Undo(g.blocks, g.charas, g.items), 1);
    EXPECT_EQ(doc.m_History.RedoLevel(0).blocks.Count(), static_cast<size_t>(w * h));
    EXPECT_EQ(doc.m_History.RedoLevel(0).blocks.live, 1u);
    EXPECT_LT(doc.m_History.Bytes(), static_cast<uint64_t>(w * h) * sizeof(uint32_t) + 4 * sizeof(cEdBlock));
    ASSERT_EQ(doc.Redo(g.blocks, g.charas, g.items), 1);
    for (int i = 0; i < static_cast<int>(g.blocks.Size()); ++i)
        ASSERT_EQ(g.blocks.At(i).m_Graphic, i % g.pitch < w ? 4 : 0) << i;
    // Saved in between, each cell with its own place: still one record, and the places come back.
    for (int i = 0; i < static_cast<int>(g.blocks.Size()); ++i) g.blocks.At(i).m_CellX = static_cast<int16_t>(i % g.pitch);
    ASSERT_EQ(doc.Undo(g.blocks, g.charas, g.items), 1);
    EXPECT_EQ(doc.m_History.RedoLevel(0).blocks.live, 1u);
    ASSERT_EQ(doc.Redo(g.blocks, g.charas, g.items), 1);
    for (int i = 0; i < static_cast<int>(g.blocks.Size()); ++i) {
        if (i % g.pitch < w) {
            ASSERT_EQ(g.blocks.At(i).m_CellX, i % g.pitch) << i;
        }
    }
}

// A region restored from one kept record takes the palette entry's present values in every cell.
TEST_F(History, ARestoredRegionTakesItsPaletteEntrysPresentValues) {
    CheckedVector<cEdBlock> common;
    common.Resize(2);
    common.At(1) = Block(3, 0, "before");
    cDataContext ctx;
    ctx.common.blocks = &common;
    cDataContextScope scope(ctx);
    cEdBlock placed = Block(3, 0, "before");
    CheckedVector<uint8_t> flags;
    flags.Resize(cEdBlock::kInheritFlags, 0);
    flags.At(0) = 1;  // the name
    placed.SetInheritSource(1, 1, flags);

    cStageDoc doc;
    Grid g(128, 64);
    Setup(doc, g, 2);
    doc.PushLevel(kMaskBlock);
    for (int i = 0; i < static_cast<int>(g.blocks.Size()); ++i) doc.WriteCell(g.blocks, i, placed);
    doc.Undo(g.blocks, g.charas, g.items);
    common.At(1).m_Name = "after";
    doc.Redo(g.blocks, g.charas, g.items);
    for (int i = 0; i < static_cast<int>(g.blocks.Size()); ++i) {
        ASSERT_EQ(g.blocks.At(i).m_Graphic, 3) << i;
        ASSERT_EQ(g.blocks.At(i).m_Name, "after") << i;
    }
}

}  // namespace
