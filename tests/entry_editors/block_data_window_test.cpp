// The block data window in-process under Wine, opened through the direct opener on fixture
// palettes and driven with the messages a user's actions give (real clicks in the graphic cell
// picker): the rules that enable and fill the controls, what OK and Apply store, Cancel storing
// nothing, the undo level of a map cell, the refused distance-condition paste and the previews.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "common/win/app_handles.h"
#include "data/data_context.h"
#include "entry_editors/block/block_data_page.h"
#include "entry_editors/block/block_data_window.h"
#include "entry_editors/row_editors.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_loading.h"
#include "shell/row_texts.h"
#include "tests/common/screenshot.h"
#include "tests/common/win_test_support.h"
#include "tests/common/xdotool.h"
#include "tests/entry_editors/entry_window_support.h"

using vxtest::ModalScript;
using vxtest::PageInput;
using vxtest::Pump;

namespace {

// Each test here edits one block record through the real window and then compares the global
// palettes, the map cell or the document flags with what was typed. The fixture rebuilds those
// globals before a test, Open creates the window in one of its modes, and messages to the page's
// controls do the editing. Press ends or applies the sheet, after which the stored record is read
// back. The window and page are looked up through StageDoc on each use, so they can be used only
// between Open and the OK or Cancel that closes the window.
cEdBlock Block(const char* name, int graphic, int kind, int frame) {
    cEdBlock b;
    b.m_Name = name;
    b.m_Graphic = static_cast<int16_t>(graphic);
    b.m_GraphicKind = static_cast<uint8_t>(kind);
    b.m_Frame = static_cast<int16_t>(frame);
    return b;
}

// Takes the block by value and hands the changed copy back, so calls can be nested around Block
// inside the palette lists below.
cEdBlock WithAction(cEdBlock b, int action, int x) {
    b.m_Action = static_cast<uint8_t>(action);
    b.m_ActionX = x;
    return b;
}

cEdItem ItemEntry(const char* name) {
    cEdItem i;
    i.m_Name = name;
    i.m_Graphic = 1;
    return i;
}

// Builds a list row for the fixture and the clipboard. Kind 7 is the one the page refuses to
// paste; kinds 1 and 3 stand for ordinary conditions.
cEdCondition Condition(int kind, int value) {
    cEdCondition c;
    c.m_Kind = static_cast<uint8_t>(kind);
    c.m_Value = value;
    return c;
}

// Serialises the records back to back, so two lists compare equal only when their written bytes
// agree. The cast is there because Write is called through a non-const reference.
template <class R>
std::vector<unsigned char> Bytes(const CheckedVector<R>& list) {
    cDataWriter out;
    for (const R& r : list.Std()) const_cast<R&>(r).Write(out);
    return out.Data();
}

// Works on its own copy, so a map cell can be passed directly and is not touched by the writing.
std::vector<unsigned char> Bytes(cEdBlock block) {
    cDataWriter out;
    block.Write(out);
    return out.Data();
}

// The row editor of the condition list in these tests: records the context, answers `accept`.
struct FakeChooser {
    // State sits in function-local statics because the row editor is installed as a plain function
    // pointer and has no object to keep it in. It therefore outlives a test, and SetUp has to
    // reset it.
    static int& Accept() { static int a = 0; return a; }
    static std::vector<EditCtx>& Calls() { static std::vector<EditCtx> c; return c; }
    // Returning 0 makes the list take a new row out again, and nonzero keeps it. The record is
    // marked with kind 2 only on acceptance, so a test can find the accepted row in the stored
    // list afterwards.
    static int Open(cDialog*, cCtrlList<cEdCondition>&, const EditCtx& ctx) {
        Calls().push_back(ctx);
        if (Accept() && ctx.record) static_cast<cEdCondition*>(ctx.record)->m_Kind = 2;
        return Accept();
    }
};

// The control helpers used without a prefix (Click, Type, Choose, Text, ListRows and so on) come
// from PageInput. The usual order is Open, edits on Page(), Press, then a look at the records;
// after a Press that closes the window, Page() must not be called until the next Open.
class BlockDataWindow : public ::testing::Test, protected PageInput {
protected:
    static void SetUpTestSuite() {
        vxtest::SetUpEntryWindowSuite();
    }

