/*
 * Walks Shift-JIS text from its first byte in steps of one or two bytes, so counts, cuts and
 * position conversions share the same character boundaries. Scanning has to start at the
 * beginning, because a trail byte may have the value of a lead byte or of an ASCII letter.
 */
#include "controls/logic/text_chars.h"

int CharCount(const char* text) {
    if (!text) return 0;
    int n = 0;
    for (const char* p = text; *p;) {
        if (IsDoubleByteChar(p)) {
            ++n;
            p += 2;
        } else {
            if (*p != '\n') ++n;
            ++p;
        }
    }
    return n;
}

int CharCount(const std::string& text) {
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = CharLenAt(text, i);
        if (len == 2 || text[i] != '\n') ++n;
        i += len;
    }
    return n;
}

size_t CharBoundaryPrefix(const std::string& s, size_t maxBytes) {
    if (s.size() <= maxBytes) return s.size();
    size_t i = 0;
    while (i < s.size()) {
        size_t len = CharLenAt(s, i);
        // With maxBytes 3 and two double-byte characters, the second would end at 4, so the result
        // is 2.
        if (i + len > maxBytes) break;
        i += len;
    }
    // A cut right after the carriage return of a line break drops the lone '\r' as well.
    if (i > 0 && i < s.size() && s[i - 1] == '\r' && s[i] == '\n') --i;
    return i;
}

bool CutToBytes(std::string& s, size_t maxBytes) {
    size_t keep = CharBoundaryPrefix(s, maxBytes);
    if (keep == s.size()) return false;
    s.resize(keep);
    return true;
}

size_t ByteOffsetOfChar(const std::string& s, size_t charIndex) {
    size_t i = 0;
    for (size_t n = 0; n < charIndex && i < s.size(); ++n) i += CharLenAt(s, i);
    return i;
}

size_t CharIndexOfByte(const std::string& s, size_t byteOffset) {
    size_t n = 0;
    // An offset inside a double-byte character counts that character: offset 1 of a two-byte text
    // gives 1.
    for (size_t i = 0; i < s.size() && i < byteOffset; ++n) i += CharLenAt(s, i);
    return n;
}
