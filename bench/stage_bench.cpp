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

// The common palette the stage's entries inherit from.
void MakeCommon(cEdCommonPalette& common, cDataContext& ctx) {
    common.m_Blocks.Resize(2);
    common.m_Blocks.At(1).m_Graphic = 5;
    common.m_Charas.Resize(2);
    common.m_Charas.At(1).m_Graphic = 6;
    common.m_Charas.At(1).m_Hp = 50;
    common.m_Items.Resize(2);
    common.m_Items.At(1).m_Graphic = 7;
    ctx.common.blocks = &common.m_Blocks;
    ctx.common.charas = &common.m_Charas;
    ctx.common.items = &common.m_Items;
}

#ifndef _WIN32
// The peak resident memory of this process in KiB (0 where the system does not say).
long PeakKiB() {
    long kib = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld", &kib) == 1) break;
        std::fclose(f);
    }
    return kib;
}

// The child runs of the fresh-process rows: "--read path" (the file into memory), "--load path"
// (the stage loaded) and "--loadsave path out" (loaded, then saved); each prints its own time in
// ms and its peak memory in KiB. "--steady path scratch" loads the stage several times in a row,
// freeing each at once, then copies the file as often, and prints the best load, the peak and the
// best copy: run with the C library told to keep freed memory, it shows a load into memory the
// process already has, without the page faults of a first touch.
int ChildRun(int argc, char** argv) {
    const std::string mode = argv[1];
    cEdCommonPalette common;
    cDataContext ctx;
    MakeCommon(common, ctx);
    cDataContextScope scope(ctx);
    if (mode == "--steady" && argc > 3) {
        int ok = 1;
        const double load = Best(6, [&] {
            cEdStage* stage = new cEdStage();
            const auto t = Clock::now();
            ok &= stage->Load(argv[2]);
            const double ms = Ms(t, Clock::now());
            delete stage;
            return ms;
        });
        const double copy = Best(6, [&] { CopyFile(argv[2], argv[3]); });
        std::remove(argv[3]);
        std::printf("%.1f %ld %.1f\n", load, PeakKiB(), copy);
        return ok ? 0 : 1;
    }
    const auto t0 = Clock::now();
    int ok = 1;
    if (mode == "--read") {
        std::vector<unsigned char> bytes;
        ok = vx::ReadWholeFile(argv[2], bytes) && !bytes.empty();
    } else {
        cEdStage* stage = new cEdStage();
        ok = stage->Load(argv[2]);
        if (ok && mode == "--loadsave" && argc > 3) ok = stage->Save(argv[3]);
        // The process ends here: its memory goes back with it, as the editor's does at exit.
    }
    std::printf("%.1f %ld\n", Ms(t0, Clock::now()), PeakKiB());
    return ok ? 0 : 1;
}

struct ChildResult {
    double wall = -1;  // the whole process, start to end
    double inner = -1;  // what it measured itself
    long peakKiB = 0;
    double extra = -1;  // a third figure, where the run prints one
};

ChildResult RunChild(const std::string& command) {
    ChildResult r;
    const auto t0 = Clock::now();
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    double inner = -1;
    long peak = 0;
    double extra = -1;
    const int got = std::fscanf(p, "%lf %ld %lf", &inner, &peak, &extra);
    const int rc = pclose(p);
    if (rc != 0 || got < 2) return r;
    r.wall = Ms(t0, Clock::now());
    r.inner = inner;
    r.peakKiB = peak;
    r.extra = extra;
    return r;
}

ChildResult BestChild(int rounds, const std::string& command) {
    ChildResult best;
    for (int i = 0; i < rounds; ++i) {
        ChildResult r = RunChild(command);
        if (r.wall >= 0 && (best.wall < 0 || r.wall < best.wall)) best = r;
    }
    return best;
}

// A map of side x side cells in three layers, written by Tiled's own format (CSV layers).
void WriteTmx(const char* path, int side) {
    std::FILE* f = std::fopen(path, "w");
    if (!f) return;
    std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
                    "renderorder=\"right-down\" width=\"%d\" height=\"%d\" tilewidth=\"32\" tileheight=\"32\" "
                    "infinite=\"0\" nextlayerid=\"4\" nextobjectid=\"1\">\n", side, side);
    std::fprintf(f, " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"256\" "
                    "columns=\"16\"/>\n");
    for (int layer = 0; layer < 3; ++layer) {
        std::fprintf(f, " <layer id=\"%d\" name=\"L%d\" width=\"%d\" height=\"%d\">\n  <data encoding=\"csv\">\n",
                     layer + 1, layer, side, side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                std::fprintf(f, "%d%s", (x + y + layer) % 200 + 1, (x + 1 < side || y + 1 < side) ? "," : "");
            std::fputc('\n', f);
        }
        std::fprintf(f, "</data>\n </layer>\n");
    }
    std::fprintf(f, "</map>\n");
    std::fclose(f);
}

