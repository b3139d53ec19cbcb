#include "common/core/box_text_fit.h"

#include <algorithm>
#include <vector>

#include "common/core/sjis_path.h"

namespace {

// Two-byte characters of code page 932 by their second byte (all have the first byte 0x81).
// A line may end after these:
const unsigned char kBreakAfter932[] = {
    0x40,  // full-width space
    0x41,  // 、
    0x42,  // 。
    0x43,  // ，
    0x44,  // ．
    0x46,  // ：
    0x48,  // ？
    0x49,  // ！
    0x6A,  // ）
    0x76,  // 」
    0x78,  // 』
};
// A line should not start with these:
const unsigned char kClosing932[] = {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
                                     0x5B, 0x63, 0x6A, 0x6E, 0x70, 0x72, 0x74, 0x76, 0x78};

bool In(const unsigned char* table, size_t n, unsigned char c) { return std::find(table, table + n, c) != table + n; }

bool IsDoubleByte(const std::string& s, size_t at, size_t end) {
    return at + 1 < end && IsSjisLeadByte(static_cast<unsigned char>(s[at]));
}

// The character that starts at `at` is one a line may end with.
bool BreaksAfter(const std::string& s, size_t at, size_t end) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    if (IsDoubleByte(s, at, end))
        return c == 0x81 && In(kBreakAfter932, sizeof kBreakAfter932, static_cast<unsigned char>(s[at + 1]));
    return c == '\\' || c == '/' || c == ' ' || c == '\t' || c == '-' || c == ',' || c == ';';
}

// The character that starts at `at` closes something: no line should start with it.
bool IsClosing(const std::string& s, size_t at, size_t end) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    if (IsDoubleByte(s, at, end))
        return c == 0x81 && In(kClosing932, sizeof kClosing932, static_cast<unsigned char>(s[at + 1]));
    return c == ')' || c == ']' || c == '}' || c == '.' || c == ',' || c == '!' || c == '?' || c == ':' || c == ';';
}

// Breaks the line s[begin, end) into pieces no wider than maxWidth and appends them to `out`,
// stopping once `out` holds `limit` lines.
void BreakLine(const std::string& s, size_t begin, size_t end, int maxWidth, size_t limit, const TextWidthFn& width,
               std::vector<std::string>& out) {
    // Where each character starts, and the end.
    std::vector<size_t> starts;
    for (size_t i = begin; i < end; i += IsDoubleByte(s, i, end) ? 2 : 1) starts.push_back(i);
    starts.push_back(end);
    const size_t last = starts.size() - 1;  // index of the end
    // Every character is taken to be at least a pixel wide: no more than maxWidth of them fit, so
    // no measure runs over more than that, however long the line.
    const size_t most = static_cast<size_t>(std::max(1, maxWidth));
    auto measure = [&](size_t from, size_t to) { return width(s.data() + starts[from], starts[to] - starts[from]); };

    size_t at = 0;  // index of the first character of the piece
    while (out.size() < limit) {
        if (last - at <= most && measure(at, last) <= maxWidth) {
            out.push_back(s.substr(starts[at], end - starts[at]));
            return;
        }
        // The most characters that fit (always at least one).
        size_t lo = at + 1, hi = std::min(last, at + most);
        while (lo < hi) {
            const size_t mid = lo + (hi - lo + 1) / 2;
            if (measure(at, mid) <= maxWidth)
                lo = mid;
            else
                hi = mid - 1;
        }
        size_t cut = lo;
        // After the last character a line may end with, when that keeps half the width.
        size_t soft = cut;
        while (soft > at && !BreaksAfter(s, starts[soft - 1], end)) --soft;
        if (soft > at && soft < cut && measure(at, soft) * 2 >= maxWidth)
            cut = soft;
        else if (soft != cut && cut - at > 1 && cut < last && IsClosing(s, starts[cut], end))
            --cut;  // the closing mark goes with the character before it
        out.push_back(s.substr(starts[at], starts[cut] - starts[at]));
        at = cut;
        if (at >= last) return;
    }
}

}  // namespace

std::string FitBoxText(const std::string& text, int maxWidth, int maxLines, const TextWidthFn& width) {
    const size_t allowed = static_cast<size_t>(std::max(2, maxLines));
    maxWidth = std::max(1, maxWidth);
    std::vector<std::string> lines;
    size_t begin = 0;
    for (;;) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        // One more than allowed tells that the text was cut.
        BreakLine(text, begin, end, maxWidth, allowed + 1, width, lines);
        if (end == text.size() || lines.size() > allowed) break;
        begin = end + 1;
    }
    if (lines.size() > allowed) {
        lines.resize(allowed - 1);
        lines.push_back("…");
    }
    std::string fitted;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) fitted += '\n';
        fitted += lines[i];
    }
    return fitted;
}
