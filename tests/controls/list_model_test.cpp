// The record list model over an in-memory list box: rows, selection, and the list editing
// commands with their refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/logic/list_model.h"
#include "fake_list_view.h"

namespace {

struct Rec {
    int value = 0;
    std::string name = "new";
    bool operator==(const Rec& o) const { return value == o.value && name == o.name; }
};

void RowText(std::string* text, int, Rec* r) { *text = r->name; }

std::vector<std::string> Names(const CheckedVector<Rec>& v) {
    std::vector<std::string> out;
    for (const Rec& r : v.Std()) out.push_back(r.name);
    return out;
}

// A list over records "r0".."r<n-1>" (values 0..n-1), bound like a database page or a plain list.
struct Fixture {
    CheckedVector<Rec> source, work;
    Rec edit;
    FakeListView view;
    cListModel<Rec> list;

    Fixture(int n, cListModel<Rec>::Config config) : view(config.multiSelect != 0) {
        for (int i = 0; i < n; ++i) source.PushBack(Rec{i, "r" + std::to_string(i)});
        list.Bind(&view, &source, &work, &edit, config, RowText);
    }
};

cListModel<Rec>::Config Database(int max = 999) {  // reserved record 0, end row, single-select
    cListModel<Rec>::Config c;
    c.numberedRows = 1;
    c.minCount = 1;
    c.maxCount = max;
    c.firstShown = 1;
    c.endRow = 1;
    return c;
}

cListModel<Rec>::Config Plain(int min, int max) {  // every record shown, no end row
    cListModel<Rec>::Config c;
    c.minCount = min;
    c.maxCount = max;
    return c;
}

cListModel<Rec>::Config Multi(int min, int max) {
    cListModel<Rec>::Config c = Database(max);
    c.multiSelect = 1;
    c.minCount = min;
    return c;
}

TEST(ListModel, RowsShowRecordsFromTheFirstShownIndex) {
    Fixture f(4, Database());
    ASSERT_EQ(f.view.items.size(), 4u);
    EXPECT_EQ(f.view.items[0], "1 r1");
    EXPECT_EQ(f.view.items[2], "3 r3");
    EXPECT_EQ(f.view.items[3], std::string(64, '-'));
    EXPECT_EQ(f.edit.name, "r1");  // the first row is current and loaded
    EXPECT_EQ(f.view.Selected(), std::vector<int>{0});

    Fixture big(121, Database());
    EXPECT_EQ(big.view.items[0], "001 r1");
    EXPECT_EQ(big.view.items[119], "120 r120");
    Fixture plain(3, Plain(0, 10));
    EXPECT_EQ(plain.view.items, (std::vector<std::string>{"r0", "r1", "r2"}));
}

TEST(ListModel, RefusedCommandsBeepAndChangeNothing) {
    struct Case {
        const char* name;
        int count;
        cListModel<Rec>::Config config;
        int (*run)(cListModel<Rec>&);
    } cases[] = {
        {"append into a full list", 4, Database(3), [](cListModel<Rec>& l) { return l.AppendNew(); }},
        {"insert into a full list", 4, Database(3), [](cListModel<Rec>& l) { return l.InsertNew(); }},
        {"paste into a full list", 4, Database(3), [](cListModel<Rec>& l) { return l.Paste(); }},
        {"delete at the minimum", 2, Database(), [](cListModel<Rec>& l) { return l.Delete(-1, 0); }},
        {"cut at the minimum", 2, Database(), [](cListModel<Rec>& l) { return l.Cut(); }},
        {"count below the minimum", 4, Database(), [](cListModel<Rec>& l) { return l.SetCount(0); }},
        {"count above the maximum", 4, Database(), [](cListModel<Rec>& l) { return l.SetCount(1000); }},
        {"delete a row past the records", 4, Plain(0, 9), [](cListModel<Rec>& l) { return l.Delete(7, 0); }},
    };
    for (Case& c : cases) {
        Fixture f(c.count, c.config);
        std::vector<std::string> before = Names(f.work);
        int beeps = f.view.beeps;
        EXPECT_EQ(c.run(f.list), 0) << c.name;
        EXPECT_EQ(Names(f.work), before) << c.name;
        EXPECT_EQ(f.view.beeps, beeps + 1) << c.name;
    }
}

TEST(ListModel, PasteInsertsBeforeTheCurrentRowAndNeverPastTheMaximum) {
    Fixture f(5, Database(6));  // 4 records shown, room for 2
    f.view.UserClick(1);
    f.list.OnSelChange();
    f.list.Clipboard() = {Rec{10, "a"}, Rec{11, "b"}, Rec{12, "c"}};
    EXPECT_EQ(f.list.Paste(), 0);  // three do not fit: nothing is pasted
    EXPECT_EQ(f.work.Size(), 5u);
    EXPECT_EQ(f.list.Clipboard().size(), 3u);  // still there for when room is made

    f.list.Clipboard().pop_back();
    EXPECT_EQ(f.list.Paste(), 1);
    EXPECT_EQ(Names(f.work), (std::vector<std::string>{"r0", "r1", "a", "b", "r2", "r3", "r4"}));
    EXPECT_EQ(f.edit.name, "a");
    EXPECT_EQ(f.list.CurrentRow(), 1);
    EXPECT_EQ(f.view.items[1], "2 a");
    EXPECT_EQ(f.list.LastOperation(), kOpPaste);

    // On the end row the clipboard goes after the last record.
    Fixture g(3, Database());
    g.view.UserClick(2);
    g.list.OnSelChange();
    g.list.Clipboard() = {Rec{9, "z"}};
    EXPECT_EQ(g.list.Paste(), 1);
    EXPECT_EQ(Names(g.work).back(), "z");
    EXPECT_EQ(g.edit.name, "z");
}

TEST(ListModel, CopyCutAndAFailedCutKeepTheClipboardRight) {
    Fixture f(4, Database());
    f.view.UserClick(1);
    f.list.OnSelChange();
    EXPECT_EQ(f.list.Copy(), 1);
    ASSERT_EQ(f.list.Clipboard().size(), 1u);
    EXPECT_EQ(f.list.Clipboard()[0].name, "r2");
    EXPECT_EQ(f.list.Cut(), 1);
    EXPECT_EQ(Names(f.work), (std::vector<std::string>{"r0", "r1", "r3"}));
    EXPECT_EQ(f.list.LastOperation(), kOpNone);
    EXPECT_EQ(f.edit.name, "r3");  // the record that moved into the row

    Fixture g(2, Database());  // one record shown, minimum 1
    g.list.Clipboard() = {Rec{5, "kept"}};
    EXPECT_EQ(g.list.Cut(), 0);
    ASSERT_EQ(g.list.Clipboard().size(), 1u);
    EXPECT_EQ(g.list.Clipboard()[0].name, "kept");

    // Copy on the end row, or with nothing current, keeps the clipboard.
    g.view.UserClick(1);
    EXPECT_EQ(g.list.Copy(), 0);
    EXPECT_EQ(g.list.Clipboard()[0].name, "kept");
}

TEST(ListModel, DeleteMovesTheSelectionSensibly) {
    Fixture f(4, Database());
    f.view.UserClick(2);  // the last record row
    f.list.OnSelChange();
    EXPECT_EQ(f.list.Delete(-1, 0), 1);
    EXPECT_EQ(f.list.CurrentRow(), 1);
    EXPECT_EQ(f.edit.name, "r2");
    EXPECT_EQ(f.view.Selected(), std::vector<int>{1});

    cListModel<Rec>::Config one = Database();
    one.minCount = 0;
    one.allowNoSelection = 1;
    Fixture g(2, one);  // the only record row
    EXPECT_EQ(g.list.Delete(-1, 0), 1);
    EXPECT_EQ(g.work.Size(), 1u);
    EXPECT_EQ(g.list.CurrentRow(), -1);
    EXPECT_EQ(g.edit, Rec());

    // The end row, or no current row, removes nothing and still succeeds.
    Fixture h(4, Database());
    h.view.UserClick(3);
    EXPECT_EQ(h.list.Delete(-1, 0), 1);
    EXPECT_EQ(h.work.Size(), 4u);
    EXPECT_EQ(h.view.beeps, 0);
}

TEST(ListModel, AppendInsertAndClear) {
    Fixture f(4, Database());
    f.view.UserClick(1);
    f.list.OnSelChange();
    EXPECT_EQ(f.list.InsertNew(), 1);
    EXPECT_EQ(Names(f.work), (std::vector<std::string>{"r0", "r1", "new", "r2", "r3"}));
    EXPECT_EQ(f.list.CurrentRow(), 1);
    EXPECT_EQ(f.edit.name, "new");
    EXPECT_EQ(f.list.AppendNew(), 1);
    EXPECT_EQ(f.work.Size(), 6u);
    EXPECT_EQ(f.list.CurrentRow(), 4);
    EXPECT_EQ(f.view.Selected(), std::vector<int>{4});
    f.view.UserClick(0);
    f.list.OnSelChange();
    f.edit.name = "edited";
    EXPECT_EQ(f.list.Clear(), 1);
    EXPECT_EQ(f.work.At(1), Rec());
    EXPECT_EQ(f.edit, Rec());
    // Insert on the end row appends.
    f.view.UserClick(5);
    EXPECT_EQ(f.list.InsertNew(), 1);
    EXPECT_EQ(f.work.Size(), 7u);
    EXPECT_EQ(f.list.CurrentRow(), 5);
}

TEST(ListModel, DataCountResizesAndKeepsAValidCurrentRow) {
    Fixture f(6, Database());
    f.view.UserClick(2);
    f.list.OnSelChange();
    EXPECT_EQ(f.list.SetCount(5), 1);  // the current count: nothing moves
    EXPECT_EQ(f.list.CurrentRow(), 2);
    EXPECT_EQ(f.edit.name, "r3");
    EXPECT_EQ(f.list.SetCount(8), 1);
    EXPECT_EQ(f.work.Size(), 9u);
    EXPECT_EQ(f.work.At(8), Rec());
    EXPECT_EQ(f.list.SetCount(2), 1);  // the current record is gone: row 0 takes over
    EXPECT_EQ(f.work.Size(), 3u);
    EXPECT_EQ(f.list.CurrentRow(), 0);
    EXPECT_EQ(f.edit.name, "r1");
    EXPECT_EQ(f.view.items.size(), 3u);
}

TEST(ListModel, MultiSelectCopiesAndDeletesTheSelectedRows) {
    Fixture f(6, Multi(1, 999));  // rows r1..r5 and the end row
    f.view.UserClick(1);
    f.view.UserCtrlClick(3);
    f.view.UserCtrlClick(5);  // the end row never counts
    f.list.OnSelChange();
    EXPECT_EQ(f.list.Copy(), 1);
    ASSERT_EQ(f.list.Clipboard().size(), 2u);
    EXPECT_EQ(f.list.Clipboard()[1].name, "r4");
    EXPECT_EQ(f.list.Delete(-1, 0), 1);
    EXPECT_EQ(Names(f.work), (std::vector<std::string>{"r0", "r1", "r3", "r5"}));

    // Deleting stops at the minimum count.
    Fixture g(4, Multi(2, 999));
    g.view.UserClick(0);
    g.view.UserCtrlClick(1);
    g.view.UserCtrlClick(2);
    g.list.OnSelChange();
    EXPECT_EQ(g.list.Delete(-1, 0), 1);
    EXPECT_EQ(g.work.Size(), 3u);
    EXPECT_EQ(g.view.Selected().size(), 1u);

    // Only the current row, when asked.
    Fixture h(5, Multi(0, 999));
    h.view.UserClick(0);
    h.view.UserCtrlClick(2);
    h.list.OnSelChange();
    EXPECT_EQ(h.list.Delete(2, 1), 1);
    EXPECT_EQ(Names(h.work), (std::vector<std::string>{"r0", "r1", "r2", "r4"}));
}

TEST(ListModel, SelectNextMakesTheFollowingRowTheOnlySelectedOne) {
    // A multi-select list of every record with an end row: after an insert the next row takes over.
    cListModel<Rec>::Config config = Multi(0, 8);
    config.firstShown = 0;
    Fixture f(3, config);  // rows r0 r1 r2 and the end row
    f.view.UserClick(0);
    f.view.UserCtrlClick(2);
    f.list.OnSelChange();
    f.view.UserCtrlClick(1);  // the caret row
    f.list.OnSelChange();
    f.list.SelectNext(true);
    EXPECT_EQ(f.list.CurrentRow(), 2);
    EXPECT_EQ(f.view.Selected(), std::vector<int>{2});
    EXPECT_EQ(f.edit.name, "r2");
    f.list.SelectNext(true);  // onto the end row: no record row is current any more
    EXPECT_EQ(f.list.CurrentRow(), 3);
    EXPECT_EQ(f.list.GetCurIndex(), -1);
    EXPECT_EQ(f.view.Selected(), std::vector<int>{3});

    Fixture single(4, Database());
    single.view.UserClick(1);
    single.list.OnSelChange();
    single.list.SelectNext(true);
    EXPECT_EQ(single.list.CurrentRow(), 2);
    EXPECT_EQ(single.edit.name, "r3");
}

TEST(ListModel, SelectionSurvivesRefillsAndSourceChanges) {
    Fixture f(6, Database());
    f.view.UserClick(4);
    f.list.OnSelChange();
    f.source.Resize(3);  // the source lost records meanwhile
    f.list.DataToCtrl();
    EXPECT_EQ(f.list.CurrentRow(), 1);  // the last record row
    EXPECT_EQ(f.edit.name, "r2");

    // Choosing the end row loads the defaults into the edit buffer.
    f.view.UserClick(2);
    EXPECT_EQ(f.list.OnSelChange(), 0);
    EXPECT_EQ(f.edit, Rec());

    // The edit buffer goes back into the current record only.
    f.view.UserClick(0);
    f.list.OnSelChange();
    f.edit.name = "changed";
    EXPECT_EQ(f.list.StoreSelected(), 1);
    EXPECT_EQ(f.work.At(1).name, "changed");
    EXPECT_EQ(f.view.items[0], "1 changed");
    f.list.CtrlToData();
    EXPECT_EQ(f.source.At(1).name, "changed");
}

TEST(ListModel, ABadRowIsRefusedAndTheProgramGoesOn) {
    Fixture f(6, Plain(0, 99));
    f.view.UserClick(5);
    f.list.OnSelChange();
    f.work.Resize(2);  // the page shrank the working vector behind the list's back
    EXPECT_EQ(f.list.StoreSelected(), 0);
    EXPECT_EQ(f.list.Copy(), 0);
    EXPECT_EQ(f.list.Clear(), 0);
    EXPECT_EQ(f.work.Size(), 2u);
}

TEST(ListModel, SelectionEdgeCases) {
    cListModel<Rec>::Config c = Multi(0, 999);
    c.allowNoSelection = 1;
    Fixture f(4, c);
    f.list.Select(-1, false);  // compared unsigned: the last row
    EXPECT_EQ(f.list.CurrentRow(), 3);
    // Restoring a single-select list that must keep a row brings back the last one.
    Fixture g(4, Database());
    g.view.UserClick(2);
    g.list.OnSelChange();
    g.list.RestoreSelection();
    g.view.SetCurSel(-1);  // the user's click left no row chosen
    EXPECT_EQ(g.list.OnSelChange(), 0);
    g.list.RestoreSelection();
    EXPECT_EQ(g.view.Selected(), std::vector<int>{2});
    EXPECT_TRUE(g.view.redraw);
}

TEST(ListModel, SelectNextMakesTheFollowingRowTheOnlyOne) {
    // A condition list: in place, every record shown, end row, several rows selectable.
    cListModel<Rec>::Config c;
    c.multiSelect = 1;
    c.maxCount = 99;
    c.endRow = 1;
    CheckedVector<Rec> rows;
    for (int i = 0; i < 3; ++i) rows.PushBack(Rec{i, "c" + std::to_string(i)});
    FakeListView view(true);
    cListModel<Rec> list;
    list.Bind(&view, nullptr, &rows, nullptr, c, RowText);
    view.UserClick(0);
    list.OnSelChange();
    list.SelectNext(true);
    EXPECT_EQ(list.CurrentRow(), 1);
    EXPECT_EQ(view.Selected(), std::vector<int>{1});
    EXPECT_EQ(list.GetCurIndex(), 1);
    // From the last record the end row becomes current: no record row, so nothing to edit.
    list.SelectNext(true);
    list.SelectNext(true);
    EXPECT_EQ(list.CurrentRow(), 3);
    EXPECT_EQ(view.Selected(), std::vector<int>{3});
    EXPECT_EQ(list.GetCurIndex(), -1);
    // Past the end row nothing is current.
    list.SelectNext(true);
    EXPECT_EQ(list.CurrentRow(), -1);
    EXPECT_TRUE(view.Selected().empty());
}

TEST(ListCommands, IdTablesKeysAndRowsAtAPoint) {
    cListCommandIds ids;
    ASSERT_TRUE(ListAccelIds(1, 2, &ids));
    EXPECT_EQ(ids.id[kListInsert], 40034);
    EXPECT_EQ(ids.id[kListDelete], 40035);
    EXPECT_EQ(ids.id[kListAppend], 0);
    ASSERT_TRUE(ListPopupIds(0, 4, &ids));
    EXPECT_EQ(ids.id[kListClear], 40118);
    EXPECT_FALSE(ListAccelIds(2, 1, &ids));
    EXPECT_FALSE(ListPopupIds(0, 5, &ids));
    EXPECT_EQ(ListDefaultAccelIds().id[kListAppend], 40002);
    EXPECT_EQ(ListDefaultPopupIds().id[kListAppend], 0);

    cListCommandIds fixed, variable;
    ListAccelIds(0, 1, &fixed);
    ListAccelIds(1, 1, &variable);
    EXPECT_EQ(ListCommandOf(fixed, 40002), kListAppend);
    EXPECT_EQ(ListCommandOf(fixed, 0), -1);
    EXPECT_EQ(ListCommandOf(fixed, 40033), -1);
    struct {
        const cListCommandIds* ids;
        unsigned key;
        bool ctrl;
        std::vector<unsigned short> out;
    } keys[] = {
        {&fixed, 'I', true, {40002}},   {&variable, 'I', true, {40033}}, {&fixed, 0x2E, false, {40008}},
        {&variable, 0x2E, true, {40032}}, {&fixed, 'X', false, {}},      {&fixed, 'C', true, {40001}},
        {&variable, 'V', true, {40007}},  {&fixed, 'Q', true, {}},
    };
    for (auto& k : keys) EXPECT_EQ(ListKeyCommands(*k.ids, k.key, k.ctrl), k.out) << k.key;

    EXPECT_EQ(ListRowAtY(0, 12, 0), 0);
    EXPECT_EQ(ListRowAtY(11, 12, 0), 0);
    EXPECT_EQ(ListRowAtY(12, 12, 3), 4);
    EXPECT_EQ(ListRowAtY(-1, 12, 3), -1);
}

}  // namespace
