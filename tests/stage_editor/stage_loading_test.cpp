// Loading on the stage-loading worker while the UI thread waits: the quit message that arrives
// meanwhile, messages dropped, paint requests kept; and the damaged-file check with its message.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "common/win/message_box.h"
#include "data/stage.h"
#include "data/stage_file.h"
#include "stage_editor/stage_loading.h"
#include "tests/common/held_file.h"
#include "tests/common/real_box.h"
#include "tests/data/damaged_stage_fixture.h"
#include "tests/common/time_factor.h"

namespace {

void DrainQueue() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST(StageLoadWorker, FinishedWorkDropsQueuedMessages) {
    DrainQueue();
    cThread thread;
    const DWORD ui = GetCurrentThreadId();
    std::atomic<int> ran{0};
    const WorkerWaitResult r = RunOnWorker(thread, [&](const std::atomic<int>&) {
        PostThreadMessageA(ui, WM_USER + 5, 0, 0);  // arrives while the UI waits
        Sleep(50);
        ran = 1;
    });
    EXPECT_EQ(r, WorkerWaitResult::Finished);
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(thread.m_hThread, nullptr);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));
}

TEST(StageLoadWorker, QuitStopsTheWorkerAndGoesOn) {
    DrainQueue();
    cThread thread;
    const DWORD ui = GetCurrentThreadId();
    std::atomic<int> sawCancel{0}, ended{0};
    const WorkerWaitResult r = RunOnWorker(thread, [&](const std::atomic<int>& cancel) {
        PostThreadMessageA(ui, WM_QUIT, 7, 0);
        const DWORD start = GetTickCount();
        while (!cancel && GetTickCount() - start < vxtest::Scaled(5000)) Sleep(1);
        sawCancel = cancel.load();
        ended = 1;
    });
    EXPECT_EQ(r, WorkerWaitResult::Quit);
    EXPECT_EQ(sawCancel.load(), 1);
    EXPECT_EQ(ended.load(), 1) << "returned before the worker ended";
    EXPECT_EQ(thread.m_hThread, nullptr);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST(StageLoadWorker, QuitWaitsForAWorkerThatTakesItsTime) {
    DrainQueue();
    cThread thread;
    const DWORD ui = GetCurrentThreadId();
    std::atomic<int> ended{0};
    const WorkerWaitResult r = RunOnWorker(thread, [&](const std::atomic<int>&) {
        PostThreadMessageA(ui, WM_QUIT, 0, 0);
        Sleep(400);  // ignores the request, longer than the usual 200 ms
        ended = 1;
    });
    EXPECT_EQ(r, WorkerWaitResult::Quit);
    EXPECT_EQ(ended.load(), 1);
    DrainQueue();
}

// The window's paints and the part of it each one painted.
std::vector<RECT> g_Painted;
LRESULT CALLBACK PaintRecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        g_Painted.push_back(ps.rcPaint);
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

// A part of the window to paint, asked for before the load and one asked for while it runs, are
// both painted once the load has ended, as its author sees the window come back; the wait ends
// with a paint pending. How soon the wait returns after the work, and what the waiting costs the
// processor, bench/stage_load_wait_bench measures.
TEST(StageLoadWorker, PendingPaintNeitherHangsNorIsLost) {
    DrainQueue();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PaintRecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "StageLoadPaintTest";
    RegisterClassA(&wc);
    HWND w = CreateWindowA("StageLoadPaintTest", "paint", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                           wc.hInstance, nullptr);
    ASSERT_TRUE(w);
    UpdateWindow(w);
    g_Painted.clear();
    RECT before = {0, 0, 40, 100};
    InvalidateRect(w, &before, TRUE);
    cThread thread;
    EXPECT_EQ(RunOnWorker(thread,
                          [w](const std::atomic<int>&) {
                              Sleep(100);
                              RECT during = {60, 0, 100, 100};
                              InvalidateRect(w, &during, TRUE);
                          }),
              WorkerWaitResult::Finished);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, w, WM_PAINT, WM_PAINT, PM_NOREMOVE)) << "the paint request was taken by the wait";
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    ASSERT_EQ(g_Painted.size(), 1u) << "the window painted during the load, or did not paint once after it";
    EXPECT_EQ(g_Painted[0].left, 0);
    EXPECT_EQ(g_Painted[0].right, 100) << "the part asked for during the load was not painted";
    DestroyWindow(w);
    DrainQueue();
}

// ---------------------------------------------------------------------------------------------

std::vector<uint8_t> Bytes(const char* path) {
    std::vector<uint8_t> b;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return b;
    int c;
    while ((c = std::fgetc(f)) != EOF) b.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return b;
}

