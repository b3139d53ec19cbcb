// The chara data window in-process under Wine, opened through the direct opener (no editing
// window) on fixture palettes: edits made with the messages a user's actions give, then OK,
// Apply or Cancel, and the records, flags, undo levels and clipboards checked afterwards.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "common/win/app_handles.h"
#include "data/data_context.h"
#include "entry_editors/chara/chara_basic_page.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/chara/chara_display_page.h"
#include "entry_editors/flow/flow_page.h"
#include "entry_editors/row_editors.h"
#include "flow_editors/key_cond_dialog.h"
#include "flow_editors/logic/key_cond_row_text.h"
#include "resources/resource.h"
#include "shell/project_loading.h"
#include "shell/globals.h"
#include "shell/row_texts.h"
#include "tests/common/screenshot.h"
#include "tests/common/win_test_support.h"
#include "tests/entry_editors/entry_window_support.h"

using vxtest::Pump;

namespace {

// Tests the window from opening to stored record in its four modes: map cell, stage palette,
// common palette and project default. The pages edit a copy held by the window, so a test looks
// for changes in the global records after OK or Apply and for their absence after Cancel. Row
// editors are reached through the EntryRowEditors table, which the fixture empties and a test may
// fill with fakes before opening. The key-condition dialog is modal, so a timer armed before the
// click drives it from inside its own message loop.
cEdChara Chara(const char* name, int graphic, int flows, int commands) {
    cEdChara c;
    c.m_Name = name;
    c.m_Graphic = static_cast<int16_t>(graphic);
    for (int f = 0; f < flows; ++f) {
        cEdFlow flow;
        flow.m_Id = static_cast<uint8_t>(f + 1);
        for (int k = 0; k < commands; ++k) flow.m_Commands.PushBack(cEdCommand());
        c.m_Flows.PushBack(flow);
    }
    return c;
}

// Writes any one record, from a single key condition up to the whole common palette. Equal bytes
// are the tests' proof that nothing was stored.
std::vector<unsigned char> Bytes(cRecord& record) {
    cDataWriter out;
    record.Write(out);
    return out.Data();
}

// Covers just the chara list, for the stepping test, which must show that Cancel leaves all the
// entries alone.
std::vector<unsigned char> Bytes(const CheckedVector<cEdChara>& list) {
    cDataWriter out;
    for (const cEdChara& c : list.Std()) const_cast<cEdChara&>(c).Write(out);
    return out.Data();
}

// The helpers are static and find the window through StageDoc on each call, so they follow a
// window that was closed and opened again. After OK or Cancel the pointer is null, and Basic() and
// Flows() may not be called until the next Open.
class CharaDataWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vxtest::SetUpEntryWindowSuite(false);
    }

    void SetUp() override {
        CommonPalette.SetDefaults();
        // The entries differ in their flows: alpha has one with two commands, beta has none, and
        // gamma has two with one command each. Beta is the case where the window must supply a
        // flow of its own.
        CommonPalette.m_Charas.Std() = {cEdChara(), Chara("alpha", 1, 1, 2), Chara("beta", 2, 0, 0),
                                        Chara("gamma", 3, 2, 1)};
        Stage.SetDefaults();
        Stage.m_CharaPalette.Std() = {cEdChara(), Chara("stage1", 4, 1, 0), Chara("stage2", 5, 1, 3)};
        // A placed chara that takes its name from common entry 1.
        cEdChara placed = Chara("placed", 6, 1, 0);
        // Kind 1 with index 1 is common entry 1, and flag 0 is the name. The inheritance is not
        // applied here, so the cell's name stays "placed" until a store or the opened window
        // brings in the source's.
        placed.m_InheritKind = 1;
        placed.m_InheritIndex = 1;
        placed.m_bbInherit.At(0) = 1;
        Stage.m_CharaLayer.At(0) = placed;
        PrjOption.m_DefChara = Chara("default", 7, 1, 0);
        // Reset after the records are built, so that each flag seen in a test was raised by the
        // window.
        StageDoc.m_bModified = 0;
        StageDoc.m_bCommonModified = 0;
        StageDoc.m_Layer = kLayerChara;
        int32_t levels = 5;
        StageDoc.SetupHistory(levels, Stage.m_Pitch, Stage.m_Height);
        // The window opens on the tab kept here and writes the last one back when it closes, so it
        // has to start from the first page in each test.
        EditConfig.m_CharaDataTab = 0;
        // An editor left installed by the test before would open in place of the plain behaviour,
        // so the table starts empty.
        EntryRowEditors = cEntryRowEditors();
    }

    // Removes a window that a failed assertion left open, whichever of the four modes it was
    // opened in, and empties its slot so that no later test uses the dead pointer.
    void TearDown() override {
        for (int mode = 0; mode < 4; ++mode) {
            cPropertySheet** slot = DefaultDataWindowSlot(kEntryChara, mode);
            if (slot && *slot) {
                delete *slot;
                *slot = nullptr;
            }
        }
        Pump(WindowManager, 10, 500);
    }

    // The record is needed for the cell and default modes, the picked number for the two palettes.
    // The pointer comes from the document and not from the call's result, so it also shows that
    // the window registered itself there.
    cCharaDataWindow* Open(int mode, int picked, void* record = nullptr) {
        OpenEntryDataWindow(kEntryChara, mode, record, picked);
        Pump(WindowManager, 10, 1000);
        return StageDoc.m_lpCharaWindow;
    }
    static cCharaDataWindow* Window() { return StageDoc.m_lpCharaWindow; }
    static cCharaBasicPage* Basic() { return Window()->m_lpBasic; }
    static cFlowPage* Flows() { return Window()->m_lpFlow; }

    static HWND Item(cDialog* page, int id) { return GetDlgItem(page->m_hWnd, id); }
    static std::string Text(cDialog* page, int id) { return GetWindowString(Item(page, id)); }
    static bool Enabled(cDialog* page, int id) { return IsWindowEnabled(Item(page, id)) != 0; }
    static bool Visible(cDialog* page, int id) { return IsWindowVisible(Item(page, id)) != 0; }
    static bool Checked(cDialog* page, int id) { return SendMessageA(Item(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Gives -1 when the combo has no selection, which no test mistakes for the first row.
    static int ComboPos(cDialog* page, int id) { return static_cast<int>(SendMessageA(Item(page, id), CB_GETCURSEL, 0, 0)); }

    // Setting the text of a single-line edit makes Windows send the edit's change notices to the
    // page, so no notice has to be added here, unlike in Choose.
    static void Type(cDialog* page, int id, const char* text) {
        SetWindowTextA(Item(page, id), text);
        Pump(WindowManager, 5, 500);
    }
    // CB_SETCURSEL changes the selection without telling the parent, so the notice a user's choice
    // would cause is sent by hand. Without it the page would keep its old value.
    static void Choose(cDialog* page, int id, int pos) {
        HWND combo = Item(page, id);
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        Pump(WindowManager, 5, 500);
    }
    static void Click(cDialog* page, int id) {
        SendMessageA(Item(page, id), BM_CLICK, 0, 0);
        Pump(WindowManager, 5, 500);
    }
    // Brings up a page by its index, from 0 for the basic page to 3 for the flow page. A control
    // on a hidden page does not count as visible, so visibility checks need the right tab first.
    static void ShowTab(int tab) {
        SendMessageA(Window()->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        Pump(WindowManager, 5, 500);
    }
    // OK, Apply or Cancel of the sheet; OK and Cancel end it and the window manager deletes it.
    static void Press(int button) {
        SendMessageA(Window()->m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
        // The pump is what lets the manager see the ended sheet and delete it, so Window() can be
        // compared with null right after this call.
        Pump(WindowManager, 20, 2000);
    }
    // Returns the list as shown, including the row of hyphens at the end, so the size is one more
    // than the number of records.
    static std::vector<std::string> Rows(cDialog* page, int id) {
        std::vector<std::string> rows;
        HWND list = Item(page, id);
        const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[512] = {0};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            rows.push_back(buf);
        }
        return rows;
    }
    // A click on a list row, as the list box reports it.
    static void PickRow(cDialog* page, int id, int row) {
        HWND list = Item(page, id);
        // The first message clears the whole selection and the second selects the one row. Neither
        // they nor the caret message notifies the page, so LBN_SELCHANGE is sent afterwards.
        SendMessageA(list, LB_SETSEL, FALSE, -1);
        SendMessageA(list, LB_SETSEL, TRUE, row);
        SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        Pump(WindowManager, 5, 500);
    }
};

// Edits on two pages must arrive together with a single OK, in the picked entry and also in the
// map cell that takes its name from it.
TEST_F(CharaDataWindow, CommonEntryTakesEveryPagesEditsOnOkAndThePlacedCellInherits) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    EXPECT_STREQ(GetWindowString(Window()->m_hWnd).c_str(), "キャラデータ");
    EXPECT_EQ(Window()->PageCount(), 4);
    Type(Basic(), IDC_CHARA_NAME, "新しい名前");
    ShowTab(3);
    Choose(Flows(), IDC_FLOW_TRIGGER, 7);
    Press(PSBTN_OK);
    EXPECT_EQ(Window(), nullptr);
    // The slot for the common palette mode has to be empty too, or the next opening would find a
    // window that no longer exists.
    EXPECT_EQ(*DefaultDataWindowSlot(kEntryChara, kDataWindowCommonPalette), nullptr);
    const cEdChara& entry = CommonPalette.m_Charas.At(1);
    EXPECT_EQ(entry.m_Name, "新しい名前");
    ASSERT_EQ(entry.m_Flows.Size(), 1u);
    EXPECT_EQ(entry.m_Flows.At(0).m_Trigger, 7);
    // Changing the trigger must leave the flow's two commands in place.
    EXPECT_EQ(entry.m_Flows.At(0).m_Commands.Size(), 2u);
    EXPECT_EQ(StageDoc.m_bCommonModified, 1);
    // The map cell's name changes below, yet the stage counts as unmodified; only the common
    // palette's flag is raised.
    EXPECT_EQ(StageDoc.m_bModified, 0);
    EXPECT_EQ(Stage.m_CharaLayer.At(0).m_Name, "新しい名前");
    // The tab that was open at OK is kept for the next window.
    EXPECT_EQ(EditConfig.m_CharaDataTab, 3);
    // The other entries are as they were.
    EXPECT_EQ(CommonPalette.m_Charas.At(2).m_Name, "beta");
    EXPECT_EQ(CommonPalette.m_Charas.At(2).m_Flows.Size(), 0u);
}

// Beta has no flows, so opening it is already enough to change the window's copy. The test shows
// that this added flow does not reach the palette either.
TEST_F(CharaDataWindow, CancelWritesNothingEvenForACharaWithoutFlows) {
    const std::vector<unsigned char> before = Bytes(CommonPalette);
    ASSERT_NE(Open(kDataWindowCommonPalette, 2), nullptr);
    // The page shows the default flow the chara gets, but only in the window's copy.
    ShowTab(3);
    // Two rows: the flow that was added and the end row.
    EXPECT_EQ(Rows(Flows(), IDC_FLOW_LIST).size(), 2u);
    EXPECT_EQ(CommonPalette.m_Charas.At(2).m_Flows.Size(), 0u);
    Choose(Flows(), IDC_FLOW_TRIGGER, 3);
    ShowTab(0);
    Type(Basic(), IDC_CHARA_NAME, "changed");
    ShowTab(1);
    Press(PSBTN_CANCEL);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Bytes(CommonPalette), before);
    EXPECT_EQ(StageDoc.m_bCommonModified, 0);
    // The tab is kept on Cancel too; it is a setting of the editor and not part of the chara.
    EXPECT_EQ(EditConfig.m_CharaDataTab, 1);
}

// Opens the stage, cell and default modes one after the other and checks for each which record and
// which flag change, and that the others do not.
TEST_F(CharaDataWindow, EachModeWritesItsOwnRecordAndFlag) {
    // Mode 1: the stage palette, the stage modified, the placed cells re-inherited.
    cEdChara placedFromStage = Chara("x", 8, 1, 0);
    // Kind 2 stands for the stage palette, so this cell follows stage entry 2 and must get the new
    // name as soon as that entry is stored.
    placedFromStage.m_InheritKind = 2;
    placedFromStage.m_InheritIndex = 2;
    placedFromStage.m_bbInherit.At(0) = 1;
    Stage.m_CharaLayer.At(1) = placedFromStage;
    const std::vector<unsigned char> common = Bytes(CommonPalette);
    ASSERT_NE(Open(kDataWindowStagePalette, 2), nullptr);
    EXPECT_TRUE(Visible(Basic(), IDC_ENTRY_NO));
    EXPECT_EQ(Text(Basic(), IDC_ENTRY_NO), "No.2");
    Type(Basic(), IDC_CHARA_NAME, "ステージ");
    Press(PSBTN_OK);
    EXPECT_EQ(Stage.m_CharaPalette.At(2).m_Name, "ステージ");
    EXPECT_EQ(Stage.m_CharaLayer.At(1).m_Name, "ステージ");
    EXPECT_EQ(StageDoc.m_bModified, 1);
    EXPECT_EQ(StageDoc.m_bCommonModified, 0);
    // Storing a stage entry must leave the common palette the same down to the byte.
    EXPECT_EQ(Bytes(CommonPalette), common);

    // Mode 0: each Apply is one undo level; the cell takes the record.
    StageDoc.m_bModified = 0;
    cEdChara* cell = &Stage.m_CharaLayer.At(0);
    ASSERT_NE(Open(kDataWindowCell, 0, cell), nullptr);
    EXPECT_FALSE(Visible(Basic(), IDC_ENTRY_PREV));
    EXPECT_FALSE(Visible(Basic(), IDC_ENTRY_NO));
    const int depth = StageDoc.UndoDepth();
    Type(Basic(), IDC_CHARA_OFFSET_X, "12");
    Press(PSBTN_APPLYNOW);
    Type(Basic(), IDC_CHARA_OFFSET_X, "20");
    Press(PSBTN_APPLYNOW);
    // Two applies, two levels: the edit to 12 and the edit to 20 can be undone separately.
    EXPECT_EQ(StageDoc.UndoDepth(), depth + 2);
    EXPECT_EQ(cell->m_OffsetX, 20);
    EXPECT_EQ(StageDoc.m_bModified, 1);
    EXPECT_NE(Window(), nullptr);  // Apply keeps the window
    Press(PSBTN_CANCEL);
    // Cancel came after both applies and takes neither back. One undo therefore goes from 20 to 12
    // and not to the offset before the window opened.
    ASSERT_EQ(StageDoc.Undo(Stage), 1);
    EXPECT_EQ(cell->m_OffsetX, 12);

    // Mode 3: the project default replaced, no flag, no stepping.
    StageDoc.m_bModified = 0;
    ASSERT_NE(Open(kDataWindowDefault, 0, &PrjOption.m_DefChara), nullptr);
    for (cDialog* page : {static_cast<cDialog*>(Basic()), static_cast<cDialog*>(Flows())}) {
        // The page is brought up before the checks, because on a hidden page the three controls
        // would count as invisible even if the window had left them shown.
        ShowTab(page == Basic() ? 0 : 3);
        EXPECT_FALSE(Visible(page, IDC_ENTRY_PREV));
        EXPECT_FALSE(Visible(page, IDC_ENTRY_NEXT));
        EXPECT_FALSE(Visible(page, IDC_ENTRY_NO));
    }
    ShowTab(0);
    Type(Basic(), IDC_CHARA_NAME, "既定");
    Press(PSBTN_OK);
    EXPECT_EQ(PrjOption.m_DefChara.m_Name, "既定");
    // The default chara belongs to neither palette nor stage, so storing it raises neither flag.
    EXPECT_EQ(StageDoc.m_bModified, 0);
    EXPECT_EQ(StageDoc.m_bCommonModified, 0);
}

// Runs the same tour through the entries twice. Cancel goes first because it leaves the palette as
// it was, which gives the OK pass the same starting point.
TEST_F(CharaDataWindow, SteppingThroughEntriesWritesEveryEntryOnOkAndNoneOnCancel) {
    const std::vector<unsigned char> before = Bytes(CommonPalette.m_Charas);
    for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
        ASSERT_NE(Open(kDataWindowCommonPalette, 3), nullptr);
        // → on the last entry shows entry 1, ← on entry 1 the last.
        Type(Basic(), IDC_CHARA_NAME, "three");
        // From entry 3, the last, the step leads to entry 1 and the picked number in the document
        // follows along. The name typed into entry 3 has not been stored at this point.
        Click(Basic(), IDC_ENTRY_NEXT);
        EXPECT_EQ(StageDoc.m_Picked, 1);
        EXPECT_EQ(Text(Basic(), IDC_ENTRY_NO), "No.1");
        EXPECT_EQ(Text(Basic(), IDC_CHARA_NAME), "alpha");
        Type(Basic(), IDC_CHARA_NAME, "one");
        // Back from 1 wraps to 3, and the next step gives 2. Along the way, entries 3 and 1 must
        // show the edits made in them.
        Click(Basic(), IDC_ENTRY_PREV);
        EXPECT_EQ(StageDoc.m_Picked, 3);
        EXPECT_EQ(Text(Basic(), IDC_CHARA_NAME), "three");  // the edit kept in the copy
        Click(Basic(), IDC_ENTRY_PREV);
        EXPECT_EQ(Text(Basic(), IDC_CHARA_NAME), "beta");
        // The last step on the flow page: its page's ←/→ share the copy.
        ShowTab(3);
        // Stepping from entry 2 to entry 1 on the flow page must move the basic page as well,
        // which is checked after the tab change.
        Click(Flows(), IDC_ENTRY_PREV);
        EXPECT_EQ(StageDoc.m_Picked, 1);
        EXPECT_EQ(Text(Flows(), IDC_ENTRY_NO), "No.1");
        ShowTab(0);
        EXPECT_EQ(Text(Basic(), IDC_CHARA_NAME), "one");
        // A second edit of an entry already visited; the later text "one!" is the one that must be
        // stored.
        Type(Basic(), IDC_CHARA_NAME, "one!");
        ShowTab(2);
        Press(button);
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(EditConfig.m_CharaDataTab, 2);
        if (button == PSBTN_CANCEL) {
            EXPECT_EQ(Bytes(CommonPalette.m_Charas), before);
        } else {
            EXPECT_EQ(CommonPalette.m_Charas.At(1).m_Name, "one!");
            EXPECT_EQ(CommonPalette.m_Charas.At(2).m_Name, "beta");
            EXPECT_EQ(CommonPalette.m_Charas.At(3).m_Name, "three");
            // Gamma was renamed but its flows were never touched, so both must come through OK.
            EXPECT_EQ(CommonPalette.m_Charas.At(3).m_Flows.Size(), 2u);
        }
        // The pass ended on tab 2, and without this reset the second pass would open there instead
        // of on the basic page where it starts typing.
        EditConfig.m_CharaDataTab = 0;
    }
}

