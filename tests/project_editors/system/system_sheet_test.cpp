// The system settings sheet under Wine, opened by the main window's command: its tabs and
// screenshots, what OK, 適用, Cancel and the close box write (byte for byte), the note to the sheet
// after every command, a file that cannot be written, and what closing gives back.
#include <gtest/gtest.h>

#include <map>

#include "common/core/record_io.h"
#include "tests/common/full_disk.h"
#include "tests/common/held_file.h"
#include "tests/common/real_box.h"
#include "tests/project_editors/settings_sheet_fixture.h"

using vxtest::BoxRecorder;
using vxtest::FileBytes;
using vxtest::HeldFile;
using vxtest::OnlyBoxText;
using vxtest::kApplyButton;
using vxtest::Pump;
using vxtest::ReadOnlyFile;
using vxtest::SettingsSheetTest;
using vxtest::UnreadAtStart;

namespace {

std::string TabText(HWND sheet, int tab) {
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    char text[64] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    return text;
}

// The bytes a record's file holds when written now.
std::string RecordBytes(cRecord& record) {
    const std::string path = "data\\record_probe.dat";
    EXPECT_EQ(record.Save(path.c_str()), 1);
    std::string bytes = FileBytes(path);
    DeleteFileA(path.c_str());
    return bytes;
}

// Counts the PSN_APPLY each page window receives, by subclassing it.
std::map<HWND, int> g_Applies;
std::map<HWND, WNDPROC> g_Procs;
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == static_cast<UINT>(PSN_APPLY)) ++g_Applies[hwnd];
    }
    return CallWindowProcA(g_Procs[hwnd], hwnd, message, wParam, lParam);
}
void CountApplies(HWND page) {
    g_Applies[page] = 0;
    g_Procs[page] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
}

bool EveryRegisteredWindowEnabled() {
    for (cWindow* w : WindowManager.Windows())
        if (w->m_hWnd && !IsWindowEnabled(w->m_hWnd)) return false;
    return true;
}

class SystemSheet : public SettingsSheetTest {
protected:
    HWND SheetWnd() const { return systemSheet() ? systemSheet()->m_hWnd : nullptr; }
    cSystemPage* Page(int tab) const { return systemSheet() ? systemSheet()->Page(tab) : nullptr; }
    // Shows a tab; its page window exists afterwards.
    cSystemPage* Show(int tab) {
        SelectTab(SheetWnd(), tab);
        return Page(tab);
    }
};

TEST_F(SystemSheet, OpensOnTabOneWithItsCaptionAndTabsAloneOnTheScreen) {
    cSystemSheet* sheet = OpenSystem();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(GetWindowString(SheetWnd()), "システムの設定");
    EXPECT_EQ(sheet->GetCurPage(), 0);
    EXPECT_FALSE(ApplyEnabled(SheetWnd()));
    for (int tab = 0; tab < kSystemTabs; ++tab) EXPECT_EQ(TabText(SheetWnd(), tab), std::to_string(tab + 1)) << tab;
    // Every other window is hidden and disabled while the sheet is open.
    EXPECT_FALSE(IsWindowVisible(hwnd()));
    EXPECT_FALSE(IsWindowEnabled(hwnd()));
    // Only the first page has a window until its tab is shown; showing every tab changes nothing.
    EXPECT_EQ(Page(1)->m_hWnd, nullptr);
    for (int tab = 0; tab < kSystemTabs; ++tab) {
        ASSERT_NE(Show(tab)->m_hWnd, nullptr) << tab;
        EXPECT_EQ(IsWindowVisible(GetDlgItem(Page(tab)->m_hWnd, kPageIconItem)), FALSE) << tab;
        Shot(SheetWnd(), "system_page_" + std::to_string(tab + 1));
    }
    EXPECT_FALSE(ApplyEnabled(SheetWnd()));
}

