// The kinds of damage a stage file meets, made on the bytes the writer gave. Only a cut end shows
// at the end of the file; the others keep the end code and are seen only by reading the file.
#pragma once

#include <cstdint>
#include <vector>

#include "common/core/record_io.h"
#include "data/stage.h"

enum class StageDamage {
    kCutEnd,  // the last three bytes missing
    kWithin,  // the block palette's count, after the settings, larger than the file can hold
    kHeader,  // the width in the settings 0
};

// The bytes of a stage file (a stage whose name is empty, as a new one's) with that damage.
inline std::vector<uint8_t> DamagedStage(std::vector<uint8_t> b, StageDamage damage) {
    size_t at = 8;  // the width: after the version word and the count of the settings' fields
    int32_t value = 0;
    switch (damage) {
    case StageDamage::kCutEnd:
        b.resize(b.size() - 3);
        return b;
    case StageDamage::kWithin: {
        cEdStage probe;
        cDataWriter head;
        probe.WriteHead(head);
        at = 4 + head.Length();
        value = 0x00ABCDEF;
        break;
    }
    case StageDamage::kHeader:
        break;
    }
    for (int i = 0; i < 4; ++i) b.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    return b;
}
