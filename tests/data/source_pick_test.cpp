// The source palette an author picks for a block, chara or item: the palette is kept and the
// source entry comes into its entries at the nearer end, so the next ApplyInherit inherits from
// that palette instead of dropping it. A new stage entry (its own number as the source, no palette)
// is the case that needs it: its number may lie past the common palette's last entry.
#include <gtest/gtest.h>

#include <string>

#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"

namespace {

// A common palette of 4 entries and a stage palette of 7 of one record kind, every entry named
// after its palette and number.
template <class E>
struct SourcePalettes {
    CheckedVector<E> common, stage;
    cDataContext ctx;

    SourcePalettes() {
        common.Resize(4);
        stage.Resize(7);
        for (int i = 0; i < 4; ++i) common.At(i).m_Name = "共通" + std::to_string(i);
        for (int i = 0; i < 7; ++i) stage.At(i).m_Name = "ステージ" + std::to_string(i);
        Refs(ctx.common, &common);
        Refs(ctx.stage, &stage);
    }
    static void Refs(cPaletteRefs& r, const CheckedVector<cEdBlock>* v) { r.blocks = v; }
    static void Refs(cPaletteRefs& r, const CheckedVector<cEdChara>* v) { r.charas = v; }
    static void Refs(cPaletteRefs& r, const CheckedVector<cEdItem>* v) { r.items = v; }
};

template <class E>
class SourcePick : public ::testing::Test {};
using Kinds = ::testing::Types<cEdBlock, cEdChara, cEdItem>;
TYPED_TEST_SUITE(SourcePick, Kinds);

TYPED_TEST(SourcePick, ThePickedPaletteIsKeptAndItsEntryComesIntoRange) {
    SourcePalettes<TypeParam> p;
    struct Case {
        const char* what;
        int kindBefore, indexBefore;
        int picked;
        int index;             // after the pick
        int kindAfter;         // after ApplyInherit
        const char* name;      // inherited by flag 0 ("" when nothing is copied)
    };
    const Case cases[] = {
        {"a new stage entry 5 takes the common palette: its last entry", 0, 5, 1, 3, 1, "共通3"},
        {"number 4, one past the common palette: its last entry", 0, 4, 1, 3, 1, "共通3"},
        {"number 3 is the common palette's last entry and stays", 0, 3, 1, 3, 1, "共通3"},
        {"number 2 inside the common palette stays", 2, 2, 1, 2, 1, "共通2"},
        {"no entry named (0) becomes entry 1", 0, 0, 1, 1, 1, "共通1"},
        {"a negative number becomes entry 1", 0, -4, 2, 1, 2, "ステージ1"},
        {"a cell placed from stage entry 6 switched to the common palette", 2, 6, 1, 3, 1, "共通3"},
        {"a cell from common entry 3 switched to the stage palette keeps 3", 1, 3, 2, 3, 2, "ステージ3"},
        {"past the stage palette's end: its last entry", 1, 30, 2, 6, 2, "ステージ6"},
        {"the largest number there is", 0, 32767, 1, 3, 1, "共通3"},
        {"継承しない keeps the number as it is", 1, 9, 0, 9, 0, ""},
        {"an unknown kind keeps the number as it is", 0, 9, 3, 9, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypeParam e;
        e.m_Name = "自分";
        e.m_InheritKind = static_cast<uint8_t>(c.kindBefore);
        e.m_InheritIndex = static_cast<int16_t>(c.indexBefore);
        e.m_bbInherit.At(0) = 1;
        e.PickSourcePalette(c.picked, p.ctx);
        EXPECT_EQ(e.m_InheritKind, c.picked);
        EXPECT_EQ(e.m_InheritIndex, c.index);
        e.ApplyInherit(p.ctx);
        EXPECT_EQ(e.m_InheritKind, c.kindAfter) << "the palette holds through the inheritance";
        EXPECT_EQ(e.m_Name, *c.name ? c.name : "自分");
        e.Validate(p.ctx);
        EXPECT_EQ(e.m_InheritKind, c.kindAfter) << "and through the validation";
        EXPECT_EQ(e.m_InheritIndex, c.index);
    }
}

// A stage entry made as the palettes make one (its own number, the project's default source
// "継承しない"), then given the common palette: the entry inherits from it. Before the pick
// brought the number in, the same steps left the entry inheriting nothing.
TYPED_TEST(SourcePick, ANewStageEntryPastTheCommonPaletteKeepsTheCommonPalette) {
    SourcePalettes<TypeParam> p;
    TypeParam& e = p.stage.At(6);
    CheckedVector<uint8_t> flags;
    flags.Resize(TypeParam::kInheritFlags, 0);
    e.SetInheritSource(0, 6, flags, p.ctx);
    ASSERT_EQ(e.m_InheritKind, 0);
    ASSERT_EQ(e.m_InheritIndex, 6);
    e.PickSourcePalette(1, p.ctx);
    e.ApplyInherit(p.ctx);
    EXPECT_EQ(e.m_InheritKind, 1);
    EXPECT_EQ(e.m_InheritIndex, 3);
    // The author then picks 001 and ticks the name's box.
    e.m_InheritIndex = 1;
    e.m_bbInherit.At(0) = 1;
    e.ApplyInherit(p.ctx);
    EXPECT_EQ(e.m_InheritKind, 1);
    EXPECT_EQ(e.m_Name, "共通1");
}

// While the common palette stands in for a file that could not be read, its size says nothing
// about the author's entries: the number is kept as read.
TYPED_TEST(SourcePick, AStandingInCommonPaletteLeavesTheNumberAlone) {
    SourcePalettes<TypeParam> p;
    p.ctx.standIns |= StandInBit(kStandInCommonPalette);
    TypeParam e;
    e.m_InheritIndex = 12;
    e.PickSourcePalette(1, p.ctx);
    EXPECT_EQ(e.m_InheritKind, 1);
    EXPECT_EQ(e.m_InheritIndex, 12);
}

// A palette with no entry past the reserved one has nothing to bring the number to.
TYPED_TEST(SourcePick, APaletteOfEntryZeroAloneLeavesTheNumberAlone) {
    SourcePalettes<TypeParam> p;
    p.stage.Resize(1);
    TypeParam e;
    e.m_InheritIndex = 5;
    e.PickSourcePalette(2, p.ctx);
    EXPECT_EQ(e.m_InheritKind, 2);
    EXPECT_EQ(e.m_InheritIndex, 5);
}

}  // namespace