// The rows that need processes of their own: the first load in a fresh process against a plain
// read of the file, the peak memory of the loaded stage against the file, and a whole process
// that loads and saves the stage against Tiled exporting a map of the same size (left out when
// Tiled is not installed).
void FreshProcessRows(const char* self, const char* stagePath, long fileBytes, int side, int rounds) {
    const std::string me = std::string("'") + self + "'";
    const ChildResult read = BestChild(rounds, me + " --read " + stagePath);
    const ChildResult load = BestChild(rounds, me + " --load " + stagePath);
    if (read.wall < 0 || load.wall < 0) {
        std::printf("fresh process: FAILED to run the child processes\n");
        return;
    }
    std::printf("fresh process: load %8.1f ms (whole process %.1f ms)   %6.2fx a plain read of the file (%.1f ms, "
                "whole process %.1f ms)\n",
                load.inner, load.wall, load.wall / read.wall, read.inner, read.wall);
    if (load.peakKiB > 0 && fileBytes > 0)
        std::printf("peak memory: %8.1f MiB   %6.2fx the file (%.1f MiB); %.0f B a cell\n", load.peakKiB / 1024.0,
                    load.peakKiB * 1024.0 / fileBytes, fileBytes / 1048576.0,
                    load.peakKiB * 1024.0 / (3.0 * side * side));
    const ChildResult steady = RunChild("MALLOC_TRIM_THRESHOLD_=4000000000 MALLOC_MMAP_THRESHOLD_=4000000000 " + me +
                                        " --steady " + stagePath + " stage_bench_steady.bin");
    if (steady.wall >= 0 && steady.extra > 0)
        std::printf("steady load %8.1f ms   %6.2fx the file copy (%.1f ms), both into memory the process already has "
                    "(best of 6 in a row)\n",
                    steady.inner, steady.inner / steady.extra, steady.extra);
    else
        std::printf("steady load: FAILED to run the child process\n");
    const ChildResult both = BestChild(rounds, me + " --loadsave " + stagePath + " stage_bench_resaved.stg4_511");
    std::remove("stage_bench_resaved.stg4_511");
    if (std::system("command -v tiled >/dev/null 2>&1") != 0) {
        std::printf("load + save vs Tiled: skipped (Tiled is not installed)\n");
        return;
    }
    WriteTmx("stage_bench_map.tmx", side);
    double tiled = -1;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = Clock::now();
        const int rc = std::system("QT_QPA_PLATFORM=offscreen tiled --export-map tmx stage_bench_map.tmx "
                                   "stage_bench_map_out.tmx >/dev/null 2>&1");
        const double ms = Ms(t0, Clock::now());
        if (rc == 0 && (tiled < 0 || ms < tiled)) tiled = ms;
    }
    std::remove("stage_bench_map.tmx");
    std::remove("stage_bench_map_out.tmx");
    if (tiled < 0 || both.wall < 0) {
        std::printf("load + save vs Tiled: skipped (a run failed)\n");
        return;
    }
    std::printf("load + save, whole process %8.1f ms   %6.2fx Tiled's --export-map of a %d x %d x 3 CSV map "
                "(%.1f ms)\n",
                both.wall, both.wall / tiled, side, side, tiled);
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
    if (argc > 2 && argv[1][0] == '-' && argv[1][1] == '-') return ChildRun(argc, argv);
#endif
    const int side = argc > 1 ? std::atoi(argv[1]) : 512;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const char* stagePath = "stage_bench.stg4_511";
    const char* copyPath = "stage_bench_copy.bin";

    cEdCommonPalette common;
    cDataContext ctx;
    MakeCommon(common, ctx);
    cDataContextScope scope(ctx);
    // As in the editor: the stage a load replaces is freed on a thread of its own.
    SetStageReleaser(&ReleaseStageOnThread);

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
    std::printf("  of the load: empty grid %.1f ms, stage validation %.1f ms; releasing a stage %.1f ms (the load "
                "leaves it to a thread of its own)\n",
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
#ifndef _WIN32
    FreshProcessRows(argv[0], stagePath, size, side, rounds);
#endif
    std::remove(stagePath);
    std::remove(copyPath);
    return 0;
}
