// The undo and redo history of the stage layers: the documented cases, the free-memory check,
// failed allocations, and random edits and tiled regions on every layer against a model that
// keeps plain copies of the cells the way the history is described, compared in the bytes the
// stage file holds for each cell.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/data_context.h"
#include "data/stage.h"
#include "stage_editor/logic/stage_doc.h"
#include "tests/common/time_factor.h"

namespace {

// A stage of w x h cells with its grid; only the layers in `layers` hold cells.
struct Grid {
    int w, h, pitch;
    CheckedVector<cEdBlock> blocks;
    CheckedVector<cEdChara> charas;
    CheckedVector<cEdItem> items;
    Grid(int w_, int h_, int layers = kMaskAll) : w(w_), h(h_), pitch(1) {
        while (pitch < w) pitch <<= 1;
        const unsigned cells = static_cast<unsigned>(pitch * h);
        if (layers & kMaskBlock) blocks.Resize(cells);
        if (layers & kMaskChara) charas.Resize(cells);
        if (layers & kMaskItem) items.Resize(cells);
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

// The stages an open replaced, held instead of freed, and a machine whose free memory they take.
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
// Frees the stages held, then waits (bounded) until every stage being freed on a thread of its
// own is gone.
void FreeReplacedStages() {
    std::vector<cEdStage*> held;
    held.swap(g_Held);
    for (cEdStage* replaced : held) FreeReplacedStage(replaced);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(vxtest::Scaled(10000));
    while (ReplacedStageBytes() != 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

class History : public ::testing::Test {
protected:
    void SetUp() override {
        g_Free = UINT64_MAX;
        g_Notices.clear();
        cStageDoc::SetFreeMemoryProvider(&FakeFree);
        cStageDoc::SetNoticeHandler(&RecordNotice);
    }
    void TearDown() override {
        // A case that stopped half-way leaves no releaser of its own and no stage being freed.
        SetStageReleaser(nullptr);
        FreeReplacedStages();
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
    FreeReplacedStages();
    EXPECT_EQ(ReplacedStageBytes(), 0u);
    EXPECT_EQ(cStageDoc::FreeMemory(), g_Machine);
    EXPECT_EQ(doc.SetupHistory(stage.m_UndoLevels, stage.m_Pitch, stage.m_Height), 9);

    // The program's releaser: freed on a thread of its own, after which nothing is counted.
    stage.SetSize(256, 256, 0, 0);
    SetStageReleaser(&ReleaseStageOnThread);
    ASSERT_EQ(open(), 1);
    SetStageReleaser(nullptr);
    FreeReplacedStages();
    EXPECT_EQ(ReplacedStageBytes(), 0u);
    EXPECT_EQ(cStageDoc::FreeMemory(), g_Machine);
}

// --- The model: the history as it is described, without its economies ---

// A level keeps, for each cell noted after its push (the first note only), a copy of its record
// or that it was empty. Undo and redo exchange exactly those cells with the present ones: an empty
// one gets graphic 0 and keeps its other fields, the others take the kept record whole and
// re-apply their inheritance.
template <class T>
using KeptCells = std::map<int, std::optional<T>>;

struct ModelLevel {
    int mask = 0;
    KeptCells<cEdBlock> blocks;
    KeptCells<cEdChara> charas;
    KeptCells<cEdItem> items;
};

// What differs between the three kinds of cell: their mask, their layer of a grid and their cells
// of a model level.
template <class T>
struct Kind;
template <>
struct Kind<cEdBlock> {
    static constexpr int kMask = kMaskBlock;
    static CheckedVector<cEdBlock>& Of(Grid& g) { return g.blocks; }
    static KeptCells<cEdBlock>& Of(ModelLevel& l) { return l.blocks; }
};
template <>
struct Kind<cEdChara> {
    static constexpr int kMask = kMaskChara;
    static CheckedVector<cEdChara>& Of(Grid& g) { return g.charas; }
    static KeptCells<cEdChara>& Of(ModelLevel& l) { return l.charas; }
};
template <>
struct Kind<cEdItem> {
    static constexpr int kMask = kMaskItem;
    static CheckedVector<cEdItem>& Of(Grid& g) { return g.items; }
    static KeptCells<cEdItem>& Of(ModelLevel& l) { return l.items; }
};

struct Model {
    int n = 0;
    std::deque<ModelLevel> undo, redo;  // front: the newest level
    bool open = false;
    explicit Model(int levels) : n(levels) {}

    // A push as the editor makes it: a new newest level, the oldest beyond n dropped, no redo.
    void Push(int mask) {
        open = n > 0;
        if (!open) return;
        ModelLevel level;
        level.mask = mask;
        undo.push_front(std::move(level));
        if (static_cast<int>(undo.size()) > n) undo.pop_back();
        redo.clear();
    }
    template <class T>
    void Note(Grid& g, int index) {
        if (!open || !(undo.front().mask & Kind<T>::kMask)) return;
        const T& cell = Kind<T>::Of(g).At(index);
        Kind<T>::Of(undo.front()).emplace(index, cell.IsEmpty() ? std::optional<T>() : std::optional<T>(cell));
    }
    // A write of a cell, noted first.
    template <class T>
    void Write(Grid& g, int index, const T& record) {
        Note<T>(g, index);
        Kind<T>::Of(g).At(index) = record;
    }
    // 1 when a level was undone (redone), 0 when there was none.
    int Undo(Grid& g) { return Move(undo, redo, g); }
    int Redo(Grid& g) { return Move(redo, undo, g); }

private:
    int Move(std::deque<ModelLevel>& from, std::deque<ModelLevel>& to, Grid& g) {
        open = false;
        if (from.empty()) return 0;
        ModelLevel level = std::move(from.front());
        from.pop_front();
        ModelLevel other;
        other.mask = level.mask;
        Exchange<cEdBlock>(level, other, g);
        Exchange<cEdChara>(level, other, g);
        Exchange<cEdItem>(level, other, g);
        to.push_front(std::move(other));
        if (static_cast<int>(to.size()) > n) to.pop_back();
        return 1;
    }
    template <class T>
    static void Exchange(ModelLevel& from, ModelLevel& to, Grid& g) {
        for (auto& kept : Kind<T>::Of(from)) {
            T& cell = Kind<T>::Of(g).At(kept.first);
            if (cell.IsEmpty())
                Kind<T>::Of(to).emplace(kept.first, std::nullopt);
            else
                Kind<T>::Of(to).emplace(kept.first, cell);
            if (kept.second) {
                cell = std::move(*kept.second);
                cell.ApplyInherit();
            } else {
                cell.m_Graphic = 0;
            }
        }
    }
};

// A rectangle of cells.
struct Box {
    int x, y, w, h;
    bool Holds(int cx, int cy) const { return cx >= x && cx < x + w && cy >= y && cy < y + h; }
};

// The first cell of `box` whose record differs between the layers in the bytes the file holds for
// it (a copy of each written by the record writer, which validates it first): every registered
// field, the place, the chara's held item, the inherit flags and the lists; or in its name, which
// the file holds up to a NUL, whole. "" when none does.
template <class T>
std::string FirstDifference(const char* layer, const CheckedVector<T>& a, const CheckedVector<T>& b, const Box& box,
                            int pitch) {
    if (b.Size() == 0) return "";
    for (int y = box.y; y < box.y + box.h; ++y) {
        cDataWriter wa, wb;  // a row at a time
        for (int x = box.x; x < box.x + box.w; ++x) {
            const size_t i = static_cast<size_t>(y * pitch + x);
            const size_t fromA = wa.Length(), fromB = wb.Length();
            T(a.Std()[i]).Write(wa);
            T(b.Std()[i]).Write(wb);
            if (wa.Length() - fromA != wb.Length() - fromB ||
                std::memcmp(wa.Bytes() + fromA, wb.Bytes() + fromB, wa.Length() - fromA) != 0 ||
                a.Std()[i].m_Name != b.Std()[i].m_Name)
                return std::string(layer) + " cell " + std::to_string(i) + " (" + std::to_string(x) + ", " +
                       std::to_string(y) + ")";
        }
    }
    return "";
}

// The history against the model after a step: every cell of `box` the same in its file bytes in
// the layers of `mask`, the cells of `stage` outside it empty, both stacks of the same depths and
// masks, and the byte count what the levels keep.
::testing::AssertionResult SameAsModel(const cStageDoc& doc, const Model& model, const Grid& stage, const Grid& mirror,
                                       const Box& box, int mask) {
    std::string d;
    if (mask & kMaskBlock) d = FirstDifference("blocks", stage.blocks, mirror.blocks, box, stage.pitch);
    if (d.empty() && (mask & kMaskChara)) d = FirstDifference("charas", stage.charas, mirror.charas, box, stage.pitch);
    if (d.empty() && (mask & kMaskItem)) d = FirstDifference("items", stage.items, mirror.items, box, stage.pitch);
    if (!d.empty()) return ::testing::AssertionFailure() << d;
    const auto outside = [&](const auto& layer, const char* name) -> std::string {
        const auto& cells = layer.Std();
        for (size_t row = 0, i = 0; i < cells.size(); ++row)
            for (int x = 0; x < stage.pitch; ++x, ++i)
                if (!cells[i].IsEmpty() && !box.Holds(x, static_cast<int>(row)))
                    return std::string(name) + " cell " + std::to_string(i) + " outside the edits is not empty";
        return "";
    };
    d = outside(stage.blocks, "blocks");
    if (d.empty()) d = outside(stage.charas, "charas");
    if (d.empty()) d = outside(stage.items, "items");
    if (!d.empty()) return ::testing::AssertionFailure() << d;
    if (doc.UndoDepth() != static_cast<int>(model.undo.size()) || doc.RedoDepth() != static_cast<int>(model.redo.size()))
        return ::testing::AssertionFailure() << "depths " << doc.UndoDepth() << "/" << doc.RedoDepth() << ", model "
                                             << model.undo.size() << "/" << model.redo.size();
    for (size_t i = 0; i < model.undo.size(); ++i)
        if (doc.m_History.UndoMask(static_cast<int>(i)) != model.undo[i].mask)
            return ::testing::AssertionFailure() << "undo mask " << i;
    for (size_t i = 0; i < model.redo.size(); ++i)
        if (doc.m_History.RedoMask(static_cast<int>(i)) != model.redo[i].mask)
            return ::testing::AssertionFailure() << "redo mask " << i;
    uint64_t bytes = 0;
    for (int i = 0; i < doc.m_History.UndoDepth(); ++i) bytes += doc.m_History.UndoLevel(i).bytes;
    for (int i = 0; i < doc.m_History.RedoDepth(); ++i) bytes += doc.m_History.RedoLevel(i).bytes;
    if (doc.m_History.Bytes() != bytes)
        return ::testing::AssertionFailure() << "byte count " << doc.m_History.Bytes() << ", the levels keep " << bytes;
    return ::testing::AssertionSuccess();
}

// Undo (redo) on the document and on the model: both find a level to restore, or neither does.
void Step(bool redo, cStageDoc& doc, Model& model, Grid& stage, Grid& mirror) {
    const int done = redo ? doc.Redo(stage.blocks, stage.charas, stage.items)
                          : doc.Undo(stage.blocks, stage.charas, stage.items);
    EXPECT_EQ(done, redo ? model.Redo(mirror) : model.Undo(mirror)) << (redo ? "redo" : "undo");
}

// The stage writer over a grid, as a save runs it: every cell validated and re-inherited, each
// placed cell stamped with its column and row (a chara also with the item it holds). The image of
// the file.
std::vector<unsigned char> Save(Grid& g) {
    cEdStage stage;
    stage.m_Width = g.w;
    stage.m_Height = g.h;
    const auto swapLayers = [&] {
        stage.m_BlockLayer.Std().swap(g.blocks.Std());
        stage.m_CharaLayer.Std().swap(g.charas.Std());
        stage.m_ItemLayer.Std().swap(g.items.Std());
    };
    swapLayers();
    cDataWriter w;
    w.WriteInt32(CurrentVersion);
    stage.Write(w);
    swapLayers();
    return w.Data();
}

TEST_F(History, RandomEditsMatchTheModel) {
    for (int seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        const int levels = 1 + seed % 5;
        const int w = 3 + seed % 4, h = 2 + seed % 3;
        Grid stage(w, h), mirror(w, h);
        Model model(levels);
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
                model.Push(mask);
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
                        model.Write(mirror, index, record);
                    };
                    if (layer == 0) write(stage.blocks, mirror.blocks);
                    if (layer == 1) write(stage.charas, mirror.charas);
                    if (layer == 2) write(stage.items, mirror.items);
                }
                what = "edit";
            } else if (op == 9 && rng() % 3 == 0) {
                // A pushed clear of whole layers: the records move into the level.
                const int mask = 1 + static_cast<int>(rng() % 7);
                model.Push(mask);
                doc.PushLevel(mask);
                doc.ClearRedo();
                cStageLayers layers = stage.Layers();
                doc.m_History.ClearLayers(layers, mask);
                for (int i = 0; i < static_cast<int>(mirror.blocks.Size()); ++i) {
                    if (mask & kMaskBlock) model.Write(mirror, i, cEdBlock());
                    if (mask & kMaskChara) model.Write(mirror, i, cEdChara());
                    if (mask & kMaskItem) model.Write(mirror, i, cEdItem());
                }
                what = "clear";
            } else {
                what = op < 8 ? "undo" : "redo";
                Step(op >= 8, doc, model, stage, mirror);
            }
            ASSERT_TRUE(SameAsModel(doc, model, stage, mirror, Box{0, 0, stage.pitch, h}, kMaskAll))
                << seed << " step " << step << " " << what;
        }
    }
}

// Changes of whole regions, as the fill and the rectangle make them, on each layer, undone and
// redone against the model over several rounds with saves between (the writer stamps each placed
// cell's place, and a chara's held item, into it). The regions are tiled with records that differ
// from their neighbours in one thing each, so a region keeps few records and many cells share
// them: undo and redo must give back every cell exactly as the file holds it.
//
// Three sizes: small regions on a small layer and on a 512 x 512 one (a fill on a big stage:
// the level is gone through in the order its cells were noted), and regions of a large part of
// their layer (gone through in the order of the cells).
struct RegionSize {
    const char* what;
    int w, h;    // the layer
    Box field;   // where the regions and the single cells changed after them lie
    int rw, rh;  // a region
};

// The records a region is tiled with: a base, which entry 1 of the common palette is too (without
// a source of its own), and records that differ from it in one thing each: the changes every kind
// takes and those of its own lists.
template <class T>
using Tile = std::pair<const char*, T>;
template <class T>
using Change = std::pair<const char*, void (*)(T&)>;

template <class T>
std::vector<Change<T>> SharedChanges() {
    return {
        {"its conditions",
         [](T& t) {
             cEdCondition condition;
             condition.m_Kind = 1;
             condition.m_Value = 3;
             t.m_Conds.PushBack(condition);
         }},
        {"an inherit flag", [](T& t) { t.m_bbInherit.At(0) = 1; }},  // the name, the same as its source's
        {"the row", [](T& t) { t.m_CellY = 7; }},
        {"the column", [](T& t) { t.m_CellX = 3; }},
        {"its name after a NUL", [](T& t) { t.m_Name.append(std::string("\0b", 2)); }},
        {"empty",
         [](T& t) {
             t.m_Graphic = 0;
             t.m_MarkNo = 5;
         }},
    };
}

// Per kind: the base's graphic and name, its own changes, and the cells of other layers its cases
// need.
template <class T>
struct Tiles;
template <>
struct Tiles<cEdBlock> {
    static constexpr int kGraphic = 4;
    static constexpr const char* kName = "block";
    static std::vector<Change<cEdBlock>> Own() { return {}; }  // its conditions are among the shared ones
    static void Base(cEdBlock&) {}
    static void PutBeside(Grid&, const Box&) {}
};
template <>
struct Tiles<cEdChara> {
    static constexpr int kGraphic = 5;
    static constexpr const char* kName = "chara";
    static std::vector<Change<cEdChara>> Own() {
        return {{"its flows",
                 [](cEdChara& t) {
                     cEdFlow flow;
                     flow.m_Trigger = 1;
                     flow.m_Conds.PushBack(cEdCondition());
                     flow.m_Conds.At(0).m_Kind = 1;
                     t.m_Flows.PushBack(flow);
                 }},
                {"the item it holds", [](cEdChara& t) { t.m_LinkedItem = 2; }},
                // Equal as numbers, not in the file: a cell must not take the other's record.
                {"the sign of a zero in a move of its flow",
                 [](cEdChara& t) { t.m_Flows.At(0).m_Commands.At(0).EnsureMove().m_TurnFactor = -0.0; }}};
    }
    // A flow whose move turns at 0.0.
    static void Base(cEdChara& t) {
        cEdFlow flow;
        cEdCommand command;
        command.InitNew(0, kCmdLineMove);
        command.EnsureMove().m_TurnFactor = 0.0;
        flow.m_Commands.PushBack(command);
        t.m_Flows.PushBack(flow);
    }
    // Items on a third of the field's cells, for the writer to stamp into the charas over them
    // (the layer ends with the field's last row).
    static void PutBeside(Grid& g, const Box& field) {
        g.items.Resize(static_cast<unsigned>(g.pitch * (field.y + field.h)));
        cEdItem item;
        item.m_Graphic = 6;
        for (int y = field.y; y < field.y + field.h; ++y)
            for (int x = field.x; x < field.x + field.w; ++x)
                if ((x + 2 * y) % 3 == 0) g.items.At(g.Index(x, y)) = item;
    }
};
template <>
struct Tiles<cEdItem> {
    static constexpr int kGraphic = 6;
    static constexpr const char* kName = "item";
    static std::vector<Change<cEdItem>> Own() {
        return {{"its commands", [](cEdItem& t) {
                     cEdCommand command;
                     command.m_bItemTable = 1;
                     command.m_Kind = 1;
                     t.m_Commands.PushBack(command);
                 }},
                {"the sign of a zero in a move of its commands",
                 [](cEdItem& t) { t.m_Commands.At(0).EnsureMove().m_TurnFactor = -0.0; }}};
    }
    // A command whose move turns at 0.0.
    static void Base(cEdItem& t) {
        cEdCommand command;
        command.m_bItemTable = 1;
        command.m_Kind = 1;
        command.EnsureMove().m_TurnFactor = 0.0;
        t.m_Commands.PushBack(command);
    }
    static void PutBeside(Grid&, const Box&) {}
};

template <class T>
std::vector<Tile<T>> MakeTiles() {
    T base;
    base.m_Graphic = Tiles<T>::kGraphic;
    base.m_Name = Tiles<T>::kName;
    base.m_InheritKind = 1;
    base.m_InheritIndex = 1;
    base.m_bbInherit.Resize(T::kInheritFlags, 0);
    Tiles<T>::Base(base);
    std::vector<Tile<T>> tiles{{"the base", base}};
    std::vector<Change<T>> changes = SharedChanges<T>();
    for (const Change<T>& own : Tiles<T>::Own()) changes.push_back(own);
    for (const Change<T>& change : changes) {
        T t = base;
        change.second(t);
        tiles.emplace_back(change.first, t);
    }
    return tiles;
}

template <class T>
std::vector<unsigned char> BytesOf(const T& record) {
    cDataWriter w;
    T(record).Write(w);
    return w.Data();
}

template <class T>
void RunRegions(const RegionSize& c) {
    const std::vector<Tile<T>> tiles = MakeTiles<T>();
    for (size_t k = 1; k < tiles.size(); ++k)
        ASSERT_TRUE(BytesOf(tiles[k].second) != BytesOf(tiles[0].second) || tiles[k].second.m_Name != tiles[0].second.m_Name)
            << tiles[k].first << " is the base";
    // The common palettes the tiles inherit from: their entry 1 is the base, without a source.
    Grid palettes(2, 1);
    T& source = Kind<T>::Of(palettes).At(1);
    source = tiles.front().second;
    source.m_InheritKind = 0;
    source.m_InheritIndex = 0;
    cDataContext ctx;
    ctx.common = {&palettes.blocks, &palettes.charas, &palettes.items};
    cDataContextScope scope(ctx);

    // The model's grid ends with the field's last row (the indexes are the same).
    const int mask = Kind<T>::kMask;
    Grid stage(c.w, c.h, mask), mirror(c.w, c.field.y + c.field.h, mask);
    Tiles<T>::PutBeside(stage, c.field);
    Tiles<T>::PutBeside(mirror, c.field);
    cStageDoc doc;
    int32_t levels = 2;
    ASSERT_EQ(doc.SetupHistory(levels, stage.pitch, stage.h), 2);
    Model model(2);
    std::mt19937 rng(7);
    const auto save = [&] {
        Save(stage);
        Save(mirror);
    };
    const auto step = [&](bool redo) {
        Step(redo, doc, model, stage, mirror);
        ASSERT_TRUE(SameAsModel(doc, model, stage, mirror, c.field, mask)) << (redo ? "redo" : "undo");
    };
    // Three rounds (the third drops the first level), each saved before its undo or between its
    // undo and its redo.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A region tiled in runs of 1 to 3 cells, the base between runs of the others; noted
        // from its first cell on or from its last cell back.
        const Box r{c.field.x + round * 7 % (c.field.w - c.rw + 1), c.field.y + round * 3 % (c.field.h - c.rh + 1), c.rw,
                    c.rh};
        const int run = 1 + round % 3, cells = r.w * r.h;
        model.Push(mask);
        doc.PushLevel(mask);
        doc.ClearRedo();
        for (int p = 0; p < cells; ++p) {
            const int q = round % 2 ? cells - 1 - p : p;
            const int i = stage.Index(r.x + q % r.w, r.y + q / r.w);
            const size_t other = 1 + static_cast<size_t>(p / (2 * run) + round) % (tiles.size() - 1);
            const T& tile = tiles[(p / run) % 2 ? other : 0].second;
            doc.WriteCell(Kind<T>::Of(stage), i, tile);
            model.Write(mirror, i, tile);
        }
        // A few cells changed on their own after it, in the region (noted again) or beside it.
        for (int k = 0; k < 20; ++k) {
            const int i = stage.Index(c.field.x + static_cast<int>(rng() % static_cast<unsigned>(c.field.w)),
                                      c.field.y + static_cast<int>(rng() % static_cast<unsigned>(c.field.h)));
            T changed = Kind<T>::Of(mirror).At(i);
            changed.m_MarkNo = static_cast<int16_t>(round + 1);
            doc.NoteCell(Kind<T>::Of(stage), i);
            Kind<T>::Of(stage).At(i) = changed;
            model.Write(mirror, i, changed);
        }
        if (round == 1) save();
        step(false);
        if (round != 1) save();
        step(true);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Every level back, saved at the oldest state, forth, and back again; then nothing more.
    for (bool redo : {false, false, true, true, false, false, false}) {
        if (redo && model.undo.empty()) save();
        step(redo);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST_F(History, WholeRegionChangesMatchTheModel) {
    const RegionSize sizes[] = {
        {"small regions on a small layer", 40, 24, {2, 2, 36, 20}, 20, 12},
        // 4320 cells of 262,144.
        {"small regions on a 512 x 512 layer", 512, 512, {200, 4, 76, 64}, 72, 60},
        // 4480 cells of 8192.
        {"regions of most of their layer", 96, 64, {0, 0, 96, 64}, 80, 56},
    };
    struct Layer {
        const char* what;
        void (*run)(const RegionSize&);
    } layers[] = {{"blocks", &RunRegions<cEdBlock>}, {"charas", &RunRegions<cEdChara>}, {"items", &RunRegions<cEdItem>}};
    for (const RegionSize& size : sizes)
        for (const Layer& layer : layers) {
            SCOPED_TRACE(std::string(layer.what) + ", " + size.what);
            layer.run(size);
        }
}

// A region of one record filled over empty cells: its undo keeps the record once, not once a
// cell, and its redo gives every cell the record again; saved in between, each cell with its own
// place, it is still one record, and the places come back.
TEST_F(History, ARegionOfOneRecordIsKeptOnce) {
    const int w = 96, h = 64;  // pitch 128: 8192 cells a layer
    const cEdBlock tile = Block(4, 0, "tile");
    Grid g(w, h);
    cStageDoc doc;
    Setup(doc, g, 2);
    doc.PushLevel(kMaskBlock);
    for (int i = 0; i < static_cast<int>(g.blocks.Size()); ++i)
        if (i % g.pitch < w) doc.WriteCell(g.blocks, i, tile);
    ASSERT_EQ(doc.Undo(g.blocks, g.charas, g.items), 1);
    EXPECT_EQ(doc.m_History.RedoLevel(0).blocks.Count(), static_cast<size_t>(w * h));
    EXPECT_EQ(doc.m_History.RedoLevel(0).blocks.live, 1u);
    EXPECT_LT(doc.m_History.Bytes(), static_cast<uint64_t>(w * h) * sizeof(uint32_t) + 4 * sizeof(cEdBlock));
    ASSERT_EQ(doc.Redo(g.blocks, g.charas, g.items), 1);
    for (int i = 0; i < static_cast<int>(g.blocks.Size()); ++i)
        ASSERT_EQ(g.blocks.At(i).m_Graphic, i % g.pitch < w ? 4 : 0) << i;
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
