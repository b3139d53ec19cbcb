// The database window under Wine: opened by the main window's command on a fixture project, its
// tabs, what OK, 適用, Cancel and the close box write (byte for byte), the record lists, and what
// closing tells the main window.
#include <gtest/gtest.h>

#include <memory>

#include "common/core/record_io.h"
#include "data/database.h"
#include "tests/common/full_disk.h"
#include "tests/common/held_file.h"
#include "tests/common/real_box.h"
#include "tests/common/screenshot.h"
#include "tests/project_editors/database/database_fixture.h"

using vxtest::BoxRecorder;
using vxtest::DatabaseTest;
using vxtest::HeldFile;
using vxtest::OnlyBoxText;
using vxtest::UnreadAtStart;
using vxtest::Pump;
using vxtest::kApplyButton;
using vxtest::ReadFile;
using vxtest::WriteFile;

namespace {

// Expected captions in tab order, so the index is the number that SelectTab and TabText take: 7 is
// ピクチャー, 8 is 効果音, 9 is BGM. The array is sized by kDatabaseTabs, so a new tab needs its caption
// here; a missing one would leave a null pointer to be compared.
const char* const kTabTexts[kDatabaseTabs] = {"基本アニメセット", "アニメ",   "キャラの専用bmp", "ソードタイプ",
                                              "エフェクト",       "キャラエフェクト", "画面エフェクト", "ピクチャー",
                                              "効果音",           "BGM"};

// Reads the caption from the live tab control, which the sheet hands out through
// PSM_GETTABCONTROL. The buffer starts empty, so a tab that does not exist gives "" and fails the
// comparison with its expected caption.
std::string TabText(HWND sheet, int tab) {
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    char text[128] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    return text;
}

// Takes the first four bytes as a little-endian number: FF 01 00 00 gives 255 | 1 << 8 = 511. The
// casts to unsigned char matter because a plain char may be signed, and FF would then turn the
// whole result into -1. Files under four bytes give -1, which is what the three-byte stale "old"
// files would show.
int FileVersion(const std::string& bytes) {
    if (bytes.size() < 4) return -1;
    return static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8 |
           static_cast<unsigned char>(bytes[2]) << 16 | static_cast<unsigned char>(bytes[3]) << 24;
}

// Each table as its file holds it, against the page's working copy.
template <class T>
void ExpectFileHolds(int table, const CheckedVector<T>& expected) {
    CheckedVector<T> read;
    // ASSERT leaves only this helper when the load fails, so the calling test goes on to its next
    // table. The table number in the message tells which file it was.
    ASSERT_EQ(LoadTable(read, cEdDatabase::TablePath(cEdDatabase::kDataDir, table).c_str()), 1) << table;
    EXPECT_TRUE(read == expected) << "table " << table;
}

bool EveryRegisteredWindowEnabled() {
    // Windows registered without a handle are skipped, since they have no enabled state to ask
    // for.
    for (cWindow* w : WindowManager.Windows())
        if (w->m_hWnd && !IsWindowEnabled(w->m_hWnd)) return false;
    return true;
}

class DatabaseSheet : public DatabaseTest {
protected:
    // A project whose tables differ from the built-in ones, so that every file tells.
    void MakeFixtureProject() {
        // Resize counts record 0, so 4 gives records 0 to 3. The edits start at record 1 because
        // the picture, sound and BGM lists show record 1 as their first row.
        Database.m_Picture.Resize(4);
        Database.m_Picture.At(1).m_Name = "空";
        Database.m_Picture.At(1).m_Path = "bmp\\picture\\Sky.bmp";
        Database.m_Picture.At(2).m_Name = "森";
        Database.m_Bgm.Resize(3);
        Database.m_Bgm.At(1).m_Name = "Stage";
        Database.m_CharaEffect.Resize(3);
        Database.m_CharaEffect.At(2).m_Kind = 13;
        Database.m_CharaEffect.At(2).m_Param[3] = 40;
        Database.m_Sound.Resize(5);
        Database.m_Sound.At(4).m_Name = "ジャンプ";
        // The tables go to disk before the sheet opens, so that a later ReadTables has a known
        // state to compare the saved or untouched files with.
        WriteTables();
    }
    // The fixture project open in the sheet, with row 4 of 効果音 renamed "着地".
    cDatabaseSheet* OpenWithASoundEdit() {
        // The callers run this once per case inside one test, so the tables go back to the
        // defaults first and nothing the previous pass saved is carried over.
        Database.SetDefaults();
        MakeFixtureProject();
        cDatabaseSheet* s = Open();
        if (!s) return nullptr;
        SelectTab(8);
        // Rows count from 0 and records from 1 in this list, so row 3 is record 4, the one
        // MakeFixtureProject named "ジャンプ".
        SelectRows(s->m_lpSound, IDC_DB_SOUND_LIST, {3});
        Type(s->m_lpSound, IDC_DB_NAME, "着地");
        return s;
    }
    // Once the files can be written, OK writes that edit and closes the sheet, without a box.
    void ExpectOkWritesTheSoundEdit() {
        // The recorder has to be in place before the press, because it is what catches a box
        // raised while OK is saving.
        BoxRecorder none;
        PressSheet(IDOK);
        EXPECT_EQ(sheet(), nullptr);
        EXPECT_TRUE(none.calls.empty());
        // The sheet is gone by now and its pages with it, so the file is compared with Database,
        // which OK has filled from the working copy.
        ExpectFileHolds(kTableSound, Database.m_Sound);
        EXPECT_EQ(Database.m_Sound.At(4).m_Name, "着地");
    }
};

TEST_F(DatabaseSheet, OpensOnTabZeroWithItsCaptionAndTabsAndEveryTabShows) {
    MakeFixtureProject();
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    // What Open returns and what sheet() reports must be the same object; the other tests use
    // sheet() to tell whether the sheet is still open.
    ASSERT_EQ(sheet(), s);
    EXPECT_EQ(GetWindowString(SheetWnd()), "データベース");
    EXPECT_EQ(s->GetCurPage(), 0);
    EXPECT_FALSE(ApplyEnabled());
    for (int tab = 0; tab < kDatabaseTabs; ++tab) EXPECT_EQ(TabText(SheetWnd(), tab), kTabTexts[tab]) << tab;
    // The main window and the other windows are hidden and disabled while the sheet is open.
    EXPECT_FALSE(IsWindowVisible(hwnd()));
    EXPECT_FALSE(IsWindowEnabled(hwnd()));

    for (int tab = 0; tab < kDatabaseTabs; ++tab) {
        SelectTab(tab);
        EXPECT_EQ(s->GetCurPage(), tab);
        ASSERT_NE(s->Page(tab)->m_hWnd, nullptr) << tab;
        // Drives one idle pass by hand, so the screenshot is taken after the page has had its
        // chance to draw its preview.
        s->Update(1);
        Shot("database_tab_" + std::to_string(tab));
    }
    // Showing a tab changes nothing that 適用 would write.
    EXPECT_FALSE(ApplyEnabled());

    // Opening again replaces the sheet: the new one starts on tab 0 on fresh copies.
    Type(s->m_lpPicture, IDC_DB_NAME, "失われる");
    // The name typed just before was never applied. The new sheet copies from Database again, so
    // record 1 reads "空" and not "失われる".
    cDatabaseSheet* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(sheet(), again);
    EXPECT_EQ(again->GetCurPage(), 0);
    EXPECT_EQ(again->m_lpPicture->Working().At(1).m_Name, "空");
    // Closing a sheet brings the main window back, as the closing tests show. Replacing one sheet
    // by another must end with the main window hidden all the same.
    EXPECT_FALSE(IsWindowVisible(hwnd()));
}

TEST_F(DatabaseSheet, CancelAndTheCloseBoxWriteNothingAfterEditsOnSeveralTabs) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        Database.SetDefaults();
        MakeFixtureProject();
        // Two snapshots are taken: the bytes of the files and a copy of the tables in memory.
        // Cancel has to leave both alone, since a change left in Database would reach the disk
        // with a later save.
        const std::vector<std::string> before = ReadTables();
        const cEdDatabase tables = Database;
        cDatabaseSheet* s = Open();
        ASSERT_NE(s, nullptr);
        SelectTab(7);
        Type(s->m_lpPicture, IDC_DB_NAME, "変更");
        SelectTab(5);
        ChooseCombo(s->m_lpCharaEffect, IDC_DB_EFFECT_KIND, 5);
        SelectTab(9);
        Type(s->m_lpBgm, IDC_DB_PATH, "bgm\\Other.mid");
        SelectTab(0);
        Type(s->m_lpAnimeSet, IDC_DB_NAME, "セット");
        // These two checks show that the edits did arrive in the working copies. Without them,
        // unchanged files could simply mean that the typing had no effect.
        EXPECT_TRUE(ApplyEnabled());
        EXPECT_EQ(s->m_lpPicture->Working().At(1).m_Name, "変更");
        if (closeBox)
            CloseBox();
        else
            PressSheet(IDCANCEL);
        EXPECT_EQ(sheet(), nullptr);
        EXPECT_EQ(ReadTables(), before);
        EXPECT_TRUE(Database == tables);
        // The main window is back, and every window enabled.
        EXPECT_TRUE(IsWindowVisible(hwnd()));
        EXPECT_TRUE(EveryRegisteredWindowEnabled());
    }
}

