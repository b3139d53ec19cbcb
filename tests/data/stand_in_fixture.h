// What the tests of files that stand in share: the author's project files with 7 entries in every
// database table and every list of the common palette, the stand-ins (default\ at its least
// counts), and the helpers that tell where two writes part.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/checked_vector.h"
#include "data/common_palette.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/prj_option.h"
#include "data/project_files.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/world_map.h"
#include "tests/data/data_bytes.h"
#include "tests/data/project_records_fixture.h"

namespace vxtest {

// Every reference the tests follow points at entry 5: an index the author's files hold and no
// stand-in does.
constexpr int kStandInRef = 5;
constexpr unsigned kAuthorCount = 7;

// Entries 1..6 of a list of 7, each with a graphic of its own (41..46).
template <class E>
void FillAuthorList(CheckedVector<E>& list) {
    list.Resize(kAuthorCount);
    for (unsigned i = 1; i < kAuthorCount; ++i) list.At(static_cast<int>(i)).m_Graphic = static_cast<int16_t>(40 + i);
}

// Every flag set, the source common entry `index`.
template <class E>
void InheritFromCommon(E& e, int index = kStandInRef) {
    e.m_InheritKind = 1;
    e.m_InheritIndex = static_cast<int16_t>(index);
    e.m_bbInherit.Resize(E::kInheritFlags, 0);
    e.m_bbInherit.Fill(1);
}

// The author's database: 7 entries in every table; sword type 5 runs 30 frames (10 + 20).
inline void MakeAuthorDatabase(cEdDatabase& db) {
    db.ForEachTable([](int, auto& table) { table.Resize(kAuthorCount); });
    db.m_SwordType.At(kStandInRef).m_Positions.Resize(2);
    db.m_SwordType.At(kStandInRef).m_Positions.At(0).m_Time = 10;
    db.m_SwordType.At(kStandInRef).m_Positions.At(1).m_Time = 20;
}

// The author's common palette: 7 entries in each list (graphics 41..46).
inline void MakeAuthorCommon(cEdCommonPalette& common) {
    FillAuthorList(common.m_Blocks);
    FillAuthorList(common.m_Charas);
    FillAuthorList(common.m_Items);
}

// The records of a project and a stage, in the project's context as the program sets it from its
// global objects (for as long as the object lives).
struct StandInProject : ProjectRecords {
    cEdStage stage;

    StandInProject() {
        cDataContext ctx;
        ctx.common = {&common.m_Blocks, &common.m_Charas, &common.m_Items};
        ctx.stage = {&stage.m_BlockPalette, &stage.m_CharaPalette, &stage.m_ItemPalette};
        ctx.database = &database;
        ctx.options = &options;
        SetProjectDataContext(ctx);
    }
    ~StandInProject() { SetProjectDataContext(cDataContext()); }
};

// The stand-ins in default\ at the least counts (`def`: that folder, which also gets the stage
// template), and the author's database and common palette (block 5 with graphic 77) in data\ (the
// first load writes the other files of data\ from default\).
inline void WriteStandInProject(const cProjectPaths& paths, const std::string& def) {
    cEdDatabase defaults;
    ASSERT_TRUE(defaults.SaveAll(paths.databaseDir[1].c_str()));
    ASSERT_TRUE(cEdCommonPalette().Save(paths.commonPalette[1].c_str()));
    ASSERT_TRUE(cEdSystem().Save(paths.system[1].c_str()));
    ASSERT_TRUE(cEdPrjOption().Save(paths.prjOption[1].c_str()));
    ASSERT_TRUE(cEdWorldMap().Save(paths.worldMap[1].c_str()));
    ASSERT_TRUE(cEdStage().Save((def + "stg4/Default.stg4_511").c_str()));
    cEdDatabase author;
    MakeAuthorDatabase(author);
    ASSERT_TRUE(author.SaveAll(paths.databaseDir[0].c_str()));
    cEdCommonPalette common;
    MakeAuthorCommon(common);
    common.m_Blocks.At(kStandInRef).m_Graphic = 77;
    ASSERT_TRUE(common.Save(paths.commonPalette[0].c_str()));
}

// A project folder under `root` (data\ and default\ with their database and stage folders) laid
// out by WriteStandInProject; its paths.
inline cProjectPaths StandInFolders(const std::string& root) {
    for (const char* d : {"data/database", "data/stg4", "default/database", "default/stg4"})
        std::filesystem::create_directories(root + d);
    const cProjectPaths paths = cProjectPaths::Under(root + "data/", root + "default/", '/');
    WriteStandInProject(paths, root + "default/");
    return paths;
}

// A file out of reach: a folder in its place. Its bytes, to put back.
inline std::vector<uint8_t> PutOutOfReach(const std::string& path) {
    std::vector<uint8_t> bytes = FileBytes(path);
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    return bytes;
}

// The file back in its place.
inline void PutBack(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::remove(path);
    PutFile(path, bytes);
}

// What stands in for the common palette (default\ at its least counts): two entries in each list,
// entry 1 with graphic `graphic`.
inline void MakeStandInCommon(cEdCommonPalette& common, int graphic = 1) {
    common.m_Blocks.Resize(2);
    common.m_Charas.Resize(2);
    common.m_Items.Resize(2);
    common.m_Blocks.At(1).m_Graphic = static_cast<int16_t>(graphic);
    common.m_Charas.At(1).m_Graphic = static_cast<int16_t>(graphic);
    common.m_Items.At(1).m_Graphic = static_cast<int16_t>(graphic);
}

// Where two writes part ("same" when they do not).
inline std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return "byte " + std::to_string(i) + " of " + std::to_string(b.size());
    return a.size() == b.size() ? "same" : "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

}  // namespace vxtest
