// The check shared by the harnesses of the project files: the input is a whole file image.
//  - a rejected file leaves the record's written form exactly as it was;
//  - an accepted file is written at the current version, and that file reads back and writes
//    the same bytes again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/core/record.h"

template <class R>
std::vector<unsigned char> FileOf(R& record) {
    cDataWriter w;
    w.WriteInt32(CurrentVersion);
    record.Write(w);
    return w.Data();
}

template <class R>
void CheckProjectFile(const uint8_t* data, size_t size) {
    R record;
    const std::vector<unsigned char> before = FileOf(record);
    if (!LoadDataImage(data, size, [&record](cDataReader& f) { return record.Read(f); })) {
        if (FileOf(record) != before) std::abort();
        return;
    }
    const std::vector<unsigned char> written = FileOf(record);
    R again;
    if (!LoadDataImage(written.data(), written.size(),
                       [&again](cDataReader& f) { return again.Read(f) && f.AtEnd(); }))
        std::abort();
    if (FileOf(again) != written) std::abort();
}
