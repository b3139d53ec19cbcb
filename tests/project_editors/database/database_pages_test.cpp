// The file pages (special bitmaps, pictures, sound effects, music) and the effect-kind pages
// (chara and screen effects) of the database window under Wine, driven with the messages of the
// user's clicks, the open-file dialog answered through its seam.
#include <gtest/gtest.h>

#include "common/win/surface.h"
#include "shell/globals.h"
#include "tests/common/screenshot.h"
#include "tests/project_editors/database/database_fixture.h"

using vxtest::BoxRecorder;
using vxtest::DatabaseTest;
using vxtest::kApplyButton;

namespace {

// The page tests put this in front of a file name to form the full path an open dialog returns. If
// the call fails, the buffer set up as empty gives an empty string.
std::string CurrentFolder() {
    char dir[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, dir);
    return dir;
}

// The open dialog answers with one path (or is cancelled) and keeps what it was asked.
struct FileDialogAnswers {
    // Requests pile up in call order until the test clears them, so a test that reads entry 0 must
    // clear the list before the next click.
    std::vector<FileDialogRequest> requests;
    std::string path;
    bool chosen = true;
    FileDialogAnswers() {
        // The handler captures this object's address, so the object must stay where it was built
        // for as long as the handler is installed. It reads path and chosen at the moment of the
        // call, which lets a test change the answer between two clicks.
        SetFileDialogHandler([this](const FileDialogRequest& r) {
            requests.push_back(r);
            FileDialogAnswer a;
            a.chosen = chosen;
            // A cancelled answer carries no path at all, whatever path still holds from an earlier
            // click.
            if (chosen) a.paths.push_back(path);
            return a;
        });
    }
    // Removing the handler here keeps a later dialog from calling into a destroyed object, even
    // when a failed ASSERT leaves the test early.
    ~FileDialogAnswers() { SetFileDialogHandler(nullptr); }
};

class FilePages : public DatabaseTest {};

TEST_F(FilePages, EachPageBrowsesItsOwnFolderWithItsTitleAndFilter) {
    struct Case {
        int tab;
        const char* folder;
        const char* title;
        const char* description;
        const char* pattern;
        const char* extension;
    } cases[] = {
        {2, "bmp\\chara_sp\\", "専用bmpの選択", "BitmapFile ( *.bmp )", "*.bmp", "bmp"},
        {7, "bmp\\picture\\", "ビットマップの選択", "BitmapFile ( *.bmp )", "*.bmp", "bmp"},
        {8, "wave", "効果音の選択", "WaveFile ( *.wav )", "*.wav", "wav"},
        {9, "bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )", "*.mid;*.ogg", "mid;ogg"},
    };
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    FileDialogAnswers answers;
    // Every dialog is cancelled, because only the request matters here and no record needs a file.
    answers.chosen = false;
    for (const Case& c : cases) {
        SelectTab(c.tab);
        Click(s->Page(c.tab), IDC_DB_BROWSE);
        // This stops the test unless there was exactly one request, since entry 0 is read next.
        ASSERT_EQ(answers.requests.size(), 1u) << c.tab;
        const FileDialogRequest& r = answers.requests[0];
        EXPECT_EQ(r.kind, FileDialogRequest::Open);
        EXPECT_EQ(r.owner, s->Page(c.tab)->m_hWnd);
        // The folder is compared as an exact string: three of the cases end in a backslash and
        // "wave" does not.
        EXPECT_EQ(r.initialFolder, c.folder);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.filter, (std::vector<std::string>{c.description, c.pattern}));
        EXPECT_EQ(r.defaultExtension, c.extension);
        EXPECT_FALSE(r.multiSelect);
        // The reference r points into this vector and is invalid after the clear, so clearing
        // comes last in the loop.
        answers.requests.clear();
    }
}

