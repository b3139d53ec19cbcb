// The damaged-stage-file check: which files count as damaged, and that a damaged file is replaced
// only by a whole copy from the work folder, with the recovery reported only when it happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "data/damaged_files.h"
#include "data/stage_file.h"
#include "tests/data/data_bytes.h"

#ifdef _WIN32
#include "tests/common/held_file.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

Bytes StageImage(int version, bool endCode, int bodyBytes = 12) {
    Bytes b;
    b.i32(version);
    for (int i = 0; i < bodyBytes; ++i) b.u8(i + 1);
    if (endCode) b.i32(kStageEndCode);
    return b;
}

TEST(StageFileCheck, WhatCountsAsDamaged) {
    const std::string dir = FreshDir("stage_examine");
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        StageFileState state;
    } cases[] = {
        {"current file with its end code", StageImage(511, true).v, kStageFileGood},
        {"current file without it", StageImage(511, false).v, kStageFileDamaged},
        {"version 174 without it", StageImage(174, false).v, kStageFileDamaged},
        {"version 173 without it (not checked)", StageImage(173, false).v, kStageFileGood},
        {"version 100", StageImage(100, false, 0).v, kStageFileGood},
        {"end code not at the end", Bytes().i32(511).i32(kStageEndCode).i32(0).v, kStageFileDamaged},
        {"only the version", Bytes().i32(511).v, kStageFileDamaged},
        {"version and end code alone", Bytes().i32(511).i32(kStageEndCode).v, kStageFileGood},
        {"empty file (a save cut off at once)", {}, kStageFileDamaged},
        {"three bytes", {0xff, 0x01, 0x00}, kStageFileDamaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "s.stg4_511";
        PutFile(path, c.bytes);
        EXPECT_EQ(ExamineStageFile(path.c_str()), c.state);
    }
    EXPECT_EQ(ExamineStageFile((dir + "missing.stg4_511").c_str()), kStageFileGood);
    EXPECT_EQ(ExamineStageFile(""), kStageFileGood);
    EXPECT_EQ(ExamineStageFile(nullptr), kStageFileGood);
}

// Every stage file has a copy name of its own: a file of the stage folder keeps its name, any
// other is named by its path from the stage folder, so that equal names in two folders (or a
// name that looks like another's escaped path) never share a copy.
TEST(StageFileCheck, WorkCopyNames) {
    const std::string stg4 = "C:\\game\\data\\stg4";
    const struct {
        std::string stage;
        std::string copy;
    } cases[] = {
        {stg4 + "\\forest.stg4_511", "data\\work\\forest.stg4_511"},
        {"c:\\GAME\\Data\\STG4\\forest.stg4_511", "data\\work\\forest.stg4_511"},  // the same file
        {stg4 + "\\sub\\forest.stg4_511", "data\\work\\sub%5Cforest.stg4_511"},
        {stg4 + "\\sub\\deeper\\forest.stg4_511", "data\\work\\sub%5Cdeeper%5Cforest.stg4_511"},
        {"C:\\game\\data\\forest.stg4_511", "data\\work\\..%5Cforest.stg4_511"},
        {"C:\\game\\forest.stg4_511", "data\\work\\..%5C..%5Cforest.stg4_511"},
        {"C:\\game\\data\\work\\forest.stg4_511", "data\\work\\..%5Cwork%5Cforest.stg4_511"},
        {"D:\\maps\\forest.stg4_511", "data\\work\\D%3A%5Cmaps%5Cforest.stg4_511"},
        // A name holding what an escaped path looks like is escaped itself.
        {stg4 + "\\sub%5Cforest.stg4_511", "data\\work\\sub%255Cforest.stg4_511"},
        // A double-byte character whose second byte is 0x5C is one character, not a separator.
        {stg4 + "\\\x83\x5c.stg4_511", "data\\work\\\x83\x5c.stg4_511"},
        {stg4 + "\\\x83\x5c\\\x83\x5c.stg4_511", "data\\work\\\x83\x5c%5C\x83\x5c.stg4_511"},
    };
    for (const auto& c : cases) EXPECT_EQ(StageWorkCopyPath(c.stage, stg4), c.copy) << c.stage;
    EXPECT_EQ(StageWorkCopyName(".\\forest.stg4_511"), "forest.stg4_511");
    EXPECT_EQ(StageWorkCopyName("a/b"), "a%5Cb");
}

