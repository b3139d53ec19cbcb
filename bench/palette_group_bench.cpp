// The stage palette windows and the chara group bar on a filled 512 x 512 stage.
//  - A palette window's Draw with 240 entries (the stage block and the stage chara palette):
//    the black fill, the entries of the rows shown, the picked frame, the copy to the canvas and
//    the status text. Baseline: one BitBlt of the same palette view to its canvas.
//  - The group bar's Refresh (the charas' groups of the whole chara layer, then the 60 boxes).
//    Baseline: a plain scan of the charas' group fields (flag and number) of the same layer.
// Prints the times and the ratios to the baselines.
//
//   palette_group_bench [rounds = 100]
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
#include "stage_editor/group_info_bar.h"
#include "stage_editor/palette_window.h"
#include "stage_editor/stage_edit_window.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"
#include "tools/sample_project/project_files.h"

namespace {

using bench::Best;

constexpr int kEntries = 240;

bool Prepare() {
    return bench::PrepareEditorBench("palette_group_bench", {"e_bmp\\ToolBar_Palette.bmp", "e_bmp\\ToolBar_TestPlay.bmp", "e_bmp\\ToolBar_Pen.bmp",
                                     "e_bmp\\ToolBar_PltEdit.bmp"});
}

// Every chara cell of the stage holds a graphic, half of them in a group (0..59); the stage
// palettes of blocks and charas hold 240 entries with graphics.
void FillStage() {
    Stage.SetDefaults();
    Stage.SetSize(512, 512, 0, 0);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            cEdChara& c = Stage.m_CharaLayer.At((y << Stage.m_Shift) + x);
            c.m_GraphicKind = 1;
            c.m_Graphic = static_cast<int16_t>(1 + (x * 3 + y) % 14);
            c.m_AnimeSet = 1;
            c.m_bInGroup = static_cast<uint8_t>((x + y) & 1);
            c.m_GroupNo = static_cast<int16_t>((x * 7 + y) % 60);
        }
    Stage.m_BlockPalette.Resize(kEntries);
    Stage.m_CharaPalette.Resize(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        cEdBlock& b = Stage.m_BlockPalette.At(i);
        b.m_GraphicKind = 0;
        b.m_Graphic = static_cast<int16_t>(1 + i % 60);
        cEdChara& c = Stage.m_CharaPalette.At(i);
        c.m_GraphicKind = 1;
        c.m_Graphic = static_cast<int16_t>(1 + i % 14);
        c.m_GraphicShift = static_cast<int16_t>(i % 4);
        c.m_AnimeSet = 1;
        c.m_bFaceRight = static_cast<uint8_t>(i & 1);
    }
}

// The palette's Draw against one BitBlt of its view; prints both and the ratio.
void TimePalette(const char* name, cPaletteWindow* palette, int rounds) {
    // Shown, as while its layer is edited: a hidden window's canvas takes no pixels.
    ShowWindow(palette->m_hWnd, SW_SHOWNOACTIVATE);
    palette->Refresh();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    cSurface& surface = palette->m_Canvas.m_Ctrl.Back();
    HWND canvas = palette->m_Canvas.m_Ctrl.m_hWnd;
    RECT rc = {};
    GetClientRect(canvas, &rc);
    const int w = rc.right, h = rc.bottom;
    HDC dc = GetDC(canvas);
    const double bltMs = Best(5, [&] {
        for (int i = 0; i < rounds; ++i) surface.Present(dc, 0, 0, w, h, 0, 0);
        GdiFlush();
    }) / rounds;
    ReleaseDC(canvas, dc);
    const double drawMs = Best(5, [&] {
        for (int i = 0; i < rounds; ++i) palette->Draw();
        GdiFlush();
    }) / rounds;
    std::printf("%s palette, %d entries, view %d x %d:\n", name, palette->Count(), w, h);
    std::printf("  BitBlt of the view: %8.3f ms (baseline)\n", bltMs);
    std::printf("  Draw:               %8.3f ms   ratio %.1f\n", drawMs, drawMs / bltMs);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
    if (rounds < 1 || !Prepare()) {
        std::fprintf(stderr, "palette_group_bench: cannot prepare the program folder or the sheets\n");
        return 2;
    }
    FillStage();
    bench::OpenBenchStageDoc();
    StageDoc.m_Layer = kLayerChara;
    StageDoc.m_ActivePalette = 1;
    StageDoc.m_Picked = 17;

    cStageEditWindow* editor = bench::CreateBenchEditor();
    if (!editor) return 2;
    editor->CreatePaletteWindows();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    cPaletteWindow* blocks = editor->m_lpPalettes[kStageBlockPalette];
    cPaletteWindow* charas = editor->m_lpPalettes[kStageCharaPalette];
    cGroupInfoBar* bar = static_cast<cGroupInfoBar*>(editor->m_lpGroupBar);
    if (!blocks || !charas || !bar || !blocks->m_hWnd || !charas->m_hWnd || !bar->m_hWnd) {
        std::fprintf(stderr, "palette_group_bench: the palette windows or the group bar were not created\n");
        return 2;
    }

    TimePalette("stage block", blocks, rounds);
    TimePalette("stage chara", charas, rounds);

    // The plain scan: every chara's group flag and number read once, the groups marked.
    volatile int sink = 0;
    const double scanMs = Best(5, [&] {
        for (int i = 0; i < rounds; ++i) {
            bool used[60] = {};
            for (const cEdChara& c : Stage.m_CharaLayer)
                if (c.m_bInGroup && c.m_GroupNo >= 0 && c.m_GroupNo < 60) used[c.m_GroupNo] = true;
            int n = 0;
            for (bool u : used) n += u;
            sink = sink + n;
        }
    }) / rounds;
    const double refreshMs = Best(5, [&] {
        for (int i = 0; i < rounds; ++i) bar->Refresh();
    }) / rounds;
    // Where the time goes: the groups of the layer alone, without the boxes.
    const double usedMs = Best(5, [&] {
        for (int i = 0; i < rounds; ++i) sink = sink + UsedGroups(Stage.m_CharaLayer)[5];
    }) / rounds;
    std::printf("group bar on a 512 x 512 stage (262144 charas):\n");
    std::printf("  plain scan of the group fields: %8.3f ms (baseline)\n", scanMs);
    std::printf("  Refresh:                        %8.3f ms   ratio %.1f\n", refreshMs, refreshMs / scanMs);
    std::printf("  parts: groups of the layer %.3f ms, the 60 boxes %.3f ms\n", usedMs, refreshMs - usedMs);

    bench::DestroyBenchEditor();
    return 0;
}
