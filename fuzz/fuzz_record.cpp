// Fuzzes the data-file reader over records with every container kind. The first byte picks the
// target; the rest is the file image (version word and content). Checks, besides memory safety:
//  - a rejected file leaves the target exactly as it was;
//  - an accepted file writes back at the current version and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/core/record.h"
#include "tests/common/record_samples.h"

using namespace samples;

namespace {

std::vector<unsigned char> VectorBytes(CheckedVector<cVersioned>& v) {
    cDataWriter w;
    WriteRecordVector(w, v);
    return w.Data();
}

template <class Target, class Bytes, class ReadFn>
void Check(const uint8_t* data, size_t size, Target& target, Bytes bytesOf, ReadFn read) {
    const std::vector<unsigned char> before = bytesOf(target);
    int ok = LoadDataImage(data, size, [&](cDataReader& f) { return read(f, target); });
    if (!ok) {
        if (bytesOf(target) != before) std::abort();  // a failed load changed the record
        return;
    }
    // Written back at the current version and read again: the same bytes.
    std::vector<unsigned char> image;
    {
        cDataWriter w;
        w.WriteInt32(CurrentVersion);
        std::vector<unsigned char> body = bytesOf(target);
        w.WriteRaw(body.data(), body.size());
        image = w.Data();
    }
    Target again;
    if (!LoadDataImage(image.data(), image.size(), [&](cDataReader& f) { return read(f, again); })) std::abort();
    if (bytesOf(again) != bytesOf(target)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t selector = data[0];
    ++data;
    --size;
    switch (selector % 3) {
    case 0: {
        cHolder h = MakeFullHolder();
        Check(data, size, h, [](cHolder& r) { return BodyBytes(r); }, [](cDataReader& f, cHolder& r) { return r.Read(f); });
        break;
    }
    case 1: {
        CheckedVector<cVersioned> v;
        v.Resize(2);
        v.At(1).m_Name = "kept";
        Check(data, size, v, VectorBytes, [](cDataReader& f, CheckedVector<cVersioned>& r) { return r.Read(f); });
        break;
    }
    default: {
        cVersioned r;
        r.m_Note = "note";
        Check(data, size, r, [](cVersioned& x) { return BodyBytes(x); }, [](cDataReader& f, cVersioned& x) { return x.Read(f); });
        break;
    }
    }
    return 0;
}