// A damaged file is replaced only by a whole copy of its own; its damaged bytes stay under the
// first free ".bad" name.
TEST(StageFileCheck, RecoveryOnlyFromAWholeCopy) {
    const struct {
        const char* what;
        Bytes file;
        bool hasCopy;
        Bytes copy;
        StageFileState state;
        bool fileBecomesCopy;
    } cases[] = {
        {"whole file, copy present: untouched", StageImage(511, true), true, StageImage(511, true, 3), kStageFileGood,
         false},
        {"damaged, whole copy", StageImage(511, false), true, StageImage(511, true, 3), kStageFileRecovered, true},
        {"damaged, copy of an old version", StageImage(400, false), true, StageImage(150, false, 5),
         kStageFileRecovered, true},
        {"damaged, no copy", StageImage(511, false), false, Bytes(), kStageFileDamaged, false},
        {"damaged, damaged copy", StageImage(511, false), true, StageImage(511, false, 3), kStageFileDamaged, false},
        {"damaged, empty copy", StageImage(511, false), true, Bytes(), kStageFileDamaged, false},
        {"version 173 without end code: not damaged", StageImage(173, false), true, StageImage(511, true, 3),
         kStageFileGood, false},
    };
    for (bool olderBadCopy : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (olderBadCopy ? ", an older .bad copy present" : ""));
            const std::string dir = FreshDir("stage_recover");
            const std::string work = dir + "work/";
            FreshDir("stage_recover/work");
            const std::string path = dir + "forest.stg4_511", copy = work + "forest.stg4_511";
            PutFile(path, c.file.v);
            const std::vector<uint8_t> older = {9, 9};
            if (olderBadCopy) PutFile(path + ".bad", older);
            if (c.hasCopy) PutFile(copy, c.copy.v);
            std::vector<std::string> recovered, kept, failed;
            cStageCheckReport report;
            report.recovered = [&](const char* p, const char* k) {
                recovered.push_back(p);
                kept.push_back(k);
            };
            report.replaceFailed = [&](const char* p) { failed.push_back(p); };
            EXPECT_EQ(CheckStageFileIn(path.c_str(), copy, report), c.state);
            EXPECT_TRUE(failed.empty());
            const std::string keptAs = path + (olderBadCopy ? ".bad2" : ".bad");
            if (c.fileBecomesCopy) {
                EXPECT_EQ(recovered, std::vector<std::string>{path});
                EXPECT_EQ(kept, std::vector<std::string>{keptAs});
                EXPECT_EQ(FileBytes(path), c.copy.v);
                EXPECT_EQ(FileBytes(keptAs), c.file.v) << "the damaged bytes are kept";
                EXPECT_FALSE(vx::PathExists(copy.c_str()));
            } else {
                EXPECT_TRUE(recovered.empty());
                EXPECT_EQ(FileBytes(path), c.file.v) << "the file was changed";
                EXPECT_FALSE(vx::PathExists(keptAs.c_str()));
                if (c.hasCopy) EXPECT_EQ(FileBytes(copy), c.copy.v);
            }
            if (olderBadCopy) EXPECT_EQ(FileBytes(path + ".bad"), older);
        }
    }
}

// Two stages of one name in two folders, one of them damaged, the other's copy left by a stopped
// save (or by an older editor that named every copy by the file name alone): the damaged one is
// never "recovered" from it, and nothing is moved or deleted; only its own copy restores it.
TEST(StageFileCheck, ACopyRestoresOnlyItsOwnFile) {
    const std::string dir = FreshDir("stage_own_copy");
    const std::string stg4 = FreshDir("stage_own_copy/stg4"), work = FreshDir("stage_own_copy/work");
    FreshDir("stage_own_copy/stg4/sub");
    const std::string top = stg4 + "Sample.stg4_511", sub = stg4 + "sub/Sample.stg4_511";
    const std::string folder = stg4.substr(0, stg4.size() - 1);
    const std::string topCopy = StageWorkCopyPath(top, folder, work.c_str());
    const std::string subCopy = StageWorkCopyPath(sub, folder, work.c_str());
    ASSERT_EQ(topCopy, work + "Sample.stg4_511");
    ASSERT_NE(subCopy, topCopy);
    const Bytes damaged = StageImage(511, false), otherCopy = StageImage(511, true, 3), ownCopy = StageImage(511, true, 7);
    PutFile(sub, damaged.v);
    PutFile(topCopy, otherCopy.v);
    int recovered = 0;
    cStageCheckReport report;
    report.recovered = [&](const char*, const char*) { ++recovered; };
    EXPECT_EQ(CheckStageFileIn(sub.c_str(), subCopy, report), kStageFileDamaged);
    EXPECT_EQ(recovered, 0);
    EXPECT_EQ(FileBytes(sub), damaged.v);
    EXPECT_EQ(FileBytes(topCopy), otherCopy.v);
    EXPECT_FALSE(vx::PathExists((sub + ".bad").c_str()));

    PutFile(subCopy, ownCopy.v);
    EXPECT_EQ(CheckStageFileIn(sub.c_str(), subCopy, report), kStageFileRecovered);
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(FileBytes(sub), ownCopy.v);
    EXPECT_EQ(FileBytes(sub + ".bad"), damaged.v);
    EXPECT_EQ(FileBytes(topCopy), otherCopy.v);
}

