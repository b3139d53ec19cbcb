/*
 * Turns an uncompressed 8-bit bitmap into one that carries a fixed 256-entry colour table, by
 * replacing each pixel's index. Check validates the headers and records where the parts lie,
 * BuildColourMap works out one new index for each old one, and ConvertBitmapImage writes headers,
 * table and rows into a new buffer. ConvertBitmapFile puts reading and writing around that and
 * tells load, open and write failures apart. The in-memory part touches no files and gets its
 * colour matching as a function, so it does not depend on GDI.
 */
#include "project_editors/bitmap_tool/logic/bmp_convert.h"

#include <cerrno>
#include <cstring>

#include "common/core/file_bytes.h"
#include "common/core/record_io.h"
#include "common/core/sjis_path.h"
#include "common/core/str_format.h"

namespace vx {

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kHeadersBytes = kFileHeaderBytes + kInfoHeaderBytes;
// Where the pixels start behind a full table: 54 bytes of headers and 256 entries of 4 bytes give
// 1078.
constexpr size_t kFullTableOffset = kHeadersBytes + kColourTableBytes;

// Numbers are put together byte by byte, low byte first, so neither the alignment of the pointer
// nor the byte order of the machine matters.
uint32_t U16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
void PutU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// Where the parts of an accepted file lie.
struct Layout {
    uint64_t tableEntries = 0;  // entries the file holds (1..256)
    uint64_t pixelOffset = 0;
    uint64_t width = 0;
    uint64_t rows = 0;
    // Bytes from one row to the next, padding included; width counts only the pixels.
    uint64_t stride = 0;
    uint64_t pixelBytes = 0;
};

// Written when the file is an uncompressed 8-bit bitmap whose parts all lie inside it.
BmpConvertResult Check(const uint8_t* data, size_t size, Layout& l) {
    // The size test comes before the signature bytes, and it covers every header field read below.
    if (!data || size < kHeadersBytes || data[0] != 'B' || data[1] != 'M') return BmpConvertResult::LoadFailed;
    const uint8_t* info = data + kFileHeaderBytes;
    const uint32_t infoSize = U32(info);
    // The later, longer information headers keep the bit count where this one has it.
    if (infoSize >= kInfoHeaderBytes && U16(info + 14) != 8) return BmpConvertResult::NotPalette8;
    // Ends here for a shorter header and for a longer one with 8 bits per pixel. A 24-bit file
    // with a 124-byte header has already been answered with NotPalette8.
    if (infoSize != kInfoHeaderBytes) return BmpConvertResult::LoadFailed;
    const int64_t width = static_cast<int32_t>(U32(info + 4));
    // Negative for a bitmap stored from the top down. In 64 bits even -2^31 can be negated when
    // the rows are counted.
    const int64_t height = static_cast<int32_t>(U32(info + 8));
    const uint32_t compression = U32(info + 16);
    const uint32_t coloursUsed = U32(info + 32);
    if (compression != 0 || width <= 0 || height == 0 || coloursUsed > 256) return BmpConvertResult::LoadFailed;
    // Zero in the header stands for the full table of 256 entries.
    l.tableEntries = coloursUsed ? coloursUsed : 256;
    l.pixelOffset = U32(data + 10);
    l.width = static_cast<uint64_t>(width);
    l.rows = static_cast<uint64_t>(height < 0 ? -height : height);
    // Rows are padded to a multiple of 4 bytes. A width of 5 gives 40 + 31 = 71 bits, rounded down
    // to 64, which is 8 bytes.
    l.stride = ((l.width * 8 + 31) & ~uint64_t(31)) / 8;
    l.pixelBytes = l.stride * l.rows;  // at most 2^31 * 2^31: no overflow in 64 bits
    const uint64_t tableEnd = kHeadersBytes + l.tableEntries * 4;
    // A gap between table and pixels is accepted, an overlap is not. Having pixelOffset <= size
    // settled here keeps the subtraction in the next test from wrapping around.
    if (tableEnd > size || l.pixelOffset < tableEnd || l.pixelOffset > size) return BmpConvertResult::LoadFailed;
    if (l.pixelBytes > size - l.pixelOffset) return BmpConvertResult::LoadFailed;
    return BmpConvertResult::Written;  // accepted
}

}  // namespace

