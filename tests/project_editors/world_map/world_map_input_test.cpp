// The world-map editor with real input (xdotool) on a map whose chips have distinct colours: a chip
// picked in the chip palette, a rectangle picked with the right button and stamped near the right
// edge, Ctrl+S and the saved cells, the drawn chips, clearing undone with Ctrl+Z, and the three-step
// history. Runs alone (SERIAL): it needs the pointer and the foreground.
#include <functional>
#include <string>
#include <vector>

#include "tests/common/xdotool.h"
#include "tests/project_editors/world_map/world_map_fixture.h"

using namespace vxtest;

namespace {

class WorldMapInput : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        for (int y = 0; y < WorldMap.m_Height; ++y)
            for (int x = 0; x < WorldMap.m_Width; ++x) WorldMap.m_Cells.At(WorldMap.CellIndex(x, y)) = (x + 2 * y) % 10;
    }
    void Foreground(HWND w) {
        SetForegroundWindow(w);
        SetActiveWindow(w);
        Pump(WindowManager, 100);
    }
    POINT Cell(int cx, int cy) const {
        POINT p = {map()->m_View.left + cx * 32 + 14, map()->m_View.top + cy * 32 + 14};
        ClientToScreen(map()->m_hWnd, &p);
        return p;
    }
    static std::string At(POINT p) {
        return "mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " sleep 0.15";
    }
    bool Run(const std::string& commands) {
        return RunXdotool(commands, [](MSG* m) { return WindowManager.PreTranslate(m) != 0; });
    }
    bool Keys(const std::string& keys) {
        return RunXdotool(FocusCommand(mapWnd()) + "key --delay 80 " + keys,
                          [](MSG* m) { return WindowManager.PreTranslate(m) != 0; });
    }
    static std::vector<int32_t> Cells() { return WorldMap.m_Cells.Std(); }
};

