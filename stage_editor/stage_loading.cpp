#include "stage_editor/stage_loading.h"

#include <windows.h>

#include "common/core/record_io.h"
#include "common/core/report_log.h"
#include "common/core/str_format.h"
#include "common/win/message_box.h"
#include "common/win/paths.h"
#include "data/damaged_files.h"
#include "data/stage.h"
#include "data/stage_file.h"

std::string StageWorkCopy(const std::string& path) {
    std::string full = path, folder = StageFolder;
    MakeFullPath(full);
    MakeFullPath(folder);
    return StageWorkCopyPath(full, folder);
}

namespace {

// The boxes of the damaged-file check: the recovery, and a copy that could not take the damaged
// file's place.
cStageCheckReport StageCheckBoxes(const std::string& copy) {
    cStageCheckReport report;
    report.recovered = [](const char* p, const char* keptAs) {
        std::string text;
        StrFormat(text,
                  "破損ファイル %s を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…\n"
                  "壊れていたファイルは %s として残しました。",
                  p, keptAs);
        MessageBoxActive(text.c_str(), "ファイルの復旧", MB_OK);
    };
    report.replaceFailed = [copy](const char* p) {
        // Which file, and where both are now (as the disk has them after the attempt).
        const bool damagedThere = vx::PathExists(p), copyThere = vx::PathExists(copy.c_str());
        std::string text = std::string("破損ファイルの削除に失敗しました！\n破損ファイル ") + p + " を作業用のコピー " + copy +
                           " と置き換えられませんでした。\n";
        if (damagedThere && copyThere)
            text += "壊れたファイルも作業用のコピーも、そのまま残しています。";
        else
            text += std::string(damagedThere ? "壊れたファイルはそのまま残しています。" : "壊れたファイルは別の名前で残っています。") +
                    (copyThere ? "作業用のコピーもそのまま残しています。" : "作業用のコピーは見つかりません。");
        ErrorMessagef("%s", text.c_str());
    };
    return report;
}

}  // namespace

std::string StageLoadFailureText(const std::string& path, const cStageFileLoad& load) {
    std::string text = "ステージファイル " + path + " の読み込みに失敗しました！" + ReadFailureLine(load.why);
    if (load.state == kStageFileCopyDamaged) {
        const std::string copy = StageWorkCopy(path);
        text += load.copyWhy == vx::ReadFailure::kDamaged
                    ? "\n作業用のコピー " + copy + " も壊れているため、復旧できませんでした。"
                    : "\n作業用のコピー " + copy + " も読み込めないため（" + ReadFailureText(load.copyWhy) + "）、復旧できませんでした。";
        text += "\n壊れたファイルも作業用のコピーも、そのまま残しています。";
    }
    return text;
}

namespace {

struct WorkerJob {
    const std::function<void(const std::atomic<int>&)>* work;
    std::atomic<int> cancel{0};
};

unsigned __stdcall WorkerRoutine(void* argument) {
    WorkerJob* job = static_cast<WorkerJob*>(argument);
    (*job->work)(job->cancel);
    return 0;
}

}  // namespace

WorkerWaitResult RunOnWorker(cThread& thread, const std::function<void(const std::atomic<int>& cancel)>& work) {
    WorkerJob job;
    job.work = &work;
    if (!thread.Start(&WorkerRoutine, &job)) return WorkerWaitResult::NoThread;
    HANDLE h = thread.m_hThread;
    for (;;) {
        MSG msg;
        // Paint requests stay queued (taking one would not validate its window, so it would come
        // back at once); the windows paint after the load.
        while (PeekMessageA(&msg, nullptr, 0, WM_PAINT - 1, PM_REMOVE) ||
               PeekMessageA(&msg, nullptr, WM_PAINT + 1, 0xFFFFFFFFu, PM_REMOVE)) {
            if (msg.message != WM_QUIT) {
                // dropped: nothing may run while the worker fills the data. A steady stream of
                // messages (the pointer moving over the editor) would keep this loop from ever
                // finding the queue empty: the worker's end is looked at after each one.
                if (WaitForSingleObject(h, 0) == WAIT_OBJECT_0) break;
                continue;
            }
            TraceWrite("msg.message == WM_QUIT");
            job.cancel = 1;
            thread.Stop();  // returns only once the worker has ended: `job` outlives it
            PostQuitMessage(static_cast<int>(msg.wParam));
            return WorkerWaitResult::Quit;
        }
        if (WaitForSingleObject(h, 0) == WAIT_OBJECT_0) break;
        // Wake for the worker's end or for a new message, whichever comes first.
        const DWORD r = MsgWaitForMultipleObjects(1, &h, FALSE, 10, QS_ALLINPUT & ~QS_PAINT);
        if (r == WAIT_OBJECT_0) break;
    }
    thread.Stop();
    return WorkerWaitResult::Finished;
}

cStageFileLoad LoadStageChecked(cEdStage& stage, const std::string& path, cThread* thread, bool* quit) {
    bool stopped = false;
    bool& quitting = quit ? *quit : stopped;
    quitting = false;
    // One read, on the worker when there is one; none after a quit.
    auto run = [&](const std::function<vx::ReadFailure(const std::atomic<int>* cancel)>& read) {
        if (quitting) return vx::ReadFailure::kReadError;
        if (!thread) return read(nullptr);
        vx::ReadFailure why = vx::ReadFailure::kReadError;
        switch (RunOnWorker(*thread, [&](const std::atomic<int>& cancel) { why = read(&cancel); })) {
        case WorkerWaitResult::Finished: return why;
        case WorkerWaitResult::Quit: quitting = true; return vx::ReadFailure::kReadError;
        default: return vx::ReadFailure::kReadError;  // no worker: nothing was read
        }
    };
    const std::string copy = StageWorkCopy(path);
    return LoadStageFileIn(
        path.c_str(), copy, StageCheckBoxes(copy),
        [&](const char* p) { return run([&](const std::atomic<int>* cancel) { return LoadStageFile(stage, p, cancel); }); },
        [&](const char* p) { return run([&](const std::atomic<int>* cancel) { return ReadStageFileWhole(p, cancel); }); });
}

int LoadStageThreaded(cEdStage& stage, cThread& thread, const char* path) {
    const std::string loadPath = path ? path : "";
    stage.m_LoadPath = loadPath;
    stage.m_bLoadSucceeded = 0;
    bool quit = false;
    const cStageFileLoad load = LoadStageChecked(stage, loadPath, &thread, &quit);
    if (quit) return 0;
    if (!load.loaded) {
        ErrorMessagef("%s", StageLoadFailureText(loadPath, load).c_str());
        return 0;
    }
    stage.m_bLoadSucceeded = 1;
    return 1;
}