// Keeps matches within 16..207 and moves the rest there: 0 becomes 52, 1 to 15 and 208 to 254
// become 16, and 255 becomes 31. BuildConvertedTable replaces the colours of 10 to 15 and 208 to
// 239, so a match found there in the matching palette would show another colour. Index 0 stays
// free for the transparent pixels.
int RemapMatchedEntry(int entry) {
    if (entry <= 0) return 52;
    if (entry <= 15) return 16;
    if (entry <= 207) return entry;
    if (entry <= 254) return 16;
    return 31;
}

void BuildConvertedTable(const uint8_t matching[kColourTableBytes], const uint8_t editor[kColourTableBytes],
                         uint8_t out[kColourTableBytes]) {
    // The whole table is copied first and two blocks are then laid over it: entries 10 to 15
    // (bytes 40 to 63) and 208 to 239 (bytes 832 to 959).
    std::memcpy(out, matching, kColourTableBytes);
    std::memcpy(out + 10 * 4, editor + 10 * 4, 6 * 4);
    std::memcpy(out + 208 * 4, editor + 208 * 4, 32 * 4);
}

void BuildColourMap(const uint8_t inputTable[kColourTableBytes], const BmpConvertOptions& options,
                    const NearestColourFn& nearest, uint8_t map[256]) {
    for (int p = 0; p < 256; ++p) {
        // Tested first, so an index chosen both as transparent and as line colour becomes 0.
        if (options.useTransparent && p == options.transparentIndex) {
            map[p] = 0;
        } else if (options.replaceLine && p == options.lineIn) {
            // The chosen index is used as given, without RemapMatchedEntry, so a line colour may
            // lie outside 16..207.
            map[p] = static_cast<uint8_t>(options.lineOut);
        } else {
            const uint8_t* c = inputTable + p * 4;
            // The table holds blue, green, red, while nearest takes red first. The mask brings any
            // answer into 0..255 before it is remapped.
            map[p] = static_cast<uint8_t>(RemapMatchedEntry(nearest(c[2], c[1], c[0]) & 0xFF));
        }
    }
}

BmpConvertResult ConvertBitmapImage(const uint8_t* data, size_t size, const BmpConvertOptions& options,
                                    const uint8_t matching[kColourTableBytes],
                                    const uint8_t editor[kColourTableBytes], const NearestColourFn& nearest,
                                    std::vector<uint8_t>& out) {
    // Emptied before the checks, so a refused input leaves no bytes of an earlier result.
    out.clear();
    Layout l;
    BmpConvertResult checked = Check(data, size, l);
    if (checked != BmpConvertResult::Written) return checked;

    // The input's table; entries the file does not hold are black.
    uint8_t inputTable[kColourTableBytes] = {};
    // A short table is copied as far as it goes. The map still covers all 256 indices, so a pixel
    // of 200 in a 16-colour file needs no test of its own in the row loop.
    std::memcpy(inputTable, data + kHeadersBytes, static_cast<size_t>(l.tableEntries * 4));
    uint8_t map[256];
    BuildColourMap(inputTable, options, nearest, map);

    out.resize(kFullTableOffset + static_cast<size_t>(l.pixelBytes));
    // Width and signed height are carried over with the headers, so the rows can be written in the
    // order they are read.
    std::memcpy(out.data(), data, kHeadersBytes);
    // With 16 colours the pixels may start at 54 + 64 = 118. They move to 1078, so the file size,
    // the pixel offset and the colour count must be rewritten to match.
    if (l.tableEntries != 256 || l.pixelOffset != kFullTableOffset) {
        // Written with the full table the converted file carries, pixels right after it.
        PutU32(out.data() + 2, static_cast<uint32_t>(out.size()));
        PutU32(out.data() + 10, static_cast<uint32_t>(kFullTableOffset));
        PutU32(out.data() + kFileHeaderBytes + 32, 256);
    }
    BuildConvertedTable(matching, editor, out.data() + kHeadersBytes);

    // Row by row in the stored order; the padding bytes travel unchanged.
    const size_t width = static_cast<size_t>(l.width), stride = static_cast<size_t>(l.stride);
    const uint8_t* src = data + l.pixelOffset;
    uint8_t* dst = out.data() + kFullTableOffset;
    for (uint64_t y = 0; y < l.rows; ++y, src += stride, dst += stride) {
        for (size_t x = 0; x < width; ++x) dst[x] = map[src[x]];
        // With a width of 5 and a stride of 8 these are 3 bytes. They are no pixels and must not
        // go through the map.
        if (stride > width) std::memcpy(dst + width, src + width, stride - width);
    }
    return BmpConvertResult::Written;
}

