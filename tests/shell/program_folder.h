// Fills a test's program folder with what a project needs to start: the palette bitmaps and the
// graphics sheets of bmp\ (small 8-bit pictures with known pixels), and a complete default\ folder
// written from the built-in contents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vxtest {

// The pixel (palette index) a generated sheet holds at (x, y): distinct per sheet and position,
// never 0 (the transparent index), so every pixel is drawn.
uint8_t SheetPixel(int sheet, int x, int y);
// An 8-bit BMP of the given size whose pixels are SheetPixel(sheet, x, y), with a grey-ramp colour
// table whose every entry differs.
std::vector<uint8_t> SheetBmp(int sheet, int width, int height);

// bmp\plt\Palette.bmp, bmp\plt\Palette2.bmp and the 25 graphics files of bmp\.
void WriteProjectPictures(const std::string& dir);
// The names written by WriteProjectPictures, relative (backslashes), with their sheet numbers
// and sizes.
struct SheetFile {
    const char* name;
    int sheet;
    int width;
    int height;
};
const std::vector<SheetFile>& ProjectSheets();

// The folders every start creates, relative (backslashes), in the order they are made.
const std::vector<std::string>& ProjectFolderTree();

// default\ with every fixed file from the built-in contents and the stage template
// default\stg4\Default.stg4_511.
void WriteDefaultFolder(const std::string& dir);
// The fixed files of a project, relative to the data folder ("System.dat", "database\\Anime.dat",
// "stg4\\Default.stg4_511", ...).
std::vector<std::string> FixedProjectFiles();
// data\ as a first start leaves it (with data\database, stg4, work and e_data\): every fixed file
// copied from default\, which WriteDefaultFolder has written.
void CopyDefaultIntoData(const std::string& dir);

// The bytes of a file the editor may be putting a new version of in place meanwhile, read through
// a copy that a Unix program makes; "" when it cannot be read. Wine refuses to put a file in the
// place of one that any handle holds open, however it is shared: a read through a Windows handle
// at that moment would make the editor's save fail.
std::string ReadLettingOthersReplace(const std::string& path);

}  // namespace vxtest
