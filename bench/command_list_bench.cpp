// Refilling the command list of the flow page with 999 commands of mixed kinds (each row's
// summary from the kind's formatter, then the list box refilled and the selection put back, as
// after every command dialog's OK) against filling a plain list box of the same size with the same
// 999 strings and the end row, both with redrawing suspended during the fill and switched on
// after it, each shown in the same place while measured, in the same run.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "common/win/app_handles.h"
#include "data/command_kinds.h"
#include "data/data_context.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/flow/flow_page.h"
#include "entry_editors/row_editors.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_loading.h"
#include "shell/row_texts.h"

namespace {

void PumpQuiet() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (WindowManager.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

int main() {
    g_Instance = GetModuleHandleA(nullptr);
    SetScrollBarIds(1008, 1009);
    InitCommonControls();
    SetGlobalDataContext();
    InstallRowTexts();
    Stage.SetDefaults();

    const int kCommands = 999;
    cEdChara chara;
    chara.m_Name = "commands";
    cEdFlow flow;
    for (int i = 0; i < kCommands; ++i) {
        cEdCommand c;
        c.InitNew(0, 1 + i % (kMainCommandKinds - 1));
        c.m_Time = static_cast<int16_t>(i % 100);
        flow.m_Commands.PushBack(c);
    }
    chara.m_Flows.PushBack(flow);
    PrjOption.m_DefChara = chara;
    OpenEntryDataWindow(kEntryChara, kDataWindowDefault, &PrjOption.m_DefChara, 0);
    PumpQuiet();
    cCharaDataWindow* window = StageDoc.m_lpCharaWindow;
    if (!window) {
        printf("command_list_bench: the window did not open\n");
        return 1;
    }
    SendMessageA(window->m_hWnd, PSM_SETCURSEL, 3, 0);
    PumpQuiet();
    cFlowPage* page = window->m_lpFlow;
    cCtrlList<cEdCommand>& list = page->CommandList();

    // The same strings the list shows.
    std::vector<std::string> rows;
    for (int i = 0; i < kCommands; ++i) rows.push_back(list.Model().RowText(i));
    rows.push_back(std::string(64, '-'));

    RECT r;
    GetWindowRect(list.m_hWnd, &r);
    MapWindowPoints(nullptr, page->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    HWND plain = CreateWindowA("LISTBOX", "", WS_CHILD | WS_BORDER | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL,
                               r.left, r.top, r.right - r.left, r.bottom - r.top, page->m_hWnd, nullptr, g_Instance, nullptr);

    const int rounds = 20;
    double texts = 0;
    const double listMs = bench::Best(5, [&] {
        for (int k = 0; k < rounds; ++k) {
            SendMessageA(list.m_hWnd, WM_SETREDRAW, FALSE, 0);
            list.RedrawRows();
        }
    });
    texts = bench::Best(5, [&] {
        std::string row;
        for (int k = 0; k < rounds; ++k)
            for (int i = 0; i < kCommands; ++i) CommandRow(&row, i, &page->m_Flow.m_Commands.At(i));
    });
    const double refillMs = bench::Best(5, [&] {
        for (int k = 0; k < rounds; ++k) {
            SendMessageA(list.m_hWnd, WM_SETREDRAW, FALSE, 0);
            list.Redraw();
        }
    });
    const double restoreMs = bench::Best(5, [&] {
        for (int k = 0; k < rounds; ++k) {
            list.RestoreSelection();
            SendMessageA(list.m_hWnd, WM_SETREDRAW, FALSE, 0);
        }
    });
    // The plain list box in the list's place, shown while it is measured.
    ShowWindow(list.m_hWnd, SW_HIDE);
    ShowWindow(plain, SW_SHOW);
    const double plainMs = bench::Best(5, [&] {
        for (int k = 0; k < rounds; ++k) {
            SendMessageA(plain, WM_SETREDRAW, FALSE, 0);
            SendMessageA(plain, LB_RESETCONTENT, 0, 0);
            for (const std::string& s : rows) SendMessageA(plain, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
            SendMessageA(plain, LB_SETSEL, TRUE, 0);
            SendMessageA(plain, WM_SETREDRAW, TRUE, 0);
        }
    });
    ShowWindow(plain, SW_HIDE);
    ShowWindow(list.m_hWnd, SW_SHOW);
    const int shown = static_cast<int>(SendMessageA(list.m_hWnd, LB_GETCOUNT, 0, 0));
    const int plainShown = static_cast<int>(SendMessageA(plain, LB_GETCOUNT, 0, 0));
    printf("command_list_bench: %d rows (999 commands of all 36 kinds and the end row)\n", shown);
    printf("  command list refill : %8.3f ms per refill\n", listMs / rounds);
    printf("    of which row texts: %8.3f ms\n", texts / rounds);
    printf("    of which the refill (texts and strings): %8.3f ms, the selection put back: %8.3f ms\n",
           refillMs / rounds, restoreMs / rounds);
    printf("  plain list box fill : %8.3f ms per fill (%d rows)\n", plainMs / rounds, plainShown);
    printf("  ratio command list / plain list box: %.2f\n", plainMs > 0 ? listMs / plainMs : 0.0);
    return 0;
}
