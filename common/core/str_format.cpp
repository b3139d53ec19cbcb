/*
 * Formats through a stack buffer first and turns to the heap only for long results; the other
 * helpers bridge std::string and C text pointers, null included.
 */
#include "common/core/str_format.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

std::string StrFormatV(const char* format, va_list args) {
    // Almost every text fits the usual 5120-byte buffer; longer ones get a buffer of their size.
    char buffer[5120];
    va_list copy;
    // The first vsnprintf uses up its argument list, so it gets the copy and `args` stays fresh
    // for the second pass.
    va_copy(copy, args);
    int n = vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    // n excludes the terminator: 5119 characters still fit, 5120 take the second pass.
    if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<size_t>(n));
}

void StrFormat(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    out = StrFormatV(format, args);
    va_end(args);
}

// The returned pointer belongs to `s` and lasts only until `s` is next changed.
const char* StrAssign(std::string& s, const char* text) {
    if (!text) {
        s.clear();
        return nullptr;
    }
    s = text;
    return s.c_str();
}

const char* StrSafe(const std::string& s) {
    static const char empty[1] = {0};
    return s.empty() ? empty : s.c_str();
}
