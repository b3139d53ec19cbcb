// A drag of a window's size grip keeps its start however late the editor takes the press: the
// real Editor.exe, its window thread stopped (suspended, as a save or a big stage keeps it busy)
// while the button goes down on a window's size grip, the pointer moves and the button goes up,
// then let go; the window is then larger by the whole length of the drag. For each window with a
// size grip: the main window, a palette and the world map window. Each is first made smaller by
// the same length with the tests' shared frame drag, which moves only once the editor is in its
// size loop. One editor serves the table. Runs alone (SERIAL): it needs the pointer.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "data/common_palette.h"
#include "tests/common/frame_drag.h"
#include "tests/common/xdotool.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/editor_windows.h"
#include "tests/shell/sample_editor.h"

using namespace vxtest;

namespace {

const DWORD kWait = 20000;
// How long the editor is stopped: the press, the moves and the release all come meanwhile.
const DWORD kStopped = 1300;

// The window thread of the editor held still (suspended) while the object lives, or until Go.
class StoppedThread {
public:
    explicit StoppedThread(DWORD thread) : m_Thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, thread)) {
        if (m_Thread && SuspendThread(m_Thread) == static_cast<DWORD>(-1)) {
            CloseHandle(m_Thread);
            m_Thread = nullptr;
        }
    }
    ~StoppedThread() { Go(); }
    StoppedThread(const StoppedThread&) = delete;
    StoppedThread& operator=(const StoppedThread&) = delete;
    bool Stopped() const { return m_Thread != nullptr; }
    void Go() {
        if (!m_Thread) return;
        ResumeThread(m_Thread);
        CloseHandle(m_Thread);
        m_Thread = nullptr;
    }

private:
    HANDLE m_Thread;
};

// The sample project with 41 common blocks: six rows, room for the block palette to grow and shrink.
std::string ProgramFolder() {
    const std::string dir = SampleEditorFolder("size_grip_input");
    const std::string path = dir + "\\default\\CommonPalette.cplt4";
    cEdCommonPalette common;
    EXPECT_TRUE(common.Load(path.c_str()));
    EXPECT_GE(common.m_Blocks.Size(), 2u);
    common.m_Blocks.Resize(41, common.m_Blocks.At(1));
    EXPECT_TRUE(common.Save(path.c_str()));
    return dir;
}

SIZE SizeOf(HWND w) {
    const RECT r = Rect(w);
    return SIZE{r.right - r.left, r.bottom - r.top};
}
std::string Text(SIZE s) { return std::to_string(s.cx) + " x " + std::to_string(s.cy); }

struct GripCase {
    const char* name;
    const char* openKeys;  // the keys that open the window from the main window; none: it is open
    const char* caption;
    const char* className;
    int dx, dy;  // the drag's length (a palette's width is fixed)
};
const GripCase kCases[] = {
    {"the main window", nullptr, "Verdanix4*", "#32770", 40, 36},
    {"the common block palette", nullptr, "[コモン]ブロックパレット", nullptr, 0, 40},
    {"the world map window", "alt+p w", "ワールドマップ", nullptr, 44, 32},
};

class SizeGripInput : public SampleEditorSuite {
protected:
    static void SetUpTestSuite() { StartSuiteEditor(ProgramFolder(), kWait); }
    static void TearDownTestSuite() { CloseSuiteEditor(kWait); }
};

TEST_F(SizeGripInput, ADragTheEditorTakesLateKeepsItsStartOnEveryWindowWithASizeGrip) {
    for (const GripCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartFromKnownState());
        if (c.openKeys) {
            ASSERT_TRUE(RunXdotool(std::string("key --delay 150 ") + c.openKeys));
        }
        HWND w = s_editor->WaitWindow(c.caption, kWait, c.className);
        ASSERT_NE(w, nullptr) << c.caption << " did not show; " << InFront();
        ASSERT_GE(SizeGripPoint(w).x, 0) << "no status bar";

        // Smaller by twice the drag's length, the editor idle: the drag waits for the size loop. (The
        // window system stops a size loop a pixel short of the largest size: the drag back ends
        // short of it.)
        const SIZE before = SizeOf(w);
        const POINT grip = SizeGripPoint(w);
        std::string failure;
        ASSERT_TRUE(DragFrame(w, grip, POINT{grip.x - 2 * c.dx, grip.y - 2 * c.dy}, kWait, &failure))
            << failure << "; " << InFront();
        const SIZE smaller = {before.cx - 2 * c.dx, before.cy - 2 * c.dy};
        ASSERT_TRUE(WaitUntil([&] { return SizeOf(w).cx == smaller.cx && SizeOf(w).cy == smaller.cy; }, kWait))
            << "made smaller from " << Text(before) << ": " << Text(SizeOf(w)) << ", not " << Text(smaller);

        // The same length back, the editor stopped from before the press until after the release.
        const POINT from = SizeGripPoint(w), to = {from.x + c.dx, from.y + c.dy};
        StoppedThread stop(GetWindowThreadProcessId(w, nullptr));
        ASSERT_TRUE(stop.Stopped());
        const DWORD stoppedAt = GetTickCount();
        DWORD_PTR answer = 0;
        ASSERT_EQ(SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 300, &answer), 0) << "the editor still answers";
        ASSERT_TRUE(RunXdotool("mousemove " + Point(from.x, from.y) + " sleep 0.1 mousedown 1 sleep 0.1 mousemove " +
                               Point((from.x + to.x) / 2, (from.y + to.y) / 2) + " sleep 0.1 mousemove " +
                               Point(to.x, to.y) + " sleep 0.1 mouseup 1"));
        const DWORD held = GetTickCount() - stoppedAt;
        if (held < kStopped) Sleep(kStopped - held);
        stop.Go();
        const SIZE grown = {smaller.cx + c.dx, smaller.cy + c.dy};
        const bool whole = WaitUntil([&] { return SizeOf(w).cx == grown.cx && SizeOf(w).cy == grown.cy; }, kWait);
        const SIZE now = SizeOf(w);
        EXPECT_TRUE(whole) << "the drag of " << c.dx << ", " << c.dy << " taken late grew the window by "
                           << now.cx - smaller.cx << ", " << now.cy - smaller.cy << " (" << Text(now) << ")";
        EXPECT_TRUE(WaitUntil([&] { return !InSizeMoveLoop(w); }, kWait)) << "the size loop did not end";
    }
}

}  // namespace
