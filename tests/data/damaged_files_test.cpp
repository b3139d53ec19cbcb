// Damaged project files: each one moved aside under a name no earlier copy holds, one that cannot
// be moved left as it was, and the session's list of files left damaged in place.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/damaged_files.h"
#include "data/database.h"
#include "data/prj_option.h"
#include "data/project_files.h"
#include "data/system.h"
#include "tests/data/data_bytes.h"

namespace {

std::vector<uint8_t> Cut(const std::string& path, size_t size) {
    std::vector<uint8_t> bytes = FileBytes(path);
    bytes.resize(size);
    PutFile(path, bytes);
    return bytes;
}

// A damaged file twice over, and one whose first copy is read-only (a copy of a read-only file
// stays read-only): every damaged copy stays, each under its own name, and the box names it.
TEST(DamagedFiles, EveryRecoveryKeepsItsOwnCopy) {
    const std::string root = FreshDir("damaged_twice");
    const std::string data = root + "data/", def = root + "default/";
    std::filesystem::create_directories(data + "database");
    std::filesystem::create_directories(def + "database");
    const cProjectPaths paths = cProjectPaths::Under(data, def, '/');
    cEdDatabase database;
    cEdSystem system;
    cProjectRecords records;
    records.database = &database;
    records.system = &system;
    ASSERT_EQ(LoadProjectRecords(records, paths, nullptr), 1);  // data\ complete, as after a first start
    const std::string anime = cEdDatabase::TablePath(paths.databaseDir[0].c_str(), kTableAnimeSet);

    const std::vector<uint8_t> first = Cut(anime, 7);
    const std::vector<uint8_t> oldSystemCopy = {1, 2, 3};
    PutFile(paths.system[0] + ".bad", oldSystemCopy);
    ASSERT_EQ(::chmod((paths.system[0] + ".bad").c_str(), 0444), 0);
    const std::vector<uint8_t> system1 = Cut(paths.system[0], 9);
    cProjectFileReport report;
    LoadProjectRecords(records, paths, &report);
    ASSERT_EQ(report.damaged.size(), 2u);
    EXPECT_EQ(report.damaged[0].keptAs, anime + ".bad");
    EXPECT_EQ(report.damaged[1].keptAs, paths.system[0] + ".bad2");
    EXPECT_NE(DamagedFilesText(report).find(paths.system[0] + " → " + paths.system[0] + ".bad2"), std::string::npos);
    EXPECT_EQ(DamagedFilesText(report).find("自動で上書き"), std::string::npos);  // every file was moved

    const std::vector<uint8_t> second = Cut(anime, 5);
    report = cProjectFileReport();
    LoadProjectRecords(records, paths, &report);
    ASSERT_EQ(report.damaged.size(), 1u);
    EXPECT_EQ(report.damaged[0].keptAs, anime + ".bad2");
    EXPECT_NE(DamagedFilesText(report).find(anime + " → " + anime + ".bad2"), std::string::npos)
        << DamagedFilesText(report);

    EXPECT_EQ(FileBytes(anime + ".bad"), first);
    EXPECT_EQ(FileBytes(anime + ".bad2"), second);
    EXPECT_EQ(FileBytes(paths.system[0] + ".bad"), oldSystemCopy);
    EXPECT_EQ(FileBytes(paths.system[0] + ".bad2"), system1);
    // The data files were written anew and load.
    cEdSystem reloaded;
    EXPECT_EQ(reloaded.Load(paths.system[0].c_str()), 1);
    EXPECT_EQ(LoadTable(database.m_AnimeSet, anime.c_str()), 1);
}

TEST(DamagedFiles, KeptUnderTheFirstFreeNameOrNotMovedAtAll) {
    const std::string dir = FreshDir("damaged_names");
    const std::string file = dir + "a.dat";
    EXPECT_EQ(DamagedCopyName(file, 1), file + ".bad");
    EXPECT_EQ(DamagedCopyName(file, 2), file + ".bad2");
    EXPECT_EQ(DamagedCopyName(file, 99), file + ".bad99");
    const struct {
        const char* what;
        int taken;       // copy names 1..taken are held (odd ones by files, even ones by folders)
        int expectName;  // 0: not moved
    } cases[] = {
        {"no copy yet", 0, 1},
        {"one copy", 1, 2},
        {"a file and a folder", 2, 3},
        {"every name taken", kDamagedCopyNames, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        PutFile(file, {9, 9});
        for (int n = 1; n <= c.taken; ++n) {
            if (n % 2) PutFile(DamagedCopyName(file, n), {static_cast<uint8_t>(n)});
            else std::filesystem::create_directories(DamagedCopyName(file, n));
        }
        const std::string kept = KeepDamagedAside(file);
        if (c.expectName) {
            EXPECT_EQ(kept, DamagedCopyName(file, c.expectName));
            EXPECT_EQ(FileBytes(kept), (std::vector<uint8_t>{9, 9}));
            EXPECT_FALSE(std::filesystem::exists(file));
        } else {
            EXPECT_EQ(kept, "");
            EXPECT_EQ(FileBytes(file), (std::vector<uint8_t>{9, 9}));
        }
        for (int n = 1; n <= c.taken; n += 2)
            EXPECT_EQ(FileBytes(DamagedCopyName(file, n)), (std::vector<uint8_t>{static_cast<uint8_t>(n)})) << n;
    }
}

// A damaged file that cannot be moved aside is left as it was and nothing is written over it.
TEST(DamagedFiles, OneThatCannotBeMovedIsLeftAsItWas) {
    const std::string root = FreshDir("damaged_stuck");
    const std::string data = root + "data/", def = root + "default/";
    std::filesystem::create_directories(data + "database");
    std::filesystem::create_directories(def + "database");
    const cProjectPaths paths = cProjectPaths::Under(data, def, '/');
    cEdPrjOption options;
    cProjectRecords records;
    records.options = &options;
    const std::vector<uint8_t> damaged = {0xff, 1, 0, 0, 5};
    PutFile(paths.prjOption[0], damaged);
    for (int n = 1; n <= kDamagedCopyNames; ++n) std::filesystem::create_directories(DamagedCopyName(paths.prjOption[0], n));
    cProjectFileReport report;
    LoadProjectRecords(records, paths, &report);
    ASSERT_EQ(report.damaged.size(), 1u);
    EXPECT_EQ(report.damaged[0].file, paths.prjOption[0]);
    EXPECT_EQ(report.damaged[0].keptAs, "");
    EXPECT_TRUE(report.written.empty());
    EXPECT_EQ(FileBytes(paths.prjOption[0]), damaged);
    EXPECT_NE(DamagedFilesText(report).find(paths.prjOption[0] + "（別名にできなかったため、そのまま残しています）"),
              std::string::npos);
    EXPECT_NE(DamagedFilesText(report).find("そのまま残したファイルは、終了時などに自動で上書きすることはありません。"),
              std::string::npos);
}

TEST(DamagedFiles, TheSessionListMatchesPathsAsTheSystemDoes) {
    cDamagedFiles files;
    files.Remember("data\\PrjOption.dat");
    files.Remember("DATA/prjoption.DAT");  // the same file: one entry
    EXPECT_TRUE(files.Holds("data/PrjOption.dat"));
    EXPECT_FALSE(files.Holds("data\\PrjOption.dat.bad"));
    EXPECT_FALSE(files.Holds("data\\GValInfo.dat"));
    EXPECT_TRUE(files.FirstRefusal("data\\prjoption.dat"));
    EXPECT_FALSE(files.FirstRefusal("data\\PrjOption.dat"));   // told once
    EXPECT_FALSE(files.FirstRefusal("data\\GValInfo.dat"));    // not a damaged file
    files.Forget("Data\\PrjOption.dat");
    EXPECT_FALSE(files.Holds("data\\PrjOption.dat"));
}

}  // namespace
