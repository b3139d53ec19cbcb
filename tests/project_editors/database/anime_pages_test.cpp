// The two animation pages of the database window (the basic animation sets and the animations)
// and the anime pattern dialog under Wine: the previews' pixels over idle passes on a fixture
// chara sheet whose frame columns have distinct colours, the sample rule, the slots and the
// pattern dialog opened from either page, driven with the messages of the user's clicks.
#include <gtest/gtest.h>

#include <vector>

#include "common/win/surface.h"
#include "project_editors/database/anime_pattern_dialog.h"
#include "project_editors/database/logic/database_row_text.h"
#include "shell/project_graphics.h"
#include "stage_editor/cell_drawing.h"
#include "tests/project_editors/database/database_fixture.h"
#include "tests/project_editors/database/row_dialog_answer.h"

using vxtest::DatabaseTest;
using vxtest::kApplyButton;
using vxtest::PressDialogButton;
using vxtest::SurfacePixel;
using vxtest::WhenRowDialogShows;

namespace {

constexpr int kFrameColumns = 40;

// The colour of frame column f on the fixture sheet.
COLORREF FrameColour(int f) { return RGB(10 + 5 * f, 250 - 5 * f, 128); }

// The frame a preview shows, from the colour at its centre (-1: none of the fixture's).
int ShownFrame(cCtrlBitmap* picture) {
    if (!picture || picture->Back().IsEmpty()) return -2;
    const COLORREF c = SurfacePixel(picture->Back(), 16, 16);
    for (int f = 0; f < kFrameColumns; ++f)
        if (FrameColour(f) == c) return f;
    return -1;
}

cEdAnime Animation(int kind, int number, int start, std::vector<std::pair<int, int>> frames) {
    cEdAnime a;
    a.m_SampleKind = static_cast<int8_t>(kind);
    a.m_SampleNo = static_cast<int16_t>(number);
    a.m_SampleStart = static_cast<int16_t>(start);
    a.m_Frames.Clear();
    for (const auto& f : frames) {
        cEdAnimeFrame frame;
        frame.m_Frame = f.first;
        frame.m_Time = f.second;
        a.m_Frames.PushBack(frame);
    }
    return a;
}

class AnimePages : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Chara sheet 1 (numbers 1..14): every frame column in its own colour.
        m_SavedSheet = CommonGraphics[kGraphicChara];
        cSurface& sheet = CommonGraphics[kGraphicChara];
        ASSERT_EQ(sheet.Create(32 * kFrameColumns, 32 * 15, 32, 0), 1);
        for (int y = 0; y < sheet.Height(); ++y) {
            BYTE* row = sheet.Pixels() + static_cast<size_t>(y) * sheet.Stride();
            for (int x = 0; x < sheet.Width(); ++x) {
                const COLORREF c = FrameColour(x / 32);
                row[4 * x] = GetBValue(c);
                row[4 * x + 1] = GetGValue(c);
                row[4 * x + 2] = GetRValue(c);
            }
        }
        AnimPreview.Load(AnimTable());
    }
    void TearDown() override {
        DatabaseTest::TearDown();
        CommonGraphics[kGraphicChara] = m_SavedSheet;
        AnimPreview.Load(AnimTable());
    }

    // The frame shown after each of n idle passes.
    std::vector<int> Passes(cDatabaseSheet* s, cCtrlBitmap* picture, int n) {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            s->Update(1);
            shown.push_back(ShownFrame(picture));
        }
        return shown;
    }
    static std::vector<int> Run(std::vector<std::pair<int, int>> runs) {
        std::vector<int> v;
        for (const auto& r : runs) v.insert(v.end(), static_cast<size_t>(r.second), r.first);
        return v;
    }
    static void SelectSingle(cDialog* page, int listId, int row) {
        SendMessageA(GetDlgItem(page->m_hWnd, listId), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        Command(page, listId, LBN_SELCHANGE);
    }

    cSurface m_SavedSheet;
};

// --- the previews ----------------------------------------------------------------------------

TEST_F(AnimePages, AnimationTabPlaysTwelveTicksOfThreeAndSixOfFiveFromTheFirstCall) {
    Database.m_Anime.Resize(2);
    Database.m_Anime.At(1) = Animation(1, 1, 0, {{3, 2}, {5, 1}});
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(1);
    cAnimePage* page = s->m_lpAnime;
    vxtest::DatabaseTest::SelectRows(page, IDC_DB_ANIME_LIST, {0});  // a command loads the record's animation
    // No redraw on messages: the load is not drawn, so the first pass already counts a tick.
    EXPECT_EQ(Passes(s, page->Picture(), 36), Run({{3, 11}, {5, 6}, {3, 12}, {5, 6}, {3, 1}}));
    Shot("database_tab1_anime");
}

