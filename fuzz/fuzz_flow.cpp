// libFuzzer harness: a file holding one flow (version word, flow body with its conditions, key
// conditions and commands, their movement, shot and nested flows). A flow that reads must copy
// to an equal-writing flow and write a file that reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/flow.h"

namespace {

std::vector<unsigned char> Written(cEdFlow& flow) {
    cDataWriter w;
    w.WriteInt32(CurrentVersion);
    flow.Write(w);
    return w.Data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cEdFlow flow;
    if (!LoadDataImage(data, size, [&](cDataReader& f) { return flow.Read(f); })) return 0;
    const std::vector<unsigned char> first = Written(flow);
    cEdFlow copy = flow;
    if (Written(copy) != first) std::abort();
    cEdFlow again;
    if (!LoadDataImage(first.data(), first.size(), [&](cDataReader& f) { return again.Read(f) && f.AtEnd(); }))
        std::abort();
    if (Written(again) != first) std::abort();
    return 0;
}
