// The bitmap tool's file list: a list of path texts without row editing, whose rows come only
// from adding (with or without duplicates) and clearing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/logic/list_model.h"
#include "fake_list_view.h"

namespace {

void PathRow(std::string* text, int, std::string* path) { *text = *path; }

const std::string kEndRow(64, '-');

// Bound as the tool binds it: no source, no edit buffer, end row, minimum 0, maximum 1000.
struct FileList {
    CheckedVector<std::string> paths;
    FakeListView view{false};
    cListModel<std::string> list;
    FileList() {
        cListModel<std::string>::Config c;
        c.minCount = 0;
        c.maxCount = 1000;
        c.endRow = 1;
        list.Bind(&view, nullptr, &paths, nullptr, c, PathRow);
    }
};

CheckedVector<std::string> Texts(std::vector<std::string> v) {
    CheckedVector<std::string> out;
    out.Std() = std::move(v);
    return out;
}

TEST(FileList, AddsWithoutDuplicatesCaseCounting) {
    FileList f;
    EXPECT_EQ(f.view.items, std::vector<std::string>{kEndRow});
    EXPECT_EQ(f.list.GetCurSel(), 0);

    f.list.AddItem("bmp\\a.bmp", 1);
    f.list.AddItem("bmp\\a.bmp", 1);
    f.list.AddItem("bmp\\A.bmp", 1);
    EXPECT_EQ(f.paths.Std(), (std::vector<std::string>{"bmp\\a.bmp", "bmp\\A.bmp"}));
    EXPECT_EQ(f.view.items, (std::vector<std::string>{"bmp\\a.bmp", "bmp\\A.bmp", kEndRow}));
    EXPECT_EQ(f.list.GetCurIndex(), 0);  // the first path is the current row

    // A batch: only the missing ones, in their order, after the existing rows; a duplicate
    // inside the batch is added once.
    f.list.AddItems(Texts({"bmp\\c.bmp", "bmp\\a.bmp", "bmp\\b.bmp", "bmp\\c.bmp"}), 1);
    EXPECT_EQ(f.paths.Std(), (std::vector<std::string>{"bmp\\a.bmp", "bmp\\A.bmp", "bmp\\c.bmp", "bmp\\b.bmp"}));
    // Not unique: everything goes in.
    f.list.AddItems(Texts({"bmp\\b.bmp", "bmp\\b.bmp"}), 0);
    f.list.AddItem("bmp\\a.bmp", 0);
    EXPECT_EQ(f.paths.Size(), 7u);
    EXPECT_EQ(f.view.items.size(), 8u);
}

TEST(FileList, ClearsToTheEndRowAndGrowsPastTheMaximum) {
    FileList f;
    f.list.ClearRows();  // on an empty list: only the end row, no error
    EXPECT_EQ(f.view.items, std::vector<std::string>{kEndRow});

    CheckedVector<std::string> many;
    for (int i = 0; i < 1200; ++i) many.PushBack("bmp\\" + std::to_string(i) + ".bmp");
    f.list.AddItems(many, 1);
    EXPECT_EQ(f.paths.Size(), 1200u);
    f.view.UserClick(1100);
    f.list.OnSelChange();
    f.list.ClearRows();
    EXPECT_TRUE(f.paths.Empty());
    EXPECT_EQ(f.view.items, std::vector<std::string>{kEndRow});
    EXPECT_EQ(f.list.GetCurSel(), 0);
    f.list.AddItem("x.bmp", 1);
    EXPECT_EQ(f.list.GetCurIndex(), 0);
}

TEST(FileList, WithoutAWorkingVectorNothingHappens) {
    FakeListView view(false);
    cListModel<std::string> list;
    list.Bind(&view, nullptr, nullptr, nullptr, cListModel<std::string>::Config(), PathRow);
    list.AddItem("a.bmp", 1);
    list.AddItems(Texts({"b.bmp"}), 0);
    list.ClearRows();
    EXPECT_TRUE(view.items.empty());
}

}  // namespace