TEST_F(DatabaseSheet, OkAndApplyWriteEveryTableAsTheWorkingCopies) {
    MakeFixtureProject();
    // Stale files: each must be written anew, also those of tabs never shown.
    for (int t = 0; t < kDatabaseTables; ++t) WriteFile(cEdDatabase::TablePath(cEdDatabase::kDataDir, t), "old");
    // The files now hold "old", yet the sheet opens with the fixture records, because it works on
    // copies of Database and not on the files.
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(7);
    Type(s->m_lpPicture, IDC_DB_NAME, "海");
    SelectTab(8);
    SelectRows(s->m_lpSound, IDC_DB_SOUND_LIST, {3});
    Type(s->m_lpSound, IDC_DB_NAME, "着地");
    // This recorder stays up for both the 適用 and the OK below; whatever it caught is reported with
    // its text at the end of the test.
    BoxRecorder boxes;
    PressSheet(kApplyButton);
    ASSERT_EQ(sheet(), s) << "適用 keeps the sheet open";
    // A successful 適用 leaves nothing to write, so the button goes grey until the next edit; the
    // edit further down enables it again.
    EXPECT_FALSE(ApplyEnabled());
    const std::vector<std::string> files = ReadTables();
    for (int t = 0; t < kDatabaseTables; ++t) EXPECT_EQ(FileVersion(files[t]), 511) << t;
    // The sheet is still open, so each file can be compared with the copy its own page holds,
    // including the pages whose tabs were not selected here.
    ExpectFileHolds(kTableAnimeSet, s->m_lpAnimeSet->Working());
    ExpectFileHolds(kTableAnime, s->m_lpAnime->Working());
    ExpectFileHolds(kTableBmpCharaExc, s->m_lpCharaSpBmp->Working());
    ExpectFileHolds(kTableSwordType, s->m_lpSwordType->Working());
    ExpectFileHolds(kTableEffect, s->m_lpEffect->Working());
    ExpectFileHolds(kTableCharaEffect, s->m_lpCharaEffect->Working());
    ExpectFileHolds(kTableScrEffect, s->m_lpScreenEffect->Working());
    ExpectFileHolds(kTablePicture, s->m_lpPicture->Working());
    ExpectFileHolds(kTableSound, s->m_lpSound->Working());
    ExpectFileHolds(kTableBgm, s->m_lpBgm->Working());
    EXPECT_EQ(Database.m_Picture.At(1).m_Name, "海");
    EXPECT_EQ(Database.m_Sound.At(4).m_Name, "着地");

    // Editing goes on on the same copies; OK writes and closes.
    Type(s->m_lpSound, IDC_DB_NAME, "着地2");
    EXPECT_TRUE(ApplyEnabled());
    PressSheet(IDOK);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(Database.m_Sound.At(4).m_Name, "着地2");
    // After OK the pages are gone, so the comparison is with Database instead of a working copy.
    ExpectFileHolds(kTableSound, Database.m_Sound);
    EXPECT_TRUE(IsWindowVisible(hwnd()));
    EXPECT_TRUE(EveryRegisteredWindowEnabled());
    for (const MessageBoxCall& c : boxes.calls) ADD_FAILURE() << "unexpected box: " << c.text;
}

