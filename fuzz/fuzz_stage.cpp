// Fuzzes the stage file reader: any image either loads to a stage that writes a stable current
// file, or is refused without changing the open stage.
//
// Most inputs are refused, so what each input costs besides the read decides how deep the
// fuzzer gets:
//  - The open stage is kept from one input to the next and checked after each refusal against
//    its written form, so a refusal that changed it still aborts. Of the open stage the reader
//    takes only the settings values (what an older file lacks keeps them); its grid and lists
//    are replaced whole. It is therefore a 1 x 1 stage without variable names, whose written
//    form is short; after an accepted input it is put back from a kept copy.
//  - The grid is dense. The reader builds it only once the whole file has been read, but an
//    accepted input whose header names 512 x 512 cells is then built, validated, written, read
//    and written again: 786 432 cells, whatever few bytes the input holds. The reader does the
//    same for every size, so the harness looks at the header's width and height first and leaves
//    out inputs whose grid would hold more than kMaxCells cells; sizes outside 1..512 still go to
//    the reader, which must refuse them.
//  - A read that gets to the cells frees layers of some 100 KB; the address sanitizer would hand
//    such memory back to the system again and again (each time a flush of every processor's
//    address cache). It keeps it instead: what it detects does not change.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "data/stage.h"
#include "fuzz/project_file_check.h"

namespace {

// Cells of a layer (pitch x height): 32 x 16, 512 x 1 or 1 x 512 still fit, and a layer stays
// below the size the sanitizer's allocator maps and unmaps for each allocation.
constexpr int64_t kMaxCells = 512;

// False when the image's header names a grid of more than kMaxCells cells within the stage's
// size limits. The header starts with the settings body: the version word, the count of its
// numeric fields, then the width, pitch, shift and height (what the file lacks keeps the open
// stage's 1 x 1).
bool GridWithinBound(const uint8_t* data, size_t size) {
    int32_t field[6] = {0, 0, 1, 1, 1, 1};
    std::memcpy(field, data, size < sizeof field ? size : sizeof field);
    const int32_t count = field[1];
    const int64_t w = count >= 1 ? field[2] : 1, h = count >= 4 ? field[5] : 1;
    if (w < 1 || h < 1 || w > kStageMaxSide || h > kStageMaxSide) return true;
    int64_t pitch = 1;
    while (pitch < w) pitch *= 2;
    return pitch * h <= kMaxCells;
}

// The open stage as every input finds it, and its written form.
struct OpenStage {
    cEdStage kept;
    std::vector<unsigned char> file;
    OpenStage() {
        kept.SetSize(1, 1, 0, 0);
        kept.m_VarNames.Clear();
        FileOf(kept);  // writing validates: the kept copy is then as every later write leaves it
        file = FileOf(kept);
    }
};

}  // namespace

extern "C" const char* __asan_default_options() { return "allocator_release_to_os_interval_ms=-1"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const OpenStage start;
    static cEdStage open = start.kept;
    static cEdStage again;
    if (!GridWithinBound(data, size)) return -1;  // not added to the corpus
    if (!LoadDataImage(data, size, [](cDataReader& f) { return open.Read(f); })) {
        if (FileOf(open) != start.file) std::abort();
        return 0;
    }
    const std::vector<unsigned char> written = FileOf(open);
    open = start.kept;
    if (!LoadDataImage(written.data(), written.size(), [](cDataReader& f) { return again.Read(f) && f.AtEnd(); }))
        std::abort();
    if (FileOf(again) != written) std::abort();
    return 0;
}
