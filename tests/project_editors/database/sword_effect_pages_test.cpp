// The sword type page with its position list and the sword position dialog, and the effect page
// with its frame list and the effect frame dialog, under Wine: rows, the row dialogs answered in
// their own modal loops, the list commands, the limits and what 適用 writes.
#include <gtest/gtest.h>

#include "project_editors/database/effect_frame_dialog.h"
#include "project_editors/database/sword_pos_dialog.h"
#include "tests/project_editors/database/database_fixture.h"
#include "tests/project_editors/database/row_dialog_answer.h"

using vxtest::DatabaseTest;
using vxtest::kApplyButton;
using vxtest::PendingRowDialog;
using vxtest::PressDialogButton;
using vxtest::WhenRowDialogShows;

namespace {

// Sets only the fields that a position row shows; the source offsets and the two flips keep the
// defaults of cEdSwordPos.
cEdSwordPos Position(int direction, int x, int y, int w, int h, int time) {
    cEdSwordPos p;
    p.m_Direction = direction;
    p.m_OffsetX = x;
    p.m_OffsetY = y;
    p.m_Width = w;
    p.m_Height = h;
    p.m_Time = time;
    return p;
}

// Returns an empty string if the folder cannot be read, since the buffer starts empty. The tests
// put it in front of their bitmap paths, because a file dialog answers with full paths.
std::string CurrentFolder() {
    char dir[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, dir);
    return dir;
}

// Answers each file dialog with the one path while the object lives. The path is read when the
// dialog is asked for, so a test can change it between two clicks. The handler holds this object's
// address, so the object must not be copied or moved.
struct OneFileAnswer {
    std::string path;
    OneFileAnswer() {
        SetFileDialogHandler([this](const FileDialogRequest&) {
            FileDialogAnswer a;
            a.chosen = true;
            a.paths.push_back(path);
            return a;
        });
    }
    // The handler must go with the object, or the next file dialog would read the path of a
    // destroyed one.
    ~OneFileAnswer() { SetFileDialogHandler(nullptr); }
};

class SwordTypePage : public DatabaseTest {
protected:
    cSwordTypePage* OpenOnTab3() {
        cDatabaseSheet* s = Open();
        if (!s) return nullptr;
        SelectTab(3);
        return s->m_lpSwordType;
    }
    // The result includes the closing line of dashes, so the expected lists end with kEnd.
    std::vector<std::string> PositionRows(cSwordTypePage* page) {
        std::vector<std::string> rows;
        for (int r = 0; r < Rows(page, IDC_DB_SWORD_POS_LIST); ++r) rows.push_back(Row(page, IDC_DB_SWORD_POS_LIST, r));
        return rows;
    }
    // Looks the dialog up afresh on each call. WhenRowDialogShows polls it from a timer and waits
    // while it is null or not yet visible.
    static cDialog* PosDialog(cSwordTypePage* page) { return page->m_lpPosDlg; }
    // A list command as its accelerator gives it, while the list has the focus.
    static void ListKey(cDialog* page, int listId, int commandId) {
        // The focus decides which of the page's two lists gets the command, so it is set before
        // sending. The 1 in the high word marks an accelerator, which is how the page tells a key
        // from a button.
        SetFocus(GetDlgItem(page->m_hWnd, listId));
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(commandId, 1), 0);
    }
};

const std::string kEnd(64, '-');