TEST_F(WorldMapInput, ChipsStampedPickedSavedDrawnAndUndone) {
    OpenMap();
    Foreground(mapWnd());
    cWorldChipPalette* palette = map()->m_lpChipPalette;
    ASSERT_NE(palette, nullptr);

    // The chip palette: a click at (40, 35) of its view picks chip 6.
    POINT chip = {palette->m_View.left + 40, palette->m_View.top + 35};
    ClientToScreen(palette->m_hWnd, &chip);
    ASSERT_TRUE(Run(At(chip) + " click 1"));
    EXPECT_EQ(WorldMapEditState.m_Picked, 6);
    EXPECT_EQ(StatusText(palette->m_hStatusBar), "6 : 通行可");
    EXPECT_EQ(WorldMapEditState.m_Brush[0][0], 6);

    // A 3 x 2 rectangle picked with the right button, dragged from (4, 4) to (2, 3).
    ASSERT_TRUE(Run(At(Cell(4, 4)) + " mousedown 3 " + At(Cell(3, 3)) + " " + At(Cell(2, 3)) + " mouseup 3"));
    ASSERT_EQ(WorldMapEditState.m_BrushWidth, 3);
    ASSERT_EQ(WorldMapEditState.m_BrushHeight, 2);
    EXPECT_EQ(WorldMapEditState.m_bPick, 0);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(WorldMapEditState.m_Brush[r][c], CellAt(2 + c, 3 + r));

    // A left click two cells from the right edge stamps only the two columns inside the map.
    const std::vector<int32_t> before = Cells();
    ASSERT_TRUE(Run(At(Cell(18, 10)) + " click 1"));
    for (int y = 0; y < WorldMap.m_Height; ++y)
        for (int x = 0; x < WorldMap.m_Width; ++x) {
            const int expected = (x >= 18 && y >= 10 && y < 12) ? WorldMapEditState.m_Brush[y - 10][x - 18]
                                                                 : before[static_cast<size_t>(WorldMap.CellIndex(x, y))];
            EXPECT_EQ(CellAt(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(StageDoc.m_bWorldMapModified, 1);

    // Ctrl+S: the file's cells are the map's, and the flag is cleared.
    ASSERT_TRUE(Keys("ctrl+s"));
    EXPECT_EQ(StageDoc.m_bWorldMapModified, 0);
    std::vector<int32_t> saved;
    int32_t width, shift;
    ASSERT_TRUE(ReadFileCells(FileBytes(kFile), &saved, &width, &shift));
    EXPECT_EQ(width, 20);
    EXPECT_EQ(shift, 5);
    EXPECT_EQ(saved, Cells());

    // The centre of every cell shows its chip's colour.
    map()->Draw();
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_EQ(CellCentre(x, y), ChipColour(CellAt(x, y))) << x << "," << y;
    SaveScreenshot(mapWnd(), "world_map_chips");

    // Clearing every chip, then Ctrl+Z.
    const std::vector<int32_t> full = Cells();
    {
        BoxRecorder yes;
        yes.answer = IDYES;
        Command(ID_WM_CLEAR_CHIPS);
        ASSERT_EQ(yes.calls.size(), 1u);
        EXPECT_EQ(yes.calls[0].caption, "データクリアの確認");
        EXPECT_EQ(yes.calls[0].text, "全てのマップチップをクリアしますか？");
    }
    for (int32_t c : Cells()) ASSERT_EQ(c, 0);
    ASSERT_TRUE(Keys("ctrl+z"));
    EXPECT_EQ(Cells(), full);
    ASSERT_TRUE(Keys("ctrl+y"));
    for (int32_t c : Cells()) ASSERT_EQ(c, 0);
    ASSERT_TRUE(Keys("ctrl+z"));
    EXPECT_EQ(Cells(), full);

    // Four edits with chip 6: three can be undone, the first stays.
    ASSERT_TRUE(Run(At(chip) + " click 1"));
    ASSERT_EQ(WorldMapEditState.m_BrushWidth, 1);
    std::vector<std::vector<int32_t>> states = {Cells()};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Run(At(Cell(1 + i, 7)) + " click 1"));
        EXPECT_EQ(CellAt(1 + i, 7), 6);
        states.push_back(Cells());
    }
    for (int i = 3; i >= 1; --i) {
        ASSERT_TRUE(Keys("ctrl+z"));
        EXPECT_EQ(Cells(), states[static_cast<size_t>(i)]) << i;
    }
    ASSERT_TRUE(Keys("ctrl+z"));
    EXPECT_EQ(Cells(), states[1]);
    EXPECT_FALSE(WorldMapEditState.CanUndo());

    // Space switches to the event palette and back, once per press.
    ASSERT_TRUE(Keys("space"));
    EXPECT_EQ(WorldMapEditState.m_PaletteMode, 1);
    EXPECT_NE(map()->m_lpEventPalette, nullptr);
    ASSERT_TRUE(Keys("space"));
    EXPECT_EQ(WorldMapEditState.m_PaletteMode, 0);
    EXPECT_NE(map()->m_lpChipPalette, nullptr);
}

// The arrow keys scroll the map under a pointer that rests on it: 座標 names the cell now under
// the pointer at once, before the mouse moves again.
TEST_F(WorldMapInput, TheCursorFollowsTheMapScrolledByTheArrowKeys) {
    ASSERT_EQ(WorldMap.SetSize(40, 30), 1);
    OpenMap();
    Foreground(mapWnd());
    ASSERT_TRUE(Run(At(Cell(3, 2))));
    ASSERT_EQ(StatusText(map()->m_hStatusBar), "座標 (3,2)");
    ASSERT_TRUE(Keys("Right Right Down"));
    ASSERT_EQ(map()->m_ScrollX, 2) << "the map scrolled";
    ASSERT_EQ(map()->m_ScrollY, 1);
    EXPECT_EQ(StatusText(map()->m_hStatusBar), "座標 (5,3)");
    EXPECT_EQ(CursorCells.Top()->col, 5);
    EXPECT_EQ(CursorCells.Top()->row, 3);
}

}  // namespace

namespace {

class WorldMapEventInput : public WorldMapInput {
protected:
    // The pump also runs the idle step, where the map opens its popup after a right click.
    bool RunIdle(const std::string& commands) {
        return RunXdotool(commands, [](MSG* m) {
            if (WindowManager.PreTranslate(m)) return true;
            WindowManager.IdleAll();
            return false;
        });
    }
    // The program's loop, each message followed by the idle step, until `done` (false when it
    // does not come within `ms`, grown by the time factor).
    static bool LoopUntil(const std::function<bool()>& done, DWORD ms) {
        const DWORD limit = Scaled(ms), start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start >= limit) return false;
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (!WindowManager.PreTranslate(&msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                }
                WindowManager.IdleAll();
            }
            WindowManager.IdleAll();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        return true;
    }
};

