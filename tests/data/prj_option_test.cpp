// The project options file: the default file byte for byte and the files of older versions with
// their dropped fields, window placements and inserted inherit flags.
#include <gtest/gtest.h>

#include <functional>

#include "data/default_files.h"
#include "data/prj_option.h"
#include "tests/data/entry_fixture.h"

namespace {

// Checks reading and writing of the project options record against files built in memory. A
// PrjFile says what a file of one version holds, PrjImage turns it into bytes with that version's
// layout, and LoadPrj reads those bytes into a cEdPrjOption whose fields the tests compare. The
// nine sources and nine flag lists share one order: three groups of block, chara and item, so
// index 4 is the chara of the middle group. Expected lists are written with small helpers that
// give zeros and ones by position.
std::vector<int> Ones(int n, std::initializer_list<int> zeros = {}) {
    std::vector<int> v(static_cast<size_t>(n), 1);
    for (int z : zeros) v[static_cast<size_t>(z)] = 0;
    return v;
}
// Both ends are included: Range(37, 0, 34) gives 35 ones and then two zeros. The index is
// unchecked, so `to` must stay below n.
std::vector<int> Range(int n, int from, int to) {  // ones at from..to
    std::vector<int> v(static_cast<size_t>(n), 0);
    for (int i = from; i <= to; ++i) v[static_cast<size_t>(i)] = 1;
    return v;
}

// Copies the flags into a plain vector, so that a list and an entry's own inherit flags can both
// be compared with the same expected vectors.
template <class Flags>
std::vector<int> FlagsOf(const Flags& f) { return std::vector<int>(f.begin(), f.end()); }

// A project options file of a version, with the parts that version holds.
struct PrjFile {
    explicit PrjFile(int v) : version(v) {}
    int version;
    // These equal the values a new cEdPrjOption holds, so a case that must prove the sources were
    // read has to set others.
    std::vector<int> sources = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    int autoDetect = 1;
    int policy = 0;
    std::string path;
    EntryParts block, chara, item;
    // From version 50 on PrjImage indexes this up to 8, so it must then have nine elements, even
    // where a skipped one is empty.
    std::vector<std::vector<int>> lists;  // nine lists; those the version lacks are skipped
};

// One window placement. The seed makes the four middle numbers differ between placements: seed 10
// gives 10, 11, 12, 13.
Bytes WindowPosBody(int version, int seed) {
    Bytes b;
    // The count must match the numbers written below: 4 for version 71, 5 from 72, 6 from 122. The
    // last zero comes after the counted numbers and is not part of n.
    int n = 4 + (version >= 72 ? 1 : 0) + (version >= 122 ? 1 : 0);
    b.i32(n);
    if (version >= 72) b.i32(1);
    b.i32(seed).i32(seed + 1).i32(seed + 2).i32(seed + 3);
    if (version >= 122) b.i32(0);
    return b.i32(0);
}

// Writes the parts in file order: version, counted numbers, counted strings, default entries,
// window placements, flag lists. Each version test here decides whether a part exists at all, so
// values set in the PrjFile for a part its version lacks never reach the bytes.
Bytes PrjImage(const PrjFile& f) {
    const int v = f.version;
    Bytes nums;
    int n = 0;
    // The numbers go to a buffer of their own because their count stands before them in the file
    // and is known only once the version tests have run.
    auto num = [&](int64_t x) {
        nums.i32(x);
        ++n;
    };
    // Version 50 ends up with 2 numbers (this one and autoDetect), version 60 with 8, version 130
    // with 10, and 125 and 511 with 11 each.
    if (v < 130) num(0x1234);
    if (v >= 51)
        for (int i = 0; i < 3; ++i) num(f.sources[static_cast<size_t>(i)]);
    // The middle group came later than the other two but sits between them, which is why the
    // sources are written in three steps and not in one loop.
    if (v >= 70)
        for (int i = 3; i < 6; ++i) num(f.sources[static_cast<size_t>(i)]);
    if (v >= 51)
        for (int i = 6; i < 9; ++i) num(f.sources[static_cast<size_t>(i)]);
    num(f.autoDetect);
    if (v >= 142) num(f.policy);
    Bytes b;
    b.i32(v).i32(n).cat(nums);
    // The path is the last string in both layouts: the fourth of four before version 130, the only
    // one from then on.
    if (v < 130)
        b.i32(4).str("old one").str("old two").str("old three");
    else
        b.i32(1);
    b.str(f.path);
    if (v >= 120) b.cat(BlockBody(f.block, v)).cat(CharaBody(f.chara, v)).cat(ItemBody(f.item, v));
    if (v >= 71 && v < 130)
        for (int i = 0; i < 11; ++i) b.cat(WindowPosBody(v, i * 10));
    if (v >= 50)
        for (int i = 0; i < 9; ++i) {
            // Versions 50 to 69 hold six lists; the middle group is left out without any
            // placeholder.
            if (v < 70 && i >= 3 && i < 6) continue;
            b.cat(FlagList(f.lists[static_cast<size_t>(i)]));
        }
    return b;
}

// The read counts as good only if it also ends exactly at the last byte, so a part read too short
// or left over fails the load instead of passing unnoticed.
bool LoadPrj(cEdPrjOption& p, const Bytes& image) {
    return LoadDataImage(image.v.data(), image.v.size(), [&p](cDataReader& r) { return p.Read(r) && r.AtEnd(); }) != 0;
}

TEST(PrjOptionFile, DefaultFileByteForByte) {
    const std::string dir = FreshDir("prj_option_default");
    const std::string path = dir + "PrjOption.dat";
    ASSERT_EQ(WriteDefaultPrjOption(path.c_str()), 1);
    PrjFile f{511};
    f.block.values = {{5, 1}};
    f.chara.values = {{13, 1}};
    f.item.values = {{7, 1}};
    // The placed lists are all ones but for these positions. The same three serve the middle and
    // the last group, while the first group is all zeros.
    const std::vector<int> placedBlock = Ones(11, {1}), placedChara = Ones(37, {4, 5, 33, 35}), placedItem = Ones(13, {1});
    f.lists = {Zeros(11), Zeros(37), Zeros(13), placedBlock, placedChara, placedItem, placedBlock, placedChara, placedItem};
    EXPECT_EQ(HexOf(FileBytes(path)), HexOf(PrjImage(f).v));

    // The built-in record is checked on its own, since the comparison above only covers the
    // written file.
    const cEdPrjOption& p = BuiltInPrjOption();
    EXPECT_EQ(p.Source(kInheritStagePlaced, kEntryChara), 2);
    EXPECT_EQ(p.m_bAutoDetect, 1);
    EXPECT_EQ(p.m_DefItem.m_Graphic, 1);
}

// One older or current file, the name shown when it fails, and the checks to run on the record
// read from it.
struct PrjCase {
    const char* what;
    PrjFile file;
    std::function<void(const cEdPrjOption&)> check;
};

TEST(PrjOptionFile, OlderVersions) {
    const std::vector<int> empty;
    std::vector<PrjCase> cases;
    {
        // Six sources and six lists; the "コモン→配置" ones keep the constructed defaults and are
        // upgraded like the others.
        PrjFile f{60};
        // The three nines are never written, as version 60 has no middle group; the check expects
        // 1, 1, 1, the constructed values.
        f.sources = {1, 0, 1, 9, 9, 9, 0, 2, 0};
        f.autoDetect = 0;
        f.path = "Game.exe";
        f.lists = {Zeros(10), Zeros(30), Zeros(12), empty, empty, empty, Ones(10), Ones(30), Ones(12)};
        cases.push_back({"v60", f, [](const cEdPrjOption& p) {
                             const int sources[9] = {1, 0, 1, 1, 1, 1, 0, 2, 0};
                             for (int i = 0; i < 9; ++i) EXPECT_EQ(p.m_InheritSource[i], sources[i]) << i;
                             EXPECT_EQ(p.m_bAutoDetect, 0);
                             EXPECT_EQ(p.m_GamePath, "Game.exe");
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[0]), Zeros(11));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[1]), Zeros(37));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[2]), Zeros(13));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[3]), Ones(11, {1}));
                             // The constructed list has zeros at 4, 5, 33 and 35. A flag inserted
                             // at 3 moves the first two to 5 and 6, and the five insertions
                             // together push the other two past the end, where they are cut off.
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[4]), Ones(37, {5, 6}));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[5]), Ones(13, {1}));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[6]), Ones(11));
                             // Thirty stored ones and five inserted ones fill 0 to 34; the last
                             // two places are padded with zeros.
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[7]), Range(37, 0, 34));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[8]), Ones(13));
                             EXPECT_EQ(p.m_DefChara.m_Graphic, 1);
                         }});
    }
    {
        // No sources yet: all nine keep the constructed values.
        PrjFile f{50};
        f.lists = {Zeros(10), Zeros(37), Zeros(12), empty, empty, empty, Zeros(10), Zeros(37), Zeros(12)};
        cases.push_back({"v50", f, [](const cEdPrjOption& p) {
                             const int sources[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
                             for (int i = 0; i < 9; ++i) EXPECT_EQ(p.m_InheritSource[i], sources[i]) << i;
                             // Ten stored zeros become eleven by a single one inserted at 5.
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[6]), OnesAt(11, {5}));
                         }});
    }
    {
        // Thirty chara flags grow to 37; inserted flags are 0 in "ステージ", 1 where placed.
        PrjFile f{80};
        f.lists = {Zeros(10), OnesAt(30, {29}), Zeros(12), Zeros(10), Zeros(30), Zeros(12), Zeros(10), Zeros(30), Zeros(12)};
        cases.push_back({"v80", f, [](const cEdPrjOption& p) {
                             // The stored one at 29 has all five insertions before it and so lands
                             // at 34; the inserted flags themselves are 0 in this group.
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[1]), OnesAt(37, {34}));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[4]), OnesAt(37, {3, 15, 21, 25, 29}));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[7]), OnesAt(37, {3, 15, 21, 25, 29}));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[3]), OnesAt(11, {5}));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[5]), OnesAt(13, {7}));
                         }});
    }
    {
        // Eleven window placements between the body and the lists; four chara flags inserted at
        // 3, 27, 24 and 21; block and item lists as stored.
        PrjFile f{100};
        // Version 100 has no policy number, so this 2 stays out of the file and the record must
        // read 0.
        f.policy = 2;
        // Inserting at 3, 27, 24 and 21 in that order moves 3 to 4 and 30 to 34, leaves 2 in place
        // and pushes 36 off the end. The inserted flags end at 3, 29, 25 and 21, because each
        // later insertion shifts those behind it.
        const std::vector<int> chara = OnesAt(37, {2, 3, 30, 36});
        f.lists = {OnesAt(11, {0, 10}), chara, OnesAt(13, {12}), OnesAt(11, {0, 10}), chara,
                   OnesAt(13, {12}),    OnesAt(11, {0, 10}), chara, OnesAt(13, {12})};
        cases.push_back({"v100", f, [](const cEdPrjOption& p) {
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[1]), OnesAt(37, {2, 4, 34}));
                             for (int i : {4, 7})
                                 EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[i]), OnesAt(37, {2, 3, 4, 21, 25, 29, 34})) << i;
                             for (int i : {0, 3, 6}) EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[i]), OnesAt(11, {0, 10})) << i;
                             for (int i : {2, 5, 8}) EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[i]), OnesAt(13, {12})) << i;
                             EXPECT_EQ(p.m_OldStagePolicy, 0);
                         }});
    }
    {
        // The default entries, then the placements; entry flags set in the file are cleared.
        PrjFile f{125};
        f.chara.values = {{13, 5}, {39, 70}};
        f.chara.flags = Ones(36);
        f.block.values = {{5, 2}};
        f.item.values = {{7, 3}, {17, 1}};
        f.lists = {Zeros(11), Zeros(37), Zeros(13), Zeros(11), Zeros(37), Zeros(13), Zeros(11), Zeros(37), Zeros(13)};
        cases.push_back({"v125", f, [](const cEdPrjOption& p) {
                             EXPECT_EQ(p.m_DefChara.m_Graphic, 5);
                             EXPECT_EQ(p.m_DefChara.m_Hp, 70);
                             EXPECT_EQ(FlagsOf(p.m_DefChara.m_bbInherit), Zeros(37));
                             EXPECT_EQ(p.m_DefBlock.m_Graphic, 2);
                             EXPECT_EQ(p.m_DefItem.m_Sound, 1);
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[1]), Zeros(37));
                             // Only three flags are inserted for this version, not the one at 3.
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[4]), OnesAt(37, {21, 25, 29}));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[8]), OnesAt(13, {}));
                         }});
    }
    {
        // No placements any more, no dropped fields; the policy arrives in 142.
        PrjFile f{130};
        f.path = "a\\b.exe";
        f.lists = {Zeros(11), Zeros(37), Zeros(13), Zeros(11), Zeros(37), Zeros(13), Zeros(11), Zeros(37), Zeros(13)};
        cases.push_back({"v130", f, [](const cEdPrjOption& p) {
                             EXPECT_EQ(p.m_GamePath, "a\\b.exe");
                             EXPECT_EQ(p.m_OldStagePolicy, 0);
                         }});
        // The case above holds its own copy of f, so f can be changed and used again.
        f.version = 142;
        f.policy = 1;
        cases.push_back({"v142", f, [](const cEdPrjOption& p) { EXPECT_EQ(p.m_OldStagePolicy, 1); }});
    }
    {
        // A current file with lists of odd lengths: padded or cut to 11, 37 and 13.
        PrjFile f{511};
        f.chara.flags = Ones(37);
        // The empty list must read as eleven zeros, not keep the constructed flags, and the list
        // of three keeps its ones and gets 34 zeros.
        f.lists = {Ones(15), Ones(3), Zeros(13), Ones(11), Ones(37), Ones(13), Zeros(0), Ones(40), Ones(13)};
        cases.push_back({"v511 odd lengths", f, [](const cEdPrjOption& p) {
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[0]), Ones(11));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[1]), OnesAt(37, {0, 1, 2}));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[6]), Zeros(11));
                             EXPECT_EQ(FlagsOf(p.m_DefInheritCheck[7]), Ones(37));
                             EXPECT_EQ(FlagsOf(p.m_DefChara.m_bbInherit), Zeros(37));
                         }});
    }
    for (const PrjCase& k : cases) {
        SCOPED_TRACE(k.what);
        cEdPrjOption p;
        // A value no case expects, so a file without a policy shows that reading sets it to 0 and
        // does not leave it alone.
        p.m_OldStagePolicy = 2;
        ASSERT_TRUE(LoadPrj(p, PrjImage(k.file)));
        k.check(p);
        // Written back, every file is a current one that reads to the same record.
        cDataWriter w;
        // Write does not put out the version, so it goes in front by hand, as in PrjImage.
        w.WriteInt32(511);
        p.Write(w);
        cEdPrjOption again;
        Bytes image;
        image.cat(w.Data());
        ASSERT_TRUE(LoadPrj(again, image));
        for (int i = 0; i < cEdPrjOption::kLists; ++i) EXPECT_EQ(again.m_DefInheritCheck[i], p.m_DefInheritCheck[i]);
        EXPECT_TRUE(again.m_DefChara == p.m_DefChara);
    }
}