TEST_F(SwordTypePage, PositionRowsNameTheirDirectionAndKeepAnUnknownOne) {
    cEdSwordType sword;
    sword.m_Name = "剣";
    // A new sword type already comes with one position, so it is cleared to leave exactly the
    // three rows added here.
    sword.m_Positions.Clear();
    sword.m_Positions.PushBack(Position(0, 10, -4, 32, 16, 3));
    sword.m_Positions.PushBack(Position(1, -8, 4, 32, 16, 3));
    // Direction 7 has no name, so its row begins with "?" while the number itself must stay in the
    // record.
    sword.m_Positions.PushBack(Position(7, 0, 0, 1, 2, 0));
    Database.m_SwordType.Clear();
    Database.m_SwordType.PushBack(sword);
    WriteTables();
    cSwordTypePage* page = OpenOnTab3();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Row(page, IDC_DB_SWORD_TYPE_LIST, 0), "1 剣") << "record 0 is listed";
    EXPECT_EQ(PositionRows(page), (std::vector<std::string>{"前(10,-4) 横32 縦16 時間3", "後(-8,4) 横32 縦16 時間3",
                                                            "?(0,0) 横1 縦2 時間0", kEnd}));
    Shot("database_tab3_sword_type");
    // The dialog shows no direction for it, and OK without picking one keeps it.
    vxtest::DatabaseTest::SelectRows(page, IDC_DB_SWORD_POS_LIST, {2});
    // Starts at 0, a valid choice, so the CB_ERR expected below can come only from the dialog's
    // own combo box.
    int shownDirection = 0;
    WhenRowDialogShows([&] { return PosDialog(page); },
                       [&](cDialog* d) {
                           // Read while the dialog is up, inside its modal loop; by the time Click
                           // returns, the dialog has closed.
                           shownDirection = static_cast<int>(SendDlgItemMessageA(d->m_hWnd, IDC_SWORD_DIRECTION, CB_GETCURSEL, 0, 0));
                           SetDlgItemTextA(d->m_hWnd, IDC_SWORD_TIME, "4");
                           PressDialogButton(d, IDC_DIALOG_OK);
                       });
    // Click does not return until the dialog closes, so the answer has to be set up before it and
    // the checks after it see the final record.
    Click(page, IDC_DB_POS_EDIT);
    EXPECT_EQ(shownDirection, CB_ERR);
    EXPECT_EQ(page->Working().At(0).m_Positions.At(2).m_Direction, 7);
    EXPECT_EQ(page->Working().At(0).m_Positions.At(2).m_Time, 4);
    EXPECT_EQ(Row(page, IDC_DB_SWORD_POS_LIST, 2), "?(0,0) 横1 縦2 時間4");
}

