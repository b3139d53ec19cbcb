// The dialogs of the message, sound, music, code and background commands, and of the effect,
// chara effect, screen effect, picture and screen colour commands.
#include "tests/flow_editors/command_dialogs_fixture.h"

using namespace cmdtest;

namespace {

// Drives the command dialogs of a flow page with the messages a user's input gives, and checks
// what each dialog shows and what its OK writes into the page's command list. A test opens a page
// with OpenFlows, hands InsertKind or Expect a lambda that works on the dialog window, and reads
// the outcome from Commands(page) once the dialog has gone. States seen inside the lambda are
// copied to locals and mostly compared afterwards, together with g_Steps being empty, which shows
// that the queued dialog steps ran. Tests that store one command per case move the selection with
// PickRow, so that case and row number agree.
class MessageAndEffectCommandDialogs : public CommandDialogs {};

// Time type 1 stores no pause and runs in parallel, type 0 stores the pause even when the box was
// cleared before, and type 2 follows the box: kept gives pause 1 and parallel 0, cleared gives 0
// and 1.
TEST_F(MessageAndEffectCommandDialogs, MessageTimeRulesDecidePauseAndParallel) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        int timeType;
        bool clearPause;  // with the box enabled, the user clears it first
        bool showBefore;  // the box's state shown before the time type is chosen
        // Expected parameter 8, the stored pause; in each case it is the opposite of the parallel
        // flag.
        int32_t p8;
        uint8_t parallel;
        // Expected for the time field and the pause box alike, as both are open to the user only
        // under time type 2.
        bool timeEnabled;
    };
    const Case cases[] = {
        {"until the stage ends", 1, false, true, 0, 1, false},
        {"until the key, after a cleared box", 0, true, false, 1, 0, false},
        {"by time, box cleared", 2, true, false, 0, 1, true},
        {"by time, box kept", 2, false, true, 1, 0, true},
    };
    int row = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        bool pauseEnabled = false, timeEnabled = false, shownBefore = false;
        InsertKind(page, kCmdMessage, "メッセージ", [&](HWND d) {
            if (k.clearPause) {
                // Time type 2 is the one that enables the pause box, so it has to be chosen before
                // the click that clears the box.
                Choose(d, IDC_MSG_TIME_TYPE, 2);
                Click(d, IDC_MSG_PAUSE);
            }
            // Taken before the case's own time type is chosen. In the second case it reads false
            // while parameter 8 ends up 1, which shows that returning to type 0 sets the pause
            // again.
            shownBefore = Checked(d, IDC_MSG_PAUSE);
            Choose(d, IDC_MSG_TIME_TYPE, k.timeType);
            pauseEnabled = Enabled(d, IDC_MSG_PAUSE);
            timeEnabled = Enabled(d, IDC_CMD_TIME);
            Click(d, IDC_CMD_OK);
        });
        EXPECT_TRUE(g_Steps.empty());
        // Asserted before the row is read, so a dialog that stored nothing ends the test here
        // instead of indexing past the list.
        ASSERT_EQ(Commands(page).Size(), static_cast<unsigned>(row + 1));
        const cEdCommand& c = Commands(page).At(row);
        EXPECT_EQ(shownBefore, k.showBefore);
        EXPECT_EQ(pauseEnabled, k.timeEnabled);
        EXPECT_EQ(timeEnabled, k.timeEnabled);
        EXPECT_EQ(c.Param(6), k.timeType);
        EXPECT_EQ(c.Param(8), k.p8);
        EXPECT_EQ(c.m_bParallel, k.parallel);
        // Selects the place after the command just stored, so that the next one is added behind it
        // and is found at row + 1.
        PickRow(page, row + 1);
        ++row;
    }
    // Presses the property sheet's own Cancel and lets the resulting messages run; the page's
    // commands are read before this point.
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(MessageAndEffectCommandDialogs, MessageTextLimitsAndPositions) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<bool> coords;
    std::string firstLine;
    InsertKind(page, kCmdMessage, "メッセージ", [&](HWND d) {
        coords.push_back(Enabled(d, IDC_MSG_X));  // "画面中央に表示"
        // The coordinate fields are still disabled here, yet the 7 has to arrive in parameter 1.
        Type(d, IDC_MSG_X, "7");
        Type(d, IDC_MSG_Y, "99");  // beyond 15
        Choose(d, IDC_MSG_POSITION, 7);
        coords.push_back(Enabled(d, IDC_MSG_X) && Enabled(d, IDC_MSG_Y));
        Choose(d, IDC_MSG_POSITION, 8);
        coords.push_back(Enabled(d, IDC_MSG_X));
        Choose(d, IDC_MSG_POSITION, 4);
        // Joined with "or" because position 4 must leave both coordinates off: one enabled field
        // would already make this true. The offsets on the next line stay usable.
        coords.push_back(Enabled(d, IDC_MSG_X) || Enabled(d, IDC_MSG_Y));
        coords.push_back(Enabled(d, IDC_MSG_OFFSET_X) && Enabled(d, IDC_MSG_OFFSET_Y));
        // A 40th character on a line and a 30th line are refused.
        TypeChars(d, IDC_MSG_TEXT, std::string(45, 'a'));
        // Each round types a line break and a "b", which would make 32 lines with the first one.
        // Only 28 breaks fit into 29 lines; a refused break leaves its "b" on the last line, so
        // that line is checked for holding nothing but "b" and not for a length.
        for (int i = 0; i < 31; ++i) TypeChars(d, IDC_MSG_TEXT, "\rb");
        vxtest::SaveScreenshot(d, "command_message");
        Click(d, IDC_CMD_OK);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(coords, (std::vector<bool>{false, true, true, false, true}));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    // Disabled coordinates keep their values and are stored.
    EXPECT_EQ(c.Param(0), 4);
    EXPECT_EQ(c.Param(1), 7);
    // The typed 99 is brought down to the limit 15, not cut to its first digit.
    EXPECT_EQ(c.Param(2), 15);
    std::vector<std::string> lines;
    size_t from = 0;
    // Splits at each CR LF and also keeps the piece after the last one, so 28 breaks give 29 lines
    // and an empty text would give one empty line.
    for (;;) {
        const size_t at = c.m_Text.find("\r\n", from);
        lines.push_back(c.m_Text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 2;
    }
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], std::string(39, 'a'));
    EXPECT_EQ(lines[28].find_first_not_of('b'), std::string::npos) << lines[28];
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(MessageAndEffectCommandDialogs, StoredMessageWithFewParametersCancelledKeepsThemAndGrowsToTen) {
    // Put into the palette before the page is opened, so that the page of chara 2 shows it at row
    // 0.
    CommonPalette.m_Charas.At(2).m_Flows.At(0).m_Commands.At(0) = Existing(kCmdMessage, {8, 3, 2}, false);
    cFlowPage* page = OpenFlows(2);
    ASSERT_NE(page, nullptr);
    std::string x;
    Expect("メッセージ", [&](HWND d) {
        x = Text(d, IDC_MSG_X);
        // This edit must be lost: after Cancel parameter 1 is still the 3 that was read.
        Type(d, IDC_MSG_X, "9");
        Click(d, IDC_CMD_CANCEL);
    });
    PickRow(page, 0);
    // The step is queued before this press because the dialog opens during it; the checks below
    // rely on the step having closed the dialog by the time it returns.
    Press(page, IDC_FLOW_CMD_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(x, "3");
    // Cancel drops the typed 9 but not the lengthening: the three stored values stay in front and
    // seven zeros follow them.
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{8, 3, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Commands(page).At(0).m_Time, 20);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(MessageAndEffectCommandDialogs, SoundPlaysEachChoiceAndStoresTheEntry) {
    // The player is a global that an earlier test may have initialised already, so Init runs only
    // when it is needed.
    if (!MciPlayer.IsInitialised()) MciPlayer.Init();
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    vxtest::BoxRecorder boxes;
    std::vector<std::string> rows;
    size_t boxesAfterFirst = 0;
    InsertKind(page, kCmdSound, "効果音の再生", [&](HWND d) {
        HWND combo = Item(d, IDC_CMD_SOUND);
        for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
            char buf[128] = {0};
            // CB_GETLBTEXT takes no buffer size, so the buffer has to hold the longest row and its
            // terminator.
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            rows.push_back(buf);
        }
        Choose(d, IDC_CMD_SOUND, 0);  // no file: nothing plays, nothing said
        // Counted between the two choices, so that the single box found at the end must come from
        // the second one.
        boxesAfterFirst = boxes.calls.size();
        Choose(d, IDC_CMD_SOUND, 1);  // a missing file is reported
        Click(d, IDC_SOUND_OFFSCREEN);
        vxtest::SaveScreenshot(d, "command_sound");
        Click(d, IDC_CMD_OK);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(rows, (std::vector<std::string>{"001 Jump", "002 Lost"}));
    EXPECT_EQ(boxesAfterFirst, 0u);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "読み込み失敗！");
    ASSERT_EQ(Commands(page).Size(), 1u);
    // The list has no row for entry 0, so row and entry differ by one: row 1, "002 Lost", is
    // stored as 2.
    EXPECT_EQ(Commands(page).At(0).Param(0), 2);
    EXPECT_EQ(Commands(page).At(0).m_bSilentOffScreen, 0);
    EXPECT_EQ(Commands(page).At(0).m_bParallel, 1);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(MessageAndEffectCommandDialogs, MusicPreviewStopsOnEveryWayOut) {
    ASSERT_TRUE(BgmManager.IsInitialised());
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    vxtest::BoxRecorder boxes;
    struct Way {
        const char* name;
        std::function<void(HWND)> close;
        unsigned commands;  // in the list afterwards
    };
    const Way ways[] = {
        {"OK", [](HWND d) { Click(d, IDC_CMD_OK); }, 1},
        {"ｷｬﾝｾﾙ", [](HWND d) { Click(d, IDC_CMD_CANCEL); }, 1},
        {"close box", [](HWND d) { SendMessageA(d, WM_CLOSE, 0, 0); }, 1},
    };
    std::vector<std::string> rows;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // -2 is neither a slot nor the -1 that means nothing is playing, so a step that never ran
        // cannot pass the checks.
        int playing = -2, stopRow = -2;
        InsertKind(page, kCmdBgm, "BGMの再生", [&](HWND d) {
            // The rows do not depend on how the dialog is left, so the first round reads them for
            // all three.
            if (rows.empty()) {
                HWND combo = Item(d, IDC_BGM_ENTRY);
                for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
                    char buf[128] = {0};
                    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
                    rows.push_back(buf);
                }
            }
            Choose(d, IDC_BGM_ENTRY, 0);
            Click(d, IDC_BGM_PLAY);  // "BGMの停止": nothing plays
            stopRow = BgmManager.CurrentSlot();
            // Row 0 is the stop row here, so row and entry number agree, unlike in the sound
            // dialog: row 3 is "003 Tone" and is stored as 3.
            Choose(d, IDC_BGM_ENTRY, 3);
            Click(d, IDC_BGM_LOOP);
            Click(d, IDC_BGM_PLAY);
            // Read while the dialog is still open. The expected value is 0 although entry 3 was
            // chosen, because this is a slot of the player and not an entry of the music table.
            playing = BgmManager.CurrentSlot();
            vxtest::SaveScreenshot(d, "command_bgm");
            way.close(d);
        });
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(stopRow, -1);
        EXPECT_EQ(playing, 0) << "the preview plays";
        EXPECT_EQ(BgmManager.CurrentSlot(), -1) << "the preview stopped";
        // Stays 1 in all three rounds: OK adds the command, and the two abandoned insertions have
        // to take theirs out again.
        ASSERT_EQ(Commands(page).Size(), way.commands);
        const cEdCommand& c = Commands(page).At(0);
        EXPECT_EQ(c.Param(0), 3);  // the first (OK) run stored it; the others changed nothing
        EXPECT_EQ(c.Param(1), 1);
        PickRow(page, 0);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"BGMの停止", "001 Jump", "002 Lost", "003 Tone"}));
    // Neither the stop row nor the playable entry may raise a box. Checked before the missing file
    // below adds the one that is counted there.
    EXPECT_TRUE(boxes.calls.empty());

    // A missing file is reported and leaves nothing playing.
    InsertKind(page, kCmdBgm, "BGMの再生", [&](HWND d) {
        Choose(d, IDC_BGM_ENTRY, 2);
        Click(d, IDC_BGM_PLAY);
        Click(d, IDC_CMD_CANCEL);
    });
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "読み込み失敗！");
    EXPECT_EQ(boxes.calls[0].caption, "エラー");
    EXPECT_EQ(BgmManager.CurrentSlot(), -1);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(MessageAndEffectCommandDialogs, CodeLineIsStoredOnlyWhenTheCheckerAcceptsIt) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> messages;
    // The reporter holds a reference to the local list, so it is taken off again before the test
    // can return; no ASSERT may stand in between.
    CodeChecker().SetReporter([&](const std::string& m) { messages.push_back(m); });
    bool openAfterRefusal = false;
    size_t messagesAtRefusal = 0;
    std::string longLine, wideAtEnd;
    InsertKind(page, kCmdCode, "コードの実行", [&](HWND d) {
        // At most 100 bytes: a 101st byte, or a double-byte character from byte 100 on, is refused.
        TypeChars(d, IDC_CODE_TEXT, std::string(101, '1'));
        longLine = Text(d, IDC_CODE_TEXT);
        SetWindowTextA(Item(d, IDC_CODE_TEXT), "");
        // With 99 bytes in the field one byte more would fit, but the character needs two and
        // would end at byte 101. It has to be refused whole, leaving no half of it behind.
        TypeChars(d, IDC_CODE_TEXT, std::string(99, '2'));
        SendMessageW(Item(d, IDC_CODE_TEXT), WM_CHAR, 0x3042, 0);  // "あ"
        wideAtEnd = Text(d, IDC_CODE_TEXT);
        SetWindowTextA(Item(d, IDC_CODE_TEXT), "");
        // The bracket is left open so that OK is refused. Typing only the ")" afterwards also
        // shows that the refused text stayed in the field, since "C1 = (2)" is what gets stored.
        TypeChars(d, IDC_CODE_TEXT, "C1 = (2");
        Click(d, IDC_CMD_OK);
        openAfterRefusal = IsWindow(d) && IsWindowVisible(d);
        // How many messages one refusal gives is left open, so this count is only required to be
        // at least 1. The total must equal it after the second OK, which proves that the corrected
        // line added none.
        messagesAtRefusal = messages.size();
        vxtest::SaveScreenshot(d, "command_code");
        TypeChars(d, IDC_CODE_TEXT, ")");
        Click(d, IDC_CMD_OK);
    });
    CodeChecker().SetReporter(nullptr);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(longLine, std::string(100, '1'));
    EXPECT_EQ(wideAtEnd, std::string(99, '2'));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_GE(messagesAtRefusal, 1u);
    EXPECT_EQ(messages.size(), messagesAtRefusal) << "the corrected line gave no message";
    ASSERT_EQ(Commands(page).Size(), 1u);
    EXPECT_EQ(Commands(page).At(0).m_Text, "C1 = (2)");

    // A stored line refused again: the command stays as it was; "ｷｬﾝｾﾙ" never checks.
    const std::vector<unsigned char> before = Bytes(Commands(page).At(0));
    messages.clear();
    CodeChecker().SetReporter([&](const std::string& m) { messages.push_back(m); });
    Expect("コードの実行", [&](HWND d) {
        Type(d, IDC_CODE_TEXT, "C1 = (2");
        Click(d, IDC_CMD_OK);
        const size_t refused = messages.size();
        Click(d, IDC_CMD_CANCEL);
        // Cancel leaves the same faulty text in the field; a check on the way out would raise the
        // count above the one taken after the refused OK.
        EXPECT_EQ(messages.size(), refused);
    });
    PickRow(page, 0);
    Press(page, IDC_FLOW_CMD_EDIT);
    CodeChecker().SetReporter(nullptr);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_FALSE(messages.empty());
    EXPECT_EQ(Bytes(Commands(page).At(0)), before);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(MessageAndEffectCommandDialogs, MessageRenamesAStageVariableThroughItsPanel) {
    CheckedVector<cEdVarName>* names = VarNamesOfScope(kVarScopeStage);
    // Variable 3 is renamed below, so the stage's table must reach at least index 3.
    ASSERT_TRUE(names && names->Size() > 3);
    // Cleared first, so that the 1 read at the end has to come from the rename.
    StageDoc.m_bModified = 0;
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::string rowAfter;
    // The steps are queued in the order their dialogs come up: chooser, message, name input,
    // message again. The last has the same caption as the second because that dialog carries on
    // once the input has closed.
    Expect("コマンド", [](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdMessage].buttonId); });
    Expect("メッセージ", [&](HWND d) {
        Choose(d, IDC_MSG_STAGE_VAR, 2);  // variable 3
        // Posted: the step ends and the input dialog's own loop runs the next step.
        PostMessageA(Item(d, IDC_MSG_STAGE_RENAME), BM_CLICK, 0, 0);
    });
    Expect("変数名の入力", [&](HWND d) {
        SetDlgItemTextA(d, IDC_INPUT_EDIT, "Door");
        Click(d, IDC_INPUT_OK);
    });
    Expect("メッセージ", [&](HWND d) {
        rowAfter = Text(d, IDC_MSG_STAGE_VAR);
        Click(d, IDC_CMD_CANCEL);
    });
    // Starts the whole chain; the results below count on the last step having cancelled the
    // message dialog by the time this returns.
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(names->At(3).m_Name, "Door");
    EXPECT_EQ(rowAfter, "003 Door");  // the rows rebuilt, the same variable chosen
    // The rename is a change to the stage in its own right and outlasts the cancelled message.
    EXPECT_EQ(StageDoc.m_bModified, 1);
    EXPECT_EQ(Commands(page).Size(), 0u);  // the cancelled new message is taken out
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}

