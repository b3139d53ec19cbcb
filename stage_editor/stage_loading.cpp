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

int CheckStageFile(const char* path) {
    cStageCheckReport report;
    report.recovered = [](const char* p, const char* keptAs) {
        std::string text;
        StrFormat(text,
                  "破損ファイル %s を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…\n"
                  "壊れていたファイルは %s として残しました。",
                  p, keptAs);
        MessageBoxActive(text.c_str(), "ファイルの復旧", MB_OK);
    };
    const std::string copy = StageWorkCopy(path ? path : "");
    report.replaceFailed = [&copy](const char* p) {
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
    CheckStageFileIn(path, copy, report);
    return 1;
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
    for (;;) {
        MSG msg;
        // Paint requests stay queued (taking one would not validate its window, so it would come
        // back at once); the windows paint after the load.
        while (PeekMessageA(&msg, nullptr, 0, WM_PAINT - 1, PM_REMOVE) ||
               PeekMessageA(&msg, nullptr, WM_PAINT + 1, 0xFFFFFFFFu, PM_REMOVE)) {
            if (msg.message != WM_QUIT) continue;  // dropped: nothing may run while the worker fills the data
            TraceWrite("msg.message == WM_QUIT");
            job.cancel = 1;
            thread.Stop();  // returns only once the worker has ended: `job` outlives it
            PostQuitMessage(static_cast<int>(msg.wParam));
            return WorkerWaitResult::Quit;
        }
        // Wake for the worker's end or for a new message, whichever comes first.
        HANDLE h = thread.m_hThread;
        const DWORD r = MsgWaitForMultipleObjects(1, &h, FALSE, 10, QS_ALLINPUT & ~QS_PAINT);
        if (r == WAIT_OBJECT_0) break;
    }
    thread.Stop();
    return WorkerWaitResult::Finished;
}

int LoadStageThreaded(cEdStage& stage, cThread& thread, const char* path) {
    stage.m_LoadPath = path ? path : "";
    CheckStageFile(stage.m_LoadPath.c_str());
    stage.m_bLoadSucceeded = 0;
    const WorkerWaitResult r = RunOnWorker(thread, [&stage](const std::atomic<int>& cancel) {
        stage.m_lpCancel = &cancel;
        if (stage.Load(stage.m_LoadPath.c_str())) stage.m_bLoadSucceeded = 1;
        stage.m_lpCancel = nullptr;
    });
    if (r == WorkerWaitResult::Quit) return 0;
    if (!stage.m_bLoadSucceeded) {
        // The worker has ended: its read's outcome says why when the file could not be read.
        ErrorMessagef("ステージファイル %s の読み込みに失敗しました！%s", stage.m_LoadPath.c_str(),
                      ReadFailureLine(vx::LastReadFailure()).c_str());
        return 0;
    }
    return 1;
}
