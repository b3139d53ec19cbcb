// The command chooser and the command dialogs' shared base in-process under Wine, opened from the
// command list of a chara data window's flow page as the author opens them: every kind inserted,
// confirmed and reopened, the chooser itself, stored commands, and the movement dialogs.
#include "tests/flow_editors/command_dialogs_fixture.h"
#include "tests/flow_editors/command_kind_cases.h"

using namespace cmdtest;

namespace {

// One pass of the loop takes a kKinds row through insert, OK, a cancelled edit and an unchanged
// OK. Expect queues what to do with the next window of that caption, so the steps must be queued
// before the Press that opens it. An empty g_Steps afterwards proves that the queued windows
// really came up.
TEST_F(CommandDialogs, EveryKindIsInsertedChosenConfirmedAndReopenedDirectly) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Rows(page).size(), 1u);  // the end row, selected
    EXPECT_EQ(page->CommandList().GetCurSel(), 0);
    // Both the number of commands inserted so far and the index of the end row. At the top of a
    // pass the end row must be the selected one, because the insert goes there.
    int row = 0;
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.caption);
        const unsigned short button = CommandKindDialogs[k.kind].buttonId;
        int shownId = 0;
        HWND centredOn = nullptr;
        // The button's notice: real clicks on the chooser are the other cases'.
        Expect("コマンド", [&](HWND chooser) { PostClick(chooser, button); });
        Expect(k.caption, [&](HWND dialog) {
            shownId = DialogId(dialog);
            centredOn = dialog;
            vxtest::SaveScreenshot(dialog, std::string("command_kind_") + std::to_string(k.kind));
            Click(dialog, IDC_CMD_OK);
        });
        Press(page, IDC_FLOW_CMD_INSERT);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(shownId, k.dialogId);
        // An ASSERT, since At(row) below needs the command to exist.
        ASSERT_EQ(Commands(page).Size(), static_cast<unsigned>(row + 1));
        // The expected command is built without the dialog: InitNew's values, then the row's
        // clamps for what the edits raise to their minimum. A straight move, for instance, gets
        // distance 1. A null clamps means OK must store exactly what InitNew gave.
        cEdCommand want;
        want.InitNew(0, k.kind);
        if (k.clamps) k.clamps(want);
        const cEdCommand& got = Commands(page).At(row);
        EXPECT_TRUE(got == want);
        EXPECT_EQ(Bytes(got), Bytes(want));
        std::vector<std::string> rows = Rows(page);
        // The list holds the commands plus the end row. On the third pass row is 2, so there are 3
        // commands and 4 rows.
        ASSERT_EQ(rows.size(), static_cast<size_t>(row + 2));
        EXPECT_EQ(rows[static_cast<size_t>(row)], RowOf(want));
        // The next insert goes after this row: OK made the end row current.
        EXPECT_EQ(page->CommandList().GetCurSel(), row + 1);

        // Reopened: the kind's dialog at once, the chooser never shown. A change cancelled, and an
        // OK without a change, leave the command byte for byte.
        const std::vector<unsigned char> before = Bytes(got);
        // The insert above went through the chooser, so the flag has to be cleared before it can
        // tell anything about the reopening.
        g_ChooserSeen = false;
        Expect(k.caption, [&](HWND dialog) {
            MakeAChange(dialog);
            if (k.change) k.change(dialog);
            Click(dialog, IDC_CMD_CANCEL);
        });
        // OK left the end row current. Without picking the command's own row the edit button would
        // not act on it.
        PickRow(page, row);
        Press(page, IDC_FLOW_CMD_EDIT);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(Bytes(Commands(page).At(row)), before);
        Expect(k.caption, [&](HWND dialog) { Click(dialog, IDC_CMD_OK); });
        // The second reopening sends the list's double-click notice instead of pressing the edit
        // button, so both ways into the dialog are covered.
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FLOW_CMD_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(GetDlgItem(page->m_hWnd, IDC_FLOW_CMD_LIST)));
        Pump(WindowManager, 5, 300);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(Bytes(Commands(page).At(row)), before);
        EXPECT_FALSE(g_ChooserSeen);
        // Puts the selection back on the end row. The next kind then lands behind this one, and
        // the index comparison after the loop depends on that order.
        PickRow(page, row + 1);
        ++row;
    }
    // OK of the sheet takes the commands into the chara, in the order inserted.
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Pump(WindowManager, 20, 2000);
    const cEdFlow& flow = CommonPalette.m_Charas.At(1).m_Flows.At(0);
    ASSERT_EQ(flow.m_Commands.Size(), static_cast<unsigned>(std::size(kKinds)));
    for (size_t i = 0; i < std::size(kKinds); ++i)
        EXPECT_EQ(flow.m_Commands.At(static_cast<int>(i)).m_Kind, kKinds[i].kind);
}

