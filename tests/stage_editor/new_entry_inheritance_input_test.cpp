// A new palette entry keeps the source palette its author picks: the real Editor.exe driven with
// xdotool's clicks and keys as an author drives it. For blocks, charas and items, an entry made
// each way there is (the common palette's own new entry copied to the stage palette, the stage
// palette's データ数の変更, 末尾へコピーしたデータを作成 of a new entry, the move dialog's
// コピー＆挿入, and a cell placed from a new entry) is opened in its data window, given
// "コモンパレット" in 継承パレット, then 001 in 継承データ and the name's 継承→ box; OK and Ctrl+S
// save it, and the stage file read back holds the entry inheriting from common entry 1.
// The new entries name their own number (past the common palette's end) or none as their source;
// the pick keeps the palette and shows the common palette's nearer end until 001 is picked.
// One editor serves the whole table. Runs alone (SERIAL): it needs the pointer, the keyboard and
// the foreground.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/common_palette.h"
#include "data/stage.h"
#include "resources/resource.h"
#include "tests/common/frame_drag.h"
#include "tests/common/screenshot.h"
#include "tests/common/xdotool.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/editor_windows.h"
#include "tests/shell/sample_editor.h"
#include "tools/sample_project/sample_stage.h"

using namespace vxtest;

namespace {

const DWORD kWait = 20000;
const char kEditorCaption[] = "Verdanix4*";
// The names common entry 1 of each kind is given, which an entry inheriting its name shows.
const char* const kCommonNames[] = {"共通ブロック壱", "共通キャラ壱", "共通アイテム壱"};

// The sample project with common entry 1 of each kind named (kCommonNames).
std::string ProgramFolder() {
    std::string dir = SampleEditorFolder("new_entry_inheritance");
    const std::string path = dir + "\\default\\CommonPalette.cplt4";
    cEdCommonPalette common;
    EXPECT_TRUE(common.Load(path.c_str()));
    EXPECT_GE(common.m_Blocks.Size(), 2u);
    EXPECT_GE(common.m_Charas.Size(), 2u);
    EXPECT_GE(common.m_Items.Size(), 2u);
    common.m_Blocks.At(1).m_Name = kCommonNames[0];
    common.m_Charas.At(1).m_Name = kCommonNames[1];
    common.m_Items.At(1).m_Name = kCommonNames[2];
    EXPECT_TRUE(common.Save(path.c_str()));
    return dir;
}

// The ways a new entry is made.
enum Way { kCommonOwnEntry, kDataCount, kPaste, kMoveDialog, kPlacedCell };
const char* const kWayNames[] = {"the common palette's own new entry, copied to the stage palette",
                                 "データ数の変更 of the stage palette", "末尾へコピーしたデータを作成 of a new stage entry",
                                 "the move dialog's コピー＆挿入 of a new stage entry", "a cell placed from a new stage entry"};

struct Kind {
    const char* name;
    const char* layerKey;  // the letter of レイヤー(&L)
    const char* commonPalette;
    const char* stagePalette;
    const char* sheet;
    int cellX, cellY;  // an empty cell of the sample stage's layer, in the view
};
const Kind kKinds[] = {
    {"block", "b", "[コモン]ブロックパレット", "[ステージ]ブロックパレット", "ブロックデータ", 3, 3},
    {"chara", "c", "[コモン]キャラパレット", "[ステージ]キャラパレット", "キャラデータ", 4, 3},
    {"item", "i", "[コモン]アイテムパレット", "[ステージ]アイテムパレット", "アイテムデータ", 5, 3},
};

// What the saved file says of one entry or cell.
struct Saved {
    bool read = false;
    int kind = -1, index = -1, nameFlag = -1;
    std::string name;
};
template <class E>
Saved SavedOf(const E& e) {
    Saved s;
    s.read = true;
    s.kind = e.m_InheritKind;
    s.index = e.m_InheritIndex;
    s.nameFlag = e.m_bbInherit.Size() > 0 ? e.m_bbInherit.At(0) : -1;
    s.name = e.m_Name;
    return s;
}

// The 32 x 32 square of the screen at (x, y) as the display shows it.
std::vector<unsigned> ScreenSquare(int x, int y) { return ScreenPixels(RECT{x, y, x + 32, y + 32}); }

class NewEntryInheritance : public SampleEditorSuite {
protected:
    static void SetUpTestSuite() { StartSuiteEditor(ProgramFolder(), kWait); }
    static void TearDownTestSuite() { CloseSuiteEditor(kWait); }
    void TearDown() override {
        if (!s_editor->Running()) return;
        for (const BoxInfo& box : s_editor->Boxes()) {
            ADD_FAILURE() << "a box was left open: " << box.caption << " / " << box.text;
            Press(box.hwnd, IDCANCEL);
        }
    }

