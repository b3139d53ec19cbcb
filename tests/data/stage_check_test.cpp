// The damaged-stage-file check: which files count as damaged, and that a damaged file is replaced
// only by a whole copy from the work folder, with the recovery reported only when it happened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "data/stage_file.h"
#include "tests/data/data_bytes.h"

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

TEST(StageFileCheck, WorkCopyPath) {
    EXPECT_EQ(StageWorkCopyPath("data\\stg4\\forest.stg4_511"), "data\\work\\forest.stg4_511");
    EXPECT_EQ(StageWorkCopyPath("forest.stg4_511"), "data\\work\\forest.stg4_511");
    // A double-byte name whose second byte is a backslash is one character, not a separator.
    EXPECT_EQ(StageWorkCopyPath("data\\stg4\\\x83\x5c.stg4_511"), "data\\work\\\x83\x5c.stg4_511");
}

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = FreshDir("stage_recover");
        const std::string work = dir + "work/";
        FreshDir("stage_recover/work");
        const std::string path = dir + "forest.stg4_511";
        PutFile(path, c.file.v);
        if (c.hasCopy) PutFile(work + "forest.stg4_511", c.copy.v);
        std::vector<std::string> recovered, failed;
        cStageCheckReport report;
        report.recovered = [&](const char* p) { recovered.push_back(p); };
        report.replaceFailed = [&](const char* p) { failed.push_back(p); };
        EXPECT_EQ(CheckStageFileIn(path.c_str(), work.c_str(), report), c.state);
        EXPECT_TRUE(failed.empty());
        if (c.fileBecomesCopy) {
            EXPECT_EQ(recovered, std::vector<std::string>{path});
            EXPECT_EQ(FileBytes(path), c.copy.v);
            EXPECT_FALSE(vx::PathExists((work + "forest.stg4_511").c_str()));
        } else {
            EXPECT_TRUE(recovered.empty());
            EXPECT_EQ(FileBytes(path), c.file.v) << "the file was changed";
            if (c.hasCopy) {
                EXPECT_EQ(FileBytes(work + "forest.stg4_511"), c.copy.v);
            }
        }
    }
}

}  // namespace
