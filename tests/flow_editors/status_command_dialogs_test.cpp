// The status operation dialogs: the left status decides the ranges, the side types their items,
// variables renamed through the dialog and the second dialog's values.
#include "tests/flow_editors/command_dialogs_fixture.h"
#include "tests/common/process_tag.h"

using namespace cmdtest;

namespace {

// Drives the two status operation dialogs through a real flow page: a test opens the sheet, queues
// callbacks that play the user's part in a dialog, and checks the parameters stored in the page's
// command list. Callbacks only act and copy what they see into locals; the expectations on those
// locals run after the dialog has ended. The rename test also works on the shared name lists and
// the stage's modified flag, so it keeps the common names aside and puts them back, and it runs in
// a folder of its own. The sheet must be closed at the end of a test.
class StatusCommandDialogs : public CommandDialogs {};

TEST_F(StatusCommandDialogs, StatusOperationLeftStatusDecidesRangesAndPercent) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    struct Shown {
        bool percent, calc, bar;
        bool operator==(const Shown& o) const { return percent == o.percent && calc == o.calc && bar == o.bar; }
    };
    auto shown = [](HWND d) {
        return Shown{Enabled(d, IDC_SOP_PERCENT), Enabled(d, IDC_SOP_CALC_MODE), Enabled(d, IDC_SOP_BAR)};
    };
    Shown charaVar{}, hp{}, charaId{}, systemSpeed{};
    std::pair<int, int> constantForId, randomForZ, constantForZ, randomForSystem;
    std::vector<std::string> subjects, systemRows;
    // Both start at the opposite of the value expected later, so a callback that never ran fails
    // the test.
    bool invincibleForChara = false, invincibleForSystem = true;
    InsertKind(page, kCmdStatus, "ステータスの操作", [&](HWND d) {
        subjects = ComboRows(d, IDC_SOP_SUBJECT);
        invincibleForChara = Enabled(d, IDC_SOP_INVINCIBLE);
        charaVar = shown(d);
        Choose(d, IDC_SOP_STATUS, 1);  // HP
        hp = shown(d);
        Choose(d, IDC_SOP_STATUS, 5);  // キャラID
        charaId = shown(d);
        constantForId = SpinRange(d, IDC_SOP_VALUE_SPIN);
        // 500 lies outside the -99 to 99 read just before, so the stored constant is expected to
        // be 99.
        Type(d, IDC_SOP_VALUE, "500");
        // A random right side takes the range of the status chosen after it; the constant keeps its own.
        Choose(d, IDC_SOP_RIGHT_KIND, 1);
        Choose(d, IDC_SOP_STATUS, 6);  // Z座標
        randomForZ = SpinRange(d, IDC_SOP_FROM_SPIN);
        constantForZ = SpinRange(d, IDC_SOP_VALUE_SPIN);
        // The random bounds are typed beyond the Z range on both sides: -50 must be stored as -8
        // and 50 as 8.
        Type(d, IDC_SOP_FROM, "-50");
        Type(d, IDC_SOP_TO, "50");
        vxtest::SaveScreenshot(d, "command_status");
        Click(d, IDC_CMD_OK);
    });
    // A step left in the queue means that an expected dialog never came up, and the locals checked
    // below would still hold their initial values.
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(subjects, (std::vector<std::string>{"自分", "ターゲット", "システム"}));
    EXPECT_TRUE(invincibleForChara);
    EXPECT_TRUE(charaVar == (Shown{true, false, false}));
    EXPECT_TRUE(hp == (Shown{false, true, true}));
    EXPECT_TRUE(charaId == (Shown{false, false, false}));
    EXPECT_EQ(constantForId, std::make_pair(-99, 99));
    EXPECT_EQ(randomForZ, std::make_pair(-8, 8));
    EXPECT_EQ(constantForZ, std::make_pair(-99, 99));
    ASSERT_EQ(Commands(page).Size(), 1u);
    const cEdCommand& c = Commands(page).At(0);
    // The status operation keeps the subject row in parameter 3, the status row in 4 and the right
    // side's kind in 6; the constant is in 7 and the random bounds are in 8 and 9.
    EXPECT_EQ(c.Param(3), 0);
    EXPECT_EQ(c.Param(4), 6);
    EXPECT_EQ(c.Param(6), 1);
    EXPECT_EQ(c.Param(7), 99);
    EXPECT_EQ(c.Param(8), -8);
    EXPECT_EQ(c.Param(9), 8);
    EXPECT_EQ(c.Param(16), 1);  // the bar box disabled, its value kept
    EXPECT_EQ(c.m_bParallel, 1);
    EXPECT_EQ(c.m_Time, 0);

