// Item effect commands: the item command picker on an item data window's effect page, every item
// kind inserted and reopened, the flow-change dialog editing a copy of the flows, and a command
// added in the stand-alone flow page.
#include "tests/flow_editors/command_dialogs_fixture.h"
#include "tests/flow_editors/command_kind_cases.h"

using namespace cmdtest;

namespace {

// Adds nothing to the fixture; the class gives these tests a suite name of their own.
class ItemCommandDialogs : public CommandDialogs {};

// --- Item effect commands: the item command picker and the kinds' dialogs --------------------

cEdCommand ExistingItem(int kind, std::vector<int32_t> params) {
    cEdCommand c;
    // Marks m_Kind as a number of the item table. The same number means another command in the
    // main table, whose commands carry 0 here.
    c.m_bItemTable = 1;
    c.m_Kind = static_cast<uint8_t>(kind);
    c.m_Time = 20;
    for (int32_t p : params) c.m_Params.PushBack(p);
    return c;
}

cEdItem ItemWith(const char* name, std::vector<cEdCommand> commands) {
    cEdItem i;
    i.m_Name = name;
    i.m_Graphic = 1;
    for (const cEdCommand& c : commands) i.m_Commands.PushBack(c);
    return i;
}

// The common item entry's window on its effect page.
cItemEffectPage* OpenEffects(int entry) {
    // The window is created while messages are pumped, so the pointer in StageDoc is tested only
    // afterwards. A null result means it did not open, which callers assert on before using the
    // page.
    OpenEntryDataWindow(kEntryItem, kDataWindowCommonPalette, nullptr, entry);
    Pump(WindowManager, 10, 1000);
    if (!StageDoc.m_lpItemWindow) return nullptr;
    // Page index 1 is the effect page; it is selected before its pointer is handed out.
    SendMessageA(StageDoc.m_lpItemWindow->m_hWnd, PSM_SETCURSEL, 1, 0);
    Pump(WindowManager, 5, 500);
    return StageDoc.m_lpItemWindow->m_lpEffect;
}
// Takes PSBTN_OK to store the edits or PSBTN_CANCEL to drop them, and does nothing if no window is
// open. The page belongs to the window, so a test calls OpenEffects again before touching a page
// after this.
void CloseItemWindow(int button) {
    if (!StageDoc.m_lpItemWindow) return;
    SendMessageA(StageDoc.m_lpItemWindow->m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    Pump(WindowManager, 20, 2000);
}
// The list ends with an extra row that is no command, so an item without commands gives one row
// and n commands give n + 1.
std::vector<std::string> EffectRows(cItemEffectPage* page) {
    std::vector<std::string> rows;
    HWND list = GetDlgItem(page->m_hWnd, IDC_ITEM_EFFECT_LIST);
    const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[512] = {0};
        // LB_GETTEXT is given no buffer size, so a row has to fit in 511 bytes and its terminator.
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        rows.push_back(buf);
    }
    return rows;
}
// The list being edited, not the item in CommonPalette. The item gets the changes when the window
// is closed with OK, so the tests look there only after CloseItemWindow.
CheckedVector<cEdCommand>& Effects(cItemEffectPage* page) { return *page->CommandList().Model().Working(); }
void PickEffect(cItemEffectPage* page, int row) {
    HWND list = GetDlgItem(page->m_hWnd, IDC_ITEM_EFFECT_LIST);
    SetFocus(list);
    Pump(WindowManager, 5, 100);
    // Index -1 with FALSE clears the whole selection of a multiple-selection list; without it the
    // row would be added to those already selected.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, row);
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    // Selecting by message makes the list box send no LBN_SELCHANGE, so the page is told by hand;
    // otherwise it would go on with the row it knew before.
    SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ITEM_EFFECT_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    Pump(WindowManager, 5, 300);
}
// The press is what opens the dialogs, so the steps that answer them are queued with Expect
// beforehand, and an empty g_Steps afterwards shows that each one ran.
void PressOn(cDialog* page, int id) {
    SendMessageA(GetDlgItem(page->m_hWnd, id), BM_CLICK, 0, 0);
    Pump(WindowManager, 5, 300);
}
// Expected texts come from the program's own row builder, so the tests check which command a row
// shows rather than its wording. The cast is needed because ItemCommandRow takes a non-const
// pointer.
std::string ItemRowOf(const cEdCommand& command) {
    std::string row;
    ItemCommandRow(&row, 0, const_cast<cEdCommand*>(&command));
    return row;
}

// Item kinds 2..21 are edited with the dialogs of main kinds 17..36: their cases are the main
// kinds' rows of kKinds (caption, dialog, the values written at OK), so a main kind's row there
// covers its item kind as well. Item kind 1 is the flow-change dialog.
struct ItemKindCase {
    int kind;
    const char* caption;
    int dialogId;
    // Applies to a fresh command the values its dialog writes at OK; null when there are none, so
    // it is tested before the call.
    std::function<void(cEdCommand&)> clamps;
};
std::vector<ItemKindCase> ItemKindCases() {
    // Kind 1 is entered by hand because it has no counterpart among the main kinds; the loop
    // therefore starts at 2.
    std::vector<ItemKindCase> cases = {{kItemCmdFlowChange, "フローの変更", IDD_FLOW_CHANGE, nullptr}};
    for (int kind = 2; kind < kItemCommandKinds; ++kind) {
        // Searching per item kind keeps the cases in item order whatever the order of kKinds: kind
        // 2 picks the row of main kind 17. A kind without a row adds nothing here, and the size
        // check in the test catches it.
        for (const KindCase& k : kKinds)
            if (k.kind == kind + kItemKindToMain) cases.push_back({kind, k.caption, k.dialogId, k.clamps});
    }
    return cases;
}

TEST_F(ItemCommandDialogs, EveryItemKindIsInsertedPickedConfirmedAndReopenedDirectly) {
    // Entry 0 is a blank item and the tests work on the entries from 1 up.
    CommonPalette.m_Items.Std() = {cEdItem(), ItemWith("empty", {})};
    cItemEffectPage* page = OpenEffects(1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(EffectRows(page).size(), 1u);
    const std::vector<ItemKindCase> cases = ItemKindCases();
    ASSERT_EQ(cases.size(), static_cast<size_t>(kItemCommandKinds - 1));  // every item kind from 1
    // Counts the commands inserted so far and is also the index the next one gets, as each
    // insertion happens on the end row.
    int row = 0;
    for (const ItemKindCase& k : cases) {
        SCOPED_TRACE(k.caption);
        int shownId = 0;
        Expect("コマンド", [&](HWND picker) {
            if (row == 0) vxtest::SaveScreenshot(picker, "item_command_picker");
            // The picker's button ids follow the item kinds, so kind 1 is 1267 and kind 21 is
            // 1287.
            PostClick(picker, 1266 + k.kind);  // real clicks on the picker are the other cases'
        });
        Expect(k.caption, [&](HWND dialog) {
            shownId = DialogId(dialog);
            vxtest::SaveScreenshot(dialog, std::string("item_kind_") + std::to_string(k.kind));
            Click(dialog, IDC_CMD_OK);
        });
        PressOn(page, IDC_ITEM_EFFECT_INSERT);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(shownId, k.dialogId);
        // Asserted rather than expected, because the At(row) below needs the command to exist.
        ASSERT_EQ(Effects(page).Size(), static_cast<unsigned>(row + 1));
        cEdCommand want;
        // The expected command is built without the dialog: the defaults of a new command of the
        // item table, then the values from clamps.
        want.InitNew(1, k.kind);
        if (k.clamps) k.clamps(want);
        const cEdCommand& got = Effects(page).At(row);
        EXPECT_EQ(got.m_bItemTable, 1);
        EXPECT_TRUE(got == want);
        EXPECT_EQ(Bytes(got), Bytes(want));
        const std::vector<std::string> rows = EffectRows(page);
        // With row counted from 0 there are row + 1 commands plus the end row.
        ASSERT_EQ(rows.size(), static_cast<size_t>(row + 2));
        EXPECT_EQ(rows[static_cast<size_t>(row)], ItemRowOf(want));
        EXPECT_NE(rows[static_cast<size_t>(row)].find(ItemCommandKindTable[k.kind].name), std::string::npos);
        // After an insertion the selection moves on to the row below the new command.
        EXPECT_EQ(page->CommandList().GetCurSel(), row + 1);

        // Reopened: the kind's dialog at once; a cancelled change and an OK without one leave the
        // command byte for byte.
        const std::vector<unsigned char> before = Bytes(got);
        // The insertion above went through the picker; cleared here, the flag shows whether a
        // reopening brings it up again.
        g_ChooserSeen = false;
        Expect(k.caption, [&](HWND dialog) {
            // Without a change, Cancel would have nothing to discard and the byte comparison would
            // prove nothing.
            MakeAChange(dialog);
            Click(dialog, IDC_CMD_CANCEL);
        });
        PickEffect(page, row);
        PressOn(page, IDC_ITEM_EFFECT_EDIT);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(Bytes(Effects(page).At(row)), before);
        Expect(k.caption, [&](HWND dialog) { Click(dialog, IDC_CMD_OK); });
        // The second reopening comes from a double click instead of the edit button, so both ways
        // into the dialog are covered.
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ITEM_EFFECT_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(GetDlgItem(page->m_hWnd, IDC_ITEM_EFFECT_LIST)));
        Pump(WindowManager, 5, 300);
        EXPECT_TRUE(g_Steps.empty());
        EXPECT_EQ(Bytes(Effects(page).At(row)), before);
        EXPECT_FALSE(g_ChooserSeen);
        // Back to the end row, so that the next kind is appended and row stays its index.
        PickEffect(page, row + 1);
        ++row;
    }
    CloseItemWindow(PSBTN_OK);
    const cEdItem& item = CommonPalette.m_Items.At(1);
    ASSERT_EQ(item.m_Commands.Size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(item.m_Commands.At(static_cast<int>(i)).m_Kind, cases[i].kind);
        EXPECT_EQ(item.m_Commands.At(static_cast<int>(i)).m_bItemTable, 1);
    }
}

TEST_F(ItemCommandDialogs, ItemPickerShowsTheItemKindsAndClosingItTakesTheNewRowOut) {
    const cEdCommand message = ExistingItem(4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const cEdCommand clear = ExistingItem(2, {1, 3, 0, 0, 0});
    CommonPalette.m_Items.Std() = {cEdItem(), ItemWith("empty", {}), ItemWith("stored", {message, clear})};
    cItemEffectPage* page = OpenEffects(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> captions;
    std::vector<int> hidden;
    Expect("コマンド", [&](HWND picker) {
        // These 21 ids are the buttons of item kinds 1 to 21, read while the picker is open and
        // compared with the kind table once it has closed.
        for (int id = 1267; id <= 1287; ++id) {
            EXPECT_TRUE(IsWindowVisible(Item(picker, id))) << id;
            captions.push_back(Text(picker, id));
        }
        // The range has 25 ids but 24 hidden buttons are expected: an id without a control, or
        // with a visible one, is not counted.
        for (int id = 1288; id <= 1312; ++id)
            if (Item(picker, id) && !IsWindowVisible(Item(picker, id))) hidden.push_back(id);
        SendMessageA(picker, WM_CLOSE, 0, 0);
    });
    PressOn(page, IDC_ITEM_EFFECT_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    ASSERT_EQ(captions.size(), 21u);
    // Kinds start at 1 and the captions at 0, so kind 1 is compared with captions[0]; the size
    // assertion before it keeps the index in range.
    for (int kind = 1; kind < kItemCommandKinds; ++kind) EXPECT_EQ(captions[kind - 1], ItemCommandKindTable[kind].name);
    EXPECT_EQ(hidden.size(), 24u);
    // The insertion puts a row in before the picker answers, so both the list and its rows must be
    // back to where they started.
    EXPECT_EQ(Effects(page).Size(), 0u);
    EXPECT_EQ(EffectRows(page).size(), 1u);

    // "ｷｬﾝｾﾙ" in the kind's dialog takes the new row out as well.
    Expect("コマンド", [&](HWND picker) { RealClick(picker, 1268); });
    Expect("ステージクリア", [&](HWND dialog) { Click(dialog, IDC_CMD_CANCEL); });
    PressOn(page, IDC_ITEM_EFFECT_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(Effects(page).Size(), 0u);
    CloseItemWindow(PSBTN_CANCEL);

    // Existing rows open their kind's dialog at once: "ステージクリア" 245, and "メッセージ" 239 once
    // that dialog is there (until then the row is left as it is).
    page = OpenEffects(2);
    ASSERT_NE(page, nullptr);
    int shownId = 0;
    g_ChooserSeen = false;
    Expect("ステージクリア", [&](HWND dialog) {
        shownId = DialogId(dialog);
        Click(dialog, IDC_CMD_CANCEL);
    });
    PickEffect(page, 1);
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shownId, IDD_CMD_STAGE_CLEAR);
    const std::vector<unsigned char> messageBefore = Bytes(Effects(page).At(0));
    shownId = 0;
    Expect("メッセージ", [&](HWND dialog) {
        shownId = DialogId(dialog);
        Click(dialog, IDC_CMD_CANCEL);
    });
    PickEffect(page, 0);
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    Pump(WindowManager, 100, 400);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(shownId, IDD_CMD_MESSAGE);
    EXPECT_FALSE(g_ChooserSeen);
    EXPECT_EQ(Bytes(Effects(page).At(0)), messageBefore);
    CloseItemWindow(PSBTN_CANCEL);

    // Without an item data window the openers run nothing and leave the command alone.
    ASSERT_EQ(StageDoc.m_lpItemWindow, nullptr);
    cEdCommand loose;
    // Set up as for a new command, the case in which a dialog would have the most to write; the
    // record still has to equal a default command afterwards.
    EditCtx ctx;
    ctx.record = &loose;
    ctx.isNew = 1;
    for (int kind : {1, 2, 3}) EXPECT_EQ(OpenItemCommandDialog(kind, nullptr, ctx, &WindowManager, nullptr), 0);
    EXPECT_EQ(Bytes(loose), Bytes(cEdCommand()));
}

// Writes the flows one after another into a single byte string, so that one comparison covers the
// order and the contents of the list. The cast is needed because Write is not const.
std::vector<unsigned char> FlowBytes(const CheckedVector<cEdFlow>& flows) {
    cDataWriter out;
    for (const cEdFlow& f : flows.Std()) const_cast<cEdFlow&>(f).Write(out);
    return out.Data();
}

// The ids show as letters in the flow page, 1 as "A" and 2 as "B". The number of wait commands
// helps to tell one flow from another after an edit.
cEdFlow FlowWithId(int id, int commands) {
    cEdFlow f;
    f.m_Id = static_cast<uint8_t>(id);
    for (int i = 0; i < commands; ++i) f.m_Commands.PushBack(Existing(kCmdWait, {}, false));
    return f;
}

TEST_F(ItemCommandDialogs, FlowChangeEditsACopyOfTheFlowsByRealInput) {
    // The first parameter is the operation, 0 "追加", 1 "変更" or 2 "削除", and the second is the flow
    // ID; {1, 2} changes the flows and carries ID 2.
    cEdCommand stored = ExistingItem(1, {1, 2});
    stored.m_Flows.Std() = {FlowWithId(2, 1), FlowWithId(5, 2)};
    CommonPalette.m_Items.Std() = {cEdItem(), ItemWith("empty", {}), ItemWith("stored", {stored})};
    cItemEffectPage* page = OpenEffects(1);
    ASSERT_NE(page, nullptr);

    // A new command: "追加" greys the ID; "削除" greys "フローの設定" and offers the ID; back to
    // "追加", OK still stores the ID chosen.
    std::vector<bool> states;
    std::string caption;
    // Adds a pair per call, the ID combo first and the flows button second, so three calls give
    // the six values compared below.
    auto note = [&](HWND d) {
        states.push_back(Enabled(d, IDC_FLOWCHG_ID));
        states.push_back(Enabled(d, IDC_FLOWCHG_FLOWS));
    };
    // Queued steps run in order, one per turn of the dialog. An input made in one step is
    // therefore looked at in the next, when the dialog has handled it.
    Expect("コマンド", [&](HWND picker) { RealClick(picker, 1267); });
    Expect("フローの変更", [&](HWND d) {
        caption = GetWindowString(d);
        vxtest::SaveScreenshot(d, "flow_change_dialog");
        note(d);
        RealInput(ChooseBy(d, IDC_FLOWCHG_OPERATION, 2));
    });
    Expect("フローの変更", [&](HWND d) {
        note(d);
        RealInput(ChooseBy(d, IDC_FLOWCHG_ID, 3));
    });
    Expect("フローの変更", [&](HWND d) { RealInput(ChooseBy(d, IDC_FLOWCHG_OPERATION, 0)); });
    Expect("フローの変更", [&](HWND d) {
        note(d);
        RealClick(d, IDC_CMD_OK);
    });
    PressOn(page, IDC_ITEM_EFFECT_INSERT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(caption, "フローの変更");
    EXPECT_EQ(states, (std::vector<bool>{false, true, true, false, false, true}));
    ASSERT_EQ(Effects(page).Size(), 1u);
    // Operation 0 and ID 3: the ID chosen under "削除" is kept although its combo is disabled again
    // at OK.
    EXPECT_EQ(Effects(page).At(0).m_Params.Std(), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(Effects(page).At(0).m_Flows.Size(), 0u);

    // "フローの設定" on a command without flows: one default flow; the page's OK, then the
    // dialog's "ｷｬﾝｾﾙ": the command keeps no flows.
    std::vector<std::string> flowRows;
    bool idEnabled = false;
    std::string pageCaption;
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_FLOWCHG_FLOWS); });
    Expect("フローデータ", [&](HWND f) {
        pageCaption = GetWindowString(f);
        vxtest::SaveScreenshot(f, "flow_page_stand_alone");
        HWND list = Item(f, IDC_FLOW_LIST);
        for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
            char buf[256] = {0};
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            flowRows.push_back(buf);
        }
        idEnabled = Enabled(f, IDC_FLOW_ID);
        // The inheritance control and the previous-entry button are hidden when the page runs on
        // its own.
        EXPECT_FALSE(IsWindowVisible(Item(f, IDC_FLOW_INHERIT)));
        EXPECT_FALSE(IsWindowVisible(Item(f, IDC_ENTRY_PREV)));
        // Edits the default flow, so the Cancel in the outer dialog has something to throw away
        // although the page itself is closed with OK.
        RealInput(ChooseBy(f, IDC_FLOW_ID, 1));
    });
    Expect("フローデータ", [&](HWND f) { RealClick(f, IDC_FLOW_OK); });
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_CMD_CANCEL); });
    PickEffect(page, 0);
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(pageCaption, "フローデータ");
    ASSERT_GE(flowRows.size(), 1u);
    EXPECT_EQ(flowRows.size(), 2u);  // the default flow and the end row
    EXPECT_NE(flowRows[0].find("×0 - -"), std::string::npos) << flowRows[0];
    // The command's operation is "追加" here, and the page lets the ID be chosen; the stored command
    // below has "変更" and gives the opposite.
    EXPECT_TRUE(idEnabled);
    EXPECT_EQ(Effects(page).At(0).m_Flows.Size(), 0u);
    CloseItemWindow(PSBTN_CANCEL);

    // A stored command: the page's OK then the dialog's "ｷｬﾝｾﾙ" leaves its flows byte for byte;
    // the page's "ｷｬﾝｾﾙ" then OK changes nothing; the page's OK then OK replaces them. Under "変更"
    // the page's ID combo is disabled and shows each flow's own ID.
    page = OpenEffects(2);
    ASSERT_NE(page, nullptr);
    const std::vector<unsigned char> before = FlowBytes(Effects(page).At(0).m_Flows);
    std::string shownId;
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_FLOWCHG_FLOWS); });
    Expect("フローデータ", [&](HWND f) {
        idEnabled = Enabled(f, IDC_FLOW_ID);
        shownId = Text(f, IDC_FLOW_ID);
        // The inserted flow is the change that the outer Cancel must drop.
        RealClick(f, IDC_FLOW_INSERT);
    });
    Expect("フローデータ", [&](HWND f) { RealClick(f, IDC_FLOW_OK); });
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_CMD_CANCEL); });
    // The reopened window needs its row picked once; the two later presses of the edit button work
    // on the same selection.
    PickEffect(page, 0);
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_FALSE(idEnabled);
    EXPECT_EQ(shownId, "B");
    EXPECT_EQ(FlowBytes(Effects(page).At(0).m_Flows), before);

    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_FLOWCHG_FLOWS); });
    Expect("フローデータ", [&](HWND f) { RealClick(f, IDC_FLOW_INSERT); });
    // Now the inner page is cancelled and the outer dialog confirmed, so OK must store the flows
    // as they were before the page opened.
    Expect("フローデータ", [&](HWND f) { RealClick(f, IDC_FLOW_CANCEL); });
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_CMD_OK); });
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(FlowBytes(Effects(page).At(0).m_Flows), before);

    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_FLOWCHG_FLOWS); });
    Expect("フローデータ", [&](HWND f) { RealClick(f, IDC_FLOW_INSERT); });
    Expect("フローデータ", [&](HWND f) { RealClick(f, IDC_FLOW_OK); });
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_CMD_OK); });
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    const CheckedVector<cEdFlow>& flows = Effects(page).At(0).m_Flows;
    ASSERT_EQ(flows.Size(), 3u);
    EXPECT_EQ(flows.At(0).m_Id, 0);  // the new flow, inserted at the first row
    EXPECT_EQ(flows.At(1).m_Id, 2);
    EXPECT_EQ(flows.At(2).m_Id, 5);
    EXPECT_EQ(flows.At(2).m_Commands.Size(), 2u);
    // Replacing the flows leaves the operation and the ID alone.
    EXPECT_EQ(Effects(page).At(0).m_Params.Std(), (std::vector<int32_t>{1, 2}));
    CloseItemWindow(PSBTN_OK);
    // Only now has the item itself changed; until the window's OK the new flow was in the working
    // list alone.
    EXPECT_EQ(CommonPalette.m_Items.At(2).m_Commands.At(0).m_Flows.Size(), 3u);
}

