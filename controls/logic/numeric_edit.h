// The state of a numeric edit over the value type T, without its window: what the text means,
// what the edit shows, what the up-down does and what is stored. The Windows control feeds it
// the window text and writes back the texts it returns.
#pragma once

#include <string>

#include "controls/logic/numeric.h"

template <class T>
class cNumericEditModel {
public:
    static constexpr int kTypeCode = ValueTypeCode<T>();
    static_assert(kTypeCode >= 0, "a numeric edit binds char, short, int, their unsigned forms, float or double");

    void Setup(T min, T max, T step) {
        m_Min = min;
        m_Max = max;
        m_Step = step;
        m_Decimals = IsFloat() ? DecimalPlaces(static_cast<double>(step)) : 0;
    }
    void SetRange(T min, T max) {
        m_Min = min;
        m_Max = max;
    }

    static bool IsFloat() { return IsFloatTypeCode(kTypeCode); }
    T Min() const { return m_Min; }
    T Max() const { return m_Max; }
    T Step() const { return m_Step; }
    int Decimals() const { return m_Decimals; }
    bool EmptyText() const { return m_Empty; }
    const std::string& PendingText() const { return m_Pending; }
    void ClearEmpty() { m_Empty = false; }
    void ClearPending() { m_Pending.clear(); }

    // v limited to [min, max] (below min -> min, else above max -> max).
    T Clamp(T v, bool* clamped = nullptr) const {
        bool c = false;
        if (v < m_Min) {
            v = m_Min;
            c = true;
        } else if (v > m_Max) {
            v = m_Max;
            c = true;
        }
        if (clamped) *clamped = c;
        return v;
    }

    // What an emptied field stands for: the minimum when it is above 0, else 0, kept in range.
    T EmptyValue() const { return Clamp(m_Min > T(0) ? m_Min : T(0)); }

    // The value a window text means; it also renews the empty flag and the pending text. Only
    // the type's limits apply here; the range applies when the value is shown or stored.
    T GetValue(std::string text) {
        if (!text.empty()) FilterNumberText(text);
        if (text.empty()) {
            m_Pending.clear();
            m_Empty = true;
            return EmptyValue();
        }
        m_Empty = false;
        if (IsFloat()) {
            double v = RoundToDecimals(ParseFloat(text), m_Decimals);
            m_Pending = text;
            return SaturateFromDouble<T>(v);
        }
        long long n = ParseIntegerSaturating(text);
        m_Pending.clear();
        if (text == "-") {
            m_Pending = "-";
        } else if (text[0] == '-' && n == 0) {
            m_Pending = "-0";
        }
        if (n > ValueTypeMaxI(kTypeCode)) {
            n = ValueTypeMaxI(kTypeCode);
            m_Pending.clear();
        } else if (n < ValueTypeMinI(kTypeCode)) {
            n = ValueTypeMinI(kTypeCode);
            m_Pending.clear();
        }
        return static_cast<T>(n);
    }

    // The text to show for v; false when the text is to be left alone (an emptied field, or a
    // floating-point field whose typed text stands). The value is shown inside the range, except
    // while the author types into the field (typing, not forced): then only a value above the
    // maximum is cut at once, and one below the minimum stays as typed, since more digits may
    // follow (the 2 of 25 in a field of 20..200); it is raised when the field loses the focus,
    // and what is stored meanwhile is already the minimum (StoreValue).
    bool Display(T v, bool force, std::string* out, bool typing = false) {
        bool clamped = false;
        if (force || !typing || !(v < m_Min)) v = Clamp(v, &clamped);
        if (m_Empty) return false;
        if (IsFloat()) {
            if (force || clamped) {
                *out = Format(v);
                return true;
            }
            if (!m_Pending.empty()) {
                *out = m_Pending;
                return true;
            }
            return false;
        }
        // A partial negative entry stays on screen only while it is inside the range.
        *out = (!m_Pending.empty() && !clamped) ? m_Pending : Format(v);
        return true;
    }

    bool SetValue(T v, std::string* out) {
        m_Empty = false;
        return Display(v, true, out);
    }

    // The up-down: the shown value moved by delta steps. It stops at the type's limits (never
    // wraps); the range limit follows when it is shown.
    T Stepped(const std::string& text, int delta) {
        T v = GetValue(text);
        m_Pending.clear();
        m_Empty = false;
        if (IsFloat()) return SaturateFromDouble<T>(static_cast<double>(v) + static_cast<double>(m_Step) * delta);
        long long step = static_cast<long long>(m_Step), product = 0, sum = 0;
        if (__builtin_mul_overflow(step, static_cast<long long>(delta), &product) ||
            __builtin_add_overflow(static_cast<long long>(v), product, &sum)) {
            sum = (step < 0) != (delta < 0) ? ValueTypeMinI(kTypeCode) : ValueTypeMaxI(kTypeCode);
        }
        return SaturateFromWide<T>(sum);
    }

    // What is stored: the value of the text, inside the range.
    T StoreValue(const std::string& text) { return Clamp(GetValue(text)); }

    // What the field shows once the author leaves it: the value it stores, formatted. An emptied
    // field, a lone "-" or "-0" and a number below the minimum give way to that value; a zero
    // shows without a sign.
    std::string Left(const std::string& text) {
        T v = StoreValue(text);
        if (v == T(0)) v = T(0);
        m_Empty = false;
        m_Pending.clear();
        std::string shown;
        Display(v, true, &shown);
        return shown;
    }

    std::string Format(T v) const {
        if (IsFloat()) return FormatFixed(static_cast<double>(v), m_Decimals);
        return std::to_string(static_cast<long long>(v));
    }

private:
    T m_Min = T(0);
    T m_Max = T(0);
    T m_Step = T(0);
    int m_Decimals = 0;
    bool m_Empty = false;
    std::string m_Pending;
};
