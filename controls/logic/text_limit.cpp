#include "controls/logic/text_limit.h"

#include <algorithm>
#include <climits>

#include "controls/logic/text_chars.h"

cTextLimits cTextLimits::Make(int bufferSize, int charsPerLine, int lines, int doubleByte) {
    cTextLimits l;
    l.bufferSize = bufferSize > 0 ? bufferSize : 4096;
    l.charsPerLine = charsPerLine > 0 ? charsPerLine : 1024;
    l.lines = lines > 0 ? lines : 32;
    l.doubleByte = doubleByte ? 1 : 0;
    return l;
}

size_t cTextLimits::MaxBytes() const {
    size_t size = bufferSize > 0 ? static_cast<size_t>(bufferSize) : 4096;
    return doubleByte ? 2 * size - 2 : size - 1;
}

int CountLines(const std::string& s) {
    if (s.empty()) return 0;
    return static_cast<int>(std::count(s.begin(), s.end(), '\n')) + 1;
}

namespace {

size_t Measure(const std::string& s, size_t from, size_t to, bool doubleByte) {
    if (!doubleByte) return to - from;
    return static_cast<size_t>(CharCount(s.substr(from, to - from)));
}

// Byte length of the longest head of s[from, to) that fits in `limit` characters (or bytes).
size_t FitLength(const std::string& s, size_t from, size_t to, size_t limit, bool doubleByte) {
    size_t i = from, used = 0;
    while (i < to) {
        size_t len = CharLenAt(s, i);
        if (i + len > to) len = to - i;
        size_t cost = doubleByte ? (len == 2 || s[i] != '\n' ? 1 : 0) : len;
        if (used + cost > limit) break;
        used += cost;
        i += len;
    }
    return i - from;
}

void ShiftForInsert(int& p, size_t at, int by) {
    if (p >= static_cast<int>(at)) p += by;
}

void ShiftForErase(int& p, size_t at, size_t count) {
    int a = static_cast<int>(at), c = static_cast<int>(count);
    if (p >= a + c) p -= c;
    else if (p > a) p = a;
}

// Moves a position off the line feed of a "\r\n" and out of a double-byte character.
int SettlePosition(const std::string& s, int p) {
    if (p < 0) p = 0;
    if (p > static_cast<int>(s.size())) return static_cast<int>(s.size());
    size_t i = 0;
    while (i < static_cast<size_t>(p)) {
        size_t len = CharLenAt(s, i);
        if (i + len > static_cast<size_t>(p)) {
            p = static_cast<int>(i + len);
            break;
        }
        i += len;
    }
    if (p > 0 && p < static_cast<int>(s.size()) && s[p] == '\n' && s[p - 1] == '\r') ++p;
    return p;
}

}  // namespace

cTextChange LimitTextChange(const cTextLimits& limitsIn, const std::string& previous, std::string s, int selStart,
                            int selEnd, bool backspaceDown, bool setting) {
    const cTextLimits limits = cTextLimits::Make(limitsIn.bufferSize, limitsIn.charsPerLine, limitsIn.lines,
                                                 limitsIn.doubleByte);
    const bool dbcs = limits.doubleByte != 0;
    const size_t perLine = static_cast<size_t>(limits.charsPerLine);
    cTextChange out;
    out.restoreSelection = !setting;

    // The byte budget: never more, and never inside a character.
    CutToBytes(s, limits.MaxBytes());
    int start = selStart, end = selEnd;

    // Backspace at the start of a line joins it to the line above only while that line has room.
    if (!setting && backspaceDown && selStart == selEnd && s.size() + 2 == previous.size() &&
        CountLines(s) < CountLines(previous)) {
        size_t caret = std::min(static_cast<size_t>(std::max(selStart, 0)), previous.size());
        size_t lineStart = previous.rfind('\n', caret == 0 ? 0 : caret - 1);
        lineStart = (lineStart == std::string::npos || lineStart >= caret) ? 0 : lineStart + 1;
        if (Measure(previous, lineStart, caret, dbcs) >= perLine) {
            out.text = previous;
            out.refused = true;
            out.selStart = SettlePosition(out.text, start);
            out.selEnd = SettlePosition(out.text, end);
            return out;
        }
    }

    // Wrapping: a line that is too long passes its tail to the start of the next line.
    size_t lineStart = 0;
    for (int line = 0; line < limits.lines && lineStart <= s.size(); ++line) {
        size_t lineEnd = s.find("\r\n", lineStart);
        const bool last = lineEnd == std::string::npos;
        if (last) lineEnd = s.size();
        if (Measure(s, lineStart, lineEnd, dbcs) > perLine) {
            size_t fit = FitLength(s, lineStart, lineEnd, perLine, dbcs);
            if (fit == 0) fit = std::min(CharLenAt(s, lineStart), lineEnd - lineStart);  // one wide character
            if (lineStart + fit < lineEnd) {
                size_t at = lineStart + fit;
                s.insert(at, "\r\n");
                ShiftForInsert(start, at, 2);
                ShiftForInsert(end, at, 2);
                if (!last) {
                    size_t brk = lineEnd + 2;  // the old end of this line, now after the tail
                    s.erase(brk, 2);
                    ShiftForErase(start, brk, 2);
                    ShiftForErase(end, brk, 2);
                }
                lineStart = at + 2;
                continue;
            }
        }
        if (last) break;
        lineStart = lineEnd + 2;
    }

    // The line breaks that wrapping added count against the byte budget as well: what the edit
    // shows must be what is stored.
    if (s.size() > limits.MaxBytes()) {
        if (setting) {
            CutToBytes(s, limits.MaxBytes());
            while (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0) s.resize(s.size() - 2);
        } else {
            s = previous;
            start = selStart;
            end = selEnd;
            out.refused = true;
        }
    }

    // Too many lines: a text the program sets keeps its first lines; a typed change is refused.
    if (!out.refused && CountLines(s) > limits.lines) {
        if (setting) {
            size_t cut = 0;
            for (int i = 0; i < limits.lines; ++i) cut = s.find('\n', cut) + 1;  // CountLines found them
            --cut;                                                            // the lines-th line feed
            if (cut > 0 && s[cut - 1] == '\r') --cut;
            s.resize(cut);
        } else {
            s = previous;
            start = selStart;
            end = selEnd;
            out.refused = true;
        }
    }

    out.text = std::move(s);
    out.selStart = SettlePosition(out.text, start);
    out.selEnd = SettlePosition(out.text, end);
    return out;
}