    // The system's statuses: their own names, operand ranges and percentage; no invincibility.
    PickRow(page, 1);
    InsertKind(page, kCmdStatus, "ステータスの操作", [&](HWND d) {
        // The random kind is set while a character is still the subject, so the range read later
        // shows that changing subject and status updates a random side already chosen.
        Choose(d, IDC_SOP_RIGHT_KIND, 1);
        Choose(d, IDC_SOP_SUBJECT, 2);
        systemRows = ComboRows(d, IDC_SOP_STATUS);
        invincibleForSystem = Enabled(d, IDC_SOP_INVINCIBLE);
        Choose(d, IDC_SOP_STATUS, 1);  // 横スクロール速度
        systemSpeed = shown(d);
        randomForSystem = SpinRange(d, IDC_SOP_TO_SPIN);
        Click(d, IDC_CMD_OK);
    });
    EXPECT_EQ(systemRows, (std::vector<std::string>{"時間", "横スクロール速度", "縦スクロール速度", "スコア", "残り人数"}));
    EXPECT_FALSE(invincibleForSystem);
    EXPECT_TRUE(systemSpeed == (Shown{true, false, false}));
    EXPECT_EQ(randomForSystem, std::make_pair(-480, 480));
    ASSERT_EQ(Commands(page).Size(), 2u);
    EXPECT_EQ(Commands(page).At(1).Param(3), 2);
    EXPECT_EQ(Commands(page).At(1).Param(4), 1);
    CloseSheet();
}

TEST_F(StatusCommandDialogs, StatusOperationSideTypesEnableTheirItems) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    // The order matters: enabled states are collected by position and compared with the rows of
    // the table below.
    const int rightItems[] = {IDC_SOP_VALUE,         IDC_SOP_FROM,        IDC_SOP_TO,       IDC_SOP_RIGHT_SUBJECT,
                              IDC_SOP_RIGHT_STATUS, IDC_SOP_RIGHT_SCOPE, IDC_SOP_RIGHT_VAR, IDC_SOP_RIGHT_RENAME};
    // Per right type, the right-side items enabled (in the order above).
    const std::vector<bool> want[] = {
        {true, false, false, false, false, false, false, false},  // 定数
        {false, true, true, false, false, false, false, false},   // 乱数
        {false, false, false, true, true, false, true, false},    // ステータス: キャラ変数 by number
        {false, false, false, false, false, true, true, true},    // 変数
    };
    std::vector<bool> got[4];
    std::vector<std::string> rightVarRowsForStatus, leftVarRows;
    // These flags also start opposite to what is expected, as does the one for HP below.
    bool leftSubject = true, leftStatus = true, leftScope = false, leftVar = false, leftRename = false;
    bool rightVarForHp = true;
    InsertKind(page, kCmdStatus, "ステータスの操作", [&](HWND d) {
        // One dialog goes through the four kinds in turn, so a kind must also switch off what the
        // one before it enabled: going from 0 to 1 has to disable the constant's box.
        for (int type = 0; type < 4; ++type) {
            Choose(d, IDC_SOP_RIGHT_KIND, type);
            for (int id : rightItems) got[type].push_back(Enabled(d, id));
            // This comes after the states were collected, because choosing HP disables the
            // variable box that the table expects enabled for kind 2. Kind 3 then has to enable it
            // again.
            if (type == 2) {
                rightVarRowsForStatus = ComboRows(d, IDC_SOP_RIGHT_VAR);
                Choose(d, IDC_SOP_RIGHT_STATUS, 1);  // HP: no variable number
                rightVarForHp = Enabled(d, IDC_SOP_RIGHT_VAR);
            }
        }
        Choose(d, IDC_SOP_LEFT_KIND, 1);
        Choose(d, IDC_SOP_SCOPE, 1);
        leftSubject = Enabled(d, IDC_SOP_SUBJECT);
        leftStatus = Enabled(d, IDC_SOP_STATUS);
        leftScope = Enabled(d, IDC_SOP_SCOPE);
        leftVar = Enabled(d, IDC_SOP_VAR);
        leftRename = Enabled(d, IDC_SOP_RENAME);
        leftVarRows = ComboRows(d, IDC_SOP_VAR);
        Click(d, IDC_CMD_CANCEL);
    });
    EXPECT_TRUE(g_Steps.empty());
    for (int type = 0; type < 4; ++type) EXPECT_EQ(got[type], want[type]) << "right type " << type;
    // Stops the test here if no rows were read, since front() on an empty vector is undefined.
    ASSERT_FALSE(rightVarRowsForStatus.empty());
    EXPECT_EQ(rightVarRowsForStatus.front(), CharaVarWords[0]);
    EXPECT_EQ(rightVarRowsForStatus.size(), 8u);
    EXPECT_FALSE(rightVarForHp);
    EXPECT_FALSE(leftSubject);
    EXPECT_FALSE(leftStatus);
    EXPECT_TRUE(leftScope);
    EXPECT_TRUE(leftVar);
    EXPECT_TRUE(leftRename);
    std::vector<std::string> stageRows;
    MakeVarNameRows(stageRows, kVarScopeStage);
    EXPECT_EQ(leftVarRows, stageRows);
    EXPECT_EQ(Commands(page).Size(), 0u);
    CloseSheet();
}