// Leaves the insert in two ways, by the chooser's close box and by cancelling the kind's dialog,
// and expects the list to hold only the end row again. The last part checks that an insert without
// a selection does not start at all.
TEST_F(CommandDialogs, ChooserShowsTheKindsAndItsCloseBoxTakesTheNewRowOut) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> captions;
    std::vector<int> hidden, shownExtra;
    Expect("コマンド", [&](HWND chooser) {
        vxtest::SaveScreenshot(chooser, "command_chooser");
        // Kind 0 has no button here, so the caption of kind n is stored at index n - 1, as the
        // comparison below reads it.
        for (int kind = 1; kind < kMainCommandKinds; ++kind)
            captions.push_back(Text(chooser, CommandKindDialogs[kind].buttonId));
        // Only invisible buttons are collected, so the comparison with the full list of nine ids
        // fails as soon as one of them shows.
        for (int id = 1304; id <= 1312; ++id) {
            if (!IsWindowVisible(Item(chooser, id))) hidden.push_back(id);
        }
        SendMessageA(chooser, WM_CLOSE, 0, 0);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    // Guards the indexing below, and also fails when the chooser step never ran and captions
    // stayed empty.
    ASSERT_EQ(captions.size(), 36u);
    for (int kind = 1; kind < kMainCommandKinds; ++kind) EXPECT_EQ(captions[kind - 1], CommandKindTable[kind].name);
    EXPECT_EQ(hidden, (std::vector<int>{1304, 1305, 1306, 1307, 1308, 1309, 1310, 1311, 1312}));
    EXPECT_EQ(Commands(page).Size(), 0u);
    EXPECT_EQ(Rows(page).size(), 1u);

    // "ｷｬﾝｾﾙ" in the kind's dialog takes it out as well.
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdMoveOff].buttonId); });
    Expect("移動の無効化", [&](HWND dialog) { Click(dialog, IDC_CMD_CANCEL); });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(Commands(page).Size(), 0u);

    // Nothing selected in the list: "挿入" opens nothing.
    SendMessageA(GetDlgItem(page->m_hWnd, IDC_FLOW_CMD_LIST), LB_SETSEL, FALSE, -1);
    g_ChooserSeen = false;
    Press(page, IDC_FLOW_CMD_INSERT);
    // Nothing is queued here that would wait for a window, so messages are pumped for a while
    // first. A chooser that opened late would otherwise be missed by the check.
    Pump(WindowManager, 200, 600);
    EXPECT_FALSE(g_ChooserSeen);
    EXPECT_EQ(Commands(page).Size(), 0u);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(CommandDialogs, StoredCommandsKeepWhatCancelLeavesAndAreRepairedAtOk) {
    cFlowPage* page = OpenFlows(2);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Commands(page).Size(), 3u);

    // A wait with three stray parameters: shown as stored, kept on Cancel, cut at OK.
    std::string time, clone;
    Expect("ウエイト", [&](HWND dialog) {
        time = Text(dialog, IDC_CMD_TIME);
        clone = Text(dialog, IDC_CMD_TIME_CLONE);
        // Gives Cancel something to discard: the stored time must still be 20 afterwards.
        Type(dialog, IDC_CMD_TIME, "55");
        Click(dialog, IDC_CMD_CANCEL);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_EQ(time, "20");
    EXPECT_EQ(clone, "-3");
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(Commands(page).At(0).m_Time, 20);
    Expect("ウエイト", [&](HWND dialog) { Click(dialog, IDC_CMD_OK); });
    // Row 0 is still selected from the cancelled edit, so the same command opens again without
    // another PickRow. The second edit of the straight move relies on this too.
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_EQ(Commands(page).At(0).m_Params.Size(), 0u);
    EXPECT_EQ(Commands(page).At(0).m_Time, 20);

    // A straight move without movement parameters: shown with the defaults; Cancel leaves the
    // command without them, OK stores them.
    std::string speed;
    Expect("直線移動", [&](HWND dialog) {
        speed = Text(dialog, IDC_MOVE_SPEED);
        Click(dialog, IDC_CMD_CANCEL);
    });
    PickRow(page, 1);
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_EQ(speed, "10");
    // The dialog showed speed 10 although the command has no movement parameters, so showing the
    // defaults must not create them in the stored command.
    EXPECT_FALSE(Commands(page).At(1).m_lpMove);
    Expect("直線移動", [&](HWND dialog) { Click(dialog, IDC_CMD_OK); });
    Press(page, IDC_FLOW_CMD_EDIT);
    ASSERT_TRUE(Commands(page).At(1).m_lpMove);
    EXPECT_EQ(Commands(page).At(1).m_lpMove->m_Speed, 10);
    EXPECT_EQ(Commands(page).At(1).m_lpMove->m_Distance, 1);

    // A kind outside the table shows the chooser as for a new command; closing it changes nothing.
    const std::vector<unsigned char> odd = Bytes(Commands(page).At(2));
    Expect("コマンド", [&](HWND chooser) { SendMessageA(chooser, WM_CLOSE, 0, 0); });
    PickRow(page, 2);
    Press(page, IDC_FLOW_CMD_EDIT);
    // Also catches a step left over from the wait and straight move parts above, which do not
    // check the queue themselves.
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(Bytes(Commands(page).At(2)), odd);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

// The four steps for "直線移動" run on one dialog, which stays open until the last OK. Real input is
// placed at the end of a step and its effect is read in the following one, so moving a read into
// the step that sends the input would see the old state.
TEST_F(CommandDialogs, StraightMoveRules) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    vxtest::BoxRecorder boxes;
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    std::vector<std::string> labels;
    // Each flag starts at the opposite of its expected value, so a step that never ran makes the
    // checks fail.
    bool reverseInInput = true, reverseInTarget = false, mirrorsAbsolute = true, xOff = true, openAfterRefusal = false;
    size_t boxesAfterRealOk = 0;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdLineMove].buttonId); });
    Expect("直線移動", [&](HWND d) {
        shown = {Text(d, IDC_CMD_TIME),     Text(d, IDC_MOVE_TIME_MODE), Text(d, IDC_MOVE_SPEED),
                 Text(d, IDC_MOVE_DISTANCE), Text(d, IDC_MOVE_MAX_SPEED), Text(d, IDC_MOVE_TURN_FACTOR),
                 Text(d, IDC_MOVE_DIR_MODE), Text(d, IDC_MOVE_DIRECTION)};
        // In the time mode a new command opens with, time and speed are given, and these nine
        // controls must be disabled.
        for (int id : {IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_CLONE, IDC_MOVE_UNIT, IDC_MOVE_RATIO, IDC_MOVE_RATIO_NOTE,
                       IDC_MOVE_MAX_SPEED, IDC_MOVE_TURN_FACTOR, IDC_CMD_ANIME, IDC_MOVE_TARGET_TYPE})
            enabled.push_back(Enabled(d, id));
        // "入力方向" disables the mirror rotation in direction mode 0 only.
        Choose(d, IDC_MOVE_DIRECTION, 12);
        reverseInInput = Enabled(d, IDC_MOVE_REVERSE_ROT);
        // The direction stays at 12 and only the mode changes, which shows that the mode decides
        // whether the mirror rotation is disabled.
        Choose(d, IDC_MOVE_DIR_MODE, 1);
        reverseInTarget = Enabled(d, IDC_MOVE_REVERSE_ROT);
        // Absolute coordinates: both mirrors cleared and disabled.
        Choose(d, IDC_MOVE_TARGET_TYPE, 2);
        // Joined by "or", so a single mirror left ticked or enabled is enough to fail.
        mirrorsAbsolute = Checked(d, IDC_MOVE_MIRROR_X) || Checked(d, IDC_MOVE_MIRROR_Y) ||
                          Enabled(d, IDC_MOVE_MIRROR_X) || Enabled(d, IDC_MOVE_MIRROR_Y);
        // Clicks the X box off. The next step expects it unticked and both X edits disabled with
        // it.
        RealClick(d, IDC_MOVE_TARGET_X_ON);
    });
    Expect("直線移動", [&](HWND d) {
        xOff = Enabled(d, IDC_MOVE_TARGET_X) || Enabled(d, IDC_MOVE_TARGET_DOT_X) || Checked(d, IDC_MOVE_TARGET_X_ON);
        // "速度と距離を指定", 3 half blocks, typed.
        RealInput(ChooseBy(d, IDC_MOVE_TIME_MODE, 2) + TypeInto(d, IDC_MOVE_DISTANCE, "3"));
    });
    Expect("直線移動", [&](HWND d) {
        labels.push_back(Text(d, IDC_MOVE_RATIO));
        // Speed 0: the ratio 0.00, and OK refuses.
        RealInput(TypeInto(d, IDC_MOVE_SPEED, "0") + ClickOn(d, IDC_CMD_OK));
    });
    Expect("直線移動", [&](HWND d) {
        labels.push_back(Text(d, IDC_MOVE_RATIO));
        openAfterRefusal = IsWindowVisible(d) != 0;
        // Sampled before the second refusal below, so that the one box counted here belongs to the
        // real click on OK.
        boxesAfterRealOk = boxes.calls.size();
        Type(d, IDC_MOVE_SPEED, "-200");
        Type(d, IDC_MOVE_DISTANCE, "1");
        Choose(d, IDC_MOVE_UNIT, 1);
        // Unit 1 counts single dots: 1 / -200 = -0.005. With unit 0 a half block is 16 dots, so
        // distance 3 at speed 10 gives 48 / 10 = 4.80.
        labels.push_back(Text(d, IDC_MOVE_RATIO));
        // -0.005 lies between -0.10 and 0.10, so this OK is refused with the second box, and the
        // lines below go on editing the same dialog.
        Click(d, IDC_CMD_OK);
        Type(d, IDC_MOVE_SPEED, "10");
        // 1 dot / 10 = 0.1, the smallest positive ratio the message allows. Only the label is
        // checked here, as OK is not pressed until the ratio is 4.80 again.
        labels.push_back(Text(d, IDC_MOVE_RATIO));
        Choose(d, IDC_MOVE_UNIT, 0);
        Type(d, IDC_MOVE_DISTANCE, "3");
        labels.push_back(Text(d, IDC_MOVE_RATIO));
        vxtest::SaveScreenshot(d, "command_line_move_rules");
        RealClick(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "時間と速度を指定", "10", "1", "200", "1.0", "方向で指定", "前"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, false, false, false, false, false}));
    EXPECT_FALSE(reverseInInput);
    EXPECT_TRUE(reverseInTarget);
    EXPECT_FALSE(mirrorsAbsolute);
    EXPECT_FALSE(xOff);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(boxesAfterRealOk, 1u);
    EXPECT_EQ(labels, (std::vector<std::string>{
                          MoveRatioText(4.8), MoveRatioText(0.0), MoveRatioText(-0.005), MoveRatioText(0.1),
                          MoveRatioText(4.8)}));
    // The list above is built with MoveRatioText, so one label is also compared with its literal
    // text. Otherwise an error in the helper could hide behind itself.
    EXPECT_EQ(labels[0], "距離(dot)÷速度　＝　4.80 (※分身は無視)");
    ASSERT_EQ(boxes.calls.size(), 2u);
    for (const MessageBoxCall& call : boxes.calls) {
        EXPECT_EQ(call.text, "「距離÷速度」を0.10以上、または-0.10以下にして下さい！");
        EXPECT_EQ(call.caption, "エラー");
    }
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdMove& m = *Commands(page).At(0).m_lpMove;
    EXPECT_EQ(m.m_TimeMode, 2);
    EXPECT_EQ(m.m_Speed, 10);
    EXPECT_EQ(m.m_Distance, 3);
    EXPECT_EQ(m.m_DistanceUnit, 0);
    EXPECT_EQ(m.m_DirMode, 1);
    EXPECT_EQ(m.m_Direction, 12);
    EXPECT_EQ(m.m_TargetType, 2);
    EXPECT_EQ(m.m_bTargetX, 0);
    EXPECT_EQ(m.m_bMirrorX, 0);
    EXPECT_EQ(m.m_bMirrorY, 0);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

