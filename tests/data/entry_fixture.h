// Hand-built bodies of blocks, charas and items from their field tables: one value per numeric
// field (1-based field numbers as in the tables), the fields each file version holds, the
// name and the nested parts.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/data/data_bytes.h"

struct EntryField {
    int width;      // 1, 2 or 4
    int since = 0;  // first file version that holds it
};

inline const std::vector<EntryField>& BlockFields() {
    static const std::vector<EntryField> f = {{1}, {2}, {1}, {1}, {2}, {1}, {2}, {1}, {1},
                                              {1}, {2}, {1}, {1}, {1}, {4}, {1}, {2}, {1}};
    return f;
}

inline const std::vector<EntryField>& CharaFields() {
    static const std::vector<EntryField> f = {
        {1}, {2}, {1}, {1}, {1}, {1}, {2}, {2}, {2}, {2},                 // 1-10
        {1}, {1}, {2}, {1}, {2}, {2}, {1}, {1}, {2}, {1, 196},            // 11-20
        {1}, {2}, {1, 196}, {1}, {2}, {1}, {1}, {1}, {1}, {1},            // 21-30
        {1}, {1}, {1, 285}, {1}, {1}, {1, 210}, {1}, {1}, {4}, {4},       // 31-40
        {2}, {1, 201}, {4}, {1}, {2}, {4, 168}, {1}, {4}, {1}, {1},       // 41-50
        {2}, {1}, {1}};                                                   // 51-53
    return f;
}

inline const std::vector<EntryField>& ItemFields() {
    static const std::vector<EntryField> f = {{1}, {2}, {1}, {1}, {2}, {2}, {2}, {1}, {2},
                                              {1}, {1}, {1}, {2}, {1}, {1}, {1}, {2}};
    return f;
}

// Field values by 1-based number; unnamed fields hold the defaults given.
using EntryValues = std::map<int, int64_t>;

inline const EntryValues& BlockDefaults() {
    static const EntryValues v = {{12, 1}, {13, 255}};
    return v;
}
inline const EntryValues& CharaDefaults() {
    static const EntryValues v = {{14, 1}, {17, 3}, {21, 1}, {26, 1}, {28, 1}, {31, 1},
                                  {35, 1}, {39, 10}, {41, 10}, {49, 1}};
    return v;
}
inline const EntryValues& ItemDefaults() {
    static const EntryValues v = {{8, 2}, {10, 6}, {14, 1}, {16, 1}};
    return v;
}

inline EntryValues Merge(EntryValues base, const EntryValues& set) {
    for (const auto& kv : set) base[kv.first] = kv.second;
    return base;
}

// The record body (numeric block and the name) of the fields a version holds.
inline Bytes EntryRecordBody(const std::vector<EntryField>& fields, const EntryValues& values, const std::string& name,
                             int version) {
    Bytes nums;
    int n = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (version < fields[i].since) continue;
        ++n;
        auto it = values.find(static_cast<int>(i) + 1);
        const int64_t x = it == values.end() ? 0 : it->second;
        switch (fields[i].width) {
        case 1: nums.u8(static_cast<int>(x)); break;
        case 2: nums.i16(static_cast<int>(x)); break;
        default: nums.i32(x); break;
        }
    }
    Bytes b;
    b.i32(n).cat(nums).i32(1).str(name);
    return b;
}

inline Bytes FlagList(const std::vector<int>& flags) {
    Bytes b;
    b.i32(static_cast<int64_t>(flags.size()));
    for (int f : flags) b.u8(f);
    return b;
}

inline Bytes BodyList(const std::vector<Bytes>& bodies) {
    Bytes b;
    b.i32(static_cast<int64_t>(bodies.size()));
    for (const Bytes& e : bodies) b.cat(e);
    return b;
}

struct EntryParts {
    EntryParts() = default;
    EntryParts(EntryValues v) : values(std::move(v)) {}  // NOLINT: built from a value list

    EntryValues values;          // over the kind's defaults
    std::string name;
    int cellX = 0, cellY = 0;
    int linked = 0;              // charas only
    std::vector<int> flags;      // empty: the kind's count of zeros
    std::vector<Bytes> conds;
    std::vector<Bytes> tail;     // flows of a chara, effect commands of an item
};

inline std::vector<int> Zeros(int n) { return std::vector<int>(static_cast<size_t>(n), 0); }

inline Bytes BlockBody(const EntryParts& s, int version = 511) {
    Bytes b = EntryRecordBody(BlockFields(), Merge(BlockDefaults(), s.values), s.name, version);
    b.i16(s.cellX).i16(s.cellY);
    b.cat(FlagList(s.flags.empty() ? Zeros(11) : s.flags)).cat(BodyList(s.conds));
    return b;
}

inline Bytes CharaBody(const EntryParts& s, int version = 511) {
    Bytes b = EntryRecordBody(CharaFields(), Merge(CharaDefaults(), s.values), s.name, version);
    b.i16(s.cellX).i16(s.cellY).i32(s.linked);
    b.cat(FlagList(s.flags.empty() ? Zeros(37) : s.flags)).cat(BodyList(s.conds)).cat(BodyList(s.tail));
    return b;
}

inline Bytes ItemBody(const EntryParts& s, int version = 511) {
    Bytes b = EntryRecordBody(ItemFields(), Merge(ItemDefaults(), s.values), s.name, version);
    b.i16(s.cellX).i16(s.cellY);
    b.cat(FlagList(s.flags.empty() ? Zeros(13) : s.flags)).cat(BodyList(s.conds)).cat(BodyList(s.tail));
    return b;
}

// A condition body of version 511: kind 1 (common variable) with a value.
inline Bytes ConditionBody(int kind, int value) {
    Bytes b;
    b.i32(17).u8(kind).i32(value).i32(0).i32(0);
    for (int i = 0; i < 4; ++i) b.u8(0);
    b.i16(3).u8(0).u8(0).u8(0).u8(0).i16(0).u8(0).u8(0).u8(0);
    b.i32(0);
    return b;
}

// Fuzzer seeds: written into <VX_FUZZ_SEED_DIR>/<fuzzer>/ when that variable names the corpus
// root (fuzz/corpus); the seed tests skip otherwise.
inline const char* SeedRoot() {
    const char* root = std::getenv("VX_FUZZ_SEED_DIR");
    return root && *root ? root : nullptr;
}
inline void WriteSeed(const std::string& fuzzer, const std::string& name, const Bytes& image) {
    const std::string dir = std::string(SeedRoot()) + "/" + fuzzer;
    std::filesystem::create_directories(dir);
    PutFile(dir + "/" + name, image.v);
}