TEST_F(AnimePages, AnimeSetTabCountsTheFrameDrawnAtLoadAndAddsTheFlyingOffsetOnlyToFlyingSlots) {
    cEdAnimeSet set;
    set.m_FlyOffset = 4;
    for (int slot = 0; slot < 4; ++slot) {
        cEdAnime a = Animation(1, 1, 0, {{3, 2}, {5, 1}});
        a.m_Name = set.m_Slots.At(slot).m_Name;
        set.m_Slots.At(slot) = a;
    }
    Database.m_AnimeSet.Clear();
    Database.m_AnimeSet.PushBack(set);
    Database.m_Anime.Resize(2);
    Database.m_Anime.At(1) = Animation(1, 1, 0, {{7, 1}});
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    cAnimeSetPage* page = s->m_lpAnimeSet;
    const struct {
        int slot;
        int offset;
    } cases[] = {{0, 0}, {1, 0}, {2, 4}, {3, 4}};
    for (const auto& c : cases) {
        SelectSingle(page, IDC_DB_SLOT_LIST, c.slot);
        ASSERT_EQ(page->SlotRow(), c.slot);
        // The redraw after the command shows the loaded animation's first frame: it is the first
        // of that frame's twelve.
        EXPECT_EQ(ShownFrame(page->Picture()), 3 + c.offset) << c.slot;
        EXPECT_EQ(Passes(s, page->Picture(), 30),
                  Run({{3 + c.offset, 11}, {5 + c.offset, 6}, {3 + c.offset, 12}, {5 + c.offset, 1}}))
            << "slot " << c.slot;
    }
    Shot("database_tab0_anime_set");

    // The animation tab goes on playing what tab 0 loaded last, with no flying offset and on its
    // own sample, until its first command.
    SelectSingle(page, IDC_DB_SLOT_LIST, 2);
    SelectTab(1);
    EXPECT_EQ(Passes(s, s->m_lpAnime->Picture(), 12), Run({{3, 11}, {5, 1}}));
}

TEST_F(AnimePages, AFramelessAnimationShowsItsStartFrameAndEveryPassReturns) {
    Database.m_Anime.Resize(3);
    Database.m_Anime.At(1) = Animation(1, 1, 0, {{3, 2}, {5, 1}});
    Database.m_Anime.At(2) = Animation(1, 1, 6, {});
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(1);
    cAnimePage* page = s->m_lpAnime;
    vxtest::DatabaseTest::SelectRows(page, IDC_DB_ANIME_LIST, {1});
    EXPECT_TRUE(AnimPreview.Table().Empty());
    EXPECT_EQ(Passes(s, page->Picture(), 20), Run({{6, 20}}));
    // Times read from a file are brought into 1..9999 before they become ticks.
    cEdAnime odd = Animation(1, 1, 0, {{2, 0}, {4, -7}, {6, 20000}, {-3, 1}});
    const AnimTable table = AnimPreviewTable(odd);
    ASSERT_EQ(table.Size(), 1u);
    const AnimSequence& steps = table.At(0);
    ASSERT_EQ(steps.Size(), 5u);
    EXPECT_EQ(steps.At(0).duration, 6);
    EXPECT_EQ(steps.At(1).duration, 6);
    EXPECT_EQ(steps.At(2).duration, 9999 * 6);
    EXPECT_EQ(steps.At(3).value, 0) << "a negative pattern is no control step";
    EXPECT_EQ(steps.At(4).value, kAnimLoop);
}

// --- the sample rule -------------------------------------------------------------------------

