// The damaged-stage-file check: which files count as damaged, and that a stage that cannot be
// understood (its end cut, or damaged within or in its header) is replaced only by its own work
// copy when that copy reads whole, with the recovery reported only when it happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "data/damaged_files.h"
#include "data/stage.h"
#include "data/stage_file.h"
#include "tests/data/damaged_stage_fixture.h"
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

// A stage file as the writer gives it: `width` x 2 cells with a block at (1, 0), no variable names.
std::vector<uint8_t> StageFileBytes(int width) {
    cEdStage s;
    s.SetSize(width, 2, 0, 0);
    s.m_BlockPalette.Resize(2);
    s.m_BlockPalette.At(1).m_Graphic = 5;
    s.m_BlockLayer.At(1) = s.m_BlockPalette.At(1);
    s.m_VarNames.Clear();
    cDataWriter w;
    w.WriteInt32(CurrentVersion);
    s.Write(w);
    return w.Data();
}

// The loads of these tests: the stage they read into, the files each read, and what the check
// reported (the files recovered, the names their damaged bytes took, the recoveries that failed).
struct StageLoads {
    cEdStage stage;
    std::vector<std::string> loads, copyReads, recovered, kept, failed;
    cStageFileLoad Open(const std::string& path, const std::string& copy) {
        cStageCheckReport report;
        report.recovered = [this](const char* p, const char* k) {
            recovered.push_back(p);
            kept.push_back(k);
        };
        report.replaceFailed = [this](const char* p) { failed.push_back(p); };
        const auto load = [this](const char* p) {
            loads.push_back(p);
            return LoadStageFile(stage, p);
        };
        const auto readCopy = [this](const char* p) {
            copyReads.push_back(p);
            return ReadStageFileWhole(p);
        };
        return LoadStageFileIn(path.c_str(), copy, report, load, readCopy);
    }
};

// A stage that cannot be understood, whatever its damage, is put back from its own work copy when
// that copy reads whole: the damaged bytes are kept as ".bad" and the copy is what loads. A copy
// that is damaged itself (its end code intact or not) or missing changes nothing on disk.
TEST(StageFileCheck, DamagedStagesAreRestoredOnlyFromACopyThatReadsWhole) {
    const std::vector<uint8_t> whole = StageFileBytes(3), copyWhole = StageFileBytes(6);
    enum class Copy { kWhole, kDamagedWithin, kCut, kNone };
    const struct {
        const char* what;
        StageDamage damage;
    } damages[] = {{"end cut", StageDamage::kCutEnd}, {"damaged within, end intact", StageDamage::kWithin},
                   {"damaged in the header", StageDamage::kHeader}};
    const struct {
        const char* what;
        Copy copy;
    } copies[] = {{"a whole copy", Copy::kWhole},
                  {"a copy damaged within, its end intact", Copy::kDamagedWithin},
                  {"a copy cut at its end", Copy::kCut},
                  {"no copy", Copy::kNone}};
    for (const auto& d : damages) {
        for (const auto& c : copies) {
            SCOPED_TRACE(std::string(d.what) + ", " + c.what);
            const std::string dir = FreshDir("stage_recover");
            const std::string work = FreshDir("stage_recover/work");
            const std::string path = dir + "forest.stg4_511", copy = work + "forest.stg4_511";
            const std::vector<uint8_t> damaged = DamagedStage(whole, d.damage);
            PutFile(path, damaged);
            std::vector<uint8_t> copyBytes;
            if (c.copy == Copy::kWhole) copyBytes = copyWhole;
            if (c.copy == Copy::kDamagedWithin) copyBytes = DamagedStage(copyWhole, StageDamage::kWithin);
            if (c.copy == Copy::kCut) copyBytes = DamagedStage(copyWhole, StageDamage::kCutEnd);
            if (c.copy != Copy::kNone) PutFile(copy, copyBytes);
            StageLoads reads;
            reads.stage.SetSize(7, 7, 0, 0);
            const cStageFileLoad load = reads.Open(path, copy);
            EXPECT_TRUE(reads.failed.empty());
            if (c.copy == Copy::kWhole) {
                EXPECT_TRUE(load.loaded);
                EXPECT_EQ(load.state, kStageFileRecovered);
                EXPECT_EQ(load.why, vx::ReadFailure::kNone);
                EXPECT_EQ(reads.stage.m_Width, 6) << "the copy is what loads";
                EXPECT_EQ(reads.recovered, std::vector<std::string>{path});
                EXPECT_EQ(reads.kept, std::vector<std::string>{path + ".bad"});
                EXPECT_EQ(FileBytes(path), copyWhole);
                EXPECT_EQ(FileBytes(path + ".bad"), damaged) << "the damaged bytes are kept";
                EXPECT_FALSE(vx::PathExists(copy.c_str()));
            } else {
                EXPECT_FALSE(load.loaded);
                EXPECT_EQ(load.state, c.copy == Copy::kNone ? kStageFileDamaged : kStageFileCopyDamaged);
                EXPECT_EQ(load.why, vx::ReadFailure::kDamaged);
                EXPECT_EQ(load.copyWhy, c.copy == Copy::kNone ? vx::ReadFailure::kMissing : vx::ReadFailure::kDamaged);
                EXPECT_EQ(reads.stage.m_Width, 7) << "the open stage was changed";
                EXPECT_TRUE(reads.recovered.empty());
                EXPECT_EQ(FileBytes(path), damaged) << "the file was changed";
                EXPECT_FALSE(vx::PathExists((path + ".bad").c_str()));
                if (c.copy != Copy::kNone) EXPECT_EQ(FileBytes(copy), copyBytes) << "the copy was changed";
            }
            // The copy is read once, whichever way the damage was seen; the file a second time only
            // when its damage was seen by reading it and the copy took its place.
            EXPECT_EQ(reads.copyReads.size(), c.copy == Copy::kNone ? 0u : 1u);
            const bool readTwice = c.copy == Copy::kWhole && d.damage != StageDamage::kCutEnd;
            EXPECT_EQ(reads.loads, std::vector<std::string>(readTwice ? 2 : 1, path));
        }
    }
}

