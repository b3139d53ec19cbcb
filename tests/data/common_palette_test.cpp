// The common palette file: its default contents byte for byte, the normalisation of what it
// reads and writes, and damaged files.
#include <gtest/gtest.h>

#include "data/common_palette.h"
#include "data/database.h"
#include "data/default_files.h"
#include "data/prj_option.h"
#include "tests/data/entry_fixture.h"

namespace {

// Builds palette files as bytes in memory, loads them and checks the resulting lists, and also
// checks what the palette writes. An image is a version, two further integers and the block, chara
// and item lists, in that order. Reading and writing both normalise: entry 0 is a default record,
// each list has at least two entries, and references outside their list are reset. The entry
// helpers take pairs of field number and value, so the field numbers in the tests follow the
// layout of each entry kind.
Bytes PaletteImage(const std::vector<Bytes>& blocks, const std::vector<Bytes>& charas, const std::vector<Bytes>& items) {
    Bytes b;
    b.i32(511).i32(0).i32(0).cat(BodyList(blocks)).cat(BodyList(charas)).cat(BodyList(items));
    return b;
}

int LoadPalette(cEdCommonPalette& p, const Bytes& image) {
    // A load counts as good only if the reader also stands at the end, so surplus bytes after the
    // item list fail like missing ones.
    return LoadDataImage(image.v.data(), image.v.size(), [&p](cDataReader& f) { return p.Read(f) && f.AtEnd(); });
}

TEST(CommonPaletteFile, DefaultFileByteForByte) {
    const std::string dir = FreshDir("common_palette_default");
    const std::string path = dir + "CommonPalette.cplt4";
    ASSERT_EQ(WriteDefaultCommonPalette(path.c_str()), 1);
    // Entry 0 of each list is the new-entry default, entry 1 the project's default entry
    // (graphic 1); the empty block 0 is written as not solid.
    const Bytes expected = PaletteImage({BlockBody({{{12, 0}}}), BlockBody({{{5, 1}}})},
                                        {CharaBody({}), CharaBody({{{13, 1}}})},
                                        {ItemBody({}), ItemBody({{{7, 1}}})});
    EXPECT_EQ(HexOf(FileBytes(path)), HexOf(expected.v));

    cEdCommonPalette p;
    // A new palette holds one entry per list; the two found after Load therefore come from the
    // file.
    EXPECT_EQ(p.m_Blocks.Size(), 1u);
    EXPECT_EQ(p.m_Charas.Size(), 1u);
    EXPECT_EQ(p.m_Items.Size(), 1u);
    ASSERT_EQ(p.Load(path.c_str()), 1);
    EXPECT_EQ(p.m_Charas.Size(), 2u);
    EXPECT_EQ(p.m_Charas.At(1).m_Graphic, 1);
}

TEST(CommonPaletteFile, ReadingNormalises) {
    // One block only; charas whose flags are set and whose entry 0 holds settings; items
    // empty.
    EntryParts zero;
    // In a chara, field 13 is the graphic, 39 the hit points, and 1 and 2 the kind and index of
    // the inheritance source. The values 44 and 999 differ from the defaults 0 and 10, so the
    // reset of entry 0 shows.
    zero.values = {{13, 44}, {39, 999}};
    zero.name = "zero";
    zero.conds = {ConditionBody(1, 5)};
    zero.flags = std::vector<int>(37, 1);
    EntryParts one;
    one.values = {{13, 8}, {39, 123}, {1, 1}, {2, 2}};
    one.flags = std::vector<int>(37, 1);
    EntryParts two;
    two.values = {{13, 9}, {39, 456}};
    const Bytes image = PaletteImage({BlockBody({{{5, 30}}})}, {CharaBody(zero), CharaBody(one), CharaBody(two)}, {});
    cEdCommonPalette p;
    ASSERT_EQ(LoadPalette(p, image), 1);

    // The single block in the file had graphic 30. As entry 0 it is reset to a default record, and
    // then a second entry is added to reach two.
    ASSERT_EQ(p.m_Blocks.Size(), 2u);
    EXPECT_TRUE(p.m_Blocks.At(0) == cEdBlock());
    EXPECT_EQ(p.m_Blocks.At(1).m_Graphic, 1);  // the built-in default block
    ASSERT_EQ(p.m_Items.Size(), 2u);
    EXPECT_EQ(p.m_Items.At(1).m_Graphic, 1);

    ASSERT_EQ(p.m_Charas.Size(), 3u);
    // Entry 0 is the default record but keeps its conditions.
    const cEdChara& c0 = p.m_Charas.At(0);
    EXPECT_EQ(c0.m_Graphic, 0);
    EXPECT_EQ(c0.m_Hp, 10);
    EXPECT_EQ(c0.m_Name, "");
    EXPECT_EQ(c0.m_Conds.Size(), 1u);
    // Entry 1 named entry 2 as its source with every flag set: the flags are cleared and the
    // settings stay as the file held them.
    const cEdChara& c1 = p.m_Charas.At(1);
    EXPECT_EQ(c1.m_Hp, 123);
    EXPECT_EQ(c1.m_Graphic, 8);
    EXPECT_EQ(c1.m_InheritKind, 1);
    EXPECT_EQ(c1.m_InheritIndex, 2);
    // The whole flag set is compared with that of a new chara, so the check does not depend on
    // what the default flags are.
    for (const cEdChara& c : p.m_Charas) EXPECT_EQ(c.m_bbInherit, cEdChara().m_bbInherit);
}

TEST(CommonPaletteFile, WritingNormalises) {
    cEdCommonPalette p;
    p.m_Blocks.Clear();
    // Five items make 4 the highest index a block may name; the two blocks below use 9 and 4 to
    // sit on either side of that limit.
    p.m_Items.Resize(5);
    p.m_Items.At(3).m_Graphic = 2;
    p.m_Charas.Resize(2);
    p.m_Charas.At(1).m_Graphic = 1;
    p.m_Charas.At(1).m_Flows.Resize(1);
    cEdBlock b;
    b.m_Graphic = 4;
    b.m_ItemPalette = 1;
    b.m_ItemIndex = 9;
    p.m_Blocks.PushBack(cEdBlock());
    p.m_Blocks.PushBack(b);
    cEdBlock keep = b;
    keep.m_ItemIndex = 4;
    p.m_Blocks.PushBack(keep);

    cDataWriter w;
    // Write normalises the palette object itself, not a copy, so the checks that follow read the
    // changes from p. A caller must expect its entries to change when it saves.
    p.Write(w);
    EXPECT_EQ(p.m_Blocks.At(1).m_ItemPalette, 0);
    // Index 9 lies outside the five items, so both the palette and the index go back to 0. The
    // block with index 4 keeps its reference.
    EXPECT_EQ(p.m_Blocks.At(1).m_ItemIndex, 0);
    EXPECT_EQ(p.m_Blocks.At(2).m_ItemIndex, 4);
    // The one flow, left at its defaults, is dropped by the write.
    EXPECT_TRUE(p.m_Charas.At(1).m_Flows.Empty());

    // An emptied block list is written as two blocks.
    cEdCommonPalette empty;
    empty.m_Blocks.Clear();
    const std::vector<uint8_t> body = BodyOf(empty);
    // The body has no version in front, so two four-byte integers come before the block count and
    // its low byte is at offset 8.
    EXPECT_EQ(body[8], 2);
    EXPECT_EQ(empty.m_Blocks.Size(), 2u);
    EXPECT_EQ(empty.m_Blocks.At(1).m_Graphic, 1);
}

TEST(CommonPaletteFile, PaddingTakesTheContextsDefaults) {
    cEdPrjOption options;
    options.m_DefChara.m_Name = "project chara";
    options.m_DefChara.m_Hp = 42;
    cDataContext ctx;
    // The context holds a pointer only, so options must outlive the scope, and the scope must be
    // alive when Normalize runs. Without it, entry 1 would take the built-in defaults, as in the
    // reading test.
    ctx.options = &options;
    cDataContextScope scope(ctx);
    cEdCommonPalette p;
    p.Normalize();
    ASSERT_EQ(p.m_Charas.Size(), 2u);
    EXPECT_EQ(p.m_Charas.At(1).m_Name, "project chara");
    EXPECT_EQ(p.m_Charas.At(1).m_Hp, 42);
}

TEST(CommonPaletteFile, SourcesAreCheckedAgainstTheListBeingRead) {
    // Entry 1 names entry 2 of a three-entry list: in range while that list is read.
    EntryParts one;
    one.values = {{5, 3}, {1, 1}, {2, 2}};
    EntryParts beyond;
    // Index 3 is one past the last entry of a three-entry list, so kind and index are both reset
    // to 0. Index 2 is accepted although entry 2 has not been read yet when entry 1 is: the limit
    // is the list's full count, not the entries read so far.
    beyond.values = {{5, 3}, {1, 1}, {2, 3}};
    const Bytes image = PaletteImage({BlockBody({}), BlockBody(one), BlockBody(beyond)}, {}, {});
    cEdCommonPalette p;
    ASSERT_EQ(LoadPalette(p, image), 1);
    EXPECT_EQ(p.m_Blocks.At(1).m_InheritKind, 1);
    EXPECT_EQ(p.m_Blocks.At(1).m_InheritIndex, 2);
    EXPECT_EQ(p.m_Blocks.At(2).m_InheritKind, 0);
    EXPECT_EQ(p.m_Blocks.At(2).m_InheritIndex, 0);
}

TEST(CommonPaletteFile, DamagedFilesChangeNothing) {
    const Bytes good = PaletteImage({BlockBody({}), BlockBody({{{5, 2}}})}, {CharaBody({}), CharaBody({{{13, 3}}})},
                                    {ItemBody({}), ItemBody({{{7, 4}}})});
    cEdCommonPalette p;
    p.m_Blocks.Resize(4);
    p.m_Blocks.At(3).m_Name = "mine";
    // The cuts start right after the version and move on by 7 bytes, so they fall in all three
    // lists. A cut in the item list comes after blocks and charas were read in full, yet the old
    // entries must survive; a load may therefore replace the lists only once everything has been
    // read.
    for (size_t cut = 4; cut < good.v.size(); cut += 7) {
        SCOPED_TRACE(cut);
        Bytes bad;
        bad.v.assign(good.v.begin(), good.v.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(LoadPalette(p, bad), 0);
        ASSERT_EQ(p.m_Blocks.Size(), 4u);
        EXPECT_EQ(p.m_Blocks.At(3).m_Name, "mine");
        EXPECT_EQ(p.m_Charas.Size(), 1u);
    }
    Bytes counted = good;
    // Offset 12 follows the version and two integers, so this is the low byte of the block count,
    // which turns from 2 into 255.
    counted.v[12] = 0xFF;  // a block count the file cannot hold
    EXPECT_EQ(LoadPalette(p, counted), 0);
    EXPECT_EQ(p.m_Blocks.Size(), 4u);
    // The same object loads a good image after all the failures, which shows that they left no
    // state behind that blocks a later read.
    ASSERT_EQ(LoadPalette(p, good), 1);
    EXPECT_EQ(p.m_Items.At(1).m_Graphic, 4);
}

TEST(CommonPaletteFile, FuzzSeeds) {
    // The seeds are files for a fuzzer, not checks, so the test is skipped unless a target
    // directory is set.
    if (!SeedRoot()) GTEST_SKIP() << "VX_FUZZ_SEED_DIR not set";
    const std::string name = "fuzz_common_palette";
    WriteSeed(name, "default", PaletteImage({BlockBody({{{12, 0}}}), BlockBody({{{5, 1}}})}, {CharaBody({}), CharaBody({{{13, 1}}})},
                                            {ItemBody({}), ItemBody({{{7, 1}}})}));
    EntryParts chara({{13, 4}, {1, 1}, {2, 1}});
    chara.flags = std::vector<int>(37, 1);
    chara.conds = {ConditionBody(4, 12)};
    // One flow holding one condition.
    Bytes flow;
    flow.i32(8).u8(1).u8(0).u8(0).u8(0).u8(0).u8(3).u8(3).u8(0).i32(0).i32(1).cat(ConditionBody(1, 2)).i32(0).i32(0);
    chara.tail = {flow};
    EntryParts item({{7, 2}, {17, 1}});
    item.conds = {ConditionBody(2, 1)};
    WriteSeed(name, "entries", PaletteImage({BlockBody({}), BlockBody({{{5, 3}, {16, 1}, {17, 2}}})},
                                            {CharaBody({}), CharaBody(chara)}, {ItemBody({}), ItemBody(item)}));
    Bytes old;
    // The version in the header and the one passed to the entry bodies must agree, because the
    // version decides which fields a body contains. The lists are shorter than two entries, so
    // reading this seed also goes through the padding.
    old.i32(167).i32(0).i32(0).cat(BodyList({BlockBody({{{5, 2}, {6, 3}}}, 167)}));
    old.cat(BodyList({CharaBody({{{13, 2}, {14, 3}}}, 167)})).cat(BodyList({}));
    WriteSeed(name, "old_167", old);
}

}  // namespace
