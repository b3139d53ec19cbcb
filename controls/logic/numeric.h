// Numbers of the numeric edits: value type codes and limits, digit and decimal counts, the
// filter and the saturating parsers behind the edits, and their formatting.
#pragma once

#include <string>
#include <type_traits>

// Value type codes of the bound types; -1 for any other type.
enum : int {
    kValueChar = 0,
    kValueUChar = 1,
    kValueShort = 2,
    kValueUShort = 3,
    kValueInt = 4,
    kValueUInt = 5,
    kValueFloat = 6,
    kValueDouble = 7,
};

template <class T>
constexpr int ValueTypeCode() {
    using U = std::remove_cv_t<T>;
    if (std::is_same<U, char>::value || std::is_same<U, signed char>::value) return kValueChar;
    if (std::is_same<U, unsigned char>::value) return kValueUChar;
    if (std::is_same<U, short>::value) return kValueShort;
    if (std::is_same<U, unsigned short>::value) return kValueUShort;
    if (std::is_same<U, int>::value) return kValueInt;
    if (std::is_same<U, unsigned int>::value) return kValueUInt;
    if (std::is_same<U, float>::value) return kValueFloat;
    if (std::is_same<U, double>::value) return kValueDouble;
    return -1;
}

inline bool IsFloatTypeCode(int code) { return code == kValueFloat || code == kValueDouble; }

// The smallest and largest value of the type a code names (-1 for codes without limits).
long long ValueTypeMinI(int code);
long long ValueTypeMaxI(int code);
template <class T>
T ValueTypeMin(int code) {
    return static_cast<T>(ValueTypeMinI(code));
}
template <class T>
T ValueTypeMax(int code) {
    return static_cast<T>(ValueTypeMaxI(code));
}

// Decimal digits of a value, 1 to 10 (the sign not counted).
int DigitCount(int value);
// Decimals a step has: 1 -> 0, 0.5 -> 1, 0.25 -> 2, 0.0000000001 -> 10; a finer, negative,
// infinite or absurdly large step gives 0.
int DecimalPlaces(double step);

// Keeps what can make up a number: digits, '.', and '-' only in the first position; a
// double-byte character goes whole. A removal examines the same position again.
void FilterNumberText(std::string& text);

// atoi over a filtered text, but saturating at the ends of long long instead of wrapping.
long long ParseIntegerSaturating(const std::string& text);
// atof over a filtered text; an overflowing number gives an infinity.
double ParseFloat(const std::string& text);
// v written with the given decimals ("%.Nf"), and read back: the value the edit shows.
std::string FormatFixed(double v, int decimals);
double RoundToDecimals(double v, int decimals);

// The characters a numeric edit lets through from the keyboard: '-', the digits, '.' for
// floating-point edits, and the codes 1 to 39 (control characters, space and !"#$%&').
bool NumericCharAccepted(unsigned code, bool isFloat);

// The ASCII twins of the full-width digits, minus and full stop of an input-method result; every
// other character of the result (single-byte ones included) is dropped.
std::string ImeResultToAscii(const char* text, size_t length);

// Saturating conversions into the bound type.
template <class T>
T SaturateFromWide(long long v) {
    constexpr int code = ValueTypeCode<T>();
    if (code >= 0 && !IsFloatTypeCode(code)) {
        if (v < ValueTypeMinI(code)) return static_cast<T>(ValueTypeMinI(code));
        if (v > ValueTypeMaxI(code)) return static_cast<T>(ValueTypeMaxI(code));
    }
    return static_cast<T>(v);
}
template <class T>
T SaturateFromDouble(double v) {
    constexpr int code = ValueTypeCode<T>();
    if (code == kValueDouble) return static_cast<T>(v);
    if (code == kValueFloat) {
        if (v != v) return static_cast<T>(0);
        if (v > 3.4028234663852886e38) return static_cast<T>(3.4028234663852886e38);
        if (v < -3.4028234663852886e38) return static_cast<T>(-3.4028234663852886e38);
        return static_cast<T>(v);
    }
    if (v != v) return static_cast<T>(0);
    long long lo = code >= 0 ? ValueTypeMinI(code) : -9223372036854775807LL - 1;
    long long hi = code >= 0 ? ValueTypeMaxI(code) : 9223372036854775807LL;
    if (v <= static_cast<double>(lo)) return static_cast<T>(lo);
    if (v >= static_cast<double>(hi)) return static_cast<T>(hi);
    return static_cast<T>(static_cast<long long>(v));
}
