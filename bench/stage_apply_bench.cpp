// The stage settings' Apply as the basic page runs it (no page window: its controls store
// nothing, the staged size is set directly): a filled 20 x 15 stage grown to 512 x 512 to the
// left and up and shrunk back, against building three default 512 x 512 layers in the same run.
// Prints the best of several rounds and the ratio.
//
//   stage_apply_bench [rounds = 5]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_timing.h"
#include "common/win/app_handles.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "controls/input_dialogs.h"
#include "stage_editor/stage_basic_page.h"

namespace {

using bench::Best;
using bench::Clock;
using bench::Ms;

void FillSmallStage() {
    Stage.SetDefaults();
    Stage.SetSize(20, 15, 0, 0);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            const int i = (y << Stage.m_Shift) + x;
            Stage.m_BlockLayer.At(i).m_Graphic = static_cast<int16_t>(1 + x);
            Stage.m_CharaLayer.At(i).m_Graphic = static_cast<int16_t>(1 + y);
            Stage.m_CharaLayer.At(i).m_Control = 1;
            Stage.m_ItemLayer.At(i).m_Graphic = static_cast<int16_t>(1 + x + y);
        }
}

// One Apply of a page staged at w x h.
void ApplySize(int w, int h) {
    cStageBasicPage page(IDD_STAGE_BASIC, nullptr, kWindowKindPage, &WindowManager);
    page.m_Width = w;
    page.m_Height = h;
    page.Apply();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    g_Instance = GetModuleHandleA(nullptr);
    // The editor has its windows open when the sheet applies: one window stands for them, so the
    // message window is not the process's first.
    HWND standIn = CreateWindowExA(0, "STATIC", "Verdanix4", WS_POPUP | WS_VISIBLE, 0, 0, 8, 8, nullptr, nullptr,
                                   g_Instance, nullptr);
    EditConfig.m_WidthResizeDir = 1;
    EditConfig.m_HeightResizeDir = 1;
    // The part of it that is the stage's own resize.
    const double resize = Best(rounds, [&] {
        FillSmallStage();
        const auto t0 = Clock::now();
        Stage.SetSize(512, 512, 1, 1);
        Stage.SetSize(20, 15, 1, 1);
        return Ms(t0, Clock::now());
    });
    double grow = 0, shrink = 0;
    const double both = Best(rounds, [&] {
        FillSmallStage();
        const auto t0 = Clock::now();
        ApplySize(512, 512);
        const auto t1 = Clock::now();
        ApplySize(20, 15);
        const auto t2 = Clock::now();
        grow = Ms(t0, t1);
        shrink = Ms(t1, t2);
        return Ms(t0, t2);
    });
    if (Stage.m_Width != 20 || Stage.m_BlockLayer.At(0).m_Graphic != 1) {
        std::printf("the stage did not come back whole\n");
        return 1;
    }
    // The message window Apply shows meanwhile, opened and closed twice on its own.
    const double message = Best(rounds, [] {
        for (int i = 0; i < 2; ++i) {
            ShowMessageWindow(nullptr, &WindowManager, "サイズを変更しています...", "ステージサイズの変更",
                              static_cast<cWindow*>(nullptr), 1, 1);
            CloseMessageWindow();
        }
    });
    const double baseline = Best(rounds, [] {
        CheckedVector<cEdBlock> blocks;
        CheckedVector<cEdChara> charas;
        CheckedVector<cEdItem> items;
        blocks.Resize(512 * 512, cEdBlock());
        charas.Resize(512 * 512, cEdChara());
        items.Resize(512 * 512, cEdItem());
    });
    std::printf("Apply 20x15 -> 512x512 -> 20x15: %.1f ms (grow %.1f, shrink %.1f)\n", both, grow, shrink);
    std::printf("of which cEdStage::SetSize twice: %.1f ms\n", resize);
    std::printf("of which the message window shown and closed twice: %.1f ms\n", message);
    std::printf("baseline, three default 512x512 layers: %.1f ms\n", baseline);
    std::printf("ratio: %.2f (without the message window: %.2f)\n", both / baseline, (both - message) / baseline);
    if (standIn) DestroyWindow(standIn);
    return 0;
}