// A popup menu of this thread on the screen.
HWND ShownPopup() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM p) -> BOOL {
            char cls[16] = "";
            GetClassNameA(w, cls, sizeof cls);
            if (lstrcmpA(cls, "#32768") || !IsWindowVisible(w)) return TRUE;
            *reinterpret_cast<HWND*>(p) = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Watches for the thread's popup menus from a thread timer (so inside the menu's own loop): counts
// each one that shows, notes the cell its commands would work on, whether 削除 is offered and
// where the pointer is, then presses Escape as a user does once the menu shows.
class PopupWatch {
public:
    PopupWatch() {
        s_Watch = this;
        m_Timer = SetTimer(nullptr, 0, 30, &Tick);
    }
    ~PopupWatch() {
        KillTimer(nullptr, m_Timer);
        s_Watch = nullptr;
    }
    int shown = 0;
    cCursorCell cell;
    bool deleteOffered = false;
    POINT pointer = {0, 0};

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        PopupWatch* w = s_Watch;
        if (!w) return;
        HWND menu = ShownPopup();
        if (menu && menu != w->m_Menu) {
            ++w->shown;
            cWorldMapWnd* map = g_CurrentEditor ? g_CurrentEditor->m_lpWorldMap : nullptr;
            if (CursorCells.Top()) w->cell = *CursorCells.Top();
            w->deleteOffered =
                map && !(GetMenuState(map->m_hPopupMenu, ID_WM_POPUP_DELETE, MF_BYCOMMAND) & MF_GRAYED);
            GetCursorPos(&w->pointer);
            StartUnixProgram("Z:\\bin\\sh -c \"xdotool key Escape\"");
        }
        w->m_Menu = menu;
    }
    static PopupWatch* s_Watch;
    UINT_PTR m_Timer = 0;
    HWND m_Menu = nullptr;
};
PopupWatch* PopupWatch::s_Watch = nullptr;

// A right click while the map cannot look (its thread busy, as a long task of its own holds it),
// the pointer moved on to another cell before it looks: one popup comes, for the cell where the
// button went up and the event placed there, not for the cell under the pointer by then.
TEST_F(WorldMapEventInput, ARightClickWhileTheMapIsBusyOpensThePopupOnTheCellClicked) {
    OpenMap();
    Command(ID_WM_TOOLBAR_EVENTS);
    Foreground(mapWnd());
    ASSERT_FALSE(WorldMap.m_Templates.Empty());
    WorldMap.PlaceEvent(WorldMap.m_Templates.At(0), 3, 3);
    ASSERT_EQ(WorldMap.FindEventAt(6, 5), nullptr);
    const POINT clicked = Cell(3, 3), later = Cell(6, 5);
    PopupWatch watch;
    // Nothing is handled while xdotool clicks and moves on.
    ASSERT_TRUE(RunUnixCommand("xdotool " + At(clicked) + " mousedown 3 sleep 0.1 mouseup 3 sleep 0.1 " + At(later)));
    EXPECT_TRUE(LoopUntil([&] { return watch.shown > 0 && !ShownPopup(); }, 5000))
        << watch.shown << " popups; one still shows: " << (ShownPopup() != nullptr);
    LoopUntil([] { return false; }, 300);  // a second popup for the same click would come at once
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(watch.pointer.x, later.x) << "the pointer had moved on when the popup came";
    EXPECT_EQ(watch.pointer.y, later.y);
    EXPECT_EQ(watch.cell.col, 3);
    EXPECT_EQ(watch.cell.row, 3);
    EXPECT_TRUE(watch.deleteOffered) << "the popup offers the event of the cell clicked";
}