// A whole copy that cannot take the damaged file's place changes nothing: the damaged file is
// back under its own name, the copy stays in the work folder, no ".bad" copy is left, and the
// failure is reported (not a recovery).
TEST(StageFileCheck, ACopyThatCannotTakeTheDamagedFilesPlaceLeavesBothAsTheyWere) {
    const Bytes damaged = StageImage(511, false), whole = StageImage(511, true, 3);
    struct Case {
        const char* what;
        // Keeps the copy from being moved in (or the damaged file from being moved aside) until
        // the returned object goes; the copy's folder, when it is not the work folder.
        std::function<std::shared_ptr<void>(const std::string& path, const std::string& copy)> stop;
        bool otherFolder;
        bool namesTaken;  // `stop` took every name for the damaged bytes
    };
    std::vector<Case> cases = {
        {"every name for the damaged bytes is taken",
         [](const std::string& path, const std::string&) {
             for (int n = 1; n <= kDamagedCopyNames; ++n) PutFile(DamagedCopyName(path, n), {static_cast<uint8_t>(n)});
             return std::shared_ptr<void>();
         },
         false, true},
#ifdef _WIN32
        // Another program holds the copy, letting others read it but not move it.
        {"the copy is held by another program",
         [](const std::string&, const std::string& copy) {
             auto held = std::make_shared<vxtest::HeldFile>(copy, FILE_SHARE_READ);
             EXPECT_TRUE(held->Held());
             return std::static_pointer_cast<void>(held);
         },
         false, false},
#else
        // The work folder on another file system, where a file cannot be moved from in one step.
        {"the copy is on another file system", [](const std::string&, const std::string&) { return std::shared_ptr<void>(); },
         true, false},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = FreshDir("stage_recover_failed");
        std::string work = FreshDir("stage_recover_failed/work");
#ifndef _WIN32
        if (c.otherFolder) {
            work = "/dev/shm/vx_stage_recover_" + std::to_string(::getpid()) + "/";
            std::filesystem::remove_all(work);
            std::filesystem::create_directories(work);
            struct stat here = {}, there = {};
            ASSERT_EQ(::stat(dir.c_str(), &here), 0);
            ASSERT_EQ(::stat(work.c_str(), &there), 0);
            if (here.st_dev == there.st_dev) {
                std::filesystem::remove_all(work);
                GTEST_SKIP() << work << " is on the file system of " << dir;
            }
        }
#endif
        const std::string path = dir + "forest.stg4_511", copy = work + "forest.stg4_511";
        PutFile(path, damaged.v);
        PutFile(copy, whole.v);
        std::vector<std::string> recovered, failed;
        cStageCheckReport report;
        report.recovered = [&](const char* p, const char*) { recovered.push_back(p); };
        report.replaceFailed = [&](const char* p) { failed.push_back(p); };
        {
            const std::shared_ptr<void> stopped = c.stop(path, copy);
            EXPECT_EQ(CheckStageFileIn(path.c_str(), copy, report), kStageFileRecoveryFailed);
        }
        EXPECT_TRUE(recovered.empty());
        EXPECT_EQ(failed, std::vector<std::string>{path});
        EXPECT_EQ(FileBytes(path), damaged.v) << "the damaged file is back under its own name";
        EXPECT_EQ(FileBytes(copy), whole.v) << "the copy is still in the work folder";
        if (c.namesTaken) {
            EXPECT_EQ(FileBytes(path + ".bad"), std::vector<uint8_t>{1}) << "the files of those names stay as they were";
        } else {
            EXPECT_FALSE(vx::PathExists((path + ".bad").c_str())) << "no copy of the damaged bytes is left";
        }
        // Once nothing stops it, the same check recovers the file.
        if (!c.otherFolder) {
            for (int n = 1; n <= kDamagedCopyNames; ++n) std::filesystem::remove(DamagedCopyName(path, n));
            EXPECT_EQ(CheckStageFileIn(path.c_str(), copy, report), kStageFileRecovered);
            EXPECT_EQ(FileBytes(path), whole.v);
            EXPECT_EQ(FileBytes(path + ".bad"), damaged.v);
        }
        if (c.otherFolder) std::filesystem::remove_all(work);
    }
}

}  // namespace