TEST_F(DatabaseSheet, ATableThatCannotBeWrittenIsNamedAndTheOthersAreWritten) {
    MakeFixtureProject();
    const std::string sound = cEdDatabase::TablePath(cEdDatabase::kDataDir, kTableSound);
    // The table's file must go first, because CreateDirectoryA fails while something of that name
    // exists.
    DeleteFileA(sound.c_str());
    ASSERT_TRUE(CreateDirectoryA(sound.c_str(), nullptr));  // a folder where the file should be
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(7);
    // An edit on a table that can be written shows below that one failing table does not hold back
    // the others.
    Type(s->m_lpPicture, IDC_DB_NAME, "雲");
    BoxRecorder boxes;
    PressSheet(kApplyButton);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "data\\database\\Sound.dat の保存に失敗しました！\n"
                                   "同じ名前のフォルダがあるため保存できません。");
    EXPECT_EQ(boxes.calls[0].caption, "エラー");
    ExpectFileHolds(kTablePicture, s->m_lpPicture->Working());
    for (int t = 0; t < kDatabaseTables; ++t)
        if (t != kTableSound) {
            EXPECT_EQ(FileVersion(ReadTables()[t]), 511) << t;
        }
    PressSheet(IDCANCEL);
    // RemoveDirectoryA removes only an empty folder, so it also depends on the failed save having
    // put nothing inside. Taking the folder away frees the path for the table's file again.
    RemoveDirectoryA(sound.c_str());
}