    void SetUp() override {
        vxtest::InstallFixtureGraphics(5);
        // The defaults come first and the lists are then replaced whole. Index 0 holds an empty
        // entry in each palette, so entry numbers on screen start at 1 and "c1" is entry 1.
        CommonPalette.SetDefaults();
        cEdBlock c1 = Block("c1", 5, 0, 0);
        // Faction 3 is shown at combo position 4, because position 0 is taken by the row that
        // stores 255.
        c1.m_InvalidFaction = 3;
        c1.m_Conds.PushBack(Condition(1, 4));
        // Entry 2 carries values that differ from the placed cell's in graphic (17 against 3),
        // kind (1 against 0) and frame (12 against 0), so the inherit test can see where a value
        // came from.
        CommonPalette.m_Blocks.Std() = {cEdBlock(), c1, WithAction(Block("c2", 17, 1, 12), 1, 12), Block("c3", 9, 2, 0)};
        CommonPalette.m_Items.Std() = {cEdItem(), ItemEntry("apple"), ItemEntry("pear")};
        Stage.SetDefaults();
        // The X values 150 and 12 differ from the start values 30 and 7 of actions 4 and 1. A load
        // that reset X would therefore show up in the stepping test.
        Stage.m_BlockPalette.Std() = {cEdBlock(), WithAction(Block("s1", 4, 0, 0), 4, 150),
                                      WithAction(Block("s2", 6, 0, 0), 1, 12)};
        Stage.m_ItemPalette.Std() = {cEdItem(), ItemEntry("stage item")};
        // A placed block that takes its name from common entry 2.
        cEdBlock placed = Block("placed", 3, 0, 0);
        // Kind 1 names the common palette and flag 0 the block's name. ApplyInherit has to run
        // before the copy into the layer, so that the cell already reads "c2" when a test records
        // its bytes as the original.
        placed.m_InheritKind = 1;
        placed.m_InheritIndex = 2;
        placed.m_bbInherit.At(0) = 1;
        placed.ApplyInherit();
        Stage.m_BlockLayer.At(0) = placed;
        // Cleared after the fixture data is in place, so a flag of 1 in a test can only come from
        // what the window stored.
        StageDoc.m_bModified = 0;
        StageDoc.m_bCommonModified = 0;
        StageDoc.m_Layer = kLayerBlock;
        // The condition clipboard belongs to the document and not to the window, so without this a
        // test could paste what an earlier one left behind.
        StageDoc.m_ClipConditions.Clear();
        int32_t levels = 5;
        // Five levels leave room for the three applies that the inherit test undoes again. The
        // call uses the stage's pitch and height and so comes after its defaults are set.
        StageDoc.SetupHistory(levels, Stage.m_Pitch, Stage.m_Height);
        EditConfig.m_BlockDataTab = 0;
        // Drops any row editor that an earlier test installed; a test that needs one sets it
        // before opening the window.
        EntryRowEditors = cEntryRowEditors();
        FakeChooser::Calls().clear();
        FakeChooser::Accept() = 0;
    }

    // Cleans up after a test that stopped early. The script is disarmed first, so that it cannot
    // act on a window that appears later, and then a window still held by one of the four mode
    // slots is deleted.
    void TearDown() override {
        ModalScript::Disarm();
        for (int mode = 0; mode < 4; ++mode) {
            // The slot pointer is checked before its content, and the slot is emptied after the
            // delete, so the next Open does not find a pointer to a dead window.
            cPropertySheet** slot = DefaultDataWindowSlot(kEntryBlock, mode);
            if (slot && *slot) {
                delete *slot;
                *slot = nullptr;
            }
        }
        Pump(WindowManager, 10, 500);
    }

    // A palette mode is given the entry number in picked; the cell mode is given the address of
    // the map cell instead, with picked left at -1. The result is null when no window came up,
    // which the tests assert before they touch Page().
    cBlockDataWindow* Open(int mode, int picked, void* record = nullptr) {
        OpenEntryDataWindow(kEntryBlock, mode, record, picked);
        Pump(WindowManager, 10, 1000);
        if (Window()) {
            // Away from the corner where the other test programs' windows open: the picker is
            // clicked for real.
            RECT work;
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
            // Real mouse clicks go to whatever lies on top at that point, hence the topmost order.
            // The two zeros for the size are ignored because of SWP_NOSIZE.
            SetWindowPos(Window()->m_hWnd, HWND_TOPMOST, work.left + 420, work.top + 8, 0, 0, SWP_NOSIZE);
            Pump(WindowManager, 10, 500);
        }
        return Window();
    }
    // Reads the document's pointer afresh each time. It turns null once OK or Cancel has ended the
    // window, and the tests use that as the sign of closing.
    static cBlockDataWindow* Window() { return StageDoc.m_lpBlockWindow; }
    static cBlockDataPage* Page() { return Window()->m_lpPage; }
    // Hides the base helper of the same name and fills in the sheet's handle, so the tests name
    // just the button.
    static void Press(int button) { PageInput::Press(Window()->m_hWnd, button); }

    // Clicks cell (x, y) of the picker the button opens.
    static void PickWithButton(int button, int x, int y) {
        // The script is armed before the click because the picker runs inside Click, which comes
        // back once the picker has closed. x and y are pixels inside the picker; with cells of 32
        // pixels, 234 and 458 fall in column 7 of row 14. The count of 1 checked afterwards proves
        // that a picker really opened.
        ModalScript::Arm("グラフィック", [x, y](HWND window) {
            EXPECT_TRUE(vxtest::MouseOnDialog(window, x, y, "click 1", [window] { return vxtest::HiddenSoon(window); }));
        });
        Click(Page(), button);
        EXPECT_EQ(ModalScript::Ran(), 1);
    }