// A second request for the same entry closes the window that is open. The first sheet's handle is
// saved beforehand, since the object behind the pointer is gone by the time of the check.
TEST_F(CharaDataWindow, OpeningAgainReplacesTheWindowAndClosingEmptiesTheSlots) {
    cCharaDataWindow* first = Open(kDataWindowCommonPalette, 1);
    ASSERT_NE(first, nullptr);
    HWND firstSheet = first->m_hWnd;
    cCharaDataWindow* second = Open(kDataWindowCommonPalette, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(IsWindow(firstSheet));
    EXPECT_EQ(WindowManager.SheetCount(), 1);
    EXPECT_EQ(*DefaultDataWindowSlot(kEntryChara, kDataWindowCommonPalette), second);
    // The three kinds of entry have separate pointers, and opening a chara must fill only its own.
    EXPECT_EQ(StageDoc.m_lpBlockWindow, nullptr);
    EXPECT_EQ(StageDoc.m_lpItemWindow, nullptr);
    Press(PSBTN_CANCEL);
    EXPECT_EQ(WindowManager.SheetCount(), 0);
    EXPECT_EQ(StageDoc.m_lpCharaWindow, nullptr);
    EXPECT_EQ(*DefaultDataWindowSlot(kEntryChara, kDataWindowCommonPalette), nullptr);
    // Bad requests open nothing.
    EXPECT_EQ(OpenEntryDataWindow(kEntryChara, kDataWindowCommonPalette, nullptr, -1), nullptr);
    EXPECT_EQ(OpenEntryDataWindow(kEntryChara, kDataWindowCommonPalette, nullptr, 4), nullptr);
    EXPECT_EQ(OpenEntryDataWindow(kEntryChara, kDataWindowCell, nullptr, 0), nullptr);
    EXPECT_EQ(OpenEntryDataWindow(kEntryChara, 4, &PrjOption.m_DefChara, 0), nullptr);
    EXPECT_EQ(WindowManager.SheetCount(), 0);
}

// Follows a placed cell from inherited name to no source at all. The boxes 1024 to 1032 decide
// which groups are greyed; the control combo has a rule of its own.
TEST_F(CharaDataWindow, InheritBoxesAndTheControlRuleOfTheBasicPage) {
    // A placed cell offers every source; it inherits its name from common entry 1.
    cEdChara* cell = &Stage.m_CharaLayer.At(0);
    cell->m_Control = 1;
    ASSERT_NE(Open(kDataWindowCell, 0, cell), nullptr);
    cCharaBasicPage* page = Basic();
    EXPECT_EQ(SendMessageA(Item(page, IDC_INHERIT_KIND), CB_GETCOUNT, 0, 0), 3);
    EXPECT_TRUE(Checked(page, 1024));
    EXPECT_FALSE(Enabled(page, IDC_CHARA_NAME));
    // Modes 0 and 3: the control combo and its box stay disabled.
    EXPECT_FALSE(Enabled(page, IDC_CHARA_CONTROL));
    EXPECT_FALSE(Enabled(page, 1025));
    // A ticked box takes the source's value at once.
    CommonPalette.m_Charas.At(1).m_Faction = 5;
    Click(page, 1026);
    EXPECT_TRUE(Checked(page, 1026));
    EXPECT_EQ(Text(page, IDC_CHARA_FACTION), "5");
    EXPECT_FALSE(Enabled(page, IDC_CHARA_FACTION));
    EXPECT_FALSE(Enabled(page, IDC_CHARA_FACTION_SPIN));
    // Unticked, the field is editable again and keeps the value.
    Click(page, 1026);
    EXPECT_TRUE(Enabled(page, IDC_CHARA_FACTION));
    EXPECT_EQ(Text(page, IDC_CHARA_FACTION), "5");
    // "継承しない": every box unticked and disabled, every group enabled.
    Choose(page, IDC_INHERIT_KIND, 0);
    // All nine boxes are checked, including those never ticked, since without a source none of
    // them has a meaning.
    for (int box = 1024; box <= 1032; ++box) {
        EXPECT_FALSE(Checked(page, box)) << box;
        EXPECT_FALSE(Enabled(page, box)) << box;
    }
    EXPECT_TRUE(Enabled(page, IDC_CHARA_NAME));
    EXPECT_FALSE(Enabled(page, IDC_INHERIT_ENTRY));
    Press(PSBTN_OK);
    EXPECT_EQ(cell->m_InheritKind, 0);
    EXPECT_EQ(cell->m_bbInherit.At(0), 0);
    // The faction taken from the source stays as the cell's own value, although the source has
    // been removed since.
    EXPECT_EQ(cell->m_Faction, 5);
}

// Two rules meet on the same controls: the control type and the inherit box. The test goes through
// their combinations, because an item may be enabled only when both allow it.
TEST_F(CharaDataWindow, PlayerCharasHaveNoConditionsOrClonesUnlessInherited) {
    // A stage entry inheriting from the common palette: the control can be chosen.
    cEdChara& entry = Stage.m_CharaPalette.At(1);
    // Inherits from gamma but with no flag set here, so all groups start out editable.
    entry.m_InheritKind = 1;
    entry.m_InheritIndex = 3;
    entry.m_Control = 1;
    ASSERT_NE(Open(kDataWindowStagePalette, 1), nullptr);
    cCharaBasicPage* page = Basic();
    // A stage entry can choose between no source and the common palette; a placed cell is offered
    // three rows.
    EXPECT_EQ(SendMessageA(Item(page, IDC_INHERIT_KIND), CB_GETCOUNT, 0, 0), 2);
    const int computerOnly[] = {IDC_APPEAR_LIST, IDC_APPEAR_INSERT, IDC_APPEAR_EDIT, IDC_APPEAR_DELETE,
                                IDC_APPEAR_JUDGE, IDC_APPEAR_ONCE, IDC_CHARA_CLONES};
    for (int id : computerOnly) EXPECT_TRUE(Enabled(page, id)) << id;
    Choose(page, IDC_CHARA_CONTROL, 0);  // "プレイヤー"
    for (int id : computerOnly) EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_TRUE(Enabled(page, IDC_CHARA_FACTION));
    // The appearance conditions inherited: the box, not the control, decides.
    Click(page, 1028);
    // With the box still ticked, the control is switched to the computer and back. The list must
    // stay greyed throughout, so changing the control may not undo what the box has set.
    Choose(page, IDC_CHARA_CONTROL, 1);
    Choose(page, IDC_CHARA_CONTROL, 0);
    EXPECT_FALSE(Enabled(page, IDC_APPEAR_LIST));
    // Unticking alone does not bring the list back, because the chara is a player at this point;
    // it takes the change to control 1 below.
    Click(page, 1028);
    EXPECT_FALSE(Enabled(page, IDC_APPEAR_LIST));  // a player's again
    Choose(page, IDC_CHARA_CONTROL, 1);
    EXPECT_TRUE(Enabled(page, IDC_APPEAR_LIST));
    EXPECT_TRUE(Enabled(page, IDC_CHARA_CLONES));
    Press(PSBTN_CANCEL);

    // A common entry: no source to choose.
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    EXPECT_EQ(SendMessageA(Item(Basic(), IDC_INHERIT_KIND), CB_GETCOUNT, 0, 0), 1);
    EXPECT_FALSE(Enabled(Basic(), IDC_INHERIT_KIND));
    EXPECT_FALSE(Enabled(Basic(), IDC_INHERIT_ENTRY));
    EXPECT_TRUE(Enabled(Basic(), IDC_CHARA_CONTROL));
}

// Goes through the flow list's display, the trigger rule, the switch between flows, deletion and
// insertion in one window, each step building on the state left by the one before.
TEST_F(CharaDataWindow, FlowRowsTriggerRuleNotesAndTheLastFlow) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 3), nullptr);
    ShowTab(3);
    cFlowPage* page = Flows();
    // A row shows its number, the count of commands, the group and the id as a letter: id 1 is A
    // and id 2 is B. An id or group of 0 is shown as "-".
    EXPECT_EQ(Rows(page, IDC_FLOW_LIST), (std::vector<std::string>{"1 ×1 - A", "2 ×1 - B", std::string(64, '-')}));
    EXPECT_FALSE(Visible(page, IDC_FLOW_OK));
    EXPECT_FALSE(Visible(page, IDC_FLOW_CANCEL));
    EXPECT_EQ(Text(page, IDC_FLOW_NOTE), " ");
    // The row follows every change at once.
    Choose(page, IDC_FLOW_ID, 3);
    EXPECT_EQ(Rows(page, IDC_FLOW_LIST)[0], "1 ×1 - C");
    // Group 2 is written as a small b, so the row reads "b C" for group 2 and id 3.
    Choose(page, IDC_FLOW_GROUP, 2);
    EXPECT_EQ(Rows(page, IDC_FLOW_LIST)[0], "1 ×1 b C");
    // Leaving "常時": group "-" and disabled; the notes by trigger.
    struct Case {
        int trigger;
        const char* note;
        bool groupEnabled;
    } cases[] = {
        {3, "※実行時間0の並列実行コマンド（P-0）のみ実行可", false},
        {18, "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可", false},
        {0, " ", true},
        {1, " ", false},
    };
    for (const Case& c : cases) {
        Choose(page, IDC_FLOW_TRIGGER, c.trigger);
        EXPECT_EQ(Text(page, IDC_FLOW_NOTE), c.note) << c.trigger;
        EXPECT_EQ(Enabled(page, IDC_FLOW_GROUP), c.groupEnabled) << c.trigger;
        EXPECT_EQ(Rows(page, IDC_FLOW_LIST)[0], "1 ×1 - C") << c.trigger;
    }
    // The second flow shows its own fields; the first keeps its edits.
    PickRow(page, IDC_FLOW_LIST, 1);
    EXPECT_EQ(ComboPos(page, IDC_FLOW_ID), 2);
    EXPECT_EQ(ComboPos(page, IDC_FLOW_TRIGGER), 0);
    // The second flow still has the ease of 3 it was made with; the 7 typed next belongs to this
    // flow and goes away with it.
    EXPECT_EQ(Text(page, IDC_FLOW_EASE), "3");
    Type(page, IDC_FLOW_EASE, "7");
    // Deleting down to one flow; the last one stays.
    Click(page, IDC_FLOW_DELETE);
    EXPECT_EQ(Rows(page, IDC_FLOW_LIST).size(), 2u);
    // With a single flow left the button does nothing, so the list keeps that flow and the end
    // row.
    Click(page, IDC_FLOW_DELETE);
    EXPECT_EQ(Rows(page, IDC_FLOW_LIST).size(), 2u);
    // A new flow goes before the current row.
    PickRow(page, IDC_FLOW_LIST, 0);
    Click(page, IDC_FLOW_INSERT);
    // The new flow has no commands and id 0 and takes number 1; the old one moves to number 2. Its
    // ease is 3 and not the 7 typed before, so a new flow is not filled from the last one edited.
    EXPECT_EQ(Rows(page, IDC_FLOW_LIST), (std::vector<std::string>{"1 ×0 - -", "2 ×1 - C", std::string(64, '-')}));
    EXPECT_EQ(ComboPos(page, IDC_FLOW_ID), 0);
    EXPECT_EQ(Text(page, IDC_FLOW_EASE), "3");
    Press(PSBTN_OK);
    const cEdChara& entry = CommonPalette.m_Charas.At(3);
    ASSERT_EQ(entry.m_Flows.Size(), 2u);
    EXPECT_EQ(entry.m_Flows.At(1).m_Id, 3);
    // The stored trigger and group are those of the last case above, now in the second flow
    // because of the insert.
    EXPECT_EQ(entry.m_Flows.At(1).m_Trigger, 1);
    EXPECT_EQ(entry.m_Flows.At(1).m_Group, 0);
}

