// The placement tools on the largest stage (512 x 512), each against a baseline measured here:
//   fill of the whole stage            vs  assigning the brush record to every cell
//   pen drag step, 16 x 16 brush over  vs  the same stamps without the history
//     filled cells, with the history
//   rectangle of the whole stage with  vs  the same rectangle with a plain chara brush
//     a hero brush
//   the group bar's used groups         vs  a plain scan of the group fields
#include <cstdint>
#include <cstdio>

#include "bench/bench_timing.h"
#include "data/stage.h"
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
    return 0;
}
