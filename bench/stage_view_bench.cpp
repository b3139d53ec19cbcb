// The main editing window's Draw on a filled 512 x 512 stage (every visible cell with a block, a
// chara and an item, scroll limits set), the view 640 x 480: the cells of the three layers, the
// grid, the guides, the limit lines, the tool frame, the copy to the canvas and the status text.
// Baseline, measured in the same run: one raw BitBlt of the view's surface to the canvas.
// Prints views per second (the aim is 60 on one core) and the ratio to the baseline, and the
// parts of a view.
//
//   stage_view_bench [views = 300]
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_timing.h"
#include "bench/editor_bench_setup.h"
#include "common/win/app_handles.h"
#include "common/win/surface.h"
#include "shell/frame_window.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"
#include "stage_editor/cell_drawing.h"
#include "stage_editor/map_view_drawing.h"
#include "stage_editor/stage_edit_window.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"
#include "tools/sample_project/project_files.h"

namespace {

using bench::Best;

bool Prepare() {
    return bench::PrepareEditorBench("stage_view_bench", {"e_bmp\\ToolBar_Palette.bmp", "e_bmp\\ToolBar_TestPlay.bmp"});
}

// Every cell of the three layers holds a graphic; blocks and charas vary over their sheets.
void FillStage() {
    Stage.SetDefaults();
    Stage.SetSize(512, 512, 0, 0);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            const int i = (y << Stage.m_Shift) + x;
            cEdBlock& b = Stage.m_BlockLayer.At(i);
            b.m_GraphicKind = 0;
            b.m_Graphic = static_cast<int16_t>(1 + (x + y) % 60);
            cEdChara& c = Stage.m_CharaLayer.At(i);
            c.m_GraphicKind = 1;
            c.m_Graphic = static_cast<int16_t>(1 + (x * 3 + y) % 14);
            c.m_GraphicShift = static_cast<int16_t>(x % 4);
            c.m_AnimeSet = 1;
            c.m_bFaceRight = static_cast<uint8_t>(y & 1);
            c.m_Control = 1;
            cEdItem& it = Stage.m_ItemLayer.At(i);
            it.m_GraphicKind = 2;
            it.m_Graphic = static_cast<int16_t>(1 + (x + 2 * y) % 14);
        }
    for (int k = 0; k < 4; ++k) {
        Stage.m_bScrollLimit[k] = 1;
        Stage.m_ScrollLimit[k] = 200 + 3 * k;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int views = argc > 1 ? std::atoi(argv[1]) : 300;
    if (views < 1 || !Prepare()) {
        std::fprintf(stderr, "stage_view_bench: cannot prepare the program folder or the sheets\n");
        return 2;
    }
    FillStage();
    bench::OpenBenchStageDoc();

    cStageEditWindow* editor = bench::CreateBenchEditor();
    if (!editor) return 2;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    editor->HBar().SetPos(200);
    editor->VBar().SetPos(200);
    editor->m_ScrollX = editor->HBar().GetPos();
    editor->m_ScrollY = editor->VBar().GetPos();
    cSurface& surface = editor->Canvas();
    const int w = editor->m_View.width, h = editor->m_View.height;
    std::printf("view %d x %d at cell (%d, %d) of a filled 512 x 512 stage\n", w, h, editor->m_ScrollX,
                editor->m_ScrollY);

    HWND canvas = editor->m_Canvas.m_Ctrl.m_hWnd;
    HDC dc = GetDC(canvas);
    const double bltMs = Best(5, [&] {
        for (int i = 0; i < views; ++i) surface.Present(dc, 0, 0, w, h, 0, 0);
        GdiFlush();
    }) / views;
    ReleaseDC(canvas, dc);

    const double drawMs = Best(5, [&] {
        for (int i = 0; i < views; ++i) editor->Draw();
        GdiFlush();
    }) / views;

    // Where the time goes: the parts of a view drawn into the surface alone.
    const double fillMs = Best(5, [&] {
        for (int i = 0; i < views; ++i) surface.Fill(RGB(0, 0, 0));
        GdiFlush();
    }) / views;
    const double layersMs = Best(5, [&] {
        for (int i = 0; i < views; ++i) {
            DrawBlockLayer(surface, Stage, w, h, editor->m_ScrollX, editor->m_ScrollY);
            DrawCharaLayer(surface, Stage, w, h, editor->m_ScrollX, editor->m_ScrollY);
            DrawItemLayer(surface, Stage, w, h, editor->m_ScrollX, editor->m_ScrollY);
        }
        GdiFlush();
    }) / views;
    const double linesMs = Best(5, [&] {
        for (int i = 0; i < views; ++i) {
            DrawGrid(surface, w, h);
            DrawCentreGuides(surface);
            DrawScrollLimits(surface, Stage, editor->m_ScrollX, editor->m_ScrollY);
            editor->DrawToolOverlay(surface);
        }
        surface.ReleasePen();
        GdiFlush();
    }) / views;

    std::printf("raw BitBlt of the view: %8.3f ms (baseline)\n", bltMs);
    std::printf("Draw of the view:       %8.3f ms   %.0f views/s   ratio %.1f\n", drawMs, 1000.0 / drawMs,
                drawMs / bltMs);
    std::printf("  parts: black fill %.3f ms, three layers %.3f ms, grid/guides/limits/overlay %.3f ms\n", fillMs,
                layersMs, linesMs);

    bench::DestroyBenchEditor();
    return 0;
}
