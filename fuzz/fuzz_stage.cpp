// Fuzzes the stage file reader: any image either loads to a stage that writes a stable current
// file, or is refused without changing the open stage.
#include <cstddef>
#include <cstdint>

#include "data/stage.h"
#include "fuzz/project_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckProjectFile<cEdStage>(data, size);
    return 0;
}