TEST_F(FilePages, TheNameFollowsTheChosenFileWhileTheBoxIsTicked) {
    // Record 0 has no row in the list: row 0 is record 1, which is the one selected when the page
    // opens. Three records therefore give two rows.
    Database.m_Bgm.Resize(3);
    Database.m_Bgm.At(1).m_Name = "旧名";
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(9);
    cBgmPage* page = s->m_lpBgm;
    FileDialogAnswers answers;
    Tick(page, IDC_DB_NAME_IS_FILE, true);
    EXPECT_FALSE(Enabled(page, IDC_DB_NAME));
    EXPECT_EQ(Text(page, IDC_DB_NAME), "旧名") << "no extension in an empty path: the name stays";

    // The dialog returns a full path, but the page stores it relative to the current folder.
    answers.path = CurrentFolder() + "\\bgm\\Stage1.ogg";
    Click(page, IDC_DB_BROWSE);
    const std::string path = Text(page, IDC_DB_PATH);
    // Both spellings of the relative path are accepted. The one found is kept and compared with
    // the record below, so box and record must agree on it.
    EXPECT_TRUE(path == "bgm\\Stage1.ogg" || path == ".\\bgm\\Stage1.ogg") << path;
    EXPECT_EQ(Text(page, IDC_DB_NAME), "Stage1");
    EXPECT_FALSE(Enabled(page, IDC_DB_NAME));
    EXPECT_EQ(page->Working().At(1).m_Name, "Stage1");
    EXPECT_EQ(page->Working().At(1).m_Path, path);
    EXPECT_EQ(page->Working().At(1).m_bNameIsFile, 1);

    Tick(page, IDC_DB_NAME_IS_FILE, false);
    EXPECT_TRUE(Enabled(page, IDC_DB_NAME));
    // Unticking only gives the edit back to the user; the name taken from the file stays as the
    // starting text.
    EXPECT_EQ(Text(page, IDC_DB_NAME), "Stage1");
    EXPECT_EQ(page->Working().At(1).m_bNameIsFile, 0);

    // A file without an extension leaves the name as it was, ticked or not.
    Tick(page, IDC_DB_NAME_IS_FILE, true);
    // The new path has no dot to cut at, so the name from the previous file, "Stage1", must
    // survive in both the edit and the record.
    answers.path = CurrentFolder() + "\\bgm\\Noext";
    Click(page, IDC_DB_BROWSE);
    EXPECT_EQ(Text(page, IDC_DB_NAME), "Stage1");
    EXPECT_EQ(page->Working().At(1).m_Name, "Stage1");
    // A long file name is cut to the name's 12 characters.
    answers.path = CurrentFolder() + "\\bgm\\ABCDEFGHIJKLMNOP.mid";
    Click(page, IDC_DB_BROWSE);
    // The file name has 16 letters, A to P, and the first 12 end at L.
    EXPECT_EQ(page->Working().At(1).m_Name, "ABCDEFGHIJKL");
    Shot("database_bgm_name_rule");
}

