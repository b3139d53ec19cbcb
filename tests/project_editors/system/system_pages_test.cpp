// The six pages of the system settings sheet under Wine: every binding reaches its field of the
// system record through OK, the enable rules as the user meets them, the font sample, the music
// rows and previews, the sound browse and preview, the text limits and the option-file keys.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "tests/common/label_fit.h"
#include "tests/project_editors/settings_sheet_fixture.h"

using vxtest::BoxRecorder;
using vxtest::FileDialogAnswers;
using vxtest::SettingsSheetTest;

namespace {

// Drives the system settings sheet the way a user does and checks each edit at up to three places:
// the page's controls, the System record in memory, and the record read back from its file. The
// first test is a table: every row gets default records, its own sheet, its edits, its checks, and
// then OK. The later tests look at what a stored record cannot show, such as clipped text, the
// font sample and the previews, and two of them end with Cancel to prove that the record kept its
// values.
class SystemPages : public SettingsSheetTest {
protected:
    // Asks the main window for the sheet each time instead of keeping a handle, because the sheet
    // goes away at OK or Cancel and the next open makes another. Null while no sheet is open.
    HWND SheetWnd() const { return systemSheet() ? systemSheet()->m_hWnd : nullptr; }
    // Needs an open sheet. A property sheet normally creates a page's window when its tab is first
    // selected, so the selection comes first; before that the page object may have no controls to
    // send messages to.
    cSystemPage* Show(int tab) {
        SelectTab(SheetWnd(), tab);
        return systemSheet()->Page(tab);
    }
    // OK, then the record as the file holds it.
    cEdSystem OkAndRead() {
        // PressSheet pumps messages until they settle, so the sheet has had time to close and the
        // main window to drop its pointer before the next line looks.
        PressSheet(SheetWnd(), IDOK);
        // EXPECT and not ASSERT: gtest's fatal checks return without a value, which a function
        // returning a record cannot do.
        EXPECT_EQ(systemSheet(), nullptr);
        // A separate record, not the global System, so the values checked have really been through
        // the file.
        cEdSystem read;
        EXPECT_EQ(read.Load(Names.system[0].c_str()), 1);
        return read;
    }
};

// The user's edits on one page, what the page shows then, and what OK stores. Each case runs on
// a fresh record (or the one `prepare` makes) in a sheet of its own.
struct PageCase {
    // Printed with each failure through SCOPED_TRACE, which is how a failing row is told from the
    // others.
    const char* name;
    // Zero-based tab. Control ids are unique only within a page: 1327 is an infinite-lives box on
    // tab 1, the score edit on tab 0 and a stock box on tab 2.
    int tab;
    // Runs after System and Database are back at their defaults, so it sets only what differs.
    // Like the other three steps it may be null.
    std::function<void()> prepare;                         // the record before the sheet opens
    // May hold checks of its own for states that later edits in the same case change again, such
    // as a control's state on opening.
    std::function<void(cSystemPage*)> act;                 // what the user does
    // Runs before OK, while the page's window still exists.
    std::function<void(cSystemPage*)> shows;               // what the page shows afterwards
    std::function<void(const cEdSystem&)> stored;          // the record read back from the file
};

TEST_F(SystemPages, EditsShowTheirRulesAndReachTheFile) {
    const PageCase cases[] = {
        {"fresh record: three infinite boxes on, the lives edits disabled at 5", 1, nullptr, nullptr,
         [](cSystemPage* p) {
             for (int box : {1327, 1328, 1344}) EXPECT_TRUE(Ticked(p, box)) << box;
             for (int edit : {1321, 1330, 1337}) {
                 EXPECT_FALSE(Enabled(p, edit)) << edit;
                 EXPECT_EQ(Text(p, edit), "5") << edit;
             }
         },
         [](const cEdSystem& s) { EXPECT_EQ(s.m_InitialLives.At(0), 5); }},
        {"shared lives off turns both story boxes off and disables them", 1, nullptr,
         [](cSystemPage* p) { Tick(p, 1320, false); },
         [](cSystemPage* p) {
             // Only the shared-lives box was touched; the two story boxes must follow by the
             // page's own rule, and all three must be stored as 0.
             for (int box : {1356, 1358}) {
                 EXPECT_FALSE(Ticked(p, box)) << box;
                 EXPECT_FALSE(Enabled(p, box)) << box;
             }
         },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_bStoryLivesShared, 0);
             EXPECT_EQ(s.m_bBackToMapOnDeath, 0);
             EXPECT_EQ(s.m_bLivesOnMap, 0);
         }},
        {"lives typed as 150 are stored as 99; the infinite box off enables the edit", 1, nullptr,
         [](cSystemPage* p) {
             Tick(p, 1328, false);
             Type(p, 1330, "150");
             // Setting the text moves no focus, so the notification a user causes by leaving the
             // edit is sent by hand. After it the edit must show 99 instead of 150.
             Command(p, 1330, EN_KILLFOCUS);
         },
         [](cSystemPage* p) {
             EXPECT_TRUE(Enabled(p, 1330));
             EXPECT_EQ(Text(p, 1330), "99");
         },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_InitialLives.At(1), 99);
             EXPECT_EQ(s.m_InfiniteLives.At(1), 0);
         }},
        {"ranking off disables its five columns, which keep their flags", 1, nullptr,
         [](cSystemPage* p) {
             Tick(p, 1333, false);
             // Turned off last, so the column box above is changed while it is still enabled.
             // Column 1 must then store 0 and the untouched column 0 must keep its 1, which shows
             // that the ranking box only disables the columns.
             Tick(p, 1335, false);
         },
         [](cSystemPage* p) {
             for (int box : {1332, 1333, 1334, 1352, 1353}) EXPECT_FALSE(Enabled(p, box)) << box;
         },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_ModeRankings.At(1).m_bRanking, 0);
             EXPECT_EQ(s.m_ModeRankings.At(1).m_Columns.At(1), 0);
             EXPECT_EQ(s.m_ModeRankings.At(1).m_Columns.At(0), 1);
         }},
        {"1UP at stage clear off disables the score edit, whose value is still stored", 0, nullptr,
         [](cSystemPage* p) {
             Tick(p, 1357, true);
             Type(p, 1327, "2500");
             Tick(p, 1357, false);
         },
         [](cSystemPage* p) { EXPECT_FALSE(Enabled(p, 1327)); },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_b1UpOnClear, 0);
             EXPECT_EQ(s.m_ScorePerLife, 2500);
         }},
        {"font position 100 is stored as 100; a fresh record shows position 60", 0, nullptr,
         [](cSystemPage* p) {
             // Checked here because the choice of position 100 below replaces the starting
             // selection. The combo position is itself the stored number.
             EXPECT_EQ(Selected(p, 1454), 60);
             EXPECT_EQ(ComboRow(p, 1454, 60), "ＭＳ Ｐゴシック");
             Choose(p, 1454, 100);
         },
         [](cSystemPage* p) { EXPECT_EQ(ComboRow(p, 1454, 100), "メイリオ"); },
         [](const cEdSystem& s) { EXPECT_EQ(s.m_Font, 100); }},
        {"a stock box off disables its reset box; rows 11 and 12 start ticked and disabled", 2, nullptr,
         [](cSystemPage* p) {
             // These start disabled but ticked, and the tick still has to reach the file: index 11
             // is read back as 1.
             for (int box : {1468, 1469}) {
                 EXPECT_TRUE(Ticked(p, box)) << box;
                 EXPECT_FALSE(Enabled(p, box)) << box;
             }
             EXPECT_TRUE(Enabled(p, 1457));
             Tick(p, 1457, true);
             // The reset box was ticked just before; turning its stock box off must disable it
             // without clearing it, so the file holds 0 for the stock target and 1 for the reset.
             Tick(p, 1327, false);
         },
         [](cSystemPage* p) { EXPECT_FALSE(Enabled(p, 1457)); },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_StockTargets.At(0), 0);
             EXPECT_EQ(s.m_ResetAfterDeath.At(0), 1);
             EXPECT_EQ(s.m_ResetAfterDeath.At(11), 1);
         }},
        {"format 0 disables the colour edits, whose values are stored", 2, nullptr,
         [](cSystemPage* p) {
             EXPECT_FALSE(Enabled(p, 1410));
             Choose(p, 1409, 1);
             EXPECT_TRUE(Enabled(p, 1410));
             Type(p, 1410, "10");
             Type(p, 1412, "177");
             Type(p, 1414, "300");
             // The focus notification again stands for leaving the edit: 300 goes in and 255 is
             // stored, while 10 and 177 are within range and stay as typed.
             Command(p, 1414, EN_KILLFOCUS);
             // Back to format 0 after the colours are in, so the stored 10, 177 and 255 come from
             // edits that are disabled at OK.
             Choose(p, 1409, 0);
         },
         [](cSystemPage* p) {
             for (int edit : {1410, 1412, 1414}) EXPECT_FALSE(Enabled(p, edit)) << edit;
         },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_ColorMode, 0);
             EXPECT_EQ(s.m_TransparentColor[0], 10);
             EXPECT_EQ(s.m_TransparentColor[1], 177);
             EXPECT_EQ(s.m_TransparentColor[2], 255);
         }},
        {"sound paths and music choices with their loop boxes", 2,
         [] {
             // Filled before the sheet opens so the combos can list it. Row 0 is "なし" and the
             // names start at row 1, so a combo row equals the entry's index and choosing row 2
             // stores 2.
             Database.m_Bgm.Resize(3);
             Database.m_Bgm.At(1).m_Name = "森";
             Database.m_Bgm.At(2).m_Name = "海";
         },
         [](cSystemPage* p) {
             Type(p, 1355, "wave\\cursor.wav");
             Type(p, 1405, "wave\\rank.wav");
             Choose(p, 1404, 2);
             Tick(p, 1456, false);
         },
         [](cSystemPage* p) {
             EXPECT_EQ(ComboRow(p, 1349, 0), "なし");
             EXPECT_EQ(ComboRow(p, 1349, 1), "001 森");
             EXPECT_EQ(ComboRow(p, 1404, 2), "002 海");
         },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_SoundPaths.At(0), "wave\\cursor.wav");
             EXPECT_EQ(s.m_SoundPaths.At(16), "wave\\rank.wav");
             EXPECT_EQ(s.m_Music.At(3), 2);
             EXPECT_EQ(s.m_MusicLoop.At(3), 0);
             EXPECT_EQ(s.m_MusicLoop.At(0), 1);
         }},
        {"symbol on for HP disables its label, not 数値を表示", 3, nullptr,
         [](cSystemPage* p) {
             // The symbol goes off and on again to see the label edit change both ways; the
             // default state alone would not show that the box drives it.
             Tick(p, 1365, false);
             EXPECT_TRUE(Enabled(p, 1004));
             Tick(p, 1365, true);
             Tick(p, 1369, true);
         },
         [](cSystemPage* p) {
             EXPECT_FALSE(Enabled(p, 1004));
             EXPECT_TRUE(Enabled(p, 1369));
         },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_StatusItems.At(2).m_bSymbol, 1);
             EXPECT_EQ(s.m_StatusItems.At(2).m_bShowNumber, 1);
         }},
        {"表示 off for スコア disables its symbol box, label and digits; their values stay", 3, nullptr,
         [](cSystemPage* p) {
             // With the symbol off the label can be edited. The item itself is hidden only after
             // the label and digits are typed, so their stored values show that hiding it does not
             // erase them.
             Tick(p, 1362, false);
             Type(p, 1003, "得点");
             Type(p, 1363, "7");
             Tick(p, 1361, false);
         },
         [](cSystemPage* p) {
             for (int id : {1362, 1003, 1363}) EXPECT_FALSE(Enabled(p, id)) << id;
         },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_StatusItems.At(1).m_bShown, 0);
             EXPECT_EQ(s.m_StatusItems.At(1).m_Label, "得点");
             EXPECT_EQ(s.m_StatusItems.At(1).m_MaxDigits, 7);
         }},
        {"a menu entry whose box is off keeps its text", 3, nullptr,
         [](cSystemPage* p) {
             Type(p, 1008, "つづける");
             Tick(p, 1375, false);
         },
         [](cSystemPage* p) {
             EXPECT_FALSE(Enabled(p, 1008));
             EXPECT_EQ(Text(p, 1008), "つづける");
             EXPECT_EQ(Text(p, 1017), "カラー");
             EXPECT_EQ(Text(p, 1022), "もどる");
         },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_TitleMenu.At(1).m_bShown, 0);
             EXPECT_EQ(s.m_TitleMenu.At(1).m_Text, "つづける");
         }},
        {"a ninth character in term 0 is refused; term 16 takes 24", 4, nullptr,
         [](cSystemPage* p) {
             // Nine characters for a limit of eight, then 25 for a limit of 24; each edit must
             // lose just its last one. An edit control's own length limit does not apply to text
             // set by message, so the page has to enforce this.
             Type(p, 1375, "ワールドマップ一覧");
             Type(p, 1391, "０１２３４５６７８９０１２３４５６７８９０１２３４");
         },
         [](cSystemPage* p) {
             EXPECT_EQ(Text(p, 1375), "ワールドマップ一");
             EXPECT_EQ(Text(p, 1391), "０１２３４５６７８９０１２３４５６７８９０１２３");
         },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_Terms.At(0), "ワールドマップ一");
             EXPECT_EQ(s.m_Terms.At(27), "F3キーでランキングへ登録");
         }},
        {"a key of kind 1 shows its text, kind 0 its number, another kind stays as read", 5,
         [] {
             System.m_IniKeys.At(5).m_DefText = "stage\\first.stg4_511";
             // A kind that is neither 0 nor 1. Its number is still shown, and OK must write the 7
             // back instead of turning it into a kind the page knows.
             System.m_IniKeys.At(2).m_Kind = 7;
             System.m_IniKeys.At(2).m_DefNumber = 16;
         },
         [](cSystemPage* p) {
             Type(p, 1418, "UseD3D");
             Type(p, 1423, "1");
         },
         [](cSystemPage* p) {
             EXPECT_EQ(Text(p, 1433), "stage\\first.stg4_511");
             EXPECT_EQ(Text(p, 1428), "16");
             EXPECT_EQ(Text(p, 1430), "2");
         },
         [](const cEdSystem& s) {
             EXPECT_EQ(s.m_IniKeys.At(0).m_Key, "UseD3D");
             EXPECT_EQ(s.m_IniKeys.At(0).m_DefNumber, 1);
             EXPECT_EQ(s.m_IniKeys.At(5).m_Kind, 1);
             EXPECT_EQ(s.m_IniKeys.At(5).m_DefText, "stage\\first.stg4_511");
             EXPECT_EQ(s.m_IniKeys.At(2).m_Kind, 7);
             EXPECT_EQ(s.m_IniKeys.At(2).m_DefNumber, 16);
         }},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // OK in the previous case left its edits in the record, so both globals start over;
        // otherwise the cases would depend on their order.
        System.SetDefaults();
        Database.SetDefaults();
        if (c.prepare) c.prepare();
        ASSERT_NE(OpenSystem(), nullptr);
        cSystemPage* page = Show(c.tab);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->m_hWnd, nullptr);
        // An empty std::function throws when called, hence the test before each step.
        if (c.act) c.act(page);
        if (c.shows) c.shows(page);
        // Closes the sheet as well, so the next case can open its own.
        const cEdSystem read = OkAndRead();
        if (c.stored) c.stored(read);
    }
}