// A stage file `width` cells wide as the writer gives it, or cut at its end (damaged).
void Put(const std::string& path, int width, bool whole) {
    cEdStage s;
    s.SetSize(width, 4, 0, 0);
    ASSERT_EQ(s.Save(path.c_str()), 1);
    if (whole) return;
    std::vector<uint8_t> b = Bytes(path.c_str());
    b.resize(b.size() - 2);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

// The check on the program's own folders, through the loader every road that opens a stage takes:
// a damaged stage takes the place of its own work copy only (never the copy of a stage of the same
// name in another folder), keeps its damaged bytes under ".bad", the box says so and the copy is
// loaded; a damaged stage that was not recovered is not loaded and only the load's failure is
// told; nothing else shows a box or changes a file.
TEST(StageFileCheck, RecoveryIsReportedOnlyWhenItHappened) {
    for (const char* d : {"data", "data\\stg4", "data\\stg4\\sub", "data\\work"}) CreateDirectoryA(d, nullptr);
    DrainQueue();
    std::vector<MessageBoxCall> boxes;
    SetMessageBoxHandler([&](const MessageBoxCall& c) {
        boxes.push_back(c);
        return IDOK;
    });
    const std::string top = "data\\stg4\\check.stg4_511", sub = "data\\stg4\\sub\\check.stg4_511";
    const std::string topCopy = "data\\work\\check.stg4_511", subCopy = "data\\work\\sub%5Ccheck.stg4_511";
    const struct {
        const char* what;
        const std::string& path;
        bool damaged;
        const std::string* copy;
        bool copyGood;
        bool recovered;
    } cases[] = {
        {"whole file", top, false, &topCopy, true, false},
        {"damaged with a whole copy", top, true, &topCopy, true, true},
        {"damaged without a copy", top, true, nullptr, false, false},
        {"damaged with a damaged copy", top, true, &topCopy, false, false},
        {"damaged in a sub-folder, a whole copy of the stage folder's file of that name", sub, true, &topCopy, true,
         false},
        {"damaged in a sub-folder with its own whole copy", sub, true, &subCopy, true, true},
    };
    cThread thread;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        for (const std::string& f : {top, sub, topCopy, subCopy, top + ".bad", sub + ".bad"}) DeleteFileA(f.c_str());
        Put(c.path, 20, !c.damaged);
        const std::vector<uint8_t> before = Bytes(c.path.c_str());
        if (c.copy) Put(*c.copy, 3, c.copyGood);
        const std::vector<uint8_t> copyBytes = c.copy ? Bytes(c.copy->c_str()) : std::vector<uint8_t>();
        cEdStage s;
        s.SetSize(5, 5, 0, 0);
        const cEdStage open = s;
        EXPECT_EQ(LoadStageThreaded(s, thread, c.path.c_str()), c.recovered || !c.damaged ? 1 : 0);
        EXPECT_EQ(StageWorkCopy(c.path), c.path == top ? topCopy : subCopy);
        if (c.recovered) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, "ファイルの復旧");
            EXPECT_EQ(boxes[0].text, "破損ファイル " + c.path +
                                         " を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…\n"
                                         "壊れていたファイルは " + c.path + ".bad として残しました。");
            EXPECT_EQ(Bytes(c.path.c_str()), copyBytes);
            EXPECT_EQ(Bytes((c.path + ".bad").c_str()), before);
            EXPECT_EQ(GetFileAttributesA(c.copy->c_str()), INVALID_FILE_ATTRIBUTES);
            EXPECT_EQ(s.m_Width, 3) << "the copy was loaded";
        } else {
            if (c.damaged) {
                // Not recovered: the load's failure is the one box.
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].caption, "エラー");
                EXPECT_EQ(boxes[0].text.rfind("ステージファイル " + c.path + " の読み込みに失敗しました！", 0), 0u)
                    << boxes[0].text;
                EXPECT_TRUE(s.StageEquals(open));
            } else {
                EXPECT_EQ(boxes.size(), 0u);
                EXPECT_EQ(s.m_Width, 20);
            }
            // Nothing was moved or deleted.
            EXPECT_EQ(Bytes(c.path.c_str()), before);
            EXPECT_EQ(GetFileAttributesA((c.path + ".bad").c_str()), INVALID_FILE_ATTRIBUTES);
            if (c.copy) EXPECT_EQ(Bytes(c.copy->c_str()), copyBytes);
        }
    }
    for (const std::string& f : {top, sub, topCopy, subCopy, top + ".bad", sub + ".bad"}) DeleteFileA(f.c_str());
    SetMessageBoxHandler(nullptr);
}

// ---------------------------------------------------------------------------------------------

struct BoxLog {
    std::vector<MessageBoxCall> boxes;
    BoxLog() {
        SetMessageBoxHandler([this](const MessageBoxCall& c) {
            boxes.push_back(c);
            return IDOK;
        });
    }
    ~BoxLog() { SetMessageBoxHandler(nullptr); }
};