TEST_F(FilePages, AFileOnAnotherDriveChangesNothing) {
    Database.m_Picture.Resize(3);
    Database.m_Picture.At(1).m_Path = "bmp\\picture\\A.bmp";
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(7);
    FileDialogAnswers answers;
    // No relative path leads from the current folder to another drive, so the page cannot store
    // this file and must keep the old path.
    answers.path = "Q:\\elsewhere\\B.bmp";
    Click(s->m_lpPicture, IDC_DB_BROWSE);
    EXPECT_EQ(Text(s->m_lpPicture, IDC_DB_PATH), "bmp\\picture\\A.bmp");
    EXPECT_EQ(s->m_lpPicture->Working().At(1).m_Path, "bmp\\picture\\A.bmp");
    EXPECT_FALSE(ApplyEnabled()) << "no note to the sheet";
    // Cancelling the dialog is an ordinary command: it ends like any other.
    answers.chosen = false;
    Click(s->m_lpPicture, IDC_DB_BROWSE);
    EXPECT_EQ(s->m_lpPicture->Working().At(1).m_Path, "bmp\\picture\\A.bmp");
    // Apply becomes available although the record is unchanged: it is the command running to its
    // end that enables it, not a difference in the data. The file on the other drive ended the
    // command before that point.
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(FilePages, TheGiantSizeComboFollowsItsBoxAndStoresTwoToTen) {
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(2);
    cCharaSpBmpPage* page = s->m_lpCharaSpBmp;
    EXPECT_FALSE(Enabled(page, IDC_DB_GIANT_SIZE));
    Tick(page, IDC_DB_GIANT, true);
    EXPECT_TRUE(Enabled(page, IDC_DB_GIANT_SIZE));
    struct Case {
        int position;
        int size;
    } cases[] = {{0, 2}, {8, 10}, {3, 5}};
    for (const Case& c : cases) {
        ChooseCombo(page, IDC_DB_GIANT_SIZE, c.position);
        EXPECT_EQ(page->Working().At(1).m_GiantSize, c.size) << c.position;
        EXPECT_EQ(page->Working().At(1).m_bGiant, 1);
    }
    // The text shows the square of the size: 5 times 5 is 25.
    EXPECT_EQ(GetWindowString(GetDlgItem(page->m_hWnd, IDC_DB_GIANT_SIZE)), "×25");
    Shot("database_chara_sp_bmp_giant");
    Tick(page, IDC_DB_GIANT, false);
    EXPECT_FALSE(Enabled(page, IDC_DB_GIANT_SIZE));
    EXPECT_EQ(page->Working().At(1).m_GiantSize, 5) << "a greyed combo keeps its value";
}

// A bitmap that cannot be loaded must not cost more than one box per file, nor the table: the
// path stays as written so that it can be mended, and the charas using it are drawn empty.
TEST_F(FilePages, ApplyRebuildsTheCharaBitmapsAndNamesEachMissingFileOnce) {
    // Three records have a path but only two different files are named, so two boxes are expected,
    // in record order.
    Database.m_BmpCharaExc.Resize(4);
    Database.m_BmpCharaExc.At(1).m_Name = "無い";
    Database.m_BmpCharaExc.At(1).m_Path = "bmp\\chara_sp\\Missing.bmp";
    Database.m_BmpCharaExc.At(2).m_Path = "bmp\\chara_sp\\Missing.bmp";  // the same file again
    Database.m_BmpCharaExc.At(3).m_Path = "bmp\\chara_sp\\Other.bmp";
    // The list starts at a size that does not fit the table, so the 8 entries checked at the end
    // can only come from a rebuild.
    CharaBitmaps.Resize(2);
    // A property sheet normally creates a page's window when its tab is first shown, so the
    // rebuild has to work without the window of the special bitmap page.
    cDatabaseSheet* s = Open();  // tab 2 is never shown
    ASSERT_NE(s, nullptr);
    // The recorder has to exist before OK is pressed, because the boxes come up while that click
    // is being handled.
    BoxRecorder boxes;
    PressSheet(IDOK);
    std::vector<std::string> texts;
    for (const MessageBoxCall& c : boxes.calls) texts.push_back(c.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"bmp\\chara_sp\\Missing.bmp が読み込めません！",
                                               "bmp\\chara_sp\\Other.bmp が読み込めません！"}));
    for (const MessageBoxCall& c : boxes.calls) EXPECT_EQ(c.caption, "エラー");
    // The sheet closed, the table was written with the paths, the charas are drawn empty.
    EXPECT_EQ(sheet(), nullptr);
    CheckedVector<cEdBmpCharaExc> read;
    // The table is read back from its file rather than from memory, which shows that the failed
    // bitmaps did not stop the save.
    ASSERT_EQ(LoadTable(read, cEdDatabase::TablePath(cEdDatabase::kDataDir, kTableBmpCharaExc).c_str()), 1);
    ASSERT_EQ(read.Size(), 4u);
    EXPECT_EQ(read.At(1).m_Path, "bmp\\chara_sp\\Missing.bmp");
    EXPECT_EQ(read.At(3).m_Path, "bmp\\chara_sp\\Other.bmp");
    ASSERT_EQ(CharaBitmaps.Size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(CharaBitmaps.At(i).IsEmpty()) << i;
}

