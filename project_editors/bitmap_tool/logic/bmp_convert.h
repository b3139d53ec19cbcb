// The bitmap conversion tool's work without any window: reading a 256-colour BMP (every header
// checked against the file), giving each colour its number in the game's colour numbering, and
// the bytes of the converted file with the project's colour table.
//
// The nearest matching-palette entry of a colour is asked of the caller (the program asks GDI's
// GetNearestPaletteIndex). It is asked once per colour-table entry, never per pixel: a pixel's
// result depends only on its colour number, so the 256 answers give every pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vx {

enum class BmpConvertResult {
    Written,
    LoadFailed,    // cannot be read, or not an uncompressed 8-bit bitmap whose headers fit the file
    NotPalette8,   // a bit count other than 8
    OpenFailed,    // the output could not be opened for writing: not made, or not replaced (a
                   // read-only file, one another program holds); nothing was replaced
    WriteFailed,   // the output was not written whole, or not made, for a full disk; nothing was
                   // replaced
};

// The tool's options as the editor settings keep them.
struct BmpConvertOptions {
    int useTransparent = 1;    // colour number transparentIndex becomes 0
    int transparentIndex = 0;
    int replaceLine = 0;       // colour number lineIn becomes lineOut, unchanged by the palette
    int lineIn = 1;
    int lineOut = 15;
};

// The nearest entry (0..255) of the matching palette to a colour.
using NearestColourFn = std::function<int(uint8_t red, uint8_t green, uint8_t blue)>;

// Colour tables are 256 entries of 4 bytes: blue, green, red, reserved.
constexpr size_t kColourTableBytes = 1024;

// What a matching-palette entry stands for in the converted file: 0 -> 52, 1..15 -> 16,
// 16..207 kept, 208..254 -> 16, 255 -> 31.
int RemapMatchedEntry(int entry);

// The output colour table: the matching palette with entries 10..15 (the line colours) and
// 208..239 taken from the editor palette.
void BuildConvertedTable(const uint8_t matching[kColourTableBytes], const uint8_t editor[kColourTableBytes],
                         uint8_t out[kColourTableBytes]);

// The colour number each input colour number becomes: the transparent test first, then the line
// colour, else the remapped nearest entry to the input table's colour.
void BuildColourMap(const uint8_t inputTable[kColourTableBytes], const BmpConvertOptions& options,
                    const NearestColourFn& nearest, uint8_t map[256]);

// Converts a whole file image. A file with a full table and its pixels right after it keeps
// every header byte and its row padding; a shorter table or a gap before the pixels gives a file
// with a full table and its offset, size and colour count set to match. Rows keep their order
// (bottom-up or top-down as stored). `out` is empty unless the result is Written.
BmpConvertResult ConvertBitmapImage(const uint8_t* data, size_t size, const BmpConvertOptions& options,
                                    const uint8_t matching[kColourTableBytes],
                                    const uint8_t editor[kColourTableBytes], const NearestColourFn& nearest,
                                    std::vector<uint8_t>& out);

// Reads `input` (bounded), converts it and writes `output` through a temporary file that replaces
// the target only when complete; `output` may be `input`. After OpenFailed or WriteFailed,
// vx::LastWriteFailure tells more.
BmpConvertResult ConvertBitmapFile(const std::string& output, const std::string& input,
                                   const BmpConvertOptions& options, const uint8_t matching[kColourTableBytes],
                                   const uint8_t editor[kColourTableBytes], const NearestColourFn& nearest);

// The error text of a failed file ("" for Written).
std::string BmpConvertMessage(BmpConvertResult result, const std::string& output, const std::string& input);

// Where a converted file goes: over the input itself, or the input's file name (after its last
// separator, Shift-JIS aware) in `folder`, joined by exactly one backslash.
std::string BmpConvertOutputPath(const std::string& input, const std::string& folder, int overwrite);

// The entry of `table` closest to a colour by the sum of squared differences, the lowest index on
// a tie: the search GDI performs, for the native tests, the fuzzer and the benchmark.
int NearestTableEntry(const uint8_t table[kColourTableBytes], uint8_t red, uint8_t green, uint8_t blue);

// The largest file the tool reads.
constexpr size_t kBmpConvertMaxFileBytes = size_t(256) << 20;

}  // namespace vx
