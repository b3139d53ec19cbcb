// The placement tools on the largest stage (512 x 512), each against a baseline measured here:
//   fill of the whole stage            vs  assigning the brush record to every cell
//   pen drag step, 16 x 16 brush over  vs  the same stamps without the history
//     filled cells, with the history
//   rectangle of the whole stage with  vs  the same rectangle with a plain chara brush
//     a hero brush
//   the group bar's used groups         vs  a plain scan of the group fields
//   undo and redo of a fill of the      vs  that fill, measured in the same round
//     whole empty layer, per layer
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "bench/bench_timing.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "stage_editor/logic/brush_pick.h"
#include "stage_editor/logic/group_usage.h"
#include "stage_editor/logic/stage_doc.h"
#include "stage_editor/logic/stage_tools.h"

namespace {

constexpr int kSize = 512;

struct Setup {
    cEdStage stage;
    cStageDoc doc;
    Setup() {
        stage.SetDefaults();
        stage.SetSize(kSize, kSize, 0, 0);
        doc.Reset();
        doc.m_bOpen = 1;
        int32_t levels = 9;
        doc.SetupHistory(levels, stage.m_Pitch, stage.m_Height);
    }
    void Push(int mask) {
        doc.PushLevel(mask);
        doc.ClearRedo();
    }
};

void Report(const char* what, double ms, const char* baseWhat, double base, double aim) {
    std::printf("%-48s %9.2f ms\n", what, ms);
    std::printf("%-48s %9.2f ms\n", baseWhat, base);
    std::printf("  ratio %.2f (aim: within %.0fx)\n\n", ms / base, aim);
}

// A common palette of one named entry per kind, the project's context for the inheritance: a brush
// picked from it inherits as a pick in the editor makes it, so a restored cell re-applies it.
struct Project {
    CheckedVector<cEdBlock> blocks;
    CheckedVector<cEdChara> charas;
    CheckedVector<cEdItem> items;
    cEdPrjOption options;
    cDataContext ctx;
    Project() {
        blocks.Resize(2);
        charas.Resize(2);
        items.Resize(2);
        blocks.At(1).m_Graphic = 5;
        blocks.At(1).m_Name = "レンガのブロック";
        charas.At(1).m_Graphic = 6;
        charas.At(1).m_Control = 1;
        charas.At(1).m_Name = "歩く敵キャラクター";
        items.At(1).m_Graphic = 7;
        items.At(1).m_Name = "回復のアイテム";
        ctx.common.blocks = &blocks;
        ctx.common.charas = &charas;
        ctx.common.items = &items;
        ctx.options = &options;
    }
};

// The fill of the whole empty layer from its middle, its undo and its redo, each the best of
// several rounds on a new stage.
struct FillTimes {
    double fill = 1e30, undo = 1e30, redo = 1e30;
};

FillTimes TimeFillUndoRedo(const Project& project, int layer, int rounds) {
    cDataContextScope scope(project.ctx);
    FillTimes best;
    for (int r = 0; r < rounds; ++r) {
        Setup s;
        s.doc.m_Layer = layer;
        if (layer == kLayerBlock)
            TakeEntryAsBrush(s.doc.m_BrushBlocks, project.blocks, 1, kInheritCommonPlaced, kEntryBlock, project.options);
        else if (layer == kLayerChara)
            TakeEntryAsBrush(s.doc.m_BrushCharas, project.charas, 1, kInheritCommonPlaced, kEntryChara, project.options);
        else
            TakeEntryAsBrush(s.doc.m_BrushItems, project.items, 1, kInheritCommonPlaced, kEntryItem, project.options);
        const auto t0 = bench::Clock::now();
        s.Push(1 << layer);
        const int filled = FillLayer(s.stage, s.doc, layer, kSize / 2, kSize / 2);
        const auto t1 = bench::Clock::now();
        const int undone = s.doc.Undo(s.stage);
        const auto t2 = bench::Clock::now();
        const int redone = s.doc.Redo(s.stage);
        const auto t3 = bench::Clock::now();
        if (filled != kSize * kSize || !undone || !redone) {
            std::printf("fill, undo or redo did not happen (%d cells, %d, %d)\n", filled, undone, redone);
            return FillTimes();
        }
        best.fill = std::min(best.fill, bench::Ms(t0, t1));
        best.undo = std::min(best.undo, bench::Ms(t1, t2));
        best.redo = std::min(best.redo, bench::Ms(t2, t3));
    }
    return best;
}

}  // namespace

