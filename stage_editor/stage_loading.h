// Loading a stage file: the damaged-file check with its messages, and the load on the
// stage-loading worker while the user interface waits.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "common/win/thread.h"
#include "data/stage_file.h"

class cEdStage;

// The copy in data\work\ that the overwrite-save keeps of the stage file at `path` (relative to the
// program folder or absolute) while it writes the file: a copy name of that file's own.
std::string StageWorkCopy(const std::string& path);

// Loads a stage file into `stage` with the damaged-file check, as every road that opens a stage
// does: a file damaged at its end (version 174 or later without its end code), or whose bytes are
// read and not understood, is replaced by its own work copy in data\work\ when that copy reads
// whole, its damaged bytes kept under a ".bad" name, and the user is told "破損ファイル %s
// を復旧しました！..." under "ファイルの復旧", with the name the damaged bytes now have; the copy
// then in its place is loaded. When the copy cannot take the damaged file's place,
// "破損ファイルの削除に失敗しました！" names both files and where they are now. With `thread`, each
// read runs on it while this thread waits (RunOnWorker); a WM_QUIT meanwhile sets `quit` and ends
// the load with nothing more read, moved or shown. Shows no box of its own when the file does not
// load: StageLoadFailureText says why.
cStageFileLoad LoadStageChecked(cEdStage& stage, const std::string& path, cThread* thread, bool* quit);

// "ステージファイル %s の読み込みに失敗しました！" with why (ReadFailureLine); for a damaged file whose
// work copy does not read whole either, a line naming the copy and why, and that both are left as
// they are.
std::string StageLoadFailureText(const std::string& path, const cStageFileLoad& load);

// How waiting for a worker ended.
enum class WorkerWaitResult {
    Finished,  // the work ran to its end (successfully or not: the work's own business)
    Quit,      // a WM_QUIT arrived: the work was asked to stop and waited for; the quit is posted
               // again, so the message loop still ends
    NoThread,  // the worker could not be started; the work did not run
};

// Runs `work` on `thread` while the calling (UI) thread waits. Queued messages are taken and
// dropped meanwhile, so no window reads the data the worker fills. A WM_QUIT among them sets the
// cancel flag the work receives, stops the worker and waits for its end, and posts the quit
// again with the same exit code.
WorkerWaitResult RunOnWorker(cThread& thread, const std::function<void(const std::atomic<int>& cancel)>& work);

// Loads a stage file into `stage` on `thread` (the stage-loading worker): LoadStageChecked, each
// file read into a temporary on the worker, which replaces the stage only when the whole file was
// read and checked. 1 loaded; 0 when the load failed (after the message StageLoadFailureText, the
// stage unchanged) or a WM_QUIT arrived meanwhile (no message; the stage unchanged, the quit
// posted again).
int LoadStageThreaded(cEdStage& stage, cThread& thread, const char* path);
// The same on the program's global stage and stage-loading thread.
int LoadStageThreaded(const char* path);