TEST_F(MessageAndEffectCommandDialogs, BackgroundNumberIsKeptInItsRangeAndStoredWithTheAction) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> actions;
    InsertKind(page, kCmdBack, "背景の変更", [&](HWND d) {
        for (int i = 0; i < SendMessageA(Item(d, IDC_BACK_SHOW), CB_GETCOUNT, 0, 0); ++i) {
            char buf[128] = {0};
            SendMessageA(Item(d, IDC_BACK_SHOW), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            actions.push_back(buf);
        }
        // Stored as the limit 8. The action is stored as its row index, so the third row gives 2
        // and the parameters are {8, 2}.
        Type(d, IDC_BACK_NUMBER, "12");  // beyond 8
        Choose(d, IDC_BACK_SHOW, 2);
        vxtest::SaveScreenshot(d, "command_back");
        Click(d, IDC_CMD_OK);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(actions, (std::vector<std::string>{"表示", "非表示", "反転(表示⇔非表示)"}));
    ASSERT_EQ(Commands(page).Size(), 1u);
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{8, 2}));
    EXPECT_EQ(Commands(page).At(0).m_bParallel, 1);
    SendMessageA(StageDoc.m_lpCharaWindow->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 20, 2000);
}


TEST_F(MessageAndEffectCommandDialogs, EffectEraseDisablesTheRestAndKeepsTheirValues) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> rows;
    // Both start at the opposite of what is expected, so a step that never ran fails the test.
    bool coordsAtCentre = true, coordsByStage = false;
    std::vector<bool> afterErase;
    InsertKind(page, kCmdEffect, "エフェクトの実行", [&](HWND d) {
        rows = ComboRows(d, IDC_FX_EFFECT);
        // "Or" for fields that must be off and "and" below for fields that must be on: either way
        // a single field in the wrong state is enough to fail.
        coordsAtCentre = Enabled(d, IDC_FX_X) || Enabled(d, IDC_FX_Y);
        Choose(d, IDC_FX_POSITION, 4);
        coordsByStage = Enabled(d, IDC_FX_X) && Enabled(d, IDC_FX_Y);
        Type(d, IDC_FX_X, "20");
        Type(d, IDC_FX_SCALE, "250");
        Click(d, IDC_FX_PAUSE);
        vxtest::SaveScreenshot(d, "command_effect");
        // Erase is chosen last, when the other fields already hold values, so the stored
        // parameters show whether disabling them lost anything.
        Choose(d, IDC_FX_EFFECT, 0);
        for (int id : {IDC_FX_POSITION, IDC_FX_X, IDC_FX_Y, IDC_FX_OFFSET_X, IDC_FX_OFFSET_Y, IDC_FX_SCALE, IDC_FX_PAUSE})
            afterErase.push_back(Enabled(d, id));
        Click(d, IDC_CMD_OK);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(rows, (std::vector<std::string>{"エフェクトの消去", "001 Spark", "002 Smoke"}));
    EXPECT_FALSE(coordsAtCentre);
    EXPECT_TRUE(coordsByStage);
    EXPECT_EQ(afterErase, std::vector<bool>(7, false));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    // Entry 0 comes from the erase row, while position 4, x 20, scale 250 and pause 1 were set
    // before it. The untouched y and offsets are 0.
    EXPECT_EQ(c.m_Params.Std(), (std::vector<int32_t>{0, 4, 20, 0, 0, 0, 250, 1}));
    EXPECT_EQ(c.m_bParallel, 0);  // the ticked pause still decides
    CloseSheet();
}

TEST_F(MessageAndEffectCommandDialogs, PictureTimeTypeDecidesPauseAndParallel) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        std::function<void(HWND)> steps;
        // Compared with parameters 0, 8 and 10 of the stored command.
        int32_t entry, timeType, pause;
        uint8_t parallel;
        // Expected for the pause box too. Time type 2 alone does not make it true: the erase case
        // has that type and expects false, because the erase row turns both fields off.
        bool timeEnabled;
    };
    const Case cases[] = {
        {"new, confirmed at once", [](HWND) {}, 1, 0, 1, 0, false},
        {"until the stage ends", [](HWND d) { Choose(d, IDC_FX_TIME_TYPE, 1); }, 1, 1, 0, 1, false},
        {"by time, box cleared",
         [](HWND d) {
             Choose(d, IDC_FX_TIME_TYPE, 2);
             Click(d, IDC_FX_PAUSE);
         },
         1, 2, 0, 1, true},
        {"until the key after a cleared box",
         [](HWND d) {
             Choose(d, IDC_FX_TIME_TYPE, 2);
             Click(d, IDC_FX_PAUSE);
             // Going back to type 0 sets the pause again, so 1 is stored although the box was
             // cleared one step earlier.
             Choose(d, IDC_FX_TIME_TYPE, 0);
         },
         1, 0, 1, 0, false},
        {"erased with the box ticked",
         [](HWND d) {
             Choose(d, IDC_FX_TIME_TYPE, 2);
             // The erase row disables the time type and the box but does not reset them: parameter
             // 8 stays 2 and parameter 10 stays 1, which keeps the command out of parallel.
             Choose(d, IDC_FX_PICTURE, 0);
         },
         0, 2, 1, 0, false},
    };
    int row = 0;
    std::vector<std::string> rows, times;
    std::vector<bool> erased;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        bool timeEnabled = false, pauseEnabled = false;
        InsertKind(page, kCmdPicture, "ピクチャーの表示", [&](HWND d) {
            if (row == 0) {
                rows = ComboRows(d, IDC_FX_PICTURE);
                times = ComboRows(d, IDC_FX_TIME_TYPE);
                vxtest::SaveScreenshot(d, "command_picture");
            }
            k.steps(d);
            // Read after the case's steps and before OK, since the window is gone once OK has
            // closed it.
            timeEnabled = Enabled(d, IDC_CMD_TIME);
            pauseEnabled = Enabled(d, IDC_FX_PAUSE);
            // Only the last case has entry 0, so the list is filled once, with one state for each
            // of the eight fields.
            if (k.entry == 0)
                for (int id : {IDC_FX_POSITION, IDC_FX_X, IDC_FX_Y, IDC_FX_OFFSET_X, IDC_FX_OFFSET_Y, IDC_FX_FRONT,
                               IDC_FX_SCALE, IDC_FX_TIME_TYPE})
                    erased.push_back(Enabled(d, id));
            Click(d, IDC_CMD_OK);
        });
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(timeEnabled, k.timeEnabled);
        EXPECT_EQ(pauseEnabled, k.timeEnabled);
        ASSERT_EQ(Commands(page).Size(), static_cast<unsigned>(row + 1));
        const cEdCommand& c = Commands(page).At(row);
        EXPECT_EQ(c.Param(0), k.entry);
        EXPECT_EQ(c.Param(6), 1);    // in front of the charas
        EXPECT_EQ(c.Param(7), 100);  // scale
        EXPECT_EQ(c.Param(8), k.timeType);
        EXPECT_EQ(c.Param(9), 10);
        EXPECT_EQ(c.Param(10), k.pause);
        EXPECT_EQ(c.m_bParallel, k.parallel);
        PickRow(page, row + 1);
        ++row;
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"ピクチャーの消去", "001 Spark", "002 Smoke"}));
    EXPECT_EQ(times, (std::vector<std::string>{"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定"}));
    EXPECT_EQ(erased, std::vector<bool>(8, false));
    CloseSheet();
}

