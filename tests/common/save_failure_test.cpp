// Why a save failed, as the error boxes say it (under Wine, on a real disk): each thing in the
// way is named, a full disk (also one that fills part way through the file), a folder that cannot
// be written and another program holding the file are told, and several files not written share
// one text.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/core/record_io.h"
#include "common/win/save_failure.h"
#include "tests/common/full_disk.h"
#include "tests/common/process_tag.h"

namespace {

// A file of `bytes` bytes after its version word.
int SaveBytes(const std::string& path, size_t bytes = 4) {
    return SaveDataFile(path.c_str(), [bytes](cDataWriter& w) {
        const std::vector<unsigned char> body(bytes, 7);
        w.WriteRaw(body.data(), body.size());
    });
}

// A fresh relative folder "sf<tag>" in the temporary folder, made the current folder.
class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        GetCurrentDirectoryA(MAX_PATH, saved_);
        SetCurrentDirectoryA(temp);
        dir_ = "sf" + vxtest::ProcessTag() + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        CreateDirectoryA(dir_.c_str(), nullptr);
    }
    void TearDown() override { SetCurrentDirectoryA(saved_); }
    std::string dir_;
    char saved_[MAX_PATH] = "";
};

TEST_F(SaveFailure, EachObstacleIsNamed) {
    const std::string file = dir_ + "\\Table.dat";
    HANDLE held = INVALID_HANDLE_VALUE;
    std::unique_ptr<vxtest::FullDiskFile> full;
    std::unique_ptr<vxtest::SmallDisk> small;
    std::unique_ptr<vxtest::UnwritableTree> unwritable;
    // The folder of the file on a disk with `room` bytes left once the file is there (the file
    // system counts whole pages of 4 KB).
    const auto fillingDisk = [&](size_t room) {
        return [&, room] {
            std::vector<unsigned char> bytes;
            ASSERT_TRUE(vx::ReadWholeFile(file.c_str(), bytes));
            small.reset(new vxtest::SmallDisk(dir_, (bytes.size() + 4095) / 4096 * 4096 + room));
            ASSERT_TRUE(small->Made()) << "a small disk cannot be mounted here";
            ASSERT_TRUE(vx::WriteFileReplacing(file.c_str(), bytes.data(), bytes.size()));
        };
    };
    struct Case {
        const char* what;
        std::string path;
        std::function<void()> arrange, undo;
        std::string reason;
        size_t bytes = 4;  // what the save writes after the version word
    } cases[] = {
        {"a folder in the file's place", file,
         [&] {
             DeleteFileA(file.c_str());
             CreateDirectoryA(file.c_str(), nullptr);
         },
         [&] { RemoveDirectoryA(file.c_str()); }, "同じ名前のフォルダがあるため保存できません。"},
        {"a missing folder", dir_ + "\\work\\Table.dat", [] {}, [] {},
         "保存先のフォルダ " + dir_ + "\\work がありません。"},
        {"a file where a folder should be", dir_ + "\\work\\Table.dat",
         [&] { ASSERT_EQ(SaveBytes(dir_ + "\\work"), 1); },
         [&] { DeleteFileA((dir_ + "\\work").c_str()); }, dir_ + "\\work はフォルダではなくファイルです。"},
        {"a folder in the temporary's place", file, [&] { CreateDirectoryA((file + ".tmp").c_str(), nullptr); },
         [&] { RemoveDirectoryA((file + ".tmp").c_str()); },
         file + ".tmp という名前のフォルダがあるため保存できません。"},
        {"a read-only file", file, [&] { SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY); },
         [&] { SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL); }, "読み取り専用のファイルには保存できません。"},
        // As a backup program or a virus scanner holds it: reading, sharing reads and writes only.
        {"a file another program holds", file,
         [&] {
             held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                0, nullptr);
             ASSERT_NE(held, INVALID_HANDLE_VALUE);
         },
         [&] { CloseHandle(held); }, "ほかのプログラムがファイルを使用しているため保存できません。"},
        {"a full disk", file,
         [&] {
             full.reset(new vxtest::FullDiskFile(file + ".tmp"));
             ASSERT_TRUE(full->Made());
         },
         [&] { full.reset(); }, "ディスクの空き容量が足りません。"},
        // Some bytes reach the disk before it is full: the system tells only with the next write.
        {"a disk that fills part way through a small file", file, fillingDisk(8 * 1024), [&] { small.reset(); },
         "ディスクの空き容量が足りません。", 14000},
        {"a disk that fills part way through a large file", file, fillingDisk(12 * 1024 * 1024),
         [&] { small.reset(); }, "ディスクの空き容量が足りません。", 19800000},
        // A folder the author may not write into: no temporary can be made beside the file.
        {"a folder that takes no new file", file,
         [&] {
             unwritable.reset(new vxtest::UnwritableTree(dir_));
             ASSERT_TRUE(unwritable->Made());
         },
         [&] { unwritable.reset(); }, "保存先のフォルダに書き込む権限がありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(SaveBytes(file), 1);
        c.arrange();
        if (HasFatalFailure()) return;
        EXPECT_EQ(SaveBytes(c.path, c.bytes), 0);
        const vx::WriteFailure failure = vx::LastWriteFailure();
        EXPECT_EQ(SaveFailureReason(c.path, failure), c.reason);
        EXPECT_EQ(SaveFailureText(c.path, failure), c.path + " の保存に失敗しました！\n" + c.reason);
        c.undo();
        EXPECT_EQ(SaveBytes(c.path), c.path == file ? 1 : 0) << "written once the way is clear";
    }
}