TEST_F(DatabaseSheet, AReadOnlyTableKeepsTheSheetOpenOnOkAndApplyUntilItCanBeWritten) {
    for (int button : {IDOK, kApplyButton}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "適用");
        cDatabaseSheet* s = OpenWithASoundEdit();
        ASSERT_NE(s, nullptr);
        const std::string sound = cEdDatabase::TablePath(cEdDatabase::kDataDir, kTableSound);
        // Read after the edit was typed: typing changes only the working copy, so these are still
        // the bytes of the fixture project.
        const std::string before = ReadTables()[kTableSound];
        vxtest::ReadOnlyFile locked(sound);
        {
            // The block ends this recorder before ExpectOkWritesTheSoundEdit sets up its own for
            // the second press.
            BoxRecorder boxes;
            PressSheet(button);
            ASSERT_EQ(boxes.calls.size(), 1u);
            EXPECT_EQ(boxes.calls[0].text, "data\\database\\Sound.dat の保存に失敗しました！\n"
                                           "読み取り専用のファイルには保存できません。");
            EXPECT_EQ(boxes.calls[0].caption, "エラー");
        }
        // The sheet stays open on the same tab with the edit, 適用 still enabled; the file is as it was.
        ASSERT_EQ(sheet(), s);
        EXPECT_TRUE(IsWindowVisible(SheetWnd()));
        // Tab 8 is the one the edit was made on. A failed save must not jump to another tab or
        // reload the page, or the author would lose sight of the edit.
        EXPECT_EQ(s->GetCurPage(), 8);
        EXPECT_TRUE(ApplyEnabled());
        EXPECT_EQ(Text(s->m_lpSound, IDC_DB_NAME), "着地");
        EXPECT_EQ(s->m_lpSound->Working().At(4).m_Name, "着地");
        EXPECT_EQ(ReadTables()[kTableSound], before);
        EXPECT_FALSE(IsWindowVisible(hwnd())) << "the main window stays hidden behind the sheet";
        if (button == IDOK) Shot("database_write_failed");
        // The file has to be writable before the second OK. That OK also closes the sheet in the
        // 適用 pass, so each pass of the loop starts with no sheet open.
        locked.Release();
        ExpectOkWritesTheSoundEdit();
        EXPECT_TRUE(IsWindowVisible(hwnd()));
    }
}

