// The dialogs of the action commands: turn, jump, shot, sword, the summons, flow operation, stage
// clear, game wait, warp, target, item get, graphic, anime set and anime, and the sound combos they
// share; a real click on the chooser's button of the kind, then the dialog driven by its items.
#include "tests/flow_editors/command_dialogs_fixture.h"

#include <algorithm>

#include "tests/common/combo_drop.h"
#include "tests/common/scoped_work_area.h"

using namespace cmdtest;

namespace {

// The dialog tests queue their handlers with Expect in the order the windows will appear. Press
// then sets the modal chain running, and an empty g_Steps afterwards shows that no queued handler
// was left waiting. The handlers write into locals captured by reference, so the comparisons come
// after Press: first what the dialog showed, then what the command stored. An insert needs two
// steps, the chooser and the dialog of the kind, while an edit opens the dialog directly. Palettes
// and tables have to be filled before the press, since they decide what a dialog offers.
class ActionCommandDialogs : public CommandDialogs {};

TEST_F(ActionCommandDialogs, JumpTypeDecidesWhichThresholdsApply) {
    // Entry 1 starts without commands, so the one inserted below is the only one in the list.
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    // Two steps for one insert: the button is looked up by kind in CommandKindDialogs and clicked,
    // and the dialog it opens is answered by the next step.
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdJump].buttonId); });
    Expect("ジャンプ", [&](HWND d) {
        shown = {Text(d, IDC_JUMP_TYPE), Text(d, IDC_JUMP_MAX_SPEED), Text(d, IDC_JUMP_MAX_HEIGHT),
                 Text(d, IDC_JUMP_MIN_SPEED), Text(d, IDC_JUMP_MIN_HEIGHT)};
        // Appends four flags per call, in the order max speed, max height, min speed, min height,
        // so three calls give the twelve values compared later. Types 0 and 1 leave just the max
        // height enabled; type 2 enables all four.
        auto state = [&] {
            for (int id : {IDC_JUMP_MAX_SPEED, IDC_JUMP_MAX_HEIGHT, IDC_JUMP_MIN_SPEED, IDC_JUMP_MIN_HEIGHT})
                enabled.push_back(Enabled(d, id));
        };
        state();
        Choose(d, IDC_JUMP_TYPE, 2);
        state();
        // Typed while type 2 has every field enabled. Two of the values are out of range on
        // purpose: 250 is stored as 200 and a minimum height of 0 as 1, while 35 is within its
        // range and stays.
        Type(d, IDC_JUMP_MAX_SPEED, "250");
        Type(d, IDC_JUMP_MIN_SPEED, "35");
        Type(d, IDC_JUMP_MIN_HEIGHT, "0");
        vxtest::SaveScreenshot(d, "command_jump_by_speed");
        // Going back to type 1 disables three of the thresholds after the typing, which is what
        // lets the test see that OK stores disabled fields too.
        Choose(d, IDC_JUMP_TYPE, 1);
        state();
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"高さがキーで調節できない", "100", "7", "0", "4"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, false, true, true, true, true, false, true, false, false}));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    // Disabled thresholds keep what was typed, clamped into their ranges.
    EXPECT_EQ(c.m_Params.Std(), (std::vector<int32_t>{1, 200, 7, 35, 1}));
    EXPECT_EQ(c.m_Time, 1);
    EXPECT_EQ(c.m_bParallel, 1);
    // The list row must equal what RowOf makes of the stored command, so a row that was not
    // refreshed after the insert fails here.
    EXPECT_EQ(Rows(page)[0], RowOf(c));
    // Presses the property sheet's own Cancel button and lets the messages run, so that this
    // window is gone before the next test opens one. The page belongs to the sheet being closed,
    // so neither page nor c is used after this.
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(ActionCommandDialogs, TurnOffersTheSixTurnsAndClampsItsTime) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> turns;
    std::string shownType;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdTurn].buttonId); });
    Expect("向き変更", [&](HWND d) {
        HWND combo = Item(d, IDC_TURN_TYPE);
        for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
            // CB_GETLBTEXT takes no buffer length, so the buffer has to be larger than the longest
            // row with its terminator.
            char buf[256] = {0};
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            turns.push_back(buf);
        }
        // A new turn starts on the last of the six rows, not on the first.
        shownType = Text(d, IDC_TURN_TYPE);
        Choose(d, IDC_TURN_TYPE, 2);
        // One value below its range and one above: the time 0 is stored as 1, and the clone time
        // 600 as 500.
        Type(d, IDC_CMD_TIME, "0");
        Type(d, IDC_CMD_TIME_CLONE, "600");
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(turns, (std::vector<std::string>{"左を向く", "右を向く", "ターゲットがいる方を向く",
                                               "ターゲットがいる方の逆を向く", "最後にブロックが当たった方を向く",
                                               "最後にブロックが当たった方の逆を向く"}));
    EXPECT_EQ(shownType, "最後にブロックが当たった方の逆を向く");
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    // The one parameter is the position in the list of turns, so row 2 is stored as 2 with no
    // offset.
    EXPECT_EQ(c.m_Params.Std(), (std::vector<int32_t>{2}));
    EXPECT_EQ(c.m_Time, 1);
    EXPECT_EQ(c.m_TimeClone, 500);
    EXPECT_EQ(Rows(page)[0], RowOf(c));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

// The shot dialog's formation and move-type slots, its enable rules and its item source.
TEST_F(ActionCommandDialogs, ShotSlotsFollowFormationAndMoveType) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    // Flattens a group of slots into one list: the label texts first, then each edit's text with
    // "+" when it is enabled and "-" when it is not. A slot that is not in use therefore reads as
    // an empty label and "0-".
    auto slots = [](HWND d, std::initializer_list<int> labels, std::initializer_list<int> edits) {
        std::vector<std::string> out;
        for (int id : labels) out.push_back(Text(d, id));
        for (int id : edits) out.push_back(Text(d, id) + (Enabled(d, id) ? "+" : "-"));
        return out;
    };
    // These braces make std::initializer_list objects whose arrays live as long as the variables
    // themselves, so the handler can still use them while Press runs.
    const auto form = {IDC_SHOT_FORM_LABEL1, IDC_SHOT_FORM_LABEL2, IDC_SHOT_FORM_LABEL3};
    const auto formEdits = {IDC_SHOT_FORM_PARAM1, IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3};
    const auto move = {IDC_SHOT_MOVE_LABEL1, IDC_SHOT_MOVE_LABEL2, IDC_SHOT_MOVE_LABEL3};
    const auto moveEdits = {IDC_SHOT_MOVE_PARAM1, IDC_SHOT_MOVE_PARAM2, IDC_SHOT_MOVE_PARAM3};
    std::vector<std::vector<std::string>> seen;
    std::vector<bool> aim, ranges;
    std::vector<std::string> sources;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdShot].buttonId); });
    Expect("ショット", [&](HWND d) {
        seen.push_back(slots(d, form, formEdits));
        // Gives the next change of formation something to replace: under 落雷 the first slot reads 0
        // again, because the defaults 0, 1 and 0 are loaded over the 7.
        Type(d, IDC_SHOT_FORM_PARAM1, "7");
        Choose(d, IDC_SHOT_FORMATION, 3);  // 落雷
        seen.push_back(slots(d, form, formEdits));
        // 落雷 forces the aim check on and 爆発, chosen next, forces it off. Both lock it, so only the
        // first of the five flags is true; the third one is the angle position, which 落雷 disables
        // as well.
        aim = {Checked(d, IDC_SHOT_AIM), Enabled(d, IDC_SHOT_AIM), Enabled(d, IDC_SHOT_ANGLE_POS)};
        vxtest::SaveScreenshot(d, "command_shot_thunder");
        Choose(d, IDC_SHOT_FORMATION, 4);  // 爆発
        seen.push_back(slots(d, form, formEdits));
        aim.push_back(Checked(d, IDC_SHOT_AIM));
        aim.push_back(Enabled(d, IDC_SHOT_AIM));
        Choose(d, IDC_SHOT_MOVE_TYPE, 8);  // ウェーブ
        // The move type fills its slots from its own defaults, 4, 4 and 0 for ウェーブ, apart from the
        // formation's slots. The 400 typed next into the start angle is stored as 359: it is
        // clamped to the end of the range, not wrapped round to 40.
        seen.push_back(slots(d, move, moveEdits));
        Type(d, IDC_SHOT_MOVE_PARAM3, "400");
        // "飛距離(hbl)" ticked, values typed, then unticked: disabled, kept.
        Click(d, IDC_SHOT_RANGE_ON);
        ranges.push_back(Enabled(d, IDC_SHOT_RANGE));
        Type(d, IDC_SHOT_RANGE, "12");
        Type(d, IDC_SHOT_RANGE_CLONE, "-5");
        Click(d, IDC_SHOT_KEEP);
        Click(d, IDC_SHOT_RANGE_ON);
        for (int id : {IDC_SHOT_RANGE, IDC_SHOT_RANGE_CLONE, IDC_SHOT_KEEP}) ranges.push_back(Enabled(d, id));
        // "使用者と同じ" ticked disables "勢力"; the item entry is disabled with "なし".
        ranges.push_back(Enabled(d, IDC_SHOT_FACTION));
        ranges.push_back(Enabled(d, IDC_SHOT_ITEM));
        HWND source = Item(d, IDC_SHOT_ITEM_SOURCE);
        for (int i = 0; i < SendMessageA(source, CB_GETCOUNT, 0, 0); ++i) {
            char buf[128] = {0};
            SendMessageA(source, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            sources.push_back(buf);
        }
        vxtest::SaveScreenshot(d, "command_shot");
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (std::vector<std::string>{"間隔(hbl)", "", "", "0+", "0-", "0-"}));
    EXPECT_EQ(seen[1], (std::vector<std::string>{"間隔(hbl)", "列の数", "列の間隔(hbl)", "0+", "1+", "0+"}));
    EXPECT_EQ(seen[2], (std::vector<std::string>{"", "", "", "0-", "0-", "0-"}));
    EXPECT_EQ(seen[3], (std::vector<std::string>{"波の最大(hbl)", "波の速度", "開始角度", "4+", "4+", "0+"}));
    EXPECT_EQ(aim, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(ranges, (std::vector<bool>{true, false, false, false, false, false}));
    // The chara belongs to the common palette: no stage palette to take items from.
    EXPECT_EQ(sources, (std::vector<std::string>{"なし", "コモンパレット"}));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    // A shot's values live in the object behind m_lpShot, so the pointer is asserted before
    // anything is read through it.
    ASSERT_TRUE(c.m_lpShot);
    const cEdShot& s = *c.m_lpShot;
    EXPECT_EQ(s.m_Formation, 4);
    // 爆発 has no slots, so all three values are stored as 0 and nothing is left of what the earlier
    // formations had in them.
    EXPECT_EQ((std::vector<int>{s.m_FormParam[0], s.m_FormParam[1], s.m_FormParam[2]}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(s.m_bAim, 0);
    EXPECT_EQ(s.m_MoveType, 8);
    EXPECT_EQ((std::vector<int>{s.m_MoveParam[0], s.m_MoveParam[1], s.m_MoveParam[2]}), (std::vector<int>{4, 4, 359}));
    // The flag alone says whether the range applies. The 12, the -5 and the keep check are stored
    // as they were typed, although their fields were disabled when OK was clicked.
    EXPECT_EQ(s.m_bRange, 0);
    EXPECT_EQ(s.m_Range, 12);
    EXPECT_EQ(s.m_RangeClone, -5);
    EXPECT_EQ(s.m_bKeep, 1);
    // なし is source 0, and the item index stored with it is 0.
    EXPECT_EQ(s.m_ItemPalette, 0);
    EXPECT_EQ(s.m_ItemIndex, 0);
    EXPECT_EQ(Rows(page)[0], RowOf(c));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

// The two homing move types differ only at their ends: the open list shows both whole, inside the
// work area, also where the dialog opens near the right edge of the screen: the data window opens
// at the corner of the palette it edits, which sits right of the main window, against the edge of
// a screen 1024 pixels wide. The same on this screen, 1280 wide.
TEST_F(ActionCommandDialogs, ShotMoveTypeListShowsItsLongestRowsWhole) {
    struct Screen {
        const char* name;
        RECT work;
    };
    // The name serves as the trace text and as the suffix of the screenshot, so the two passes do
    // not write to the same file.
    const Screen screens[] = {{"", vxtest::SystemWorkArea()}, {"_1024", RECT{0, 0, 1024, 728}}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        // Declared before the palette window and the data window are opened, because both have to
        // be placed within this work area; each pass sets its own.
        vxtest::ScopedWorkArea area(screen.work);
        // The palette the data window opens at: in the work area's top-right corner.
        HWND palette = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, screen.work.right - 40,
                                       screen.work.top + 58, 40, 40, nullptr, nullptr, g_Instance, nullptr);
        ASSERT_NE(palette, nullptr);
        // A window object around a handle created by hand, so that OpenFlows has a palette to open
        // at. On the 1024 pixel screen that window spans x from 984 to 1024, flush with the right
        // edge.
        cWindow paletteWindow;
        paletteWindow.m_hWnd = palette;
        cFlowPage* page = OpenFlows(1, &paletteWindow);
        ASSERT_NE(page, nullptr);
        std::vector<std::string> rows;
        Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdShot].buttonId); });
        Expect("ショット", [&](HWND d) {
            HWND combo = Item(d, IDC_SHOT_MOVE_TYPE);
            for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
                char buf[128] = {0};
                SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
                rows.push_back(buf);
            }
            // The open list is checked against the work area of this pass, not against the real
            // screen, which may be wider.
            vxtest::ExpectDropDownShowsEveryRow(d, combo, std::string("command_shot_move_type_open") + screen.name,
                                                screen.work);
            // Cancelled, as only the look of the list matters here and no command is needed.
            Click(d, IDC_CMD_CANCEL);
        });
        Press(page, IDC_FLOW_CMD_INSERT);
        EXPECT_TRUE(g_Steps.empty());
        // Backs up the check inside the handler, which means something only if the row with the
        // long ending is really in the list.
        EXPECT_NE(std::find(rows.begin(), rows.end(), "近いキャラへ誘導（対象死亡時、誘導を無効化）"), rows.end());
        SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        Pump(WindowManager, 20, 2000);
        // The handle is taken out of the wrapper before the raw window is destroyed, so
        // paletteWindow does not go out of scope holding a dead handle.
        paletteWindow.m_hWnd = nullptr;
        DestroyWindow(palette);
    }
}

