// Writes the fuzzers' seed files from the test fixtures when VX_FUZZ_SEED_DIR names a folder
// (fuzz/corpus); does nothing otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data/database.h"
#include "tests/data/data_bytes.h"
#include "tests/data/database_fixtures.h"
#include "tests/data/flow_fixture.h"

namespace {

// Builds the starting inputs of two fuzzers from the fixture bodies, one file per input, in a
// subfolder for each fuzzer under the given root. A table input is one byte with the table number
// followed by a table file; a flow input is a 32-bit version followed by one flow body. Seed makes
// the folder before it writes, and a folder that already exists is no error.
void Seed(const std::string& dir, const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(dir);
    PutFile(dir + "/" + name, bytes.v);
}

TEST(FuzzSeeds, WriteWhenAsked) {
    const char* root = std::getenv("VX_FUZZ_SEED_DIR");
    // An empty value counts as unset; otherwise the folders below would start at the root of the
    // file system.
    if (!root || !*root) GTEST_SKIP() << "VX_FUZZ_SEED_DIR not set";
    const std::string tables = std::string(root) + "/fuzz_database_table";
    const std::vector<Bytes> defaults = DefaultTableFiles();
    for (int t = 0; t < kDatabaseTables; ++t) Seed(tables, "default_" + std::to_string(t), Bytes().u8(t).cat(defaults[t]));
    // Old versions: an animation set of 118, effects of 510 with roughness fixes, a picture of 150.
    Seed(tables, "animeset_118", Bytes().u8(kTableAnimeSet).i32(118).i32(1).i32(2).i32(4).i32(8).i32(1).str("set").i32(2)
                                     .cat(AnimeBody(0, 1, 0, "a", {FrameBody(1, 2, 1)})).cat(AnimeBody(0, 1, 0, "b", {})));
    Seed(tables, "anime_54", Bytes().u8(kTableAnime).i32(54).i32(1).i32(0).i32(1).str("x").i32(1).cat(FrameBody(5, 7, 1)));
    Seed(tables, "charaeffect_510", Bytes().u8(kTableCharaEffect).i32(510).i32(2).cat(EffectKindBody(4)).cat(EffectKindBody(10)));
    Seed(tables, "screffect_510", Bytes().u8(kTableScrEffect).i32(510).i32(2).cat(EffectKindBody(7)).cat(EffectKindBody(6)));
    Seed(tables, "picture_150", Bytes().u8(kTablePicture).i32(150).i32(1).i32(0).i32(2).str("p").str("bmp\\picture\\p.bmp"));
    Seed(tables, "sword_137", Bytes().u8(kTableSwordType).i32(137).i32(1).i32(0).i32(3).str("s").str("l").str("r").i32(1)
                                  .i32(8).i32(-3).i32(4).i32(2).i32(10).i32(20).i32(30).i32(40).i32(6).i32(0));

    const std::string flows = std::string(root) + "/fuzz_flow";
    Seed(flows, "default", Bytes().i32(511).cat(FlowBody(FlowSpec())));
    Seed(flows, "rich", Bytes().i32(511).cat(RichFlow()));
    // The body bytes are those of "rich"; only the version in front differs, so the 511 layout is
    // met under an older number.
    Seed(flows, "rich_150", Bytes().i32(150).cat(RichFlow()));
    // Depth 4 gives three flows that each hold one command, around one default flow.
    Seed(flows, "nested_4", Bytes().i32(511).cat(NestedFlow(4)));
    CmdSpec status;
    status.kind = kCmdStatus;
    status.params = {0, 0, 0, 0, 10, 0, 2, 0, 0, 0, 0, 0, 0, 9};
    CmdSpec target;
    target.kind = kCmdTarget;
    // CommandBody writes the number of parameters ahead of them, so these lists of 14 and 9 need
    // no padding.
    target.params = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    FlowSpec old;
    old.trigger = 11;
    old.group = 3;
    old.commands = {CommandBody(status), CommandBody(target)};
    Seed(flows, "old_120", Bytes().i32(120).cat(FlowBody(old)));
}

}  // namespace
