#include "common/core/checked_vector.h"

#include "common/core/report_log.h"
#include "common/core/str_format.h"

namespace vx {

namespace {
IndexFailAction g_indexFailAction = nullptr;
}

void SetIndexFailAction(IndexFailAction action) { g_indexFailAction = action; }

void ReportIndexError(int index, size_t size, size_t elementSize, IndexFailMode mode) {
    std::string line;
    StrFormat(line, "err V[%d] ( %d , %d )", index, static_cast<int>(size), static_cast<int>(elementSize));
    TraceWrite(line.c_str());
    ReportPrintf("%s", line.c_str());
    if (g_indexFailAction) g_indexFailAction(mode);
}

}  // namespace vx
