#include "flow_editors/logic/row_text_sources.h"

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
