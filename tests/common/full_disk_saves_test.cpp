// A full disk named as such ("ディスクの空き容量が足りません。") at every place the program writes a
// file, under Wine on a real disk: a record file (its bytes reaching the disk only as it is closed,
// or in pieces as the writer's buffer fills), a whole file replaced (the stage template copied
// from default\ at start, a converted bitmap) and the copy a stage save keeps in data\work\ (made
// by copying where the file system has no second names for a file). Each on a disk that is full
// from the first byte (new files can be made, but not a byte written into them), one that fills
// part way through the file, and one that has no room left for a new file at all. The file that
// was there stays as it was; nothing is left beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "common/win/message_box.h"
#include "common/win/save_failure.h"
#include "data/project_files.h"
#include "data/stage.h"
#include "project_editors/bitmap_tool/logic/bmp_convert.h"
#include "stage_editor/stage_save_guards.h"
#include "tests/common/bmp_fixture.h"
#include "tests/common/full_disk.h"
#include "tests/common/process_tag.h"
#include "tests/common/real_box.h"

namespace {

const char kDiskFull[] = "ディスクの空き容量が足りません。";
constexpr size_t kRoom = 4096;  // what a disk that fills part way has left: one page

enum class Disk { kFull, kFillsPartWay, kNoNewFile };

const char* NameOf(Disk d) {
    return d == Disk::kFull ? "full" : d == Disk::kFillsPartWay ? "fills part way" : "no room for a new file";
}

std::vector<unsigned char> Bytes(size_t n, unsigned char value) { return std::vector<unsigned char>(n, value); }

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::vector<unsigned char> bytes;
    vx::ReadWholeFile(path.c_str(), bytes);
    return bytes;
}

// The box a failed save shows for the last write, as the program's savers word it.
std::string SaveBox(const std::string& path) { return SaveFailureText(path, vx::LastWriteFailure()); }

// One place the program writes a file: the file's name in the case's folder, its size, whether a
// file of that name is there before, and the save, which returns the text of the error box the
// author is shown ("" when it wrote). `source` is a folder beside the case's, on the ordinary disk.
struct Writer {
    const char* what;
    const char* name;
    size_t bytes;
    bool existing;
    std::function<std::string(const std::string& path, const std::string& source)> save;
};

// A 64 x 64 bitmap of 256 colours: 5174 bytes.
std::vector<uint8_t> Bitmap() {
    vxtest::BmpSpec spec;
    spec.width = 64;
    spec.height = 64;
    spec.pixels.resize(64 * 64, 3);
    return vxtest::MakeBmp(spec);
}

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"a small record file", "Table.dat", 4, true,
         [](const std::string& path, const std::string&) {
             return SaveDataFile(path.c_str(), [](cDataWriter& w) { w.WriteRaw("abc", 3); }) ? "" : SaveBox(path);
         }},
        {"a record file larger than the writer's buffer", "Large.dat", 600004, true,
         [](const std::string& path, const std::string&) {
             const std::vector<unsigned char> body = Bytes(600000, 1);
             return SaveDataFile(path.c_str(), [&body](cDataWriter& w) { w.WriteRaw(body.data(), body.size()); })
                        ? ""
                        : SaveBox(path);
         }},
        {"a small file replaced whole", "Small.bin", 4, true,
         [](const std::string& path, const std::string&) {
             return vx::WriteFileReplacing(path.c_str(), "abcd", 4) ? "" : SaveBox(path);
         }},
        {"a file replaced whole past the library's buffer", "Whole.bin", 600000, true,
         [](const std::string& path, const std::string&) {
             const std::vector<unsigned char> body = Bytes(600000, 2);
             return vx::WriteFileReplacing(path.c_str(), body.data(), body.size()) ? "" : SaveBox(path);
         }},
        // The template data\ lacks, copied from default\ (the data\ file gets its suffix).
        {"the stage template copied from default", "Default.stg4_511", 0, false,
         [](const std::string& path, const std::string& source) {
             cEdStage stage;
             stage.SetSize(40, 30, 0, 0);
             if (!stage.Save((source + "\\Default.stg4_511").c_str())) return std::string("no template to copy");
             const std::string folder = path.substr(0, path.rfind('\\'));
             return EnsureStageTemplate(folder + "\\Default.stg4_***", source + "\\Default.stg4_***") ? "" : SaveBox(path);
         }},
        // The converter's box: the text of a failed save when the output was opened, else its own.
        {"a converted bitmap", "Converted.bmp", 5174, false,
         [](const std::string& path, const std::string& source) {
             const std::string input = source + "\\Input.bmp";
             const std::vector<uint8_t> bitmap = Bitmap();
             if (!vx::WriteFileReplacing(input.c_str(), bitmap.data(), bitmap.size())) return std::string("no input");
             uint8_t table[vx::kColourTableBytes] = {};
             const vx::BmpConvertResult result = vx::ConvertBitmapFile(
                 path, input, vx::BmpConvertOptions(), table, table, [](uint8_t, uint8_t, uint8_t) { return 20; });
             if (result == vx::BmpConvertResult::Written) return std::string();
             return result == vx::BmpConvertResult::WriteFailed ? SaveBox(path) : vx::BmpConvertMessage(result, path, input);
         }},
        // A stage save over its file keeps a copy in the work folder first; this work folder is on
        // a disk of its own, so the copy is made by copying the bytes. The box is the stage's.
        {"the copy a stage save keeps in the work folder", "Stage.stg4_511", 0, false,
         [](const std::string& copy, const std::string& source) {
             const std::string stage = source + "\\Stage.stg4_511";
             cEdStage s;
             s.SetSize(40, 30, 0, 0);
             if (!s.Save(stage.c_str())) return std::string("no stage");
             if (KeepWorkCopy(stage, copy)) return std::string();
             // The box as the save shows it, with its picture.
             const std::string shot = "full_disk_work_copy_box_" + copy.substr(copy.rfind('_', copy.rfind('\\')) + 1, 1);
             const std::vector<vxtest::RealBoxSeen> shown = vxtest::ShowRealBoxes(
                 [&] { ReportSaveFailure(stage, copy, vx::WriteFailure()); },
                 [&shot](HWND box) { vxtest::SaveSettledBoxShot(box, shot); });
             return shown.size() == 1 ? shown[0].text : std::string("no box");
         }},
    };
    return writers;
}

