// Fuzzes the stage file reader: any image either loads to a stage that writes a stable current
// file, or is refused without changing the open stage.
//
// A new stage is a grid of default cells and 255 variable names, so building one costs more
// than refusing most inputs. The open stage is therefore kept from one input to the next while
// the inputs are refused: each refusal is checked against the stage's written form, so a
// refusal that changed it still aborts. After an accepted input it is built anew.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "data/stage.h"
#include "fuzz/project_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<cEdStage> open;
    static std::vector<unsigned char> before;
    if (!open) {
        open.reset(new cEdStage());
        before = FileOf(*open);
    }
    if (!LoadDataImage(data, size, [](cDataReader& f) { return open->Read(f); })) {
        if (FileOf(*open) != before) std::abort();
        return 0;
    }
    const std::vector<unsigned char> written = FileOf(*open);
    open.reset();
    cEdStage again;
    if (!LoadDataImage(written.data(), written.size(), [&again](cDataReader& f) { return again.Read(f) && f.AtEnd(); }))
        std::abort();
    if (FileOf(again) != written) std::abort();
    return 0;
}