TEST_F(ActionCommandDialogs, StoredShotIsClampedNotResetAndItsItemEntryFollowsThePalette) {
    cEdCommand stored;
    stored.InitNew(0, kCmdShot);
    cEdShot& s = *stored.m_lpShot;
    s.m_Formation = 2;  // 拡散
    // Above the range this slot has under 拡散, so it is shown and stored as 180, the nearest end.
    s.m_FormParam[0] = 200;
    s.m_FormParam[1] = 9;  // an empty slot: shown as 0, stored as 0
    s.m_MoveType = 40;     // outside the table: nothing selected, nothing reset
    // Without a known move type there is no range to clamp to, so 321 has to come through
    // unchanged.
    s.m_MoveParam[0] = 321;
    s.m_Count = 5;
    // Source 1 is the common palette. The index is the palette's own, so 3 names the entry shown
    // as "003 item3".
    s.m_ItemPalette = 1;
    s.m_ItemIndex = 3;
    // Five entries, of which 1 to 4 get names; entry 0 is left as it is.
    CommonPalette.m_Items.Resize(5);
    for (int i = 1; i < 5; ++i) CommonPalette.m_Items.At(i).m_Name = "item" + std::to_string(i);
    // The pushed chara becomes entry 3, the one that OpenFlows(3) opens. The items are in place by
    // then, so the dialog can name the stored one.
    CommonPalette.m_Charas.PushBack(CharaWith("shooter", {stored}));
    cFlowPage* page = OpenFlows(3);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown;
    bool itemOn = false;
    Expect("ショット", [&](HWND d) {
        shown = {Text(d, IDC_SHOT_FORMATION), Text(d, IDC_SHOT_FORM_PARAM1), Text(d, IDC_SHOT_FORM_PARAM2),
                 Text(d, IDC_SHOT_MOVE_TYPE), Text(d, IDC_SHOT_MOVE_PARAM1), Text(d, IDC_SHOT_COUNT),
                 Text(d, IDC_SHOT_ITEM)};
        itemOn = Enabled(d, IDC_SHOT_ITEM);
        // OK with nothing touched: any difference between the stored command and the one set up
        // above comes from loading and clamping alone.
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 0);
    // An edit goes straight to the dialog of the command's kind, so only one step is queued and
    // the chooser is not expected.
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"拡散", "180", "0", "", "321", "5", "003 item3"}));
    EXPECT_TRUE(itemOn);
    const cEdShot& got = *Commands(page).At(0).m_lpShot;
    EXPECT_EQ(got.m_FormParam[0], 180);
    EXPECT_EQ(got.m_FormParam[1], 0);
    // The unknown 40 survives OK because an empty selection does not overwrite the stored value
    // with a default.
    EXPECT_EQ(got.m_MoveType, 40);
    EXPECT_EQ(got.m_MoveParam[0], 321);
    EXPECT_EQ(got.m_Count, 5);
    EXPECT_EQ(got.m_ItemIndex, 3);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(ActionCommandDialogs, ShotPreviewShowsTheCellOfTheShownNumber) {
    // A sheet whose every 16 x 16 cell has its own colour and a marked corner.
    const cSurface saved = CommonGraphics[kGraphicShot];
    // A reference to the global surface the preview draws from, not a copy. The old contents are
    // in saved and are put back at the end.
    cSurface& sheet = CommonGraphics[kGraphicShot];
    ASSERT_TRUE(sheet.Create(128, 480, 32, 0));
    sheet.Fill(RGB(255, 255, 255));
    for (int g = 0; g < 120; ++g) {
        int x = 0, y = 0;
        ASSERT_TRUE(ShotCellRect(g, 128, 480, &x, &y));
        // FillRect leaves out the right and bottom edges, so adding 16 to each fills exactly one
        // cell and does not touch its neighbours.
        RECT r = {x, y, x + 16, y + 16};
        // No two cells share a colour, because red is g * 2 and runs from 0 to 238 without
        // repeating. All three parts stay within 0 to 255; cell 119, for instance, gets (238, 136,
        // 51).
        HBRUSH brush = CreateSolidBrush(RGB(g * 2, 255 - g, (g * 37) % 256));
        FillRect(sheet.Dc(), &r, brush);
        DeleteObject(brush);
        // A cell of one plain colour looks the same when it is drawn mirrored or upside down. One
        // odd pixel away from the centre, at (3, 1), gives that away.
        SetPixel(sheet.Dc(), x + 3, y + 1, RGB(1, 2, 3));
    }
    // GDI may hold drawing calls back in a batch; the flush makes sure they have reached the sheet
    // before its pixels are used.
    GdiFlush();
    int x = 0, y = 0;
    // Cells are numbered 0 to 119. The number one past either end is refused, even where the sheet
    // itself would have room.
    EXPECT_FALSE(ShotCellRect(120, 128, 480, &x, &y));
    EXPECT_FALSE(ShotCellRect(-1, 128, 480, &x, &y));
    EXPECT_FALSE(ShotCellRect(119, 100, 480, &x, &y));  // a sheet too narrow is never read past

    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<int> wrong;
    // Starts false so that a handler which leaves early cannot pass unnoticed: the list of wrong
    // cells would be empty in that case too.
    bool blackAt120 = false;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdShot].buttonId); });
    Expect("ショット", [&](HWND d) {
        auto* dlg = dynamic_cast<cCmdShotDlg*>(cDialog::FromWindow(d));
        // If the window is not the expected class it is still cancelled, so the modal loop ends
        // and the test fails instead of hanging.
        if (!dlg) return Click(d, IDC_CMD_CANCEL);
        // Compares the preview's back surface, not the screen, so a window lying over the dialog
        // cannot disturb the result. The handle is fetched once and used for all the numbers,
        // which relies on the preview keeping the same surface between redraws.
        HDC back = dlg->m_Preview.m_Ctrl.Back().Dc();
        for (int g = 1; g <= 119; ++g) {
            // The preview must have redrawn by the time Type returns, since its pixels are read
            // right after.
            Type(d, IDC_SHOT_GRAPHIC, std::to_string(g).c_str());
            int sx = 0, sy = 0;
            ShotCellRect(g, 128, 480, &sx, &sy);
            bool same = true;
            for (int py = 0; py < 16 && same; ++py)
                for (int px = 0; px < 16 && same; ++px)
                    same = GetPixel(back, px, py) == GetPixel(sheet.Dc(), sx + px, sy + py);
            if (!same) wrong.push_back(g);
        }
        // The field accepts 120 although there is no such cell, and the preview must then be black
        // all over. The flag is set to true and lost at the first pixel of another colour; a
        // number cut down to 119 would show that cell and fail.
        Type(d, IDC_SHOT_GRAPHIC, "120");
        blackAt120 = true;
        for (int py = 0; py < 16; ++py)
            for (int px = 0; px < 16; ++px) blackAt120 = blackAt120 && GetPixel(back, px, py) == RGB(0, 0, 0);
        Type(d, IDC_SHOT_GRAPHIC, "31");
        vxtest::SaveScreenshot(d, "command_shot_preview");
        Click(d, IDC_CMD_CANCEL);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    // Only the first failing number is printed, which is enough to find the cell; the 0 stands for
    // an empty list.
    EXPECT_TRUE(wrong.empty()) << "first wrong cell " << (wrong.empty() ? 0 : wrong[0]);
    EXPECT_TRUE(blackAt120);
    CommonGraphics[kGraphicShot] = saved;
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(ActionCommandDialogs, FlowOperationStageClearAndGameWaitRules) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdFlowOp].buttonId); });
    Expect("フローの操作", [&](HWND d) {
        // With the target a new command starts on there is no flow to name, so the entry reads "-"
        // and is disabled. Target 2 enables it.
        shown.push_back(Text(d, IDC_FLOWOP_ID));
        enabled.push_back(Enabled(d, IDC_FLOWOP_ID));
        Choose(d, IDC_FLOWOP_TARGET, 2);
        enabled.push_back(Enabled(d, IDC_FLOWOP_ID));
        Choose(d, IDC_FLOWOP_ID, 26);
        Choose(d, IDC_FLOWOP_OPERATION, 5);
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdStageClear].buttonId); });
    Expect("ステージクリア", [&](HWND d) {
        shown.push_back(Text(d, IDC_CLEAR_TRANSITION));
        // All three are disabled at first but still show their values, 1, 0 and 0. The stage needs
        // transition 1, and the two coordinates need the warp check.
        for (int id : {IDC_CLEAR_STAGE, IDC_CLEAR_X, IDC_CLEAR_Y}) {
            shown.push_back(Text(d, id));
            enabled.push_back(Enabled(d, id));
        }
        Choose(d, IDC_CLEAR_TRANSITION, 1);
        enabled.push_back(Enabled(d, IDC_CLEAR_STAGE));
        // One above the highest stage number, stored as 99. The Y of 1000 further down is cut to
        // 999 in the same way, and X is left at 0.
        Type(d, IDC_CLEAR_STAGE, "100");
        Click(d, IDC_CLEAR_WARP);
        enabled.push_back(Enabled(d, IDC_CLEAR_X));
        enabled.push_back(Enabled(d, IDC_CLEAR_Y));
        Type(d, IDC_CLEAR_Y, "1000");
        vxtest::SaveScreenshot(d, "command_stage_clear_rules");
        Click(d, IDC_CMD_OK);
    });
    // Picks the row after the last command, so the new one goes to the end: row 1 here, row 2 for
    // the next insert.
    PickRow(page, 1);
    Press(page, IDC_FLOW_CMD_INSERT);
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdGameWait].buttonId); });
    Expect("ゲームウエイト", [&](HWND d) {
        shown.push_back(Text(d, IDC_CMD_TIME));
        // In this dialog the time entry fills the command's parameter and not its m_Time: 1000 is
        // stored as 999 in m_Params, while m_Time stays 0.
        Type(d, IDC_CMD_TIME, "1000");
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 2);
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"-", "次のステージへ", "1", "0", "0", "20"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, false, false, true, true, true}));
    ASSERT_EQ(Commands(page).Size(), 3u);
    // The stored order is not the order of the choices above: operation 5 comes first, then target
    // 2, then flow 26.
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{5, 2, 26}));
    // Transition 1, stage 99, warp on, X 0 and Y 999.
    EXPECT_EQ(Commands(page).At(1).m_Params.Std(), (std::vector<int32_t>{1, 99, 1, 0, 999}));
    const cEdCommand& wait = Commands(page).At(2);
    EXPECT_EQ(wait.m_Params.Std(), (std::vector<int32_t>{999}));
    EXPECT_EQ(wait.m_Time, 0);
    const std::vector<std::string> rows = Rows(page);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)], RowOf(Commands(page).At(i)));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(ActionCommandDialogs, WarpTargetAndItemGetRules) {
    CommonPalette.m_Items.Resize(5);
    for (int i = 1; i < 5; ++i) CommonPalette.m_Items.At(i).m_Name = "common" + std::to_string(i);
    Stage.m_ItemPalette.Resize(3);
    for (int i = 1; i < 3; ++i) Stage.m_ItemPalette.At(i).m_Name = "stage" + std::to_string(i);
    cEdCommand get;
    get.InitNew(0, kCmdItemGet);
    // Item 4 exists in the common palette, which ends at 4, but not in the stage's, which ends at
    // 2. The change of palette below needs this difference to have something to correct.
    get.m_Params.At(1) = 4;
    // The same command twice: row 0 is moved to the stage palette, while row 1 stays with the
    // common one.
    CommonPalette.m_Charas.PushBack(CharaWith("getter", {get, get}));
    cFlowPage* page = OpenFlows(3);
    ASSERT_NE(page, nullptr);
    std::vector<bool> warp, target;
    std::vector<std::string> items;
    std::string rangeKept;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdWarp].buttonId); });
    Expect("ワープ", [&](HWND d) {
        // At first the distance is open, and X and the coordinate choice are closed. Mode 2 turns
        // this round: the distance and the direction close, while X and its mirror check open.
        warp = {Enabled(d, IDC_WARP_DISTANCE), Enabled(d, IDC_WARP_X), Enabled(d, IDC_WARP_COORDS)};
        Choose(d, IDC_WARP_MODE, 2);
        for (int id : {IDC_WARP_DISTANCE, IDC_WARP_DIRECTION, IDC_WARP_X, IDC_WARP_MIRROR_X})
            warp.push_back(Enabled(d, id));
        // Both mirrors are ticked while they still can be, because absolute coordinates have to
        // clear them as well as disable them. Without these clicks an empty box would show
        // nothing.
        Click(d, IDC_WARP_MIRROR_X);
        Click(d, IDC_WARP_MIRROR_Y);
        Choose(d, IDC_WARP_COORDS, 1);  // 絶対座標
        for (int id : {IDC_WARP_MIRROR_X, IDC_WARP_MIRROR_Y}) {
            warp.push_back(Checked(d, id));
            warp.push_back(Enabled(d, id));
        }
        vxtest::SaveScreenshot(d, "command_warp_rules");
        Click(d, IDC_CMD_OK);
    });
    // Rows 0 and 1 hold the item commands, so the warp goes in as row 2 and the target as row 3,
    // and the rows edited later keep their numbers.
    PickRow(page, 2);
    Press(page, IDC_FLOW_CMD_INSERT);
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdTarget].buttonId); });
    Expect("ターゲットの設定", [&](HWND d) {
        // The starting kind needs none of these three. With kind 2 the faction opens until the all
        // factions check is ticked, and the ID opens only once its own check is ticked.
        target = {Enabled(d, IDC_TARGET_RANGE), Enabled(d, IDC_TARGET_FACTION), Enabled(d, IDC_TARGET_NOT_SELF)};
        Choose(d, IDC_TARGET_KIND, 2);  // 最も近いキャラ
        Choose(d, IDC_TARGET_RANGE, 2);
        target.push_back(Enabled(d, IDC_TARGET_FACTION));
        Click(d, IDC_TARGET_ALL_FACTIONS);
        target.push_back(Enabled(d, IDC_TARGET_FACTION));
        target.push_back(Enabled(d, IDC_TARGET_ID));
        Click(d, IDC_TARGET_BY_ID);
        target.push_back(Enabled(d, IDC_TARGET_ID));
        // Stored as 98, the last of the ten parameters.
        Type(d, IDC_TARGET_ID, "99");
        Choose(d, IDC_TARGET_KIND, 3);  // キャラ(キャラIDで指定)
        // Kind 3 names its chara by ID, so the range is disabled, yet it keeps its text and its
        // stored value of 2.
        target.push_back(Enabled(d, IDC_TARGET_RANGE));
        rangeKept = Text(d, IDC_TARGET_RANGE);
        vxtest::SaveScreenshot(d, "command_target_rules");
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 3);
    Press(page, IDC_FLOW_CMD_INSERT);
    // Edited as a stage palette entry would be: both palettes offered, the number kept or brought
    // to the nearest end.
    StageDoc.m_DataWindowMode = kDataWindowStagePalette;
    bool noteShown = false;
    Expect("アイテムの取得", [&](HWND d) {
        noteShown = IsWindowVisible(Item(d, IDC_ITEMGET_NOTE)) != 0;
        items.push_back(Text(d, IDC_ITEMGET_ITEM));
        // The stage has items 1 and 2 only, so the choice of 4 moves to 2, and the command is
        // stored as {1, 2}.
        Choose(d, IDC_ITEMGET_PALETTE, 1);
        items.push_back(Text(d, IDC_ITEMGET_ITEM));
        vxtest::SaveScreenshot(d, "command_item_get");
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    // From here a common entry is being edited again, so the palette combo offers one row, which
    // is the "1" collected in the next step.
    StageDoc.m_DataWindowMode = kDataWindowCommonPalette;
    Expect("アイテムの取得", [&](HWND d) {
        items.push_back(std::to_string(SendMessageA(Item(d, IDC_ITEMGET_PALETTE), CB_GETCOUNT, 0, 0)));
        // The rows start at entry 1, so position 2 is item 3 and the command is stored as {0, 3}.
        Choose(d, IDC_ITEMGET_ITEM, 2);
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 1);
    Press(page, IDC_FLOW_CMD_EDIT);
    // The stage palette stored in row 0, now edited as a common entry: no palette shown, the
    // stage's rows kept, and OK stores it unchanged.
    Expect("アイテムの取得", [&](HWND d) {
        items.push_back(Text(d, IDC_ITEMGET_PALETTE) + "|" + Text(d, IDC_ITEMGET_ITEM));
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(warp, (std::vector<bool>{true, false, false, false, false, true, true, false, false, false, false}));
    EXPECT_EQ(target, (std::vector<bool>{false, false, false, true, false, false, true, false}));
    EXPECT_EQ(rangeKept, "画面内のみ");
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(items, (std::vector<std::string>{"004 common4", "002 stage2", "1", "|002 stage2"}));
    ASSERT_EQ(Commands(page).Size(), 4u);
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Commands(page).At(1).m_Params.Std(), (std::vector<int32_t>{0, 3}));
    const cEdMove& m = *Commands(page).At(2).m_lpMove;
    EXPECT_EQ((std::vector<int>{m.m_DirMode, m.m_TargetType, m.m_bMirrorX, m.m_bMirrorY}),
              (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(Commands(page).At(3).m_Params.Std(), (std::vector<int32_t>{3, 0, 1, 2, 1, 0, 1, 0, 1, 98}));
    const std::vector<std::string> rows = Rows(page);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)], RowOf(Commands(page).At(i)));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(ActionCommandDialogs, SwordTimeFollowsTheSwordType) {
    // The time is worked out from the sword table, so the table is replaced by two known types and
    // put back at the end.
    const CheckedVector<cEdSwordType> saved = Database.m_SwordType;
    Database.m_SwordType.Clear();
    // A type's time is the sum of its position times: 10 + 25 gives 35 for the first type, and
    // 6000 + 5000 gives 11000 for the second, which is cut to 9999.
    for (std::vector<int> times : {std::vector<int>{10, 25}, std::vector<int>{6000, 5000}}) {
        cEdSwordType type;
        type.m_Name = "sword";
        // Any positions a new type comes with would be added to the sum, so the list is emptied
        // first.
        type.m_Positions.Clear();
        for (int t : times) {
            cEdSwordPos pos;
            pos.m_Time = t;
            type.m_Positions.PushBack(pos);
        }
        Database.m_SwordType.PushBack(type);
    }
    cEdCommand stored;
    stored.InitNew(0, kCmdSword);
    // In a sword command this field holds the sword type, not a move type.
    stored.m_lpShot->m_MoveType = 7;  // past the table
    stored.m_lpShot->m_ItemPalette = 2;  // the stage's items, in a common entry's command
    stored.m_lpShot->m_ItemIndex = 1;
    stored.m_Time = 55;
    CommonPalette.m_Charas.PushBack(CharaWith("swordsman", {stored}));
    cFlowPage* page = OpenFlows(3);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown;
    bool timeEnabled = true, factionEnabled = true;
    Expect("ソード", [&](HWND d) {
        // Neither the stored type nor the stored item source has a row here, so both combos read
        // empty. The time keeps its 55, as there is no type to work it out from, and OK has to
        // leave all three values as they were.
        shown = {Text(d, IDC_SWORD_TYPE), Text(d, IDC_CMD_TIME), Text(d, IDC_SHOT_ITEM_SOURCE)};
        timeEnabled = Enabled(d, IDC_CMD_TIME);
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "55", ""}));
    EXPECT_FALSE(timeEnabled);
    EXPECT_EQ(Commands(page).At(0).m_lpShot->m_MoveType, 7);
    EXPECT_EQ(Commands(page).At(0).m_lpShot->m_ItemPalette, 2);
    shown = {};
    EXPECT_EQ(Commands(page).At(0).m_Time, 55);
    Expect("ソード", [&](HWND d) {
        // Takes the long type first and then the short one, so the time is seen to follow each
        // choice. Type 1 is chosen again before OK, so 9999 is what gets stored.
        Choose(d, IDC_SWORD_TYPE, 1);
        shown.push_back(Text(d, IDC_CMD_TIME));
        Choose(d, IDC_SWORD_TYPE, 0);
        shown.push_back(Text(d, IDC_CMD_TIME));
        // The check is on in this command, so the click clears it and opens the faction entry. The
        // 8 typed there is stored as 7.
        Click(d, IDC_SHOT_SAME_FACTION);
        factionEnabled = Enabled(d, IDC_SHOT_FACTION);
        Type(d, IDC_SHOT_FACTION, "8");
        Choose(d, IDC_SWORD_TYPE, 1);
        vxtest::SaveScreenshot(d, "command_sword");
        Click(d, IDC_CMD_OK);
    });
    // No row is picked this time, as row 0 is still selected after the first edit.
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"9999", "35"}));
    EXPECT_TRUE(factionEnabled);
    const cEdCommand& c = Commands(page).At(0);
    EXPECT_EQ(c.m_lpShot->m_MoveType, 1);
    EXPECT_EQ(c.m_Time, 9999);
    EXPECT_EQ(c.m_lpShot->m_Faction, 7);
    EXPECT_EQ(c.m_lpShot->m_bSameFaction, 0);
    EXPECT_EQ(Rows(page)[0], RowOf(c));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
    Database.m_SwordType = saved;
}