    // Reads the 32 by 32 pixels at the control's top left corner, the size of one drawn cell, so
    // the result can be compared directly with DrawnCell.
    std::vector<unsigned> Preview(int id) { return vxtest::WindowPixels(Item(Page(), id), 0, 0, 32, 32); }
};

// Follows one common entry through three applies and a final OK. A common entry has no palette to
// inherit from, so its source combo holds the single row "継承しない" and is disabled.
TEST_F(BlockDataWindow, CommonEntryOffersItsRowsAndStoresFactionActionAndItemOnApplyAndOk) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    EXPECT_EQ(GetWindowString(Window()->m_hWnd), "ブロックデータ");
    EXPECT_EQ(Window()->PageCount(), 1);
    EXPECT_EQ(ComboRows(Page(), IDC_INHERIT_KIND), std::vector<std::string>({"継承しない"}));
    EXPECT_FALSE(Enabled(Page(), IDC_INHERIT_KIND));
    EXPECT_FALSE(Enabled(Page(), IDC_INHERIT_ENTRY));
    EXPECT_EQ(ComboRows(Page(), IDC_BLOCK_ITEM_KIND), std::vector<std::string>({"なし", "コモンパレット"}));
    EXPECT_TRUE(Visible(Page(), IDC_ENTRY_PREV));
    EXPECT_EQ(Text(Page(), IDC_ENTRY_NO), "No.1");
    // The stored faction 3 shows as "3".
    EXPECT_EQ(ComboPos(Page(), IDC_BLOCK_FACTION), 4);

    // Position 0 stores 255 and the others store the position minus one, so 1 gives 0 and 8 gives
    // 7. The three cases cover the special row and both ends of the plain range.
    struct Faction { int pos; int stored; } factions[] = {{0, 255}, {1, 0}, {8, 7}};
    for (const Faction& f : factions) {
        Choose(Page(), IDC_BLOCK_FACTION, f.pos);
        // Apply keeps the window open, so the loop can go on with the same page, and the palette
        // entry is read again after each store.
        Press(PSBTN_APPLYNOW);
        EXPECT_EQ(CommonPalette.m_Blocks.At(1).m_InvalidFaction, f.stored) << f.pos;
    }
    // A common entry marks the common palette as modified; the matching check at the end of the
    // test shows that the stage's own flag stays 0.
    EXPECT_EQ(StageDoc.m_bCommonModified, 1);

    // Action "なし" takes no X; a jump starts at 7 and accepts 1..20.
    EXPECT_FALSE(Enabled(Page(), IDC_BLOCK_ACTION_X));
    Choose(Page(), IDC_BLOCK_ACTION, 1);
    EXPECT_TRUE(Enabled(Page(), IDC_BLOCK_ACTION_X));
    EXPECT_EQ(Text(Page(), IDC_BLOCK_ACTION_X), "7");
    // The text is corrected as soon as it is typed, not at the time of storing: 50 is pulled down
    // to 20 and 0 is raised to 1.
    Type(Page(), IDC_BLOCK_ACTION_X, "50");
    EXPECT_EQ(Text(Page(), IDC_BLOCK_ACTION_X), "20");
    Type(Page(), IDC_BLOCK_ACTION_X, "0");
    EXPECT_EQ(Text(Page(), IDC_BLOCK_ACTION_X), "1");
    Choose(Page(), IDC_BLOCK_ACTION, 2);
    EXPECT_FALSE(Enabled(Page(), IDC_BLOCK_ACTION_X));
    // Actions 3 and 5 start at 200 and 30. Their start values are read from the edit right after
    // the choice, and -5 shows that the lower limit of 1 holds for action 5 too.
    Choose(Page(), IDC_BLOCK_ACTION, 3);
    EXPECT_EQ(Text(Page(), IDC_BLOCK_ACTION_X), "200");
    Choose(Page(), IDC_BLOCK_ACTION, 5);
    EXPECT_EQ(Text(Page(), IDC_BLOCK_ACTION_X), "30");
    Type(Page(), IDC_BLOCK_ACTION_X, "-5");
    EXPECT_EQ(Text(Page(), IDC_BLOCK_ACTION_X), "1");
    // Returning to the jump gives its start value 7 and not the 1 left there earlier, so X is not
    // remembered per action. This 7 is what the OK below stores.
    Choose(Page(), IDC_BLOCK_ACTION, 1);
    EXPECT_EQ(Text(Page(), IDC_BLOCK_ACTION_X), "7");