// Ticking the box replaces the entry's own single flow with gamma's two. They are greyed while
// inherited and stay as the entry's own once the box is unticked.
TEST_F(CharaDataWindow, InheritedFlowsAreCopiedAndGreyed) {
    cEdChara& entry = Stage.m_CharaPalette.At(1);
    entry.m_InheritKind = 1;
    entry.m_InheritIndex = 3;
    ASSERT_NE(Open(kDataWindowStagePalette, 1), nullptr);
    ShowTab(3);
    cFlowPage* page = Flows();
    EXPECT_TRUE(Enabled(page, IDC_FLOW_INHERIT));
    Click(page, IDC_FLOW_INHERIT);
    EXPECT_EQ(Rows(page, IDC_FLOW_LIST).size(), 3u);  // gamma's two flows
    // The flow page's controls in the inherited group, listed by number; all of them must be
    // greyed while the box is ticked.
    const int group[] = {1066, 1067, 1082, 1089, 1097, 1096, 1416, 1083, 1084, 1085, 1086, 1087,
                         1088, 1091, 1092, 1093, 1094, 1081, 1433, 1068, 1070, 1069, 1095};
    for (int id : group) EXPECT_FALSE(Enabled(page, id)) << id;
    // Unticked: editable again, the flows kept.
    Click(page, IDC_FLOW_INHERIT);
    for (int id : group) {
        if (id == IDC_FLOW_GROUP) continue;  // the trigger rule decides
        EXPECT_TRUE(Enabled(page, id)) << id;
    }
    EXPECT_EQ(Rows(page, IDC_FLOW_LIST).size(), 3u);
    Press(PSBTN_OK);
    EXPECT_EQ(Stage.m_CharaPalette.At(1).m_Flows.Size(), 2u);
    // Flag 36 is the one for the flows. It must be 0, so the stored copies no longer follow gamma.
    EXPECT_EQ(Stage.m_CharaPalette.At(1).m_bbInherit.At(36), 0);
    // Without a source the box is not offered.
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    ShowTab(3);
    EXPECT_FALSE(Enabled(Flows(), IDC_FLOW_INHERIT));
}

