// The marks of the project files that could not be read at start (System.dat, PrjOption.dat,
// WorldMap.dat and the common palette, alone and together): each file is marked as standing in
// until its own reader has read it; a read that fails again (a save the author asks for while the
// file is still held) lifts nothing, and the read of one file never lifts another's mark. A stage
// saved at every step keeps its references into the common palette while that stands in. And the
// common palette read again while it stands in checks its entries against itself, as at start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/core/read_failure.h"
#include "data/common_palette.h"
#include "data/damaged_files.h"
#include "data/data_context.h"
#include "data/project_files.h"
#include "data/stage.h"
#include "tests/data/data_bytes.h"
#include "tests/data/stand_in_fixture.h"
#ifdef _WIN32
#include "tests/common/held_file.h"
#endif

using vxtest::kStandInRef;

namespace {

std::string PathOf(const cProjectPaths& paths, int file) {
    switch (file) {
    case kStandInSystem: return paths.system[0];
    case kStandInCommonPalette: return paths.commonPalette[0];
    case kStandInPrjOption: return paths.prjOption[0];
    default: return paths.worldMap[0];
    }
}

// The program's list of the files it could not read at start, emptied whatever the test asserted.
struct SessionList {
    explicit SessionList(const cProjectFileReport& report) {
        for (const cProjectFileReport::Unread& u : report.unread) DamagedFiles().RememberUnread(u.file, u.why, u.load);
    }
    ~SessionList() { DamagedFiles().Clear(); }
};

// Reads a file of the session's list again as a save the author asks for does: 1 when it now read.
int ReadAgain(const std::string& path, vx::ReadFailure* why) {
    const cDamagedFiles::Entry* entry = DamagedFiles().Find(path);
    return entry ? LoadAndTellWhy(entry->reload, path, why) : -1;
}

// A stage 4 x 4 whose block (1, 0) is tied to the author's common block 5, as saved.
void TiedStage(cEdStage& stage, const cEdCommonPalette& common) {
    stage.SetSize(4, 4, 0, 0);
    cEdBlock& b = stage.m_BlockLayer.At(1);
    b = common.m_Blocks.At(kStandInRef);
    vxtest::InheritFromCommon(b);
}

// The stage loaded, one block painted in cell (0, 0) and saved: its bytes.
std::vector<uint8_t> PaintAndSave(cEdStage& stage, const std::string& path) {
    if (!stage.Load(path.c_str())) return {};
    cEdBlock b;
    b.m_Graphic = 9;
    stage.m_BlockLayer.At(0) = b;
    if (!stage.Save(path.c_str())) return {};
    return FileBytes(path);
}

struct MarkCase {
    const char* name;
    std::vector<int> files;  // in the order they are loaded
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class StandInMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(StandInMarks, EachFileLiftsItsOwnMarkOnlyOnceItReads) {
    const MarkCase& c = GetParam();
    const std::string root = FreshDir(std::string("stand_in_marks_") + c.name);
    const cProjectPaths paths = vxtest::StandInFolders(root);
    const std::string stagePath = root + "data/stg4/tied.stg4_511";
    // The author's files: the default block tied to common block 5, a system and a world map of
    // their own; the stage as saved with everything read.
    std::vector<uint8_t> expected;
    {
        vxtest::StandInProject p;
        LoadProjectRecords(p.Refs(), paths, nullptr);
        vxtest::InheritFromCommon(p.options.m_DefBlock);
        ASSERT_TRUE(p.options.Save(paths.prjOption[0].c_str()));
        p.system.m_Title = "作者のタイトル";
        ASSERT_TRUE(p.system.Save(paths.system[0].c_str()));
        p.worldMap.m_Name = "作者のワールド";
        ASSERT_TRUE(p.worldMap.Save(paths.worldMap[0].c_str()));
        TiedStage(p.stage, p.common);
        ASSERT_TRUE(p.stage.Save(stagePath.c_str()));
        expected = PaintAndSave(p.stage, stagePath);
        ASSERT_FALSE(expected.empty());
    }
    uint32_t marks = 0;
    std::vector<std::vector<uint8_t>> bytes;
    for (int f : c.files) {
        marks |= StandInBit(f);
        bytes.push_back(vxtest::PutOutOfReach(PathOf(paths, f)));
    }

    vxtest::StandInProject p;
    cProjectFileReport report;
    LoadProjectRecords(p.Refs(), paths, &report);
    ASSERT_EQ(report.unread.size(), c.files.size());
    for (size_t i = 0; i < c.files.size(); ++i) EXPECT_EQ(report.unread[i].file, PathOf(paths, c.files[i]));
    EXPECT_EQ(ProjectDataContext().standIns, marks);
    EXPECT_EQ(vxtest::FirstDifference(PaintAndSave(p.stage, stagePath), expected), "same");
    const SessionList session(report);

    // The last loaded first: the project options read while the common palette still stands in.
    for (size_t k = c.files.size(); k-- > 0;) {
        const int file = c.files[k];
        const std::string path = PathOf(paths, file);
        SCOPED_TRACE(path);
        // A save the author asks for while the file still cannot be read (held by another program
        // where the system can hold it, else still a folder): refused, every mark kept, and the
        // next stage save keeps its references.
        {
#ifdef _WIN32
            vxtest::PutBack(path, bytes[k]);
            vxtest::HeldFile held(path, 0);
            ASSERT_TRUE(held.Held());
#endif
            vx::ReadFailure why = vx::ReadFailure::kNone;
            EXPECT_EQ(ReadAgain(path, &why), 0);
            EXPECT_TRUE(vx::CouldNotRead(why)) << int(why);
        }
        EXPECT_EQ(ProjectDataContext().standIns, marks) << "a read that failed lifted a mark";
        EXPECT_EQ(vxtest::FirstDifference(PaintAndSave(p.stage, stagePath), expected), "same")
            << "the stage saved after a read that failed";

        // The file reads: its own mark is lifted, no other.
        vxtest::PutBack(path, bytes[k]);
        vx::ReadFailure why = vx::ReadFailure::kNone;
        ASSERT_EQ(ReadAgain(path, &why), 1);
        marks &= ~StandInBit(file);
        EXPECT_EQ(ProjectDataContext().standIns, marks);
        EXPECT_EQ(vxtest::FirstDifference(PaintAndSave(p.stage, stagePath), expected), "same");
    }
    // The author's files, each read into its record.
    EXPECT_EQ(p.system.m_Title, "作者のタイトル");
    EXPECT_EQ(p.worldMap.m_Name, "作者のワールド");
    EXPECT_EQ(p.options.m_DefBlock.m_InheritKind, 1);
    EXPECT_EQ(p.options.m_DefBlock.m_InheritIndex, kStandInRef);
    EXPECT_EQ(p.common.m_Blocks.Size(), vxtest::kAuthorCount);
}

INSTANTIATE_TEST_SUITE_P(
    EachFile, StandInMarks,
    ::testing::Values(MarkCase{"System", {kStandInSystem}}, MarkCase{"PrjOption", {kStandInPrjOption}},
                      MarkCase{"WorldMap", {kStandInWorldMap}},
                      MarkCase{"System_and_CommonPalette", {kStandInSystem, kStandInCommonPalette}},
                      MarkCase{"CommonPalette_and_PrjOption", {kStandInCommonPalette, kStandInPrjOption}},
                      MarkCase{"CommonPalette_and_WorldMap", {kStandInCommonPalette, kStandInWorldMap}},
                      MarkCase{"all_four",
                               {kStandInSystem, kStandInCommonPalette, kStandInPrjOption, kStandInWorldMap}}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// The common palette's own entries refer to one another: blocks tied to other blocks with their
// flags set, a block's obtained item, a chara's summons and item gets, inside the palette and past
// its end. Read again while the palette stands in (the project's context marks it), it reads as it
// reads at start: the flags cleared with the values as the file held them, each reference checked
// against the palette being read, those inside kept and those past its end repaired.
TEST(StandInCommonPalette, ReadAgainItChecksItsEntriesAgainstItself) {
    cEdCommonPalette file;
    vxtest::MakeAuthorCommon(file);
    vxtest::InheritFromCommon(file.m_Blocks.At(3), 5);
    file.m_Blocks.At(3).m_Graphic = 33;  // its own value, not block 5's
    vxtest::InheritFromCommon(file.m_Blocks.At(4), 9);
    for (int b : {2, 6}) {
        file.m_Blocks.At(b).m_ItemPalette = 1;
        file.m_Blocks.At(b).m_ItemIndex = static_cast<int16_t>(b == 2 ? 6 : 9);
    }
    std::vector<cEdCommand>& commands = [&file]() -> std::vector<cEdCommand>& {
        file.m_Charas.At(2).m_Flows.Resize(1);
        return file.m_Charas.At(2).m_Flows.At(0).m_Commands.Std();
    }();
    for (int kind : {int(kCmdSummonBlock), int(kCmdSummonChara), int(kCmdSummonItem), int(kCmdItemGet)})
        for (int index : {6, 9}) {
            cEdCommand cmd;
            cmd.InitNew(0, kind);
            if (kind == kCmdItemGet) {
                cmd.m_Params.At(0) = 0;
                cmd.m_Params.At(1) = index;
            } else {
                cmd.m_lpShot->m_SummonPalette = 0;
                cmd.m_lpShot->m_SummonIndex = static_cast<int16_t>(index);
            }
            commands.push_back(cmd);
        }
    // The file as it holds them: each list written entry by entry (an entry checks nothing against
    // a palette that is not known).
    Bytes image;
    {
        cDataWriter w;
        w.WriteInt32(0);  // no numeric field
        w.WriteInt32(0);  // no string
        auto list = [&w](auto& entries) {
            w.WriteCount(entries.Size());
            for (auto& e : entries) e.Write(w);
        };
        list(file.m_Blocks);
        list(file.m_Charas);
        list(file.m_Items);
        image.cat(w.Data());
    }

    // Read with the project's context holding another palette of 2 entries as the common palette,
    // known, then marked as standing in.
    cEdDatabase db;
    vxtest::MakeAuthorDatabase(db);
    cEdCommonPalette other;
    vxtest::MakeStandInCommon(other);
    std::vector<uint8_t> written[2];
    for (int marked = 0; marked < 2; ++marked) {
        SCOPED_TRACE(marked ? "standing in" : "known");
        cDataContext ctx;
        ctx.database = &db;
        ctx.common = {&other.m_Blocks, &other.m_Charas, &other.m_Items};
        ctx.standIns = marked ? StandInBit(kStandInCommonPalette) : 0;
        cDataContextScope scope(ctx);
        cEdCommonPalette read;
        ASSERT_TRUE(ReadImage(read, CurrentVersion, image));
        const cEdBlock& tied = read.m_Blocks.At(3);
        EXPECT_EQ(tied.m_InheritKind, 1);
        EXPECT_EQ(tied.m_InheritIndex, 5);
        EXPECT_EQ(tied.m_Graphic, 33);
        EXPECT_EQ(tied.m_bbInherit.At(2), 0);
        EXPECT_EQ(read.m_Blocks.At(4).m_InheritKind, 0) << "a source past the end is kept";
        EXPECT_EQ(read.m_Blocks.At(2).m_ItemIndex, 6);
        EXPECT_EQ(read.m_Blocks.At(6).m_ItemPalette, 0) << "an obtained item past the end is kept";
        const auto& cmds = read.m_Charas.At(2).m_Flows.At(0).m_Commands;
        ASSERT_EQ(cmds.Size(), 8u);
        for (int k = 0; k < 8; ++k) {
            const cEdCommand& cmd = cmds.At(k);
            const int index = cmd.m_Kind == kCmdItemGet ? cmd.m_Params.At(1) : cmd.m_lpShot->m_SummonIndex;
            EXPECT_EQ(index, k % 2 ? 1 : 6) << "command " << k;
        }
        // Written as the program writes it: the project's common palette is then this one.
        cDataContextScope asCommon(read.AsCommon(ctx));
        written[marked] = BodyOf(read);
    }
    EXPECT_EQ(vxtest::FirstDifference(written[1], written[0]), "same");
}

}  // namespace