    // The obtained item: "なし" disables the entry combo, the common palette fills it.
    EXPECT_FALSE(Enabled(Page(), IDC_BLOCK_ITEM));
    Choose(Page(), IDC_BLOCK_ITEM_KIND, 1);
    EXPECT_TRUE(Enabled(Page(), IDC_BLOCK_ITEM));
    EXPECT_EQ(ComboRows(Page(), IDC_BLOCK_ITEM), std::vector<std::string>({"001 apple", "002 pear"}));
    // The combo leaves out the empty entry 0, so its position 1 is "002 pear" and the stored index
    // is 2.
    Choose(Page(), IDC_BLOCK_ITEM, 1);
    Type(Page(), IDC_ENTRY_NAME, "新しいブロック");
    Press(PSBTN_OK);
    EXPECT_EQ(Window(), nullptr);
    const cEdBlock& b = CommonPalette.m_Blocks.At(1);
    EXPECT_EQ(b.m_Action, 1);
    EXPECT_EQ(b.m_ActionX, 7);
    // The last value applied in the faction loop, position 8 stored as 7, must still be there
    // after the later edits and OK.
    EXPECT_EQ(b.m_InvalidFaction, 7);
    EXPECT_EQ(b.m_ItemPalette, 1);
    EXPECT_EQ(b.m_ItemIndex, 2);
    EXPECT_EQ(b.m_Name, "新しいブロック");
    // The neighbouring entry is checked because OK must write to the picked entry alone.
    EXPECT_EQ(CommonPalette.m_Blocks.At(2).m_Name, "c2");
    EXPECT_EQ(StageDoc.m_bModified, 0);
}

// Loading an entry and choosing an action both fill X, but only the choice may replace it with a
// start value. The bytes of the whole stage palette are taken before opening, so that Cancel is
// checked against all its entries.
TEST_F(BlockDataWindow, AStoredXSurvivesLoadingAndSteppingAndCancelStoresNothing) {
    const std::vector<unsigned char> before = Bytes(Stage.m_BlockPalette);
    ASSERT_NE(Open(kDataWindowStagePalette, 2), nullptr);
    EXPECT_EQ(ComboRows(Page(), IDC_INHERIT_KIND), std::vector<std::string>({"継承しない", "コモンパレット"}));
    EXPECT_TRUE(Enabled(Page(), IDC_INHERIT_KIND));
    // A stage entry is offered one item source more than the two rows a common entry gets.
    EXPECT_EQ(ComboRows(Page(), IDC_BLOCK_ITEM_KIND).size(), 3u);
    // The stored 12 must appear; 7 here would mean that loading had run the reset that belongs to
    // a change of action.
    EXPECT_EQ(Text(Page(), IDC_BLOCK_ACTION_X), "12");
    Click(Page(), IDC_ENTRY_NEXT);  // wraps to entry 1: "左移動" with X 150
    EXPECT_EQ(Text(Page(), IDC_ENTRY_NO), "No.1");
    EXPECT_EQ(ComboPos(Page(), IDC_BLOCK_ACTION), 4);
    EXPECT_EQ(Text(Page(), IDC_BLOCK_ACTION_X), "150");
    // Going back from entry 1 wraps to entry 2, the last one; the empty entry 0 is skipped in both
    // directions.
    Click(Page(), IDC_ENTRY_PREV);
    EXPECT_EQ(Text(Page(), IDC_ENTRY_NO), "No.2");
    EXPECT_EQ(Text(Page(), IDC_BLOCK_ACTION_X), "12");
    // Another action resets X to that action's start value.
    Choose(Page(), IDC_BLOCK_ACTION, 4);
    EXPECT_EQ(Text(Page(), IDC_BLOCK_ACTION_X), "30");
    // The name, the faction and the action are all changed before Cancel, so there are edits that
    // a wrong store would leave in the bytes.
    Type(Page(), IDC_ENTRY_NAME, "changed");
    Choose(Page(), IDC_BLOCK_FACTION, 2);
    Press(PSBTN_CANCEL);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Bytes(Stage.m_BlockPalette), before);
    EXPECT_EQ(StageDoc.m_bModified, 0);
}