// A project folder of its own for the renames that write data\GValInfo.dat.
class NameFileFolder {
public:
    // Makes the folder the current directory, so relative paths such as data\GValInfo.dat resolve
    // inside it while the object lives. The process tag in the name keeps test processes running
    // side by side apart.
    NameFileFolder() {
        char cwd[MAX_PATH] = {0};
        GetCurrentDirectoryA(MAX_PATH, cwd);
        m_Old = cwd;
        m_Dir = m_Old + "\\cmd_rename_" + vxtest::ProcessTag();
        CreateDirectoryA(m_Dir.c_str(), nullptr);
        CreateDirectoryA((m_Dir + "\\data").c_str(), nullptr);
        SetCurrentDirectoryA(m_Dir.c_str());
    }
    // The order is needed: the files are deleted by relative path while the folder is still
    // current, then the old directory is restored because Windows does not remove a process's
    // current directory. The data folder goes before its parent, as only empty folders can be
    // removed.
    ~NameFileFolder() {
        DeleteFileA("data\\GValInfo.dat");
        DeleteFileA("expected.dat");
        SetCurrentDirectoryA(m_Old.c_str());
        RemoveDirectoryA((m_Dir + "\\data").c_str());
        RemoveDirectoryA(m_Dir.c_str());
    }

private:
    std::string m_Old, m_Dir;
};
// Gives an empty result for a file that cannot be opened, the same as for an empty one.
std::vector<unsigned char> BytesOfFile(const char* path) {
    std::vector<unsigned char> bytes;
    // Sharing for reading only makes the open fail while another handle has the file open for
    // writing, so getting bytes back also shows that the writer has closed it.
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return bytes;
    unsigned char buf[4096];
    // At the end of the file ReadFile succeeds with a count of zero, so the loop has to test the
    // count as well as the result.
    DWORD got = 0;
    while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got) bytes.insert(bytes.end(), buf, buf + got);
    CloseHandle(f);
    return bytes;
}