TEST_F(SystemPages, TheMenuAndTermEditsShowTheirDefaultTextsWhole) {
    System.SetDefaults();
    ASSERT_NE(OpenSystem(), nullptr);
    for (int tab : {3, 4}) {
        cSystemPage* page = Show(tab);
        ASSERT_NE(page, nullptr);
        // Looks for edits too small for their text, which the stored values could never reveal.
        // The sheet stays open at the end and the fixture's TearDown deletes it.
        const std::vector<vxtest::CutText> cut = vxtest::FindCutEdits(page->m_hWnd);
        EXPECT_TRUE(cut.empty()) << "page " << tab + 1 << "\n" << vxtest::Describe(cut);
    }
}

TEST_F(SystemPages, TheFontSampleFollowsTheComboAndLeavesNoFontBehind) {
    ASSERT_NE(OpenSystem(), nullptr);
    auto* page = static_cast<cSystemPage1*>(systemSheet()->Page(0));
    // Kept by reference, so each later pixel count and font handle is read from the surface as the
    // latest choice left it.
    const cSurface& sample = page->Sample().Back();
    ASSERT_EQ(sample.Width(), 430);
    ASSERT_EQ(sample.Height(), 19);
    // Counts the text's pixels, which works for whatever font is chosen. The black corner checked
    // below, at 429, 18 in a 430 by 19 surface, shows that the background is not white.
    auto whitePixels = [&] {
        int n = 0;
        for (int y = 0; y < sample.Height(); ++y)
            for (int x = 0; x < sample.Width(); ++x)
                if (vxtest::SurfacePixel(sample, x, y) == RGB(255, 255, 255)) ++n;
        return n;
    };
    EXPECT_EQ(vxtest::SurfacePixel(sample, 429, 18), RGB(0, 0, 0));
    EXPECT_GT(whitePixels(), 50);
    // The sample follows the combo before any Apply, and the record is untouched.
    Choose(page, 1454, 100);
    EXPECT_GT(whitePixels(), 50);
    EXPECT_EQ(System.m_Font, kDefaultFont);

    // Each sample makes a font; the one before it is gone by then, so only the last one lives.
    std::set<HFONT> made;
    // Goes through positions 0 to 121 eight times and then 0 to 23, ending on position 23. GDI may
    // hand out a freed handle value again, so the set can hold fewer than 1000 entries.
    for (int i = 0; i < 1000; ++i) {
        Choose(page, 1454, i % 122);
        made.insert(sample.Font());
    }
    const HFONT current = sample.Font();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(GetObjectType(current), static_cast<DWORD>(OBJ_FONT));
    int alive = 0;
    // GetObjectType gives 0 for a handle that no longer exists, so a font that was never deleted
    // is counted here. The last one is left out because the sample still uses it.
    for (HFONT font : made)
        if (font != current && GetObjectType(font) != 0) ++alive;
    EXPECT_EQ(alive, 0) << made.size() << " fonts made";
    PressSheet(SheetWnd(), IDCANCEL);
}

