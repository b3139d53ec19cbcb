// Shift-JIS (code page 932) character walking: every text of the program is held in it, and the
// controls must never cut a text inside a double-byte character.
#pragma once

#include <cstddef>
#include <string>

inline bool IsLeadByte932(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
inline bool IsTrailByte932(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// p[0] is a lead byte and p[1] a valid trail byte (a NUL never is one).
inline bool IsDoubleByteChar(const char* p) {
    return IsLeadByte932(static_cast<unsigned char>(p[0])) && IsTrailByte932(static_cast<unsigned char>(p[1]));
}
// The same test inside a counted text: a lead byte in the last position is a character of its own.
inline bool IsDoubleByteAt(const std::string& s, size_t i) {
    return i + 1 < s.size() && IsLeadByte932(static_cast<unsigned char>(s[i])) &&
           IsTrailByte932(static_cast<unsigned char>(s[i + 1]));
}
// Byte length of the character that starts at i (1 or 2).
inline size_t CharLenAt(const std::string& s, size_t i) { return IsDoubleByteAt(s, i) ? 2 : 1; }

// Characters of a text: a double-byte character counts one, a line feed none, any other byte one.
int CharCount(const char* text);
int CharCount(const std::string& text);

// The longest head of s that holds at most maxBytes bytes and ends on a character boundary; a
// "\r\n" is never split either.
size_t CharBoundaryPrefix(const std::string& s, size_t maxBytes);
// Cuts s to that head; true when something was cut.
bool CutToBytes(std::string& s, size_t maxBytes);

// Edit controls report caret positions either in bytes or in characters (one per Shift-JIS
// character, line feeds included): these convert between the two over a text.
size_t ByteOffsetOfChar(const std::string& s, size_t charIndex);
size_t CharIndexOfByte(const std::string& s, size_t byteOffset);