TEST_F(StatusCommandDialogs, StatusOperationRenamesCommonAndStageVariables) {
    NameFileFolder folder;
    const CheckedVector<cEdVarName> savedCommon = CommonVarNames;
    CommonVarNames.Std().assign(kCommonVarNameCount, cEdVarName());
    // Entry 0 stays unnamed because variables count from 1: row 1 of the box is entry 2, shown as
    // "002 Gate" after the rename.
    for (int i = 1; i < kCommonVarNameCount; ++i) CommonVarNames.At(i).m_Name = "common" + std::to_string(i);
    CheckedVector<cEdVarName>* stageNames = VarNamesOfScope(kVarScopeStage);
    ASSERT_TRUE(stageNames && stageNames->Size() > 3);
    // Cleared first, so that the 1 expected at the end can only come from what happens in between.
    StageDoc.m_bModified = 0;
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    std::string rightRow, leftRow;
    std::vector<unsigned char> writtenBeforeClose;
    Expect("コマンド", [](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdStatus].buttonId); });
    Expect("ステータスの操作", [&](HWND d) {
        Choose(d, IDC_SOP_RIGHT_KIND, 3);
        Choose(d, IDC_SOP_RIGHT_VAR, 1);  // common variable 2
        // Posted rather than sent, so this callback returns before the name box opens; a sent
        // click would not return until that box had closed.
        PostMessageA(Item(d, IDC_SOP_RIGHT_RENAME), BM_CLICK, 0, 0);
    });
    Expect("変数名の入力", [](HWND d) {
        SetDlgItemTextA(d, IDC_INPUT_EDIT, "Gate");
        Click(d, IDC_INPUT_OK);
    });
    Expect("ステータスの操作", [&](HWND d) {
        rightRow = Text(d, IDC_SOP_RIGHT_VAR);
        // Read while the status dialog is still open, to show that the rename does not wait for OK
        // or Cancel.
        writtenBeforeClose = BytesOfFile("data\\GValInfo.dat");
        Choose(d, IDC_SOP_LEFT_KIND, 1);
        Choose(d, IDC_SOP_SCOPE, 1);
        Choose(d, IDC_SOP_VAR, 2);  // stage variable 3
        PostMessageA(Item(d, IDC_SOP_RENAME), BM_CLICK, 0, 0);
    });
    Expect("変数名の入力", [](HWND d) {
        SetDlgItemTextA(d, IDC_INPUT_EDIT, "Door");
        Click(d, IDC_INPUT_OK);
    });
    Expect("ステータスの操作", [&](HWND d) {
        leftRow = Text(d, IDC_SOP_VAR);
        Click(d, IDC_CMD_CANCEL);
    });
    // The six steps above are queued beforehand because this one press runs the whole chain of
    // dialogs.
    Press(page, IDC_FLOW_CMD_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(CommonVarNames.At(2).m_Name, "Gate");
    EXPECT_EQ(rightRow, "002 Gate");
    // The expected bytes come from saving the list as it stands now. The later "Door" rename went
    // to the stage's list, so it does not disturb the comparison.
    SaveVarNameFile(CommonVarNames, "expected.dat");
    EXPECT_EQ(writtenBeforeClose, BytesOfFile("expected.dat"));  // written at once, before the dialog ends
    EXPECT_EQ(stageNames->At(3).m_Name, "Door");
    EXPECT_EQ(leftRow, "003 Door");
    EXPECT_EQ(StageDoc.m_bModified, 1);
    EXPECT_EQ(Commands(page).Size(), 0u);  // the renames stay, the cancelled command does not
    CloseSheet();
    CommonVarNames = savedCommon;
}

TEST_F(StatusCommandDialogs, StatusOperation2ValuesFollowTheState) {
    cFlowPage* page = OpenFlows(1);
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        int subject;
        int state;
        int valuePos;
        std::vector<std::string> values;  // the value rows shown for the state
        int32_t stored;
    };
    // The row at position n enlarges (n + 1) squared times and is stored as n + 1: position 9 is
    // ×100 and stored as 10, and position 0, no enlargement, as 1. The ON/OFF rows store their
    // position itself.
    const std::vector<std::string> giant = {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"};
    const std::vector<std::string> onOff = {"OFF", "ON"};
    const Case cases[] = {
        {"giant, not", 0, 5, 0, giant, 1},
        {"giant, x100", 0, 5, 9, giant, 10},
        {"transparent, on", 1, 1, 1, onOff, 1},
        {"transparent, off", 0, 1, 0, onOff, 0},
        {"system, vertical scroll", 2, 1, 1, SystemStateTable[1].valueNames, 1},
    };
    // Counts the commands inserted so far, and so is also the index of the next one.
    int row = 0;
    std::string note;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> values, states;
        InsertKind(page, kCmdStatus2, "ステータスの操作2", [&](HWND d) {
            // The subject goes first because it decides the state list: two states for the system,
            // seven for the others.
            Choose(d, IDC_SOP2_SUBJECT, k.subject);
            // From another state with more values, so the rows must change with the choice.
            Choose(d, IDC_SOP2_STATE, k.subject == 2 ? 0 : 3);
            Choose(d, IDC_SOP2_STATE, k.state);
            states = ComboRows(d, IDC_SOP2_STATE);
            values = ComboRows(d, IDC_SOP2_VALUE);
            Choose(d, IDC_SOP2_VALUE, k.valuePos);
            if (row == 0) vxtest::SaveScreenshot(d, "command_status2");
            Click(d, IDC_CMD_OK);
        });
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(values, k.values);
        EXPECT_EQ(states.size(), k.subject == 2 ? 2u : 7u);
        ASSERT_EQ(Commands(page).Size(), static_cast<unsigned>(row + 1));
        const cEdCommand& c = Commands(page).At(row);
        // Compares the whole list, so a missing or extra parameter fails too; "giant, x100" must
        // give exactly 0, 5, 10.
        EXPECT_EQ(c.m_Params.Std(), (std::vector<int32_t>{k.subject, k.state, k.stored}));
        EXPECT_EQ(c.m_bParallel, 1);
        // Selects the row after the new command, so the next case is inserted at the end, where
        // its index is looked up.
        PickRow(page, row + 1);
        ++row;
    }
    CloseSheet();
}

}  // namespace
