// The project options sheet under Wine, opened by the main window's command: its pages and
// screenshots, a page painted whole at once when it comes to the front, the inheritance boxes
// against their flags, the sources with their conversion, what OK, 適用, Cancel and the close
// box write (byte for byte), the game program's path with its browse, the default entries' data
// windows, and a file that cannot be written.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "data/damaged_files.h"
#include "entry_editors/entry_data_window.h"
#include "resources/resource.h"
#include "tests/common/full_disk.h"
#include "tests/common/real_box.h"
#include "tests/common/win_test_support.h"
#include "tests/project_editors/settings_sheet_fixture.h"

using vxtest::BoxRecorder;
using vxtest::FileBytes;
using vxtest::FileDialogAnswers;
using vxtest::OnlyBoxText;
using vxtest::Pump;
using vxtest::PumpSheets;
using vxtest::kApplyButton;
using vxtest::ReadOnlyFile;
using vxtest::SettingsSheetTest;

namespace {

std::string RecordBytes(cRecord& record) {
    const std::string path = "data\\record_probe.dat";
    EXPECT_EQ(record.Save(path.c_str()), 1);
    std::string bytes = FileBytes(path);
    DeleteFileA(path.c_str());
    return bytes;
}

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

// The flag list and element box k of the id table stands for: per kind, its three contexts.
struct FlagRef {
    int list;
    int element;
};
FlagRef FlagOfBox(int k) {
    for (int kind = 0; kind < kEntryKinds; ++kind)
        for (int context = 0; context < kInheritContexts; ++context) {
            const int n = static_cast<int>(cEdPrjOption::FlagCount(kind));
            if (k < n) return {cEdPrjOption::ListIndex(context, kind), k};
            k -= n;
        }
    return {-1, -1};
}

class PrjOptionSheet : public SettingsSheetTest {
protected:
    HWND SheetWnd() const { return optionSheet() ? optionSheet()->m_hWnd : nullptr; }
    cPrjGeneralPage* General() const { return optionSheet()->m_lpGeneral; }
    cPrjInheritPage* Inherit() {
        SelectTab(SheetWnd(), 1);
        return optionSheet()->m_lpInherit;
    }
};

TEST_F(PrjOptionSheet, OpensWithItsCaptionAndTwoPages) {
    cPrjOptionSheet* sheet = OpenOptions();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(GetWindowString(SheetWnd()), "プロジェクトオプション");
    EXPECT_EQ(TabText(SheetWnd(), 0), "全般");
    EXPECT_EQ(TabText(SheetWnd(), 1), "継承のデフォルト");
    EXPECT_FALSE(ApplyEnabled(SheetWnd()));
    EXPECT_EQ(ComboRow(General(), 1436, 0), "旧バージョンのステージファイルを「old_ver」フォルダへ移動(推奨)");
    EXPECT_EQ(ComboRow(General(), 1436, 2), "旧バージョンのステージファイルを削除");
    Shot(SheetWnd(), "prj_option_general");
    cPrjInheritPage* page = Inherit();
    ASSERT_NE(page->m_hWnd, nullptr);
    Shot(SheetWnd(), "prj_option_inherit");
    EXPECT_EQ(ComboRow(page, 1255, 1), "コモンパレット");
    EXPECT_EQ(ComboRow(page, 1256, 1), "ステージパレット");
    EXPECT_FALSE(ApplyEnabled(SheetWnd()));
    PressSheet(SheetWnd(), IDCANCEL);
    EXPECT_EQ(optionSheet(), nullptr);
}

// Runs the queue one message at a time as the main loop does, until the tab strip has painted;
// returns how many paints of other windows came first (-1: the strip never painted).
int PaintsBeforeTheTabs(HWND tabs) {
    int others = 0;
    MSG msg;
    for (int n = 0; n < 2000; ++n) {
        RECT r;
        if (!GetUpdateRect(tabs, &r, FALSE)) return others;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return -1;
        if (msg.message == WM_PAINT && msg.hwnd != tabs) ++others;
        if (WindowManager.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return -1;
}

TEST_F(PrjOptionSheet, TheTabStripShowsTheNewTabBeforeThePagesItemsPaint) {
    ASSERT_NE(OpenOptions(), nullptr);
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(SheetWnd(), PSM_GETTABCONTROL, 0, 0));
    ASSERT_NE(tabs, nullptr);
    UpdateWindow(SheetWnd());
    // A click on 継承のデフォルト (the page with some 200 boxes is made), then the keyboard's way
    // back and there again.
    RECT item;
    SendMessageA(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(tabs, WM_LBUTTONUP, 0, at);
    ASSERT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1);
    const int afterClick = PaintsBeforeTheTabs(tabs);
    EXPECT_GE(afterClick, 0);
    EXPECT_LT(afterClick, 5) << "the old tab stayed highlighted while the page's items painted";
    for (int tab : {0, 1}) {
        SendMessageA(SheetWnd(), PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        const int paints = PaintsBeforeTheTabs(tabs);
        EXPECT_GE(paints, 0) << tab;
        EXPECT_LT(paints, 5) << tab;
    }
    PressSheet(SheetWnd(), IDCANCEL);
}

// The items of a page (its child windows), in their order.
std::vector<HWND> PageItems(HWND page) {
    std::vector<HWND> items;
    for (HWND h = GetWindow(page, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (IsWindowVisible(h)) items.push_back(h);
    return items;
}

// The pixels of a window (a page: with its items) as it has painted them.
std::vector<unsigned> ClientPixels(HWND window) {
    RECT r = {};
    GetClientRect(window, &r);
    return vxtest::WindowPixels(window, 0, 0, r.right, r.bottom);
}

struct PageSteps {
    int steps = -1;       // messages handled until the page and every item had painted; -1: never
    int queuedPaints = 0; // paints of the page's items the queue handed out one at a time
};

// Runs the queue one message at a time as the main loop does until the page shown and all its
// items have painted.
PageSteps StepsUntilThePageHasPainted(HWND page) {
    PageSteps result;
    const std::vector<HWND> items = PageItems(page);
    MSG msg;
    for (int n = 0; n < 2000; ++n) {
        bool waiting = GetUpdateRect(page, nullptr, FALSE) != 0;
        for (HWND item : items) waiting = waiting || GetUpdateRect(item, nullptr, FALSE) != 0;
        if (!waiting) {
            result.steps = n;
            return result;
        }
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return result;
        if (msg.message == WM_PAINT && IsChild(page, msg.hwnd)) ++result.queuedPaints;
        if (WindowManager.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return result;
}

TEST_F(PrjOptionSheet, APageComesToTheFrontPaintedWholeInOneStep) {
    ASSERT_NE(OpenOptions(), nullptr);
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(SheetWnd(), PSM_GETTABCONTROL, 0, 0));
    ASSERT_NE(tabs, nullptr);
    UpdateWindow(SheetWnd());
    // A click on 継承のデフォルト makes its page (some 200 items); then the keyboard's way back and there
    // again, to a page that exists.
    RECT tab;
    SendMessageA(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(tabs, WM_LBUTTONUP, 0, at);
    ASSERT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1);
    for (int turn : {-1, 0, 1}) {
        if (turn >= 0) SendMessageA(SheetWnd(), PSM_SETCURSEL, static_cast<WPARAM>(turn), 0);
        HWND page = optionSheet()->CurrentPageWindow();
        ASSERT_NE(page, nullptr);
        const PageSteps steps = StepsUntilThePageHasPainted(page);
        EXPECT_GE(steps.steps, 0) << turn;
        EXPECT_LT(steps.steps, 5) << turn << ": the page's items painted one message at a time";
        EXPECT_EQ(steps.queuedPaints, 0) << turn;
        // Drawn whole: the page with its items shows the pixels it shows when all of it is
        // painted again.
        const std::vector<unsigned> shown = ClientPixels(page);
        ASSERT_FALSE(shown.empty());
        RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const std::vector<unsigned> whole = ClientPixels(page);
        size_t differ = 0;
        for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != whole[i];
        EXPECT_EQ(differ, 0u) << turn << ": pixels of the page not yet painted";
    }
    PressSheet(SheetWnd(), IDCANCEL);
}

TEST_F(PrjOptionSheet, TheIdTableNamesEveryBoxOnceAndEachShowsItsFlag) {
    std::set<int> ids;
    for (int k = 0; k < kInheritBoxCount; ++k) ids.insert(InheritBoxIds[k]);
    EXPECT_EQ(ids.size(), static_cast<size_t>(kInheritBoxCount));
    EXPECT_EQ(InheritBoxIds[kInheritBoxCount], -1);
    EXPECT_EQ(ids.count(-1), 0u);

    // A pattern that no reordering of lists or elements keeps.
    for (int list = 0; list < cEdPrjOption::kLists; ++list)
        for (size_t i = 0; i < PrjOption.m_DefInheritCheck[list].Size(); ++i)
            PrjOption.m_DefInheritCheck[list].At(i) = static_cast<uint8_t>((list * 5 + i * 3 + i / 4) % 3 == 0);
    ASSERT_NE(OpenOptions(), nullptr);
    cPrjInheritPage* page = Inherit();
    for (int k = 0; k < kInheritBoxCount; ++k) {
        const FlagRef f = FlagOfBox(k);
        ASSERT_NE(Item(page, InheritBoxIds[k]), nullptr) << InheritBoxIds[k];
        EXPECT_EQ(Ticked(page, InheritBoxIds[k]), PrjOption.m_DefInheritCheck[f.list].At(f.element) != 0)
            << "box " << k << " id " << InheritBoxIds[k];
    }
    // Every box turned over: OK stores each flag turned over.
    cEdPrjOption expected = PrjOption;
    for (int k = 0; k < kInheritBoxCount; ++k) {
        const FlagRef f = FlagOfBox(k);
        uint8_t& flag = expected.m_DefInheritCheck[f.list].At(f.element);
        flag = flag ? 0 : 1;
        Tick(page, InheritBoxIds[k], flag != 0);
    }
    PressSheet(SheetWnd(), IDOK);
    EXPECT_EQ(FileBytes(Names.prjOption[0]), RecordBytes(expected));
}

TEST_F(PrjOptionSheet, StagePlacedSourceStoresTwoAndShowsAgain) {
    ASSERT_NE(OpenOptions(), nullptr);
    cPrjInheritPage* page = Inherit();
    Choose(page, 1267, 1);  // chara "ステージ→配置"
    Choose(page, 1304, 1);  // block "コモン→配置"
    Choose(page, 1255, 0);  // block "ステージ"
    PressSheet(SheetWnd(), IDOK);
    cEdPrjOption read;
    ASSERT_EQ(read.Load(Names.prjOption[0].c_str()), 1);
    EXPECT_EQ(read.Source(kInheritStagePlaced, kEntryChara), 2);
    EXPECT_EQ(read.Source(kInheritCommonPlaced, kEntryBlock), 1);
    EXPECT_EQ(read.Source(kInheritNewStageEntry, kEntryBlock), 0);
    ASSERT_NE(OpenOptions(), nullptr);
    page = Inherit();
    EXPECT_EQ(Selected(page, 1267), 1);
    EXPECT_EQ(Selected(page, 1304), 1);
    EXPECT_EQ(Selected(page, 1255), 0);
    PressSheet(SheetWnd(), IDCANCEL);
}

TEST_F(PrjOptionSheet, OneBoxAppliedFlipsExactlyItsByte) {
    ASSERT_NE(OpenOptions(), nullptr);
    const std::string before = FileBytes(Names.prjOption[0]);
    cPrjInheritPage* page = Inherit();
    const bool was = Ticked(page, 1374);
    Tick(page, 1374, !was);
    EXPECT_TRUE(ApplyEnabled(SheetWnd()));
    PressSheet(SheetWnd(), kApplyButton);
    const std::string after = FileBytes(Names.prjOption[0]);
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (size_t i = 0; i < after.size(); ++i) differing += after[i] != before[i];
    EXPECT_EQ(differing, 1);
    // 1374 is the chara "コモン→配置" flag of row 35.
    EXPECT_EQ(PrjOption.DefaultFlags(kInheritCommonPlaced, kEntryChara).At(35), was ? 0 : 1);
    PressSheet(SheetWnd(), IDCANCEL);
}

TEST_F(PrjOptionSheet, ApplyWithoutTheInheritanceTabWritesTheListsAsTheyAre) {
    PrjOption.m_DefInheritCheck[4].At(7) ^= 1;
    PrjOption.m_InheritSource[8] = 2;
    PrjOption.m_GamePath = "old\\Game.exe";
    PrjOption.m_bAutoDetect = 0;
    ASSERT_NE(OpenOptions(), nullptr);
    Type(General(), 1372, "bin\\Game.exe");
    Choose(General(), 1436, 2);
    cEdPrjOption expected = PrjOption;
    expected.m_GamePath = "bin\\Game.exe";
    expected.m_OldStagePolicy = 2;
    PressSheet(SheetWnd(), IDOK);
    EXPECT_EQ(optionSheet(), nullptr);
    EXPECT_EQ(FileBytes(Names.prjOption[0]), RecordBytes(expected));
}

TEST_F(PrjOptionSheet, CancelAndTheCloseBoxChangeNothingAndTellTheMainWindow) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        const std::string before = FileBytes(Names.prjOption[0]);
        const std::string record = RecordBytes(PrjOption);
        ASSERT_NE(OpenOptions(), nullptr);
        Type(General(), 1372, "x.exe");
        Tick(General(), 1373, true);
        cPrjInheritPage* page = Inherit();
        Tick(page, InheritBoxIds[0], !Ticked(page, InheritBoxIds[0]));
        Choose(page, 1256, 1);
        // The main window was disabled by something else: closing the sheet gives it back.
        EnableWindow(hwnd(), FALSE);
        if (closeBox)
            CloseBox(SheetWnd());
        else
            PressSheet(SheetWnd(), IDCANCEL);
        EXPECT_EQ(optionSheet(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(hwnd()));
        EXPECT_EQ(FileBytes(Names.prjOption[0]), before);
        EXPECT_EQ(RecordBytes(PrjOption), record);
    }
    // OK tells it as well.
    ASSERT_NE(OpenOptions(), nullptr);
    EnableWindow(hwnd(), FALSE);
    PressSheet(SheetWnd(), IDOK);
    EXPECT_EQ(optionSheet(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(hwnd()));
}

// The colour an edit paints its background with, at the right end of its client area (past its
// text), as it paints itself into a bitmap.
COLORREF EditBackground(HWND edit) {
    RECT c;
    GetClientRect(edit, &c);
    HDC screen = GetDC(edit);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, c.right, c.bottom);
    ReleaseDC(edit, screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    PrintWindow(edit, mem, PW_CLIENTONLY);
    const COLORREF colour = GetPixel(mem, c.right - 3, c.bottom / 2);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    return colour;
}

TEST_F(PrjOptionSheet, AutoDetectDisablesThePathAndKeepsItsText) {
    PrjOption.m_bAutoDetect = 0;
    PrjOption.m_GamePath = "Game.exe";
    ASSERT_NE(OpenOptions(), nullptr);
    EXPECT_TRUE(Enabled(General(), 1372));
    EXPECT_EQ(EditBackground(Item(General(), 1372)), GetSysColor(COLOR_WINDOW));
    Tick(General(), 1373, true);
    EXPECT_FALSE(Enabled(General(), 1372));
    EXPECT_EQ(Text(General(), 1372), "Game.exe");
    // Drawn grey as a disabled field of the other dialogs, not white like one to type into.
    EXPECT_EQ(EditBackground(Item(General(), 1372)), GetSysColor(COLOR_3DFACE));
    Tick(General(), 1373, false);
    EXPECT_TRUE(Enabled(General(), 1372));
    EXPECT_EQ(EditBackground(Item(General(), 1372)), GetSysColor(COLOR_WINDOW));
    Tick(General(), 1373, true);
    PressSheet(SheetWnd(), IDOK);
    EXPECT_EQ(PrjOption.m_bAutoDetect, 1);
    EXPECT_EQ(PrjOption.m_GamePath, "Game.exe");
}

TEST_F(PrjOptionSheet, BrowseTakesARelativePathAndIgnoresAnotherDrive) {
    ASSERT_NE(OpenOptions(), nullptr);
    FileDialogAnswers answers;
    answers.path = GetCurrentFolder() + "\\tools\\MyGame.exe";
    Click(General(), 1371);
    ASSERT_EQ(answers.requests.size(), 1u);
    const FileDialogRequest& r = answers.requests[0];
    EXPECT_EQ(r.initialFolder, ".\\");
    EXPECT_EQ(r.title, "ゲームプログラムの選択");
    ASSERT_EQ(r.filter.size(), 2u);
    EXPECT_EQ(r.filter[0], "ExeFile ( *.exe )");
    EXPECT_EQ(r.filter[1], "*.exe");
    EXPECT_EQ(r.defaultExtension, "exe");
    EXPECT_EQ(vxtest::WithoutDotSlash(Text(General(), 1372)), "tools\\MyGame.exe");
    EXPECT_TRUE(ApplyEnabled(SheetWnd()));
    // Another drive: no relative path; the edit keeps its text and 適用 stays as it is.
    ResetApply(SheetWnd(), General());
    answers.path = "Q:\\games\\Other.exe";
    Click(General(), 1371);
    EXPECT_EQ(vxtest::WithoutDotSlash(Text(General(), 1372)), "tools\\MyGame.exe");
    EXPECT_FALSE(ApplyEnabled(SheetWnd()));
    PressSheet(SheetWnd(), IDOK);
    EXPECT_EQ(vxtest::WithoutDotSlash(PrjOption.m_GamePath), "tools\\MyGame.exe");
}

TEST_F(PrjOptionSheet, ADefaultEntryButtonPressedTwiceLeavesOneDataWindowOnTheDefault) {
    const unsigned buttons[kEntryKinds] = {1430, 1431, 1432};
    void* const records[kEntryKinds] = {&PrjOption.m_DefBlock, &PrjOption.m_DefChara, &PrjOption.m_DefItem};
    int tried = 0;
    for (int kind = 0; kind < kEntryKinds; ++kind) {
        if (!EntryWindowFactories[kind]) continue;  // that kind's data window is not part of the program yet
        SCOPED_TRACE(kind);
        ++tried;
        ASSERT_NE(OpenOptions(), nullptr);
        const int sheets = WindowManager.SheetCount();
        Click(General(), buttons[kind]);
        Pump(WindowManager);
        cPropertySheet* first = General()->m_lpDataWindows[kind];
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(WindowManager.SheetCount(), sheets + 1);
        EXPECT_EQ(StageDoc.m_DataWindowMode, kDataWindowDefault);
        const void* edited = kind == kEntryBlock   ? static_cast<const void*>(StageDoc.m_lpEditBlock)
                             : kind == kEntryChara ? static_cast<const void*>(StageDoc.m_lpEditChara)
                                                   : static_cast<const void*>(StageDoc.m_lpEditItem);
        EXPECT_EQ(edited, records[kind]);
        // The other windows are disabled while it is open.
        EXPECT_FALSE(IsWindowEnabled(hwnd()));
        Click(General(), buttons[kind]);
        Pump(WindowManager);
        EXPECT_EQ(WindowManager.SheetCount(), sheets + 1);
        ASSERT_NE(General()->m_lpDataWindows[kind], nullptr);
        EXPECT_NE(General()->m_lpDataWindows[kind]->m_hWnd, nullptr);
        // Closing the options sheet takes the data window with it.
        PressSheet(SheetWnd(), IDCANCEL);
        EXPECT_EQ(optionSheet(), nullptr);
        EXPECT_EQ(WindowManager.SheetCount(), sheets - 1);
    }
    EXPECT_GT(tried, 0);
}

// A write refused (a read-only file, a full disk) says the save failed and why; the sheet stays
// open with its edits until OK can write them.
TEST_F(PrjOptionSheet, AFileThatCannotBeWrittenIsNamedWithTheReason) {
    int policy = 0;
    for (vxtest::SaveBlock how : {vxtest::SaveBlock::kReadOnly, vxtest::SaveBlock::kFullDisk}) {
        policy = policy == 1 ? 2 : 1;
        const std::string before = FileBytes(Names.prjOption[0]);
        ASSERT_NE(OpenOptions(), nullptr);
        Choose(General(), 1436, policy);
        {
            vxtest::BlockedSave blocked(how, Names.prjOption[0]);
            SCOPED_TRACE(blocked.Name());
            ASSERT_TRUE(blocked.Made());
            ExpectOkRefused(SheetWnd(), "data\\PrjOption.dat の保存に失敗しました！\n" + std::string(blocked.Reason()),
                            std::string("prj_option_not_saved_") + blocked.Name());
            ASSERT_NE(optionSheet(), nullptr);
            EXPECT_EQ(PrjOption.m_OldStagePolicy, policy);
            EXPECT_EQ(FileBytes(Names.prjOption[0]), before);
        }
        PressSheet(SheetWnd(), IDOK);
        EXPECT_EQ(optionSheet(), nullptr);
        EXPECT_EQ(FileBytes(Names.prjOption[0]), RecordBytes(PrjOption));
    }
}

// The options file left damaged in place at start (it could not be moved aside then). The
// session's list of such files is the program's own, and the damaged copies are read-only: a case
// leaves neither behind, whatever it asserted.
class PrjOptionDamagedFile : public PrjOptionSheet {
protected:
    const std::string file = Names.prjOption[0];
    std::string damaged;
    void SetUp() override {
        PrjOptionSheet::SetUp();
        damaged = FileBytes(file).substr(0, 300);
        vxtest::WriteFile(file, damaged);
        DamagedFiles().Remember(file);
    }
    void TearDown() override {
        DamagedFiles().Clear();
        for (int n = 1; n <= 3; ++n) {
            const std::string copy = DamagedCopyName(file, n);
            SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(copy.c_str());
        }
        PrjOptionSheet::TearDown();
    }
};

// OK keeps the damaged bytes under a free name before it writes, and says so.
TEST_F(PrjOptionDamagedFile, OkKeepsTheDamagedBytesAside) {
    vxtest::WriteFile(file + ".bad", "an older damaged copy");
    SetFileAttributesA((file + ".bad").c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_NE(OpenOptions(), nullptr);
    Choose(General(), 1436, 2);
    EXPECT_EQ(OnlyBoxText([&] { PressSheet(SheetWnd(), IDOK); }),
              "壊れていた data\\PrjOption.dat は data\\PrjOption.dat.bad2 として残しました。\n"
              "data\\PrjOption.dat には新しい内容を保存しました。");
    EXPECT_EQ(optionSheet(), nullptr);
    EXPECT_EQ(FileBytes(file + ".bad2"), damaged);
    EXPECT_EQ(FileBytes(file + ".bad"), "an older damaged copy");
    EXPECT_EQ(PrjOption.m_OldStagePolicy, 2);
    EXPECT_EQ(FileBytes(file), RecordBytes(PrjOption));
    EXPECT_FALSE(DamagedFiles().Holds(file));
}

// An edit of a default entry reaches the file only with the sheet's OK or 適用; the author hears
// of it at the data window's OK or 適用 (once for one edit), naming the edit and the way to save
// it, instead of losing it at the exit (which never writes over the damaged file) after キャンセル.
TEST_F(PrjOptionDamagedFile, AnEditedDefaultEntryTellsHowItCanBeSaved) {
    const struct {
        int kind;
        unsigned button;
        const char* what;
    } kinds[] = {
        {kEntryBlock, 1430, "デフォルトのブロックの変更"},
        {kEntryChara, 1431, "デフォルトのキャラの変更"},
        {kEntryItem, 1432, "デフォルトのアイテムの変更"},
    };
    ASSERT_NE(OpenOptions(), nullptr);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        Click(General(), k.button);
        Pump(WindowManager);
        cPropertySheet* window = General()->m_lpDataWindows[k.kind];
        ASSERT_NE(window, nullptr);
        HWND page = reinterpret_cast<HWND>(SendMessageA(window->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
        SetDlgItemTextA(page, IDC_ENTRY_NAME, "既定の名前");
        PumpSheets();
        std::string text;
        if (k.kind == kEntryBlock) {
            // 適用 tells; the OK after it, with nothing changed in between, has nothing more to tell.
            const std::vector<vxtest::RealBoxSeen> shown = vxtest::ShowRealBoxes(
                [&] { PressSheet(window->m_hWnd, kApplyButton); },
                [](HWND box) { vxtest::SaveSettledBoxShot(box, "default_entry_not_saved"); });
            ASSERT_EQ(shown.size(), 1u);
            text = shown[0].text;
            BoxRecorder none;
            PressSheet(window->m_hWnd, IDOK);
            EXPECT_EQ(none.calls.size(), 0u) << (none.calls.empty() ? "" : none.calls[0].text);
        } else {
            text = OnlyBoxText([&] { PressSheet(window->m_hWnd, IDOK); });
        }
        EXPECT_EQ(text, std::string("data\\PrjOption.dat は壊れたまま残しているため、終了時にも自動では上書きしません。\n") +
                            k.what + "を保存するには、プロジェクトオプションの OK か 適用 を押してください。");
        Pump(WindowManager);
    }
    EXPECT_EQ(PrjOption.m_DefBlock.m_Name, "既定の名前");
    EXPECT_EQ(PrjOption.m_DefItem.m_Name, "既定の名前");
    EXPECT_EQ(FileBytes(file), damaged);
    // As the box says: the sheet's OK, with nothing else changed, saves them.
    EXPECT_EQ(OnlyBoxText([&] { PressSheet(SheetWnd(), IDOK); }),
              "壊れていた data\\PrjOption.dat は data\\PrjOption.dat.bad として残しました。\n"
              "data\\PrjOption.dat には新しい内容を保存しました。");
    EXPECT_EQ(optionSheet(), nullptr);
    cEdPrjOption saved;
    ASSERT_EQ(saved.Load(file.c_str()), 1);
    EXPECT_EQ(saved.m_DefChara.m_Name, "既定の名前");
}

}  // namespace