// The flow clipboard is kept in the document, which is why a flow cut in one window can be pasted
// in the next.
TEST_F(CharaDataWindow, FlowsCutInOneCharaPasteIntoAnotherAfterTheWindowClosed) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 3), nullptr);
    ShowTab(3);
    PickRow(Flows(), IDC_FLOW_LIST, 1);
    vxtest::PageInput::ListCommand(Flows(), IDC_FLOW_LIST, ID_LIST1_POPUP_CUT);
    EXPECT_EQ(Rows(Flows(), IDC_FLOW_LIST).size(), 2u);
    // The cut is so far only in the window's copy. OK writes it, and the clipboard has to survive
    // the closing.
    Press(PSBTN_OK);
    EXPECT_EQ(CommonPalette.m_Charas.At(3).m_Flows.Size(), 1u);
    ASSERT_EQ(StageDoc.m_ClipFlows.Size(), 1u);

    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    ShowTab(3);
    vxtest::PageInput::ListCommand(Flows(), IDC_FLOW_LIST, ID_LIST1_POPUP_PASTE);
    // The pasted flow B goes before the current first row. A keeps its two commands and becomes
    // number 2.
    EXPECT_EQ(Rows(Flows(), IDC_FLOW_LIST),
              (std::vector<std::string>{"1 ×1 - B", "2 ×2 - A", std::string(64, '-')}));
    Press(PSBTN_OK);
    ASSERT_EQ(CommonPalette.m_Charas.At(1).m_Flows.Size(), 2u);
    EXPECT_EQ(CommonPalette.m_Charas.At(1).m_Flows.At(0).m_Id, 2);
}

