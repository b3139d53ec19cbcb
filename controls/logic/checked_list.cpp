/*
 * Logs a bad list position, then runs the one installed action, so the log line is already written
 * if that action ends the program.
 */
#include "controls/logic/checked_list.h"

#include <string>

#include "common/core/report_log.h"
#include "common/core/str_format.h"

namespace {
CheckedListFailAction g_listFailAction = nullptr;
}

// Passing null leaves only the logging.
void SetCheckedListFailAction(CheckedListFailAction action) { g_listFailAction = action; }

void ReportListIndexError(int index, size_t size, size_t elementSize) {
    std::string line;
    StrFormat(line, "err L[%d] ( %d , %d )", index, static_cast<int>(size), static_cast<int>(elementSize));
    TraceWrite(line.c_str());
    ReportPrintf("%s", line.c_str());
    if (g_listFailAction) g_listFailAction();
}