// Opens with the speed given and the time disabled. Choosing mode 0 swaps the two, which the last
// two entries of enabled record.
TEST_F(CommandDialogs, CircleMoveOpensBySpeed) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdCircleMove].buttonId); });
    Expect("円移動", [&](HWND d) {
        shown = {Text(d, IDC_MOVE_TIME_MODE), Text(d, IDC_MOVE_SPEED), Text(d, IDC_CIRCLE_START),
                 Text(d, IDC_CIRCLE_END), Text(d, IDC_CIRCLE_RADIUS)};
        enabled = {Enabled(d, IDC_CMD_TIME), Enabled(d, IDC_CMD_TIME_CLONE), Enabled(d, IDC_MOVE_SPEED)};
        Choose(d, IDC_MOVE_TIME_MODE, 0);
        enabled.push_back(Enabled(d, IDC_CMD_TIME));
        enabled.push_back(Enabled(d, IDC_MOVE_SPEED));
        // No ratio check: speed 0 is stored.
        Type(d, IDC_MOVE_SPEED, "0");
        Click(d, IDC_CMD_OK);
    });
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"速度を指定", "20", "0", "360", "6"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, true, false}));
    ASSERT_EQ(Commands(page).Size(), 1u);
    EXPECT_EQ(Commands(page).At(0).m_lpMove->m_TimeMode, 0);
    EXPECT_EQ(Commands(page).At(0).m_lpMove->m_Speed, 0);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}