TEST_F(AnimePages, TheSampleKindSetsTheRangesAndGreysWhatDoesNotApply) {
    Database.m_Anime.Resize(2);
    Database.m_Anime.At(1) = Animation(1, 1, 0, {{0, 1}});
    struct Case {
        int kind;
        int bmpTable;  // length of the applied special bitmap table
        bool startEnabled;
        int numberMax, startMax;
        bool pick;
    } cases[] = {
        {1, 2, true, 119, 19, true},   {0, 2, false, 119, 19, true}, {3, 2, false, 119, 19, true},
        {4, 1, true, 1, 239, false},   {4, 2, true, 1, 239, false},  {4, 6, true, 5, 239, false},
    };
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        // The applied table counts, not tab 2's working copy.
        Database.m_BmpCharaExc.Resize(static_cast<unsigned>(c.bmpTable));
        for (int tab : {0, 1}) {
            SelectTab(tab);
            cDialog* page = s->Page(tab);
            ChooseCombo(page, IDC_DB_SAMPLE_KIND, c.kind);
            EXPECT_EQ(Enabled(page, IDC_DB_SAMPLE_START), c.startEnabled) << c.kind << " tab " << tab;
            EXPECT_EQ(Enabled(page, IDC_DB_PICK), c.pick) << c.kind << " tab " << tab;
            Type(page, IDC_DB_SAMPLE_NO, "500");
            EXPECT_EQ(Text(page, IDC_DB_SAMPLE_NO), std::to_string(c.numberMax)) << c.kind << " tab " << tab;
            if (c.startEnabled) {
                Type(page, IDC_DB_SAMPLE_START, "300");
                EXPECT_EQ(Text(page, IDC_DB_SAMPLE_START), std::to_string(c.startMax)) << c.kind << " tab " << tab;
            }
        }
        EXPECT_EQ(s->m_lpAnimeSet->Working().At(0).m_Slots.At(0).m_SampleKind, c.kind);
        EXPECT_EQ(s->m_lpAnimeSet->Working().At(0).m_Slots.At(0).m_SampleNo, c.numberMax);
        EXPECT_EQ(s->m_lpAnime->Working().At(1).m_SampleNo, c.numberMax);
    }
}

TEST_F(AnimePages, ListPicksTheSampleNumberFromTheKindsSheet) {
    Database.m_Anime.Resize(2);
    Database.m_Anime.At(1) = Animation(1, 1, 0, {{0, 1}});
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    struct Case {
        int tab, kind, x, y;
        const char* shown;
    } cases[] = {{0, 0, 40, 70, "17"}, {1, 1, 100, 300, "54"}, {1, 2, 0, 0, "1"}};
    for (const Case& c : cases) {
        SelectTab(c.tab);
        cDialog* page = s->Page(c.tab);
        ChooseCombo(page, IDC_DB_SAMPLE_KIND, c.kind);
        static POINT click;
        click = {c.x, c.y};
        SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
            HWND picker = FindWindowA(nullptr, "グラフィック");
            if (!picker || !IsWindowVisible(picker)) return;
            KillTimer(nullptr, id);
            SendMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, click.y));
        });
        Click(page, IDC_DB_PICK);
        EXPECT_EQ(Text(page, IDC_DB_SAMPLE_NO), c.shown) << c.tab << " kind " << c.kind;
    }
    EXPECT_EQ(s->m_lpAnimeSet->Working().At(0).m_Slots.At(0).m_SampleNo, 17);
    EXPECT_EQ(s->m_lpAnime->Working().At(1).m_SampleNo, 1);
    EXPECT_EQ(s->m_lpAnime->Working().At(1).m_SampleKind, 2);
}

// --- the slots and the pattern dialog from tab 0 ----------------------------------------------