TEST_F(MessageAndEffectCommandDialogs, CharaAndScreenEffectsStoreEntryModeAndLoop) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    struct Case {
        int kind;
        const char* caption;
        // The entry list is the only item that differs between the two dialogs; play mode and loop
        // use the same ids in both.
        int entryId;
        const char* shot;
    };
    const Case cases[] = {
        {kCmdCharaEffect, "キャラエフェクトの実行", IDC_FX_CHARA_EFFECT, "command_chara_effect"},
        {kCmdScrEffect, "画面エフェクトの実行", IDC_FX_SCREEN_EFFECT, "command_screen_effect"},
    };
    int row = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caption);
        std::vector<std::string> entries, modes;
        InsertKind(page, k.kind, k.caption, [&](HWND d) {
            entries = ComboRows(d, k.entryId);
            modes = ComboRows(d, IDC_FX_PLAY_MODE);
            vxtest::SaveScreenshot(d, k.shot);
            // "なし" takes row 0, so row 2 is entry 2. With mode row 2 and the loop clicked on,
            // either kind stores {2, 2, 1}.
            Choose(d, k.entryId, 2);
            Choose(d, IDC_FX_PLAY_MODE, 2);
            Click(d, IDC_FX_LOOP);
            Click(d, IDC_CMD_OK);
        });
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(entries, (std::vector<std::string>{"なし", "001 Spark", "002 Smoke"}));
        EXPECT_EQ(modes, (std::vector<std::string>{"通常実行", "反転実行", "往復実行"}));
        ASSERT_EQ(Commands(page).Size(), static_cast<unsigned>(row + 1));
        EXPECT_EQ(Commands(page).At(row).m_Params.Std(), (std::vector<int32_t>{2, 2, 1}));
        PickRow(page, row + 1);
        ++row;
    }
    CloseSheet();
}