TEST_F(SwordTypePage, InsertOpensTheDialogCancelTakesTheRowOutAndAFullListBeepsWithoutOne) {
    cSwordTypePage* page = OpenOnTab3();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PositionRows(page), (std::vector<std::string>{"前(0,0) 横0 縦0 時間1", kEnd}));

    WhenRowDialogShows([&] { return PosDialog(page); },
                       [&](cDialog* d) {
                           // A value is typed before Cancel to show that neither the inserted row
                           // nor anything entered for it survives.
                           SetDlgItemTextA(d->m_hWnd, IDC_SWORD_WIDTH, "50");
                           PressDialogButton(d, IDC_DIALOG_CANCEL);
                       });
    Click(page, IDC_DB_POS_INSERT);
    EXPECT_EQ(PendingRowDialog().shown, 1);
    EXPECT_EQ(PositionRows(page), (std::vector<std::string>{"前(0,0) 横0 縦0 時間1", kEnd}));
    EXPECT_EQ(page->Working().At(0).m_Positions.Size(), 1u);

    // OK keeps the new row before the current one, with the dialog's values and its limits.
    WhenRowDialogShows([&] { return PosDialog(page); },
                       [&](cDialog* d) {
                           ChooseCombo(d, IDC_SWORD_DIRECTION, 2);
                           // The limits are applied on OK: -500 becomes -320, 300 becomes 240 and
                           // a width of 700 becomes 640, while the height of 16 is inside them and
                           // stays.
                           SetDlgItemTextA(d->m_hWnd, IDC_SWORD_OFFSET_X, "-500");
                           SetDlgItemTextA(d->m_hWnd, IDC_SWORD_OFFSET_Y, "300");
                           SetDlgItemTextA(d->m_hWnd, IDC_SWORD_WIDTH, "700");
                           SetDlgItemTextA(d->m_hWnd, IDC_SWORD_HEIGHT, "16");
                           SetDlgItemTextA(d->m_hWnd, IDC_SWORD_SRC_X, "64");
                           SetDlgItemTextA(d->m_hWnd, IDC_SWORD_TIME, "2");
                           vxtest::SaveScreenshot(d->m_hWnd, "database_dialog223_sword_pos");
                           PressDialogButton(d, IDC_DIALOG_OK);
                       });
    Click(page, IDC_DB_POS_INSERT);
    EXPECT_EQ(PositionRows(page), (std::vector<std::string>{"上(-320,240) 横640 縦16 時間2", "前(0,0) 横0 縦0 時間1", kEnd}));
    // This reference points into the position table, so it is used up before the table is resized
    // below.
    const cEdSwordPos& added = page->Working().At(0).m_Positions.At(0);
    EXPECT_EQ(added.m_SrcX, 64);
    EXPECT_EQ(added.m_bFlipX, 1) << "a new position flips by default";
    EXPECT_EQ(page->PositionList().GetCurSel(), 1) << "the row after the new one is current";

    // 99 positions: a beep, no row and no dialog.
    page->EditBuffer().m_Positions.Resize(99);
    page->PositionList().Redraw();
    PendingRowDialog().shown = 0;
    WhenRowDialogShows([&] { return PosDialog(page); }, [&](cDialog* d) { PressDialogButton(d, IDC_DIALOG_OK); });
    Click(page, IDC_DB_POS_INSERT);
    EXPECT_EQ(PendingRowDialog().shown, 0);
    EXPECT_EQ(page->EditBuffer().m_Positions.Size(), 99u);
    // No dialog came, so the timer is still waiting. Clearing act makes it stop at its next tick;
    // otherwise it would press OK in a later dialog, through a lambda that refers to this test's
    // page variable.
    PendingRowDialog().act = nullptr;
}

TEST_F(SwordTypePage, KeysInsertWithoutTheDialogAndDeleteClearsTypesButDeletesPositions) {
    cEdSwordType sword;
    sword.m_Name = "一";
    sword.m_Positions.Clear();
    sword.m_Positions.PushBack(Position(0, 1, 1, 8, 8, 1));
    sword.m_Positions.PushBack(Position(1, 2, 2, 8, 8, 1));
    Database.m_SwordType.Clear();
    Database.m_SwordType.PushBack(sword);
    sword.m_Name = "二";
    Database.m_SwordType.PushBack(sword);
    cSwordTypePage* page = OpenOnTab3();
    ASSERT_NE(page, nullptr);

    // Ctrl+I in the position list: a default position before the current one, no dialog.
    PendingRowDialog().shown = 0;
    // The watch is set although no dialog is expected: if one did open, it would be counted and
    // cancelled instead of blocking the test in its modal loop.
    WhenRowDialogShows([&] { return PosDialog(page); }, [&](cDialog* d) { PressDialogButton(d, IDC_DIALOG_CANCEL); });
    ListKey(page, IDC_DB_SWORD_POS_LIST, 40033);
    EXPECT_EQ(PendingRowDialog().shown, 0);
    PendingRowDialog().act = nullptr;
    ASSERT_EQ(page->Working().At(0).m_Positions.Size(), 3u) << "stored at once";
    // The inserted position has time 0, the default of cEdSwordPos itself. The one that comes with
    // a new sword type has time 1, as the cleared record shows further down.
    EXPECT_EQ(Row(page, IDC_DB_SWORD_POS_LIST, 0), "前(0,0) 横0 縦0 時間0");

    // Delete in the position list deletes; in the type list it clears.
    ListKey(page, IDC_DB_SWORD_POS_LIST, 40032);
    EXPECT_EQ(page->Working().At(0).m_Positions.Size(), 2u);
    // This list starts at record 0, so row 1 is record 1, the sword type "二".
    vxtest::DatabaseTest::SelectRows(page, IDC_DB_SWORD_TYPE_LIST, {1});
    ListKey(page, IDC_DB_SWORD_TYPE_LIST, 40008);
    // Two records remain, because clearing puts a default sword type in place of the record and
    // does not shift the ones after it.
    ASSERT_EQ(page->Working().Size(), 2u);
    EXPECT_TRUE(page->Working().At(1) == cEdSwordType());
    EXPECT_EQ(PositionRows(page), (std::vector<std::string>{"前(0,0) 横0 縦0 時間1", kEnd}));
    // "削除" stops at the last position.
    Click(page, IDC_DB_POS_DELETE);
    EXPECT_EQ(page->Working().At(1).m_Positions.Size(), 1u);
}

