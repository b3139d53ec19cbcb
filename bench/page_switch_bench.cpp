// Page switches of the largest sheets, timed until the new page has painted whole: プロジェクトオプション
// (継承のデフォルト holds some 400 items), データベース, システムの設定 and the chara data window.
// Each sheet is opened from the main editing window as the menu opens it; every page is brought
// to the front in turn (PSM_SETCURSEL, the path of a clicked tab and of Ctrl+PageDown), first
// while its page is still to be made, then again once it exists. After each switch the main
// loop's message step runs until the queue is empty: by then every item has had its WM_PAINT
// (a window with an update region always has one pending), and the program checks that no
// window of the sheet is left with an update region.
//
// Baseline, measured in the same run for each page: the same dialog template made as a plain
// dialog (a procedure that does nothing) inside a plain window of the same size, shown and
// painted the same way; and shown again after being hidden. The ratio is what the editor's page
// costs over what the system's windows of that page cost by themselves.
//
// Where the time goes: the cost of one call of what the editor's windows do for every message
// (the pointer's position asked of the display, the keys' states, the active window), and for the
// larger page of プロジェクトオプション the switch with the window manager's routing of each
// message against every message dispatched straight. With PAGE_SWITCH_PROFILE set, also the
// cost of the routing's parts and of a message to a page, the messages the page is sent while
// it paints and the time each kind of message taken from the queue took.
//
//   page_switch_bench [rounds = 3]      (best of the rounds; run it also under taskset -c 0,1)
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/editor_bench_setup.h"
#include "bench/thread_cpu.h"
#include "common/win/message_box.h"
#include "common/win/property_sheet.h"
#include "entry_editors/entry_data_window.h"
#include "project_editors/database/database_sheet.h"
#include "project_editors/project_options/prj_option_sheet.h"
#include "project_editors/system/system_sheet.h"
#include "shell/globals.h"
#include "stage_editor/stage_edit_window.h"

