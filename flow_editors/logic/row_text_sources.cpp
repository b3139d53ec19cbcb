/*
 * Holds the lookups and append helpers the row texts are built from; a missing table or bad index
 * ends in one shared empty string, so callers can use the returned references without checks.
 */
#include "flow_editors/logic/row_text_sources.h"

#include <cstdarg>
#include <cstdio>

#include "controls/logic/page_helpers.h"
#include "data/var_name.h"

const std::string& RowWord(const std::string* table, int count, int index) {
    static const std::string empty;
    if (!table || index < 0 || index >= count) return empty;
    return table[index];
}

const CheckedVector<cEdVarName>* RowVarNames(const cRowTextSources& sources, int scope) {
    if (scope == 0) return sources.commonVars;
    if (scope == 1) return sources.stageVars;
    return nullptr;
}

void AppendVarRef(std::string& out, const char* open, int index, const std::string& name, const char* close) {
    std::string number;
    FormatZeroPadded(number, index, 3);
    out += open;
    out += number;
    out += ' ';
    out += name.c_str();
    out += close;
}

void RowAppendf(std::string& out, const char* format, ...) {
    // Pieces are short: format on the stack and append; a longer one gets a buffer of its size.
    char buffer[512];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up its argument list, so it gets a copy and args stays fresh for
    // the longer path.
    va_list copy;
    va_copy(copy, args);
    const int n = vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    // n leaves out the terminator: 511 bytes still fit the buffer, 512 do not. A negative n
    // appends nothing.
    if (n >= 0 && static_cast<size_t>(n) < sizeof buffer) out.append(buffer, static_cast<size_t>(n));
    else if (n >= 0) out += StrFormatV(format, args);
    va_end(args);
}