TEST_F(SwordTypePage, DataCountCountsRecordZeroWithinOneToNinetyNine) {
    cSwordTypePage* page = OpenOnTab3();
    ASSERT_NE(page, nullptr);
    struct Case {
        int answer;
        // Record 0 has a row in this list, so the size equals the count: an answer of 5 gives 5,
        // where the screen effects would have 6. Outside the range, 0 gives 1 and 100 gives 99.
        size_t size;
    } cases[] = {{5, 5}, {0, 1}, {100, 99}, {2, 2}};  // the input keeps what is typed within 1..99
    for (const Case& c : cases) {
        vxtest::AnswerValueInput(c.answer);
        Click(page, IDC_DB_COUNT);
        EXPECT_EQ(page->Working().Size(), c.size) << c.answer;
    }
}

TEST_F(SwordTypePage, TheNameFollowsOnlyTheLeftBitmap) {
    cSwordTypePage* page = OpenOnTab3();
    ASSERT_NE(page, nullptr);
    Type(page, IDC_DB_NAME, "旧名");
    // With this box ticked the name comes from the bitmap's file name, so the field can no longer
    // be typed in. The typed "旧名" stays until a left bitmap is chosen.
    Tick(page, IDC_DB_NAME_IS_FILE, true);
    EXPECT_FALSE(Enabled(page, IDC_DB_NAME));
    OneFileAnswer answer;
    answer.path = CurrentFolder() + "\\bmp\\sword\\Right.bmp";
    Click(page, IDC_DB_SWORD_RIGHT_BROWSE);
    EXPECT_EQ(page->Working().At(0).m_Name, "旧名");
    // Only the last nine characters, the length of "Right.bmp", are compared, which leaves open
    // how the folder part is stored.
    EXPECT_EQ(page->Working().At(0).m_RightPath.substr(page->Working().At(0).m_RightPath.size() - 9), "Right.bmp");
    answer.path = CurrentFolder() + "\\bmp\\sword\\Katana.bmp";
    Click(page, IDC_DB_SWORD_LEFT_BROWSE);
    // Folder and extension are dropped from the chosen path, so Katana.bmp gives "Katana", both in
    // the record and in the disabled field.
    EXPECT_EQ(page->Working().At(0).m_Name, "Katana");
    EXPECT_EQ(Text(page, IDC_DB_NAME), "Katana");
}

