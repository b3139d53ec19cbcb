// The report log "Report_Editor.txt" (created anew at each start, one line per entry, opened and
// closed for every entry) and the developer trace log "EC_Editor.txt", which is switched off.
#pragma once

#include <string>

#include "common/core/str_format.h"

// Creates (or empties) the report log and remembers its path; 0 when it cannot be created.
int ReportOpen(const char* path);
// Appends one line; 0 when the log cannot be opened.
int ReportPrintf(const char* format, ...) VX_PRINTF(1, 2);
// Appends one line to the report log and passes the same text to the trace log.
int ReportTracePrintf(const char* format, ...) VX_PRINTF(1, 2);
const std::string& ReportPath();

void TraceSetup(int enabled, const char* path);
bool TraceEnabled();
void TraceWrite(const char* text);
int TracePrintf(const char* format, ...) VX_PRINTF(1, 2);

// Appends `text` as lines: a text that already ends in a new line gets no second one, so a
// formatted entry never leaves an empty line behind it.
int ReportWriteLine(const std::string& text);
