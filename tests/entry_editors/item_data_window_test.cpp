// The item data window in-process under Wine, opened through the direct opener on fixture
// palettes and driven with the messages a user's actions give: the basic page's inheritance,
// graphic and mark rules, previews, ←/→ and write-back by data-window mode, and the effect
// page's inheritance boxes, stored values, sound, effect list and its clipboard.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "common/win/app_handles.h"
#include "common/win/mci_player.h"
#include "data/command_kinds.h"
#include "data/data_context.h"
#include "entry_editors/item/item_basic_page.h"
#include "entry_editors/item/item_data_window.h"
#include "entry_editors/item/item_effect_page.h"
#include "entry_editors/row_editors.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_loading.h"
#include "shell/row_texts.h"
#include "tests/common/screenshot.h"
#include "tests/common/win_test_support.h"
#include "tests/entry_editors/entry_window_support.h"

using vxtest::PageInput;
using vxtest::Pump;

namespace {

// Sets only the name and the three graphic fields; the rest keeps what the constructor gives, so
// tests set any other field they rely on. The integers are narrowed to the record's field sizes
// without a check.
cEdItem MakeItem(const char* name, int graphic, int kind, int frame) {
    cEdItem i;
    i.m_Name = name;
    i.m_Graphic = static_cast<int16_t>(graphic);
    i.m_GraphicKind = static_cast<uint8_t>(kind);
    i.m_Frame = static_cast<int16_t>(frame);
    return i;
}

// InitNew decides how many parameters the kind has, so the first one is written only if it exists.
cEdCommand ItemCommand(int kind, int firstParam) {
    cEdCommand c;
    c.InitNew(1, kind);
    if (c.m_Params.Size() > 0) c.m_Params.At(0) = firstParam;
    return c;
}

// Kind 7 is the one the window refuses to paste as a distance condition; the tests use other kinds
// for ordinary rows.
cEdCondition Condition(int kind, int value) {
    cEdCondition c;
    c.m_Kind = static_cast<uint8_t>(kind);
    c.m_Value = value;
    return c;
}

// Compares records by what they write to a data file, so one equality covers each field Write puts
// out. The const_cast is there because Write is not a const method.
template <class R>
std::vector<unsigned char> Bytes(const R& record) {
    cDataWriter out;
    const_cast<R&>(record).Write(out);
    return out.Data();
}

// For lists this overload is the more specialised one and is chosen over the record version. It
// joins the records' bytes without a count.
template <class R>
std::vector<unsigned char> Bytes(const CheckedVector<R>& list) {
    cDataWriter out;
    for (const R& r : list.Std()) const_cast<R&>(r).Write(out);
    return out.Data();
}

// The row editor of the effect list in these tests: records the context, answers `accept`.
struct FakePicker {
    // Static because the row editor hook is a plain function pointer and can carry no state of its
    // own. SetUp resets this one for each test.
    static int& Accept() { static int a = 0; return a; }
    static std::vector<EditCtx>& Calls() { static std::vector<EditCtx> c; return c; }
    static int Open(cDialog*, cCtrlList<cEdCommand>&, const EditCtx& ctx) {
        Calls().push_back(ctx);
        // Accepting overwrites the row under edit with a recognisable command, kind 3 with
        // parameter 40. Answering 0 is a cancel: the record stays as it was, and the page takes a
        // newly inserted row out again.
        if (Accept() && ctx.record) *static_cast<cEdCommand*>(ctx.record) = ItemCommand(3, 40);
        return Accept();
    }
};

// The row editor of the appearance-condition list in these tests.
struct FakeChooser {
    // SetUp doesn't reset this fake, so a test that installs it clears the calls and the answer
    // itself.
    static int& Accept() { static int a = 0; return a; }
    static std::vector<EditCtx>& Calls() { static std::vector<EditCtx> c; return c; }
    static int Open(cDialog*, cCtrlList<cEdCondition>&, const EditCtx& ctx) {
        Calls().push_back(ctx);
        // Only the kind changes; the condition's value stays as the page made it.
        if (Accept() && ctx.record) static_cast<cEdCondition*>(ctx.record)->m_Kind = 2;
        return Accept();
    }
};

// Every test starts from the same palettes, placed item, sounds and empty clipboards. It opens the
// window with Open, reaches the pages through Basic and Effect, and compares the stored records
// after Apply or OK.
class ItemDataWindow : public ::testing::Test, protected PageInput {
protected:
    static void SetUpTestSuite() {
        vxtest::SetUpEntryWindowSuite(false);
    }