TEST_F(CommandDialogs, ParametersAreSizedByTheTableOfTheCommandsFlag) {
    // An item command of item kind 1 ("フローの変更") gets the item table's two parameters; a main
    // command of kind 19 its ten, the stored ones kept; neither list shrinks before OK.
    struct Case {
        int flag, kind;
        // stored is the list before the dialog is constructed, opened the list right after. The
        // longer of the stored length and the table's count wins: three stored values for
        // kCmdMessage grow to ten with zeros behind them, while the three of kCmdWait stay.
        std::vector<int32_t> stored, opened;
    } cases[] = {
        {1, kItemCmdFlowChange, {}, {0, 0}},
        {0, kCmdMessage, {4, 5, 6}, {4, 5, 6, 0, 0, 0, 0, 0, 0, 0}},
        {0, kCmdWait, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        cEdCommand command;
        command.m_bItemTable = static_cast<uint8_t>(c.flag);
        command.m_Kind = static_cast<uint8_t>(c.kind);
        command.m_Params.Std() = c.stored;
        EditCtx ctx;
        ctx.record = &command;
        // Constructing the dialog is enough, as the sizing is checked without showing it. The wait
        // dialog's class serves all three cases, so the result has to come from the command's own
        // flag and kind. The context points at command, which is therefore changed in place.
        cCmdWaitDlg dialog(IDD_CMD_WAIT, nullptr, 1, &ctx, &WindowManager, nullptr, 0);
        EXPECT_EQ(command.m_Params.Std(), c.opened);
    }
}

}  // namespace
