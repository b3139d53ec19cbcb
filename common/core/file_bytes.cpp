#include "common/core/file_bytes.h"

#include <cstdio>

namespace vx {

bool ReadWholeFile(const char* path, std::vector<uint8_t>& out, size_t limit, bool* tooLarge) {
    out.clear();
    if (tooLarge) *tooLarge = false;
    if (!path) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    bool ok = true;
    uint8_t chunk[16384];
    for (;;) {
        size_t n = std::fread(chunk, 1, sizeof chunk, f);
        if (n == 0) {
            ok = !std::ferror(f);
            break;
        }
        if (out.size() + n > limit) {
            if (tooLarge) *tooLarge = true;
            ok = false;
            break;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

}  // namespace vx
