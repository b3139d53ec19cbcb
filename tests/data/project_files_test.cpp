// Project loading of the record files: data\, else default\, else the built-in contents; files
// data\ lacked are written there; damaged data\ files are kept aside and reported, never
// overwritten; the stage template is copied once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/core/read_failure.h"
#include "common/core/record_io.h"
#include "data/common_palette.h"
#include "data/database.h"
#include "data/prj_option.h"
#include "data/project_files.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/world_map.h"
#include "tests/data/data_bytes.h"
#include "tests/data/project_records_fixture.h"

namespace {

using Records = vxtest::ProjectRecords;

struct Folders {
    std::string root, data, def;
    cProjectPaths paths;
    explicit Folders(const std::string& name) {
        root = FreshDir(name);
        data = root + "data/";
        def = root + "default/";
        for (const std::string& d : {data, def}) {
            std::filesystem::create_directories(d + "database");
            std::filesystem::create_directories(d + "stg4");
        }
        paths = cProjectPaths::Under(data, def, '/');
    }
    // A full default\ folder whose system title and first name say where they came from.
    void FillDefault() {
        Records r;
        r.names.Resize(256);
        r.names.At(1).m_Name = "from default";
        ASSERT_TRUE(SaveVarNameFile(r.names, paths.varNames[1].c_str()));
        ASSERT_TRUE(r.database.SaveAll(paths.databaseDir[1].c_str()));
        r.system.m_Title = "default title";
        ASSERT_TRUE(r.system.Save(paths.system[1].c_str()));
        ASSERT_TRUE(r.common.Save(paths.commonPalette[1].c_str()));
        r.options.m_GamePath = "Game.exe";
        ASSERT_TRUE(r.options.Save(paths.prjOption[1].c_str()));
        r.worldMap.m_Name = "default map";
        ASSERT_TRUE(r.worldMap.Save(paths.worldMap[1].c_str()));
        cEdStage stage;
        ASSERT_TRUE(stage.Save((def + "stg4/Default.stg4_511").c_str()));
    }
    std::vector<std::string> FixedDataFiles() const {
        std::vector<std::string> files = {paths.varNames[0], paths.system[0], paths.commonPalette[0], paths.prjOption[0],
                                          paths.worldMap[0], data + "stg4/Default.stg4_511"};
        for (int t = 0; t < kDatabaseTables; ++t) files.push_back(cEdDatabase::TablePath(paths.databaseDir[0].c_str(), t));
        return files;
    }
};

TEST(ProjectFiles, EmptyDataFolderIsFilledFromDefault) {
    Folders f("project_from_default");
    f.FillDefault();
    Records r;
    cProjectFileReport report;
    EXPECT_EQ(LoadProjectRecords(r.Refs(), f.paths, &report), 1);
    EXPECT_TRUE(report.damaged.empty());
    EXPECT_TRUE(report.failedWrites.empty());
    for (const std::string& file : f.FixedDataFiles()) EXPECT_TRUE(vx::PathExists(file.c_str())) << file;
    EXPECT_EQ(r.names.At(1).m_Name, "from default");
    EXPECT_EQ(r.system.m_Title, "default title");
    EXPECT_EQ(r.options.m_GamePath, "Game.exe");
    EXPECT_EQ(r.worldMap.m_Name, "default map");
    // Each data\ file is the default\ file's content written again.
    EXPECT_EQ(FileBytes(f.paths.system[0]), FileBytes(f.paths.system[1]));
    EXPECT_EQ(FileBytes(f.paths.prjOption[0]), FileBytes(f.paths.prjOption[1]));
    EXPECT_EQ(FileBytes(f.data + "stg4/Default.stg4_511"), FileBytes(f.def + "stg4/Default.stg4_511"));

    // A second start reads data\ and writes nothing.
    const std::vector<uint8_t> system = FileBytes(f.paths.system[0]);
    Records again;
    cProjectFileReport second;
    LoadProjectRecords(again.Refs(), f.paths, &second);
    EXPECT_TRUE(second.written.empty());
    EXPECT_EQ(again.system.m_Title, "default title");
    EXPECT_EQ(FileBytes(f.paths.system[0]), system);
}

TEST(ProjectFiles, NothingAnywhereGivesTheBuiltInContents) {
    Folders f("project_built_in");
    Records r;
    r.system.m_Title = "changed";
    cProjectFileReport report;
    LoadProjectRecords(r.Refs(), f.paths, &report);
    EXPECT_EQ(r.names.Size(), 256u);
    EXPECT_EQ(r.system.m_Title, "");
    EXPECT_EQ(r.common.m_Blocks.Size(), 2u);  // the built-in palette, padded as it was written
    for (const std::string& file : f.FixedDataFiles()) {
        if (file.find("Default.stg4") != std::string::npos) {
            EXPECT_FALSE(vx::PathExists(file.c_str()));  // no template anywhere: none is made
            continue;
        }
        EXPECT_TRUE(vx::PathExists(file.c_str())) << file;
    }
    CheckedVector<cEdVarName> names;
    ASSERT_TRUE(LoadVarNameFile(names, f.paths.varNames[0].c_str()));
    EXPECT_EQ(names.Size(), 256u);
}

TEST(ProjectFiles, CommonVariableNamesCoverEveryVariable) {
    // A names file of three names reads as 256, the three first as stored; a longer one keeps
    // every name.
    for (unsigned stored : {3u, 300u}) {
        SCOPED_TRACE(stored);
        Folders f("project_var_names");
        CheckedVector<cEdVarName> file;
        file.Resize(stored);
        file.At(1).m_Name = "coins";
        file.At(stored - 1).m_Name = "last";
        ASSERT_TRUE(SaveVarNameFile(file, f.paths.varNames[0].c_str()));
        Records r;
        LoadProjectRecords(r.Refs(), f.paths, nullptr);
        ASSERT_EQ(r.names.Size(), std::max(stored, 256u));
        EXPECT_EQ(r.names.At(1).m_Name, "coins");
        EXPECT_EQ(r.names.At(static_cast<int>(stored) - 1).m_Name, "last");
    }
}

TEST(ProjectFiles, DamagedDataFilesAreKeptAsideAndReported) {
    Folders f("project_damaged");
    f.FillDefault();
    // data\ holds a complete project from an earlier start, then two files get damaged.
    {
        Records first;
        LoadProjectRecords(first.Refs(), f.paths, nullptr);
    }
    std::vector<uint8_t> system = FileBytes(f.paths.system[0]);
    system.resize(system.size() / 2);
    PutFile(f.paths.system[0], system);
    const std::string anime = cEdDatabase::TablePath(f.paths.databaseDir[0].c_str(), kTableAnime);
    PutFile(anime, {0xff, 0x01});
    // And default\ lacks the system file, so the built-in settings are used.
    std::filesystem::remove(f.paths.system[1]);

    Records r;
    r.system.m_Title = "before";
    cProjectFileReport report;
    LoadProjectRecords(r.Refs(), f.paths, &report);
    ASSERT_EQ(report.damaged.size(), 2u);
    EXPECT_EQ(report.damaged[0].file, anime);
    EXPECT_EQ(report.damaged[1].file, f.paths.system[0]);
    EXPECT_EQ(report.damaged[1].keptAs, f.paths.system[0] + ".bad");
    EXPECT_EQ(FileBytes(f.paths.system[0] + ".bad"), system) << "the damaged file was not kept as it was";
    EXPECT_EQ(FileBytes(anime + ".bad"), (std::vector<uint8_t>{0xff, 0x01}));
    EXPECT_EQ(r.system.m_Title, "");  // the built-in settings
    cEdSystem written;
    ASSERT_TRUE(written.Load(f.paths.system[0].c_str()));
    EXPECT_EQ(report.written, (std::vector<std::string>{anime, f.paths.system[0]}));

    const std::string text = DamagedFilesText(report);
    EXPECT_NE(text.find(f.paths.system[0] + " → " + f.paths.system[0] + ".bad"), std::string::npos) << text;
    EXPECT_NE(text.find(anime), std::string::npos);
    EXPECT_EQ(DamagedFilesText(cProjectFileReport()), "");
}

// One file: data\, else default\, else the built-in contents, with exactly the reads and writes
// each case needs; a data\ file that could not be read is listed with the reader the caller gave
// for later (it pads the record as the first load did), never written.
TEST(ProjectFiles, FallbackOfOneFile) {
    const std::string dir = FreshDir("project_fallback");
    const std::string data = dir + "a.dat", def = dir + "b.dat";
    std::vector<std::string> calls;
    auto load = [&](const char* p) {
        calls.push_back(std::string("load ") + p);
        if (std::filesystem::is_directory(p)) {
            vx::SetLastReadFailure(vx::OpenFailure(p));  // as a reader tells it
            return 0;
        }
        return vx::PathExists(p) && FileBytes(p) == std::vector<uint8_t>{1} ? 1 : 0;
    };
    auto save = [&](const char* p) {
        calls.push_back(std::string("save ") + p);
        PutFile(p, {1});
        return 1;
    };
    const std::function<int(const char*)> reload = [&](const char* p) {
        calls.push_back(std::string("reload ") + p);
        return 1;
    };
    auto builtIn = [&] { calls.push_back("built-in"); };
    const std::string loadData = "load " + data, loadDefault = "load " + def, saveData = "save " + data;
    enum DataFile { kNone, kGood, kDamaged, kFolder };
    const struct {
        const char* what;
        DataFile dataFile;
        std::vector<uint8_t> defaultFile;  // empty: none
        ProjectFileSource source;
        std::vector<std::string> calls;
        int damaged;
        vx::ReadFailure unread;  // kNone: not listed
    } cases[] = {
        {"good data", kGood, {}, kFromDataFolder, {loadData}, 0, vx::ReadFailure::kNone},
        {"missing data, good default", kNone, {1}, kFromDefaultFolder, {loadData, loadDefault, saveData}, 0,
         vx::ReadFailure::kNone},
        {"missing both", kNone, {}, kFromBuiltIn, {loadData, loadDefault, "built-in", saveData}, 0,
         vx::ReadFailure::kNone},
        {"damaged data, good default", kDamaged, {1}, kFromDefaultFolder, {loadData, loadDefault, saveData}, 1,
         vx::ReadFailure::kNone},
        {"damaged data, damaged default", kDamaged, {3}, kFromBuiltIn, {loadData, loadDefault, "built-in", saveData}, 1,
         vx::ReadFailure::kNone},
        // A folder in the file's place: it could not be read, so it is neither moved nor written.
        {"data could not be read, good default", kFolder, {1}, kFromDefaultFolder, {loadData, loadDefault}, 0,
         vx::ReadFailure::kFolder},
        {"data could not be read, no default", kFolder, {}, kFromBuiltIn, {loadData, loadDefault, "built-in"}, 0,
         vx::ReadFailure::kFolder},
    };
    for (bool withReload : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withReload ? ", a reader for later" : ""));
            std::filesystem::remove_all(data);
            std::filesystem::remove(data + ".bad");
            std::filesystem::remove(def);
            if (c.dataFile == kGood) PutFile(data, {1});
            if (c.dataFile == kDamaged) PutFile(data, {2});
            if (c.dataFile == kFolder) std::filesystem::create_directories(data);
            if (!c.defaultFile.empty()) PutFile(def, c.defaultFile);
            calls.clear();
            cProjectFileReport report;
            EXPECT_EQ(LoadWithFallback(data, def, load, builtIn, save, &report, withReload ? reload : std::function<int(const char*)>()),
                      c.source);
            EXPECT_EQ(calls, c.calls);
            ASSERT_EQ(report.damaged.size(), static_cast<size_t>(c.damaged));
            EXPECT_EQ(report.written,
                      c.dataFile == kGood || c.dataFile == kFolder ? std::vector<std::string>{} : std::vector<std::string>{data});
            EXPECT_TRUE(report.failedWrites.empty());
            if (c.damaged) {
                EXPECT_EQ(report.damaged[0].file, data);
                EXPECT_EQ(report.damaged[0].keptAs, data + ".bad");
                EXPECT_EQ(FileBytes(data + ".bad"), std::vector<uint8_t>{2});
            }
            if (c.unread == vx::ReadFailure::kNone) {
                EXPECT_TRUE(report.unread.empty());
                continue;
            }
            ASSERT_EQ(report.unread.size(), 1u);
            EXPECT_EQ(report.unread[0].file, data);
            EXPECT_EQ(report.unread[0].why, c.unread);
            EXPECT_TRUE(std::filesystem::is_directory(data)) << "left as it was";
            // Once it can be read, the listed reader is the one for later (else the load).
            ASSERT_TRUE(report.unread[0].load);
            calls.clear();
            report.unread[0].load(data.c_str());
            EXPECT_EQ(calls, std::vector<std::string>{(withReload ? "reload " : "load ") + data});
        }
    }
}

