// The wait of the user interface while a stage loads on the worker (RunOnWorker): how long after
// the work has ended the wait returns, and how much processor time the waiting thread takes, with
// the queue idle, with a paint request pending (it stays queued through the load) and with a stream
// of messages arriving (dropped). The baseline, measured in the same run: the same work on a plain
// thread joined with WaitForSingleObject, the least a wait can take. Prints each case's figures and
// its ratio to the baseline.
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/thread_cpu.h"
#include "stage_editor/stage_loading.h"

namespace {

struct Figures {
    std::vector<double> lateMs;  // from the work's end to the wait's return
    double cpuMs = 0;            // processor time of the waiting thread, all rounds
    double wallMs = 0;           // wall time of the waits, all rounds
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
double Worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Rounds of `workMs` of work (a sleep: the worker reading the disk), each waited for by `wait`,
// which is handed the work and returns once it has ended.
Figures Measure(int rounds, DWORD workMs, const std::function<void(const std::function<void()>&)>& wait) {
    Figures f;
    for (int i = 0; i < rounds; ++i) {
        std::atomic<long long> ended{0};
        const auto work = [&] {
            Sleep(workMs);
            ended = bench::Clock::now().time_since_epoch().count();
        };
        const double cpu0 = bench::ThreadCpuMs();
        const auto t0 = bench::Clock::now();
        wait(work);
        const auto t1 = bench::Clock::now();
        f.cpuMs += bench::ThreadCpuMs() - cpu0;
        f.wallMs += bench::Ms(t0, t1);
        f.lateMs.push_back(bench::Ms(bench::Clock::time_point(bench::Clock::duration(ended.load())), t1));
    }
    return f;
}

void Plain(const std::function<void()>& work) {
    struct Arg {
        const std::function<void()>* work;
    } arg{&work};
    HANDLE h = CreateThread(
        nullptr, 0, [](void* a) -> DWORD { (*static_cast<Arg*>(a)->work)(); return 0; }, &arg, 0, nullptr);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
}

void Print(const char* name, const Figures& f, const Figures& base) {
    const double late = Median(f.lateMs), baseLate = Median(base.lateMs);
    std::printf("%-36s returns %6.2f ms after the work (worst %6.2f)  cpu %6.2f%% of the wait  "
                "ratio to baseline: late x%.1f, wait x%.3f\n",
                name, late, Worst(f.lateMs), f.wallMs > 0 ? 100.0 * f.cpuMs / f.wallMs : 0,
                baseLate > 0.01 ? late / baseLate : late / 0.01, base.wallMs > 0 ? f.wallMs / base.wallMs : 0);
}

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    const DWORD workMs = argc > 2 ? static_cast<DWORD>(std::atoi(argv[2])) : 100;
    timeBeginPeriod(1);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "StageLoadWaitBench";
    RegisterClassA(&wc);
    HWND window = CreateWindowA(wc.lpszClassName, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                nullptr, wc.hInstance, nullptr);
    UpdateWindow(window);
    cThread thread;
    auto onWorker = [&](const std::function<void()>& work) {
        RunOnWorker(thread, [&](const std::atomic<int>&) { work(); });
    };

    const Figures base = Measure(rounds, workMs, Plain);
    const Figures idle = Measure(rounds, workMs, onWorker);
    const Figures painting = Measure(rounds, workMs, [&](const std::function<void()>& work) {
        InvalidateRect(window, nullptr, TRUE);  // stays queued through the load
        onWorker(work);
        UpdateWindow(window);
    });
    // Messages arriving all through the load, as the pointer moving over the editor gives them.
    struct Poster {
        DWORD ui;
        std::atomic<bool> stop{false};
    } posting{GetCurrentThreadId()};
    HANDLE poster = CreateThread(
        nullptr, 0,
        [](void* a) -> DWORD {
            Poster* p = static_cast<Poster*>(a);
            while (!p->stop) {
                PostThreadMessageA(p->ui, WM_USER + 1, 0, 0);
                Sleep(1);
            }
            return 0;
        },
        &posting, 0, nullptr);
    const Figures busy = Measure(rounds, workMs, onWorker);
    posting.stop = true;
    WaitForSingleObject(poster, INFINITE);
    CloseHandle(poster);
    DestroyWindow(window);
    timeEndPeriod(1);

    std::printf("The user interface's wait for a stage load on the worker: %d rounds of %lu ms of work each\n", rounds,
                static_cast<unsigned long>(workMs));
    Print("baseline: plain thread, joined", base, base);
    Print("RunOnWorker, queue idle", idle, base);
    Print("RunOnWorker, a paint request pending", painting, base);
    Print("RunOnWorker, a message every 1 ms", busy, base);
    return 0;
}
