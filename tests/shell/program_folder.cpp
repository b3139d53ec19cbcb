/*
 * Generates numbered test pictures from one pixel formula, so that a test can work out what a
 * loaded pixel must be without keeping sample files, and lays out the folders a project starts
 * from. One table drives both the writing of the bitmaps and the lookups of the tests. The default
 * folder has to be written before it is copied into data, and the bytes of a file in use are
 * fetched through a temporary copy.
 */
#include "tests/shell/program_folder.h"

#include <windows.h>

#include "data/default_files.h"
#include "tests/common/bmp_fixture.h"
#include "tests/common/xdotool.h"
#include "tests/shell/editor_process.h"

namespace vxtest {

// For arguments from 0 up the result is 1 to 254. Sheet 2 at (0, 0) gives 1 + 74 = 75. Values do
// repeat within a sheet: on sheet 0, (11, 0) and (0, 5) both give 56.
uint8_t SheetPixel(int sheet, int x, int y) { return static_cast<uint8_t>(1 + (sheet * 37 + x * 5 + y * 11) % 254); }

std::vector<uint8_t> SheetBmp(int sheet, int width, int height) {
    BmpSpec s;
    s.width = width;
    s.height = height;
    s.bits = 8;
    s.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.pixels[static_cast<size_t>(y) * width + x] = SheetPixel(sheet, x, y);
    // Grey ramp with distinct entries: entry i = (i, i, 255 - i / 2).
    for (int i = 0; i < 256; ++i) {
        // A BMP colour table stores blue first, so blue is 255 - i / 2. Entries 2 and 3 share the
        // blue 254 and differ only by their green and red.
        const uint8_t e[4] = {static_cast<uint8_t>(255 - i / 2), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
        s.table.insert(s.table.end(), e, e + 4);
    }
    return MakeBmp(s);
}

const std::vector<SheetFile>& ProjectSheets() {
    static const std::vector<SheetFile> sheets = {
        {"bmp\\plt\\Palette.bmp", 0, 16, 16},   {"bmp\\plt\\Palette2.bmp", 1, 16, 16},
        {"bmp\\Block.bmp", 2, 64, 96},          {"bmp\\Character1.bmp", 3, 64, 96},
        {"bmp\\Character2.bmp", 4, 64, 96},     {"bmp\\Character3.bmp", 5, 64, 96},
        {"bmp\\Character4.bmp", 6, 64, 96},     {"bmp\\Character5.bmp", 7, 64, 96},
        {"bmp\\Character6.bmp", 8, 64, 96},     {"bmp\\Character7.bmp", 9, 64, 96},
        {"bmp\\Character8.bmp", 10, 64, 96},    {"bmp\\Item.bmp", 11, 512, 64},
        {"bmp\\Item_Mini.bmp", 12, 32, 32},     {"bmp\\Shot.bmp", 13, 128, 480},
        {"bmp\\Mark.bmp", 14, 64, 64},          {"bmp\\WorldMapChip.bmp", 15, 32, 32},
        {"bmp\\WorldEvent.bmp", 16, 32, 32},    {"bmp\\Symbol.bmp", 17, 32, 32},
        {"bmp\\Accessory.bmp", 18, 32, 32},
    };
    return sheets;
}

void WriteProjectPictures(const std::string& dir) {
    // CreateDirectoryA makes one level at a time, so bmp comes before bmp\plt; a folder that
    // already exists does no harm.
    CreateDirectoryA((dir + "\\bmp").c_str(), nullptr);
    CreateDirectoryA((dir + "\\bmp\\plt").c_str(), nullptr);
    for (const SheetFile& f : ProjectSheets()) {
        const std::vector<uint8_t> bytes = SheetBmp(f.sheet, f.width, f.height);
        WriteFile(dir + "\\" + f.name, std::string(bytes.begin(), bytes.end()));
    }
}

const std::vector<std::string>& ProjectFolderTree() {
    static const std::vector<std::string> tree = {
        "e_data",           "e_bmp",         "user_data",      "user_data\\story", "user_data\\challenge",
        "user_data\\free",  "user_data\\rpl4", "data",          "data\\database",   "data\\stg4",
        "data\\stg4\\old_ver", "data\\work",    "data\\plt4",    "bmp",              "bmp\\back",
        "bmp\\chara_sp",    "bmp\\effect",   "bmp\\picture",  "bmp\\sword",       "bmp\\convert",
        "bmp\\plt",         "bmp\\hbt",      "wave",           "bgm"};
    return tree;
}

std::vector<std::string> FixedProjectFiles() { return DefaultProjectFileNames(); }

void WriteDefaultFolder(const std::string& dir) {
    const std::string def = dir + "\\default\\";
    CreateDirectoryA(def.c_str(), nullptr);
    CreateDirectoryA((def + "database").c_str(), nullptr);
    CreateDirectoryA((def + "stg4").c_str(), nullptr);
    WriteDefaultProjectFiles(def, '\\');
}

void CopyDefaultIntoData(const std::string& dir) {
    // Parents stand before their subfolders in this list, as each call makes only the last level.
    for (const char* sub : {"\\data", "\\data\\database", "\\data\\stg4", "\\data\\work", "\\e_data"})
        CreateDirectoryA((dir + sub).c_str(), nullptr);
    for (const std::string& f : FixedProjectFiles()) CopyFileTo(dir + "\\default\\" + f, dir + "\\data\\" + f);
}

std::string ReadLettingOthersReplace(const std::string& path) {
    static int reads = 0;
    // The process tag and the counter give each read a copy name of its own.
    const std::string copy = "/tmp/vx_read_" + ProcessTag() + "_" + std::to_string(++reads) + ".tmp";
    const std::string from = UnixPathOf(path);
    int status = -1;
    std::string bytes;
    // An empty file and a failed copy both give an empty string, so a caller cannot tell them
    // apart.
    if (!from.empty() && RunUnixCommand("cp '" + from + "' '" + copy + "'", 10000, nullptr, &status) && status == 0)
        ReadFile(DosPathOf(copy), &bytes);
    DeleteFileA(DosPathOf(copy).c_str());
    return bytes;
}

}  // namespace vxtest
