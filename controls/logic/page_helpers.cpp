/*
 * Formats padded numbers, steps a value round a range and appends formatted text to a string.
 */
#include "controls/logic/page_helpers.h"

#include <cstdarg>

void FormatDigits(std::string& out, int value, int width, int keepZeros, int plusSign) {
    int n = DigitCount(value);
    if (width > 4096) width = 4096;  // a digit string is never longer than a text buffer
    // Width only widens: 7 in width 3 gives 007, while 1234 keeps its four digits.
    if (width != 0 && width >= n) n = width;
    unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(value))
                                     : static_cast<unsigned long long>(value);
    out.assign(static_cast<size_t>(n), '0');
    for (int i = n - 1; i >= 0; --i) {
        out[static_cast<size_t>(i)] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    if (!keepZeros) {
        // The last digit is spared, so 0 stays visible. The sign goes before the padding and adds
        // one character to the width.
        for (size_t i = 0; i + 1 < out.size() && out[i] == '0'; ++i) out[i] = ' ';
    }
    if (value < 0) out.insert(out.begin(), '-');
    else if (plusSign) out.insert(out.begin(), '+');
}

int AddWrap(int* value, int step, int min, int max) {
    long long v = static_cast<long long>(*value) + step;
    // The excess is not carried over: in 0..9, 8 plus 3 gives 0.
    if (v < min) v = max;
    else if (v > max) v = min;
    *value = static_cast<int>(v);
    return *value;
}

std::string& StrAppendf(std::string& s, const char* format, ...) {
    va_list args;
    va_start(args, format);
    s += StrFormatV(format, args);
    va_end(args);
    return s;
}
