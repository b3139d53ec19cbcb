// Fuzzes the reader of WorldMap.dat: any image either loads to a record that writes a stable
// current file, or is refused without changing the record.
#include <cstddef>
#include <cstdint>

#include "data/world_map.h"
#include "fuzz/project_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckProjectFile<cEdWorldMap>(data, size);
    return 0;
}