// Names every entry from 1 of a palette "<prefix><n>".
template <class R>
void NamePalette(CheckedVector<R>& palette, unsigned size, const char* prefix) {
    // The size counts entry 0, which keeps the name it has: a size of 5 with the prefix "block"
    // gives "block1" to "block4".
    palette.Resize(size);
    for (unsigned i = 1; i < size; ++i) palette.At(static_cast<int>(i)).m_Name = prefix + std::to_string(i);
}

TEST_F(ActionCommandDialogs, BlockSummonOffersTheCommonPaletteOnlyAndRemovingDisablesTheEntry) {
    NamePalette(CommonPalette.m_Blocks, 5, "block");
    // Gives the stage palette blocks of its own, so that a combo with a single palette cannot be
    // explained by the other one being empty.
    NamePalette(Stage.m_BlockPalette, 3, "stageblock");
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown, slots;
    std::vector<bool> enabled;
    int palettes = 0;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdSummonBlock].buttonId); });
    Expect("ブロック召喚", [&](HWND d) {
        palettes = static_cast<int>(SendMessageA(Item(d, IDC_SUMMON_PALETTE), CB_GETCOUNT, 0, 0));
        shown = {Text(d, IDC_SUMMON_MODE), Text(d, IDC_SUMMON_PALETTE), Text(d, IDC_SUMMON_ENTRY),
                 Text(d, IDC_SHOT_FORMATION), Text(d, IDC_SHOT_FORM_LABEL1), Text(d, IDC_SHOT_COUNT)};
        // Position 3 is block 4, since the rows start at entry 1. It is chosen before the mode for
        // removing blocks disables the combo, and the 4 has to be stored all the same.
        Choose(d, IDC_SUMMON_ENTRY, 3);
        Choose(d, IDC_SUMMON_MODE, 1);  // ブロックを消す
        for (int id : {IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_HERO, IDC_SUMMON_FAIL_ENEMY})
            enabled.push_back(Enabled(d, id));
        // Another mode in between shows that the entry opens again when it is needed. The test
        // then returns to removing, so the entry is disabled when OK is clicked.
        Choose(d, IDC_SUMMON_MODE, 2);
        enabled.push_back(Enabled(d, IDC_SUMMON_ENTRY));
        Choose(d, IDC_SUMMON_MODE, 1);
        Type(d, IDC_SHOT_FORM_PARAM1, "7");
        Choose(d, IDC_SHOT_FORMATION, 3);  // 落雷: the formation's defaults replace the 7
        for (int id : {IDC_SHOT_FORM_LABEL1, IDC_SHOT_FORM_LABEL2, IDC_SHOT_FORM_LABEL3, IDC_SHOT_FORM_PARAM1,
                       IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3})
            slots.push_back(Text(d, id));
        // Three values beyond their ranges: 60 is stored as 50, a count of 0 as 1, and an offset
        // of -700 as -640.
        Type(d, IDC_SHOT_FORM_PARAM2, "60");
        Type(d, IDC_SHOT_COUNT, "0");
        Type(d, IDC_SHOT_OFFSET_X, "-700");
        vxtest::SaveScreenshot(d, "command_block_summon");
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(palettes, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"ブロックを召喚", "コモンパレット", "001 block1", "直進A", "間隔(hbl)", "1"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(slots, (std::vector<std::string>{"間隔(hbl)", "列の数", "列の間隔(hbl)", "0", "1", "0"}));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    const cEdShot& s = *c.m_lpShot;
    // Disabled items keep their values and are stored with the others.
    EXPECT_EQ((std::vector<int>{s.m_BlockSummonMode, s.m_SummonPalette, s.m_SummonIndex, s.m_bFailIfHero,
                                s.m_bFailIfEnemy, s.m_Formation, s.m_FormParam[0], s.m_FormParam[1],
                                s.m_FormParam[2], s.m_Count, s.m_OffsetX}),
              (std::vector<int>{1, 0, 4, 0, 1, 3, 0, 50, 0, 1, -640}));
    EXPECT_EQ(Rows(page)[0], RowOf(c));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(ActionCommandDialogs, CharaAndItemSummonsKeepTheEntryAcrossPalettesAndFollowTheirChecks) {
    NamePalette(Stage.m_CharaPalette, 3, "stagechara");
    NamePalette(CommonPalette.m_Items, 5, "item");
    NamePalette(Stage.m_ItemPalette, 4, "stageitem");
    cEdCommand chara;
    chara.InitNew(0, kCmdSummonChara);
    // Chara 3 is the last one of the common palette, and the stage has only two, so a change of
    // palette cannot keep this number.
    chara.m_lpShot->m_SummonIndex = 3;
    cEdCommand item;
    item.InitNew(0, kCmdSummonItem);
    // Item 3 exists in both palettes, unlike chara 3, so here the number has to survive the change
    // of palette.
    item.m_lpShot->m_SummonIndex = 3;
    item.m_lpShot->m_Formation = 9;  // outside the formations (a damaged file)
    item.m_lpShot->m_FormParam[0] = 555;
    cEdCommand stageChara = chara;   // a stage palette in a common entry's command
    // Gives the copy a shot of its own, so the two assignments below cannot change the one that
    // chara points to.
    stageChara.m_lpShot.reset(new cEdShot(*chara.m_lpShot));
    stageChara.m_lpShot->m_SummonPalette = 1;
    stageChara.m_lpShot->m_SummonIndex = 2;
    CommonPalette.m_Charas.PushBack(CharaWith("summoner", {chara, item, stageChara}));
    // Entry 3 is the summoner itself under a new name; its commands stay as they are.
    for (int i = 1; i < 4; ++i) CommonPalette.m_Charas.At(i).m_Name = "chara" + std::to_string(i);
    cFlowPage* page = OpenFlows(3);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> stageShown;
    // Runs while a common entry is being edited. The palette combo has no row for the stage and
    // reads empty, but the entries listed are still the stage's, so OK can store the same choice
    // again.
    Expect("キャラ召喚", [&](HWND d) {
        stageShown = {Text(d, IDC_SUMMON_PALETTE), Text(d, IDC_SUMMON_ENTRY)};
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 2);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_EQ(stageShown, (std::vector<std::string>{"", "002 stagechara2"}));
    EXPECT_EQ(Commands(page).At(2).m_lpShot->m_SummonPalette, 1);
    EXPECT_EQ(Commands(page).At(2).m_lpShot->m_SummonIndex, 2);
    // Needed for the palette choices below: the combo offers both palettes only while a stage
    // entry is being edited.
    StageDoc.m_DataWindowMode = kDataWindowStagePalette;
    std::vector<std::string> entries, itemShown;
    std::vector<bool> enabled;
    Expect("キャラ召喚", [&](HWND d) {
        entries.push_back(Text(d, IDC_SUMMON_ENTRY));
        Choose(d, IDC_SUMMON_PALETTE, 1);  // ステージパレット: two charas, so the nearest end
        entries.push_back(Text(d, IDC_SUMMON_ENTRY));
        // Going back does not bring back chara 3. The corrected number is the one carried over, so
        // the common palette now shows entry 2.
        Choose(d, IDC_SUMMON_PALETTE, 0);
        entries.push_back(Text(d, IDC_SUMMON_ENTRY));
        Choose(d, IDC_SUMMON_PALETTE, 1);
        enabled.push_back(Enabled(d, IDC_SHOT_FACTION));  // パレットの設定に準ずる
        // For a chara summon the mode is stored in m_SummonFaction. Of its three values only 2
        // opens the faction number, where the 9 typed below is stored as 8.
        Choose(d, IDC_SUMMON_MODE, 1);
        enabled.push_back(Enabled(d, IDC_SHOT_FACTION));
        Choose(d, IDC_SUMMON_MODE, 2);  // 番号で指定
        enabled.push_back(Enabled(d, IDC_SHOT_FACTION));
        Type(d, IDC_SHOT_FACTION, "9");
        enabled.push_back(Enabled(d, IDC_SUMMON_TIME));
        // The check is on at first, so this click disables the time. The time of a summon is kept
        // in m_Range with m_bRange as its switch, so the command ends with 100 and 0.
        Click(d, IDC_SUMMON_TIME_ON);
        enabled.push_back(Enabled(d, IDC_SUMMON_TIME));
        Click(d, IDC_SUMMON_REVERSE);
        vxtest::SaveScreenshot(d, "command_chara_summon");
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    Expect("アイテム召喚", [&](HWND d) {
        // Formation 9 has no row, so the combo reads empty, and 555 is shown as stored because no
        // formation gives it a range. Both have to be unchanged after OK.
        itemShown = {Text(d, IDC_SHOT_FORMATION), Text(d, IDC_SHOT_FORM_PARAM1), Text(d, IDC_SUMMON_ENTRY)};
        Choose(d, IDC_SUMMON_PALETTE, 1);  // the stage has item 3 too
        itemShown.push_back(Text(d, IDC_SUMMON_ENTRY));
        // One above the limit, stored as 9999.
        Type(d, IDC_SUMMON_TIME, "10000");
        vxtest::SaveScreenshot(d, "command_item_summon");
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 1);
    Press(page, IDC_FLOW_CMD_EDIT);
    StageDoc.m_DataWindowMode = kDataWindowCommonPalette;
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(entries, (std::vector<std::string>{"003 chara3", "002 stagechara2", "002 chara2"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(itemShown, (std::vector<std::string>{"", "555", "003 item3", "003 stageitem3"}));
    const cEdShot& c = *Commands(page).At(0).m_lpShot;
    EXPECT_EQ((std::vector<int>{c.m_SummonPalette, c.m_SummonIndex, c.m_SummonFaction, c.m_Faction, c.m_bRange,
                                c.m_Range, c.m_bReverseDir, c.m_bNoScore}),
              (std::vector<int>{1, 2, 2, 8, 0, 100, 1, 1}));
    const cEdShot& i = *Commands(page).At(1).m_lpShot;
    EXPECT_EQ((std::vector<int>{i.m_SummonPalette, i.m_SummonIndex, i.m_Formation, i.m_FormParam[0], i.m_Range}),
              (std::vector<int>{1, 3, 9, 555, 9999}));
    const std::vector<std::string> rows = Rows(page);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(rows[static_cast<size_t>(r)], RowOf(Commands(page).At(r)));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(ActionCommandDialogs, GraphicSheetDecidesRangesPickerAndPreview) {
    // Four character bitmaps: "専用bmp" numbers 1..3. One-colour block and chara sheets.
    const CheckedVector<cEdBmpCharaExc> savedBmps = Database.m_BmpCharaExc;
    Database.m_BmpCharaExc.Resize(4);
    const cSurface savedBlock = CommonGraphics[kGraphicBlock];
    const cSurface savedChara = CommonGraphics[kGraphicChara];
    const cSurface savedMirror = CommonGraphics[kGraphicChara + 1];
    ASSERT_TRUE(CommonGraphics[kGraphicBlock].Create(512, 512, 32, 0));
    CommonGraphics[kGraphicBlock].Fill(RGB(0, 0, 200));
    // Charas use two neighbouring sheets. Both are made red, so the colour expected in the preview
    // does not depend on which of them is drawn.
    for (int g : {int(kGraphicChara), kGraphicChara + 1}) {
        ASSERT_TRUE(CommonGraphics[g].Create(512, 512, 32, 0));
        CommonGraphics[g].Fill(RGB(200, 0, 0));
    }
    // The previews draw as the map does, from the project's sheets and animation sets.
    const cCellSheets savedSheets = CellSheets();
    const CheckedVector<cEdAnimeSet> savedSets = Database.m_AnimeSet;
    // The preview draws charas by way of the animation sets, so the table must hold at least one.
    if (Database.m_AnimeSet.Empty()) Database.m_AnimeSet.Resize(1);
    cCellSheets sheets;
    sheets.graphics = CommonGraphics;
    // These are the addresses of the globals and not copies, so the dialog sees the tables as this
    // test has set them up.
    sheets.charaBitmaps = &CharaBitmaps;
    sheets.animeSets = &Database.m_AnimeSet;
    sheets.bmpCharaExc = &Database.m_BmpCharaExc;
    // Installed before the dialog opens, because the first handler reads the preview's colour
    // straight away.
    SetCellSheets(sheets);
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown, typed;
    std::vector<bool> enabled;
    std::vector<COLORREF> centre;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdGraphic].buttonId); });
    Expect("グラフィックの変更", [&](HWND d) {
        auto* dlg = dynamic_cast<cCmdGraphicDlg*>(cDialog::FromWindow(d));
        // Each call adds one text, two flags and one pixel, so pixel n belongs to flags 2n and 2n
        // + 1: the frame entry first, then the list button.
        auto state = [&] {
            shown.push_back(Text(d, IDC_GRAPHIC_KIND) + " " + Text(d, IDC_GRAPHIC_NO) + " " + Text(d, IDC_GRAPHIC_FRAME));
            enabled.push_back(Enabled(d, IDC_GRAPHIC_FRAME));
            enabled.push_back(Enabled(d, IDC_GRAPHIC_LIST));
            if (dlg) centre.push_back(GetPixel(dlg->m_Preview.m_Ctrl.Back().Dc(), 16, 16));
        };
        state();
        // "一覧" opens the picker on the chara sheet; the cell clicked there (column 1, row 2)
        // comes back as 17.
        PostMessageA(Item(d, IDC_GRAPHIC_LIST), BM_CLICK, 0, 0);
    });
    Expect("グラフィック", [&](HWND picker) {
        // Posted, so that the step returns before the picker acts on the click. The 5 pixels put
        // the point inside the cell and off its border; with eight cells to a row, row 2 and
        // column 1 give 2 * 8 + 1 = 17.
        PostMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kPickerCell + 5, 2 * kPickerCell + 5));
    });
    // The same dialog comes up again once the picker has closed. The work is divided into steps
    // wherever input must pass through the message loop before its result can be read.
    Expect("グラフィックの変更", [&](HWND d) {
        shown.push_back(Text(d, IDC_GRAPHIC_NO));
        // Real keys: each field emptied and typed again. The dialog renews its ranges on every
        // key; an emptied field waits for the digits instead of showing its minimum (or 0) ahead
        // of them, and one emptied last stays empty while the author is still in it.
        RealInput(TypeInto(d, IDC_GRAPHIC_NO, "25") + TypeInto(d, IDC_GRAPHIC_FRAME, "-- -7"));
    });
    Expect("グラフィックの変更", [&](HWND d) {
        typed.push_back(Text(d, IDC_GRAPHIC_NO));
        typed.push_back(Text(d, IDC_GRAPHIC_FRAME));
        RealInput(TypeInto(d, IDC_GRAPHIC_NO, "5") + Keys("BackSpace", VK_BACK));
    });
    Expect("グラフィックの変更", [&](HWND d) {
        typed.push_back(Text(d, IDC_GRAPHIC_NO));
        typed.push_back(GetFocus() == Item(d, IDC_GRAPHIC_NO) ? "focus in the number" : "focus elsewhere");
        auto* dlg = dynamic_cast<cCmdGraphicDlg*>(cDialog::FromWindow(d));
        auto state = [&] {
            shown.push_back(Text(d, IDC_GRAPHIC_KIND) + " " + Text(d, IDC_GRAPHIC_NO) + " " + Text(d, IDC_GRAPHIC_FRAME));
            enabled.push_back(Enabled(d, IDC_GRAPHIC_FRAME));
            enabled.push_back(Enabled(d, IDC_GRAPHIC_LIST));
            if (dlg) centre.push_back(GetPixel(dlg->m_Preview.m_Ctrl.Back().Dc(), 16, 16));
        };
        Type(d, IDC_GRAPHIC_FRAME, "15");
        Type(d, IDC_GRAPHIC_NO, "100");
        Choose(d, IDC_GRAPHIC_KIND, 4);  // 専用bmp: the cell clamped to 3 at once
        state();
        // The 3 stays through both changes of kind; the 100 typed earlier does not come back.
        Choose(d, IDC_GRAPHIC_KIND, 1);
        Choose(d, IDC_GRAPHIC_KIND, 0);  // ブロック: the offset disabled, its 15 kept
        state();
        vxtest::SaveScreenshot(d, "command_graphic");
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"キャラ 1 0", "17", "専用bmp 3 15", "ブロック 3 15"}));
    EXPECT_EQ(typed, (std::vector<std::string>{"25", "-7", "", "focus in the number"}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false, false, true}));
    // Fewer than three pixels would mean that a handler did not find a cCmdGraphicDlg. The middle
    // one, taken with 専用bmp shown, is not compared.
    ASSERT_EQ(centre.size(), 3u);
    EXPECT_EQ(centre[0], RGB(200, 0, 0));
    EXPECT_EQ(centre[2], RGB(0, 0, 200));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    // Kind 0, number 3 and the offset 15, which is stored although a block leaves its field
    // disabled.
    EXPECT_EQ(c.m_Params.Std(), (std::vector<int32_t>{0, 3, 15}));
    EXPECT_EQ(c.m_Time, 0);
    EXPECT_EQ(c.m_bParallel, 1);
    EXPECT_EQ(Rows(page)[0], RowOf(c));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
    CommonGraphics[kGraphicBlock] = savedBlock;
    CommonGraphics[kGraphicChara] = savedChara;
    CommonGraphics[kGraphicChara + 1] = savedMirror;
    Database.m_BmpCharaExc = savedBmps;
    Database.m_AnimeSet = savedSets;
    SetCellSheets(savedSheets);
}

TEST_F(ActionCommandDialogs, AnimeSetRowsStartAtEntryZeroAndAnimeRowsAtEntryOne) {
    const CheckedVector<cEdAnimeSet> savedSets = Database.m_AnimeSet;
    const CheckedVector<cEdAnime> savedAnimes = Database.m_Anime;
    Database.m_AnimeSet.Resize(3);
    Database.m_Anime.Resize(3);
    // Entry 0 gets a name in both tables, so "anime0" would be recognised if the anime list
    // offered it by mistake.
    for (int i = 0; i < 3; ++i) {
        Database.m_AnimeSet.At(i).m_Name = "set" + std::to_string(i);
        Database.m_Anime.At(i).m_Name = "anime" + std::to_string(i);
    }
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> sets, animes;
    // Lists every row and then the selected text behind the word "shown", so a single comparison
    // covers the contents and the starting choice.
    auto rows = [](HWND d, int id) {
        std::vector<std::string> out;
        HWND combo = Item(d, id);
        for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
            char buf[256] = {0};
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            out.push_back(buf);
        }
        out.push_back("shown " + Text(d, id));
        return out;
    };
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdAnimeSet].buttonId); });
    Expect("基本アニメセットの変更", [&](HWND d) {
        sets = rows(d, IDC_CMD_ANIME_SET);
        vxtest::SaveScreenshot(d, "command_anime_set");
        // This list starts at entry 0, so position 2 is entry 2, although its label reads 003.
        Choose(d, IDC_CMD_ANIME_SET, 2);
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdAnime].buttonId); });
    Expect("アニメの実行", [&](HWND d) {
        animes = rows(d, IDC_CMD_ANIME);
        vxtest::SaveScreenshot(d, "command_anime");
        // This list starts at entry 1, so position 1 is entry 2 as well, and its label reads 002.
        // Both commands store 2, but from different positions.
        Choose(d, IDC_CMD_ANIME, 1);
        Click(d, IDC_CMD_OK);
    });
    PickRow(page, 1);
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(sets, (std::vector<std::string>{"001 set0", "002 set1", "003 set2", "shown 001 set0"}));
    EXPECT_EQ(animes, (std::vector<std::string>{"001 anime1", "002 anime2", "shown 001 anime1"}));
    ASSERT_EQ(Commands(page).Size(), 2u);
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{2}));
    EXPECT_EQ(Commands(page).At(1).m_Params.Std(), (std::vector<int32_t>{2}));
    const std::vector<std::string> shownRows = Rows(page);
    for (int r = 0; r < 2; ++r) EXPECT_EQ(shownRows[static_cast<size_t>(r)], RowOf(Commands(page).At(r)));
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
    Database.m_AnimeSet = savedSets;
    Database.m_Anime = savedAnimes;
}