// A save that stops before its own file (the copy it keeps first could not be made) is told the
// reason the file's folder gives.
TEST_F(SaveFailure, AFolderThatTakesNoNewFileIsNamedBeforeAnythingIsWritten) {
    const std::string file = dir_ + "\\Table.dat";
    ASSERT_EQ(SaveBytes(file), 1);
    EXPECT_EQ(SaveFailureReason(file, vx::WriteFailure()), "");
    vxtest::UnwritableTree unwritable(dir_);
    ASSERT_TRUE(unwritable.Made());
    EXPECT_EQ(SaveFailureReason(file, vx::WriteFailure()), "保存先のフォルダに書き込む権限がありません。");
    EXPECT_FALSE(vx::PathExists((file + ".tmp").c_str()));
}

TEST_F(SaveFailure, SeveralFilesShareOneText) {
    const std::string a = dir_ + "\\A.dat", b = dir_ + "\\B.dat", c = dir_ + "\\C.dat";
    for (const std::string& f : {a, b, c}) ASSERT_EQ(SaveBytes(f), 1);
    vx::WriteFailure replaced;
    replaced.step = vx::WriteStep::kReplace;
    vx::WriteFailure full;
    full.step = vx::WriteStep::kWrite;
    full.error = ENOSPC;
    for (const std::string& f : {a, b}) SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_READONLY);
    // The same reason for all: said once, after the names.
    EXPECT_EQ(SaveFailuresText({{a, replaced}, {b, replaced}}),
              "次のファイルの保存に失敗しました！\n" + a + "\n" + b + "\n読み取り専用のファイルには保存できません。");
    // Different reasons: each beside its file; a file without a known reason is only named.
    EXPECT_EQ(SaveFailuresText({{a, replaced}, {c, full}, {c, vx::WriteFailure()}}),
              "次のファイルの保存に失敗しました！\n" + a + "：読み取り専用のファイルには保存できません。\n" + c +
                  "：ディスクの空き容量が足りません。\n" + c);
    // One file: as for a single save.
    EXPECT_EQ(SaveFailuresText({{c, full}}), c + " の保存に失敗しました！\nディスクの空き容量が足りません。");
    EXPECT_EQ(SaveFailuresText({}), "");
    for (const std::string& f : {a, b}) SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
