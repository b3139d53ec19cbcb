// Fuzzes the reader of CommonPalette.cplt4: any image either loads to a record that writes a stable
// current file, or is refused without changing the record.
#include <cstddef>
#include <cstdint>

#include "data/common_palette.h"
#include "fuzz/project_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckProjectFile<cEdCommonPalette>(data, size);
    return 0;
}