// Every table refused at once (a full disk, or all ten files read-only): one box names them all
// with the reason, instead of one box per table; the sheet keeps the edits, and OK writes them
// once the disk lets it.
TEST_F(DatabaseSheet, TablesNotWrittenAreNamedTogetherInOneBox) {
    struct Case {
        const char* what;
        const char* reason;
        bool fullDisk;
    } cases[] = {
        {"a full disk", "ディスクの空き容量が足りません。", true},
        {"read-only tables", "読み取り専用のファイルには保存できません。", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cDatabaseSheet* s = OpenWithASoundEdit();
        ASSERT_NE(s, nullptr);
        const std::vector<std::string> before = ReadTables();
        std::string want = "次のファイルの保存に失敗しました！";
        // Each guard blocks its file for as long as it lives, so the vectors keep them all until
        // they are cleared below. Only one of the two vectors is filled in a pass.
        std::vector<std::unique_ptr<vxtest::ReadOnlyFile>> locked;
        std::vector<std::unique_ptr<vxtest::FullDiskFile>> full;  // where the saves write first
        for (int t = 0; t < kDatabaseTables; ++t) {
            const std::string file = cEdDatabase::TablePath(cEdDatabase::kDataDir, t);
            // The names are gathered in table order, since the box lists them that way, one path
            // to a line.
            want += "\n" + file;
            if (c.fullDisk) {
                // The obstacle sits on the path with ".tmp" added, not on the table itself. The
                // save therefore fails before it touches the existing file, and ReadTables can
                // find the old bytes.
                full.push_back(std::make_unique<vxtest::FullDiskFile>(file + ".tmp"));
                ASSERT_TRUE(full.back()->Made()) << file;
            } else {
                locked.push_back(std::make_unique<vxtest::ReadOnlyFile>(file));
            }
        }
        // The shared reason comes once, after the last name: with ten tables the text is one
        // heading line, ten paths and one reason line.
        want += "\n" + std::string(c.reason);
        {
            BoxRecorder boxes;
            PressSheet(IDOK);
            ASSERT_EQ(boxes.calls.size(), 1u);
            EXPECT_EQ(boxes.calls[0].text, want);
            EXPECT_EQ(boxes.calls[0].caption, "エラー");
        }
        ASSERT_EQ(sheet(), s);
        EXPECT_EQ(ReadTables(), before);
        // The box as the author sees it.
        const std::vector<vxtest::RealBoxSeen> shown = vxtest::ShowRealBoxes([&] { PressSheet(IDOK); }, [&](HWND box) {
            vxtest::SaveScreenshot(box, std::string("database_tables_not_written_") + (c.fullDisk ? "full" : "read_only"));
        });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, want);
        EXPECT_EQ(ReadTables(), before);
        // Both kinds of guard go before the check for leftovers and before the last OK, which
        // needs every table writable.
        full.clear();
        locked.clear();
        // INVALID_FILE_ATTRIBUTES means that nothing exists at the path, so this checks that no
        // temporary file stays beside a table after the failed saves.
        for (int t = 0; t < kDatabaseTables; ++t)
            EXPECT_EQ(GetFileAttributesA((cEdDatabase::TablePath(cEdDatabase::kDataDir, t) + ".tmp").c_str()),
                      INVALID_FILE_ATTRIBUTES) << t;
        ExpectOkWritesTheSoundEdit();
    }
}

