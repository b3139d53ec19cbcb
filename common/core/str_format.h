// printf-style formatting into std::string, and the small string helpers used with Win32 calls.
#pragma once

#include <cstdarg>
#include <string>

#if defined(__GNUC__)
#define VX_PRINTF(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define VX_PRINTF(fmt, first)
#endif

// Formats into `out`. Texts of any length are kept whole.
void StrFormat(std::string& out, const char* format, ...) VX_PRINTF(2, 3);
std::string StrFormatV(const char* format, va_list args);
// A null text empties `s` and returns null; otherwise `s` := text and its data is returned.
const char* StrAssign(std::string& s, const char* text);
// Never null: a static empty text for an empty string.
const char* StrSafe(const std::string& s);
inline bool StrIsEmpty(const std::string& s) { return s.empty(); }