// The sound combo service over a dialog's combos: nothing for "なし" or past the table, success
// without a file, and "読み込み失敗！" when the file does not play.
class cSoundProbeDlg : public cDialog {
public:
    // Borrows an existing template for two combos, one bound to a 16-bit value and one to a 32-bit
    // value, because PlaySelectedSound is called with lists of either type. The rows are built
    // here from Database.m_Sound, so the table has to be filled before the dialog is constructed.
    cSoundProbeDlg() : cDialog(IDD_CMD_LINE_MOVE, nullptr, kWindowKindDialog, nullptr) {
        SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        FillNumberedNames(m_Rows, Database.m_Sound, "なし", 0, 2, 0);
        m_Short.Resize(1);
        // The descriptor is given the addresses of two members, the value and the rows, so the
        // object must stay where it is once it is built. The list is sized first, as there is no
        // entry to set up before that.
        m_Short.At(0).m_Desc.Init(IDC_CMD_ANIME, &m_Value16, &m_Rows, 0);
        m_Long.Resize(1);
        m_Long.At(0).m_Desc.Init(IDC_MOVE_DIR_MODE, &m_Value32, &m_Rows, 0);
    }
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
        // Windows sends WM_INITDIALOG after the controls have been created, so the combos can be
        // attached here, following the base class's own work.
        cDialog::OnInitDialog(wParam, lParam);
        AttachCtrls(m_Short);
        AttachCtrls(m_Long);
        m_bReady = 1;
    }
    std::vector<std::string> m_Rows;
    int16_t m_Value16 = 0;
    int32_t m_Value32 = 0;
    CheckedVector<cCtrlComboEntry<int16_t>> m_Short;
    CheckedVector<cCtrlComboEntry<int32_t>> m_Long;
};

