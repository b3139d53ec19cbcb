// Small helpers for byte-exact record tests: a little-endian byte builder for fixtures, the
// body a record writes, and reading a record from a file image of a given version.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/core/record.h"

struct Bytes {
    std::vector<uint8_t> v;

    Bytes& u8(int x) {
        v.push_back(static_cast<uint8_t>(x));
        return *this;
    }
    Bytes& i16(int x) {
        u8(x & 0xFF);
        return u8((x >> 8) & 0xFF);
    }
    Bytes& i32(int64_t x) {
        const uint32_t u = static_cast<uint32_t>(x);
        for (int i = 0; i < 4; ++i) u8((u >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& f64(double d) {
        uint8_t b[8];
        std::memcpy(b, &d, 8);
        v.insert(v.end(), b, b + 8);
        return *this;
    }
    // A length-prefixed string: length + 1, then the bytes and a NUL (nothing for "").
    Bytes& str(const std::string& s) {
        i32(static_cast<int64_t>(s.size()) + 1);
        if (!s.empty()) {
            v.insert(v.end(), s.begin(), s.end());
            v.push_back(0);
        }
        return *this;
    }
    // Bytes given as hex pairs, spaces ignored: "01 00 ff".
    Bytes& hex(const char* text) {
        unsigned value = 0;
        int digits = 0;
        for (const char* p = text; *p; ++p) {
            int d;
            if (*p >= '0' && *p <= '9') d = *p - '0';
            else if (*p >= 'a' && *p <= 'f') d = *p - 'a' + 10;
            else if (*p >= 'A' && *p <= 'F') d = *p - 'A' + 10;
            else continue;
            value = value * 16 + static_cast<unsigned>(d);
            if (++digits == 2) {
                u8(static_cast<int>(value));
                value = 0;
                digits = 0;
            }
        }
        return *this;
    }
    Bytes& cat(const Bytes& o) {
        v.insert(v.end(), o.v.begin(), o.v.end());
        return *this;
    }
    Bytes& cat(const std::vector<uint8_t>& o) {
        v.insert(v.end(), o.begin(), o.end());
        return *this;
    }
};

inline std::string HexOf(const std::vector<uint8_t>& b) {
    std::string s;
    char buf[4];
    for (size_t i = 0; i < b.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", b[i]);
        s += buf;
    }
    return s;
}
inline std::string HexOf(const std::string& b) { return HexOf(std::vector<uint8_t>(b.begin(), b.end())); }

// n flags, 1 at the places listed and 0 elsewhere.
inline std::vector<int> OnesAt(int n, std::initializer_list<int> ones) {
    std::vector<int> v(static_cast<size_t>(n), 0);
    for (int i : ones) v[static_cast<size_t>(i)] = 1;
    return v;
}

// The body a record writes now (version 511), without the version word.
template <class R>
std::vector<uint8_t> BodyOf(R& rec) {
    cDataWriter w;
    rec.Write(w);
    return w.Data();
}

// Reads a record from a file image: the version word, then `body`. True when the read succeeded
// and consumed every byte.
template <class R>
bool ReadImage(R& rec, int version, const Bytes& body) {
    Bytes image;
    image.i32(version).cat(body);
    return LoadDataImage(image.v.data(), image.v.size(), [&rec](cDataReader& f) { return rec.Read(f) && f.AtEnd(); }) != 0;
}

// A fresh folder under the test's working directory, emptied first; its path ends with '/'.
std::string FreshDir(const std::string& name);
std::vector<uint8_t> FileBytes(const std::string& path);
void PutFile(const std::string& path, const std::vector<uint8_t>& bytes);
