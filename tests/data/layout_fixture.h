// Fixture bodies of records without strings, built from a table of their fields (width, count,
// first version) and one value list per field: the old-version bytes a test feeds in and the
// version-511 bytes it expects back.
#pragma once

#include <initializer_list>
#include <map>
#include <vector>

#include "tests/data/data_bytes.h"

struct FieldSpec {
    int width;      // 1, 2, 4 or 8 (a double)
    int count = 1;  // values of the field
    int since = 0;  // first file version that holds it
    int until = 1 << 30;  // first file version that no longer holds it
};

using FieldValues = std::vector<std::vector<double>>;  // per field, `count` values

// The defaults of a layout (0 everywhere) with some fields set (1-based field numbers).
inline FieldValues MakeValues(const std::vector<FieldSpec>& layout, const std::map<int, std::vector<double>>& set) {
    FieldValues v(layout.size());
    for (size_t i = 0; i < layout.size(); ++i) v[i].assign(static_cast<size_t>(layout[i].count), 0.0);
    for (const auto& kv : set) {
        const std::vector<double>& values = kv.second;
        for (size_t k = 0; k < values.size(); ++k) v[static_cast<size_t>(kv.first - 1)][k] = values[k];
    }
    return v;
}

inline FieldValues With(FieldValues v, const std::map<int, std::vector<double>>& set) {
    for (const auto& kv : set)
        for (size_t k = 0; k < kv.second.size(); ++k) v[static_cast<size_t>(kv.first - 1)][k] = kv.second[k];
    return v;
}

// The record body of the fields a version holds: count, raw values, no strings.
inline Bytes LayoutBody(const std::vector<FieldSpec>& layout, const FieldValues& values, int version) {
    Bytes fields;
    int n = 0;
    for (size_t i = 0; i < layout.size(); ++i) {
        if (version < layout[i].since || version >= layout[i].until) continue;
        ++n;
        for (double d : values[i]) {
            switch (layout[i].width) {
            case 1: fields.u8(static_cast<int>(static_cast<long long>(d))); break;
            case 2: fields.i16(static_cast<int>(static_cast<long long>(d))); break;
            case 4: fields.i32(static_cast<long long>(d)); break;
            default: fields.f64(d); break;
            }
        }
    }
    Bytes b;
    b.i32(n).cat(fields).i32(0);
    return b;
}

inline const std::vector<FieldSpec>& MoveLayout() {
    static const std::vector<FieldSpec> layout = {
        {1}, {1}, {2}, {2}, {1, 1, 158}, {1}, {1}, {2}, {2}, {2}, {2}, {1}, {1}, {1}, {1}, {1},
        {1}, {1}, {1}, {1, 1, 162}, {1}, {2}, {2}, {2}, {2}, {1, 1, 159}, {2}, {2}, {1}, {2}, {8}, {1, 1, 162}};
    return layout;
}
inline FieldValues MoveDefaults() {
    return MakeValues(MoveLayout(), {{5, {1}}, {6, {1}}, {7, {1}}, {13, {1}}, {16, {1}}, {18, {1}}, {22, {10}}, {31, {1.0}}});
}

inline const std::vector<FieldSpec>& ShotLayout() {
    static const std::vector<FieldSpec> layout = {
        {1}, {1}, {2, 3}, {1}, {1}, {2}, {2}, {1, 1, 158}, {2}, {1},                // 1-10
        {1}, {2}, {2}, {2}, {2}, {1}, {1}, {2}, {1}, {1},                           // 11-20
        {1}, {1}, {1}, {1}, {1}, {1}, {2, 3}, {1, 1, 211}, {2}, {2},                // 21-30
        {1, 1, 213}, {2, 1, 213}, {2, 1, 213}, {2}, {1}, {2}, {1}, {1}, {2}, {2},   // 31-40
        {1}, {1}, {1}, {1}, {4}, {2}, {1}, {2}, {1}, {2},                           // 41-50
        {1}, {1}, {1, 1, 197}, {1}, {2}, {1}, {1}, {1}};                            // 51-58
    return layout;
}
inline FieldValues ShotDefaults() { return MakeValues(ShotLayout(), {{8, {1}}, {16, {1}}, {21, {1}}, {24, {1}}}); }

// The condition's fields in file order, with the two 16-bit values that files before 110 held
// (fields 3 and 4 here).
inline const std::vector<FieldSpec>& ConditionLayout() {
    static const std::vector<FieldSpec> layout = {
        {1}, {4}, {2, 1, 0, 110}, {2, 1, 0, 110}, {4, 1, 110}, {4, 1, 110}, {1, 1, 110}, {1, 1, 110}, {1, 1, 110},
        {1, 1, 110}, {2, 1, 110}, {1, 1, 110}, {1, 1, 110}, {1, 1, 110}, {1, 1, 110}, {2, 1, 110}, {1}, {1, 1, 43}, {1}};
    return layout;
}
