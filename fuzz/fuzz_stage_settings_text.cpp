// libFuzzer harness of the stage settings' texts and arithmetic over values a stage file or a
// typed edit can hold: the background row of any flags, colour and path, the hidden widths and
// the memory estimate of any numbers; never a crash, an overrun or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "stage_editor/logic/stage_settings_calc.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
int32_t Int(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 40) return 0;
    cEdStageBack back;
    back.m_bShowAtStart = Int(data);
    back.m_bFillColor = Int(data + 4);
    back.m_ColorIndex = Int(data + 8);
    back.m_Image.assign(reinterpret_cast<const char*>(data + 40), size - 40);
    std::string row;
    AppendBackRowText(&row, back);
    Check(row.size() >= 3);

    const cHiddenWidths h =
        ComputeHiddenWidths(Int(data + 12), Int(data + 16), Int(data + 20), Int(data + 24), Int(data + 28), Int(data + 32));
    Check(HiddenWidthText(h.left).size() > 0 && HiddenWidthText(h.bottom).size() > 0);

    uint64_t freeBytes;
    std::memcpy(&freeBytes, data + 32, 8);
    const cStageMemoryEstimate e = EstimateStageMemory(Int(data + 12), Int(data + 16), Int(data + 20), Int(data + 24), freeBytes);
    Check(e.count >= 0);
    Check(e.limit >= freeBytes);
    Check(MemoryLabelText(e).size() >= 22);
    UndoLevelNoteText(Int(data + 28), e.count);
    return 0;
}