TEST_F(FilePages, PlayDoesNothingOnAnEmptyPathAndReportsWhatCannotPlay) {
    Database.m_Bgm.Resize(3);
    Database.m_Bgm.At(2).m_Path = "bgm\\Missing.ogg";
    Database.m_Sound.Resize(3);
    Database.m_Sound.At(1).m_Path = "wave\\Missing.abc";
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    BoxRecorder boxes;
    SelectTab(9);
    Click(s->m_lpBgm, IDC_DB_PLAY);  // record 1: empty path
    EXPECT_TRUE(boxes.calls.empty());

    SelectRows(s->m_lpBgm, IDC_DB_BGM_LIST, {1});
    // PSM_UNCHANGED withdraws whatever change the earlier commands reported for this page, so
    // Apply is off before the next Play. It is posted, so it takes effect only once the messages
    // are pumped.
    PostMessageA(SheetWnd(), PSM_UNCHANGED, reinterpret_cast<WPARAM>(s->m_lpBgm->m_hWnd), 0);
    vxtest::Pump(WindowManager);
    ASSERT_FALSE(ApplyEnabled());
    Click(s->m_lpBgm, IDC_DB_PLAY);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "読み込み失敗！");
    EXPECT_EQ(boxes.calls[0].caption, "エラー");
    EXPECT_FALSE(ApplyEnabled()) << "the command ended at once";

    // A sound effect that cannot play is reported and the command goes on.
    boxes.calls.clear();
    SelectTab(8);
    // Record 1 is selected when the tab opens and holds the missing file, so no row has to be
    // chosen first.
    Click(s->m_lpSound, IDC_DB_PLAY);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "読み込み失敗！");
    EXPECT_TRUE(ApplyEnabled());
}

// --- The effect-kind pages ------------------------------------------------------------------

class EffectPages : public DatabaseTest {
protected:
    // An empty edit reads as 0, the same as one that shows 0.
    static int Value(cDialog* page, int id) { return atoi(Text(page, id).c_str()); }
    static std::vector<int> Values(cDialog* page) {
        std::vector<int> v;
        for (int id : {IDC_DB_PARAM1, IDC_DB_PARAM2, IDC_DB_PARAM3, IDC_DB_PARAM4, IDC_DB_PARAM5})
            v.push_back(Value(page, id));
        return v;
    }
    // Reads the colour actually on the screen, in the swatch's client coordinates. GetPixel gives
    // CLR_INVALID outside the visible region, so the swatch must be showing and painted first.
    static COLORREF SwatchPixel(cDialog* page, int x, int y) {
        HWND swatch = GetDlgItem(page->m_hWnd, IDC_DB_SWATCH);
        HDC dc = GetDC(swatch);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(swatch, dc);
        return c;
    }
};

TEST_F(EffectPages, ColourChangeGivesItsDefaultsCaptionsAndSwatch) {
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(5);
    cCharaEffectPage* page = s->m_lpCharaEffect;
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page->m_hWnd, IDC_DB_SWATCH)));
    ChooseCombo(page, IDC_DB_EFFECT_KIND, 12);  // "色変化", kind 13
    // Choosing a different kind replaces the parameters with that kind's defaults. The fourth, 16,
    // is the colour, an index into the palette.
    EXPECT_EQ(Values(page), (std::vector<int>{10, 1, 1, 16, 0}));
    EXPECT_EQ(page->Working().At(1).m_Kind, 13);
    EXPECT_EQ(page->Working().At(1).m_Param[3], 16);
    EXPECT_EQ(Text(page, IDC_DB_PARAM1_LABEL), "実行時間(1/10s)");
    EXPECT_EQ(Text(page, IDC_DB_PARAM4_LABEL), "色");
    EXPECT_EQ(Text(page, IDC_DB_PARAM5_LABEL), "");
    EXPECT_TRUE(Enabled(page, IDC_DB_PARAM4));
    EXPECT_FALSE(Enabled(page, IDC_DB_PARAM5));
    // The notes are indexed like the combo, from 0, so kind 13 has note 12.
    EXPECT_EQ(Text(page, IDC_DB_KIND_NOTE), CharaEffectKindNotes[12]);
    ASSERT_TRUE(IsWindowVisible(GetDlgItem(page->m_hWnd, IDC_DB_SWATCH)));
    s->Update(1);
    const RGBQUAD q = m_Pal[16];
    // Three points on the diagonal, from corner to corner of a 32 by 32 square, show that the
    // whole area is filled and not just one spot.
    for (int xy : {0, 15, 31}) EXPECT_EQ(SwatchPixel(page, xy, xy), RGB(q.rgbRed, q.rgbGreen, q.rgbBlue)) << xy;
    // The swatch follows "色".
    Type(page, IDC_DB_PARAM4, "40");
    const RGBQUAD q40 = m_Pal[40];
    // There is no Update between typing and reading: the edit's own change notification must
    // already have repainted the swatch.
    EXPECT_EQ(SwatchPixel(page, 5, 5), RGB(q40.rgbRed, q40.rgbGreen, q40.rgbBlue));
    Shot("database_chara_effect_colour");
    // Another kind hides it and greys what the kind does not use.
    ChooseCombo(page, IDC_DB_EFFECT_KIND, 5);  // "点滅"
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page->m_hWnd, IDC_DB_SWATCH)));
    EXPECT_EQ(Values(page), (std::vector<int>{10, 2, 0, 0, 0}));
    EXPECT_FALSE(Enabled(page, IDC_DB_PARAM3));
}