namespace {

using bench::Clock;
using bench::Ms;

// The time each kind of message taken from the queue took (message, window class), and the
// messages sent meanwhile, while set.
std::map<std::string, std::pair<double, int>>* g_Profile = nullptr;
std::map<std::string, int>* g_Sent = nullptr;
LRESULT CALLBACK SentHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && g_Sent) {
        const CWPSTRUCT* c = reinterpret_cast<const CWPSTRUCT*>(lParam);
        char cls[64] = "";
        GetClassNameA(c->hwnd, cls, sizeof cls);
        char key[128];
        std::snprintf(key, sizeof key, "sent %04x %s", c->message, cls);
        ++(*g_Sent)[key];
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
// Off: every message is dispatched straight, as a plain program's loop does.
bool g_Route = true;

// The main loop's message step until the queue is empty (paints included); the number of
// WM_PAINTs handled.
int PumpUntilEmpty() {
    int paints = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_PAINT) ++paints;
        const auto t0 = Clock::now();
        MSG copy = msg;
        if (!g_Route || !WindowManager.PreTranslate(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (g_Profile) {
            char cls[64] = "";
            GetClassNameA(copy.hwnd, cls, sizeof cls);
            char key[128];
            std::snprintf(key, sizeof key, "%04x %s", copy.message, cls);
            auto& e = (*g_Profile)[key];
            e.first += Ms(t0, Clock::now());
            e.second += 1;
        }
    }
    return paints;
}

// Windows under `root` (itself included) still waiting to paint.
int Unpainted(HWND root) {
    struct Count {
        static BOOL CALLBACK Child(HWND h, LPARAM p) {
            if (IsWindowVisible(h) && GetUpdateRect(h, nullptr, FALSE)) ++*reinterpret_cast<int*>(p);
            return TRUE;
        }
    };
    int n = root && GetUpdateRect(root, nullptr, FALSE) ? 1 : 0;
    if (root) EnumChildWindows(root, &Count::Child, reinterpret_cast<LPARAM>(&n));
    return n;
}

int ChildCount(HWND root) {
    struct Count {
        static BOOL CALLBACK Child(HWND, LPARAM p) {
            ++*reinterpret_cast<int*>(p);
            return TRUE;
        }
    };
    int n = 0;
    if (root) EnumChildWindows(root, &Count::Child, reinterpret_cast<LPARAM>(&n));
    return n;
}

struct Switch {
    double returnMs = 0;  // until PSM_SETCURSEL returned
    double paintedMs = 0; // until the last paint
    double cpuMs = 0;     // processor time of this thread meanwhile
    int paints = 0;
    int unpainted = 0;
};

Switch TurnTo(cPropertySheet* sheet, int page) {
    Switch s;
    const double cpu0 = bench::ThreadCpuMs();
    const auto t0 = Clock::now();
    SendMessageA(sheet->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
    s.returnMs = Ms(t0, Clock::now());
    s.paints = PumpUntilEmpty();
    s.paintedMs = Ms(t0, Clock::now());
    s.cpuMs = bench::ThreadCpuMs() - cpu0;
    s.unpainted = Unpainted(sheet->m_hWnd);
    return s;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The baseline of one page: its template as a plain child dialog of a plain window placed where
// the sheet is; made, shown and painted (first), then hidden and shown again (again).
struct Plain {
    double firstMs = 1e30;
    double againMs = 1e30;
};

Plain PlainPage(int templateId, const RECT& where, int rounds) {
    Plain p;
    for (int round = 0; round < rounds; ++round) {
        HWND host = CreateWindowExA(0, "PageSwitchHost", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, where.left, where.top,
                                    where.right - where.left, where.bottom - where.top, nullptr, nullptr, g_Instance,
                                    nullptr);
        PumpUntilEmpty();
        auto t0 = Clock::now();
        HWND page = CreateDialogParamA(g_Instance, MAKEINTRESOURCEA(templateId), host, &PlainDialogProc, 0);
        if (!page) {
            DestroyWindow(host);
            return p;
        }
        SetWindowLongA(page, GWL_STYLE, (GetWindowLongA(page, GWL_STYLE) & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD);
        ::SetParent(page, host);
        SetWindowPos(page, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        PumpUntilEmpty();
        const double first = Ms(t0, Clock::now());
        ShowWindow(page, SW_HIDE);
        PumpUntilEmpty();
        t0 = Clock::now();
        ShowWindow(page, SW_SHOW);
        PumpUntilEmpty();
        const double again = Ms(t0, Clock::now());
        if (first < p.firstMs) p.firstMs = first;
        if (again < p.againMs) p.againMs = again;
        DestroyWindow(host);
        PumpUntilEmpty();
    }
    return p;
}

double g_WorstPainted = 0;

// Every page of the sheet `open` makes, `rounds` times: the first visit of each page (the sheet
// opened anew each round) and the visits after it.
void TimeSheet(const char* name, const std::function<cPropertySheet*()>& open, int rounds, cStageEditWindow* editor) {
    std::vector<Switch> first, again;
    std::vector<int> templates, items;
    RECT where = {};
    for (int round = 0; round < rounds; ++round) {
        cPropertySheet* sheet = open();
        PumpUntilEmpty();
        if (!sheet || !sheet->m_hWnd) {
            std::printf("%s: the sheet did not open\n", name);
            return;
        }
        const int pages = static_cast<int>(sheet->m_Pages.Size());
        if (round == 0) {
            first.resize(static_cast<size_t>(pages));
            again.resize(static_cast<size_t>(pages));
            for (int i = 0; i < pages; ++i) templates.push_back(sheet->m_Pages.At(i)->m_ResourceId);
            items.assign(static_cast<size_t>(pages), 0);
            for (auto& s : first) s.paintedMs = 1e30;
            for (auto& s : again) s.paintedMs = 1e30;
            GetWindowRect(sheet->CurrentPageWindow(), &where);
        }
        // First visits (page 0 was made with the sheet: its first visit is timed from page 1).
        for (int i = 1; i <= pages; ++i) {
            const int page = i % pages;
            Switch s = page == 0 ? TurnTo(sheet, 0) : TurnTo(sheet, page);
            if (page == 0) continue;
            items[static_cast<size_t>(page)] = ChildCount(sheet->CurrentPageWindow());
            if (s.paintedMs < first[static_cast<size_t>(page)].paintedMs) first[static_cast<size_t>(page)] = s;
        }
        items[0] = ChildCount(sheet->m_Pages.At(0)->m_hWnd);
        for (int i = 1; i <= pages; ++i) {
            const int page = i % pages;
            Switch s = TurnTo(sheet, page);
            if (s.paintedMs < again[static_cast<size_t>(page)].paintedMs) again[static_cast<size_t>(page)] = s;
        }
        if (round == 0 && pages == 2) {
            // Where the time goes, on the larger page: the switch with every message dispatched
            // straight, without the window manager's routing; the best of three each.
            double routed = 1e30, straight = 1e30, routedCpu = 0, straightCpu = 0;
            for (int k = 0; k < 3; ++k) {
                g_Route = false;
                TurnTo(sheet, 0);
                const Switch plain = TurnTo(sheet, 1);
                g_Route = true;
                TurnTo(sheet, 0);
                const Switch withRouting = TurnTo(sheet, 1);
                if (plain.paintedMs < straight) straight = plain.paintedMs, straightCpu = plain.cpuMs;
                if (withRouting.paintedMs < routed) routed = withRouting.paintedMs, routedCpu = withRouting.cpuMs;
            }
            std::printf("  page 1 again: routed by the window manager %.1f ms (cpu %.1f), dispatched straight %.1f ms (cpu %.1f)\n",
                        routed, routedCpu, straight, straightCpu);
            if (getenv("PAGE_SWITCH_PROFILE")) {
                HWND item = GetWindow(sheet->CurrentPageWindow(), GW_CHILD);
                auto per = [&](const char* what, const std::function<void()>& f) {
                    const auto t = Clock::now();
                    for (int n = 0; n < 300; ++n) f();
                    std::printf("    %-50s %.3f ms\n", what, Ms(t, Clock::now()) / 300);
                };
                per("PreTranslate of a WM_NULL to an item", [&] { MSG m = {item, WM_NULL, 0, 0, 0, {0, 0}}; WindowManager.PreTranslate(&m); });
                per("IsDialogMessageA(main window)", [&] { MSG m = {item, WM_NULL, 0, 0, 0, {0, 0}}; IsDialogMessageA(editor->m_hWnd, &m); });
                per("IsChild(main window, item)", [&] { IsChild(editor->m_hWnd, item); });
                per("PSM_ISDIALOGMESSAGE", [&] { MSG m = {item, WM_NULL, 0, 0, 0, {0, 0}}; SendMessageA(sheet->m_hWnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&m)); });
                per("IsClosed", [&] { sheet->IsClosed(); });
                per("GetActiveWindow", [&] { GetActiveWindow(); });
                per("GetPropA(page)", [&] { GetPropA(sheet->CurrentPageWindow(), "DLG_CLASS"); });
                HWND pg = sheet->CurrentPageWindow();
                per("GetPropA(page) only", [&] { GetPropA(pg, "DLG_CLASS"); });
                per("GetWindowLongPtr(page, DWLP_USER)", [&] { GetWindowLongPtrA(pg, DWLP_USER); });
                per("IsWindow(page)", [&] { IsWindow(pg); });
                per("PSM_GETCURRENTPAGEHWND", [&] { SendMessageA(sheet->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0); });
                per("WM_NULL to the page", [&] { SendMessageA(pg, WM_NULL, 0, 0); });
                per("WM_CTLCOLORSTATIC to the page", [&] { HDC dc = GetDC(item); SendMessageA(pg, WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)item); ReleaseDC(item, dc); });
                per("GetDC/ReleaseDC(item)", [&] { HDC dc = GetDC(item); ReleaseDC(item, dc); });
                per("DispatchMessage WM_NULL", [&] { MSG m = {item, WM_NULL, 0, 0, 0, {0, 0}}; DispatchMessageA(&m); });
                std::printf("    modeless windows %zu\n", WindowManager.WindowHandles().size());
                TurnTo(sheet, 0);
                std::map<std::string, std::pair<double, int>> profile;
                g_Profile = &profile;
                std::map<std::string, int> sent;
                g_Sent = &sent;
                HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, &SentHook, nullptr, GetCurrentThreadId());
                TurnTo(sheet, 1);
                UnhookWindowsHookEx(hook);
                g_Sent = nullptr;
                g_Profile = nullptr;
                for (auto& e : sent) std::printf("    %-40s %4d\n", e.first.c_str(), e.second);
                for (auto& e : profile) std::printf("    %-40s %8.1f ms %4d\n", e.first.c_str(), e.second.first, e.second.second);
            }
        }
        SendMessageA(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        PumpUntilEmpty();
        PumpUntilEmpty();
    }
    std::printf("%s\n", name);
    std::printf("  %-4s %5s | %-34s | %-34s | %-21s\n", "page", "items", "first visit: returned/painted/cpu ms",
                "again: returned/painted/cpu ms", "plain: first/again ms");
    for (size_t i = 0; i < first.size(); ++i) {
        const Plain plain = PlainPage(templates[i], where, rounds);
        const Switch& f = first[i];
        const Switch& a = again[i];
        if (i == 0)
            std::printf("  %-4zu %5d | %34s |", i, items[i], "(made with the sheet)");
        else
            std::printf("  %-4zu %5d | %8.1f %8.1f %8.1f %3d/%-3d |", i, items[i], f.returnMs, f.paintedMs, f.cpuMs,
                        f.paints, f.unpainted);
        std::printf(" %8.1f %8.1f %8.1f %3d/%-3d | %8.1f %8.1f", a.returnMs, a.paintedMs, a.cpuMs, a.paints, a.unpainted,
                    plain.firstMs, plain.againMs);
        if (i != 0) std::printf("  ratio first %.2f", f.paintedMs / plain.firstMs);
        std::printf("  again %.2f\n", a.paintedMs / plain.againMs);
        if (i != 0 && f.paintedMs > g_WorstPainted) g_WorstPainted = f.paintedMs;
        if (a.paintedMs > g_WorstPainted) g_WorstPainted = a.paintedMs;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    SetMessageBoxHandler([](const MessageBoxCall& c) {
        std::fprintf(stderr, "box: %s\n", c.text.c_str());
        return IDOK;
    });
    if (rounds < 1 || !bench::PrepareEditorBench("page_switch_bench", {"e_bmp\\ToolBar_Palette.bmp",
                                                                        "e_bmp\\ToolBar_TestPlay.bmp"})) {
        std::fprintf(stderr, "page_switch_bench: cannot prepare the program folder or the pictures\n");
        return 2;
    }
    WNDCLASSEXA host = {};
    host.cbSize = sizeof host;
    host.lpfnWndProc = HostProc;
    host.hInstance = g_Instance;
    host.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    host.lpszClassName = "PageSwitchHost";
    RegisterClassExA(&host);
    Stage.SetDefaults();
    bench::OpenBenchStageDoc();

    cStageEditWindow* editor = bench::CreateBenchEditor();
    if (!editor) return 2;
    ShowWindow(editor->m_hWnd, SW_SHOW);
    PumpUntilEmpty();

    {
        POINT pt;
        auto t0 = Clock::now();
        for (int i = 0; i < 1000; ++i) GetCursorPos(&pt);
        auto t1 = Clock::now();
        for (int i = 0; i < 1000; ++i) GetAsyncKeyState(VK_LBUTTON);
        auto t2 = Clock::now();
        for (int i = 0; i < 1000; ++i) ScreenToClient(editor->m_hWnd, &pt);
        auto t3 = Clock::now();
        for (int i = 0; i < 1000; ++i) GetActiveWindow();
        auto t4 = Clock::now();
        std::printf("one call: GetCursorPos %.3f ms, GetAsyncKeyState %.3f ms, ScreenToClient %.3f ms, GetActiveWindow %.3f ms\n",
                    Ms(t0, t1) / 1000, Ms(t1, t2) / 1000, Ms(t2, t3) / 1000, Ms(t3, t4) / 1000);
    }
    std::printf("page switches until painted whole; best of %d rounds; items = child windows of the page;\n"
                "paints = WM_PAINTs handled / windows left unpainted after the queue ran dry\n", rounds);
    TimeSheet("プロジェクトオプション", [&] { return static_cast<cPropertySheet*>(OpenPrjOptionSheet(editor)); }, rounds, editor);
    TimeSheet("データベース", [&] { return static_cast<cPropertySheet*>(OpenDatabaseSheet(editor)); }, rounds, editor);
    TimeSheet("システムの設定", [&] { return static_cast<cPropertySheet*>(OpenSystemSheet(editor)); }, rounds, editor);
    TimeSheet("キャラデータ", [&] {
        return static_cast<cPropertySheet*>(OpenEntryDataWindow(kEntryChara, kDataWindowDefault, &PrjOption.m_DefChara, 0));
    }, rounds, editor);
    std::printf("slowest switch until painted: %.1f ms (aim: 300 ms on 2 cores)\n", g_WorstPainted);

    bench::DestroyBenchEditor();
    return 0;
}