    void SetUp() override {
        vxtest::InstallFixtureGraphics(5);
        InstallRowTexts();
        CommonPalette.SetDefaults();
        // Entry 1 has one condition and one command, so its list on each page starts with one row
        // besides the end row.
        cEdItem c1 = MakeItem("c1", 5, 2, 0);
        c1.m_Conds.PushBack(Condition(1, 4));
        c1.m_Commands.PushBack(ItemCommand(2, 1));
        cEdItem c2 = MakeItem("c2", 9, 1, 3);
        // Entry 2 is the source the other items inherit from, so its values differ from theirs.
        // The giant value is one above its row in the combo box: 4 shows as position 3.
        c2.m_Giant = 4;
        c2.m_TakeType = 2;
        c2.m_Commands.Std() = {ItemCommand(3, 25), ItemCommand(18, 1)};
        // Entry 0 is a blank that stepping never shows: the arrows go round entries 1 to 3.
        CommonPalette.m_Items.Std() = {cEdItem(), c1, c2, MakeItem("c3", 7, 0, 0)};
        Stage.SetDefaults();
        // A stage entry that inherits its name from common entry 2.
        cEdItem s1 = MakeItem("s1", 4, 2, 0);
        // Kind 1 names the common palette as the source, and the index picks entry 2 in it.
        s1.m_InheritKind = 1;
        s1.m_InheritIndex = 2;
        // Flag 0 is the name, the first of the thirteen inherit flags.
        s1.m_bbInherit.At(0) = 1;
        // Copies the flagged values from the source, so the common palette has to be filled and
        // the flags set before this call.
        s1.ApplyInherit();
        Stage.m_ItemPalette.Std() = {cEdItem(), s1, MakeItem("s2", 6, 2, 0)};
        // A placed item that inherits the name and the four effect-page groups but the commands.
        cEdItem placed = MakeItem("placed", 3, 2, 0);
        placed.m_InheritKind = 1;
        placed.m_InheritIndex = 2;
        // Flags 0 to 7 belong to the boxes 1024 to 1031 of the basic page, and flags 8 to 12 to
        // the boxes 1024 to 1028 of the effect page. Flag 12, the commands, stays clear here, so
        // the effect list can still be edited.
        for (int flag : {0, 8, 9, 10, 11}) placed.m_bbInherit.At(flag) = 1;
        placed.ApplyInherit();
        Stage.m_ItemLayer.At(0) = placed;
        Database.m_Sound.Clear();
        for (const char* path : {"", "wave\\missing.wav", ""}) {
            cEdSound s;
            s.m_Name = "se";
            s.m_Path = path;
            Database.m_Sound.PushBack(s);
        }
        // Both marks start clear, so a test can see which document a write-back touched.
        StageDoc.m_bModified = 0;
        StageDoc.m_bCommonModified = 0;
        StageDoc.m_Layer = kLayerItem;
        // The clipboards live in StageDoc and outlive the windows; without this a test could paste
        // rows cut by an earlier one.
        StageDoc.m_ClipConditions.Clear();
        StageDoc.m_ClipItemCommands.Clear();
        int32_t levels = 5;
        // The history takes its sizes from Stage, so it is set up after SetDefaults.
        StageDoc.SetupHistory(levels, Stage.m_Pitch, Stage.m_Height);
        // OK stores the tab in use here; resetting it keeps one test's tab out of the next.
        EditConfig.m_ItemDataTab = 0;
        // No row editor is installed by default; a test that inserts or edits rows puts its fake
        // in first.
        EntryRowEditors.condition = nullptr;
        EntryRowEditors.itemCommand = nullptr;
        FakePicker::Calls().clear();
        FakePicker::Accept() = 0;
    }

    void TearDown() override {
        vxtest::ModalScript::Disarm();
        // A test that stopped at a failed assertion leaves its window open, so each mode's slot is
        // emptied here. The lookup may give no slot for a mode.
        for (int mode = 0; mode < 4; ++mode) {
            cPropertySheet** slot = DefaultDataWindowSlot(kEntryItem, mode);
            if (slot && *slot) {
                // The slot is cleared right after the delete, as the next opener would otherwise
                // find a dangling pointer.
                delete *slot;
                *slot = nullptr;
            }
        }
        Pump(WindowManager, 10, 500);
    }

