// The resize of the stage settings' Apply: a filled 20 x 15 stage grown to 512 x 512 (to the left
// and up, so every cell moves) and shrunk back, with the undo history emptied before and set up
// again after as the sheet does, against building three default 512 x 512 layers in the same run.
// Prints the best of several rounds and the ratio.
//
//   stage_resize_bench [rounds = 5]
#include <cstdio>
#include <cstdlib>

#include "bench/bench_timing.h"
#include "data/stage.h"
#include "stage_editor/logic/stage_doc.h"
#include "stage_editor/logic/stage_settings_calc.h"

namespace {

using bench::Best;
using bench::Clock;
using bench::Ms;

void FillSmallStage(cEdStage& stage) {
    stage.SetDefaults();
    stage.SetSize(20, 15, 0, 0);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            const int i = (y << stage.m_Shift) + x;
            stage.m_BlockLayer.At(i).m_Graphic = static_cast<int16_t>(1 + x);
            stage.m_CharaLayer.At(i).m_Graphic = static_cast<int16_t>(1 + y);
            stage.m_CharaLayer.At(i).m_Control = 1;
            stage.m_ItemLayer.At(i).m_Graphic = static_cast<int16_t>(1 + x + y);
        }
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    cEdStage stage;
    cStageDoc doc;
    double grow = 0, shrink = 0;
    const double both = Best(rounds, [&] {
        FillSmallStage(stage);
        const auto t0 = Clock::now();
        doc.ClearHistory();
        EstimateStageMemory(512, 512, stage.m_Width, stage.m_Height, cStageDoc::FreeMemory());
        stage.SetSize(512, 512, 1, 1);
        const auto t1 = Clock::now();
        doc.ClearHistory();
        stage.SetSize(20, 15, 1, 1);
        doc.SetupHistory(stage.m_UndoLevels, stage.m_Pitch, stage.m_Height);
        const auto t2 = Clock::now();
        grow = Ms(t0, t1);
        shrink = Ms(t1, t2);
        return Ms(t0, t2);
    });
    if (stage.m_BlockLayer.At(0).m_Graphic != 1 || stage.m_Width != 20) {
        std::printf("the stage did not come back whole\n");
        return 1;
    }
    const double baseline = Best(rounds, [&] {
        CheckedVector<cEdBlock> blocks;
        CheckedVector<cEdChara> charas;
        CheckedVector<cEdItem> items;
        blocks.Resize(512 * 512, cEdBlock());
        charas.Resize(512 * 512, cEdChara());
        items.Resize(512 * 512, cEdItem());
    });
    std::printf("resize 20x15 -> 512x512 -> 20x15: %.1f ms (grow %.1f, shrink %.1f)\n", both, grow, shrink);
    std::printf("baseline, three default 512x512 layers: %.1f ms\n", baseline);
    std::printf("ratio: %.2f\n", both / baseline);
    return 0;
}