// Reads the colour that is really painted instead of the dialog's numbers. The point (10, 10) has
// to lie inside the swatch; where nothing can be read GetPixel returns CLR_INVALID, which equals
// none of the expected colours.
COLORREF SwatchPixel(HWND dialog) {
    HWND swatch = Item(dialog, IDC_SCOL_SWATCH);
    HDC dc = GetDC(swatch);
    const COLORREF c = GetPixel(dc, 10, 10);
    ReleaseDC(swatch, dc);
    return c;
}
// The key a user presses on a focused trackbar: End moves the thumb to the maximum.
void TrackbarToEnd(HWND dialog, int id) {
    // A key is sent instead of TBM_SETPOS because a position set by that message does not notify
    // the parent window, and the dialog would not update its edit field and swatch.
    SendMessageA(Item(dialog, id), WM_KEYDOWN, VK_END, 0);
    SendMessageA(Item(dialog, id), WM_KEYUP, VK_END, 0);
}

TEST_F(MessageAndEffectCommandDialogs, ScreenColourSwatchAndFlashRules) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    // These locals all start at something other than the expected value, so a lambda that never
    // ran cannot pass.
    COLORREF atStart = 1, red = 0, redWithStrength = 0;
    std::string redShown, strengthShown;
    bool flashCount = false, restoreFlash = true, restoreFlashEnabled = true, restoreCount = true,
         restoreTrack = true, afterFlash = true, afterFlashEnabled = false, afterCount = true;
    InsertKind(page, kCmdScreenColor, "画面の色を変更", [&](HWND d) {
        atStart = SwatchPixel(d);
        TrackbarToEnd(d, IDC_SCOL_RED);
        redShown = Text(d, IDC_SCOL_RED_EDIT);
        red = SwatchPixel(d);
        // Strength is shown as a number only: the swatch has to be the same full red before and
        // after this.
        TrackbarToEnd(d, IDC_SCOL_STRENGTH);
        strengthShown = Text(d, IDC_SCOL_STRENGTH_EDIT);
        redWithStrength = SwatchPixel(d);
        vxtest::SaveScreenshot(d, "command_screen_color");
        Click(d, IDC_SCOL_FLASH);
        flashCount = Enabled(d, IDC_SCOL_FLASH_COUNT);
        // Restore does more than disable the flash box: it also removes the tick that was just
        // set, and locks the flash count and the colour sliders.
        Click(d, IDC_SCOL_RESTORE);
        restoreFlash = Checked(d, IDC_SCOL_FLASH);
        restoreFlashEnabled = Enabled(d, IDC_SCOL_FLASH);
        restoreCount = Enabled(d, IDC_SCOL_FLASH_COUNT);
        restoreTrack = Enabled(d, IDC_SCOL_RED) || Enabled(d, IDC_SCOL_STRENGTH);
        // The second click ends the restore. The flash box can be used again but its tick does not
        // come back, so the count stays disabled.
        Click(d, IDC_SCOL_RESTORE);
        afterFlash = Checked(d, IDC_SCOL_FLASH);
        afterFlashEnabled = Enabled(d, IDC_SCOL_FLASH);
        afterCount = Enabled(d, IDC_SCOL_FLASH_COUNT);
        Click(d, IDC_CMD_OK);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(atStart, RGB(0, 0, 0));
    EXPECT_EQ(redShown, "255");
    // A COLORREF keeps red in its lowest byte, so full red is 0x000000FF and not 0x00FF0000.
    EXPECT_EQ(red, static_cast<COLORREF>(0x000000FF));
    EXPECT_EQ(strengthShown, "100");
    EXPECT_EQ(redWithStrength, static_cast<COLORREF>(0x000000FF));
    EXPECT_TRUE(flashCount);
    EXPECT_FALSE(restoreFlash);
    EXPECT_FALSE(restoreFlashEnabled);
    EXPECT_FALSE(restoreCount);
    EXPECT_FALSE(restoreTrack);
    EXPECT_FALSE(afterFlash);
    EXPECT_TRUE(afterFlashEnabled);
    EXPECT_FALSE(afterCount);
    ASSERT_EQ(Commands(page).Size(), 1u);
    EXPECT_EQ(Commands(page).At(0).m_Params.Std(), (std::vector<int32_t>{255, 0, 0, 100, 0, 0, 0, 1}));
    EXPECT_EQ(Commands(page).At(0).m_bParallel, 1);
    CloseSheet();
}

TEST_F(MessageAndEffectCommandDialogs, MusicPreviewStopsWhenTheDialogIsDestroyed) {
    ASSERT_TRUE(BgmManager.IsInitialised());
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    vxtest::BoxRecorder boxes;
    int playing = -2;
    InsertKind(page, kCmdBgm, "BGMの再生", [&](HWND d) {
        Choose(d, IDC_BGM_ENTRY, 3);
        Click(d, IDC_BGM_PLAY);
        playing = BgmManager.CurrentSlot();
        // As when its owner goes away: the window destroyed without OK, Cancel or the close box.
        DestroyWindow(d);
    });
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(playing, 0);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(BgmManager.CurrentSlot(), -1);
    // The new command was never confirmed, so it is taken out just as after Cancel.
    EXPECT_EQ(Commands(page).Size(), 0u);
    CloseSheet();
}

}  // namespace