// A table another program held at start (sharing deletion only): the sheet showed the built-in
// stand-in. OK never writes over the author's table: while it is held it is named with why (and
// with no second box), the other tables are written and the sheet stays open; once it can be read
// OK reads it and the sheet closes.
TEST_F(DatabaseSheet, OkOverATableTheStartCouldNotReadReadsItAgainAndNeverWritesOverIt) {
    MakeFixtureProject();
    const std::string sound = cEdDatabase::TablePath(cEdDatabase::kDataDir, kTableSound);
    const std::string before = ReadTables()[kTableSound];
    // With this share mode other programs can neither read nor write the file, but deleting and
    // renaming remain permitted. The hold alone therefore does not stop a save that swaps the file
    // by renaming; the refusal must come from the program.
    HeldFile held(sound, FILE_SHARE_DELETE);
    ASSERT_TRUE(held.Held());
    Database.m_Sound.Clear();
    Database.m_Sound.Resize(2);  // the stand-in
    // Registers the path as unread together with the function that loads it again into
    // Database.m_Sound, which is how the second OK can bring back the real table.
    UnreadAtStart unread(sound, [](const char* p) { return LoadTable(Database.m_Sound, p); });
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(7);
    Type(s->m_lpPicture, IDC_DB_NAME, "雲");
    EXPECT_EQ(OnlyBoxText([&] { PressSheet(IDOK); }),
              "data\\database\\Sound.dat は読み込めないため（他のプログラムが使用中です）、保存しませんでした。\n"
              "上書きすると元の内容が失われます。読み込めるようにしてから、もう一度保存してください。");
    ASSERT_EQ(sheet(), s);
    ExpectFileHolds(kTablePicture, s->m_lpPicture->Working());
    // Released before ReadTables, because the hold refuses reading to this test as well.
    held.Release();
    EXPECT_EQ(ReadTables()[kTableSound], before);
    EXPECT_EQ(OnlyBoxText([&] { PressSheet(IDOK); }),
              "起動時に読み込めなかった data\\database\\Sound.dat が読み込めるようになったため、読み込み直しました。\n"
              "それまでの代わりのデータに行った変更は保存していません。");
    EXPECT_EQ(sheet(), nullptr);
    ASSERT_EQ(Database.m_Sound.Size(), 5u);
    EXPECT_EQ(Database.m_Sound.At(4).m_Name, "ジャンプ");
    EXPECT_EQ(ReadTables()[kTableSound], before);
    // The table was in use and not damaged, so no file with the ".bad" suffix may appear beside
    // it.
    EXPECT_FALSE(vx::PathExists((sound + ".bad").c_str()));
}

// Every table held at start and let go before OK: OK reads the ten tables again and one box says
// so in one sentence that names them, as the box of tables not written does (not the sentence ten
// times, in a box as tall as the screen).
TEST_F(DatabaseSheet, TablesReadAgainAtOnceAreNamedInOneSentence) {
    MakeFixtureProject();
    const std::vector<std::string> before = ReadTables();
    std::string want = "起動時に読み込めなかった次のファイルが読み込めるようになったため、読み込み直しました。";
    // The lambda takes the table as auto& because each table has its own record type. The inner
    // loader captures it by reference, so a later load fills the member of Database itself and not
    // a copy.
    Database.ForEachTable([&](int t, auto& table) {
        const std::string path = cEdDatabase::TablePath(cEdDatabase::kDataDir, t);
        want += "\n" + path;
        DamagedFiles().RememberUnread(path, vx::ReadFailure::kInUse, [&table](const char* p) { return LoadTable(table, p); });
    });
    want += "\nそれまでの代わりのデータに行った変更は保存していません。";
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    const std::vector<vxtest::RealBoxSeen> shown = vxtest::ShowRealBoxes(
        [&] { PressSheet(IDOK); }, [](HWND box) { vxtest::SaveSettledBoxShot(box, "database_tables_read_again"); });
    // Emptied before the first ASSERT, since a failing ASSERT leaves the test at once and the
    // remembered files, with their loaders, would stay for the tests that follow.
    DamagedFiles().Clear();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, want);
    // The limit is in screen pixels and guards the layout: one sentence and a list of ten names
    // fits in it.
    EXPECT_LT(shown[0].rect.bottom - shown[0].rect.top, 400);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(ReadTables(), before);
}

TEST_F(DatabaseSheet, EveryWayOfClosingTellsTheMainWindowAndEmptiesTheSlot) {
    enum Way { kOk, kCancel, kCloseBox };
    for (Way way : {kOk, kCancel, kCloseBox}) {
        SCOPED_TRACE(way);
        Database.m_Bgm.Resize(2);
        Database.m_Bgm.At(1).m_Path = vxtest::PlayableMusic();
        cDatabaseSheet* s = Open();
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(IsWindowVisible(hwnd()));
        // Set up before the music is started, so a box from playing is caught as well as one from
        // closing.
        BoxRecorder boxes;
        SelectTab(9);
        Click(s->m_lpBgm, IDC_DB_PLAY);
        // Slot 0 means that the music is playing and -1 that nothing is. Without this check the -1
        // expected after closing would also hold if the music had never begun.
        ASSERT_EQ(BgmManager.CurrentSlot(), 0) << "the music plays";
        if (way == kOk) PressSheet(IDOK);
        if (way == kCancel) PressSheet(IDCANCEL);
        if (way == kCloseBox) CloseBox();
        EXPECT_EQ(sheet(), nullptr);
        EXPECT_EQ(WindowManager.SheetCount(), 0);
        EXPECT_TRUE(IsWindowVisible(hwnd()));
        EXPECT_TRUE(EveryRegisteredWindowEnabled());
        EXPECT_EQ(BgmManager.CurrentSlot(), -1) << "the music stopped";
        EXPECT_TRUE(boxes.calls.empty());
    }
}

