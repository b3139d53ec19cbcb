// Reading and writing a data file of 100,000 small records through the record framework, against
// raw fread/fwrite of the same bytes in the same run. Prints the best of several rounds and the
// ratio of the record path to raw I/O.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "common/core/record.h"

namespace {

// A small record of the kind a database table holds: four numbers and a short name.
struct cSmall : cRecord {
    int32_t m_A = 0;
    int32_t m_B = 1;
    int16_t m_C = 2;
    int8_t m_D = 3;
    double m_E = 0.5;
    std::string m_Name;
    void DeclareFields(int version) override {
        ClearFields();
        AddInt(&m_A);
        AddInt(&m_B);
        AddShort(&m_C);
        if (version >= 100) AddChar(&m_D);
        AddDouble(&m_E);
        AddString(&m_Name);
    }
};

using bench::Best;
using bench::Clock;
using bench::Ms;

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    const std::string recPath = "record_bench_records.dat";
    const std::string rawPath = "record_bench_raw.dat";

    CheckedVector<cSmall> table;
    for (int i = 0; i < count; ++i) {
        cSmall r;
        r.m_A = i;
        r.m_B = i * 3;
        r.m_C = static_cast<int16_t>(i);
        r.m_E = i * 0.25;
        r.m_Name = "name" + std::to_string(i % 1000);
        table.PushBack(r);
    }

    // The bytes of the file, once, for the raw baseline.
    std::vector<unsigned char> image;
    {
        cDataWriter w;
        w.WriteInt32(CurrentVersion);
        WriteRecordVector(w, table);
        image = w.Data();
    }

    double writeRec = Best(rounds, [&] {
        if (!SaveRecordVector(table, recPath.c_str())) std::abort();
    });
    double writeRaw = Best(rounds, [&] {
        FILE* f = std::fopen(rawPath.c_str(), "wb");
        if (!f || std::fwrite(image.data(), 1, image.size(), f) != image.size()) std::abort();
        std::fclose(f);
    });
    double writeMem = Best(rounds, [&] {
        cDataWriter w;
        w.WriteInt32(CurrentVersion);
        WriteRecordVector(w, table);
        if (w.Length() != image.size()) std::abort();
    });

    CheckedVector<cSmall> back;
    double readRec = Best(rounds, [&] {
        if (!LoadRecordVector(back, recPath.c_str()) || back.Size() != static_cast<unsigned>(count)) std::abort();
    });
    std::vector<unsigned char> raw;
    double readRaw = Best(rounds, [&] {
        FILE* f = std::fopen(rawPath.c_str(), "rb");
        if (!f) std::abort();
        raw.resize(image.size());
        if (std::fread(raw.data(), 1, raw.size(), f) != raw.size()) std::abort();
        std::fclose(f);
    });
    double readMem = Best(rounds, [&] {
        CheckedVector<cSmall> v;
        if (!LoadDataImage(image.data(), image.size(), [&](cDataReader& file) { return ReadRecordVector(file, v); }))
            std::abort();
    });
    // Where the time goes: the same bytes parsed by hand into plain structures (no framework),
    // from the image in memory.
    struct Plain {
        int32_t a, b;
        int16_t c;
        int8_t d;
        double e;
        std::string name;
    };
    double readHand = Best(rounds, [&] {
        std::vector<Plain> v;
        const unsigned char* p = image.data() + 4;
        uint32_t n;
        std::memcpy(&n, p, 4);
        p += 4;
        v.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            Plain x;
            p += 4;  // field count
            std::memcpy(&x.a, p, 4);
            std::memcpy(&x.b, p + 4, 4);
            std::memcpy(&x.c, p + 8, 2);
            x.d = static_cast<int8_t>(p[10]);
            std::memcpy(&x.e, p + 11, 8);
            p += 19 + 4;  // fields, string count
            int32_t len;
            std::memcpy(&len, p, 4);
            p += 4;
            if (len > 1) x.name.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(len - 1));
            if (len > 1) p += len;
            v.push_back(std::move(x));
        }
        if (v.size() != static_cast<size_t>(count)) std::abort();
    });
    if (back.Size() && back.At(count - 1).m_B != (count - 1) * 3) std::abort();

    std::printf("records: %d, file: %zu bytes, best of %d rounds\n", count, image.size(), rounds);
    std::printf("write: record path %.2f ms (in memory %.2f ms), raw fwrite %.2f ms, ratio %.2f\n", writeRec,
                writeMem, writeRaw, writeRec / writeRaw);
    std::printf("read:  record path %.2f ms (in memory %.2f ms), raw fread %.2f ms, ratio %.2f\n", readRec, readMem,
                readRaw, readRec / readRaw);
    std::printf("read:  hand-written parse of the same bytes into plain structures %.2f ms; record path / (raw + parse) %.2f\n",
                readHand, readRec / (readRaw + readHand));
    std::remove(recPath.c_str());
    std::remove(rawPath.c_str());
    return 0;
}
