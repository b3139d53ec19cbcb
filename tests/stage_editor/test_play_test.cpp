// Test play under Wine with the stand-in game program: a real F5 press (xdotool) asks twice (the
// accelerator and the key) and starts one game with the stage's relative path; a second real press
// while it runs is refused with its box; the game's end (its message, or its process killed) gives
// the history back; the refusals without a saved path, without a hero and without a game program,
// each shown once for one press and again for the next press, however soon it comes. Runs alone
// (SERIAL): it needs the foreground, and the game talks to the one window of the frame's class.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "resources/resource.h"
#include "stage_editor/test_play_watch.h"
#include "tests/common/kill_process.h"
#include "tests/common/taken_input.h"
#include "tests/common/xdotool.h"
#include "tests/stage_editor/editor_fixture.h"
#include "tests/stage_editor/stage_file_support.h"

using namespace vxtest;

namespace {

const char kSample[] = "data\\stg4\\Sample.stg4_511";
const int kStagePathItem = 101;  // the stand-in's text of the stage path

std::vector<HWND> GameWindows() {
    std::vector<HWND> found;
    for (HWND w = FindWindowA("VxGameStandIn", nullptr); w; w = FindWindowExA(nullptr, w, "VxGameStandIn", nullptr))
        if (IsWindowVisible(w)) found.push_back(w);
    return found;
}

class TestPlayRun : public EditorWindowTest {
protected:
    static void SetUpTestSuite() {
        EditorWindowTest::SetUpTestSuite();
        std::string game = std::string(VX_TEST_BINARY_DIR) + "/bin/Game.exe";
        std::string dos = "Z:" + game;
        for (char& c : dos)
            if (c == '/') c = '\\';
        ASSERT_TRUE(CopyFileA(dos.c_str(), "Game.exe", FALSE)) << dos;
        for (const char* d : {"data", "data\\stg4", "data\\work"}) CreateDirectoryA(d, nullptr);
    }
    void SetUp() override {
        g_bTestPlayRunning = 0;
        g_bTestPlayKeyAsked = 0;
        PrjOption.m_bAutoDetect = 1;
    }
    void TearDown() override {
        for (HWND w : GameWindows()) PostMessageA(w, WM_CLOSE, 0, 0);
        PumpUntil(WindowManager, [] { return GameWindows().empty(); }, 5000);
        Pump(WindowManager, 200);
        g_bTestPlayRunning = 0;
        EditorWindowTest::TearDown();
    }
    void OpenSampleFile() {
        OpenSample();
        ASSERT_EQ(Stage.Save(kSample), 1);
    }
    void Focus() {
        SetForegroundWindow(hwnd());
        SetActiveWindow(hwnd());
        SetFocus(hwnd());
        vxtest::PumpUntil(WindowManager, [this] { return GetActiveWindow() == hwnd(); });
        EXPECT_EQ(GetActiveWindow(), hwnd()) << vxtest::InFront();
        Pump(WindowManager, 100);
    }
    // Real keys, then the wait until the press of the last was taken. Not its release: the press
    // starts the game, whose window can take the display's keyboard before the release comes, and
    // the release then goes to the game.
    bool Keys(const std::string& keys) {
        vxtest::TakenInput::Start();
        if (!RunXdotool(FocusCommand(hwnd()) + "key --delay 60 " + keys,
                        [](MSG* m) { return WindowManager.PreTranslate(m) != 0; }))
            return false;
        const WPARAM last = vxtest::LastKeyOf(keys);
        if (PumpUntil(WindowManager, [last] { return vxtest::TakenInput::Count(WM_KEYDOWN, last) > 0; })) return true;
        ADD_FAILURE() << "the keys " << keys << " never taken; input taken: " << vxtest::TakenInput::Describe() << "; "
                      << vxtest::InFront();
        return false;
    }
    void OneEdit() {
        editor()->PushHistory(kMaskBlock);
        StageDoc.NoteCell(Stage.m_BlockLayer, 2);
        Stage.m_BlockLayer.At(2) = cEdBlock();
    }
};

TEST_F(TestPlayRun, F5StartsOneGameAndTheEndGivesTheHistoryBack) {
    OpenSampleFile();
    Stage.m_CharaLayer.At(5) = cEdChara();
    StageDoc.m_bModified = 1;
    OneEdit();
    BoxScript boxes;
    Focus();
    ASSERT_TRUE(Keys("F5"));
    ASSERT_TRUE(PumpUntil(WindowManager, [] { return !GameWindows().empty(); }, 15000));
    // The accelerator and the key each asked: one game.
    Pump(WindowManager, 300, 800);
    std::vector<HWND> games = GameWindows();
    ASSERT_EQ(games.size(), 1u);
    char text[MAX_PATH] = "";
    GetDlgItemTextA(games[0], kStagePathItem, text, sizeof text);
    EXPECT_STREQ(text, kSample);
    EXPECT_EQ(boxes.calls.size(), 0u) << boxes.Texts();
    EXPECT_EQ(g_bTestPlayRunning, 1);
    EXPECT_EQ(StageDoc.m_bModified, 0);
    EXPECT_EQ(FileBytes(kSample), WriterBytes(Stage));
    EXPECT_EQ(StageDoc.UndoDepth(), 0);

    // A second press while the game runs, at once: refused, with one box.
    Focus();
    ASSERT_TRUE(Keys("F5"));
    PumpUntil(WindowManager, [&] { return !boxes.calls.empty(); }, 10000);
    Pump(WindowManager, 300, 1500);  // a second box would come meanwhile
    ASSERT_EQ(boxes.calls.size(), 1u) << boxes.Texts();
    EXPECT_EQ(boxes.calls[0].text, "二重起動はできません！");
    EXPECT_EQ(GameWindows().size(), 1u);

    // Esc in the game: test play ends; a new edit can be undone, and the game's process ending
    // afterwards takes nothing away.
    PostMessageA(GameWindows()[0], WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(PumpUntil(WindowManager, [] { return g_bTestPlayRunning == 0; }, 10000));
    EXPECT_EQ(StageDoc.UndoDepth(), 0);
    cEdBlock before = Stage.m_BlockLayer.At(0);
    editor()->PushHistory(kMaskBlock);
    StageDoc.NoteCell(Stage.m_BlockLayer, 0);
    Stage.m_BlockLayer.At(0).m_Graphic = 77;
    PumpUntil(WindowManager, [] { return GameWindows().empty(); }, 5000);
    Pump(WindowManager, 300, 1000);
    EXPECT_EQ(StageDoc.UndoDepth(), 1);
    SendMessageA(hwnd(), WM_COMMAND, ID_SHORTCUT_UNDO, 0);
    EXPECT_EQ(Stage.m_BlockLayer.At(0).m_Graphic, before.m_Graphic);
}

TEST_F(TestPlayRun, AKilledGameClearsTheLock) {
    OpenSampleFile();
    BoxScript boxes;
    SendMessageA(hwnd(), WM_COMMAND, ID_TESTGAME, 0);  // the whole game: no parameter
    ASSERT_TRUE(PumpUntil(WindowManager, [] { return !GameWindows().empty(); }, 15000));
    HWND game = GameWindows()[0];
    char text[MAX_PATH] = "";
    GetDlgItemTextA(game, kStagePathItem, text, sizeof text);
    EXPECT_STRNE(text, kSample);
    ASSERT_TRUE(KillProcessOf(game));
    ASSERT_TRUE(PumpUntil(WindowManager, [] { return g_bTestPlayRunning == 0; }, 10000));
    OneEdit();
    EXPECT_EQ(StageDoc.UndoDepth(), 1);
    EXPECT_EQ(boxes.calls.size(), 0u) << boxes.Texts();
}

// F5 on a modified stage whose file is read-only: the save's read-only box, and no other (the
// path is valid: no "ステージファイルのパスが無効です！"); no game starts, the stage stays modified.
TEST_F(TestPlayRun, AReadOnlyStageShowsOnlyItsOwnBox) {
    OpenSampleFile();
    OneEdit();
    StageDoc.m_bModified = 1;
    ReadOnlyFile readOnly(kSample);
    const std::vector<unsigned char> kept = FileBytes(kSample);
    Focus();
    {
        RealBoxes boxes({}, {"test_play_read_only_stage_box"});
        ASSERT_TRUE(Keys("F5"));
        PumpUntil(WindowManager, [&] { return !boxes.seen.empty(); }, 10000);
        Pump(WindowManager, 300, 1500);  // a further box would show meanwhile
        ASSERT_EQ(boxes.seen.size(), 1u) << boxes.Texts();
        EXPECT_EQ(boxes.seen[0].caption, "エラー");
        EXPECT_EQ(boxes.seen[0].text,
                  std::string(kSample) + " の保存に失敗しました！\n読み取り専用のファイルには保存できません。");
    }
    EXPECT_TRUE(GameWindows().empty());
    EXPECT_EQ(g_bTestPlayRunning, 0);
    EXPECT_EQ(StageDoc.m_bModified, 1);
    EXPECT_EQ(FileBytes(kSample), kept);
}

// One real F5 that is turned down (no game program): one box, though the press reaches the window
// twice (the accelerator and the key), also when the box is answered before the second request
// is taken from the queue (answered here at once).
TEST_F(TestPlayRun, OneF5TurnedDownShowsOneBox) {
    OpenSampleFile();
    ASSERT_TRUE(MoveFileA("Game.exe", "Game.ex_"));
    {
        BoxScript boxes;
        Focus();
        ASSERT_TRUE(Keys("F5"));
        PumpUntil(WindowManager, [&] { return !boxes.calls.empty(); }, 10000);
        Pump(WindowManager, 300, 1500);  // a second box would come meanwhile
        EXPECT_EQ(boxes.calls.size(), 1u) << boxes.Texts();
        EXPECT_TRUE(boxes.Saw("ゲームプログラムが見つかりません！")) << boxes.Texts();
    }
    ASSERT_TRUE(MoveFileA("Game.ex_", "Game.exe"));
    EXPECT_TRUE(GameWindows().empty());
}

TEST_F(TestPlayRun, Refusals) {
    struct Row {
        const char* what;
        std::function<void()> arrange;
        const char* message;
        const char* caption;
        std::function<void()> undo;
    } rows[] = {
        {"a stage never saved", [] { StageDoc.m_Path.clear(); },
         "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！", "エラー", [] {}},
        {"a stage without its hero",
         [] {
             for (cEdChara& c : Stage.m_CharaLayer)
                 if (IsHero(c)) c = cEdChara();
         },
         "プレイヤーが配置されていません！", "エラー", [] {}},
        {"no game program", [] { MoveFileA("Game.exe", "Game.ex_"); }, "ゲームプログラムが見つかりません！", "エラー",
         [] { MoveFileA("Game.ex_", "Game.exe"); }},
        // A stage of an older version is saved under a name first: the dialog cancelled.
        {"the name for an older stage's save not given", [] { StageDoc.m_Path = "data\\stg4\\Sample.stg4_300"; },
         "ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！", "エラー", [] {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        g_bTestPlayKeyAsked = 0;  // (the commands sent below come with no key press of their own)
        OpenSampleFile();
        row.arrange();
        {
            BoxScript boxes;
            FileScript cancelled;
            // One press, by both its roads (the accelerator and the key): one box.
            SendMessageA(hwnd(), WM_COMMAND, MAKEWPARAM(ID_SHORTCUT_F5, 1), 0);
            ASSERT_EQ(boxes.calls.size(), 1u) << boxes.Texts();
            EXPECT_EQ(boxes.calls.back().text, row.message);
            EXPECT_EQ(boxes.calls.back().caption, row.caption);
            SendMessageA(hwnd(), WM_COMMAND, ID_SHORTCUT_TESTPLAY, 0);
            EXPECT_EQ(boxes.calls.size(), 1u) << boxes.Texts();
            // The next real press, at once after the box was answered: turned down again, with
            // its box, once.
            Focus();
            ASSERT_TRUE(Keys("F5"));
            PumpUntil(WindowManager, [&] { return boxes.calls.size() >= 2; }, 10000);
            Pump(WindowManager, 300, 1500);  // a further box would come meanwhile
            ASSERT_EQ(boxes.calls.size(), 2u) << boxes.Texts();
            EXPECT_EQ(boxes.calls.back().text, row.message);
            // The menu right after it: asked again, and told again.
            SendMessageA(hwnd(), WM_COMMAND, ID_TESTPLAY, 0);
            ASSERT_EQ(boxes.calls.size(), 3u) << boxes.Texts();
            EXPECT_EQ(boxes.calls.back().text, row.message);
        }
        row.undo();
        Pump(WindowManager, 200, 600);
        EXPECT_TRUE(GameWindows().empty());
        EXPECT_EQ(g_bTestPlayRunning, 0);
        TearDown();
    }
}

}  // namespace