TEST_F(WorldMapEventInput, PlacingByMouseAndThePopupByARightClick) {
    OpenMap();
    Command(ID_WM_TOOLBAR_EVENTS);
    Foreground(mapWnd());
    ASSERT_EQ(WorldMapEditState.m_Picked, 0);

    // One press opens one dialog, though the mouse moves on with the button held; Cancel.
    {
        EveryModal cancel("イベント", [](HWND d) { ClickButton(d, IDC_WM_CANCEL); });
        ASSERT_TRUE(Run(At(Cell(3, 3)) + " mousedown 1 sleep 0.6 " + At(Cell(4, 3)) + " " + At(Cell(5, 3)) + " " +
                        At(Cell(6, 4)) + " mouseup 1"));
        EXPECT_EQ(cancel.Count(), 1);
    }
    EXPECT_TRUE(WorldMap.m_Events.Empty());
    EXPECT_FALSE(WorldMapEditState.CanUndo());

    // OK places the event, numbered.
    {
        EveryModal ok("イベント", [](HWND d) { ClickButton(d, IDC_WM_OK); });
        ASSERT_TRUE(Run(At(Cell(8, 5)) + " click 1 sleep 0.3"));
        EXPECT_EQ(ok.Count(), 1);
    }
    ASSERT_EQ(WorldMap.m_Events.Size(), 1u);
    EXPECT_EQ(WorldMap.m_Events.At(0).m_X, 8);
    EXPECT_EQ(WorldMap.m_Events.At(0).m_Y, 5);
    EXPECT_EQ(WorldMap.m_Events.At(0).m_Pages.At(0).m_WorldNo, 1);
    EXPECT_TRUE(WorldMapEditState.CanUndo());

    // A right click on an empty cell: the popup offers only 新規作成; Down and Return choose it,
    // and the dialog makes a road there (world number 0).
    {
        EveryModal road("イベント", [](HWND d) {
            SendDlgItemMessageA(d, IDC_WE_TYPE, CB_SETCURSEL, 1, 0);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_WE_TYPE, CBN_SELCHANGE), 0);
            ClickButton(d, IDC_WM_OK);
        });
        ASSERT_TRUE(RunIdle(At(Cell(2, 9)) + " click 3 sleep 0.6 key Down sleep 0.2 key Return sleep 0.5"));
        HMENU popup = map()->m_hPopupMenu;
        EXPECT_FALSE(PopupGrayed(popup, ID_WM_POPUP_NEW));
        for (int id : {ID_WM_POPUP_EDIT, ID_WM_POPUP_CUT, ID_WM_POPUP_COPY, ID_WM_POPUP_DELETE, ID_WM_POPUP_PASTE})
            EXPECT_TRUE(PopupGrayed(popup, id)) << id;
        EXPECT_EQ(road.Count(), 1);
    }
    ASSERT_EQ(WorldMap.m_Events.Size(), 2u);
    const cEdWorldEvent* road = WorldMap.FindEventAt(2, 9);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->m_Pages.At(0).m_Type, 1);
    EXPECT_EQ(road->m_Pages.At(0).m_WorldNo, 0);
    // Number 0: the second icon column, no digits; the numbered world: the first column.
    map()->Draw();
    EXPECT_EQ(MapPixel(2 * 32 + 17, 9 * 32 + 14), IndexColour(IconPixel(0, 1)));
    EXPECT_EQ(MapPixel(8 * 32 + 17, 5 * 32 + 14), IndexColour(IconPixel(0, 0)));
    EXPECT_EQ(CursorCells.Count(), 1u);
}

}  // namespace

namespace {

// The numeric fields of ワールドマップの設定 and of the event dialog typed with real keys: a first
// digit below the field's minimum waits for the next one, instead of being raised at once (25 into
// 横幅 (20..200) stored 200); a number left below the minimum, or as a lone minus, shows what is
// stored when the field loses the focus.
class WorldMapSettingsInput : public WorldMapInput {
protected:
    // Runs the keys inside the dialog's modal loop, with its dialog keys.
    static bool RunIn(HWND dialog, const std::string& commands) {
        return RunXdotool(commands, [dialog](MSG* m) { return IsDialogMessageA(dialog, m) != 0; });
    }
    static std::string ClickInto(HWND dialog, int id) {
        RECT r;
        GetWindowRect(GetDlgItem(dialog, id), &r);
        return "mousemove " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2) +
               " sleep 0.1 click 1 sleep 0.1 ";
    }
    // Clicks into the field, empties it and types the digits (the last command of a run: what
    // follows "type" is typed).
    static std::string Retype(HWND dialog, int id, const std::string& digits) {
        return ClickInto(dialog, id) + "key End shift+Home BackSpace type --delay 60 " + digits + " ";
    }
    static std::string Text(HWND dialog, int id) { return GetWindowString(GetDlgItem(dialog, id)); }
    static cEdWorldMap Saved() {
        cEdWorldMap file;
        EXPECT_EQ(file.Load(kFile), 1);
        return file;
    }
};