TEST_F(SwordTypePage, AStoredFlipXOfZeroShowsUntickedAndSurvivesCancelAndApply) {
    cEdSwordType sword;
    // The two flips get opposite values, and X the opposite of what a new position has, so neither
    // swapped boxes nor a default filled in on loading could go unnoticed.
    sword.m_Positions.At(0).m_bFlipX = 0;
    sword.m_Positions.At(0).m_bFlipY = 1;
    Database.m_SwordType.Clear();
    Database.m_SwordType.PushBack(sword);
    WriteTables();
    cSwordTypePage* page = OpenOnTab3();
    ASSERT_NE(page, nullptr);
    // -1 is neither ticked nor unticked, so it shows if the dialog never came up to be read.
    int flipX = -1, flipY = -1;
    WhenRowDialogShows([&] { return PosDialog(page); },
                       [&](cDialog* d) {
                           flipX = static_cast<int>(SendDlgItemMessageA(d->m_hWnd, IDC_SWORD_FLIP_X, BM_GETCHECK, 0, 0));
                           flipY = static_cast<int>(SendDlgItemMessageA(d->m_hWnd, IDC_SWORD_FLIP_Y, BM_GETCHECK, 0, 0));
                           PressDialogButton(d, IDC_DIALOG_CANCEL);
                       });
    Click(page, IDC_DB_POS_EDIT);
    EXPECT_EQ(flipX, BST_UNCHECKED);
    EXPECT_EQ(flipY, BST_CHECKED);
    EXPECT_EQ(page->EditBuffer().m_Positions.At(0).m_bFlipX, 0);
    PressSheet(kApplyButton);
    // The table is loaded back from its file into a separate copy, so the check covers what was
    // written and not what is still in memory.
    CheckedVector<cEdSwordType> saved;
    ASSERT_EQ(LoadTable(saved, cEdDatabase::TablePath(cEdDatabase::kDataDir, 3).c_str()), 1);
    ASSERT_EQ(saved.Size(), 1u);
    EXPECT_EQ(saved.At(0).m_Positions.At(0).m_bFlipX, 0);
}

// --- the effect page -------------------------------------------------------------------------

class EffectPage : public DatabaseTest {
protected:
    cEffectPage* OpenOnTab4() {
        cDatabaseSheet* s = Open();
        if (!s) return nullptr;
        SelectTab(4);
        return s->m_lpEffect;
    }
    static cDialog* FrameDialog(cEffectPage* page) { return page->m_lpFrameDlg; }
};

TEST_F(EffectPage, ANewEffectIsThirtyTwoSquareWithoutFramesAndFramesReadCellDashTime) {
    cEdEffect hit;
    hit.m_Name = "ヒット";
    // The stored name and the file name differ on purpose. With m_bNameIsFile set, the page must
    // show "Hit" from Hit.bmp in place of "ヒット" as soon as it opens.
    hit.m_bNameIsFile = 1;
    hit.m_Path = "bmp\\effect\\Hit.bmp";
    cEdEffectFrame f;
    f.m_Cell = 3;
    f.m_Time = 5;
    hit.m_Frames.PushBack(f);
    // Record 1 is the first row of the effect list; record 0 exists but is not shown.
    Database.m_Effect.Resize(2);
    Database.m_Effect.At(1) = hit;
    cEffectPage* page = OpenOnTab4();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Row(page, IDC_DB_EFFECT_FRAMES, 0), "3-5");
    EXPECT_FALSE(Enabled(page, IDC_DB_NAME)) << "the name rule runs when the page opens";
    EXPECT_EQ(Text(page, IDC_DB_NAME), "Hit");
    Shot("database_tab4_effect");

    Click(page, IDC_DB_NEW);
    ASSERT_EQ(page->Working().Size(), 3u);
    const cEdEffect& fresh = page->Working().At(2);
    EXPECT_EQ(fresh.m_Width, 32);
    EXPECT_EQ(fresh.m_Height, 32);
    EXPECT_EQ(fresh.m_bEnlarge, 0);
    EXPECT_TRUE(fresh.m_Frames.Empty());
    // An effect without frames still has one row, the closing line of dashes.
    EXPECT_EQ(Rows(page, IDC_DB_EFFECT_FRAMES), 1);
    EXPECT_EQ(Row(page, IDC_DB_EFFECT_FRAMES, 0), kEnd);
    EXPECT_EQ(Text(page, IDC_DB_CELL_WIDTH), "32");
    // The cell size stops at 1.
    Type(page, IDC_DB_CELL_WIDTH, "0");
    // The limit is applied when the field loses the focus, so that message is sent by hand after
    // the typing. The 0 then becomes 1.
    SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DB_CELL_WIDTH, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(GetDlgItem(page->m_hWnd, IDC_DB_CELL_WIDTH)));
    EXPECT_EQ(page->Working().At(2).m_Width, 1);
}