void Write(const char* path, const std::vector<uint8_t>& b) {
    std::FILE* f = std::fopen(path, "wb");
    ASSERT_TRUE(f);
    if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

cEdStage StageOfSize(int w, int h, int graphic) {
    cEdStage s;
    s.SetSize(w, h, 0, 0);
    s.m_BlockPalette.Resize(2);
    s.m_BlockPalette.At(1).m_Graphic = static_cast<int16_t>(graphic);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; x += 2) s.m_BlockLayer.At(s.Grid().Index(x, y)) = s.m_BlockPalette.At(1);
    return s;
}

TEST(StageLoadThreaded, LoadsRecoversAndRefuses) {
    DrainQueue();
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\stg4", nullptr);
    CreateDirectoryA("data\\work", nullptr);
    const char* path = "data\\stg4\\load.stg4_511";
    const char* copy = "data\\work\\load.stg4_511";
    DeleteFileA((std::string(path) + ".bad").c_str());  // left by a run that stopped part way
    cEdStage saved = StageOfSize(30, 10, 7);
    ASSERT_EQ(saved.Save(path), 1);
    const std::vector<uint8_t> whole = Bytes(path);
    cEdStage older = StageOfSize(12, 6, 9);
    ASSERT_EQ(older.Save(copy), 1);
    const std::vector<uint8_t> copyBytes = Bytes(copy);
    DeleteFileA(copy);
    const std::string failure = std::string("ステージファイル ") + path + " の読み込みに失敗しました！";

    cThread thread;
    {
        SCOPED_TRACE("a whole file");
        BoxLog log;
        cEdStage s;
        EXPECT_EQ(LoadStageThreaded(s, thread, path), 1);
        EXPECT_TRUE(log.boxes.empty());
        EXPECT_TRUE(s.StageEquals(saved));
        EXPECT_EQ(s.m_LoadPath, path);
        EXPECT_EQ(s.m_lpCancel, nullptr);
    }
    {
        SCOPED_TRACE("damaged without a copy");
        Write(path, std::vector<uint8_t>(whole.begin(), whole.end() - 1));
        BoxLog log;
        cEdStage s = StageOfSize(5, 5, 3);
        const cEdStage before = s;
        EXPECT_EQ(LoadStageThreaded(s, thread, path), 0);
        ASSERT_EQ(log.boxes.size(), 1u);
        EXPECT_EQ(log.boxes[0].caption, "エラー");
        EXPECT_EQ(log.boxes[0].text, failure + "\nファイルは読み取れましたが、内容が壊れています。");
        EXPECT_TRUE(s.StageEquals(before));
        EXPECT_EQ(Bytes(path).size(), whole.size() - 1) << "the damaged file was touched";
    }
    {
        SCOPED_TRACE("damaged with a whole copy");
        Write(copy, copyBytes);
        BoxLog log;
        cEdStage s;
        EXPECT_EQ(LoadStageThreaded(s, thread, path), 1);
        ASSERT_EQ(log.boxes.size(), 1u);
        EXPECT_EQ(log.boxes[0].caption, "ファイルの復旧");
        EXPECT_EQ(s.m_Width, 12);
        EXPECT_TRUE(s.StageEquals(older));
        EXPECT_EQ(Bytes((std::string(path) + ".bad").c_str()).size(), whole.size() - 1);
        DeleteFileA((std::string(path) + ".bad").c_str());
    }
    {
        // Read on the worker thread: the box says why when the file, or the copy that would take
        // a damaged file's place, could not be opened. A work copy never takes the place of a file
        // that is not damaged, nor of one whose copy cannot be read to see that it is whole.
        const std::vector<uint8_t> damaged = DamagedStage(whole, StageDamage::kWithin);
        const struct {
            const char* what;
            const std::vector<uint8_t>& file;
            const char* held;
            DWORD sharing;
            std::string text;
            const char* shot;
        } cases[] = {
            {"a whole file held by another program", whole, path, FILE_SHARE_DELETE, failure + "\n他のプログラムが使用中です。",
             "stage_in_use_at_open"},
            {"damaged within, its copy held by another program", damaged, copy, 0,
             failure + "\nファイルは読み取れましたが、内容が壊れています。\n作業用のコピー " + copy +
                 " も読み込めないため（他のプログラムが使用中です）、復旧できませんでした。\n"
                 "壊れたファイルも作業用のコピーも、そのまま残しています。",
             "stage_copy_in_use_at_open"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            Write(path, c.file);
            Write(copy, copyBytes);
            vxtest::HeldFile held(c.held, c.sharing);
            ASSERT_TRUE(held.Held());
            cEdStage s = StageOfSize(5, 5, 3);
            const cEdStage before = s;
            const char* shot = c.shot;
            const std::vector<vxtest::RealBoxSeen> shown = vxtest::ShowRealBoxes(
                [&] { EXPECT_EQ(LoadStageThreaded(s, thread, path), 0); },
                [shot](HWND box) { vxtest::SaveSettledBoxShot(box, shot); });
            held.Release();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].caption, "エラー");
            EXPECT_EQ(shown[0].text, c.text);
            EXPECT_TRUE(s.StageEquals(before));
            EXPECT_EQ(Bytes(path), c.file);
            EXPECT_EQ(Bytes(copy), copyBytes);
            EXPECT_EQ(GetFileAttributesA((std::string(path) + ".bad").c_str()), INVALID_FILE_ATTRIBUTES);
            DeleteFileA(copy);
        }
    }
    {
        SCOPED_TRACE("missing file");
        BoxLog log;
        cEdStage s;
        EXPECT_EQ(LoadStageThreaded(s, thread, "data\\stg4\\none.stg4_511"), 0);
        ASSERT_EQ(log.boxes.size(), 1u);
        EXPECT_EQ(log.boxes[0].text, "ステージファイル data\\stg4\\none.stg4_511 の読み込みに失敗しました！");
    }
    DeleteFileA(path);
}