TEST_F(WorldMapSettingsInput, NumbersWhoseFirstDigitIsBelowTheMinimum) {
    ASSERT_EQ(WorldMap.SetSize(40, 30), 1);
    WorldMap.m_BackColor = 100;
    ASSERT_EQ(WorldMap.Save(kFile), 1);
    OpenMap();
    Foreground(mapWnd());

    // A step in the open dialog, then what a field shows (none for 0).
    struct Step {
        std::function<void(HWND)> act;
        int field;
        const char* shows;
    };
    const auto run = [](std::string (*commands)(HWND)) { return [commands](HWND d) { RunIn(d, commands(d)); }; };
    // Each session opens the dialog, takes its steps and ends with OK; then the map holds the
    // values and Ctrl+S saves them.
    struct Session {
        const char* what;
        std::vector<Step> steps;
        int width, height, colour;
    } sessions[] = {
        {"25 into 横幅, 40 into 背景色, OK by a click: 25 and 40 are stored",
         {{run([](HWND d) { return Retype(d, IDC_WS_WIDTH, "2"); }), IDC_WS_WIDTH, "2"},
          {run([](HWND) { return std::string("type 5"); }), IDC_WS_WIDTH, "25"},
          {run([](HWND d) { return Retype(d, IDC_WS_COLOR, "40"); }), IDC_WS_COLOR, "40"},
          {run([](HWND d) { return ClickInto(d, IDC_WM_OK); }), 0, ""}},
         25, 30, 40},
        {"2 into 横幅, then a click into 縦幅: 横幅 shows and stores 20; 2 into 縦幅 (15..150) and OK with "
         "the focus still there: 15 is stored",
         {{run([](HWND d) { return Retype(d, IDC_WS_WIDTH, "2"); }), 0, ""},
          {run([](HWND d) { return ClickInto(d, IDC_WS_HEIGHT); }), IDC_WS_WIDTH, "20"},
          {run([](HWND) { return std::string("key End shift+Home BackSpace type 2"); }), IDC_WS_HEIGHT, "2"},
          {[](HWND d) { ClickButton(d, IDC_WM_OK); }, 0, ""}},
         20, 15, 40},
    };
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.what);
        std::vector<std::string> shown;
        {
            EveryModal settings("ワールドマップの設定", [&](HWND d) {
                SetForegroundWindow(d);
                for (const Step& step : session.steps) {
                    step.act(d);
                    shown.push_back(step.field ? Text(d, step.field) : "");
                }
            });
            Command(ID_WM_SETTINGS);
            ASSERT_EQ(settings.Count(), 1);
        }
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], session.steps[i].shows) << "after step " << i;
        EXPECT_EQ(WorldMap.m_Width, session.width);
        EXPECT_EQ(WorldMap.m_Height, session.height);
        EXPECT_EQ(WorldMap.m_BackColor, session.colour);
        ASSERT_TRUE(Keys("ctrl+s"));
        const cEdWorldMap saved = Saved();
        EXPECT_EQ(saved.m_Width, session.width);
        EXPECT_EQ(saved.m_Height, session.height);
        EXPECT_EQ(saved.m_BackColor, session.colour);
    }
}

// The event dialog's numbers left with a lone minus, ワールド番号 (0..999) and トータルスコア
// (-999999..999999): each shows the 0 it stores once Tab moves on, and OK stores 0.
TEST_F(WorldMapSettingsInput, EventNumbersLeftWithALoneMinusShowWhatTheyStore) {
    OpenMap();
    Command(ID_WM_TOOLBAR_EVENTS);
    Foreground(mapWnd());
    std::string number, score;
    {
        EveryModal event("イベント", [&](HWND d) {
            SetForegroundWindow(d);
            RunIn(d, ClickInto(d, IDC_WE_WORLD_NO) + "key End shift+Home BackSpace key minus key Tab");
            number = Text(d, IDC_WE_WORLD_NO);
            RunIn(d, ClickInto(d, IDC_WE_SCORE) + "key End shift+Home BackSpace key minus key Tab");
            score = Text(d, IDC_WE_SCORE);
            ClickButton(d, IDC_WM_OK);
        });
        ASSERT_TRUE(Run(At(Cell(8, 5)) + " click 1 sleep 0.3"));
        ASSERT_EQ(event.Count(), 1);
    }
    EXPECT_EQ(number, "0");
    EXPECT_EQ(score, "0");
    ASSERT_EQ(WorldMap.m_Events.Size(), 1u);
    EXPECT_EQ(WorldMap.m_Events.At(0).m_Pages.At(0).m_WorldNo, 0);
    EXPECT_EQ(WorldMap.m_Events.At(0).m_Pages.At(0).m_TotalScore, 0);
}

}  // namespace