TEST_F(SystemSheet, CancelAndTheCloseBoxLeaveTheRecordAndTheFileAsTheyWere) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        const std::string before = FileBytes(Names.system[0]);
        const std::string record = RecordBytes(System);
        ASSERT_NE(OpenSystem(), nullptr);
        Type(Page(0), 1317, "変更したタイトル");
        Tick(Page(0), 1318, false);
        Choose(Page(0), 1454, 100);
        Tick(Show(1), 1320, false);
        Tick(Show(2), 1327, false);
        Type(Page(2), 1355, "wave\\x.wav");
        Type(Show(4), 1375, "別の語");
        Tick(Show(3), 1374, false);
        EXPECT_TRUE(ApplyEnabled(SheetWnd()));
        if (closeBox)
            CloseBox(SheetWnd());
        else
            PressSheet(SheetWnd(), IDCANCEL);
        EXPECT_EQ(systemSheet(), nullptr);
        EXPECT_EQ(FileBytes(Names.system[0]), before);
        EXPECT_EQ(RecordBytes(System), record);
        // The main window and every registered window are back.
        EXPECT_TRUE(IsWindowVisible(hwnd()));
        EXPECT_TRUE(EveryRegisteredWindowEnabled());
    }
}

TEST_F(SystemSheet, OkAtOnceWritesTheRecordAsItStands) {
    // The record differs from the file: OK without a change writes the record.
    System.m_Title = "記録だけのタイトル";
    System.m_ChallengeWorlds = 12;
    const std::string expected = RecordBytes(System);
    ASSERT_NE(FileBytes(Names.system[0]), expected);
    ASSERT_NE(OpenSystem(), nullptr);
    PressSheet(SheetWnd(), IDOK);
    EXPECT_EQ(systemSheet(), nullptr);
    EXPECT_EQ(FileBytes(Names.system[0]), expected);
    EXPECT_EQ(System.m_Title, "記録だけのタイトル");
}

TEST_F(SystemSheet, AfterVisitingTabTwoOkAppliesTwiceWithTheSameBytes) {
    ASSERT_NE(OpenSystem(), nullptr);
    Show(1);
    Type(Page(0), 1317, "二度");
    Tick(Page(1), 1329, false);
    CountApplies(Page(0)->m_hWnd);
    CountApplies(Page(1)->m_hWnd);
    const HWND page1 = Page(0)->m_hWnd, page2 = Page(1)->m_hWnd;
    PressSheet(SheetWnd(), IDOK);
    EXPECT_EQ(systemSheet(), nullptr);
    EXPECT_EQ(g_Applies[page1], 1);
    EXPECT_EQ(g_Applies[page2], 1);
    EXPECT_EQ(System.m_Title, "二度");
    EXPECT_EQ(System.m_bAllWorldsSelectable, 0);
    // Each run stored every page and wrote the file: what is there is the record now.
    EXPECT_EQ(FileBytes(Names.system[0]), RecordBytes(System));
}