// Covers the life of an inherited cell: box ticked, box unticked, source removed, stored and
// undone. The pointer goes straight into the map layer, so what Apply writes can be read through
// it without another lookup.
TEST_F(BlockDataWindow, InheritBoxesTakeTheSourceAtOnceAndNoSourceClearsThemAll) {
    cEdBlock* cell = &Stage.m_BlockLayer.At(0);
    const std::vector<unsigned char> original = Bytes(*cell);
    // The cell is named by its address and not by a number, which is why the window shows neither
    // the stepping buttons nor an entry number.
    ASSERT_NE(Open(kDataWindowCell, -1, cell), nullptr);
    EXPECT_FALSE(Visible(Page(), IDC_ENTRY_PREV));
    EXPECT_FALSE(Visible(Page(), IDC_ENTRY_NO));
    EXPECT_EQ(ComboRows(Page(), IDC_INHERIT_KIND).size(), 3u);
    EXPECT_EQ(ComboRows(Page(), IDC_BLOCK_ITEM_KIND).size(), 3u);
    EXPECT_EQ(Text(Page(), IDC_ENTRY_NAME), "c2");
    // Box 1024 stands for the name, the one flag the fixture set, so the name edit is greyed from
    // the start.
    EXPECT_TRUE(Checked(Page(), 1024));
    EXPECT_FALSE(Enabled(Page(), IDC_ENTRY_NAME));

    // Ticking the graphic box takes kind, number and frame of common entry 2 at once.
    Click(Page(), 1026);
    EXPECT_EQ(ComboPos(Page(), IDC_GRAPHIC_KIND), 1);
    EXPECT_EQ(Text(Page(), IDC_GRAPHIC_NO), "17");
    EXPECT_EQ(Text(Page(), IDC_GRAPHIC_FRAME), "12");
    for (int id : {IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_GRAPHIC_LIST, IDC_GRAPHIC_FRAME})
        EXPECT_FALSE(Enabled(Page(), id)) << id;
    // The spin button has to be greyed with its edit, or the number could still be changed while
    // it is inherited.
    EXPECT_TRUE(Enabled(Page(), IDC_GRAPHIC_NO_SPIN) == false);
    // Unticked, the items are enabled again and keep those values.
    Click(Page(), 1026);
    for (int id : {IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_GRAPHIC_LIST, IDC_GRAPHIC_FRAME})
        EXPECT_TRUE(Enabled(Page(), id)) << id;
    EXPECT_EQ(Text(Page(), IDC_GRAPHIC_NO), "17");
    // Both the graphic box and the action box are ticked before the source is removed, so the loop
    // below has boxes other than the name's to clear.
    Click(Page(), 1026);
    Click(Page(), 1032);
    EXPECT_FALSE(Enabled(Page(), IDC_BLOCK_ACTION));
    // X is greyed as well, although entry 2's action is the jump, which takes an X when it is not
    // inherited.
    EXPECT_FALSE(Enabled(Page(), IDC_BLOCK_ACTION_X));

    // "継承しない": every box unticked and disabled, every group's items enabled again.
    Choose(Page(), IDC_INHERIT_KIND, 0);
    EXPECT_FALSE(Enabled(Page(), IDC_INHERIT_ENTRY));
    // Runs over all eleven boxes from 1024 to 1034, so one that had never been ticked must also
    // end up disabled once there is no source.
    for (int box = 1024; box <= 1034; ++box) {
        EXPECT_FALSE(Checked(Page(), box)) << box;
        EXPECT_FALSE(Enabled(Page(), box)) << box;
    }
    // Controls that also depend on another choice, such as X on the action and the item entry on
    // the item kind, are left out, because removing the source alone does not decide their state.
    for (int id : {IDC_ENTRY_NAME, IDC_APPEAR_LIST, IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_BLOCK_FRONT,
                   IDC_GRAPHIC_TRANSPARENT, IDC_MARK_MODE, IDC_BLOCK_TYPE, IDC_BLOCK_FACTION, IDC_BLOCK_ACTION,
                   IDC_BLOCK_ITEM_KIND, IDC_BLOCK_SUMMON_LOCK})
        EXPECT_TRUE(Enabled(Page(), id)) << id;

    // Apply writes the cell with one undo level of the block layer each time.
    const int depth = StageDoc.UndoDepth();
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(StageDoc.UndoDepth(), depth + 1);
    EXPECT_EQ(cell->m_InheritKind, 0);
    // The name flag set by the fixture must be gone too, or the cell would go on following the
    // common entry after the source was removed.
    for (int flag = 0; flag < cEdBlock::kInheritFlags; ++flag) EXPECT_EQ(cell->m_bbInherit.At(flag), 0) << flag;
    // The values taken from entry 2 have become the cell's own: the graphic is 17 and no longer
    // the placed 3, although nothing is inherited now.
    EXPECT_EQ(cell->m_Graphic, 17);
    EXPECT_EQ(cell->m_GraphicKind, 1);
    EXPECT_EQ(cell->m_Frame, 12);
    EXPECT_EQ(cell->m_Name, "c2");
    EXPECT_EQ(StageDoc.m_bModified, 1);
    // Nothing was edited since the last Apply, yet it adds a level all the same; a level counts a
    // store and not a difference.
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(StageDoc.UndoDepth(), depth + 2);
    Press(PSBTN_OK);  // OK applies once more
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(StageDoc.UndoDepth(), depth + 3);
    // Three stores need three undos. The assertion stops at the first missing level, and the bytes
    // must then match the cell as placed, inherit settings included.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(StageDoc.Undo(Stage), 1);
    EXPECT_EQ(Bytes(Stage.m_BlockLayer.At(0)), original);
}

