// Palette inheritance: each group of each record kind copies exactly its fields from the right
// source palette; sources that name nothing, or nothing that exists, copy nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"
#include "tests/data/data_bytes.h"

namespace {

struct Palettes {
    CheckedVector<cEdBlock> commonBlocks, stageBlocks;
    CheckedVector<cEdChara> commonCharas, stageCharas;
    CheckedVector<cEdItem> commonItems, stageItems;
    cDataContext ctx;

    Palettes() {
        commonBlocks.Resize(5);
        stageBlocks.Resize(5);
        commonCharas.Resize(5);
        stageCharas.Resize(5);
        commonItems.Resize(5);
        stageItems.Resize(5);
        ctx.common = {&commonBlocks, &commonCharas, &commonItems};
        ctx.stage = {&stageBlocks, &stageCharas, &stageItems};
    }
};

// Gives every registered number of a record its own byte pattern (field k: bytes 0x40 + k, plus
// `salt`) and a name, so a copied field is told apart from an own one.
template <class R>
void Pattern(R& r, int salt, const char* name) {
    cFieldList f;
    r.GetFields(f, 511);
    for (unsigned k = 0; k < f.m_Num.Size(); ++k) {
        const FieldDesc& d = f.m_Num.At(static_cast<int>(k));
        std::memset(d.data, 0x40 + static_cast<int>(k) + salt, static_cast<size_t>(d.width) * static_cast<size_t>(d.count));
    }
    r.m_Name = name;
}

// The 1-based numbers of the registered numeric fields in which two records differ.
template <class R>
std::set<int> ChangedFields(const R& a, const R& b) {
    cFieldList fa, fb;
    a.GetFields(fa, 511);
    b.GetFields(fb, 511);
    std::set<int> out;
    for (unsigned k = 0; k < fa.m_Num.Size(); ++k) {
        const FieldDesc& x = fa.m_Num.At(static_cast<int>(k));
        const FieldDesc& y = fb.m_Num.At(static_cast<int>(k));
        if (std::memcmp(x.data, y.data, static_cast<size_t>(x.width) * static_cast<size_t>(x.count)) != 0)
            out.insert(static_cast<int>(k) + 1);
    }
    return out;
}

enum List { kNone = 0, kName = 1, kConds = 2, kTail = 4 };  // name, conditions, flows or commands

struct Group {
    int flag;
    std::set<int> fields;  // field numbers of the record's table
    int lists;
};

// Source entry 3 of the common and of the stage palette carry different patterns; the target
// takes one group from the palette its source kind names and keeps everything else.
template <class R, class SetupSource, class Tail>
void CheckGroups(const std::vector<Group>& groups, CheckedVector<R>& common, CheckedVector<R>& stage,
                 const cDataContext& ctx, SetupSource setup, Tail tail) {
    ASSERT_EQ(groups.size(), static_cast<size_t>(R::kInheritFlags));
    Pattern(common.At(3), 0, "common");
    Pattern(stage.At(3), 0x20, "stage");
    setup(common.At(3));
    setup(stage.At(3));
    for (int kind : {1, 2}) {
        const R& src = kind == 1 ? common.At(3) : stage.At(3);
        for (const Group& g : groups) {
            SCOPED_TRACE(testing::Message() << "source kind " << kind << ", flag " << g.flag);
            R target;
            target.m_Name = "own";
            target.m_Graphic = 1;
            target.m_InheritKind = static_cast<uint8_t>(kind);
            target.m_InheritIndex = 3;
            target.m_bbInherit.At(g.flag) = 1;
            const R before = target;
            target.ApplyInherit(ctx);
            EXPECT_EQ(ChangedFields(before, target), g.fields);
            EXPECT_EQ(target.m_Name, (g.lists & kName) ? src.m_Name : std::string("own"));
            EXPECT_EQ(target.m_Conds.Size(), (g.lists & kConds) ? src.m_Conds.Size() : 0u);
            EXPECT_EQ(tail(target), (g.lists & kTail) ? tail(src) : 0u);
            EXPECT_EQ(target.m_InheritKind, kind);
            EXPECT_EQ(target.m_InheritIndex, 3);
            EXPECT_EQ(target.m_bbInherit, before.m_bbInherit);
            // Every field the group names now holds the source's value.
            for (int f : g.fields) {
                cFieldList ft, fs;
                target.GetFields(ft, 511);
                src.GetFields(fs, 511);
                const FieldDesc& a = ft.m_Num.At(f - 1);
                EXPECT_EQ(std::memcmp(a.data, fs.m_Num.At(f - 1).data, static_cast<size_t>(a.width)), 0) << "field " << f;
            }
        }
    }
}

TEST(InheritGroups, Block) {
    Palettes p;
    const std::vector<Group> groups = {
        {0, {}, kName},      {1, {3, 4}, kConds}, {2, {5, 6, 7}, kNone}, {3, {8}, kNone},
        {4, {9}, kNone},     {5, {10, 11}, kNone}, {6, {12}, kNone},     {7, {13}, kNone},
        {8, {14, 15}, kNone}, {9, {16, 17}, kNone}, {10, {18}, kNone}};
    CheckGroups(groups, p.commonBlocks, p.stageBlocks, p.ctx,
                [](cEdBlock& b) { b.m_Conds.Resize(2); }, [](const cEdBlock&) { return 0u; });
}

TEST(InheritGroups, Chara) {
    Palettes p;
    const std::vector<Group> groups = {
        {0, {}, kName},           {1, {26, 27}, kNone},     {2, {28}, kNone},     {3, {29}, kNone},
        {4, {3, 4}, kConds},      {5, {5}, kNone},          {6, {6}, kNone},      {7, {7, 8, 11}, kNone},
        {8, {9, 10, 12}, kNone},  {9, {13, 14, 15}, kNone}, {10, {16}, kNone},    {11, {17}, kNone},
        {12, {18}, kNone},        {13, {19, 20, 21}, kNone}, {14, {22, 23}, kNone}, {15, {24, 25}, kNone},
        {16, {31}, kNone},        {17, {30}, kNone},        {18, {32, 33}, kNone}, {19, {34}, kNone},
        {20, {35}, kNone},        {21, {36}, kNone},        {22, {37, 38}, kNone}, {23, {39}, kNone},
        {24, {40}, kNone},        {25, {42}, kNone},        {26, {43}, kNone},    {27, {44}, kNone},
        {28, {45}, kNone},        {29, {46}, kNone},        {30, {47}, kNone},    {31, {41}, kNone},
        {32, {52, 53}, kNone},    {33, {50, 51}, kNone},    {34, {48}, kNone},    {35, {49}, kNone},
        {36, {}, kTail}};
    CheckGroups(
        groups, p.commonCharas, p.stageCharas, p.ctx,
        [](cEdChara& c) {
            c.m_Conds.Resize(1);
            c.m_Flows.Resize(2);
        },
        [](const cEdChara& c) { return c.m_Flows.Size(); });
}

TEST(InheritGroups, Item) {
    Palettes p;
    const std::vector<Group> groups = {
        {0, {}, kName},        {1, {3, 4}, kConds}, {2, {5}, kNone},   {3, {6}, kNone},   {4, {7, 8, 9}, kNone},
        {5, {10}, kNone},      {6, {11}, kNone},    {7, {12, 13}, kNone}, {8, {16}, kNone}, {9, {15}, kNone},
        {10, {14}, kNone},     {11, {17}, kNone},   {12, {}, kTail}};
    CheckGroups(
        groups, p.commonItems, p.stageItems, p.ctx,
        [](cEdItem& i) {
            i.m_Conds.Resize(3);
            i.m_Commands.Resize(2);
        },
        [](const cEdItem& i) { return i.m_Commands.Size(); });
}

TEST(InheritSources, NothingToCopyFrom) {
    Palettes p;
    p.stageCharas.At(3).m_Hp = 500;
    p.commonCharas.At(0).m_Hp = 400;
    p.commonCharas.At(4).m_Hp = 300;
    struct Case {
        const char* what;
        int kind, index;
        int hp, kindAfter, indexAfter;  // after ApplyInherit
        int kindValidated, indexValidated;
    };
    const Case cases[] = {
        {"stage entry 3 gives HP", 2, 3, 500, 2, 3, 2, 3},
        {"index 0 names nothing", 1, 0, 10, 1, 0, 1, 0},
        {"kind 0 names nothing", 0, 3, 10, 0, 3, 0, 3},
        {"index at the count detaches", 1, 5, 10, 0, 5, 0, 5},
        {"negative index detaches", 2, -2, 10, 0, -2, 0, -2},
        {"kind 3 is ignored", 3, 3, 10, 3, 3, 3, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        cEdChara c;
        c.m_Graphic = 1;
        c.m_InheritKind = static_cast<uint8_t>(k.kind);
        c.m_InheritIndex = static_cast<int16_t>(k.index);
        c.m_bbInherit.At(23) = 1;
        c.ApplyInherit(p.ctx);
        EXPECT_EQ(c.m_Hp, k.hp);
        EXPECT_EQ(c.m_InheritKind, k.kindAfter);
        EXPECT_EQ(c.m_InheritIndex, k.indexAfter);
        c.Validate(p.ctx);
        EXPECT_EQ(c.m_InheritKind, k.kindValidated);
        EXPECT_EQ(c.m_InheritIndex, k.indexValidated);
    }
    // Validate alone clears a source at the count: kind and index both.
    cEdChara c;
    c.m_InheritKind = 1;
    c.m_InheritIndex = 5;
    c.Validate(p.ctx);
    EXPECT_EQ(c.m_InheritKind, 0);
    EXPECT_EQ(c.m_InheritIndex, 0);
}

TEST(InheritSources, FlowsAndFlagLists) {
    Palettes p;
    cEdChara c;
    c.m_Graphic = 1;
    c.m_InheritKind = 1;
    c.m_InheritIndex = 2;
    c.m_bbInherit.At(36) = 1;
    c.m_Flows.Resize(3);
    c.m_Flows.At(0).m_Conds.Resize(1);
    // A source without flows gives one default flow, which the next validation removes.
    c.ApplyInherit(p.ctx);
    ASSERT_EQ(c.m_Flows.Size(), 1u);
    EXPECT_TRUE(c.m_Flows.At(0) == cEdFlow());
    c.Validate(p.ctx);
    EXPECT_TRUE(c.m_Flows.Empty());

    // Flows are copied whole, element by element.
    p.commonCharas.At(2).m_Flows.Resize(2);
    p.commonCharas.At(2).m_Flows.At(1).m_Trigger = 7;
    c.ApplyInherit(p.ctx);
    ASSERT_EQ(c.m_Flows.Size(), 2u);
    EXPECT_EQ(c.m_Flows.At(1).m_Trigger, 7);

    // An entry naming itself keeps what it holds.
    p.commonCharas.At(1).m_InheritKind = 1;
    p.commonCharas.At(1).m_InheritIndex = 1;
    p.commonCharas.At(1).m_bbInherit.Fill(1);
    p.commonCharas.At(1).m_Hp = 77;
    const cEdChara self = p.commonCharas.At(1);
    p.commonCharas.At(1).ApplyInherit(p.ctx);
    EXPECT_TRUE(p.commonCharas.At(1) == self);
    EXPECT_TRUE(p.commonCharas.At(1).m_Flows.Empty());

    // A longer list ignores its extra flags; a shorter one inherits only the groups it has.
    p.commonItems.At(2).m_Name = "src";
    p.commonItems.At(2).m_Sound = 1;
    cEdItem i;
    i.m_InheritKind = 1;
    i.m_InheritIndex = 2;
    i.m_bbInherit.Resize(20, 1);
    i.m_bbInherit.Fill(0);
    i.m_bbInherit.At(11) = 1;
    i.m_bbInherit.At(19) = 1;
    i.ApplyInherit(p.ctx);
    EXPECT_EQ(i.m_Sound, 1);
    EXPECT_EQ(i.m_Name, "");
    i.m_bbInherit.Resize(1);
    i.m_bbInherit.At(0) = 1;
    i.m_Sound = 0;
    i.ApplyInherit(p.ctx);
    EXPECT_EQ(i.m_Name, "src");
    EXPECT_EQ(i.m_Sound, 0);

    // Clearing a flag keeps the last copied value.
    i.m_bbInherit.At(0) = 0;
    p.commonItems.At(2).m_Name = "changed";
    i.ApplyInherit(p.ctx);
    EXPECT_EQ(i.m_Name, "src");

    // A context that does not inherit copies nothing (the common palette's reading).
    cDataContext still = p.ctx;
    still.inherit = false;
    i.m_bbInherit.At(0) = 1;
    i.ApplyInherit(still);
    EXPECT_EQ(i.m_Name, "src");
}

TEST(InheritSources, SetInheritSource) {
    Palettes p;
    p.commonBlocks.At(4).m_Name = "common four";
    p.stageBlocks.At(4).m_Name = "stage four";
    CheckedVector<uint8_t> flags;
    flags.Resize(11, 0);
    flags.At(0) = 1;
    flags.At(5) = 1;
    struct Case {
        const char* what;
        int kind, index;
        int kindAfter, indexAfter;
        const char* name;
        bool flagsKept;
    };
    const Case cases[] = {
        {"common entry", 1, 4, 1, 4, "common four", true},
        {"stage entry", 2, 4, 2, 4, "stage four", true},
        {"common out of range", 1, 5, 0, 0, "own", false},
        {"stage negative", 2, -1, 0, 0, "own", false},
        {"index as signed 16 bits", 1, 65535, 0, 0, "own", false},
        {"kind 0 stored as given", 0, 4, 0, 4, "own", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        cEdBlock b;
        b.m_Graphic = 1;
        b.m_Name = "own";
        b.m_bbInherit.Fill(1);
        b.SetInheritSource(k.kind, k.index, flags, p.ctx);
        EXPECT_EQ(b.m_InheritKind, k.kindAfter);
        EXPECT_EQ(b.m_InheritIndex, k.indexAfter);
        EXPECT_EQ(b.m_Name, k.name);
        CheckedVector<uint8_t> expected;
        expected.Resize(11, 0);
        if (k.flagsKept) expected = flags;
        EXPECT_EQ(b.m_bbInherit, expected);
    }
    // A default list of another length is taken and brought to the kind's length.
    CheckedVector<uint8_t> shortList;
    shortList.Resize(4, 1);
    cEdChara c;
    c.SetInheritSource(2, 1, shortList, p.ctx);
    EXPECT_EQ(c.m_bbInherit.Size(), 37u);
    EXPECT_EQ(c.m_bbInherit.At(3), 1);
    EXPECT_EQ(c.m_bbInherit.At(4), 0);
}

TEST(InheritSources, CurrentContextDefaultsToTheProject) {
    Palettes p;
    p.commonItems.At(1).m_Name = "from the project";
    const cDataContext saved = ProjectDataContext();
    SetProjectDataContext(p.ctx);
    cEdItem i;
    i.m_InheritKind = 1;
    i.m_InheritIndex = 1;
    i.m_bbInherit.At(0) = 1;
    i.ApplyInherit();
    EXPECT_EQ(i.m_Name, "from the project");
    {
        // A scope (a stage read into a temporary) takes over on its thread.
        Palettes other;
        other.commonItems.At(1).m_Name = "from the scope";
        cDataContextScope scope(other.ctx);
        i.ApplyInherit();
        EXPECT_EQ(i.m_Name, "from the scope");
    }
    i.ApplyInherit();
    EXPECT_EQ(i.m_Name, "from the project");
    SetProjectDataContext(saved);
}

}  // namespace
