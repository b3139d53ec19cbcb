/*
 * Appends single lines to two text logs, a report and an optional trace, opening and closing the
 * file around each line in AppendLine. The report needs a successful ReportOpen first, because
 * writes return 0 while its path is empty. The trace is off until TraceSetup enables it, and its
 * first successful write creates the file anew. Paths and switches are globals shared by all
 * callers.
 */
#include "common/core/report_log.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::string g_reportPath;

struct TraceState {
    int enabled = 0;
    bool written = false;
    std::string path = "EC_Editor.txt";
};
TraceState g_trace;

bool AppendLine(const std::string& path, const std::string& text, bool create) {
    // Mode "rt+" opens only an existing file, so a report deleted during the run is not recreated
    // and later lines fail.
    FILE* f = std::fopen(path.c_str(), create ? "wt" : "rt+");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    ok = ok && std::fputs(text.c_str(), f) >= 0;
    if (ok && (text.empty() || text.back() != '\n')) ok = std::fputc('\n', f) != EOF;
    // fclose stands first so that it runs even after a failed write; it flushes buffered text, so
    // its result counts too.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

}  // namespace

int ReportOpen(const char* path) {
    if (!path) return 0;
    FILE* f = std::fopen(path, "wt");
    if (!f) return 0;
    std::fclose(f);
    // Set only after the file was created, so a failed call keeps the earlier path.
    g_reportPath = path;
    return 1;
}

const std::string& ReportPath() { return g_reportPath; }

int ReportWriteLine(const std::string& text) {
    if (g_reportPath.empty()) return 0;
    return AppendLine(g_reportPath, text, false) ? 1 : 0;
}

int ReportPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = StrFormatV(format, args);
    va_end(args);
    return ReportWriteLine(text);
}

int ReportTracePrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = StrFormatV(format, args);
    va_end(args);
    if (!ReportWriteLine(text)) return 0;
    TraceWrite(text.c_str());
    return 1;
}

void TraceSetup(int enabled, const char* path) {
    g_trace.enabled = enabled;
    g_trace.path = path ? path : "";
}

bool TraceEnabled() { return g_trace.enabled != 0; }

void TraceWrite(const char* text) {
    if (!g_trace.enabled || !text) return;
    // The first line of a run replaces an older trace log.
    if (AppendLine(g_trace.path, text, !g_trace.written)) g_trace.written = true;
}

int TracePrintf(const char* format, ...) {
    if (!g_trace.enabled) return 0;
    va_list args;
    va_start(args, format);
    std::string text = StrFormatV(format, args);
    va_end(args);
    TraceWrite(text.c_str());
    return 1;
}