// Kind decides how far the number and the frame may go and which of their controls are usable.
// Out-of-range values are typed on purpose, and the corrected text is what gets checked.
TEST_F(BlockDataWindow, GraphicKindSetsTheNumberAndFrameRangesAndTheMarkModeItsItems) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    EXPECT_FALSE(Enabled(Page(), IDC_GRAPHIC_FRAME));  // "ブロック" has no frames
    // The number's upper limit for kind 4 follows the bitmap count: with 5 bitmaps a typed 9
    // becomes 4. With one bitmap the count less one would be 0, but the lower limit of 1 wins and
    // 1 is shown. A null frame marks a kind without frames.
    struct Case { int kind, bitmaps; const char *number, *numberShown, *frame, *frameShown; bool list, frames; } cases[] = {
        {4, 5, "9", "4", "300", "239", false, true},
        {4, 1, "9", "1", "-3", "0", false, true},
        {1, 5, "200", "119", "50", "39", true, true},
        {0, 5, "0", "1", nullptr, nullptr, true, false},
        {3, 5, "120", "119", nullptr, nullptr, true, false},
    };
    for (const Case& c : cases) {
        // The list is resized before the kind is chosen, so the range has to come from the new
        // count.
        Database.m_BmpCharaExc.Resize(static_cast<size_t>(c.bitmaps));
        // Another kind is chosen first, so that the next line is a real change even when two cases
        // in a row use the same kind, as the first two do with kind 4.
        Choose(Page(), IDC_GRAPHIC_KIND, c.kind == 0 ? 2 : 0);
        Choose(Page(), IDC_GRAPHIC_KIND, c.kind);
        Type(Page(), IDC_GRAPHIC_NO, c.number);
        EXPECT_EQ(Text(Page(), IDC_GRAPHIC_NO), c.numberShown) << c.kind << "/" << c.bitmaps;
        EXPECT_EQ(Enabled(Page(), IDC_GRAPHIC_LIST), c.list) << c.kind;
        EXPECT_EQ(Enabled(Page(), IDC_GRAPHIC_FRAME), c.frames) << c.kind;
        if (c.frame) {
            Type(Page(), IDC_GRAPHIC_FRAME, c.frame);
            EXPECT_EQ(Text(Page(), IDC_GRAPHIC_FRAME), c.frameShown) << c.kind;
        }
    }
    // A frame past the new range is clamped when the kind changes.
    Database.m_BmpCharaExc.Resize(5);
    Choose(Page(), IDC_GRAPHIC_KIND, 4);
    // 200 is allowed for kind 4, whose frames run to 239, but kind 1 ends at 39. The change of
    // kind has to correct the frame already standing in the edit.
    Type(Page(), IDC_GRAPHIC_FRAME, "200");
    Choose(Page(), IDC_GRAPHIC_KIND, 1);
    EXPECT_EQ(Text(Page(), IDC_GRAPHIC_FRAME), "39");

    // Mark mode 0 has no number, so the edit and its list button are greyed; mode 2 enables both
    // and limits the number to 119.
    Choose(Page(), IDC_MARK_MODE, 0);
    EXPECT_FALSE(Enabled(Page(), IDC_MARK_NO));
    EXPECT_FALSE(Enabled(Page(), IDC_MARK_LIST));
    Choose(Page(), IDC_MARK_MODE, 2);
    EXPECT_TRUE(Enabled(Page(), IDC_MARK_NO));
    EXPECT_TRUE(Enabled(Page(), IDC_MARK_LIST));
    Type(Page(), IDC_MARK_NO, "150");
    EXPECT_EQ(Text(Page(), IDC_MARK_NO), "119");
    // Stores the corrected values: frame 39 and mark 119, not the 200 and 150 that were typed.
    Press(PSBTN_OK);
    const cEdBlock& b = CommonPalette.m_Blocks.At(1);
    EXPECT_EQ(b.m_GraphicKind, 1);
    EXPECT_EQ(b.m_Frame, 39);
    EXPECT_EQ(b.m_MarkMode, 2);
    EXPECT_EQ(b.m_MarkNo, 119);
}

// Counts the change notices (PSM_CHANGED) that reach a sheet.
struct ChangeCounter {
    // The counter and the old procedure are static because a window procedure is called without an
    // object. Only one counter can be in use at a time.
    static int& Count() { static int n = 0; return n; }
    static WNDPROC& Old() { static WNDPROC p = nullptr; return p; }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // The message is counted and then passed on, so the sheet goes on working as it would
        // without the counter.
        if (message == WM_USER + 104) ++Count();
        return CallWindowProcA(Old(), hwnd, message, wParam, lParam);
    }
    explicit ChangeCounter(HWND sheet) : sheet_(sheet) {
        Count() = 0;
        Old() = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(sheet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    // Puts the old procedure back unless the sheet is already gone. Without this, a second counter
    // on the same sheet would save Proc as the old procedure, and Proc would then call itself
    // without end.
    ~ChangeCounter() {
        if (IsWindow(sheet_)) SetWindowLongPtrA(sheet_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Old()));
    }
    HWND sheet_;
};