TEST(ProjectFiles, StageTemplateCopiedOnlyWhenDataHasNone) {
    Folders f("project_template");
    PutFile(f.def + "stg4/Default.stg4_300", {3});
    PutFile(f.def + "stg4/Default.stg4_511", {5});
    ASSERT_TRUE(EnsureStageTemplate(f.paths.stageTemplate[0], f.paths.stageTemplate[1]));
    EXPECT_EQ(FileBytes(f.data + "stg4/Default.stg4_511"), (std::vector<uint8_t>{5}));
    EXPECT_FALSE(vx::PathExists((f.data + "stg4/Default.stg4_300").c_str()));

    // A data\ template of any suffix is left alone, even when default\ has a newer one.
    Folders g("project_template_kept");
    PutFile(g.data + "stg4/Default.stg4_200", {2});
    PutFile(g.def + "stg4/Default.stg4_511", {5});
    ASSERT_TRUE(EnsureStageTemplate(g.paths.stageTemplate[0], g.paths.stageTemplate[1]));
    EXPECT_FALSE(vx::PathExists((g.data + "stg4/Default.stg4_511").c_str()));
    EXPECT_EQ(FileBytes(g.data + "stg4/Default.stg4_200"), (std::vector<uint8_t>{2}));

    Folders h("project_template_none");
    EXPECT_FALSE(EnsureStageTemplate(h.paths.stageTemplate[0], h.paths.stageTemplate[1]));
}

}  // namespace