TEST_F(ItemCommandDialogs, ACommandAddedInTheStandAloneFlowPageReachesTheItemsFlowChange) {
    cEdCommand stored = ExistingItem(1, {0, 0});
    // IDs 1 and 4 show as "A" and "D", which tells the two flows apart in the page, and both start
    // without commands.
    stored.m_Flows.Std() = {FlowWithId(1, 0), FlowWithId(4, 0)};
    CommonPalette.m_Items.Std() = {cEdItem(), ItemWith("flows", {stored})};
    cItemEffectPage* page = OpenEffects(1);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> ids;
    size_t commandRows = 0;
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_FLOWCHG_FLOWS); });
    Expect("フローデータ", [&](HWND f) {
        ids.push_back(Text(f, IDC_FLOW_ID));
        // The second flow: its own ID shows.
        HWND list = Item(f, IDC_FLOW_LIST);
        // The same selection by message as in PickEffect, but on the flow page's own list, with
        // the notice sent to that page.
        SendMessageA(list, LB_SETSEL, FALSE, -1);
        SendMessageA(list, LB_SETSEL, TRUE, 1);
        SendMessageA(list, LB_SETCARETINDEX, 1, 0);
        SendMessageA(f, WM_COMMAND, MAKEWPARAM(IDC_FLOW_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        ids.push_back(Text(f, IDC_FLOW_ID));
        // "挿入" under the commands: the chooser runs in the page's own loop.
        PostMessageA(Item(f, IDC_FLOW_CMD_INSERT), BM_CLICK, 0, 0);
    });
    Expect("コマンド", [&](HWND chooser) { RealClick(chooser, CommandKindDialogs[kCmdWait].buttonId); });
    Expect("ウエイト", [&](HWND d) {
        Type(d, IDC_CMD_TIME, "12");
        Click(d, IDC_CMD_OK);
    });
    Expect("フローデータ", [&](HWND f) {
        // Counted when the page is active again after the two inner dialogs, and before its OK
        // closes it.
        commandRows = static_cast<size_t>(SendMessageA(Item(f, IDC_FLOW_CMD_LIST), LB_GETCOUNT, 0, 0));
        RealClick(f, IDC_FLOW_OK);
    });
    Expect("フローの変更", [&](HWND d) { RealClick(d, IDC_CMD_OK); });
    PickEffect(page, 0);
    PressOn(page, IDC_ITEM_EFFECT_EDIT);
    EXPECT_TRUE(g_Steps.empty());
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(commandRows, 2u);  // the new command and the end row
    const CheckedVector<cEdFlow>& flows = Effects(page).At(0).m_Flows;
    ASSERT_EQ(flows.Size(), 2u);
    // The first flow stays empty: the command went to the flow selected in the list.
    EXPECT_EQ(flows.At(0).m_Commands.Size(), 0u);
    ASSERT_EQ(flows.At(1).m_Commands.Size(), 1u);
    const cEdCommand& wait = flows.At(1).m_Commands.At(0);
    // A command inside a flow belongs to the main table, even when the flow itself hangs on an
    // item command.
    EXPECT_EQ(wait.m_bItemTable, 0);
    EXPECT_EQ(wait.m_Kind, kCmdWait);
    EXPECT_EQ(wait.m_Time, 12);
    EXPECT_EQ(flows.At(1).m_Id, 4);
    CloseItemWindow(PSBTN_OK);
    // Follows the command outward through the flow page, the flow-change dialog and the item
    // window to the stored item.
    EXPECT_EQ(CommonPalette.m_Items.At(1).m_Commands.At(0).m_Flows.At(1).m_Commands.Size(), 1u);
}

}  // namespace