// One distance row in the clipboard blocks the whole paste: kind 1 stands beside kind 7 here, and
// neither arrives.
TEST_F(BlockDataWindow, ADistanceConditionIsNeverPastedAndOtherConditionsAre) {
    StageDoc.m_ClipConditions.Std() = {Condition(1, 2), Condition(7, 10)};
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    const std::vector<std::string> rows = ListRows(Page(), IDC_APPEAR_LIST);
    // Both commands that ask for a paste are sent in turn and must be refused in the same way.
    for (int command : {40007, 40040}) {
        // Made new for each command, so a count of 1 means one error box for this command and none
        // carried over from the one before.
        vxtest::BoxRecorder boxes;
        ChangeCounter changes(Window()->m_hWnd);
        // The list's keys and popup menu reach the page while the list has the focus (see
        // ListCommand), given right before each command.
        SetFocus(Item(Page(), IDC_APPEAR_LIST));
        SendMessageA(Page()->m_hWnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        // A refused paste may not tell the sheet of a change, since that notice is what enables
        // the Apply button.
        EXPECT_EQ(ChangeCounter::Count(), 0) << command;
        ASSERT_EQ(boxes.calls.size(), 1u) << command;
        EXPECT_EQ(boxes.calls[0].text, "「距離条件」の貼り付けはできません！");
        EXPECT_EQ(boxes.calls[0].caption, "エラー");
        EXPECT_EQ(ListRows(Page(), IDC_APPEAR_LIST), rows);
    }
    // Now the clipboard holds a condition that may be pasted, to show that the refusal depends on
    // the kind and not on the list or the page.
    Page()->m_Conds.m_Ctrl.Clipboard() = {Condition(3, 1)};
    vxtest::BoxRecorder boxes;
    {
        // The inner block ends the counter before OK is pressed, so the sheet has its own
        // procedure back by the time it is destroyed.
        ChangeCounter changes(Window()->m_hWnd);
        SetFocus(Item(Page(), IDC_APPEAR_LIST));
        SendMessageA(Page()->m_hWnd, WM_COMMAND, MAKEWPARAM(40007, 0), 0);
        EXPECT_GE(ChangeCounter::Count(), 1);
    }
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(ListRows(Page(), IDC_APPEAR_LIST).size(), rows.size() + 1);
    Press(PSBTN_OK);
    // The entry's own condition plus the pasted one make two; the list on screen has one row more,
    // because its end row is not a condition.
    EXPECT_EQ(CommonPalette.m_Blocks.At(1).m_Conds.Size(), 2u);
}

// The list puts the new row in before it calls the chooser and takes it out again if the answer is
// 0. The chooser is installed before the window opens, as the fixture has just emptied the table.
TEST_F(BlockDataWindow, TheConditionListOpensTheInstalledChooserAndCancelTakesTheNewRowOut) {
    EntryRowEditors.condition = &FakeChooser::Open;
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    const size_t rows = ListRows(Page(), IDC_APPEAR_LIST).size();
    Click(Page(), IDC_APPEAR_INSERT);
    ASSERT_EQ(FakeChooser::Calls().size(), 1u);
    // The context tells the chooser that the row is new and that a distance condition is not on
    // offer for this list.
    EXPECT_EQ(FakeChooser::Calls()[0].isNew, 1);
    EXPECT_EQ(FakeChooser::Calls()[0].distance, 0);
    EXPECT_EQ(ListRows(Page(), IDC_APPEAR_LIST).size(), rows);
    FakeChooser::Accept() = 1;
    Command(Page(), 40033);  // Ctrl+I
    ASSERT_EQ(FakeChooser::Calls().size(), 2u);
    EXPECT_EQ(ListRows(Page(), IDC_APPEAR_LIST).size(), rows + 1);
    Press(PSBTN_OK);
    ASSERT_EQ(CommonPalette.m_Blocks.At(1).m_Conds.Size(), 2u);
    // The accepted row stands at index 0, ahead of the fixture's condition, because an insert goes
    // before the current row.
    EXPECT_EQ(CommonPalette.m_Blocks.At(1).m_Conds.At(0).m_Kind, 2);
}

// Uses the program's own row texts and editors, so two dialogs run one inside the other during a
// single click on the insert button.
TEST_F(BlockDataWindow, TheConditionChooserOfTheProgramInsertsAnAppearanceCondition) {
    InstallRowTexts();
    InstallRowEditors();
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    const size_t rows = ListRows(Page(), IDC_APPEAR_LIST).size();
    // Starts as true, so the check below fails if the chooser's script never runs.
    bool distanceOffered = true;
    // The chooser: a kind button clicked (posted, so the kind dialog runs in the chooser's own
    // loop); then the kind dialog: a value and OK.
    ModalScript::Arm("条件", [&](HWND chooser) {
        HWND distance = GetDlgItem(chooser, IDC_CONDSEL_DISTANCE);
        // A button counts as offered only if it exists, is enabled and is visible; hiding it or
        // greying it would both do.
        distanceOffered = distance && IsWindowEnabled(distance) && IsWindowVisible(distance);
        // The script for the second dialog is armed from inside the first, before the kind button
        // is clicked, so it is ready when that dialog opens.
        ModalScript::Arm("キャラ変数条件", [](HWND kind) {
            SetWindowTextA(GetDlgItem(kind, IDC_COND_VALUE), "7");
            SendMessageA(GetDlgItem(kind, 1000), BM_CLICK, 0, 0);
        });
        // The chooser's own run is put into the count by hand, so that the kind dialog's run
        // brings it to the 2 checked below.
        ModalScript::Ran() = 1;
        // The chooser has to stay open after its script, because the posted click is still waiting
        // in its queue.
        ModalScript::CloseAfter() = false;
        PostMessageA(GetDlgItem(chooser, IDC_CONDSEL_CHARA_VAR), BM_CLICK, 0, 0);
    });
    Click(Page(), IDC_APPEAR_INSERT);
    EXPECT_EQ(ModalScript::Ran(), 2);
    EXPECT_FALSE(distanceOffered);  // the block layer
    const std::vector<std::string> shown = ListRows(Page(), IDC_APPEAR_LIST);
    ASSERT_EQ(shown.size(), rows + 1);
    // The new row is the first one in the list, and its text comes from the row texts installed at
    // the start.
    EXPECT_NE(shown[0].find("キャラ変数"), std::string::npos) << shown[0];
    Press(PSBTN_OK);
    const cEdBlock& b = CommonPalette.m_Blocks.At(1);
    ASSERT_EQ(b.m_Conds.Size(), 2u);
    EXPECT_EQ(b.m_Conds.At(0).m_Kind, cEdCondition::kCharaVar);
    EXPECT_EQ(b.m_Conds.At(0).m_Value, 7);
    EXPECT_EQ(b.m_Conds.At(1).m_Kind, 1);
}

// The previews have to follow the controls and not the stored record. Each case sets the page,
// draws the same values into a surface of its own and compares the two pictures pixel by pixel.
TEST_F(BlockDataWindow, BothPreviewsShowTheValuesOnScreenBeforeAnyStore) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    struct Case { int kind; const char *number, *frame; int mark; const char* markNo; } cases[] = {
        {0, "23", nullptr, 0, nullptr},
        {1, "23", "25", 0, nullptr},
        {1, "40", "3", 1, "17"},
        {2, "7", nullptr, 2, "100"},
    };
    for (const Case& c : cases) {
        // The kind is chosen before the number and frame are typed, because it sets the ranges
        // they are corrected to.
        Choose(Page(), IDC_GRAPHIC_KIND, c.kind);
        Type(Page(), IDC_GRAPHIC_NO, c.number);
        if (c.frame) Type(Page(), IDC_GRAPHIC_FRAME, c.frame);
        Choose(Page(), IDC_MARK_MODE, c.mark);
        if (c.markNo) Type(Page(), IDC_MARK_NO, c.markNo);
        // Where a case gives no frame, the number still standing in the edit is used for the
        // expected picture; the mark number is likewise read from the screen.
        const int frame = c.frame ? atoi(c.frame) : atoi(Text(Page(), IDC_GRAPHIC_FRAME).c_str());
        const int markNo = atoi(Text(Page(), IDC_MARK_NO).c_str());
        const std::vector<unsigned> expected = vxtest::DrawnCell([&](cSurface& s) {
            DrawCell(s, 0, 0, kCellBlock, c.kind, atoi(c.number), frame, nullptr, c.mark, markNo, 0);
        });
        EXPECT_EQ(Preview(IDC_ENTRY_PREVIEW), expected) << c.kind << " " << c.number;
        EXPECT_EQ(Preview(IDC_ENTRY_PREVIEW2), expected) << c.kind << " " << c.number;
        // Not a blank picture: the case draws something.
        EXPECT_NE(expected, std::vector<unsigned>(32 * 32, 0u));
    }
    // The record still holds graphic 5 after four cases, so the pictures cannot have come from a
    // store.
    EXPECT_EQ(CommonPalette.m_Blocks.At(1).m_Graphic, 5);
    vxtest::SaveScreenshot(Window()->m_hWnd, "block_data_page");
    Press(PSBTN_CANCEL);
}

