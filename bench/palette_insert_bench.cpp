// An entry inserted into the stage chara palette of 999 entries with flows, on a filled
// 512 x 512 stage, through the palette window's "新規挿入" command: the insert, the stage's
// re-inheritance of charas, the validation of the stage and of the common palette with their
// references, the windows refitted, the main window redrawn and the brush rebuilt (the whole
// follow-up). Baselines, in the same run: one re-inheritance pass of the whole stage (every placed
// cell of the three layers) and the stage's re-inheritance of charas alone (RefreshCharaInherit,
// the follow-up's first step). Also the parts of the follow-up, each alone.
//
//   palette_insert_bench [rounds = 5]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_timing.h"
#include "bench/editor_bench_setup.h"
#include "bench/stage_fill.h"
#include "resources/resource.h"
#include "shell/frame_window.h"
#include "shell/globals.h"
#include "shell/project_loading.h"
#include "stage_editor/palette_window.h"
#include "stage_editor/stage_edit_window.h"

namespace {

using bench::Best;
using bench::Clock;
using bench::Ms;

constexpr int kEntries = 999;

void Drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    if (rounds < 1 || !bench::PrepareEditorBench("palette_insert_bench",
                                                 {"e_bmp\\ToolBar_Palette.bmp", "e_bmp\\ToolBar_TestPlay.bmp",
                                                  "e_bmp\\ToolBar_Pen.bmp", "e_bmp\\ToolBar_PltEdit.bmp"})) {
        std::fprintf(stderr, "palette_insert_bench: cannot prepare the program folder or the sheets\n");
        return 2;
    }
    SetGlobalDataContext();
    Stage.SetDefaults();
    bench::Fill(Stage, 512, ProjectDataContext());
    // 999 stage charas, each a copy of entry 1 (two flows of three commands).
    const cEdChara withFlows = Stage.m_CharaPalette.At(1);
    Stage.m_CharaPalette.Resize(kEntries, withFlows);
    Stage.Validate();
    bench::OpenBenchStageDoc();

    cStageEditWindow* editor = bench::CreateBenchEditor();
    if (!editor) return 2;
    editor->CreatePaletteWindows();
    StageDoc.SetLayer(kLayerChara);
    Drain();
    cPaletteWindow* charas = editor->m_lpPalettes[kStageCharaPalette];
    if (!charas || !charas->m_hWnd) {
        std::fprintf(stderr, "palette_insert_bench: the palette windows were not created\n");
        return 2;
    }
    ShowWindow(charas->m_hWnd, SW_SHOWNOACTIVATE);
    Drain();

    // Entry 5 picked in the stage chara palette, as a right click in the menu mode leaves it.
    auto pick = [&] {
        StageDoc.m_ActivePalette = 1;
        StageDoc.m_Picked = 5;
    };
    const double stagePassMs = Best(rounds, [&] {
        cStageDoc::ReapplyInheritance(Stage.m_BlockLayer, Stage.m_CharaLayer, Stage.m_ItemLayer, kMaskAll);
    });
    const double baseMs = Best(rounds, [&] { Stage.RefreshCharaInherit(); });
    // Each round inserts an entry before 5 and takes it out again (untimed).
    const double insertMs = Best(rounds, [&] {
        pick();
        const auto t0 = Clock::now();
        charas->OnEntryCommand(ID_PALETTE_INSERT_NEW);
        const double ms = Ms(t0, Clock::now());
        pick();
        charas->DeleteEntry(5);
        return ms;
    });
    // A deletion: the palette lost an entry, so the placed cells are validated too.
    const double deleteMs = Best(rounds, [&] {
        pick();
        charas->InsertNew(5);
        pick();
        const auto t0 = Clock::now();
        charas->OnEntryCommand(ID_PALETTE_DELETE);
        return Ms(t0, Clock::now());
    });
    // The parts.
    const double vectorMs = Best(rounds, [&] {
        pick();
        const auto t0 = Clock::now();
        charas->InsertNew(5);
        const double ms = Ms(t0, Clock::now());
        charas->DeleteEntry(5);
        return ms;
    });
    const double stageValidateMs = Best(rounds, [&] { Stage.ValidateAll(1); });
    const double commonValidateMs = Best(rounds, [&] { CommonPalette.ValidateAll(true); });
    const double refitMs = Best(rounds, [&] { charas->Refresh(); });
    const double fitMs = Best(rounds, [&] { charas->FitHeight(); });
    const double mapMs = Best(rounds, [&] { editor->Draw(); });
    const double brushMs = Best(rounds, [&] {
        pick();
        charas->PickAsBrush();
    });
    const double paletteMs = Best(rounds, [&] { charas->Draw(); });

    std::printf("stage chara palette of %d entries with flows, 512 x 512 stage filled (%u charas):\n",
                Stage.m_CharaPalette.Size() > 0 ? static_cast<int>(Stage.m_CharaPalette.Size()) : 0,
                Stage.m_CharaLayer.Size());
    std::printf("  re-inheritance pass of the whole stage (3 layers):   %9.2f ms (baseline)\n", stagePassMs);
    std::printf("  re-inheritance of the charas (RefreshCharaInherit): %9.2f ms\n", baseMs);
    std::printf("  insert new (40146) with the whole follow-up:        %9.2f ms   ratio %.2f to the stage pass, %.2f to "
                "the charas'\n",
                insertMs, insertMs / stagePassMs, insertMs / baseMs);
    std::printf("  delete (40145) with the whole follow-up:            %9.2f ms   ratio %.2f to the stage pass\n",
                deleteMs, deleteMs / stagePassMs);
    std::printf("  parts: the insert %.2f ms; a full ValidateAll(1) of the stage %.2f ms (run only after a palette\n"
                "         lost entries), of the common palette %.2f ms; palette refit %.2f ms, map view %.2f ms,\n"
                "         brush %.2f ms, palette Draw %.2f ms; of the refit, the height limit %.2f ms\n",
                vectorMs, stageValidateMs, commonValidateMs, refitMs, mapMs, brushMs, paletteMs, fitMs);

    bench::DestroyBenchEditor();
    return 0;
}