TEST_F(ActionCommandDialogs, SelectedSoundPlaysOrReportsItsFailure) {
    const CheckedVector<cEdSound> saved = Database.m_Sound;
    Database.m_Sound.Clear();
    // Position 0 is the row for なし and 1 is a sound without a file. 2 names a file that is
    // missing, and 3 one that is not a sound.
    for (const char* path : {"", "", "wave\\missing.wav", "wave\\notes.txt"}) {
        cEdSound s;
        s.m_Name = "se";
        s.m_Path = path;
        Database.m_Sound.PushBack(s);
    }
    MciPlayer.Init();
    {
        // The inner block ends the life of the dialog and the recorder before the player is shut
        // down.
        cSoundProbeDlg dialog;
        ASSERT_TRUE(dialog.Create(0, 1));
        vxtest::BoxRecorder boxes;
        // The expected return value and whether a box appears. Position 1 returns 1 without a box,
        // since a sound that has no file counts as played, while なし returns 0 just as quietly.
        struct Case {
            int position;
            int result;
            bool box;
        } cases[] = {{0, 0, false}, {1, 1, false}, {2, 0, true}, {3, 0, true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.position);
            // Emptied for each case, so the count below covers its two calls only: on failure, one
            // box for each combo makes 2.
            boxes.calls.clear();
            dialog.m_Short.At(0).m_Ctrl.SetCurData(c.position);
            EXPECT_EQ(PlaySelectedSound(dialog.m_hWnd, dialog.m_Short, IDC_CMD_ANIME), c.result);
            dialog.m_Long.At(0).m_Ctrl.SetCurData(c.position);
            EXPECT_EQ(PlaySelectedSound(dialog.m_hWnd, dialog.m_Long, IDC_MOVE_DIR_MODE), c.result);
            EXPECT_EQ(boxes.calls.size(), c.box ? 2u : 0u);
            for (const MessageBoxCall& call : boxes.calls) EXPECT_EQ(call.text, "読み込み失敗！");
        }
        // No choice, or an entry past the table, plays nothing and says nothing.
        boxes.calls.clear();
        // Position -1 clears the selection, a state that none of the four cases covers.
        SendMessageA(dialog.m_Short.At(0).m_Ctrl.m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        EXPECT_EQ(PlaySelectedSound(dialog.m_hWnd, dialog.m_Short, IDC_CMD_ANIME), 0);
        // The table holds entries 0 to 3, so 4 is the first index past its end.
        EXPECT_EQ(PlaySoundEntry(dialog.m_hWnd, 4), 0);
        EXPECT_TRUE(boxes.calls.empty());
        dialog.Destroy();
    }
    MciPlayer.Shutdown();
    Database.m_Sound = saved;
}

}  // namespace