    // Palette modes take the entry number in `picked` and no record; the cell and default modes
    // take the record and -1. The result is null when no window opened, which the tests assert on
    // before they use the pages.
    cItemDataWindow* Open(int mode, int picked, void* record = nullptr) {
        OpenEntryDataWindow(kEntryItem, mode, record, picked);
        Pump(WindowManager, 10, 1000);
        if (Window()) {
            // Away from the corner where the other test programs' windows open: the picker is
            // clicked for real.
            RECT work;
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
            SetWindowPos(Window()->m_hWnd, HWND_TOPMOST, work.left + 420, work.top + 8, 0, 0, SWP_NOSIZE);
            Pump(WindowManager, 10, 500);
        }
        return Window();
    }
    // Read afresh from StageDoc on each call, because the pointer becomes null when OK or Cancel
    // closes the window. Basic, Effect and Press go through it without a check, so they may be
    // used only while the window is open.
    static cItemDataWindow* Window() { return StageDoc.m_lpItemWindow; }
    static cItemBasicPage* Basic() { return Window()->m_lpBasic; }
    static cItemEffectPage* Effect() { return Window()->m_lpEffect; }
    // Hides the inherited Press so that the button goes to the property sheet, not to one of its
    // pages.
    static void Press(int button) { PageInput::Press(Window()->m_hWnd, button); }
    // Clicks cell (x, y) of the graphic cell picker the button opens, for real.
    static void PickWithButton(int button, int x, int y) {
        // Armed before the click: the click opens the picker's modal loop and comes back only
        // after the pick.
        vxtest::ModalScript::Arm("グラフィック", [x, y](HWND window) {
            EXPECT_TRUE(vxtest::MouseOnDialog(window, x, y, "click 1", [window] { return vxtest::HiddenSoon(window); }));
        });
        Click(Basic(), button);
        EXPECT_EQ(vxtest::ModalScript::Ran(), 1);
    }
    static void Tab(int index) {
        // The property sheet tells the old page that it is being left and the new one that it is
        // shown; that is when edits and flags pass between the two pages.
        SendMessageA(Window()->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        Pump(WindowManager, 5, 500);
    }
    // Selects one row of the effect list as a click does.
    static void PickRow(int row) {
        HWND list = Item(Effect(), IDC_ITEM_EFFECT_LIST);
        SetFocus(list);  // the list's keys and menu reach it while it has the focus
        Pump(WindowManager, 5, 100);
        // LB_SETSEL works on multiple-selection lists and adds to the selection, so all rows (-1)
        // are cleared first.
        SendMessageA(list, LB_SETSEL, FALSE, -1);
        SendMessageA(list, LB_SETSEL, TRUE, row);
        // In such a list the caret is separate from the selection; a click moves both.
        SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
        // Selecting by message sends no LBN_SELCHANGE, so the page is told by hand.
        SendMessageA(Effect()->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ITEM_EFFECT_LIST, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        Pump(WindowManager, 5, 300);
    }
    std::vector<unsigned> Preview(int id) { return vxtest::WindowPixels(Item(Basic(), id), 0, 0, 32, 32); }
};

TEST_F(ItemDataWindow, CommonEntryOffersNoSourceAndStepsThroughThePaletteCopy) {
    // Editing the common palette must leave the stage palette alone; compared at the end.
    const std::vector<unsigned char> stageBefore = Bytes(Stage.m_ItemPalette);
    ASSERT_NE(Open(kDataWindowCommonPalette, 3), nullptr);
    EXPECT_EQ(GetWindowString(Window()->m_hWnd), "アイテムデータ");
    EXPECT_EQ(Window()->PageCount(), 2);
    EXPECT_EQ(ComboRows(Basic(), IDC_INHERIT_KIND), std::vector<std::string>({"継承しない"}));
    EXPECT_FALSE(Enabled(Basic(), IDC_INHERIT_KIND));
    EXPECT_FALSE(Enabled(Basic(), IDC_INHERIT_ENTRY));
    EXPECT_FALSE(Visible(Basic(), IDC_ITEM_UNUSED_BOX));
    // With no source to inherit from, all eight boxes of this page are disabled.
    for (int box = 1024; box <= 1031; ++box) EXPECT_FALSE(Enabled(Basic(), box)) << box;
    EXPECT_EQ(Text(Basic(), IDC_ENTRY_NO), "No.3");
    EXPECT_EQ(Text(Basic(), IDC_ENTRY_NAME), "c3");

    // → past the last entry comes to entry 1, ← from entry 1 to the last; an edit on the way is
    // kept in the copy and written with OK, with the entry shown then.
    Click(Basic(), IDC_ENTRY_NEXT);
    EXPECT_EQ(Text(Basic(), IDC_ENTRY_NO), "No.1");
    EXPECT_EQ(Text(Basic(), IDC_ENTRY_NAME), "c1");
    // The next step away from entry 1 has to keep this edit, though nothing is written to the
    // palette yet.
    Type(Basic(), IDC_ENTRY_NAME, "first");
    Click(Basic(), IDC_ENTRY_PREV);
    EXPECT_EQ(Text(Basic(), IDC_ENTRY_NO), "No.3");
    Type(Basic(), IDC_ENTRY_NAME, "third");
    // Z stops at 7, so 9 is brought back to 7 in the field itself.
    Type(Basic(), IDC_ITEM_Z, "9");
    EXPECT_EQ(Text(Basic(), IDC_ITEM_Z), "7");
    // The offset's lower limit is -640; the field shows the limit, and OK stores it.
    Type(Basic(), IDC_ITEM_OFFSET_X, "-700");
    EXPECT_EQ(Text(Basic(), IDC_ITEM_OFFSET_X), "-640");
    Tab(1);
    // Both pages share one current entry, so the second page opens on the entry the first was
    // showing.
    EXPECT_EQ(Text(Effect(), IDC_ENTRY_NO), "No.3");
    vxtest::SaveScreenshot(Window()->m_hWnd, "item_effect_page");
    Click(Effect(), IDC_ENTRY_NEXT);
    EXPECT_EQ(Text(Effect(), IDC_ENTRY_NO), "No.1");
    EXPECT_EQ(ListRows(Effect(), IDC_ITEM_EFFECT_LIST).size(), 2u);  // its command and the end row
    Tab(0);
    // The step made on page 2 went from entry 3 round to 1, and page 1 follows it, showing the
    // name typed earlier.
    EXPECT_EQ(Text(Basic(), IDC_ENTRY_NO), "No.1");
    EXPECT_EQ(Text(Basic(), IDC_ENTRY_NAME), "first");
    vxtest::SaveScreenshot(Window()->m_hWnd, "item_basic_page");
    Press(PSBTN_OK);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(CommonPalette.m_Items.At(1).m_Name, "first");
    EXPECT_EQ(CommonPalette.m_Items.At(3).m_Name, "third");
    EXPECT_EQ(CommonPalette.m_Items.At(3).m_Z, 7);
    EXPECT_EQ(CommonPalette.m_Items.At(3).m_OffsetX, -640);
    // An entry that was never shown comes through OK unchanged.
    EXPECT_EQ(CommonPalette.m_Items.At(2).m_Name, "c2");
    // Only the palette that was edited is marked, so the stage's own flag stays 0.
    EXPECT_EQ(StageDoc.m_bCommonModified, 1);
    EXPECT_EQ(StageDoc.m_bModified, 0);
    EXPECT_EQ(Bytes(Stage.m_ItemPalette), stageBefore);
}

TEST_F(ItemDataWindow, TheSourceRowsFollowTheModeAndTheDefaultItemSetsNoFlag) {
    // Static, so the record still exists if a failed assertion leaves the window open until
    // TearDown deletes it.
    static cEdItem defaultItem = MakeItem("default", 2, 2, 0);
    // An item can inherit only from palettes above it: a placed item from both, a stage entry from
    // the common palette, the default item from none. With one row left the combo box is disabled,
    // and the arrows show only where there is a palette to step through.
    struct Case {
        int mode, picked;
        void* record;
        std::vector<std::string> rows;
        bool combosEnabled, navigation;
    } cases[] = {
        {kDataWindowCell, -1, &Stage.m_ItemLayer.At(0), {"継承しない", "コモンパレット", "ステージパレット"}, true, false},
        {kDataWindowStagePalette, 2, nullptr, {"継承しない", "コモンパレット"}, true, true},
        {kDataWindowDefault, -1, &defaultItem, {"継承しない"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_NE(Open(c.mode, c.picked, c.record), nullptr);
        EXPECT_EQ(ComboRows(Basic(), IDC_INHERIT_KIND), c.rows);
        EXPECT_EQ(Enabled(Basic(), IDC_INHERIT_KIND), c.combosEnabled);
        EXPECT_EQ(Visible(Basic(), IDC_ENTRY_PREV), c.navigation);
        EXPECT_EQ(Visible(Basic(), IDC_ENTRY_NO), c.navigation);
        Tab(1);
        EXPECT_EQ(Visible(Effect(), IDC_ENTRY_NEXT), c.navigation);
        Tab(0);
        if (c.mode != kDataWindowDefault) {
            // Closes the window before the next mode is opened.
            Press(PSBTN_CANCEL);
            continue;
        }
        Type(Basic(), IDC_ENTRY_NAME, "new default");
        Press(PSBTN_OK);
        EXPECT_EQ(defaultItem.m_Name, "new default");
        // The default item belongs to neither the stage nor the common palette, so storing it
        // marks neither as changed.
        EXPECT_EQ(StageDoc.m_bModified, 0);
        EXPECT_EQ(StageDoc.m_bCommonModified, 0);
    }
}

TEST_F(ItemDataWindow, NoSourceClearsAllThirteenFlagsAndApplyOnACellPushesOneItemLevel) {
    cEdItem* cell = &Stage.m_ItemLayer.At(0);
    // The placed item as it was before any edit, for the check after the undo.
    const std::vector<unsigned char> original = Bytes(*cell);
    ASSERT_NE(Open(kDataWindowCell, -1, cell), nullptr);
    EXPECT_EQ(Text(Basic(), IDC_ENTRY_NAME), "c2");
    EXPECT_TRUE(Checked(Basic(), 1024));
    EXPECT_FALSE(Enabled(Basic(), IDC_ENTRY_NAME));
    Tab(1);
    // The four inherited groups of page 2 show the source's values, greyed.
    EXPECT_EQ(ComboPos(Effect(), IDC_ITEM_GIANT), 3);
    EXPECT_EQ(ComboPos(Effect(), IDC_ITEM_TAKE_TYPE), 2);
    // These boxes stand for flags 8 to 11, the ones SetUp ticked.
    for (int box = 1024; box <= 1027; ++box) EXPECT_TRUE(Checked(Effect(), box)) << box;
    for (int id : {IDC_ITEM_GIANT, IDC_ITEM_TAKE_TYPE, IDC_ITEM_ABOVE_HEAD, IDC_ITEM_SOUND})
        EXPECT_FALSE(Enabled(Effect(), id)) << id;
    // The commands, flag 12, are not inherited, so their list stays editable beside the greyed
    // groups.
    EXPECT_TRUE(Enabled(Effect(), IDC_ITEM_EFFECT_LIST));
    Tab(0);

    // Ticking the graphic box takes kind, number and frame of common entry 2 at once.
    Click(Basic(), 1028);
    EXPECT_EQ(ComboPos(Basic(), IDC_GRAPHIC_KIND), 1);
    EXPECT_EQ(Text(Basic(), IDC_GRAPHIC_NO), "9");
    EXPECT_EQ(Text(Basic(), IDC_GRAPHIC_FRAME), "3");
    for (int id : {IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_GRAPHIC_LIST, IDC_GRAPHIC_FRAME})
        EXPECT_FALSE(Enabled(Basic(), id)) << id;

    // Dropping the source clears the flags but keeps the values last taken from it, which is why
    // graphic 9, the name c2 and giant 4 are stored below.
    Choose(Basic(), IDC_INHERIT_KIND, 0);
    EXPECT_FALSE(Enabled(Basic(), IDC_INHERIT_ENTRY));
    for (int box = 1024; box <= 1031; ++box) {
        EXPECT_FALSE(Checked(Basic(), box)) << box;
        EXPECT_FALSE(Enabled(Basic(), box)) << box;
    }
    for (int id : {IDC_ENTRY_NAME, IDC_APPEAR_LIST, IDC_ITEM_OFFSET_X, IDC_GRAPHIC_KIND, IDC_ITEM_Z, IDC_MARK_MODE})
        EXPECT_TRUE(Enabled(Basic(), id)) << id;
    // Page 2 takes the cleared flags when shown: its boxes unticked and disabled.
    Tab(1);
    for (int box = 1024; box <= 1028; ++box) {
        EXPECT_FALSE(Checked(Effect(), box)) << box;
        EXPECT_FALSE(Enabled(Effect(), box)) << box;
    }
    EXPECT_TRUE(Enabled(Effect(), IDC_ITEM_GIANT));
    Tab(0);

    // Taken before Apply, so the difference is what this write alone pushed.
    const int depth = StageDoc.UndoDepth();
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(StageDoc.UndoDepth(), depth + 1);
    EXPECT_EQ(cell->m_InheritKind, 0);
    // Covers both pages: Apply is pressed on page 1, yet the flags of page 2 have to be stored as
    // cleared too.
    for (int flag = 0; flag < cEdItem::kInheritFlags; ++flag) EXPECT_EQ(cell->m_bbInherit.At(flag), 0) << flag;
    EXPECT_EQ(cell->m_Graphic, 9);
    EXPECT_EQ(cell->m_Name, "c2");
    EXPECT_EQ(cell->m_Giant, 4);
    EXPECT_EQ(StageDoc.m_bModified, 1);
    // Apply has already written, so Cancel only closes the window: it takes nothing back and adds
    // no further level.
    Press(PSBTN_CANCEL);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(StageDoc.UndoDepth(), depth + 1);
    ASSERT_EQ(StageDoc.Undo(Stage), 1);
    // Compared byte for byte, so the undo has to bring back the source and the inherit flags as
    // well as the values.
    EXPECT_EQ(Bytes(Stage.m_ItemLayer.At(0)), original);
}

TEST_F(ItemDataWindow, GraphicKindAndMarkModeSetTheirItemsAndThePreviewsFollowTheScreen) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    EXPECT_FALSE(Enabled(Basic(), IDC_GRAPHIC_FRAME));  // "アイテム" has no frames
    // Each number is brought into the range of its kind. Kind 4 ends at the last bitmap, so 9
    // becomes 4 with five bitmaps and 1 with one; the other kinds end at 119, and kind 0 starts at
    // 1. Frames end at 239 for kind 4 and at 39 for kind 1; a null frame marks a kind without
    // them.
    struct Case { int kind, bitmaps; const char *number, *numberShown, *frame, *frameShown; bool list, frames; } cases[] = {
        {4, 5, "9", "4", "300", "239", false, true},
        {4, 1, "9", "1", "-3", "0", false, true},
        {1, 5, "200", "119", "50", "39", true, true},
        {0, 5, "0", "1", nullptr, nullptr, true, false},
        {2, 5, "120", "119", nullptr, nullptr, true, false},
        {3, 5, "30", "30", nullptr, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Set before the kind is chosen, because the number's limit for kind 4 comes from this
        // count.
        Database.m_BmpCharaExc.Resize(static_cast<size_t>(c.bitmaps));
        // A different kind is chosen first, so that choosing the tested one is a real change: kind
        // 2 before kind 0, kind 0 before the others.
        Choose(Basic(), IDC_GRAPHIC_KIND, c.kind == 0 ? 2 : 0);
        Choose(Basic(), IDC_GRAPHIC_KIND, c.kind);
        Type(Basic(), IDC_GRAPHIC_NO, c.number);
        EXPECT_EQ(Text(Basic(), IDC_GRAPHIC_NO), c.numberShown);
        EXPECT_EQ(Enabled(Basic(), IDC_GRAPHIC_LIST), c.list);
        EXPECT_EQ(Enabled(Basic(), IDC_GRAPHIC_FRAME), c.frames);
        if (c.frame) {
            Type(Basic(), IDC_GRAPHIC_FRAME, c.frame);
            EXPECT_EQ(Text(Basic(), IDC_GRAPHIC_FRAME), c.frameShown);
        }
    }
    Database.m_BmpCharaExc.Resize(5);
    Choose(Basic(), IDC_MARK_MODE, 0);
    EXPECT_FALSE(Enabled(Basic(), IDC_MARK_NO));
    EXPECT_FALSE(Enabled(Basic(), IDC_MARK_LIST));
    Choose(Basic(), IDC_MARK_MODE, 1);
    EXPECT_TRUE(Enabled(Basic(), IDC_MARK_NO));
    EXPECT_TRUE(Enabled(Basic(), IDC_MARK_LIST));

    // Both previews draw the values on screen, typed and not yet stored.
    struct Shown { int kind; const char *number, *frame; int mark; const char* markNo; } shown[] = {
        {2, "23", nullptr, 0, nullptr},
        {1, "40", "25", 1, "17"},
        {0, "7", nullptr, 2, "100"},
    };
    // Goes through a kind without frames, one with frames and the default kind again, with the
    // mark off and then in both of its modes.
    for (const Shown& s : shown) {
        Choose(Basic(), IDC_GRAPHIC_KIND, s.kind);
        Type(Basic(), IDC_GRAPHIC_NO, s.number);
        if (s.frame) Type(Basic(), IDC_GRAPHIC_FRAME, s.frame);
        Choose(Basic(), IDC_MARK_MODE, s.mark);
        if (s.markNo) Type(Basic(), IDC_MARK_NO, s.markNo);
        // The expected picture comes from a record built out of the values on screen and drawn by
        // DrawItemCell, so the test needs no stored image.
        cEdItem drawn;
        drawn.m_GraphicKind = static_cast<uint8_t>(s.kind);
        drawn.m_Graphic = static_cast<int16_t>(atoi(s.number));
        // Read back from the field, since a case without a frame leaves whatever text was there.
        drawn.m_Frame = static_cast<int16_t>(atoi(Text(Basic(), IDC_GRAPHIC_FRAME).c_str()));
        drawn.m_MarkMode = static_cast<uint8_t>(s.mark);
        drawn.m_MarkNo = static_cast<int16_t>(atoi(Text(Basic(), IDC_MARK_NO).c_str()));
        const std::vector<unsigned> expected = vxtest::DrawnCell([&](cSurface& surface) { DrawItemCell(surface, 0, 0, drawn, 0); });
        // Guards against a match between two blank cells.
        EXPECT_NE(expected, std::vector<unsigned>(32 * 32, 0u));
        EXPECT_EQ(Preview(IDC_ENTRY_PREVIEW), expected) << s.kind << " " << s.number;
        EXPECT_EQ(Preview(IDC_ENTRY_PREVIEW2), expected) << s.kind << " " << s.number;
    }
    // The palette still holds the old number 5: the previews work on the fields, not on the stored
    // entry.
    EXPECT_EQ(CommonPalette.m_Items.At(1).m_Graphic, 5);
    Press(PSBTN_OK);
    const cEdItem& i = CommonPalette.m_Items.At(1);
    // OK stores the last of the shown cases: kind 0, number 7, mark mode 2 with mark 100.
    EXPECT_EQ(i.m_GraphicKind, 0);
    EXPECT_EQ(i.m_Graphic, 7);
    EXPECT_EQ(i.m_MarkMode, 2);
    EXPECT_EQ(i.m_MarkNo, 100);
}

TEST_F(ItemDataWindow, TheListButtonsPickTheGraphicAndTheMarkByRealClicks) {
    vxtest::MakeFixtureSheets();
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    // The item sheet for "アイテム"; cell 0 is brought to the number's minimum 1.
    PickWithButton(IDC_GRAPHIC_LIST, 3 * 32 + 10, 4 * 32 + 10);
    // The click at (106, 138) is column 3, row 4, so cell 3 * 15 + 4 = 49.
    EXPECT_EQ(Text(Basic(), IDC_GRAPHIC_NO), std::to_string(3 * kPickerRows + 4 + 0));
    // The mark's list button is enabled in mode 1, while mode 0 keeps it disabled.
    Choose(Basic(), IDC_MARK_MODE, 1);
    PickWithButton(IDC_MARK_LIST, 40, 70);
    EXPECT_EQ(Text(Basic(), IDC_MARK_NO), "17");
    Press(PSBTN_OK);
    EXPECT_EQ(CommonPalette.m_Items.At(1).m_Graphic, 3 * kPickerRows + 4);
    EXPECT_EQ(CommonPalette.m_Items.At(1).m_MarkNo, 17);
}

TEST_F(ItemDataWindow, TheConditionListInsertsAlikeByButtonKeyAndMenuWithoutTheDistanceCondition) {
    EntryRowEditors.condition = &FakeChooser::Open;
    // Calls and answer are static and may hold another test's values, so both are reset before the
    // window opens.
    FakeChooser::Calls().clear();
    FakeChooser::Accept() = 0;
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    const size_t rows = ListRows(Basic(), IDC_APPEAR_LIST).size();
    Click(Basic(), IDC_APPEAR_INSERT);
    EXPECT_EQ(ListRows(Basic(), IDC_APPEAR_LIST).size(), rows);  // cancelled: the new row went again
    FakeChooser::Accept() = 1;
    ListCommand(Basic(), IDC_APPEAR_LIST, ID_LIST1_INSERT);        // Ctrl+I
    ListCommand(Basic(), IDC_APPEAR_LIST, ID_LIST1_POPUP_INSERT);  // "新規挿入"
    // One cancelled insert and two accepted ones: each way in has to reach the same row editor.
    ASSERT_EQ(FakeChooser::Calls().size(), 3u);
    for (const EditCtx& ctx : FakeChooser::Calls()) {
        EXPECT_EQ(ctx.isNew, 1);
        // Tells the row editor not to offer the distance condition for an item.
        EXPECT_EQ(ctx.distance, 0);
    }
    EXPECT_EQ(ListRows(Basic(), IDC_APPEAR_LIST).size(), rows + 2);
    Press(PSBTN_OK);
    const cEdItem& i = CommonPalette.m_Items.At(1);
    // The one condition from SetUp plus the two accepted rows.
    ASSERT_EQ(i.m_Conds.Size(), 3u);
    // Kind 2 is what the fake editor writes on accepting.
    EXPECT_EQ(i.m_Conds.At(0).m_Kind, 2);
    EXPECT_EQ(i.m_Conds.At(2).m_Kind, 1);  // the stored condition after the two new ones
}

TEST_F(ItemDataWindow, ADistanceConditionIsNeverPasted) {
    // One ordinary condition and one distance condition, kind 7. The whole paste is refused, so
    // not even the ordinary one is added.
    StageDoc.m_ClipConditions.Std() = {Condition(1, 2), Condition(7, 10)};
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    const std::vector<std::string> rows = ListRows(Basic(), IDC_APPEAR_LIST);
    for (int command : {ID_LIST1_PASTE, ID_LIST1_POPUP_PASTE}) {
        // A new recorder for each command, so that exactly one message is counted each time.
        vxtest::BoxRecorder boxes;
        // The list's keys and popup menu reach the page while the list has the focus (see
        // ListCommand), given right before each command.
        SetFocus(Item(Basic(), IDC_APPEAR_LIST));
        SendMessageA(Basic()->m_hWnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        ASSERT_EQ(boxes.calls.size(), 1u) << command;
        EXPECT_EQ(boxes.calls[0].text, "「距離条件」の貼り付けはできません！");
        EXPECT_EQ(boxes.calls[0].caption, "エラー");
        EXPECT_EQ(ListRows(Basic(), IDC_APPEAR_LIST), rows);
    }
    // With only an ordinary condition on the clipboard the same command goes through without a
    // message, and entry 1 ends up with two conditions.
    Basic()->m_Conds.m_Ctrl.Clipboard() = {Condition(3, 1)};
    vxtest::BoxRecorder boxes;
    SetFocus(Item(Basic(), IDC_APPEAR_LIST));
    SendMessageA(Basic()->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_LIST1_PASTE, 0), 0);
    Pump(WindowManager, 5, 300);
    EXPECT_TRUE(boxes.calls.empty());
    Press(PSBTN_OK);
    EXPECT_EQ(CommonPalette.m_Items.At(1).m_Conds.Size(), 2u);
}

TEST_F(ItemDataWindow, EffectPageStoresItsValuesWithOkOnItsOwnTab) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    Tab(1);
    // No source: the five boxes are disabled.
    for (int box = 1024; box <= 1028; ++box) EXPECT_FALSE(Enabled(Effect(), box)) << box;
    // Row 0 stands for no sound, so a row's position is also the sound number that gets stored.
    EXPECT_EQ(ComboRows(Effect(), IDC_ITEM_SOUND), std::vector<std::string>({"なし", "01 se", "02 se"}));
    EXPECT_EQ(ComboRows(Effect(), IDC_ITEM_GIANT).front(), "しない");
    EXPECT_EQ(ComboRows(Effect(), IDC_ITEM_GIANT).back(), "×100");
    // The stored value is the position plus one: row 0 stores 1, row 9 stores 10. The last case
    // leaves 4 for the check after OK.
    struct Giant { int pos, stored; } giants[] = {{0, 1}, {9, 10}, {3, 4}};
    for (const Giant& g : giants) {
        Choose(Effect(), IDC_ITEM_GIANT, g.pos);
        // Apply writes to the palette while the window stays open, so all three values can be
        // tried in one window.
        Press(PSBTN_APPLYNOW);
        EXPECT_EQ(CommonPalette.m_Items.At(1).m_Giant, g.stored) << g.pos;
    }
    // A chosen sound plays at once (a sound whose file is missing says so); "なし" plays nothing.
    MciPlayer.Init();
    {
        // The recorder lives only in this block, which holds all the choices that could raise a
        // message.
        vxtest::BoxRecorder boxes;
        Choose(Effect(), IDC_ITEM_SOUND, 1);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, "読み込み失敗！");
        boxes.calls.clear();
        Choose(Effect(), IDC_ITEM_SOUND, 0);
        Choose(Effect(), IDC_ITEM_SOUND, 2);
        EXPECT_TRUE(boxes.calls.empty());
    }
    MciPlayer.Shutdown();
    Choose(Effect(), IDC_ITEM_TAKE_TYPE, 1);
    // The click toggles the box, which is ticked at first, so 0 is stored.
    Click(Effect(), IDC_ITEM_ABOVE_HEAD);
    Press(PSBTN_OK);
    const cEdItem& i = CommonPalette.m_Items.At(1);
    EXPECT_EQ(i.m_Giant, 4);
    EXPECT_EQ(i.m_Sound, 2);
    EXPECT_EQ(i.m_TakeType, 1);
    EXPECT_EQ(i.m_bAboveHead, 0);
    // The basic page was not edited, and OK pressed on the other tab must leave its values as they
    // were.
    EXPECT_EQ(i.m_Name, "c1");
    EXPECT_EQ(EditConfig.m_ItemDataTab, 1);
}

TEST_F(ItemDataWindow, InheritedCommandsReplaceTheListAndGreyIt) {
    // Stage entry 1 inherits its name only, so its effect page starts with no box ticked.
    ASSERT_NE(Open(kDataWindowStagePalette, 1), nullptr);
    Tab(1);
    for (int box = 1024; box <= 1028; ++box) EXPECT_TRUE(Enabled(Effect(), box)) << box;
    EXPECT_EQ(ListRows(Effect(), IDC_ITEM_EFFECT_LIST).size(), 1u);  // the end row only
    Click(Effect(), 1028);
    EXPECT_TRUE(Checked(Effect(), 1028));
    const std::vector<std::string> rows = ListRows(Effect(), IDC_ITEM_EFFECT_LIST);
    // The two commands of common entry 2 and the end row.
    ASSERT_EQ(rows.size(), 3u);
    std::string want;
    // The wanted text is made from the source's own command by the function for item command rows.
    ItemCommandRow(&want, 0, &CommonPalette.m_Items.At(2).m_Commands.At(0));
    EXPECT_EQ(rows[0], want);
    EXPECT_NE(rows[0].find("ゲームウエイト"), std::string::npos) << rows[0];
    for (int id : {IDC_ITEM_EFFECT_INSERT, IDC_ITEM_EFFECT_EDIT, IDC_ITEM_EFFECT_DELETE, IDC_ITEM_EFFECT_LIST})
        EXPECT_FALSE(Enabled(Effect(), id)) << id;
    // Only the ticked group is greyed.
    EXPECT_TRUE(Enabled(Effect(), IDC_ITEM_GIANT));
    Press(PSBTN_OK);
    const cEdItem& s1 = Stage.m_ItemPalette.At(1);
    // Box 1028 is the fifth on this page, and the page's flags start at 8, so it is flag 12.
    EXPECT_EQ(s1.m_bbInherit.At(12), 1);
    // The commands are copied into the entry itself, not just looked up in the source.
    EXPECT_EQ(Bytes(s1.m_Commands), Bytes(CommonPalette.m_Items.At(2).m_Commands));
    EXPECT_EQ(StageDoc.m_bModified, 1);
}

TEST_F(ItemDataWindow, TheEffectListInsertsOnlyOnASelectedRowAndItsCutRowsOutliveTheWindow) {
    EntryRowEditors.itemCommand = &FakePicker::Open;
    ASSERT_NE(Open(kDataWindowCommonPalette, 2), nullptr);
    Tab(1);
    // Two commands and the end row, which can be selected as well: inserting on it adds a command
    // at the end.
    ASSERT_EQ(ListRows(Effect(), IDC_ITEM_EFFECT_LIST).size(), 3u);
    // Nothing selected: nothing happens.
    SendMessageA(Item(Effect(), IDC_ITEM_EFFECT_LIST), LB_SETSEL, FALSE, -1);
    Click(Effect(), IDC_ITEM_EFFECT_INSERT);
    EXPECT_TRUE(FakePicker::Calls().empty());
    // On a row: a new command there; cancelled, it goes again; by Ctrl+I and "新規挿入" alike.
    PickRow(2);
    Click(Effect(), IDC_ITEM_EFFECT_INSERT);
    ASSERT_EQ(FakePicker::Calls().size(), 1u);
    EXPECT_EQ(FakePicker::Calls()[0].isNew, 1);
    EXPECT_EQ(ListRows(Effect(), IDC_ITEM_EFFECT_LIST).size(), 3u);
    FakePicker::Accept() = 1;
    for (int command : {ID_LIST1_INSERT, ID_LIST1_POPUP_INSERT}) {
        // Inserting needs a selected row, so the row is picked again before each command.
        PickRow(2);
        Command(Effect(), command);
    }
    EXPECT_EQ(FakePicker::Calls().size(), 3u);
    // The three rows from before plus the two accepted inserts.
    EXPECT_EQ(ListRows(Effect(), IDC_ITEM_EFFECT_LIST).size(), 5u);
    // "編集" hands the row over as an existing one.
    PickRow(0);
    Click(Effect(), IDC_ITEM_EFFECT_EDIT);
    ASSERT_EQ(FakePicker::Calls().size(), 4u);
    // An edit passes 0 here, so the page keeps the row whatever the answer; the fake still accepts
    // and turns the command into kind 3 with parameter 40.
    EXPECT_EQ(FakePicker::Calls()[3].isNew, 0);
    Press(PSBTN_OK);
    // A copy, because the next window cuts a command out of this very entry.
    CheckedVector<cEdCommand> taken = CommonPalette.m_Items.At(2).m_Commands;
    // Five rows less the end row, which is never stored.
    ASSERT_EQ(taken.Size(), 4u);
    EXPECT_EQ(Bytes(taken.At(0)), Bytes(ItemCommand(3, 40)));

    // Cut in one item's window, pasted in another's after the first has closed.
    ASSERT_NE(Open(kDataWindowCommonPalette, 2), nullptr);
    Tab(1);
    PickRow(1);
    ListCommand(Effect(), IDC_ITEM_EFFECT_LIST, ID_LIST1_POPUP_CUT);
    EXPECT_EQ(ListRows(Effect(), IDC_ITEM_EFFECT_LIST).size(), 4u);
    Press(PSBTN_OK);
    EXPECT_EQ(Window(), nullptr);
    // The cut command is held by StageDoc, so it survives the window that cut it.
    ASSERT_EQ(StageDoc.m_ClipItemCommands.Size(), 1u);
    ASSERT_NE(Open(kDataWindowCommonPalette, 3), nullptr);
    Tab(1);
    // Entry 3 has no commands, so row 0 is its end row.
    PickRow(0);
    ListCommand(Effect(), IDC_ITEM_EFFECT_LIST, ID_LIST1_POPUP_PASTE);
    Press(PSBTN_OK);
    ASSERT_EQ(CommonPalette.m_Items.At(3).m_Commands.Size(), 1u);
    EXPECT_EQ(Bytes(CommonPalette.m_Items.At(3).m_Commands.At(0)), Bytes(taken.At(1)));
    // The cut was stored by OK as well, leaving three of the four commands.
    EXPECT_EQ(CommonPalette.m_Items.At(2).m_Commands.Size(), 3u);
}

}  // namespace