// A whole file is loaded as it is, never compared with a copy; an earlier ".bad" copy keeps its
// bytes and the damaged bytes take the next free name.
TEST(StageFileCheck, AWholeFileLoadsAsItIsAndEarlierDamagedCopiesStay) {
    const std::vector<uint8_t> whole = StageFileBytes(3), copyWhole = StageFileBytes(6);
    const std::string dir = FreshDir("stage_recover_whole");
    const std::string work = FreshDir("stage_recover_whole/work");
    const std::string path = dir + "forest.stg4_511", copy = work + "forest.stg4_511";
    PutFile(path, whole);
    PutFile(copy, copyWhole);
    StageLoads reads;
    cStageFileLoad load = reads.Open(path, copy);
    EXPECT_TRUE(load.loaded);
    EXPECT_EQ(load.state, kStageFileGood);
    EXPECT_EQ(reads.stage.m_Width, 3);
    EXPECT_TRUE(reads.copyReads.empty());
    EXPECT_EQ(FileBytes(path), whole);
    EXPECT_EQ(FileBytes(copy), copyWhole);

    const std::vector<uint8_t> older = {9, 9}, damaged = DamagedStage(whole, StageDamage::kWithin);
    PutFile(path + ".bad", older);
    PutFile(path, damaged);
    load = reads.Open(path, copy);
    EXPECT_TRUE(load.loaded);
    EXPECT_EQ(load.state, kStageFileRecovered);
    EXPECT_EQ(reads.kept, std::vector<std::string>{path + ".bad2"});
    EXPECT_EQ(FileBytes(path + ".bad"), older);
    EXPECT_EQ(FileBytes(path + ".bad2"), damaged);
    EXPECT_EQ(FileBytes(path), copyWhole);
}

