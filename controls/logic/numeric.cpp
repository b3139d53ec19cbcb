/*
 * Turns the text of a numeric edit into numbers and back, with the type limits and digit counts
 * needed for that. Text is first filtered down to number characters, then read by a saturating
 * integer parser or by strtod. RoundToDecimals formats a value and parses it again, so the number
 * equals its shown text.
 */
#include "controls/logic/numeric.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/core/str_format.h"
#include "controls/logic/text_chars.h"

// Floating-point and unknown codes also give -1, so callers must rule them out before using the
// result as a limit.
long long ValueTypeMinI(int code) {
    switch (code) {
    case kValueChar: return -128;
    case kValueUChar: return 0;
    case kValueShort: return -32768;
    case kValueUShort: return 0;
    case kValueInt: return -2147483647LL - 1;
    case kValueUInt: return 0;
    default: return -1;
    }
}

long long ValueTypeMaxI(int code) {
    switch (code) {
    case kValueChar: return 127;
    case kValueUChar: return 255;
    case kValueShort: return 32767;
    case kValueUShort: return 65535;
    case kValueInt: return 2147483647LL;
    case kValueUInt: return 4294967295LL;
    default: return -1;
    }
}

int DigitCount(int value) {
    int n = 1;
    // Division truncates towards zero, so negative values work too: -120 goes to -12, -1, 0 and
    // counts 3.
    for (int i = 0; i < 9 && (value /= 10) != 0; ++i) ++n;
    return n;
}

int DecimalPlaces(double step) {
    if (!std::isfinite(step)) return 0;
    std::string text;
    StrFormat(text, "%.10f", step);
    // An empty text also ends here, because 0 - 1 wraps to the largest size_t.
    if (text.size() - 1 >= 1024) return 0;
    size_t dot = text.find('.');
    if (dot == std::string::npos) return 0;
    int zeros = 0;
    size_t i = text.size();
    // 0.25 is written as 0.2500000000; eight trailing zeros out of ten decimals leave 2.
    while (i > dot + 1 && zeros < 10 && text[i - 1] == '0') {
        --i;
        ++zeros;
    }
    int decimals = static_cast<int>(text.size() - dot - 1) - zeros;
    return decimals > 0 ? decimals : 0;
}

void FilterNumberText(std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        if (IsDoubleByteAt(text, i)) {
            text.erase(i, 2);
            continue;
        }
        char c = text[i];
        bool keep = (c >= '0' && c <= '9') || c == '.' || (c == '-' && i == 0);
        // The position is judged after earlier removals: "x-5" becomes "-5", but "5-3" becomes
        // "53".
        if (keep) ++i;
        else text.erase(i, 1);
    }
}

long long ParseIntegerSaturating(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned long long magnitude = 0;
    const unsigned long long limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests magnitude * 10 + digit > limit without overflowing; once at the limit, further
        // digits keep it there.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    // 2^63 does not fit a positive long long, so LLONG_MIN cannot be reached by negation.
    if (negative) return magnitude == 9223372036854775808ULL ? LLONG_MIN : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

double ParseFloat(const std::string& text) {
    errno = 0;
    return std::strtod(text.c_str(), nullptr);
}

std::string FormatFixed(double v, int decimals) {
    // A negative precision would count as omitted and give six decimals.
    if (decimals < 0) decimals = 0;
    if (decimals > 10) decimals = 10;
    std::string out;
    StrFormat(out, "%.*f", decimals, v);
    return out;
}

double RoundToDecimals(double v, int decimals) {
    if (!std::isfinite(v)) return v;
    return ParseFloat(FormatFixed(v, decimals));
}

bool NumericCharAccepted(unsigned code, bool isFloat) {
    if (code == '-') return true;
    if (code == '.') return isFloat;
    if (code >= '0' && code <= '9') return true;
    // This lets backspace (8) and Ctrl+V (22) through; '+' (43) and code 0 are refused.
    return code >= 1 && code <= 39;
}

std::string ImeResultToAscii(const char* text, size_t length) {
    // Full-width １..９, ０, －, ． in code page 932, in the order they are compared.
    static const struct {
        unsigned char lead, trail;
        char ascii;
    } kTwins[] = {
        {0x82, 0x50, '1'}, {0x82, 0x51, '2'}, {0x82, 0x52, '3'}, {0x82, 0x53, '4'},
        {0x82, 0x54, '5'}, {0x82, 0x55, '6'}, {0x82, 0x56, '7'}, {0x82, 0x57, '8'},
        {0x82, 0x58, '9'}, {0x82, 0x4F, '0'}, {0x81, 0x7C, '-'}, {0x81, 0x44, '.'},
    };
    std::string out;
    if (!text) return out;
    size_t i = 0;
    while (i < length && text[i]) {
        // Both bytes are consumed even without a match, so a trail byte is never read as a
        // character of its own.
        if (i + 1 < length && IsDoubleByteChar(text + i)) {
            unsigned char lead = static_cast<unsigned char>(text[i]);
            unsigned char trail = static_cast<unsigned char>(text[i + 1]);
            for (const auto& twin : kTwins) {
                if (twin.lead == lead && twin.trail == trail) {
                    out += twin.ascii;
                    break;
                }
            }
            i += 2;
        } else {
            ++i;
        }
    }
    return out;
}
