// How soon the popup menu of a palette in menu mode comes after a right click is released: from
// the release taken by the message loop (a press and a release queued together, as a tap gives
// them) to the menu shown and waiting for the user. Baseline, in the same run: the same menu
// opened directly (TrackPopupMenu on the palette), from the call to the menu waiting. The ratio
// is what the way from the button's message to the menu adds.
//
//   right_click_menu_bench [rounds = 20]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/editor_bench_setup.h"
#include "shell/frame_window.h"
#include "shell/globals.h"
#include "shell/project_loading.h"
#include "stage_editor/palette_window.h"
#include "stage_editor/logic/stage_doc.h"
#include "stage_editor/stage_edit_window.h"

namespace {

using bench::Clock;
using bench::Ms;

HHOOK g_Hook = nullptr;
bool g_Shown = false;
Clock::time_point g_ShownAt;

// The menu waits for the user: its loop tells the owner it is idle. It is closed at once.
LRESULT CALLBACK SentHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (m->message == WM_ENTERIDLE && m->wParam == MSGF_MENU && !g_Shown) {
            g_Shown = true;
            g_ShownAt = Clock::now();
            EndMenu();
        }
    }
    return CallNextHookEx(g_Hook, code, wParam, lParam);
}

// Handles the messages until the menu has come and gone (at most two seconds); false when it
// did not come.
bool PumpUntilShown() {
    const auto start = Clock::now();
    MSG msg;
    while (!g_Shown && Ms(start, Clock::now()) < 2000) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (!g_Shown) MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    return g_Shown;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    if (rounds < 1 || !bench::PrepareEditorBench("right_click_menu_bench",
                                                 {"e_bmp\\ToolBar_Palette.bmp", "e_bmp\\ToolBar_TestPlay.bmp",
                                                  "e_bmp\\ToolBar_Pen.bmp", "e_bmp\\ToolBar_PltEdit.bmp"})) {
        std::fprintf(stderr, "right_click_menu_bench: cannot prepare the program folder\n");
        return 2;
    }
    SetGlobalDataContext();
    Stage.SetDefaults();
    bench::OpenBenchStageDoc();
    cStageEditWindow* editor = bench::CreateBenchEditor();
    if (!editor) return 2;
    editor->CreatePaletteWindows();
    StageDoc.SetLayer(kLayerBlock);
    StageDoc.SetRightClickMode(1);
    cPaletteWindow* palette = editor->m_lpPalettes[kCommonBlockPalette];
    if (!palette || !palette->m_hWnd || !palette->m_hPopupMenu) {
        std::fprintf(stderr, "right_click_menu_bench: the palette windows were not created\n");
        return 2;
    }
    SetWindowPos(palette->m_hWnd, HWND_TOP, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(palette->m_hWnd);
    SetActiveWindow(palette->m_hWnd);
    PumpUntilShown();
    // Entry 0, the one entry of the bench's palette: the first cell of the view.
    POINT entry = {palette->m_View.left + 16, palette->m_View.top + 16};
    ClientToScreen(palette->m_hWnd, &entry);
    SetCursorPos(entry.x, entry.y);
    HWND target = WindowFromPoint(entry);
    POINT client = entry;
    ScreenToClient(target, &client);
    const LPARAM at = MAKELPARAM(client.x, client.y);
    char cls[64] = "";
    GetClassNameA(target, cls, sizeof cls);
    if (!target || (target != palette->m_hWnd && !IsChild(palette->m_hWnd, target))) {
        std::fprintf(stderr, "right_click_menu_bench: entry 1 is not on the screen (%s there)\n", cls);
        return 2;
    }
    g_Hook = SetWindowsHookExA(WH_CALLWNDPROC, &SentHook, nullptr, GetCurrentThreadId());

    std::vector<double> clickMs, directMs;
    int lost = 0;
    for (int i = 0; i < rounds; ++i) {
        if (GetActiveWindow() != palette->m_hWnd) SetActiveWindow(palette->m_hWnd);
        g_Shown = false;
        PostMessageA(target, WM_RBUTTONDOWN, MK_RBUTTON, at);
        PostMessageA(target, WM_RBUTTONUP, 0, at);
        const auto released = Clock::now();
        if (PumpUntilShown())
            clickMs.push_back(Ms(released, g_ShownAt));
        else
            ++lost;

        g_Shown = false;
        palette->m_PopupPoint = entry;
        const auto called = Clock::now();
        palette->TrackPopup(palette->m_hPopupMenu);
        PumpUntilShown();
        if (g_Shown) directMs.push_back(Ms(called, g_ShownAt));
    }
    UnhookWindowsHookEx(g_Hook);

    const double click = Median(clickMs), direct = Median(directMs);
    std::printf("palette in menu mode, %d rounds (medians):\n", rounds);
    std::printf("  the menu opened directly (TrackPopupMenu):     %8.3f ms (baseline)\n", direct);
    std::printf("  a right click's release to its menu:           %8.3f ms   ratio %.2f\n", click,
                direct > 0 ? click / direct : 0.0);
    std::printf("  clicks that opened no menu: %d of %d\n", lost, rounds);
    bench::DestroyBenchEditor();
    return lost ? 1 : 0;
}