TEST_F(SystemSheet, EveryCommandOfAPageEnablesApply) {
    ASSERT_NE(OpenSystem(), nullptr);
    struct Case {
        int tab;
        int id;
        int code;
    };
    // Clicks, typing and choices, also a click on a box that ends as it was and on a button.
    const Case cases[] = {
        {0, 1318, BN_CLICKED}, {0, 1317, EN_CHANGE}, {0, 1454, CBN_SELCHANGE}, {1, 1320, BN_CLICKED},
        {2, 1357, BN_CLICKED}, {2, 1409, CBN_SELCHANGE}, {3, 1366, BN_CLICKED}, {4, 1380, EN_CHANGE},
        {5, 1418, EN_CHANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        cSystemPage* page = Show(c.tab);
        for (int tab = 0; tab < kSystemTabs; ++tab)
            if (Page(tab)->m_hWnd) ResetApply(SheetWnd(), Page(tab));
        ASSERT_FALSE(ApplyEnabled(SheetWnd()));
        Command(page, c.id, c.code);
        EXPECT_TRUE(ApplyEnabled(SheetWnd()));
    }
    PressSheet(SheetWnd(), IDCANCEL);
}

TEST_F(SystemSheet, ApplyWritesTheFileAndKeepsTheSheetOpen) {
    ASSERT_NE(OpenSystem(), nullptr);
    Type(Page(0), 1317, "適用のタイトル");
    PressSheet(SheetWnd(), kApplyButton);
    EXPECT_NE(systemSheet(), nullptr);
    EXPECT_FALSE(ApplyEnabled(SheetWnd()));
    cEdSystem read;
    ASSERT_EQ(read.Load(Names.system[0].c_str()), 1);
    EXPECT_EQ(read.m_Title, "適用のタイトル");
    EXPECT_EQ(FileBytes(Names.system[0]), RecordBytes(System));
    PressSheet(SheetWnd(), IDCANCEL);
    EXPECT_EQ(System.m_Title, "適用のタイトル");
}

TEST_F(SystemSheet, AFileThatCannotBeWrittenIsNamedWithTheReasonAndTheSheetStaysOpen) {
    for (vxtest::SaveBlock how : {vxtest::SaveBlock::kReadOnly, vxtest::SaveBlock::kFullDisk}) {
        const std::string before = FileBytes(Names.system[0]);
        const std::string title = how == vxtest::SaveBlock::kReadOnly ? "書けない" : "満杯";
        ASSERT_NE(OpenSystem(), nullptr);
        Type(Page(0), 1317, title.c_str());
        {
            vxtest::BlockedSave blocked(how, Names.system[0]);
            SCOPED_TRACE(blocked.Name());
            ASSERT_TRUE(blocked.Made());
            ExpectOkRefused(SheetWnd(), "data\\System.dat の保存に失敗しました！\n" + std::string(blocked.Reason()),
                            std::string("system_not_saved_") + blocked.Name());
            // The sheet is still there; the record holds what was stored.
            ASSERT_NE(systemSheet(), nullptr);
            EXPECT_EQ(System.m_Title, title);
            EXPECT_EQ(FileBytes(Names.system[0]), before);
        }
        // Once the file can be written, OK writes it.
        PressSheet(SheetWnd(), IDOK);
        EXPECT_EQ(systemSheet(), nullptr);
        EXPECT_EQ(FileBytes(Names.system[0]), RecordBytes(System));
    }
}

// The settings file was held by another program at start (sharing deletion only, as a backup
// program does): the sheet showed the built-in stand-in. OK never writes over the author's file:
// while it is held OK refuses and says why; once it can be read OK reads it, the sheet closes, and
// the next opening shows the author's settings.
TEST_F(SystemSheet, OkOverAFileTheStartCouldNotReadReadsItAgainAndNeverWritesOverIt) {
    const std::string file = Names.system[0];
    {
        cEdSystem mine;
        mine.m_Title = "作者のタイトル";
        ASSERT_EQ(mine.Save(file.c_str()), 1);
    }
    const std::string before = FileBytes(file);
    HeldFile held(file, FILE_SHARE_DELETE);
    ASSERT_TRUE(held.Held());
    UnreadAtStart unread(file, [](const char* p) { return System.Load(p); });

    ASSERT_NE(OpenSystem(), nullptr);
    Type(Page(0), 1317, "代わりのタイトル");
    {
        const std::vector<vxtest::RealBoxSeen> shown = vxtest::ShowRealBoxes(
            [&] { PressSheet(SheetWnd(), IDOK); },
            [](HWND box) { vxtest::SaveSettledBoxShot(box, "file_in_use_not_saved"); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "data\\System.dat は読み込めないため（他のプログラムが使用中です）、保存しませんでした。\n"
                                 "上書きすると元の内容が失われます。読み込めるようにしてから、もう一度保存してください。");
        EXPECT_NE(systemSheet(), nullptr);
    }
    held.Release();
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(OnlyBoxText([&] { PressSheet(SheetWnd(), IDOK); }),
              "起動時に読み込めなかった data\\System.dat が読み込めるようになったため、読み込み直しました。\n"
              "それまでの代わりのデータに行った変更は保存していません。");
    EXPECT_EQ(systemSheet(), nullptr);
    EXPECT_EQ(System.m_Title, "作者のタイトル");
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_FALSE(vx::PathExists((file + ".bad").c_str()));
    // An ordinary file now: the sheet opens on the author's settings and OK writes them.
    ASSERT_NE(OpenSystem(), nullptr);
    EXPECT_EQ(Text(Page(0), 1317), "作者のタイトル");
    Type(Page(0), 1317, "新しいタイトル");
    PressSheet(SheetWnd(), IDOK);
    EXPECT_EQ(systemSheet(), nullptr);
    cEdSystem read;
    ASSERT_EQ(read.Load(file.c_str()), 1);
    EXPECT_EQ(read.m_Title, "新しいタイトル");
}

TEST_F(SystemSheet, ClosingGivesTheWindowsBackEmptiesTheSlotAndStopsThePreview) {
    Database.m_Bgm.Resize(2);
    Database.m_Bgm.At(1).m_Name = "曲";
    Database.m_Bgm.At(1).m_Path = vxtest::PlayableMusic();
    enum How { kOk, kCancel, kCloseBox };
    for (How how : {kOk, kCancel, kCloseBox}) {
        SCOPED_TRACE(how);
        ASSERT_NE(OpenSystem(), nullptr);
        cSystemPage* page3 = Show(2);
        Choose(page3, 1349, 1);
        Click(page3, 1350);
        EXPECT_EQ(BgmManager.CurrentSlot(), 0);
        if (how == kOk) PressSheet(SheetWnd(), IDOK);
        if (how == kCancel) PressSheet(SheetWnd(), IDCANCEL);
        if (how == kCloseBox) CloseBox(SheetWnd());
        EXPECT_EQ(systemSheet(), nullptr);
        EXPECT_EQ(BgmManager.CurrentSlot(), -1);
        EXPECT_TRUE(IsWindowVisible(hwnd()));
        EXPECT_TRUE(IsWindowEnabled(hwnd()));
        EXPECT_TRUE(EveryRegisteredWindowEnabled());
    }
}

TEST_F(SystemSheet, OpeningAgainReplacesTheSheetAndDropsItsEdits) {
    ASSERT_NE(OpenSystem(), nullptr);
    Type(Page(0), 1317, "失われる");
    cSystemSheet* again = OpenSystem();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(systemSheet(), again);
    EXPECT_EQ(Text(again->Page(0), 1317), "");
    EXPECT_FALSE(IsWindowVisible(hwnd()));
    EXPECT_FALSE(IsWindowEnabled(hwnd()));
    PressSheet(SheetWnd(), IDCANCEL);
    EXPECT_EQ(System.m_Title, "");
    EXPECT_TRUE(IsWindowVisible(hwnd()));
}

}  // namespace

namespace {

TEST_F(SystemSheet, ClosingTheEditorWithBothSheetsOpenTakesThemAway) {
    ASSERT_NE(OpenSystem(), nullptr);
    ASSERT_NE(OpenOptions(), nullptr);
    const HWND system = SheetWnd();
    const HWND options = optionSheet()->m_hWnd;
    const int sheets = WindowManager.SheetCount();
    ASSERT_GE(sheets, 2);
    {
        BoxRecorder yes;
        yes.answer = IDYES;
        SendMessageA(g_MainWnd, WM_CLOSE, 0, 0);
        Pump(WindowManager);
    }
    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(IsWindow(system));
    EXPECT_FALSE(IsWindow(options));
    // The editing window's object goes at the end of the run (with the frame); it takes the
    // two sheets along.
    DeleteAndNull(Frame.m_lpEditor);
    EXPECT_EQ(WindowManager.SheetCount(), sheets - 2);
}

}  // namespace