// Two stages of one name in two folders, one of them damaged within, the other's copy left by a
// stopped save (or by an older editor that named every copy by the file name alone): the damaged
// one is never "recovered" from it, and nothing is moved or deleted; only its own copy restores it.
TEST(StageFileCheck, ACopyRestoresOnlyItsOwnFile) {
    FreshDir("stage_own_copy");
    const std::string stg4 = FreshDir("stage_own_copy/stg4"), work = FreshDir("stage_own_copy/work");
    FreshDir("stage_own_copy/stg4/sub");
    const std::string top = stg4 + "Sample.stg4_511", sub = stg4 + "sub/Sample.stg4_511";
    const std::string folder = stg4.substr(0, stg4.size() - 1);
    const std::string topCopy = StageWorkCopyPath(top, folder, work.c_str());
    const std::string subCopy = StageWorkCopyPath(sub, folder, work.c_str());
    ASSERT_EQ(topCopy, work + "Sample.stg4_511");
    ASSERT_NE(subCopy, topCopy);
    const std::vector<uint8_t> damaged = DamagedStage(StageFileBytes(3), StageDamage::kWithin);
    const std::vector<uint8_t> otherCopy = StageFileBytes(4), ownCopy = StageFileBytes(8);
    PutFile(sub, damaged);
    PutFile(topCopy, otherCopy);
    StageLoads reads;
    cStageFileLoad load = reads.Open(sub, subCopy);
    EXPECT_FALSE(load.loaded);
    EXPECT_EQ(load.state, kStageFileDamaged);
    EXPECT_TRUE(reads.recovered.empty());
    EXPECT_EQ(FileBytes(sub), damaged);
    EXPECT_EQ(FileBytes(topCopy), otherCopy);
    EXPECT_FALSE(vx::PathExists((sub + ".bad").c_str()));

    PutFile(subCopy, ownCopy);
    load = reads.Open(sub, subCopy);
    EXPECT_TRUE(load.loaded);
    EXPECT_EQ(load.state, kStageFileRecovered);
    EXPECT_EQ(reads.recovered, std::vector<std::string>{sub});
    EXPECT_EQ(reads.stage.m_Width, 8);
    EXPECT_EQ(FileBytes(sub), ownCopy);
    EXPECT_EQ(FileBytes(sub + ".bad"), damaged);
    EXPECT_EQ(FileBytes(topCopy), otherCopy);
}

// A whole copy that cannot take the damaged file's place changes nothing: the damaged file is
// back under its own name, the copy stays in the work folder, no ".bad" copy is left, and the
// failure is reported (not a recovery).
TEST(StageFileCheck, ACopyThatCannotTakeTheDamagedFilesPlaceLeavesBothAsTheyWere) {
    const std::vector<uint8_t> whole = StageFileBytes(6);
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
        for (StageDamage damage : {StageDamage::kCutEnd, StageDamage::kWithin}) {
            SCOPED_TRACE(std::string(c.what) + (damage == StageDamage::kCutEnd ? ", end cut" : ", damaged within"));
            const std::vector<uint8_t> damaged = DamagedStage(StageFileBytes(3), damage);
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
            PutFile(path, damaged);
            PutFile(copy, whole);
            StageLoads reads;
            reads.stage.SetSize(7, 7, 0, 0);
            {
                const std::shared_ptr<void> stopped = c.stop(path, copy);
                const cStageFileLoad load = reads.Open(path, copy);
                EXPECT_FALSE(load.loaded);
                EXPECT_EQ(load.state, kStageFileRecoveryFailed);
                EXPECT_EQ(load.why, vx::ReadFailure::kDamaged);
            }
            EXPECT_EQ(reads.stage.m_Width, 7);
            EXPECT_TRUE(reads.recovered.empty());
            EXPECT_EQ(reads.failed, std::vector<std::string>{path});
            EXPECT_EQ(FileBytes(path), damaged) << "the damaged file is back under its own name";
            EXPECT_EQ(FileBytes(copy), whole) << "the copy is still in the work folder";
            if (c.namesTaken) {
                EXPECT_EQ(FileBytes(path + ".bad"), std::vector<uint8_t>{1}) << "the files of those names stay as they were";
            } else {
                EXPECT_FALSE(vx::PathExists((path + ".bad").c_str())) << "no copy of the damaged bytes is left";
            }
            // Once nothing stops it, the same check recovers the file.
            if (!c.otherFolder) {
                for (int n = 1; n <= kDamagedCopyNames; ++n) std::filesystem::remove(DamagedCopyName(path, n));
                EXPECT_TRUE(reads.Open(path, copy).loaded);
                EXPECT_EQ(reads.stage.m_Width, 6);
                EXPECT_EQ(FileBytes(path), whole);
                EXPECT_EQ(FileBytes(path + ".bad"), damaged);
            }
            if (c.otherFolder) std::filesystem::remove_all(work);
        }
    }
}

}  // namespace