TEST_F(EffectPage, InsertThenCancelChangesNothingAndTheLastFrameStays) {
    Database.m_Effect.Resize(2);
    cEffectPage* page = OpenOnTab4();
    ASSERT_NE(page, nullptr);
    WhenRowDialogShows([&] { return FrameDialog(page); }, [&](cDialog* d) { PressDialogButton(d, IDC_DIALOG_CANCEL); });
    Click(page, IDC_DB_FRAME_INSERT);
    EXPECT_EQ(PendingRowDialog().shown, 1);
    // Insert puts a frame in before the dialog opens, so Cancel has to take it out again and leave
    // the effect as empty as before.
    EXPECT_TRUE(page->Working().At(1).m_Frames.Empty());
    EXPECT_EQ(Rows(page, IDC_DB_EFFECT_FRAMES), 1);

    // OK: a frame whose time may be 0, its cell within 0..640.
    WhenRowDialogShows([&] { return FrameDialog(page); },
                       [&](cDialog* d) {
                           // The cell is cut to the upper limit, 700 to 640, while the time of 0
                           // is kept as typed, which gives the row "640-0".
                           SetDlgItemTextA(d->m_hWnd, IDC_EFFECT_FRAME_CELL, "700");
                           SetDlgItemTextA(d->m_hWnd, IDC_EFFECT_FRAME_TIME, "0");
                           vxtest::SaveScreenshot(d->m_hWnd, "database_dialog236_effect_frame");
                           PressDialogButton(d, IDC_DIALOG_OK);
                       });
    Click(page, IDC_DB_FRAME_INSERT);
    ASSERT_EQ(page->Working().At(1).m_Frames.Size(), 1u);
    EXPECT_EQ(page->Working().At(1).m_Frames.At(0).m_Cell, 640);
    EXPECT_EQ(page->Working().At(1).m_Frames.At(0).m_Time, 0);
    EXPECT_EQ(Row(page, IDC_DB_EFFECT_FRAMES, 0), "640-0");

    vxtest::DatabaseTest::SelectRows(page, IDC_DB_EFFECT_FRAMES, {0});
    // An effect can start without frames, but Delete does not bring it back to none: the single
    // remaining frame is refused.
    Click(page, IDC_DB_FRAME_DELETE);
    EXPECT_EQ(page->Working().At(1).m_Frames.Size(), 1u) << "the last frame cannot be deleted";

    // Editing changes the frame only on OK.
    WhenRowDialogShows([&] { return FrameDialog(page); },
                       [&](cDialog* d) {
                           SetDlgItemTextA(d->m_hWnd, IDC_EFFECT_FRAME_CELL, "9");
                           PressDialogButton(d, IDC_DIALOG_CANCEL);
                       });
    Click(page, IDC_DB_FRAME_EDIT);
    EXPECT_EQ(page->Working().At(1).m_Frames.At(0).m_Cell, 640);
    WhenRowDialogShows([&] { return FrameDialog(page); },
                       [&](cDialog* d) {
                           SetDlgItemTextA(d->m_hWnd, IDC_EFFECT_FRAME_CELL, "9");
                           PressDialogButton(d, IDC_DIALOG_OK);
                       });
    // A double click on the row, sent as the list's own notification, must open the same dialog as
    // the edit button. Only the cell is changed, so the time stays 0 and the row reads "9-0".
    Command(page, IDC_DB_EFFECT_FRAMES, LBN_DBLCLK);
    EXPECT_EQ(page->Working().At(1).m_Frames.At(0).m_Cell, 9);
    EXPECT_EQ(Row(page, IDC_DB_EFFECT_FRAMES, 0), "9-0");
}

}  // namespace
