// Building a new stage from a template and a palette mode: the newest numbered template file,
// the four palette modes, the built-in new stage, and every failure leaving the stage as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "data/common_palette.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "stage_editor/logic/new_stage_build.h"
#include "stage_editor/logic/palette_entry_ops.h"

namespace {

std::string TempPath(const std::string& name) { return ::testing::TempDir() + "new_stage_" + name; }

void Truncate(const std::string& path, size_t keep) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(vx::ReadWholeFile(path.c_str(), bytes));
    ASSERT_GT(bytes.size(), keep);
    bytes.resize(keep);
    ASSERT_TRUE(vx::WriteFileReplacing(path.c_str(), bytes.data(), bytes.size()));
}

template <class T>
void Named(CheckedVector<T>& palette, int count, const char* prefix) {
    palette.Resize(static_cast<unsigned>(count), T());
    for (int i = 1; i < count; ++i) {
        palette.At(i).m_Name = prefix + std::to_string(i);
        palette.At(i).m_Graphic = static_cast<int16_t>(i);
    }
}

class NewStageBuild : public ::testing::Test {
protected:
    void SetUp() override {
        // The current stage: 33 x 17 with a block palette of 3 entries; any failed build keeps it.
        current.SetDefaults();
        current.SetSize(33, 17, 0, 0);
        Named(current.m_BlockPalette, 3, "current");
        current.Validate();
        before = current;

        // Two numbered files of one template: the newer one (305) is 40 wide.
        cEdStage t;
        t.SetDefaults();
        t.SetSize(30, 15, 0, 0);
        ASSERT_EQ(t.Save(TempPath("tmpl.stg4_300").c_str()), 1);
        t.SetSize(40, 16, 0, 0);
        Named(t.m_CharaPalette, 4, "template");
        ASSERT_EQ(t.Save(TempPath("tmpl.stg4_305").c_str()), 1);
        templateCharas = t.m_CharaPalette.Size();

        Named(common.m_Blocks, 5, "cb");
        Named(common.m_Charas, 4, "cc");
        Named(common.m_Items, 3, "ci");

        // A palette file with 6 items.
        cEdStage p;
        p.SetDefaults();
        Named(p.m_ItemPalette, 6, "file");
        ASSERT_EQ(p.SavePalettes(TempPath("pal.plt4").c_str()), 1);
    }

    NewStageResult Build(const std::string& tmpl, int mode, const std::string& palette = "") {
        cNewStageRequest r;
        r.templatePath = tmpl;
        r.paletteMode = mode;
        r.paletteFile = palette;
        templateFile.clear();
        return BuildNewStage(current, r, common, options, &templateFile);
    }

    cEdStage current, before;
    cEdCommonPalette common;
    cEdPrjOption options;
    unsigned templateCharas = 0;
    std::string templateFile;  // the numbered template file the last build tried
};

TEST_F(NewStageBuild, TemplateTypedWithAnOlderNumberLoadsTheNewestFile) {
    ASSERT_EQ(Build(TempPath("tmpl.stg4_300"), kNewStageKeepPalette), kNewStageBuilt);
    EXPECT_EQ(current.m_Width, 40);
    EXPECT_EQ(current.m_Height, 16);
    // Mode 0: the template's palettes stay.
    EXPECT_EQ(current.m_CharaPalette.Size(), templateCharas);
    EXPECT_EQ(current.m_CharaPalette.At(3).m_Name, "template3");
}

TEST_F(NewStageBuild, PaletteModes) {
    // Mode 1: the reserved entry and the project's default record as entry 1.
    ASSERT_EQ(Build(TempPath("tmpl.stg4_305"), kNewStageEmptyPalette), kNewStageBuilt);
    EXPECT_EQ(current.m_BlockPalette.Size(), 2u);
    EXPECT_EQ(current.m_CharaPalette.Size(), 2u);
    EXPECT_EQ(current.m_ItemPalette.Size(), 2u);
    EXPECT_NE(current.m_CharaPalette.At(1).m_Name, "template1");

    // Mode 2 is covered by its own test below.

    // Mode 3: the palettes of the file.
    ASSERT_EQ(Build(TempPath("tmpl.stg4_305"), kNewStagePaletteFile, TempPath("pal.plt4")), kNewStageBuilt);
    ASSERT_EQ(current.m_ItemPalette.Size(), 6u);
    EXPECT_EQ(current.m_ItemPalette.At(5).m_Name, "file5");
    EXPECT_EQ(current.m_Width, 40);
}