TEST(PrjOptionFile, DefaultEntriesInheritNothing) {
    // A default chara naming a common entry keeps its own settings when read.
    CheckedVector<cEdChara> common;
    common.Resize(3);
    // A value unlike the file's 33, so an inherited setting would show.
    common.At(2).m_Hp = 5000;
    cDataContext ctx;
    ctx.common.charas = &common;
    // The context points at `common`, which is declared first and therefore outlives the scope.
    cDataContextScope scope(ctx);
    PrjFile f{511};
    f.chara.values = {{13, 1}, {1, 1}, {2, 2}, {39, 33}};
    // With every inherit flag set, the entry asks to inherit all it can; the read must ignore and
    // clear them.
    f.chara.flags = Ones(37);
    f.lists = {Zeros(11), Zeros(37), Zeros(13), Zeros(11), Zeros(37), Zeros(13), Zeros(11), Zeros(37), Zeros(13)};
    cEdPrjOption p;
    ASSERT_TRUE(LoadPrj(p, PrjImage(f)));
    EXPECT_EQ(p.m_DefChara.m_Hp, 33);
    EXPECT_EQ(FlagsOf(p.m_DefChara.m_bbInherit), Zeros(37));
}

TEST(PrjOptionFile, DamagedFilesChangeNothing) {
    PrjFile f{125};
    f.path = "keep.exe";
    f.lists = {Zeros(11), Zeros(37), Zeros(13), Zeros(11), Zeros(37), Zeros(13), Zeros(11), Zeros(37), Zeros(13)};
    const Bytes good = PrjImage(f);
    // The first cut leaves just the version number. Later ones end inside every larger part, so
    // the path and the entries may already have been read when the failure comes, and still
    // nothing may reach p.
    for (size_t cut = 4; cut < good.v.size(); cut += 5) {
        SCOPED_TRACE(cut);
        cEdPrjOption p;
        p.m_GamePath = "mine.exe";
        p.m_DefChara.m_Hp = 321;
        p.m_DefInheritCheck[4].At(0) = 0;
        Bytes bad;
        bad.v.assign(good.v.begin(), good.v.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(LoadPrj(p, bad));
        EXPECT_EQ(p.m_GamePath, "mine.exe");
        EXPECT_EQ(p.m_DefChara.m_Hp, 321);
        EXPECT_EQ(p.m_DefInheritCheck[4].At(0), 0);
        EXPECT_EQ(p.m_DefInheritCheck[4].Size(), 37u);
    }
}

TEST(PrjOptionFile, FuzzSeeds) {
    if (!SeedRoot()) GTEST_SKIP() << "VX_FUZZ_SEED_DIR not set";
    // The versions cover different layouts: six lists without entries, placements without entries,
    // both together, and the current form.
    for (int v : {60, 100, 125, 511}) {
        PrjFile f{v};
        f.path = "Game.exe";
        // List lengths as the versions store them: 10, 30 and 12 for version 60, and 11, 37 and 13
        // for the others.
        const int b = v < 88 ? 10 : 11, c = v < 81 ? 30 : 37, i = v < 88 ? 12 : 13;
        f.lists = {Zeros(b), Ones(c), Zeros(i), Ones(b), Zeros(c), Ones(i), Zeros(b), Ones(c), Zeros(i)};
        f.chara.values = {{13, 1}};
        WriteSeed("fuzz_prj_option", "v" + std::to_string(v), PrjImage(f));
    }
}

}  // namespace