BmpConvertResult ConvertBitmapFile(const std::string& output, const std::string& input,
                                   const BmpConvertOptions& options, const uint8_t matching[kColourTableBytes],
                                   const uint8_t editor[kColourTableBytes], const NearestColourFn& nearest) {
    std::vector<uint8_t> file;
    // The input is in memory as a whole before the output is touched, which lets both be the same
    // path when files are converted over themselves.
    if (!ReadWholeFile(input.c_str(), file, kBmpConvertMaxFileBytes)) return BmpConvertResult::LoadFailed;
    std::vector<uint8_t> converted;
    BmpConvertResult result = ConvertBitmapImage(file.data(), file.size(), options, matching, editor, nearest, converted);
    if (result != BmpConvertResult::Written) return result;
    // The input is no longer needed, so its memory is given back before the write.
    file.clear();
    file.shrink_to_fit();
    if (!WriteFileReplacing(output.c_str(), converted.data(), converted.size())) {
        // A full disk is a save that failed (its box names the disk), also where not even the
        // output's temporary file could be made.
        const WriteFailure failure = LastWriteFailure();
        // Any error other than a full disk, at a step before the writing itself, is reported as a
        // failure to open the output.
        return failure.step == WriteStep::kWrite || failure.error == ENOSPC ? BmpConvertResult::WriteFailed
                                                                            : BmpConvertResult::OpenFailed;
    }
    return BmpConvertResult::Written;
}

// Loading errors name the input, the others the output. Written gives an empty text.
std::string BmpConvertMessage(BmpConvertResult result, const std::string& output, const std::string& input) {
    std::string text;
    switch (result) {
    case BmpConvertResult::Written:
        break;
    case BmpConvertResult::LoadFailed:
        StrFormat(text, "%s のロードに失敗！", input.c_str());
        break;
    case BmpConvertResult::NotPalette8:
        StrFormat(text, "%s は256色ではありません！", input.c_str());
        break;
    case BmpConvertResult::OpenFailed:
        StrFormat(text, "%s のオープンに失敗！", output.c_str());
        break;
    case BmpConvertResult::WriteFailed:
        StrFormat(text, "%s の保存に失敗しました！", output.c_str());
        break;
    }
    return text;
}

std::string BmpConvertOutputPath(const std::string& input, const std::string& folder, int overwrite) {
    if (overwrite) return input;
    // StripDirectory changes its argument, so it works on a copy of the input path.
    std::string name = input;
    StripDirectory(name);
    return JoinPath(folder, name);
}

int NearestTableEntry(const uint8_t table[kColourTableBytes], uint8_t red, uint8_t green, uint8_t blue) {
    int best = 0;
    // A negative value means that no entry has been compared yet, so entry 0 is always taken
    // first.
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* e = table + i * 4;
        const long db = long(e[0]) - blue, dg = long(e[1]) - green, dr = long(e[2]) - red;
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index among equally near entries. The largest
        // possible distance, 3 * 255 * 255 = 195075, fits a long easily.
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0) break;
        }
    }
    return best;
}

}  // namespace vx
