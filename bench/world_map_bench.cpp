// The world-map editor on the largest map the settings allow (200 x 150 cells, row pitch 256)
// with 1000 placed events, 300 of them in the view:
//  - the map window's Draw of a 640 x 480 view (background, chips, event icons with their world
//    numbers, grid, cursor frame, copy to the canvas, status text). Baseline: one BitBlt of the
//    same view to its canvas.
//  - PushUndo with the history full (the oldest step dropped, the cells and events copied, the
//    redo steps emptied, the undo buttons and menu brought up to date). Baseline: copying the
//    same cells and events into two vectors.
// Prints the times and the ratios to the baselines.
//
//   world_map_bench [rounds = 100]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/editor_bench_setup.h"
#include "project_editors/world_map/world_map_wnd.h"
#include "shell/globals.h"
#include "stage_editor/stage_edit_window.h"

namespace {

using bench::Best;

void FillMap() {
    WorldMap.SetDefaults();
    WorldMap.SetSize(200, 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) WorldMap.m_Cells.At(WorldMap.CellIndex(x, y)) = (x * 3 + y) % 10;
    WorldMap.m_Events.Clear();
    for (int i = 0; i < 1000; ++i) {
        cEdWorldEvent e;
        // The first 300 fill the 20 x 15 view, the rest lie beyond it.
        e.m_X = i < 300 ? i % 20 : 20 + i % 180;
        e.m_Y = i < 300 ? i / 20 : (i * 7) % 150;
        e.m_Pages.At(0).m_WorldNo = i % 3 == 0 ? 0 : 1 + i % 999;
        e.m_Pages.At(0).m_Graphic = 0;
        e.m_Pages.PushBack(e.m_Pages.At(0));
        WorldMap.m_Events.PushBack(e);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
    if (rounds < 1 || !bench::PrepareEditorBench("world_map_bench", {"e_bmp\\ToolBar_Palette.bmp", "e_bmp\\ToolBar_TestPlay.bmp",
                                                                     "e_bmp\\ToolBar_WorldPalette.bmp"})) {
        std::fprintf(stderr, "world_map_bench: cannot prepare the program folder or the sheets\n");
        return 2;
    }
    FillMap();
    cStageEditWindow* editor = bench::CreateBenchEditor();
    if (!editor) return 2;
    OpenWorldMapEditor(editor);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    cWorldMapWnd* map = editor->m_lpWorldMap;
    if (!map || !map->m_hWnd) {
        std::fprintf(stderr, "world_map_bench: the world map window was not created\n");
        return 2;
    }
    cSurface& surface = map->Canvas();
    HWND canvas = map->m_Canvas.m_Ctrl.m_hWnd;
    const int w = map->m_View.width, h = map->m_View.height;
    HDC dc = GetDC(canvas);
    const double bltMs = Best(5, [&] {
        for (int i = 0; i < rounds; ++i) surface.Present(dc, 0, 0, w, h, 0, 0);
        GdiFlush();
    }) / rounds;
    ReleaseDC(canvas, dc);
    const double drawMs = Best(5, [&] {
        for (int i = 0; i < rounds; ++i) map->Draw();
        GdiFlush();
    }) / rounds;
    // Where the time goes: the same view without events.
    CheckedVector<cEdWorldEvent> events;
    events.Std().swap(WorldMap.m_Events.Std());
    const double chipsMs = Best(5, [&] {
        for (int i = 0; i < rounds; ++i) map->Draw();
        GdiFlush();
    }) / rounds;
    events.Std().swap(WorldMap.m_Events.Std());
    std::printf("world map 200 x 150 (pitch %d), %u events, view %d x %d:\n", WorldMap.m_Pitch, WorldMap.m_Events.Size(), w, h);
    std::printf("  BitBlt of the view: %8.3f ms (baseline)\n", bltMs);
    std::printf("  Draw:               %8.3f ms   ratio %.1f\n", drawMs, drawMs / bltMs);
    std::printf("  parts: without the events %.3f ms, the events %.3f ms\n", chipsMs, drawMs - chipsMs);

    volatile size_t sink = 0;
    const double copyMs = Best(5, [&] {
        for (int i = 0; i < rounds; ++i) {
            std::vector<int32_t> cells = WorldMap.m_Cells.Std();
            std::vector<cEdWorldEvent> copied = WorldMap.m_Events.Std();
            sink = sink + cells.size() + copied.size();
        }
    }) / rounds;
    for (int i = 0; i < 3; ++i) map->PushUndo();  // a full history: every push drops the oldest step
    const double pushMs = Best(5, [&] {
        for (int i = 0; i < rounds; ++i) map->PushUndo();
    }) / rounds;
    std::printf("undo step of %u cells and %u events:\n", WorldMap.m_Cells.Size(), WorldMap.m_Events.Size());
    std::printf("  copy of the cells and events: %8.3f ms (baseline)\n", copyMs);
    std::printf("  PushUndo:                     %8.3f ms   ratio %.1f\n", pushMs, pushMs / copyMs);

    StageDoc.m_bWorldMapModified = 0;
    bench::DestroyBenchEditor();
    return 0;
}