// A stand-in row editor: accepts or refuses, and marks the record it was given.
int g_EditorAnswer = 1;
// Each call's context is kept as a copy. Tests look at its flags and at the number of calls; the
// record it points to belongs to the list and may have moved or gone by then.
std::vector<EditCtx> g_EditorCalls;
// Changes the record only when it accepts, so kind 2 in a stored condition shows that the row went
// through this editor.
int FakeConditionEditor(cDialog*, cCtrlList<cEdCondition>&, const EditCtx& ctx) {
    g_EditorCalls.push_back(ctx);
    if (g_EditorAnswer) static_cast<cEdCondition*>(ctx.record)->m_Kind = 2;
    return g_EditorAnswer;
}
// Does the same for commands, with kind 9 as the mark. Both fakes share one answer and one call
// list, so a test must set the answer before the click that uses it.
int FakeCommandEditor(cDialog*, cCtrlList<cEdCommand>&, const EditCtx& ctx) {
    g_EditorCalls.push_back(ctx);
    if (g_EditorAnswer) static_cast<cEdCommand*>(ctx.record)->m_Kind = 9;
    return g_EditorAnswer;
}

// First the conditions on the basic page, then the commands on the flow page, where two lists
// depend on each other: the flow row shows the number of commands.
TEST_F(CharaDataWindow, InsertingARowOpensItsEditorAndACancelTakesItOutAgain) {
    EntryRowEditors.condition = &FakeConditionEditor;
    EntryRowEditors.command = &FakeCommandEditor;
    g_EditorCalls.clear();
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    // Appearance conditions on the basic page: refused, then accepted.
    g_EditorAnswer = 0;
    Click(Basic(), IDC_APPEAR_INSERT);
    // The one remaining row is the end row, so the refused condition has been taken out again.
    EXPECT_EQ(Rows(Basic(), IDC_APPEAR_LIST).size(), 1u);
    g_EditorAnswer = 1;
    Click(Basic(), IDC_APPEAR_INSERT);
    EXPECT_EQ(Rows(Basic(), IDC_APPEAR_LIST).size(), 2u);
    ASSERT_EQ(g_EditorCalls.size(), 2u);
    EXPECT_EQ(g_EditorCalls[1].isNew, 1);
    EXPECT_EQ(g_EditorCalls[1].distance, 0);
    // Commands on the flow page: the flow row counts them at once, and the flow list keeps an
    // unsaved edit of the flow while the command list works.
    ShowTab(3);
    cFlowPage* page = Flows();
    // This id is left unsaved on purpose. The letter E in the rows below shows that work in the
    // command list does not throw it away.
    Choose(page, IDC_FLOW_ID, 5);
    Click(page, IDC_FLOW_CMD_INSERT);
    // Alpha's two commands and the new one make three, counted before anything is stored.
    EXPECT_EQ(Rows(page, IDC_FLOW_LIST)[0], "1 ×3 - E");
    // Ctrl+I in the command list acts as "新規挿入".
    vxtest::PageInput::ListCommand(page, IDC_FLOW_CMD_LIST, ID_LIST4_INSERT, 1);
    EXPECT_EQ(Rows(page, IDC_FLOW_LIST)[0], "1 ×4 - E");
    // A cut in the command list keeps the flow list's edits (the flows' working copy is not
    // read again from the chara).
    PickRow(page, IDC_FLOW_CMD_LIST, 0);
    vxtest::PageInput::ListCommand(page, IDC_FLOW_CMD_LIST, ID_LIST4_POPUP_CUT);
    // The cut brings the count from 4 to 3 and the paste back to 4, with E still shown both times.
    EXPECT_EQ(Rows(page, IDC_FLOW_LIST)[0], "1 ×3 - E");
    vxtest::PageInput::ListCommand(page, IDC_FLOW_CMD_LIST, ID_LIST4_POPUP_PASTE);
    EXPECT_EQ(Rows(page, IDC_FLOW_LIST)[0], "1 ×4 - E");
    // "編集" on the end row opens nothing.
    const size_t calls = g_EditorCalls.size();
    // With four commands in rows 0 to 3, row 4 is the end row, which has no record to hand to an
    // editor.
    PickRow(page, IDC_FLOW_CMD_LIST, 4);
    Click(page, IDC_FLOW_CMD_EDIT);
    EXPECT_EQ(g_EditorCalls.size(), calls);
    Press(PSBTN_OK);
    const cEdChara& entry = CommonPalette.m_Charas.At(1);
    ASSERT_EQ(entry.m_Conds.Size(), 1u);
    EXPECT_EQ(entry.m_Conds.At(0).m_Kind, 2);
    ASSERT_EQ(entry.m_Flows.At(0).m_Commands.Size(), 4u);
    EXPECT_EQ(entry.m_Flows.At(0).m_Id, 5);
}

