// Frame pacing of the idle step: PaceFrame(60) (WaitFrame polled with sleeps between polls)
// against two baselines measured in the same run: a plain Sleep(16) loop, and WaitFrame polled
// without sleeping. Prints passes per second, the spacing of the passes and the processor time
// each loop used, and the ratios to the baselines.
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/thread_cpu.h"
#include "common/win/frame_timing.h"

namespace {

struct Result {
    double passesPerSecond;
    double cpuShare;  // processor time / wall time
    double meanGapMs;
    double worstGapMs;
};

Result Measure(const std::function<void()>& pass, DWORD milliseconds) {
    LARGE_INTEGER frequency, t0, t1;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> gaps;
    double cpu0 = (bench::ThreadCpuMs() / 1000);
    QueryPerformanceCounter(&t0);
    LARGE_INTEGER last = t0;
    int passes = 0;
    for (;;) {
        pass();
        ++passes;
        QueryPerformanceCounter(&t1);
        gaps.push_back((t1.QuadPart - last.QuadPart) * 1000.0 / frequency.QuadPart);
        last = t1;
        if ((t1.QuadPart - t0.QuadPart) * 1000.0 / frequency.QuadPart >= milliseconds) break;
    }
    double wall = (t1.QuadPart - t0.QuadPart) / static_cast<double>(frequency.QuadPart);
    double cpu = (bench::ThreadCpuMs() / 1000) - cpu0;
    gaps.erase(gaps.begin());  // the first pass starts the schedule
    double sum = 0;
    for (double g : gaps) sum += g;
    return {passes / wall, cpu / wall, gaps.empty() ? 0 : sum / gaps.size(),
            gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end())};
}

void Print(const char* name, const Result& r) {
    std::printf("%-28s %7.2f passes/s  gap %6.2f ms (worst %6.2f)  cpu %6.2f%%\n", name, r.passesPerSecond,
                r.meanGapMs, r.worstGapMs, r.cpuShare * 100.0);
}

}  // namespace

int main(int argc, char** argv) {
    DWORD duration = argc > 1 ? static_cast<DWORD>(std::atoi(argv[1])) : 3000;
    timeBeginPeriod(1);
    StartClock();
    Result sleep16 = Measure([] { Sleep(16); }, duration);
    Result busy = Measure([] { while (!WaitFrame(60)) { } }, duration);
    Result paced = Measure([] { PaceFrame(60); }, duration);

    timeEndPeriod(1);

    std::printf("WaitFrame(60) pacing over %lu ms per loop (target 62.5 passes/s, one every 16 ms)\n",
                static_cast<unsigned long>(duration));
    Print("baseline Sleep(16) loop", sleep16);
    Print("WaitFrame polled busily", busy);
    Print("PaceFrame(60)", paced);
    std::printf("ratio passes/s  PaceFrame / Sleep(16):   %.3f\n", paced.passesPerSecond / sleep16.passesPerSecond);
    std::printf("ratio passes/s  PaceFrame / busy poll:   %.3f\n", paced.passesPerSecond / busy.passesPerSecond);
    std::printf("ratio cpu       PaceFrame / busy poll:   %.4f\n",
                busy.cpuShare > 0 ? paced.cpuShare / busy.cpuShare : 0.0);
    std::printf("ratio cpu       PaceFrame / Sleep(16):   %.3f\n",
                sleep16.cpuShare > 0 ? paced.cpuShare / sleep16.cpuShare : 0.0);
    return 0;
}