    // --- input, given once, then waited on ---

    static void Input(const std::string& xdotool) { ASSERT_TRUE(RunXdotoolOnOtherProgram(xdotool)) << "xdotool " << xdotool; }
    // Waits for what the input should show; when it does not come, says what was in front.
    static void Expect(const std::function<bool()>& shown, const std::string& what, DWORD wait = kWait) {
        if (WaitUntil(shown, wait)) return;
        SaveScreenRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                       ScreenshotDir() + "/new_entry_inheritance_failure.bmp");
        FAIL() << what << " did not show (the screen: new_entry_inheritance_failure.bmp); " << InFront();
    }
    // The window in front with the display's keyboard on it: one click on its caption.
    static void Front(HWND w) {
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(Input(ClickCaption(w)));
        ASSERT_TRUE(WaitKeysReach(w, kWait)) << Describe(w, Pid()) << " is not in front after a click on its caption; "
                                             << InFront();
    }

    // --- the palettes ---

    static HWND Canvas(HWND palette) { return GetDlgItem(palette, 1006); }
    // The middle of entry `index` of a palette scrolled to its top.
    static POINT EntryPoint(HWND palette, int index) {
        const RECT r = Rect(Canvas(palette));
        return {r.left + (index % 8) * 32 + 16, r.top + (index / 8) * 32 + 16};
    }
    static std::string At(POINT p) { return Point(p.x, p.y); }
    // The palette's view made tall enough for the row of entry `index`, as an author drags the
    // window's size grip down (the window never grows past the rows its entries need).
    static void ShowRow(HWND palette, int index) {
        // Most of the row is enough: the view may end a pixel short of it.
        const int bottom = EntryPoint(palette, index).y + 12;
        if (Rect(Canvas(palette)).bottom >= bottom) return;
        // The pointer moves once the palette is in its size loop, as a person waits for the frame.
        const POINT grip = SizeGripPoint(palette);
        ASSERT_GE(grip.x, 0) << "the palette has no size grip";
        std::string failure;
        ASSERT_TRUE(DragFrame(palette, grip, POINT{grip.x, grip.y + bottom - Rect(Canvas(palette)).bottom + 8}, kWait,
                              &failure))
            << failure << "; " << InFront();
        Expect([&] { return Rect(Canvas(palette)).bottom >= bottom; }, "the palette's view grown to entry " + std::to_string(index));
    }
    // Whether entry `index` is drawn: something other than black in its square.
    static bool EntryDrawn(HWND palette, int index) {
        const POINT p = EntryPoint(palette, index);
        for (unsigned c : ScreenSquare(p.x - 16, p.y - 16))
            if (c != 0) return true;
        return false;
    }
    static bool ButtonChecked(HWND palette, int command) {
        HWND toolbar = FindWindowExA(palette, nullptr, TOOLBARCLASSNAMEA, nullptr);
        return toolbar && SendMessageA(toolbar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(command), 0) != 0;
    }
    // A click on a button of the palette's toolbar, then the button shows checked.
    static void ToolbarClick(HWND palette, int command) {
        if (ButtonChecked(palette, command)) return;
        HWND toolbar = FindWindowExA(palette, nullptr, TOOLBARCLASSNAMEA, nullptr);
        ASSERT_NE(toolbar, nullptr);
        const RECT r = ToolbarButton(Pid(), toolbar, command);
        ASSERT_LT(r.left, r.right);
        ASSERT_NO_FATAL_FAILURE(Front(palette));
        ASSERT_NO_FATAL_FAILURE(Input("mousemove " + Centre(r) + " click 1"));
        Expect([&] { return ButtonChecked(palette, command); }, "the toolbar button checked");
    }
    // 編集 → データ数の変更 by the menu letters, then `count` entries after entry 0 typed into
    // "データ数"; the last entry then shows.
    static void DataCount(HWND palette, int count) {
        ASSERT_NO_FATAL_FAILURE(Front(palette));
        ASSERT_NO_FATAL_FAILURE(Input("key --delay 150 alt+e c"));
        HWND box = Wait("データ数");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(WaitKeysReach(box, kWait)) << InFront();
        HWND edit = GetDlgItem(box, IDC_INPUT_EDIT);
        ASSERT_NE(edit, nullptr);
        Expect([&] { return FocusOf(box) == edit; }, "the focus on the number");
        ASSERT_NO_FATAL_FAILURE(Input("key Home shift+End type " + std::to_string(count)));
        Expect([&] { return ItemText(edit) == std::to_string(count); }, "the number typed");
        ASSERT_NO_FATAL_FAILURE(Input("key Return"));
        Expect([&] { return Find("データ数") == nullptr; }, "データ数 closed");
        ASSERT_NO_FATAL_FAILURE(ShowRow(palette, count));
        Expect([&] { return EntryDrawn(palette, count); }, "entry " + std::to_string(count) + " drawn in the palette");
    }
    // A right click on an entry in the menu mode, then the popup's item `downs` keys down from
    // the top (separators are passed over) chosen with Return.
    static void PopupCommand(HWND palette, int index, int downs) {
        ASSERT_NO_FATAL_FAILURE(ShowRow(palette, index));
        ASSERT_NO_FATAL_FAILURE(Front(palette));
        ASSERT_NO_FATAL_FAILURE(Input("mousemove " + At(EntryPoint(palette, index)) + " sleep 0.2 mousedown 3 sleep 0.1 mouseup 3"));
        Expect([] { return OpenMenu() != nullptr; }, "the entry's menu");
        std::string keys = "key --delay 120";
        for (int i = 0; i < downs; ++i) keys += " Down";
        ASSERT_NO_FATAL_FAILURE(Input(keys + " Return"));
        Expect([] { return OpenMenu() == nullptr; }, "the menu closed");
    }
    // A right click on an entry in the edit mode: its data window, in front.
    static HWND OpenEntry(HWND palette, int index, const char* sheetCaption) {
        ShowRow(palette, index);
        if (!WaitUntil([&] { return EntryDrawn(palette, index); }, kWait)) {
            ADD_FAILURE() << "entry " << index << " is not drawn; " << InFront();
            return nullptr;
        }
        RunXdotoolOnOtherProgram(ClickCaption(palette) + " sleep 0.3 mousemove " + At(EntryPoint(palette, index)) +
                   " sleep 0.2 mousedown 3 sleep 0.1 mouseup 3");
        return Wait(sheetCaption);
    }
    // 編集 → データの移動: entries `from`..`from` コピー＆挿入 before `destination`.
    static void CopyByMoveDialog(HWND palette, int from, int destination) {
        ASSERT_NO_FATAL_FAILURE(Front(palette));
        ASSERT_NO_FATAL_FAILURE(Input("key --delay 150 alt+e m"));
        HWND dialog = Wait("データの移動");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitKeysReach(dialog, kWait)) << InFront();
        const struct {
            int id, value;
        } fields[] = {{1038, from}, {1004, from}, {1005, destination}};
        for (const auto& f : fields) {
            HWND edit = GetDlgItem(dialog, f.id);
            ASSERT_NE(edit, nullptr);
            ASSERT_NO_FATAL_FAILURE(Input("mousemove " + Centre(edit) + " click 1"));
            Expect([&] { return FocusOf(dialog) == edit; }, "the focus on edit " + std::to_string(f.id));
            ASSERT_NO_FATAL_FAILURE(Input("key Home shift+End type " + std::to_string(f.value)));
            Expect([&] { return ItemText(edit) == std::to_string(f.value); }, "the number typed into " + std::to_string(f.id));
        }
        ASSERT_NO_FATAL_FAILURE(ChooseRow(dialog, 1040, 1));
        ASSERT_NO_FATAL_FAILURE(Input("mousemove " + Centre(GetDlgItem(dialog, 1000)) + " click 1"));
        Expect([&] { return Find("データの移動") == nullptr; }, "データの移動 closed");
        ASSERT_NO_FATAL_FAILURE(ShowRow(palette, destination));
    }

    // --- the data windows ---

    // The shown row list of a dropped combo of the editor.
    static HWND DroppedList() {
        return OwnWindow([](HWND, const char* cls) { return lstrcmpiA(cls, "ComboLBox") == 0; });
    }
    static int Choice(HWND combo) { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }
    // A click that drops the combo's list, then a click on row `row` of the list.
    static void ChooseRow(HWND dialog, int id, int row) {
        HWND combo = GetDlgItem(dialog, id);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(IsWindowEnabled(combo)) << "combo " << id << " can be used";
        ASSERT_NO_FATAL_FAILURE(Input("mousemove " + Centre(combo) + " click 1"));
        Expect([&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0 && DroppedList() != nullptr; },
               "the list of combo " + std::to_string(id));
        HWND list = DroppedList();
        const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
        ASSERT_GT(height, 0);
        ASSERT_GE(row, top);
        POINT p = {8, (row - top) * height + height / 2};
        ClientToScreen(list, &p);
        ASSERT_NO_FATAL_FAILURE(Input("mousemove " + At(p) + " sleep 0.2 click 1"));
        Expect([&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }, "the list of combo " + std::to_string(id) + " closed");
    }
    // 継承パレット "コモンパレット", then 継承データ 001 and the name's 継承→ box; OK. The entry
    // the pick shows in 継承データ is `shownRow` (the common palette's end nearer the entry's own
    // number). The window is the kind's data window `sheetCaption` in front.
    static void TakeCommonEntry1(HWND sheet, const char* sheetCaption, int shownRow, const std::string& commonName) {
        ASSERT_NE(sheet, nullptr);
        HWND page = CurrentPage(sheet);
        ASSERT_NE(page, nullptr);
        HWND kind = GetDlgItem(page, IDC_INHERIT_KIND), entry = GetDlgItem(page, IDC_INHERIT_ENTRY);
        HWND box = GetDlgItem(page, 1024), name = GetDlgItem(page, IDC_ENTRY_NAME);
        ASSERT_TRUE(kind && entry && box && name) << "the first page is shown";
        ASSERT_NE(Choice(kind), 1) << "the entry does not inherit from the common palette yet";
        ASSERT_NO_FATAL_FAILURE(ChooseRow(page, IDC_INHERIT_KIND, 1));
        // The page takes the palette at once: 継承データ and the boxes can be used.
        Expect([&] { return IsWindowEnabled(entry) && IsWindowEnabled(box); }, "継承データ enabled");
        EXPECT_EQ(Choice(kind), 1) << "継承パレット keeps コモンパレット";
        EXPECT_EQ(Choice(entry), shownRow) << "継承データ shows the common palette's nearer end";
        ASSERT_NO_FATAL_FAILURE(ChooseRow(page, IDC_INHERIT_ENTRY, 0));
        Expect([&] { return Choice(entry) == 0; }, "継承データ 001");
        // A placed cell may take the name from its source already (the project's default flags for
        // cells): the box is ticked only when it is not.
        if (SendMessageA(box, BM_GETCHECK, 0, 0) != BST_CHECKED)
            ASSERT_NO_FATAL_FAILURE(Input("mousemove " + Centre(box) + " click 1"));
        Expect([&] { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED && !IsWindowEnabled(name); },
               "the name's box ticked and the name greyed");
        EXPECT_EQ(ItemText(name), commonName) << "the name comes from common entry 1";
        EXPECT_EQ(Choice(kind), 1) << "継承パレット still コモンパレット";
        ASSERT_NO_FATAL_FAILURE(Input("mousemove " + Centre(GetDlgItem(sheet, IDOK)) + " click 1"));
        Expect([&] { return Find(sheetCaption) == nullptr; }, "the data window closed");
    }

    // --- the saved stage ---

    static std::string StagePath() { return *s_dir + "\\data\\stg4\\" + sample::kSampleStageName; }
    static FILETIME WriteTime(const std::string& path) {
        WIN32_FILE_ATTRIBUTE_DATA a = {};
        GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a);
        return a.ftLastWriteTime;
    }
    // Ctrl+S in the main window; the stage file written again.
    static void Save() {
        const FILETIME before = WriteTime(StagePath());
        ASSERT_NO_FATAL_FAILURE(Front(Editor()));
        ASSERT_NO_FATAL_FAILURE(Input("key ctrl+s"));
        Expect(
            [&] {
                const FILETIME now = WriteTime(StagePath());
                return CompareFileTime(&before, &now) != 0 && Find("ステージの保存") == nullptr;
            },
            "the stage file saved");
    }
    // Entry `index` of the saved stage palette of a kind, or the saved cell.
    static Saved SavedEntry(int kind, int index) {
        cEdStage stage;
        if (!stage.Load(StagePath().c_str())) return Saved();
        if (kind == 0) return index < static_cast<int>(stage.m_BlockPalette.Size()) ? SavedOf(stage.m_BlockPalette.At(index)) : Saved();
        if (kind == 1) return index < static_cast<int>(stage.m_CharaPalette.Size()) ? SavedOf(stage.m_CharaPalette.At(index)) : Saved();
        return index < static_cast<int>(stage.m_ItemPalette.Size()) ? SavedOf(stage.m_ItemPalette.At(index)) : Saved();
    }
    static Saved SavedCell(int kind, int x, int y) {
        cEdStage stage;
        if (!stage.Load(StagePath().c_str())) return Saved();
        const int at = stage.Grid().Index(x, y);
        if (kind == 0) return SavedOf(stage.m_BlockLayer.At(at));
        if (kind == 1) return SavedOf(stage.m_CharaLayer.At(at));
        return SavedOf(stage.m_ItemLayer.At(at));
    }
};