// The key-condition dialog, driven while it runs modally: a script runs once the dialog shows
// (from a thread timer, which the dialog's own loop dispatches), records what it saw and ends
// the dialog with OK or Cancel.
struct KeyDialogRun {
    std::function<void(HWND)> script;
    bool ran = false;
};
KeyDialogRun g_KeyRun;

// Does nothing until the dialog is visible, so the timer may fire several times before that. The
// timer is stopped and the flag set before the script runs, because the script may let messages
// through and would otherwise be started a second time.
void CALLBACK RunKeyScript(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = FindWindowA(nullptr, "キー条件");
    if (!dialog || !IsWindowVisible(dialog) || g_KeyRun.ran) return;
    KillTimer(nullptr, id);
    g_KeyRun.ran = true;
    g_KeyRun.script(dialog);
}

// Must be called before the click that opens the dialog, since that click does not return until
// the dialog has ended. Scripts may capture the test's locals by reference for the same reason.
void ArmKeyDialog(std::function<void(HWND)> script) {
    g_KeyRun.script = std::move(script);
    g_KeyRun.ran = false;
    // A timer without a window belongs to the thread, so the dialog's own loop serves it. Windows
    // picks the number, and the callback gets it back for stopping the timer.
    SetTimer(nullptr, 0, 50, &RunKeyScript);
}

