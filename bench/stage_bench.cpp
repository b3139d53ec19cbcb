// Saving and loading a full stage (every cell of the three layers filled, every chara with flows,
// every cell inheriting from a palette entry) against copying a file of the same size in the
// same run; and the re-inheritance passes over that stage against assigning every cell a copy of
// its source entry. Prints the best of several rounds and the ratios.
//
//   stage_bench [side = 512] [rounds = 3]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/stage_fill.h"
#include "common/core/record_io.h"
#include "data/common_palette.h"
#include "data/stage.h"

namespace {

using bench::Best;
using bench::Fill;
using bench::Clock;
using bench::Ms;

long FileSize(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fclose(f);
    return n;
}

// The baseline: the file read whole and written to another file.
void CopyFile(const char* from, const char* to) {
    std::vector<unsigned char> bytes;
    vx::ReadWholeFile(from, bytes);
    vx::WriteFileReplacing(to, bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int side = argc > 1 ? std::atoi(argv[1]) : 512;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const char* stagePath = "stage_bench.stg4_511";
    const char* copyPath = "stage_bench_copy.bin";

    cEdCommonPalette common;
    common.m_Blocks.Resize(2);
    common.m_Blocks.At(1).m_Graphic = 5;
    common.m_Charas.Resize(2);
    common.m_Charas.At(1).m_Graphic = 6;
    common.m_Charas.At(1).m_Hp = 50;
    common.m_Items.Resize(2);
    common.m_Items.At(1).m_Graphic = 7;
    cDataContext ctx;
    ctx.common.blocks = &common.m_Blocks;
    ctx.common.charas = &common.m_Charas;
    ctx.common.items = &common.m_Items;
    cDataContextScope scope(ctx);

    auto t0 = Clock::now();
    cEdStage stage;
    Fill(stage, side, ctx);
    auto t1 = Clock::now();
    std::printf("stage %d x %d, %u cells per layer, filled in %.0f ms\n", side, side,
                static_cast<unsigned>(side) * static_cast<unsigned>(side), Ms(t0, t1));

    int ok = 1;
    const double save = Best(rounds, [&] { ok &= stage.Save(stagePath); });
    const long size = FileSize(stagePath);
    cEdStage loaded;
    const double load = Best(rounds, [&] { ok &= loaded.Load(stagePath); });
    if (!ok || !loaded.StageEquals(stage)) {
        std::printf("FAILED: the stage did not save and load back equal\n");
        return 1;
    }
    const double copy = Best(rounds, [&] { CopyFile(stagePath, copyPath); });
    std::printf("file %.1f MB\n", size / 1048576.0);
    std::printf("save   %8.1f ms   %6.2fx the file copy\n", save, save / copy);
    std::printf("load   %8.1f ms   %6.2fx the file copy\n", load, load / copy);
    std::printf("copy   %8.1f ms   (read whole and write through a temporary file)\n", copy);

    // Parts of a load that do not depend on the cells' contents: the dense grid of default
    // records the file's size gives, the stage-wide validation at the end, and releasing the
    // stage that the loaded one replaces.
    const double grid = Best(rounds, [&] {
        cEdStage empty;
        empty.SetSize(side, side, 0, 0);
    });
    const double validate = Best(rounds, [&] { loaded.Validate(); });
    const double release = Best(rounds, [&] {
        cEdStage* full = new cEdStage();
        full->Load(stagePath);
        const auto t = Clock::now();
        delete full;
        return Ms(t, Clock::now());
    });
    std::printf("  of the load: empty grid %.1f ms, stage validation %.1f ms, releasing the old stage %.1f ms\n",
                grid, validate, release);

    // Re-inheritance: the three full refreshes (common palette changed) against assigning every
    // cell a copy of its source entry.
    const double refresh = Best(rounds, [&] {
        stage.RefreshBlockInherit();
        stage.RefreshCharaInherit();
        stage.RefreshItemInherit();
    });
    const cStageGridShape g = stage.Grid();
    const double assign = Best(rounds, [&] {
        const cEdBlock& b = stage.m_BlockPalette.At(2);
        const cEdChara& c = stage.m_CharaPalette.At(2);
        const cEdItem& it = stage.m_ItemPalette.At(2);
        ForEachGridCell(loaded.m_BlockLayer, g, [&](cEdBlock& e, int) { e = b; });
        ForEachGridCell(loaded.m_CharaLayer, g, [&](cEdChara& e, int) { e = c; });
        ForEachGridCell(loaded.m_ItemLayer, g, [&](cEdItem& e, int) { e = it; });
    });
    std::printf("re-inheritance %8.1f ms   %6.2fx assigning every cell its source entry (%.1f ms)\n", refresh,
                refresh / assign, assign);
    std::remove(stagePath);
    std::remove(copyPath);
    return 0;
}