int main() {
    // Fill of the whole empty block layer.
    {
        cEdBlock brick;
        brick.m_Graphic = 5;
        brick.m_Name = "brick";
        const double fill = bench::Best(3, [&] {
            Setup s;
            s.doc.m_BrushBlocks.At(0) = brick;
            const auto t0 = bench::Clock::now();
            s.Push(kMaskBlock);
            FillLayer(s.stage, s.doc, kLayerBlock, 200, 300);
            return bench::Ms(t0, bench::Clock::now());
        });
        const double assign = bench::Best(3, [&] {
            Setup s;
            const auto t0 = bench::Clock::now();
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) s.stage.m_BlockLayer.At((y << s.stage.m_Shift) + x) = brick;
            return bench::Ms(t0, bench::Clock::now());
        });
        Report("fill 512 x 512 (history, visited map, stack)", fill, "assign the brush to every cell", assign, 10);
    }
    // Pen drag: 16 x 16 brush of charas over a filled chara layer, one stamp per step.
    {
        cEdChara filler;
        filler.m_Graphic = 3;
        cEdChara pen;
        pen.m_Graphic = 9;
        pen.m_Name = "pen";
        constexpr int kSteps = 200;
        auto run = [&](bool history) {
            Setup s;
            s.stage.m_CharaLayer.Fill(filler);
            s.doc.m_Layer = kLayerChara;
            s.doc.m_BrushW = s.doc.m_BrushH = 16;
            s.doc.m_BrushCharas.Clear();
            s.doc.m_BrushCharas.Resize(256, pen);
            if (!history) s.doc.ClearHistory();
            cToolTarget t(s.stage, s.doc, false);
            const auto t0 = bench::Clock::now();
            s.Push(kMaskAll);
            for (int k = 0; k < kSteps; ++k) StampPen(t, (k * 2) % (kSize - 16), (k * 3) % (kSize - 16));
            return bench::Ms(t0, bench::Clock::now()) / kSteps;
        };
        const double with = bench::Best(3, [&] { return run(true); });
        const double without = bench::Best(3, [&] { return run(false); });
        Report("pen step, 16 x 16 brush, with the history", with, "the same stamps without the history", without, 16);
        std::printf("  per step %.3f ms (aim: under 16 ms)\n\n", with);
    }
    // Rectangle over the whole stage with a hero brush and with a plain one.
    {
        auto run = [&](bool hero) {
            Setup s;
            s.doc.m_Layer = kLayerChara;
            cEdChara c;
            c.m_Graphic = 4;
            c.m_Control = hero ? 0 : 1;
            s.doc.m_BrushCharas.At(0) = c;
            cToolTarget t(s.stage, s.doc, false);
            const auto t0 = bench::Clock::now();
            s.Push(kMaskChara);
            StampRect(t, 0, 0, kSize - 1, kSize - 1);
            return bench::Ms(t0, bench::Clock::now());
        };
        const double hero = bench::Best(3, [&] { return run(true); });
        const double plain = bench::Best(3, [&] { return run(false); });
        Report("rectangle 512 x 512, hero brush", hero, "rectangle 512 x 512, plain chara brush", plain, 2);
    }
    // The group bar's scan of a filled chara layer.
    {
        Setup s;
        cEdChara c;
        c.m_Graphic = 2;
        c.m_bInGroup = 1;
        s.stage.m_CharaLayer.Fill(c);
        for (size_t i = 0; i < s.stage.m_CharaLayer.Std().size(); i += 7)
            s.stage.m_CharaLayer.Std()[i].m_GroupNo = static_cast<int16_t>(i % 60);
        volatile int sink = 0;
        const double used = bench::Best(5, [&] {
            const auto u = UsedGroups(s.stage.m_CharaLayer);
            sink = sink + u[5];
        });
        const double plain = bench::Best(5, [&] {
            int sum = 0;
            for (const cEdChara& r : s.stage.m_CharaLayer) sum += r.m_bInGroup + r.m_GroupNo;
            sink = sink + sum;
        });
        Report("group bar: used groups of 512 x 512 charas", used, "plain scan of the group fields", plain, 2);
    }
    // Undo and redo of a fill of the whole empty layer must not take longer than the fill.
    {
        const Project project;
        static const char* const kNames[] = {"blocks", "charas", "items"};
        for (int layer = kLayerBlock; layer <= kLayerItem; ++layer) {
            const FillTimes t = TimeFillUndoRedo(project, layer, 5);
            std::printf("fill of the empty %-6s layer, 512 x 512  %9.2f ms (baseline)\n", kNames[layer], t.fill);
            std::printf("  its undo                               %9.2f ms   ratio %.2f (aim: at most 1.0x)\n", t.undo,
                        t.undo / t.fill);
            std::printf("  its redo                               %9.2f ms   ratio %.2f (aim: at most 1.0x)\n\n", t.redo,
                        t.redo / t.fill);
        }
    }
    return 0;
}