std::string DlgText(HWND dialog, int id) { return GetWindowString(GetDlgItem(dialog, id)); }
// Sends the notice by hand as the fixture's Choose does, but does not pump, because it runs inside
// the dialog's own loop.
void DlgChoose(HWND dialog, int id, int pos) {
    HWND combo = GetDlgItem(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}
void DlgClick(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
bool DlgEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

// Opens the dialog four times: a new condition accepted, a new one cancelled, an edit cancelled
// and an edit accepted. Each run is armed first, and what it saw is kept in locals and checked
// after the dialog has closed.
TEST_F(CharaDataWindow, KeyConditionDialogEditsTheFlowsKeyConditions) {
    InstallRowTexts();
    EntryRowEditors.keyCond = &OpenKeyCondEditor;
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    ShowTab(3);
    cFlowPage* page = Flows();
    ASSERT_EQ(Rows(page, IDC_FLOW_KEY_LIST).size(), 1u);  // the end row only

    // A new key condition: every key "--", both times 1, nothing greyed. "from" 30 raises "to";
    // "1～∞" greys both times, which are stored all the same.
    std::vector<std::string> keyTexts;
    std::string toAfterFrom, toAfterLower;
    bool greyedFrom = false, greyedTo = false, enabledAgain = false, timesEnabledAtStart = false;
    ArmKeyDialog([&](HWND d) {
        // Reads the texts before any change; they are compared below with a list of "--" for each
        // key, followed by the two times and the judge row.
        for (unsigned id : KeyCondComboIds) keyTexts.push_back(DlgText(d, static_cast<int>(id)));
        keyTexts.push_back(DlgText(d, IDC_KEYCOND_TIME_FROM));
        keyTexts.push_back(DlgText(d, IDC_KEYCOND_TIME_TO));
        keyTexts.push_back(DlgText(d, IDC_KEYCOND_JUDGE));
        timesEnabledAtStart = DlgEnabled(d, IDC_KEYCOND_TIME_FROM) && DlgEnabled(d, IDC_KEYCOND_TIME_TO);
        SetWindowTextA(GetDlgItem(d, IDC_KEYCOND_TIME_FROM), "30");
        toAfterFrom = DlgText(d, IDC_KEYCOND_TIME_TO);
        SetWindowTextA(GetDlgItem(d, IDC_KEYCOND_TIME_TO), "12");  // below "from": raised
        // The notice is sent as if "from" had been edited again, which makes the dialog compare
        // the two times and lift 12 back to 30.
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_KEYCOND_TIME_FROM, EN_UPDATE),
                     reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_KEYCOND_TIME_FROM)));
        toAfterLower = DlgText(d, IDC_KEYCOND_TIME_TO);
        // Three clicks in all: ticked, unticked to see both times enabled again, then ticked once
        // more so that the condition is stored as unlimited.
        DlgClick(d, IDC_KEYCOND_UNLIMITED);
        DlgClick(d, IDC_KEYCOND_UNLIMITED);
        enabledAgain = DlgEnabled(d, IDC_KEYCOND_TIME_FROM) && DlgEnabled(d, IDC_KEYCOND_TIME_TO);
        DlgClick(d, IDC_KEYCOND_UNLIMITED);
        greyedFrom = !DlgEnabled(d, IDC_KEYCOND_TIME_FROM);
        greyedTo = !DlgEnabled(d, IDC_KEYCOND_TIME_TO);
        // The combos 1107, 1090 and 1092 belong to keys 9, 10 and 2 of the record, as the expected
        // condition further down shows.
        DlgChoose(d, 1107, 1);  // 方向キーのいずれか: 押
        DlgChoose(d, 1090, 2);  // アクションキーニュートラル: 離
        DlgChoose(d, 1092, 1);  // →: 押
        DlgChoose(d, IDC_KEYCOND_JUDGE, 2);
        DlgClick(d, IDC_KEYCOND_FRONT_BACK);
        vxtest::SaveScreenshot(d, "key_condition_dialog");
        DlgClick(d, 1000);
    });
    Click(page, IDC_FLOW_KEY_INSERT);
    // Stops here if no dialog appeared, since the values gathered by the script would then be
    // empty.
    ASSERT_TRUE(g_KeyRun.ran);
    std::vector<std::string> fresh(cEdKeyCond::kKeys, "--");
    fresh.insert(fresh.end(), {"1", "1", "全てのキーが真なら成立"});
    EXPECT_EQ(keyTexts, fresh);
    EXPECT_TRUE(timesEnabledAtStart);
    EXPECT_EQ(toAfterFrom, "30");
    EXPECT_EQ(toAfterLower, "30");
    EXPECT_TRUE(enabledAgain);
    EXPECT_TRUE(greyedFrom);
    EXPECT_TRUE(greyedTo);

    ASSERT_NE(page->KeyList().Model().Working(), nullptr);
    // Refers to the page's working list, not to the palette. It is used until OK closes the
    // window; after that the flow is read from the common palette.
    const CheckedVector<cEdKeyCond>& keys = *page->KeyList().Model().Working();
    ASSERT_EQ(keys.Size(), 1u);
    cEdKeyCond want;
    // Both times are stored as 30 although the unlimited box greys them, so unticking it later
    // brings them back.
    want.m_TimeFrom = 30;
    want.m_TimeTo = 30;
    want.m_bUnlimited = 1;
    want.m_bFrontBack = 1;
    want.m_Judge = 2;
    want.m_Keys.At(9) = 1;
    want.m_Keys.At(10) = 2;
    want.m_Keys.At(2) = 1;
    EXPECT_TRUE(keys.At(0) == want);
    std::string wantRow;
    KeyCondRowText(wantRow, 0, want);
    // Judge 2 joins the keys with "/". Key 10, set to 2, does not appear in the row, while keys 2
    // and 9, set to 1, do.
    EXPECT_EQ(wantRow, "1～∞ ： → / 方向 ");  // the last key keeps its blank
    EXPECT_EQ(Rows(page, IDC_FLOW_KEY_LIST), (std::vector<std::string>{wantRow, std::string(64, '-')}));
    // OK made the end row current, so the next insert goes after the first; Cancel takes it out.
    ArmKeyDialog([](HWND d) { DlgClick(d, 1001); });
    Click(page, IDC_FLOW_KEY_INSERT);
    ASSERT_TRUE(g_KeyRun.ran);
    EXPECT_EQ(Rows(page, IDC_FLOW_KEY_LIST), (std::vector<std::string>{wantRow, std::string(64, '-')}));

    // Editing the row shows its values; changes cancelled leave it byte for byte.
    const std::vector<unsigned char> before = Bytes(const_cast<cEdKeyCond&>(keys.At(0)));
    std::vector<std::string> shown;
    bool greyedOnOpen = false;
    ArmKeyDialog([&](HWND d) {
        shown = {DlgText(d, 1107), DlgText(d, 1090), DlgText(d, 1092), DlgText(d, IDC_KEYCOND_TIME_TO),
                 DlgText(d, IDC_KEYCOND_JUDGE)};
        // A stored unlimited condition must open with its times already greyed, without any click
        // on the box.
        greyedOnOpen = !DlgEnabled(d, IDC_KEYCOND_TIME_FROM);
        // A key and the unlimited box are changed before the dialog is closed, so there is
        // something a wrong store would leave in the bytes.
        DlgChoose(d, 1099, 1);
        DlgClick(d, IDC_KEYCOND_UNLIMITED);
        SendMessageA(d, WM_CLOSE, 0, 0);  // the close box cancels
    });
    PickRow(page, IDC_FLOW_KEY_LIST, 0);
    Click(page, IDC_FLOW_KEY_EDIT);
    ASSERT_TRUE(g_KeyRun.ran);
    EXPECT_EQ(shown, (std::vector<std::string>{"押", "離", "押", "30", "1つだけキーが真なら成立"}));
    EXPECT_TRUE(greyedOnOpen);
    EXPECT_EQ(Bytes(const_cast<cEdKeyCond&>(keys.At(0))), before);

    // Accepted edits land in the chara's flow when the window is confirmed.
    ArmKeyDialog([](HWND d) {
        DlgChoose(d, 1099, 1);  // Z: 押
        DlgChoose(d, IDC_KEYCOND_JUDGE, 0);
        DlgClick(d, 1000);
    });
    // A double click is sent as the list box would report it. It acts on row 0, still current from
    // the edit above, and opens the same dialog as the edit button.
    SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FLOW_KEY_LIST, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(Item(page, IDC_FLOW_KEY_LIST)));
    Pump(WindowManager, 5, 500);
    ASSERT_TRUE(g_KeyRun.ran);
    // With judge 0 the keys are joined by "+", and Z appears as the third.
    EXPECT_EQ(Rows(page, IDC_FLOW_KEY_LIST)[0], "1～∞ ： → + 方向 + Z ");
    Press(PSBTN_OK);
    const cEdFlow& flow = CommonPalette.m_Charas.At(1).m_Flows.At(0);
    ASSERT_EQ(flow.m_KeyConds.Size(), 1u);
    // The expected condition is carried on from the first dialog with the two accepted changes.
    // The comparison therefore also shows that the cancelled edit left nothing behind.
    want.m_Keys.At(11) = 1;
    want.m_Judge = 0;
    EXPECT_TRUE(flow.m_KeyConds.At(0) == want);
}

// Produces pictures of the four pages for viewing and compares none of them; a failure here means
// that the window did not open.
TEST_F(CharaDataWindow, Screenshots) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 3), nullptr);
    const char* names[] = {"chara_page1", "chara_page2", "chara_page3", "chara_page4"};
    for (int tab = 0; tab < 4; ++tab) {
        ShowTab(tab);
        // Gives a page that has just been shown time to paint before its picture is taken.
        Pump(WindowManager, 30, 500);
        vxtest::SaveScreenshot(Window()->m_hWnd, names[tab]);
    }
    Press(PSBTN_CANCEL);
}

}  // namespace
