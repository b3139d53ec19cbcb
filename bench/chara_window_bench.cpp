// The chara data window on big data, each figure with a baseline measured in the same run:
//  1. stepping through 999 flows of 50 commands on the flow page (each step shows the flow's
//     fields and its 50 command rows and redraws the flow rows) against filling a plain list
//     box with the same rows;
//  2. OK in the common-palette mode on a 500-entry chara palette (the entry into the palette
//     copy, the copy over the common palette, the stage's inheritance refreshed) against copying
//     the palette once.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "common/win/app_handles.h"
#include "data/data_context.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/flow/flow_page.h"
#include "entry_editors/logic/flow_row_text.h"
#include "resources/resource.h"
#include "shell/project_loading.h"
#include "shell/globals.h"

namespace {

void PumpQuiet() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (WindowManager.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

cEdChara BigChara(int flows, int commands) {
    cEdChara c;
    c.m_Name = "big";
    c.m_Graphic = 1;
    cEdFlow flow;
    for (int k = 0; k < commands; ++k) flow.m_Commands.PushBack(cEdCommand());
    for (int f = 0; f < flows; ++f) {
        flow.m_Id = static_cast<uint8_t>(f % 27);
        c.m_Flows.PushBack(flow);
    }
    return c;
}

void SetContext() {
    SetGlobalDataContext();
}

}  // namespace

int main() {
    g_Instance = GetModuleHandleA(nullptr);
    SetScrollBarIds(1008, 1009);
    InitCommonControls();
    SetContext();
    Stage.SetDefaults();

    // --- 1. Stepping through the flows ---
    const int kFlows = 999, kCommands = 50;
    PrjOption.m_DefChara = BigChara(kFlows, kCommands);
    OpenEntryDataWindow(kEntryChara, kDataWindowDefault, &PrjOption.m_DefChara, 0);
    PumpQuiet();
    cCharaDataWindow* window = StageDoc.m_lpCharaWindow;
    if (!window) {
        printf("the window did not open\n");
        return 1;
    }
    SendMessageA(window->m_hWnd, PSM_SETCURSEL, 3, 0);
    PumpQuiet();
    cFlowPage* page = window->m_lpFlow;
    HWND list = GetDlgItem(page->m_hWnd, IDC_FLOW_LIST);
    const double stepMs = bench::Best(3, [&] {
        for (int i = 0; i < kFlows; ++i) {
            SendMessageA(list, LB_SETSEL, FALSE, -1);
            SendMessageA(list, LB_SETSEL, TRUE, i);
            SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(i), 0);
            SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FLOW_LIST, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list));
        }
    });
    // Where a step's time goes.
    {
        cCtrlList<cEdFlow>& flows = page->FlowList();
        HWND lists[] = {flows.m_hWnd, page->CommandList().m_hWnd};
        for (HWND h : lists) SendMessageA(h, WM_SETREDRAW, FALSE, 0);
        const double sel = bench::Best(1, [&] { for (int i = 0; i < 20; ++i) flows.OnSelChange(); });
        const double redraw = bench::Best(1, [&] { for (int i = 0; i < 20; ++i) flows.Redraw(); });
        const double restore = bench::Best(1, [&] { for (int i = 0; i < 20; ++i) { flows.RestoreSelection(); SendMessageA(flows.m_hWnd, WM_SETREDRAW, FALSE, 0); } });
        const double inner = bench::Best(1, [&] {
            for (int i = 0; i < 20; ++i) page->CommandList().Redraw();
        });
        const double paint = bench::Best(1, [&] {
            for (int i = 0; i < 20; ++i) {
                SendMessageA(flows.m_hWnd, WM_SETREDRAW, TRUE, 0);
                SendMessageA(flows.m_hWnd, WM_SETREDRAW, FALSE, 0);
            }
        });
        printf("redraw switched on and off: %.3f ms\n", paint / 20);
        printf("per step: flow-list selection change %.3f ms, its refill %.3f ms, selection put back %.3f ms, "
               "command rows %.3f ms\n", sel / 20, redraw / 20, restore / 20, inner / 20);
    }
    // The baseline: the same rows (the flow rows and the current flow's command rows) put into a
    // plain list box of the same page, redrawing suspended, for every step.
    std::vector<std::string> flowRows(kFlows), commandRows(kCommands, std::string());
    for (int i = 0; i < kFlows; ++i) {
        std::string text;
        FlowRowText(&text, i, &PrjOption.m_DefChara.m_Flows.At(i));
        char number[8];
        snprintf(number, sizeof number, "%03d ", i + 1);
        flowRows[static_cast<size_t>(i)] = number + text;
    }
    // Plain list boxes where the page's lists are, shown in their place while measured; the
    // user's click is given to them the same way.
    auto PlainOver = [&](int id) {
        RECT r;
        HWND over = GetDlgItem(page->m_hWnd, id);
        GetWindowRect(over, &r);
        MapWindowPoints(nullptr, page->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        ShowWindow(over, SW_HIDE);
        return CreateWindowA("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL,
                             r.left, r.top, r.right - r.left, r.bottom - r.top, page->m_hWnd, nullptr, g_Instance, nullptr);
    };
    HWND plain = PlainOver(IDC_FLOW_LIST);
    HWND plainCommands = PlainOver(IDC_FLOW_CMD_LIST);
    const double plainMs = bench::Best(3, [&] {
        for (int i = 0; i < kFlows; ++i) {
            SendMessageA(plain, LB_SETSEL, FALSE, -1);
            SendMessageA(plain, LB_SETSEL, TRUE, i);
            SendMessageA(plain, LB_SETCARETINDEX, static_cast<WPARAM>(i), 0);
            SendMessageA(plain, WM_SETREDRAW, FALSE, 0);
            SendMessageA(plainCommands, WM_SETREDRAW, FALSE, 0);
            SendMessageA(plain, LB_RESETCONTENT, 0, 0);
            for (const std::string& row : flowRows) SendMessageA(plain, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
            SendMessageA(plain, LB_SETSEL, TRUE, i);
            SendMessageA(plainCommands, LB_RESETCONTENT, 0, 0);
            for (const std::string& row : commandRows)
                SendMessageA(plainCommands, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
            SendMessageA(plain, WM_SETREDRAW, TRUE, 0);
            SendMessageA(plainCommands, WM_SETREDRAW, TRUE, 0);
        }
    });
    printf("stepping through %d flows of %d commands: %.1f ms (%.3f ms a step)\n", kFlows, kCommands, stepMs,
           stepMs / kFlows);
    printf("plain list boxes filled with the same rows: %.1f ms\n", plainMs);
    printf("ratio: %.2f\n", plainMs > 0 ? stepMs / plainMs : 0.0);
    SendMessageA(window->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    PumpQuiet();
    PumpQuiet();

    // --- 2. OK on a 500-entry common palette ---
    const int kEntries = 500;
    CommonPalette.SetDefaults();
    CommonPalette.m_Charas.Std().assign(1, cEdChara());
    for (int i = 1; i < kEntries; ++i) CommonPalette.m_Charas.PushBack(BigChara(4, 10));
    double okMs = 1e30;
    for (int round = 0; round < 3; ++round) {
        OpenEntryDataWindow(kEntryChara, kDataWindowCommonPalette, nullptr, 250);
        PumpQuiet();
        window = StageDoc.m_lpCharaWindow;
        if (!window) return 1;
        const auto t0 = bench::Clock::now();
        SendMessageA(window->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
        const double ms = bench::Ms(t0, bench::Clock::now());
        if (ms < okMs) okMs = ms;
        PumpQuiet();
        PumpQuiet();
    }
    const double copyMs = bench::Best(3, [&] {
        CheckedVector<cEdChara> copy = CommonPalette.m_Charas;
        if (copy.Size() != static_cast<unsigned>(kEntries)) printf("?\n");
    });
    printf("OK on a %d-entry common chara palette: %.2f ms\n", kEntries, okMs);
    printf("copying the palette once: %.2f ms\n", copyMs);
    printf("ratio: %.2f\n", copyMs > 0 ? okMs / copyMs : 0.0);
    return 0;
}