TEST_F(EffectPages, FocusAndDropDownOfTheKindComboWriteNoDefaults) {
    Database.m_CharaEffect.Resize(3);
    cEdCharaEffect& a = Database.m_CharaEffect.At(1);
    a.m_Kind = 13;
    a.m_Param[0] = 20;
    a.m_Param[1] = 2;
    a.m_Param[2] = 3;
    a.m_Param[3] = 100;
    cEdCharaEffect& b = Database.m_CharaEffect.At(2);
    b.m_Kind = 6;
    b.m_Param[0] = 55;
    b.m_Param[1] = 7;
    // This copy is taken before the window opens, to compare the whole record after Apply.
    const cEdCharaEffect second = b;
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(5);
    cCharaEffectPage* page = s->m_lpCharaEffect;
    SelectRows(page, IDC_DB_CHARA_EFFECT_LIST, {1});
    // The page remembers the kind of the selected record. Position 5 means kind 6, so the choice
    // below matches the remembered kind and must not count as a change.
    EXPECT_EQ(page->RememberedKind(), 6);
    Command(page, IDC_DB_EFFECT_KIND, CBN_SETFOCUS);
    Command(page, IDC_DB_EFFECT_KIND, CBN_DROPDOWN);
    ChooseCombo(page, IDC_DB_EFFECT_KIND, 5);  // the same kind chosen again
    Command(page, IDC_DB_EFFECT_KIND, CBN_CLOSEUP);
    Command(page, IDC_DB_EFFECT_KIND, CBN_KILLFOCUS);
    // Had the defaults of kind 6 been written, the boxes would show 10 and 2 instead of 55 and 7.
    EXPECT_EQ(Values(page), (std::vector<int>{55, 7, 0, 0, 0}));
    PressSheet(kApplyButton);
    EXPECT_TRUE(Database.m_CharaEffect.At(2) == second);
    EXPECT_EQ(Database.m_CharaEffect.At(1).m_Param[3], 100);
}

TEST_F(EffectPages, ValuesClampOnlyToTheirOwnKindsRanges) {
    Database.m_CharaEffect.Resize(5);
    // Parameter 0 gets a plain 10, then the one under test is set; p counts from 0, so p = 1 is
    // the second edit, IDC_DB_PARAM2.
    auto set = [](int i, int kind, int p, int v) {
        Database.m_CharaEffect.At(i).m_Kind = kind;
        Database.m_CharaEffect.At(i).m_Param[0] = 10;
        Database.m_CharaEffect.At(i).m_Param[p] = v;
    };
    set(1, 13, 1, 3);    // 開始合成度 1..4
    set(2, 6, 1, 50);    // 点滅間隔 1..9999
    set(3, 12, 3, -10);  // ズレX -16..16
    set(4, 13, 1, 9);    // outside its own 1..4
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(5);
    cCharaEffectPage* page = s->m_lpCharaEffect;
    struct Case {
        int row, id, shown;
    } cases[] = {{1, IDC_DB_PARAM2, 50}, {2, IDC_DB_PARAM4, -10}, {3, IDC_DB_PARAM2, 4}, {0, IDC_DB_PARAM2, 3}};
    for (const Case& c : cases) {
        SelectRows(page, IDC_DB_CHARA_EFFECT_LIST, {c.row});
        EXPECT_EQ(Value(page, c.id), c.shown) << c.row;
    }
    // Selecting records changes none of them.
    EXPECT_EQ(page->Working().At(4).m_Param[1], 9);
    EXPECT_EQ(page->Working().At(3).m_Param[3], -10);
}

