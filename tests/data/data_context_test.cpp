// References into a project file that could not be read at start: the record of that file holds a
// stand-in until the file reads, and nothing that refers into it is repaired, clamped or re-tied
// against the stand-in meanwhile. A stage saved then has the bytes it would have had with the file
// read; once the file reads, the references resolve against it as usual.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "data/common_palette.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/prj_option.h"
#include "data/project_files.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/world_map.h"
#include "tests/data/data_bytes.h"
#include "tests/data/stand_in_fixture.h"

namespace {

using vxtest::FirstDifference;
using vxtest::InheritFromCommon;
using vxtest::kAuthorCount;
using vxtest::StandInProject;
constexpr int kRef = vxtest::kStandInRef;

// A placed chara that is not the hero, with one flow of one command of `kind`.
cEdChara CharaWith(int kind, const std::function<void(cEdCommand&)>& set) {
    cEdChara c;
    c.m_Graphic = 3;
    c.m_Control = 1;
    c.m_Flows.Resize(1);
    c.m_Flows.At(0).m_Commands.Resize(1);
    cEdCommand& cmd = c.m_Flows.At(0).m_Commands.At(0);
    cmd.InitNew(0, kind);
    set(cmd);
    return c;
}

const cEdCommand& FirstCommand(const cEdStage& s) { return s.m_CharaLayer.At(1).m_Flows.At(0).m_Commands.At(0); }

// One kind of reference a stage holds into another file: the file (StandInFile or DatabaseTable),
// how the stage gets the reference (cell (1, 0) of a layer, or the stage itself) and where it is.
struct RefCase {
    const char* name;
    int file;
    std::function<void(cEdStage&)> place;
    std::function<int(const cEdStage&)> ref;
};

const std::vector<RefCase>& Cases() {
    static const std::vector<RefCase> cases = {
        {"common palette", kStandInCommonPalette,
         [](cEdStage& s) {
             cEdBlock b;
             b.m_Graphic = 77;
             InheritFromCommon(b);
             s.m_BlockLayer.At(1) = b;
             s.m_BlockPalette.Resize(2);
             s.m_BlockPalette.At(1).m_Graphic = 77;
             InheritFromCommon(s.m_BlockPalette.At(1));
             cEdItem item;
             item.m_Graphic = 46;
             InheritFromCommon(item);
             s.m_ItemLayer.At(1) = item;
             // A summon of common block 5, checked against the common palette's size.
             s.m_CharaLayer.At(1) = CharaWith(kCmdSummonBlock, [](cEdCommand& c) {
                 c.m_lpShot->m_SummonPalette = 0;
                 c.m_lpShot->m_SummonIndex = kRef;
             });
         },
         [](const cEdStage& s) {
             const bool tied = s.m_BlockLayer.At(1).m_InheritKind == 1 && s.m_BlockPalette.At(1).m_InheritKind == 1 &&
                               s.m_ItemLayer.At(1).m_InheritKind == 1;
             return tied && FirstCommand(s).m_lpShot->m_SummonIndex == kRef ? s.m_BlockLayer.At(1).m_InheritIndex : -1;
         }},
        {"Bgm", kTableBgm, [](cEdStage& s) { s.m_Bgm = kRef; }, [](const cEdStage& s) { return int(s.m_Bgm); }},
        {"Bmp_CharaExc", kTableBmpCharaExc,
         [](cEdStage& s) {
             s.m_CharaLayer.At(1).m_Graphic = kRef;
             s.m_CharaLayer.At(1).m_GraphicKind = 4;
             s.m_CharaLayer.At(1).m_Control = 1;
         },
         [](const cEdStage& s) { return int(s.m_CharaLayer.At(1).m_Graphic); }},
        {"AnimeSet", kTableAnimeSet,
         [](cEdStage& s) {
             s.m_CharaLayer.At(1).m_Graphic = 3;
             s.m_CharaLayer.At(1).m_Control = 1;
             s.m_CharaLayer.At(1).m_AnimeSet = kRef;
         },
         [](const cEdStage& s) { return int(s.m_CharaLayer.At(1).m_AnimeSet); }},
        {"CharaEffect", kTableCharaEffect,
         [](cEdStage& s) {
             s.m_CharaLayer.At(1).m_Graphic = 3;
             s.m_CharaLayer.At(1).m_Control = 1;
             s.m_CharaLayer.At(1).m_StartEffect = kRef;
         },
         [](const cEdStage& s) { return int(s.m_CharaLayer.At(1).m_StartEffect); }},
        {"Effect", kTableEffect,
         [](cEdStage& s) {
             s.m_CharaLayer.At(1).m_Graphic = 3;
             s.m_CharaLayer.At(1).m_Control = 1;
             s.m_CharaLayer.At(1).m_BodyEffect = kRef;
         },
         [](const cEdStage& s) { return int(s.m_CharaLayer.At(1).m_BodyEffect); }},
        {"Sound", kTableSound,
         [](cEdStage& s) {
             s.m_ItemLayer.At(1).m_Graphic = 3;
             s.m_ItemLayer.At(1).m_Sound = kRef;
         },
         [](const cEdStage& s) { return int(s.m_ItemLayer.At(1).m_Sound); }},
        {"Anime", kTableAnime,
         [](cEdStage& s) { s.m_CharaLayer.At(1) = CharaWith(kCmdWait, [](cEdCommand& c) { c.m_Anime = kRef; }); },
         [](const cEdStage& s) { return int(FirstCommand(s).m_Anime); }},
        {"SwordType", kTableSwordType,
         [](cEdStage& s) {
             s.m_CharaLayer.At(1) = CharaWith(kCmdSword, [](cEdCommand& c) { c.m_lpShot->m_MoveType = kRef; });
         },
         [](const cEdStage& s) {
             // The type, and the time the type's positions take.
             return FirstCommand(s).m_Time == 30 ? int(FirstCommand(s).m_lpShot->m_MoveType) : -1;
         }},
        {"ScrEffect", kTableScrEffect,
         [](cEdStage& s) { s.m_CharaLayer.At(1) = CharaWith(kCmdScrEffect, [](cEdCommand& c) { c.m_Params.At(0) = kRef; }); },
         [](const cEdStage& s) { return int(FirstCommand(s).m_Params.At(0)); }},
        {"Picture", kTablePicture,
         [](cEdStage& s) { s.m_CharaLayer.At(1) = CharaWith(kCmdPicture, [](cEdCommand& c) { c.m_Params.At(0) = kRef; }); },
         [](const cEdStage& s) { return int(FirstCommand(s).m_Params.At(0)); }},
    };
    return cases;
}

std::string TargetOf(const cProjectPaths& paths, int file) {
    if (file == kStandInCommonPalette) return paths.commonPalette[0];
    return cEdDatabase::TablePath(paths.databaseDir[0].c_str(), file);
}

// What the author does: one block painted in cell (0, 0).
void Paint(cEdStage& stage) {
    cEdBlock b;
    b.m_Graphic = 9;
    stage.m_BlockLayer.At(0) = b;
}

class StandInRefs : public ::testing::TestWithParam<size_t> {};

// The stage is made and saved with every file read, then loaded and saved again with the target
// file out of reach (a folder in its place): the bytes are those of the same edit with the file
// read. Then the file reads again: the mark is lifted and the reference resolves against it.
TEST_P(StandInRefs, AStageKeepsItsReferenceIntoAFileThatCouldNotBeRead) {
    const RefCase& c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    const std::string root = FreshDir(std::string("stand_in_") + std::to_string(GetParam()));
    const cProjectPaths paths = vxtest::StandInFolders(root);
    const std::string stagePath = root + "data/stg4/refs.stg4_511";
    const std::string target = TargetOf(paths, c.file);

    std::vector<uint8_t> expected;
    {
        StandInProject p;
        cProjectFileReport report;
        LoadProjectRecords(p.Refs(), paths, &report);
        ASSERT_TRUE(report.unread.empty());
        p.stage.SetSize(4, 4, 0, 0);
        c.place(p.stage);
        ASSERT_TRUE(p.stage.Save(stagePath.c_str()));
        ASSERT_TRUE(p.stage.Load(stagePath.c_str()));
        ASSERT_EQ(c.ref(p.stage), kRef) << "the fixture's reference does not hold with the file read";
        Paint(p.stage);
        const std::string asRead = root + "as_read.stg4_511";
        ASSERT_TRUE(p.stage.Save(asRead.c_str()));
        expected = FileBytes(asRead);
    }

    const std::vector<uint8_t> targetBytes = vxtest::PutOutOfReach(target);
    StandInProject p;
    cProjectFileReport report;
    LoadProjectRecords(p.Refs(), paths, &report);
    ASSERT_EQ(report.unread.size(), 1u);
    EXPECT_EQ(report.unread[0].file, target);
    EXPECT_EQ(ProjectDataContext().standIns, StandInBit(c.file));
    ASSERT_TRUE(p.stage.Load(stagePath.c_str()));
    EXPECT_EQ(c.ref(p.stage), kRef) << "changed at load";
    Paint(p.stage);
    ASSERT_TRUE(p.stage.Save(stagePath.c_str()));
    EXPECT_EQ(FirstDifference(FileBytes(stagePath), expected), "same") << "the save rewrote the stage against the stand-in";
    EXPECT_EQ(c.ref(p.stage), kRef);

    // The file reads again (as a save the author asks for reads it): the references resolve.
    vxtest::PutBack(target, targetBytes);
    ASSERT_EQ(report.unread[0].load(target.c_str()), 1);
    EXPECT_EQ(ProjectDataContext().standIns, 0u);
    if (c.file == kStandInCommonPalette) {
        // Inherited again from the author's block 5.
        p.common.m_Blocks.At(kRef).m_Graphic = 78;
        p.stage.RefreshBlockInherit();
        EXPECT_EQ(p.stage.m_BlockLayer.At(1).m_Graphic, 78);
        p.common.m_Blocks.At(kRef).m_Graphic = 77;
        p.stage.RefreshBlockInherit();
    } else {
        EXPECT_EQ(CurrentDataContext().TableBound(c.file), kAuthorCount);
    }
    p.stage.Validate();
    EXPECT_EQ(c.ref(p.stage), kRef);
    ASSERT_TRUE(p.stage.Save(stagePath.c_str()));
    EXPECT_EQ(FirstDifference(FileBytes(stagePath), expected), "same");
}

INSTANTIATE_TEST_SUITE_P(EachKind, StandInRefs, ::testing::Range<size_t>(0, 11),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = Cases()[info.param].name;
                             for (char& ch : name)
                                 if (ch == ' ' || ch == '_') ch = 'X';
                             return name;
                         });