TEST_F(DatabaseSheet, IdlePassesTickThePreviewsOnTabsZeroAndOneAndDrawTheOthers) {
    AnimTable table;
    AnimSequence steps;
    // Twenty steps of duration 1 make each tick move the preview by exactly one step. The test
    // advances only two, so it stays far from the end of the sequence and the sums with start
    // hold.
    for (int v = 1; v <= 20; ++v) {
        AnimStep step;
        step.value = v;
        step.duration = 1;
        steps.PushBack(step);
    }
    table.PushBack(steps);
    AnimPreview.Load(table);
    AnimPreview.SetSequence(0, 1);
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    const int start = AnimPreview.Current();
    s->Update(1);
    EXPECT_EQ(AnimPreview.Current(), start + 1);
    SelectTab(1);
    s->Update(1);
    // An idle pass with 0 still runs but must not advance the preview, so the count is start + 2:
    // one tick on tab 0 and one on tab 1.
    s->Update(0);  // no advance
    EXPECT_EQ(AnimPreview.Current(), start + 2);
    SelectTab(4);
    s->Update(1);
    EXPECT_EQ(AnimPreview.Current(), start + 2);
    // AnimPreview is shared beyond this test, so the twenty steps are replaced by an empty table
    // at the end.
    AnimPreview.Load(AnimTable());
}

// --- The record lists ------------------------------------------------------------------------

TEST_F(DatabaseSheet, ATableOfOnlyRecordZeroGivesOneEmptyRow) {
    Database.m_Picture.Resize(1);
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(7);
    // Opening the sheet and showing the tab adds the missing record 1 to Database itself, not just
    // to the page's copy, so the size goes from 1 to 2.
    EXPECT_EQ(Database.m_Picture.Size(), 2u);
    // One row for record 1 and one for the closing line of 64 dashes. The record has no name, so
    // its row is only the number and a space.
    ASSERT_EQ(Rows(s->m_lpPicture, IDC_DB_PICTURE_LIST), 2);
    EXPECT_EQ(Row(s->m_lpPicture, IDC_DB_PICTURE_LIST, 0), "1 ");
    EXPECT_EQ(Row(s->m_lpPicture, IDC_DB_PICTURE_LIST, 1), std::string(64, '-'));
}

TEST_F(DatabaseSheet, RowNumbersWidenWithTheCount) {
    struct Case {
        int rows;
        const char* first;
        const char* last;
    } cases[] = {{9, "1 x", "9 x"}, {12, "01 x", "12 x"}, {100, "001 x", "100 x"}};
    for (const Case& c : cases) {
        // One more than the rows wanted, because record 0 takes a place in the table but has no
        // row. The cases cross the digit limits: 9 rows need one digit, 12 need two and 100 need
        // three.
        Database.m_Sound.Resize(static_cast<unsigned>(c.rows) + 1);
        for (cEdSound& r : Database.m_Sound.Std()) r.m_Name = "x";
        cDatabaseSheet* s = Open();
        ASSERT_NE(s, nullptr);
        SelectTab(8);
        EXPECT_EQ(Row(s->m_lpSound, IDC_DB_SOUND_LIST, 0), c.first) << c.rows;
        EXPECT_EQ(Row(s->m_lpSound, IDC_DB_SOUND_LIST, c.rows - 1), c.last) << c.rows;
    }
}

