// Damaged project files: each one moved aside under a name no earlier copy holds, one that cannot
// be moved left as it was, a file that is not damaged but cannot be read left alone, and the
// session's list of the files nothing may write.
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
#include "data/var_name.h"
#include "tests/data/data_bytes.h"

namespace {

std::vector<uint8_t> Cut(const std::string& path, size_t size) {
    std::vector<uint8_t> bytes = FileBytes(path);
    bytes.resize(size);
    PutFile(path, bytes);
    return bytes;
}

// A data\ file that does not load, by what is in its place: a damaged one is kept under the first
// free copy name (earlier copies, even read-only ones, stay as they are) and written anew; one
// whose every copy name is taken is left as it was and not written; a folder in its place is no
// damaged file: nothing is moved or written and the box says why. Each starts from data\ as a
// first start leaves it.
TEST(DamagedFiles, EachFileThatDoesNotLoadIsHandledAsWhatIsInItsPlace) {
    enum Outcome { kMoved, kLeftDamaged, kUnread };
    const struct {
        const char* what;
        std::string (cProjectPaths::*file)[2];  // null: the AnimeSet table
        int earlierCopies;                 // damaged copies there before (the first read-only)
        bool folder;                       // a folder in the file's place
        Outcome outcome;
        const char* keptAs;                // the copy name it takes
        const char* named;                 // what the box says of it
    } cases[] = {
        {"a damaged table", nullptr, 0, false, kMoved, ".bad", " → "},
        {"a table damaged the second time", nullptr, 1, false, kMoved, ".bad2", " → "},
        {"damaged beside a read-only copy", &cProjectPaths::system, 1, false, kMoved, ".bad2", " → "},
        {"damaged, every copy name taken", &cProjectPaths::prjOption, kDamagedCopyNames, false, kLeftDamaged, "",
         "（別名にできなかったため、そのまま残しています）"},
        {"a folder in its place", &cProjectPaths::varNames, 0, true, kUnread, "", "（同じ名前のフォルダーがあります）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string root = FreshDir("damaged_each");
        const std::string data = root + "data/", def = root + "default/";
        std::filesystem::create_directories(data + "database");
        std::filesystem::create_directories(def + "database");
        const cProjectPaths paths = cProjectPaths::Under(data, def, '/');
        CheckedVector<cEdVarName> names;
        cEdDatabase database;
        cEdSystem system;
        cEdPrjOption options;
        cProjectRecords records;
        records.varNames = &names;
        records.database = &database;
        records.system = &system;
        records.options = &options;
        ASSERT_EQ(LoadProjectRecords(records, paths, nullptr), 1);  // data\ complete, as after a first start

        const std::string file =
            c.file ? (paths.*c.file)[0] : cEdDatabase::TablePath(paths.databaseDir[0].c_str(), kTableAnimeSet);
        std::vector<uint8_t> before;
        if (c.folder) {
            std::filesystem::remove(file);
            std::filesystem::create_directories(file);
        } else {
            before = Cut(file, 7);
        }
        for (int n = 1; n <= c.earlierCopies; ++n) {
            if (c.earlierCopies == kDamagedCopyNames) {
                std::filesystem::create_directories(DamagedCopyName(file, n));
                continue;
            }
            PutFile(DamagedCopyName(file, n), {static_cast<uint8_t>(n)});
            if (n == 1) ASSERT_EQ(::chmod(DamagedCopyName(file, n).c_str(), 0444), 0);
        }

        cProjectFileReport report;
        LoadProjectRecords(records, paths, &report);
        const std::string text = DamagedFilesText(report) + UnreadFilesText(report);
        EXPECT_NE(text.find(file + c.named + (c.outcome == kMoved ? file + c.keptAs : std::string())), std::string::npos)
            << text;
        ASSERT_EQ(report.damaged.size(), c.outcome == kUnread ? 0u : 1u);
        ASSERT_EQ(report.unread.size(), c.outcome == kUnread ? 1u : 0u);
        EXPECT_EQ(report.written, c.outcome == kMoved ? std::vector<std::string>{file} : std::vector<std::string>());
        if (c.outcome == kUnread) {
            EXPECT_EQ(report.unread[0].file, file);
            EXPECT_EQ(report.unread[0].why, vx::ReadFailure::kFolder);
            EXPECT_TRUE(std::filesystem::is_directory(file));
            EXPECT_FALSE(vx::PathExists(DamagedCopyName(file, 1).c_str()));
        } else {
            EXPECT_EQ(report.damaged[0].file, file);
            EXPECT_EQ(report.damaged[0].keptAs, c.outcome == kMoved ? file + c.keptAs : "");
        }
        if (c.outcome == kMoved) {
            EXPECT_EQ(FileBytes(file + c.keptAs), before) << "the damaged bytes were not kept as they were";
            EXPECT_NE(FileBytes(file), before);  // written anew
        }
        if (c.outcome == kLeftDamaged) {
            EXPECT_EQ(FileBytes(file), before);
            EXPECT_NE(text.find("そのまま残したファイルは、終了時などに自動で上書きすることはありません。"), std::string::npos);
        }
        if (c.earlierCopies && c.earlierCopies < kDamagedCopyNames)
            for (int n = 1; n <= c.earlierCopies; ++n)
                EXPECT_EQ(FileBytes(DamagedCopyName(file, n)), (std::vector<uint8_t>{static_cast<uint8_t>(n)})) << n;
    }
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
    // A file that could not be read is held as well, with why and how to read it later.
    int reads = 0;
    files.RememberUnread("data/System.dat", vx::ReadFailure::kInUse, [&reads](const char*) { return ++reads; });
    const cDamagedFiles::Entry* unread = files.Find("DATA\\system.dat");
    ASSERT_NE(unread, nullptr);
    EXPECT_TRUE(unread->Unread());
    EXPECT_EQ(unread->why, vx::ReadFailure::kInUse);
    EXPECT_EQ(unread->reload("data/System.dat"), 1);
    EXPECT_TRUE(files.FirstRefusal("data\\System.dat"));
    EXPECT_FALSE(files.Find("data\\GValInfo.dat"));
}

}  // namespace