TEST_F(AnimePages, EditingASlotCopiesSlotZerosSampleAndOkThenApplyStoresItsFrames) {
    cEdAnimeSet set;
    set.m_Slots.At(0).m_SampleKind = 1;
    set.m_Slots.At(0).m_SampleNo = 7;
    set.m_Slots.At(0).m_SampleStart = 2;
    set.m_Slots.At(3).m_SampleNo = 99;
    Database.m_AnimeSet.Clear();
    Database.m_AnimeSet.PushBack(set);
    WriteTables();
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    cAnimeSetPage* page = s->m_lpAnimeSet;
    EXPECT_EQ(Rows(page, IDC_DB_SLOT_LIST), 4);
    EXPECT_EQ(Row(page, IDC_DB_SLOT_LIST, 2), "飛行 ×1");

    // Cancel: the frames stay, the sample fields are slot 0's all the same.
    SelectSingle(page, IDC_DB_SLOT_LIST, 3);
    bool commandEnabled = true;
    WhenRowDialogShows([&] { return static_cast<cDialog*>(page->m_lpPatternDlg); },
                       [&](cDialog* d) {
                           commandEnabled = IsWindowEnabled(GetDlgItem(d->m_hWnd, IDC_PATTERN_COMMAND)) != 0;
                           PressDialogButton(d, IDC_DIALOG_CANCEL);
                       });
    Click(page, IDC_DB_EDIT_SLOT);
    EXPECT_EQ(vxtest::PendingRowDialog().shown, 1);
    EXPECT_FALSE(commandEnabled) << "the slots of a set run no commands";
    const cEdAnime& cancelled = page->Working().At(0).m_Slots.At(3);
    EXPECT_EQ(cancelled.m_SampleNo, 7);
    EXPECT_EQ(cancelled.m_SampleStart, 2);
    EXPECT_EQ(cancelled.m_Frames.Size(), 1u);

    // OK: two frames, the second running the command is impossible here (greyed), then 適用.
    WhenRowDialogShows([&] { return static_cast<cDialog*>(page->m_lpPatternDlg); },
                       [&](cDialog* d) {
                           SetDlgItemTextA(d->m_hWnd, IDC_PATTERN_FRAME, "3");
                           SetDlgItemTextA(d->m_hWnd, IDC_PATTERN_TIME, "2");
                           PressDialogButton(d, IDC_PATTERN_INSERT);
                           SetDlgItemTextA(d->m_hWnd, IDC_PATTERN_FRAME, "5");
                           vxtest::SaveScreenshot(d->m_hWnd, "database_dialog221_from_tab0");
                           PressDialogButton(d, IDC_DIALOG_OK);
                       });
    Click(page, IDC_DB_EDIT_SLOT);
    const cEdAnime& edited = page->Working().At(0).m_Slots.At(3);
    ASSERT_EQ(edited.m_Frames.Size(), 2u);
    EXPECT_EQ(edited.m_Frames.At(0).m_Frame, 5) << "inserted before the current frame";
    EXPECT_EQ(edited.m_Frames.At(0).m_Time, 1);
    EXPECT_EQ(edited.m_Frames.At(1).m_Frame, 3);
    EXPECT_EQ(edited.m_Frames.At(1).m_Time, 2);
    EXPECT_EQ(Row(page, IDC_DB_SLOT_LIST, 3), "飛行移動 ×2");
    EXPECT_EQ(Database.m_AnimeSet.At(0).m_Slots.At(3).m_Frames.Size(), 1u) << "nothing applied yet";
    PressSheet(kApplyButton);
    CheckedVector<cEdAnimeSet> saved;
    ASSERT_EQ(LoadTable(saved, cEdDatabase::TablePath(cEdDatabase::kDataDir, 0).c_str()), 1);
    ASSERT_EQ(saved.Size(), 1u);
    EXPECT_TRUE(saved.At(0).m_Slots.At(3) == edited);
    EXPECT_EQ(saved.At(0).m_Slots.At(3).m_SampleNo, 7);
    // The preview now plays the edited slot.
    EXPECT_EQ(AnimPreview.Current(), 5);
}

// --- the animation page and the pattern dialog from tab 1 --------------------------------------