TEST_F(SystemPages, MusicPreviewPlaysTheChosenEntryAndReportsOneThatDoesNot) {
    // Entry 1 names a file that plays and entry 2 one that does not exist, so the same preview
    // action can be seen to succeed and to fail.
    Database.m_Bgm.Resize(3);
    Database.m_Bgm.At(1).m_Name = "鳴る";
    Database.m_Bgm.At(1).m_Path = vxtest::PlayableMusic();
    Database.m_Bgm.At(2).m_Name = "無い";
    Database.m_Bgm.At(2).m_Path = "bgm\\missing.ogg";
    ASSERT_NE(OpenSystem(), nullptr);
    cSystemPage* page = Show(2);
    BoxRecorder boxes;
    // Row "なし": nothing plays, nothing is said.
    Choose(page, 1352, 0);
    Click(page, 1351);
    EXPECT_EQ(BgmManager.CurrentSlot(), -1);
    Choose(page, 1352, 1);
    Click(page, 1351);
    // The fixture sets the music manager up with a single slot, so a playing preview is in slot 0;
    // -1 above means that none is current.
    EXPECT_EQ(BgmManager.CurrentSlot(), 0);
    // Still no box at this point, so the single one counted below belongs to the missing file.
    EXPECT_TRUE(boxes.calls.empty());
    Choose(page, 1354, 2);
    Click(page, 1353);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "読み込み失敗！");
    EXPECT_EQ(boxes.calls[0].caption, "エラー");
    PressSheet(SheetWnd(), IDCANCEL);
    // Cancel keeps the stored choices.
    EXPECT_EQ(System.m_Music.At(1), 0);
}