TEST_F(EffectPages, AfterAPasteTheCaptionsFollowThePastedKind) {
    Database.m_ScrEffect.Resize(3);
    Database.m_ScrEffect.At(1).m_Kind = 13;  // モザイク
    Database.m_ScrEffect.At(2).m_Kind = 1;
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(6);
    cScreenEffectPage* page = s->m_lpScreenEffect;
    // The captions are taken from the page itself, so the test depends on the kinds and not on the
    // exact wording.
    const std::string mosaic1 = Text(page, IDC_DB_PARAM1_LABEL);
    SelectRows(page, IDC_DB_SCREEN_EFFECT_LIST, {1});
    const std::string move1 = Text(page, IDC_DB_PARAM1_LABEL);
    SelectRows(page, IDC_DB_SCREEN_EFFECT_LIST, {0});
    HWND list = GetDlgItem(page->m_hWnd, IDC_DB_SCREEN_EFFECT_LIST);
    SetFocus(list);
    // The 1 is the notification code WM_COMMAND carries when it comes from an accelerator key.
    Command(page, ID_LIST1_COPY, 1);
    SelectRows(page, IDC_DB_SCREEN_EFFECT_LIST, {1});
    // The captions must first belong to kind 1, or finding those of kind 13 after the paste would
    // prove nothing.
    ASSERT_EQ(Text(page, IDC_DB_PARAM1_LABEL), move1);
    SetFocus(list);
    Command(page, ID_LIST1_PASTE, 1);
    // Three records become four, and index 2, the place of the selected row 1, now holds the
    // copied kind 13 instead of 1.
    ASSERT_EQ(page->Working().Size(), 4u);
    EXPECT_EQ(page->Working().At(2).m_Kind, 13);
    EXPECT_EQ(Text(page, IDC_DB_PARAM1_LABEL), mosaic1);
    EXPECT_EQ(page->RememberedKind(), 13);
    Shot("database_screen_effect_paste");
}

TEST_F(EffectPages, AKindOutsideTheCatalogueShowsNoCaptionsAndKeepsItsValues) {
    Database.m_CharaEffect.Resize(2);
    // Combo position 0 stands for kind 1, so kind 0 has no entry and no parameter ranges; that is
    // why -500 is shown as it is.
    Database.m_CharaEffect.At(1).m_Kind = 0;
    Database.m_CharaEffect.At(1).m_Param[0] = -500;
    Database.m_CharaEffect.At(1).m_Param[3] = 300;
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(5);
    cCharaEffectPage* page = s->m_lpCharaEffect;
    EXPECT_EQ(Text(page, IDC_DB_KIND_NOTE), "");
    EXPECT_EQ(Text(page, IDC_DB_PARAM1_LABEL), "");
    EXPECT_FALSE(Enabled(page, IDC_DB_PARAM1));
    EXPECT_EQ(Value(page, IDC_DB_PARAM1), -500);
    s->Update(1);  // no swatch, nothing read from the palette
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page->m_hWnd, IDC_DB_SWATCH)));
    // Editing the name gives Apply something to store. Only the name may differ afterwards; the
    // odd kind and its parameters must come through untouched.
    Type(page, IDC_DB_NAME, "壊れ");
    PressSheet(kApplyButton);
    EXPECT_EQ(Database.m_CharaEffect.At(1).m_Kind, 0);
    EXPECT_EQ(Database.m_CharaEffect.At(1).m_Param[3], 300);
    EXPECT_EQ(Database.m_CharaEffect.At(1).m_Name, "壊れ");
}

}  // namespace