TEST_F(AnimePages, ANewAnimationHasOneFrameAndPatternOkUpdatesFramesAndPreviewWhileCancelChangesNothing) {
    Database.m_Anime.Resize(2);
    Database.m_Anime.At(0).m_Name = "なし";
    Database.m_Anime.At(1) = Animation(1, 1, 0, {{3, 2}});
    Database.m_Anime.At(1).m_Name = "歩き";
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(1);
    cAnimePage* page = s->m_lpAnime;
    EXPECT_EQ(Row(page, IDC_DB_ANIME_LIST, 0), "1 歩き") << "record 0 is never listed";
    EXPECT_EQ(Rows(page, IDC_DB_ANIME_LIST), 2);

    Click(page, IDC_DB_NEW);
    ASSERT_EQ(page->Working().Size(), 3u);
    const cEdAnime& fresh = page->Working().At(2);
    ASSERT_EQ(fresh.m_Frames.Size(), 1u);
    EXPECT_EQ(fresh.m_Frames.At(0).m_Time, 1);
    EXPECT_EQ(Text(page, IDC_DB_SAMPLE_KIND), "キャラ");
    EXPECT_EQ(Text(page, IDC_DB_SAMPLE_NO), "1") << "number 0 shown at its minimum";

    // Cancel: neither the frames nor the preview change.
    vxtest::DatabaseTest::SelectRows(page, IDC_DB_ANIME_LIST, {0});
    const AnimTable before = AnimPreview.Table();
    bool commandEnabled = false;
    WhenRowDialogShows([&] { return static_cast<cDialog*>(page->m_lpPatternDlg); },
                       [&](cDialog* d) {
                           commandEnabled = IsWindowEnabled(GetDlgItem(d->m_hWnd, IDC_PATTERN_COMMAND)) != 0;
                           SetDlgItemTextA(d->m_hWnd, IDC_PATTERN_FRAME, "9");
                           PressDialogButton(d, IDC_DIALOG_CANCEL);
                       });
    Click(page, IDC_DB_EDIT_PATTERN);
    EXPECT_TRUE(commandEnabled);
    EXPECT_EQ(page->Working().At(1).m_Frames.At(0).m_Frame, 3);
    EXPECT_TRUE(AnimPreview.Table() == before);

    // An emptied list keeps one frame; OK stores it with the run-command flag, the preview at once.
    int rowsAfterDelete = -1;
    std::string rowText;
    WhenRowDialogShows([&] { return static_cast<cDialog*>(page->m_lpPatternDlg); },
                       [&](cDialog* d) {
                           PressDialogButton(d, IDC_PATTERN_DELETE);
                           rowsAfterDelete = static_cast<int>(SendDlgItemMessageA(d->m_hWnd, IDC_PATTERN_FRAMES, LB_GETCOUNT, 0, 0));
                           SetDlgItemTextA(d->m_hWnd, IDC_PATTERN_FRAME, "8");
                           SendDlgItemMessageA(d->m_hWnd, IDC_PATTERN_COMMAND, BM_SETCHECK, BST_CHECKED, 0);
                           PressDialogButton(d, IDC_PATTERN_COMMAND);
                           char text[64] = "";
                           SendDlgItemMessageA(d->m_hWnd, IDC_PATTERN_FRAMES, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
                           rowText = text;
                           vxtest::SaveScreenshot(d->m_hWnd, "database_dialog221_from_tab1");
                           PressDialogButton(d, IDC_DIALOG_OK);
                       });
    Click(page, IDC_DB_EDIT_PATTERN);
    EXPECT_EQ(rowsAfterDelete, 2) << "one frame and the end row";
    EXPECT_EQ(rowText, "実行 8-2");
    const cEdAnime& stored = page->Working().At(1);
    ASSERT_EQ(stored.m_Frames.Size(), 1u);
    EXPECT_EQ(stored.m_Frames.At(0).m_Frame, 8);
    EXPECT_EQ(stored.m_Frames.At(0).m_bCommand, 1);
    s->Update(0);
    EXPECT_EQ(ShownFrame(page->Picture()), 8);
}

TEST_F(AnimePages, ThePatternDialogPreviewsItsFrameWithTheSetsFlyingOffsetOnlyFromTabZero) {
    cEdAnimeSet set;
    set.m_FlyOffset = 10;
    for (int slot = 0; slot < 4; ++slot) {
        set.m_Slots.At(slot).m_SampleNo = 1;
        set.m_Slots.At(slot).m_SampleStart = 1;
    }
    Database.m_AnimeSet.Clear();
    Database.m_AnimeSet.PushBack(set);
    Database.m_Anime.Resize(2);
    Database.m_Anime.At(1) = Animation(1, 1, 1, {{2, 1}});
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    cAnimeSetPage* setPage = s->m_lpAnimeSet;
    struct Case {
        int slot;
        int expected;
    } cases[] = {{0, 1 + 4}, {2, 1 + 4 + 10}};
    for (const Case& c : cases) {
        SelectSingle(setPage, IDC_DB_SLOT_LIST, c.slot);
        int shown = -3;
        WhenRowDialogShows([&] { return static_cast<cDialog*>(setPage->m_lpPatternDlg); },
                           [&](cDialog* d) {
                               SetDlgItemTextA(d->m_hWnd, IDC_PATTERN_FRAME, "4");
                               shown = ShownFrame(static_cast<cAnimePatternDlg*>(d)->Picture());
                               PressDialogButton(d, IDC_DIALOG_CANCEL);
                           });
        Click(setPage, IDC_DB_EDIT_SLOT);
        EXPECT_EQ(shown, c.expected) << "slot " << c.slot;
    }
    SelectTab(1);
    int shown = -3;
    WhenRowDialogShows([&] { return static_cast<cDialog*>(s->m_lpAnime->m_lpPatternDlg); },
                       [&](cDialog* d) {
                           SetDlgItemTextA(d->m_hWnd, IDC_PATTERN_FRAME, "4");
                           shown = ShownFrame(static_cast<cAnimePatternDlg*>(d)->Picture());
                           PressDialogButton(d, IDC_DIALOG_CANCEL);
                       });
    Click(s->m_lpAnime, IDC_DB_EDIT_PATTERN);
    EXPECT_EQ(shown, 1 + 4) << "no flying offset from the animation tab";
}

}  // namespace
