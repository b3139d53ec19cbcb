// The database window's animated preview as the idle step runs it: the sheet open on tab 0 with
// a slot's animation loaded, each pass the idle step's frame wait (PaceFrame(60)), the queued
// messages and cDatabaseSheet::Update(1). Measured in the same run against the frame wait alone
// and against the same passes behind a busy wait (WaitFrame polled without sleeping): passes per
// second, processor time per wall time, and the time one Update takes.
#include <windows.h>
#include <mmsystem.h>
#include <prsht.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench/editor_bench_setup.h"
#include "bench/thread_cpu.h"
#include "common/win/frame_timing.h"
#include "common/win/message_box.h"
#include "project_editors/database/anime_pages.h"
#include "project_editors/database/anime_preview.h"
#include "project_editors/database/database_sheet.h"
#include "shell/globals.h"

namespace {

double Now() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (WindowManager.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

struct Result {
    double passesPerSecond = 0;
    double cpuShare = 0;  // processor time / wall time
};

Result Measure(const std::function<void()>& pass, double seconds) {
    const double cpu0 = (bench::ThreadCpuMs() / 1000), t0 = Now();
    int passes = 0;
    double t = t0;
    while (t - t0 < seconds) {
        pass();
        ++passes;
        t = Now();
    }
    return {passes / (t - t0), ((bench::ThreadCpuMs() / 1000) - cpu0) / (t - t0)};
}

void Print(const char* name, const Result& r) {
    std::printf("  %-44s %7.2f passes/s   cpu %6.2f%%\n", name, r.passesPerSecond, r.cpuShare * 100.0);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    SetMessageBoxHandler([](const MessageBoxCall& c) {
        std::fprintf(stderr, "box: %s\n", c.text.c_str());
        return IDOK;
    });
    if (!bench::PrepareEditorBench("database_preview_bench", {})) {
        std::fprintf(stderr, "the pictures could not be loaded\n");
        return 1;
    }
    // A set whose first slot walks through four chara frames.
    cEdAnimeSet set;
    cEdAnime& walk = set.m_Slots.At(0);
    walk.m_SampleKind = 1;
    walk.m_SampleNo = 1;
    walk.m_Frames.Clear();
    for (int f = 0; f < 4; ++f) {
        cEdAnimeFrame frame;
        frame.m_Frame = f;
        frame.m_Time = 1;
        walk.m_Frames.PushBack(frame);
    }
    Database.m_AnimeSet.Clear();
    Database.m_AnimeSet.PushBack(set);

    timeBeginPeriod(1);
    StartClock();
    cDatabaseSheet* sheet = new cDatabaseSheet(1, nullptr, &WindowManager);
    if (!sheet->Create()) {
        std::fprintf(stderr, "the sheet could not be made\n");
        return 1;
    }
    Pump();
    LoadAnimPreview(walk);
    if (sheet->GetCurPage() != 0 || AnimPreview.Table().Empty()) {
        std::fprintf(stderr, "the sheet is not on tab 0 with an animation loaded\n");
        return 1;
    }

    // Where the time of a pass goes: a drawing of the preview (Update(0) always draws), and the
    // ticks as they come (one in six shows another frame at one tenth of a second per frame).
    const int updates = 1200;
    double u0 = Now();
    for (int i = 0; i < updates; ++i) sheet->Update(0);
    const double drawUs = (Now() - u0) / updates * 1e6;
    u0 = Now();
    for (int i = 0; i < updates; ++i) sheet->Update(1);
    const double tickUs = (Now() - u0) / updates * 1e6;
    cAnimeSetPage* page = sheet->m_lpAnimeSet;
    auto per = [&](const char* name, const std::function<void()>& f) {
        const double t = Now();
        for (int i = 0; i < updates; ++i) f();
        std::printf("  reading %-40s %7.1f us\n", name, (Now() - t) / updates * 1e6);
    };
    // The parts of a drawing that ask the controls (a tick asks only for the current tab).
    per("the sheet's current tab", [&] { sheet->GetCurPage(); });
    per("the kind combo's choice", [&] { page->ShownKind(); });
    per("the number edit's text", [&] { page->ShownNumber(); });
    per("the sample frame (texts)", [&] { page->ShownBaseFrame(); });

    const Result wait = Measure([] { PaceFrame(60); }, seconds);
    const Result paced = Measure(
        [sheet] {
            PaceFrame(60);
            Pump();
            sheet->Update(1);
        },
        seconds);
    const Result busy = Measure(
        [sheet] {
            while (!WaitFrame(60)) {
            }
            Pump();
            sheet->Update(1);
        },
        seconds);
    timeEndPeriod(1);

    std::printf("database sheet on tab 0, slot animation playing, %.1f s per loop (target 60..63 passes/s)\n",
                seconds);
    Print("frame wait alone (baseline)", wait);
    Print("sheet paced by the frame wait (idle step)", paced);
    Print("sheet behind a busy wait", busy);
    std::printf("  one drawing of the 32 x 32 preview (Update(0)):   %7.1f us\n", drawUs);
    std::printf("  one tick as it comes (Update(1), mean):           %7.1f us\n", tickUs);
    std::printf("  ratio passes/s   paced sheet / frame wait alone: %6.3f\n",
                wait.passesPerSecond > 0 ? paced.passesPerSecond / wait.passesPerSecond : 0.0);
    std::printf("  ratio cpu        paced sheet / frame wait alone: %6.3f\n",
                wait.cpuShare > 0 ? paced.cpuShare / wait.cpuShare : 0.0);
    std::printf("  ratio cpu        paced sheet / busy wait:        %6.4f\n",
                busy.cpuShare > 0 ? paced.cpuShare / busy.cpuShare : 0.0);
    delete sheet;
    return 0;
}