TEST_F(DatabaseSheet, DataCountCutsAndGrowsTheScreenEffects) {
    Database.m_ScrEffect.Resize(11);
    for (int i = 1; i <= 10; ++i) {
        cEdScrEffect& r = Database.m_ScrEffect.At(i);
        r.m_Name = "効果" + std::to_string(i);
        // Values unlike those of a new record, so that a record regrown after the cut would give
        // itself away if it kept its old content.
        r.m_Kind = 3;
        r.m_Param[0] = 7;
    }
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(6);
    cScreenEffectPage* page = s->m_lpScreenEffect;
    // Row 7 is record 8, which the cut to 5 below removes; that forces the page to choose another
    // current record.
    SelectRows(page, IDC_DB_SCREEN_EFFECT_LIST, {7});
    EXPECT_EQ(Text(page, IDC_DB_NAME), "効果8");

    vxtest::AnswerValueInput(5);
    Click(page, IDC_DB_COUNT);
    // Five records plus record 0 make 6. The row count is 6 as well, but for another reason: five
    // records plus the line of dashes.
    ASSERT_EQ(page->Working().Size(), 6u);
    EXPECT_EQ(Rows(page, IDC_DB_SCREEN_EFFECT_LIST), 6);
    EXPECT_EQ(page->Working().At(5).m_Name, "効果5");
    EXPECT_EQ(Text(page, IDC_DB_NAME), "効果1") << "the current record went: record 1 shows";

    vxtest::AnswerValueInput(15);
    Click(page, IDC_DB_COUNT);
    ASSERT_EQ(page->Working().Size(), 16u);
    // Records 6 to 10 existed before the cut with kind 3 and parameter 7. Growing back must give
    // fresh ones, kind 1 and parameter 0, just like records 11 to 15, which are new.
    for (int i = 6; i <= 15; ++i) {
        EXPECT_EQ(page->Working().At(i).m_Kind, 1) << i;
        EXPECT_EQ(page->Working().At(i).m_Param[0], 0) << i;
    }
    EXPECT_TRUE(ApplyEnabled());
    // Counts outside 1..999 are refused by the list.
    EXPECT_EQ(page->List().SetCount(0), 0);
    EXPECT_EQ(page->List().SetCount(1000), 0);
    EXPECT_EQ(page->Working().Size(), 16u);
    // The sword types stop at 99.
    EXPECT_EQ(s->m_lpSwordType->MaxCount(), 99);
}

TEST_F(DatabaseSheet, NewStopsAtTheLastRecordAndCuttingEveryRowKeepsTheLastSelected) {
    // Records 0 to 998, so the list has room for exactly one more before its limit of 999.
    Database.m_Picture.Resize(999);
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(7);
    cPicturePage* page = s->m_lpPicture;
    Click(page, IDC_DB_NEW);  // 998 rows: record 999 comes
    ASSERT_EQ(page->Working().Size(), 1000u);
    Type(page, IDC_DB_NAME, "最後");
    EXPECT_EQ(page->Working().At(999).m_Name, "最後");
    Click(page, IDC_DB_NEW);  // full: refused
    EXPECT_EQ(page->Working().Size(), 1000u);
    // Cancel drops the added record, and the second half then sets up Database afresh before the
    // sheet opens again.
    PressSheet(IDCANCEL);

    Database.m_Picture.Resize(5);
    const char* names[] = {"", "a", "b", "c", "d"};
    for (int i = 1; i <= 4; ++i) Database.m_Picture.At(i).m_Name = names[i];
    s = Open();
    SelectTab(7);
    page = s->m_lpPicture;
    SelectRows(page, IDC_DB_PICTURE_LIST, {0, 1, 2, 3});
    // The cut command carries no list of its own, so the focus has to be on the list for it to act
    // there. The 1 passed below marks the command as coming from an accelerator.
    SetFocus(GetDlgItem(page->m_hWnd, IDC_DB_PICTURE_LIST));
    Command(page, ID_LIST1_CUT, 1);  // Ctrl+X
    // Record 0 and one kept record. All four rows were selected, but a list must keep a record, so
    // the last one, "d", moves up to record 1. The clipboard still receives all four, "d"
    // included.
    ASSERT_EQ(page->Working().Size(), 2u);
    EXPECT_EQ(page->Working().At(1).m_Name, "d");
    EXPECT_EQ(page->List().Clipboard().size(), 4u);
}

}  // namespace