// The files loaded after an unread one keep their references into it: the system's music into the
// Bgm table, the project options' default entries into the database and the common palette. They
// are not written meanwhile; once the files read, the same references are checked as usual.
TEST(StandInRefsOfProjectFiles, SystemAndDefaultEntriesKeepTheirReferences) {
    const cProjectPaths paths = vxtest::StandInFolders(FreshDir("stand_in_project_files"));
    {
        StandInProject p;
        LoadProjectRecords(p.Refs(), paths, nullptr);
        p.system.m_Music.At(1) = kRef;
        ASSERT_TRUE(p.system.Save(paths.system[0].c_str()));
        p.options.m_DefChara.m_AnimeSet = kRef;
        InheritFromCommon(p.options.m_DefBlock);
        ASSERT_TRUE(p.options.Save(paths.prjOption[0].c_str()));
    }
    const std::string bgm = cEdDatabase::TablePath(paths.databaseDir[0].c_str(), kTableBgm);
    const std::string sets = cEdDatabase::TablePath(paths.databaseDir[0].c_str(), kTableAnimeSet);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> back;
    for (const std::string& f : {bgm, sets, paths.commonPalette[0]}) back.push_back({f, vxtest::PutOutOfReach(f)});
    StandInProject p;
    cProjectFileReport report;
    LoadProjectRecords(p.Refs(), paths, &report);
    ASSERT_EQ(report.unread.size(), 3u);
    EXPECT_EQ(p.system.m_Music.At(1), kRef);
    EXPECT_EQ(p.options.m_DefChara.m_AnimeSet, kRef);
    EXPECT_EQ(p.options.m_DefBlock.m_InheritKind, 1);
    EXPECT_EQ(p.options.m_DefBlock.m_InheritIndex, kRef);
    // A stage palette padded meanwhile takes the default entry with its references as they are.
    p.stage.m_CharaPalette.Resize(1);
    p.stage.Validate();
    EXPECT_EQ(p.stage.m_CharaPalette.At(1).m_AnimeSet, kRef);

    for (const auto& f : back) vxtest::PutBack(f.first, f.second);
    for (cProjectFileReport::Unread& u : report.unread) ASSERT_EQ(u.load(u.file.c_str()), 1) << u.file;
    EXPECT_EQ(ProjectDataContext().standIns, 0u);
    p.system.ClampBgmIndexes();
    EXPECT_EQ(p.system.m_Music.At(1), kRef);  // within the author's 7 entries
}