TEST_F(NewEntryInheritance, ANewEntryKeepsTheCommonPaletteItsAuthorPicksAndIsSavedSo) {
    {
        cEdStage sample;
        ASSERT_TRUE(sample.Load((*s_dir + "\\default\\stg4\\" + sample::kSampleStageName).c_str()));
        ASSERT_EQ(sample.m_BlockPalette.Size(), 7u);
        ASSERT_EQ(sample.m_CharaPalette.Size(), 5u);
        ASSERT_EQ(sample.m_ItemPalette.Size(), 5u);
        for (const Kind& k : kKinds) {
            const int at = sample.Grid().Index(k.cellX, k.cellY);
            ASSERT_TRUE(sample.m_BlockLayer.At(at).IsEmpty() && sample.m_CharaLayer.At(at).IsEmpty() &&
                        sample.m_ItemLayer.At(at).IsEmpty())
                << "cell " << k.cellX << "," << k.cellY << " is empty";
        }
    }
    const int stageCounts[] = {7, 5, 5};
    // The common palette grows to 4 entries with its own new entries (the first row of each kind).
    const int commonCount = 4;
    const Way ways[] = {kCommonOwnEntry, kDataCount, kPaste, kMoveDialog, kPlacedCell};
    for (int k = 0; k < 3; ++k) {
        const Kind& kind = kKinds[k];
        int count = stageCounts[k];  // entries of the stage palette, entry 0 included
        ASSERT_NO_FATAL_FAILURE(Front(Editor()));
        ASSERT_NO_FATAL_FAILURE(Input(std::string("key --delay 150 alt+l ") + kind.layerKey));
        HWND common = Wait(kind.commonPalette), stage = Wait(kind.stagePalette);
        ASSERT_TRUE(common && stage) << kind.name << " palettes shown";
        if (k == 0) SaveScreenRect(0, 0, 1280, 800, ScreenshotDir() + "/new_entry_inheritance_editor.bmp");
        for (Way way : ways) {
            SCOPED_TRACE(std::string(kind.name) + ": " + kWayNames[way]);
            int entry = 0;      // the new stage entry opened
            int shownRow = 0;   // the row of 継承データ after the pick
            HWND sheet = nullptr;
            ASSERT_NO_FATAL_FAILURE(ToolbarClick(stage, ID_RCLICK_EDIT));
            switch (way) {
            case kCommonOwnEntry:
                // Data count of the common palette: entries 2 and 3 new; 3 copied, then made at
                // the stage palette's end. Its source is the default entry's (none): 001.
                ASSERT_NO_FATAL_FAILURE(DataCount(common, commonCount - 1));
                ASSERT_NO_FATAL_FAILURE(ToolbarClick(common, ID_RCLICK_MENU));
                ASSERT_NO_FATAL_FAILURE(PopupCommand(common, commonCount - 1, 3));  // コピー
                ASSERT_NO_FATAL_FAILURE(PopupCommand(stage, 1, 8));                 // 末尾へコピーしたデータを作成
                entry = count++;
                ASSERT_NO_FATAL_FAILURE(ToolbarClick(stage, ID_RCLICK_EDIT));
                shownRow = 0;
                break;
            case kDataCount:
                ASSERT_NO_FATAL_FAILURE(DataCount(stage, count));
                entry = count++;
                shownRow = commonCount - 2;
                break;
            case kPaste:
                ASSERT_NO_FATAL_FAILURE(DataCount(stage, count));
                ++count;
                ASSERT_NO_FATAL_FAILURE(ToolbarClick(stage, ID_RCLICK_MENU));
                ASSERT_NO_FATAL_FAILURE(PopupCommand(stage, count - 1, 3));  // コピー
                ASSERT_NO_FATAL_FAILURE(PopupCommand(stage, count - 1, 8));  // 末尾へコピーしたデータを作成
                entry = count++;
                ASSERT_NO_FATAL_FAILURE(ToolbarClick(stage, ID_RCLICK_EDIT));
                shownRow = commonCount - 2;
                break;
            case kMoveDialog:
                ASSERT_NO_FATAL_FAILURE(DataCount(stage, count));
                ++count;
                ASSERT_NO_FATAL_FAILURE(CopyByMoveDialog(stage, count - 1, count));
                entry = count++;
                shownRow = commonCount - 2;
                break;
            case kPlacedCell:
                ASSERT_NO_FATAL_FAILURE(DataCount(stage, count));
                entry = count++;
                shownRow = commonCount - 2;
                break;
            }
            if (way != kPlacedCell) {
                sheet = OpenEntry(stage, entry, kind.sheet);
                ASSERT_NE(sheet, nullptr) << "entry " << entry << " opened";
                EXPECT_EQ(ItemText(GetDlgItem(CurrentPage(sheet), IDC_ENTRY_NO)), "No." + std::to_string(entry));
                ASSERT_NO_FATAL_FAILURE(TakeCommonEntry1(sheet, kind.sheet, shownRow, kCommonNames[k]));
                ASSERT_NO_FATAL_FAILURE(Save());
                const Saved saved = SavedEntry(k, entry);
                ASSERT_TRUE(saved.read) << "the stage file reads back with entry " << entry;
                EXPECT_EQ(saved.kind, 1) << "source: the common palette";
                EXPECT_EQ(saved.index, 1);
                EXPECT_EQ(saved.nameFlag, 1);
                EXPECT_EQ(saved.name, kCommonNames[k]);
            } else {
                // The new entry picked with the pen, placed on an empty cell, the cell opened with
                // a right double-click.
                ASSERT_NO_FATAL_FAILURE(ToolbarClick(stage, ID_TOOL_PEN));
                ASSERT_NO_FATAL_FAILURE(Front(stage));
                ASSERT_NO_FATAL_FAILURE(Input("mousemove " + At(EntryPoint(stage, entry)) + " click 1"));
                HWND view = MapView(Editor());
                POINT cell = {kind.cellX * 32 + 16, kind.cellY * 32 + 16};
                ClientToScreen(view, &cell);
                const std::vector<unsigned> empty = ScreenSquare(cell.x - 16, cell.y - 16);
                ASSERT_NO_FATAL_FAILURE(Front(Editor()));
                ASSERT_NO_FATAL_FAILURE(Input("mousemove " + At(cell) + " click 1"));
                Expect([&] { return ScreenSquare(cell.x - 16, cell.y - 16) != empty; }, "the cell drawn on the map");
                ASSERT_NO_FATAL_FAILURE(Input("mousemove " + At(cell) + " click --repeat 2 --delay 80 3"));
                sheet = Wait(kind.sheet);
                ASSERT_NE(sheet, nullptr) << "the cell opened";
                ASSERT_NO_FATAL_FAILURE(TakeCommonEntry1(sheet, kind.sheet, shownRow, kCommonNames[k]));
                ASSERT_NO_FATAL_FAILURE(Save());
                const Saved saved = SavedCell(k, kind.cellX, kind.cellY);
                ASSERT_TRUE(saved.read) << "the stage file reads back";
                EXPECT_EQ(saved.kind, 1) << "source: the common palette";
                EXPECT_EQ(saved.index, 1);
                EXPECT_EQ(saved.nameFlag, 1);
                EXPECT_EQ(saved.name, kCommonNames[k]);
            }
        }
    }
}

}  // namespace