TEST_F(SystemPages, SoundPreviewAndBrowse) {
    ASSERT_NE(OpenSystem(), nullptr);
    cSystemPage* page = Show(2);
    {
        BoxRecorder boxes;
        // An empty edit: nothing at all.
        Click(page, 1357);
        EXPECT_TRUE(boxes.calls.empty());
        // A path of a missing file, typed and not yet applied.
        Type(page, 1358, "wave\\missing.wav");
        // The preview has to take the path from the edit, since the record does not have it yet.
        Click(page, 1360);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, "読み込み失敗！");
        EXPECT_EQ(boxes.calls[0].caption, "エラー");
    }
    {
        FileDialogAnswers answers;
        // An absolute path below the current folder, which the page must shorten to wave\jump.wav
        // before showing it.
        answers.path = GetCurrentFolder() + "\\wave\\jump.wav";
        Click(page, 1362);
        ASSERT_EQ(answers.requests.size(), 1u);
        const FileDialogRequest& r = answers.requests[0];
        EXPECT_EQ(r.initialFolder, "wave\\");
        EXPECT_EQ(r.title, "効果音の選択");
        ASSERT_EQ(r.filter.size(), 2u);
        EXPECT_EQ(r.filter[0], "WaveFile ( *.wav )");
        EXPECT_EQ(r.filter[1], "*.wav");
        EXPECT_EQ(r.defaultExtension, "wav");
        EXPECT_EQ(vxtest::WithoutDotSlash(Text(page, 1361)), "wave\\jump.wav");
        // A file on another drive has no relative path: the edit keeps its text.
        answers.path = "Q:\\elsewhere\\far.wav";
        // The handler reads the path and the chosen flag at each call, so changing the members is
        // enough to change the next answer.
        Click(page, 1362);
        EXPECT_EQ(vxtest::WithoutDotSlash(Text(page, 1361)), "wave\\jump.wav");
        // Cancelled: the same.
        answers.chosen = false;
        Click(page, 1362);
        EXPECT_EQ(vxtest::WithoutDotSlash(Text(page, 1361)), "wave\\jump.wav");
    }
    // The record gets the path only at Apply; Cancel drops it.
    EXPECT_EQ(System.m_SoundPaths.At(2), "");
    PressSheet(SheetWnd(), IDCANCEL);
    EXPECT_EQ(System.m_SoundPaths.At(2), "");
    // Index 1 is the path typed for the failed preview and index 2 the browsed one; neither may
    // survive Cancel.
    EXPECT_EQ(System.m_SoundPaths.At(1), "");
}

}  // namespace