// Checks how a clicked position becomes a number, for the graphic list and for the mark list, with
// the mouse and not with messages.
TEST_F(BlockDataWindow, TheListButtonsPickACellByRealClicks) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    Choose(Page(), IDC_GRAPHIC_KIND, 0);
    // Cell 0: the number edit's minimum is 1.
    PickWithButton(IDC_GRAPHIC_LIST, 5, 5);
    EXPECT_EQ(Text(Page(), IDC_GRAPHIC_NO), "1");
    // Column 7 of row 14 in rows of 8 cells is 14 * 8 + 7 = 119, the highest number the edit
    // takes.
    PickWithButton(IDC_GRAPHIC_LIST, 7 * 32 + 10, 14 * 32 + 10);
    EXPECT_EQ(Text(Page(), IDC_GRAPHIC_NO), "119");
    Choose(Page(), IDC_MARK_MODE, 1);
    // Pixel (40, 70) lies in column 1 of row 2, so the cell is 2 * 8 + 1 = 17.
    PickWithButton(IDC_MARK_LIST, 40, 70);
    EXPECT_EQ(Text(Page(), IDC_MARK_NO), "17");
    // "専用bmp" disables the button: no dialog opens.
    Choose(Page(), IDC_GRAPHIC_KIND, 4);
    EXPECT_FALSE(Enabled(Page(), IDC_GRAPHIC_LIST));
    Press(PSBTN_OK);
    EXPECT_EQ(CommonPalette.m_Blocks.At(1).m_MarkNo, 17);
}

}  // namespace
