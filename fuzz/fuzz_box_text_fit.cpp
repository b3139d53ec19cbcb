// Fuzzes the fitting of message-box texts: any bytes, any width and number of lines, characters
// of uneven widths. Checks, besides memory safety, what the boxes rely on: no run the system
// cannot wrap is wider than allowed (or it is a single character), there are no more lines than
// allowed and a cut text is the head of the whole one, the whole one reads as the text once the
// added line feeds are taken out, and no break falls inside a double-byte character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/core/box_text_fit.h"
#include "common/core/sjis_path.h"

namespace {
void Require(bool condition) {
    if (!condition) std::abort();
}

// Uneven widths: 1 to 16 pixels a byte.
int Width(const char* text, size_t length) {
    int w = 0;
    for (size_t i = 0; i < length; ++i) w += (static_cast<unsigned char>(text[i]) & 15) + 1;
    return w;
}

bool DoubleByteAt(const std::string& line, size_t i) {
    return i + 1 < line.size() && IsSjisLeadByte(static_cast<unsigned char>(line[i]));
}
bool SpaceAt(const std::string& line, size_t i) { return line[i] == ' ' || line[i] == '\t' || line[i] == '\r'; }

// The byte offsets where the characters of the line start (and its end).
std::vector<size_t> Starts(const std::string& line) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < line.size(); i += DoubleByteAt(line, i) ? 2 : 1)
        starts.push_back(i);
    starts.push_back(line.size());
    return starts;
}
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t begin = 0;;) {
        const size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) return lines;
        begin = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int maxWidth = data[0] * 4 - 20;  // from below zero to about a thousand
    const int maxLines = data[1] % 64 - 2;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::vector<std::string> lines = Lines(FitBoxText(text, maxWidth, maxLines, Width));
    // The same without a limit of lines: the fitted text is its head.
    const std::vector<std::string> all = Lines(FitBoxText(text, maxWidth, 1 << 30, Width));

    const size_t allowed = static_cast<size_t>(maxLines < 2 ? 2 : maxLines);
    Require(lines.size() <= allowed);
    if (lines != all) {
        Require(lines.back() == "…");
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            Require(lines[i] == all[i] || (i + 2 == lines.size() && all[i].compare(0, lines[i].size(), lines[i]) == 0));
    }
    // No run of single-byte characters without a space is wider than allowed (a single character
    // aside).
    for (const std::string& line : all) {
        for (size_t i = 0; i < line.size();) {
            if (DoubleByteAt(line, i) || SpaceAt(line, i)) {
                i += DoubleByteAt(line, i) ? 2 : 1;
                continue;
            }
            size_t end = i;
            while (end < line.size() && !DoubleByteAt(line, end) && !SpaceAt(line, end)) ++end;
            Require(end - i == 1 || Width(line.data() + i, end - i) <= (maxWidth < 1 ? 1 : maxWidth));
            i = end;
        }
    }

    // Taken apart again: each line of the text is its pieces, broken at its characters' starts.
    size_t piece = 0;
    for (const std::string& line : Lines(text)) {
        const std::vector<size_t> starts = Starts(line);
        size_t at = 0;
        do {
            Require(piece < all.size());
            Require(line.compare(at, all[piece].size(), all[piece]) == 0);
            at += all[piece].size();
            Require(std::find(starts.begin(), starts.end(), at) != starts.end());
            ++piece;
        } while (at < line.size());
    }
    Require(piece == all.size());
    return 0;
}