// Mode 2: n entries each, copies of the common entries; entry i gets the project's inheritance of
// a new stage palette entry ("ステージ") with number i, as the stage palette window's data count
// gives the entries it adds: the default "継承しない" makes plain copies, "コモンパレット" makes
// entry i inherit from common entry i.
TEST_F(NewStageBuild, CommonPaletteCopyTakesTheProjectsStageEntryInheritance) {
    for (int source : {0, 1}) {
        SCOPED_TRACE(source);
        for (int kind = 0; kind < kEntryKinds; ++kind) {
            options.m_InheritSource[cEdPrjOption::ListIndex(kInheritNewStageEntry, kind)] = source;
            options.m_DefInheritCheck[cEdPrjOption::ListIndex(kInheritNewStageEntry, kind)].At(0) = 1;
        }
        ASSERT_EQ(Build(TempPath("tmpl.stg4_305"), kNewStageCommonPalette), kNewStageBuilt);
        ASSERT_EQ(current.m_BlockPalette.Size(), 5u);
        ASSERT_EQ(current.m_CharaPalette.Size(), 4u);
        ASSERT_EQ(current.m_ItemPalette.Size(), 3u);
        EXPECT_EQ(current.m_BlockPalette.At(0).m_InheritKind, 0);
        EXPECT_EQ(current.m_BlockPalette.At(0).m_Graphic, 0);
        for (int i = 1; i < 5; ++i) {
            const cEdBlock& b = current.m_BlockPalette.At(i);
            EXPECT_EQ(b.m_InheritKind, source) << i;
            EXPECT_EQ(b.m_InheritIndex, i) << i;
            EXPECT_EQ(b.m_bbInherit.At(0), 1) << i;
            EXPECT_EQ(b.m_Name, "cb" + std::to_string(i));
            EXPECT_EQ(b.m_Graphic, i);
        }
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(current.m_CharaPalette.At(i).m_InheritKind, source) << i;
            EXPECT_EQ(current.m_CharaPalette.At(i).m_InheritIndex, i) << i;
        }
        for (int i = 1; i < 3; ++i) EXPECT_EQ(current.m_ItemPalette.At(i).m_InheritKind, source) << i;

        // The stage palette window's insertion gives its new entry the same source and flags.
        cEdStage counted = current;
        cDataContext outer = CurrentDataContext();
        outer.common.blocks = &common.m_Blocks;
        outer.common.charas = &common.m_Charas;
        outer.common.items = &common.m_Items;
        outer.options = &options;
        cDataContextScope scope(counted.AsStage(outer));
        cPaletteRef<cEdBlock> ref = {&counted.m_BlockPalette, 1};
        cStageDoc doc;
        ASSERT_EQ(InsertNewEntry(doc, ref, 2, CurrentDataContext()), 2);
        const cEdBlock& added = counted.m_BlockPalette.At(2);
        EXPECT_EQ(added.m_InheritKind, current.m_BlockPalette.At(2).m_InheritKind);
        EXPECT_EQ(added.m_InheritIndex, 2);
        EXPECT_TRUE(added.m_bbInherit == current.m_BlockPalette.At(2).m_bbInherit);
    }
}

TEST_F(NewStageBuild, EmptyTemplateGivesTheBuiltInStage) {
    ASSERT_EQ(Build("", kNewStageKeepPalette), kNewStageBuilt);
    cEdStage fresh;
    fresh.SetDefaults();
    fresh.Validate();
    EXPECT_EQ(current.m_Width, 20);
    EXPECT_EQ(current.m_Height, 15);
    EXPECT_TRUE(current.StageEquals(fresh));
}

TEST_F(NewStageBuild, FailuresLeaveTheStageAsItWas) {
    ASSERT_EQ(vx::WriteFileReplacing(TempPath("bad.stg4_400").c_str(), "\xff\x01\x00\x00\x05", 5), true);
    std::vector<unsigned char> pal;
    ASSERT_TRUE(vx::ReadWholeFile(TempPath("pal.plt4").c_str(), pal));
    ASSERT_TRUE(vx::WriteFileReplacing(TempPath("cut.plt4").c_str(), pal.data(), pal.size() / 2));
    struct Case {
        const char* what;
        std::string tmpl;
        int mode;
        std::string palette;
        NewStageResult expected;
        std::string triedFile;
    } cases[] = {
        {"missing palette file", TempPath("tmpl.stg4_305"), kNewStagePaletteFile, TempPath("none.plt4"),
         kNewStageNoPaletteFile, ""},
        {"missing palette file is found before the template", TempPath("none.stg4_100"), kNewStagePaletteFile,
         TempPath("none.plt4"), kNewStageNoPaletteFile, ""},
        {"missing template", TempPath("none.stg4_100"), kNewStageKeepPalette, "", kNewStageNoTemplate, ""},
        // There but unreadable: not "missing", and the file named is the one that was read.
        {"damaged template", TempPath("bad.stg4_***"), kNewStageEmptyPalette, "", kNewStageTemplateUnreadable,
         TempPath("bad.stg4_400")},
        {"truncated palette file", TempPath("tmpl.stg4_305"), kNewStagePaletteFile, TempPath("cut.plt4"),
         kNewStagePaletteUnreadable, TempPath("tmpl.stg4_305")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Build(c.tmpl, c.mode, c.palette), c.expected) << c.what;
        EXPECT_EQ(templateFile, c.triedFile) << c.what;
        EXPECT_TRUE(current.StageEquals(before)) << c.what;
        EXPECT_EQ(current.m_Width, 33) << c.what;
    }
}

}  // namespace