// What the rule leaves alone: a reference outside a table that was read is still repaired, and a
// stand-in bounds nothing of another table.
TEST(StandInRefsOfProjectFiles, OnlyTheUnreadFileIsUnbounded) {
    cEdDatabase db;  // the least counts
    cDataContext ctx;
    ctx.database = &db;
    ctx.standIns = StandInBit(kTableBgm) | StandInBit(kStandInCommonPalette);
    EXPECT_EQ(ctx.TableBound(kTableBgm), UINT_MAX);
    EXPECT_EQ(ctx.TableBound(kTableSound), 2u);
    CheckedVector<cEdBlock> common;
    common.Resize(2);
    ctx.common.blocks = &common;
    EXPECT_EQ(ctx.Palette<cEdBlock>(1), nullptr);
    EXPECT_EQ(ctx.Counts().block[0], UINT_MAX);
    cEdItem item;
    item.m_Graphic = 1;
    item.m_Sound = kRef;
    InheritFromCommon(item);
    item.Validate(ctx);
    EXPECT_EQ(item.m_Sound, 0);  // Sound.dat was read: repaired
    EXPECT_EQ(item.m_InheritKind, 1);
    ctx.standIns = 0;
    CheckedVector<cEdItem> items;
    items.Resize(2);
    ctx.common.items = &items;
    item.Validate(ctx);
    EXPECT_EQ(item.m_InheritKind, 0);  // read: the reference outside it is cut as before
}

}  // namespace
