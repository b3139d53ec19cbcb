// libFuzzer harness: one database table file. The first byte picks the table; the rest is the
// file (version word, entry count, entries). A table that reads must write a file that reads
// back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/database.h"

namespace {

template <class T>
std::vector<unsigned char> Written(CheckedVector<T>& table) {
    cDataWriter w;
    w.WriteInt32(CurrentVersion);
    WriteRecordVector(w, table);
    return w.Data();
}

template <class T>
void Check(const uint8_t* data, size_t size) {
    CheckedVector<T> table;
    if (!LoadDataImage(data, size, [&](cDataReader& f) { return ReadRecordVector(f, table); })) return;
    const std::vector<unsigned char> first = Written(table);
    CheckedVector<T> again;
    if (!LoadDataImage(first.data(), first.size(), [&](cDataReader& f) { return ReadRecordVector(f, again) && f.AtEnd(); }))
        std::abort();
    if (Written(again) != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t* file = data + 1;
    const size_t fileSize = size - 1;
    switch (data[0] % kDatabaseTables) {
    case kTableAnimeSet: Check<cEdAnimeSet>(file, fileSize); break;
    case kTableAnime: Check<cEdAnime>(file, fileSize); break;
    case kTableBmpCharaExc: Check<cEdBmpCharaExc>(file, fileSize); break;
    case kTableSwordType: Check<cEdSwordType>(file, fileSize); break;
    case kTableEffect: Check<cEdEffect>(file, fileSize); break;
    case kTableCharaEffect: Check<cEdCharaEffect>(file, fileSize); break;
    case kTableScrEffect: Check<cEdScrEffect>(file, fileSize); break;
    case kTablePicture: Check<cEdPicture>(file, fileSize); break;
    case kTableSound: Check<cEdSound>(file, fileSize); break;
    default: Check<cEdBgm>(file, fileSize); break;
    }
    return 0;
}