TEST(StageLoadThreaded, QuitDuringALoadLeavesTheStageAndGoesOn) {
    DrainQueue();
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\stg4", nullptr);
    const char* path = "data\\stg4\\big.stg4_511";
    {
        cEdStage big = StageOfSize(400, 300, 7);
        ASSERT_EQ(big.Save(path), 1);
    }
    BoxLog log;
    cThread thread;
    cEdStage s = StageOfSize(5, 5, 3);
    const cEdStage before = s;
    PostQuitMessage(3);
    EXPECT_EQ(LoadStageThreaded(s, thread, path), 0);
    EXPECT_TRUE(log.boxes.empty());
    EXPECT_TRUE(s.StageEquals(before));
    EXPECT_EQ(thread.m_hThread, nullptr);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    // Without the quit the same file loads.
    EXPECT_EQ(LoadStageThreaded(s, thread, path), 1);
    EXPECT_EQ(s.m_Width, 400);
    DeleteFileA(path);
}

// A quit that arrives while a damaged stage is checked ends the load before anything is moved: the
// file, its work copy and the open stage stay as they were, whether the damage shows at the end
// (the copy is being read) or only by reading the file (the file is being read).
TEST(StageLoadThreaded, AQuitDuringTheCheckMovesNothing) {
    DrainQueue();
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\stg4", nullptr);
    CreateDirectoryA("data\\work", nullptr);
    const std::string path = "data\\stg4\\quit.stg4_511", copy = "data\\work\\quit.stg4_511", kept = path + ".bad";
    cEdStage saved = StageOfSize(30, 10, 7), older = StageOfSize(12, 6, 9);
    ASSERT_EQ(saved.Save(path.c_str()), 1);
    const std::vector<uint8_t> whole = Bytes(path.c_str());
    const std::vector<uint8_t> cut = DamagedStage(whole, StageDamage::kCutEnd);
    const std::vector<uint8_t> within = DamagedStage(whole, StageDamage::kWithin);
    for (const auto& damaged : {cut, within}) {
        SCOPED_TRACE(damaged.size() == whole.size() ? "damaged within" : "end cut");
        Write(path.c_str(), damaged);
        ASSERT_EQ(older.Save(copy.c_str()), 1);
        const std::vector<uint8_t> copyBytes = Bytes(copy.c_str());
        DeleteFileA(kept.c_str());
        BoxLog log;
        cThread thread;
        cEdStage s = StageOfSize(5, 5, 3);
        const cEdStage before = s;
        PostQuitMessage(4);
        EXPECT_EQ(LoadStageThreaded(s, thread, path.c_str()), 0);
        EXPECT_TRUE(log.boxes.empty());
        EXPECT_TRUE(s.StageEquals(before));
        EXPECT_EQ(Bytes(path.c_str()), damaged);
        EXPECT_EQ(Bytes(copy.c_str()), copyBytes);
        EXPECT_EQ(GetFileAttributesA(kept.c_str()), INVALID_FILE_ATTRIBUTES);
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
        // Without the quit the copy takes the file's place.
        EXPECT_EQ(LoadStageThreaded(s, thread, path.c_str()), 1);
        ASSERT_EQ(log.boxes.size(), 1u);
        EXPECT_EQ(log.boxes[0].caption, "ファイルの復旧");
        EXPECT_TRUE(s.StageEquals(older));
        EXPECT_EQ(Bytes(path.c_str()), copyBytes);
        EXPECT_EQ(Bytes(kept.c_str()), damaged);
    }
    for (const std::string& f : {path, copy, kept}) DeleteFileA(f.c_str());
}

}  // namespace