struct Case {
    size_t writer;
    Disk disk;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (size_t w = 0; w < Writers().size(); ++w)
        for (Disk d : {Disk::kFull, Disk::kFillsPartWay, Disk::kNoNewFile}) {
            const Writer& writer = Writers()[w];
            // A disk that fills part way needs a file larger than the room left.
            if (d == Disk::kFillsPartWay && writer.bytes != 0 && writer.bytes <= kRoom) continue;
            cases.push_back({w, d});
        }
    return cases;
}

class FullDiskSave : public ::testing::TestWithParam<Case> {};

TEST_P(FullDiskSave, NamesTheFullDiskAndLeavesTheOldFile) {
    const Writer& writer = Writers()[GetParam().writer];
    const Disk disk = GetParam().disk;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string dir = std::string(temp) + "fd" + vxtest::ProcessTag() + "_" +
                            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                            std::to_string(GetParam().writer) + "_" + std::to_string(int(disk));
    const std::string folder = dir + "\\disk", source = dir + "\\source";
    CreateDirectoryA(dir.c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA(source.c_str(), nullptr);
    const std::string path = folder + "\\" + writer.name;

    // The file there before takes a page of its own. A disk full from the first byte has one page
    // more, which a file of its own takes once the file there before is written.
    const std::vector<unsigned char> old = Bytes(100, 9);
    const int files = writer.existing ? 1 : 0;
    vxtest::SmallDisk small(folder, disk == Disk::kNoNewFile ? 1 << 20 : (files + 1) * kRoom,
                            disk == Disk::kNoNewFile ? files : -1);
    ASSERT_TRUE(small.Made()) << "a small disk cannot be mounted here";
    if (writer.existing) {
        ASSERT_TRUE(vx::WriteFileReplacing(path.c_str(), old.data(), old.size()));
    }
    if (disk == Disk::kFull) {
        vxtest::RunUnixCommand("cat /dev/zero > '" + vxtest::UnixPathOf(folder + "\\filler") + "' 2>/dev/null");
        ULARGE_INTEGER available;
        ASSERT_TRUE(GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr));
        ASSERT_EQ(available.QuadPart, 0u) << "the disk is not full";
    }

    // (A stage save makes the project's folders it misses in the current folder.)
    char saved[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, saved);
    SetCurrentDirectoryA(dir.c_str());
    const std::string text = writer.save(path, source);
    SetCurrentDirectoryA(saved);
    const std::string shown = std::strcmp(writer.name, "Stage.stg4_511") == 0 ? source + "\\Stage.stg4_511" : path;
    EXPECT_EQ(text, shown + " の保存に失敗しました！\n" + kDiskFull);
    if (writer.existing)
        EXPECT_EQ(ReadAll(path), old) << "the file there before";
    else
        EXPECT_FALSE(vx::PathExists(path.c_str())) << "a file left where there was none";
    EXPECT_FALSE(vx::PathExists((path + vx::kTemporarySuffix).c_str())) << "the temporary left beside it";
}

// The work copy met a disk that fills part way, and a temporary left by a save that stopped stands
// where the check for room makes its own: the free bytes tell, and the box names the full disk.
TEST(FullDiskWorkCopy, ATemporaryInTheWayLeavesTheFreeBytesToTell) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string dir = std::string(temp) + "fdw" + vxtest::ProcessTag() + "_" +
                            std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    const std::string folder = dir + "\\disk", source = dir + "\\source";
    CreateDirectoryA(dir.c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA(source.c_str(), nullptr);
    const std::string stage = source + "\\Stage.stg4_511", copy = folder + "\\Stage.stg4_511";
    cEdStage s;
    s.SetSize(40, 30, 0, 0);
    ASSERT_TRUE(s.Save(stage.c_str()));
    vxtest::SmallDisk small(folder, kRoom);
    ASSERT_TRUE(small.Made()) << "a small disk cannot be mounted here";
    char saved[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, saved);
    SetCurrentDirectoryA(dir.c_str());
    EXPECT_FALSE(KeepWorkCopy(stage, copy));
    SetCurrentDirectoryA(saved);
    const std::string left = copy + vx::kTemporarySuffix;
    ASSERT_TRUE(vx::WriteFileReplacing(left.c_str(), "x", 1));
    EXPECT_EQ(SaveObstacleText(stage, copy, vx::WriteFailure()), kDiskFull);
    DeleteFileA(left.c_str());
}

INSTANTIATE_TEST_SUITE_P(EachWrite, FullDiskSave, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = std::string(Writers()[info.param.writer].what) + " " + NameOf(info.param.disk);
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
