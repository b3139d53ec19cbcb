// Reading a whole file into memory, bounded, for the readers that check a file before using it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx {

// False when the file cannot be opened or read, or holds more than `limit` bytes (then
// `tooLarge` is set); `out` is empty after a failure.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out, size_t limit, bool* tooLarge = nullptr);

}  // namespace vx
