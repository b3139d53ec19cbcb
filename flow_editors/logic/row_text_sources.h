// What the row texts of commands and conditions read besides the record itself: the database,
// the palettes and the variable names of the open project. The list owners fill it from the
// project's objects; a null member is an empty table, so every name looked up in it is empty.
#pragma once

#include <string>

#include "common/core/checked_vector.h"
#include "common/core/str_format.h"
#include "data/data_context.h"

class cEdDatabase;
class cEdVarName;

struct cRowTextSources {
    const cEdDatabase* database = nullptr;
    cPaletteRefs common;  // the common palette's blocks, charas and items
    cPaletteRefs stage;   // the current stage's own palettes
    const CheckedVector<cEdVarName>* commonVars = nullptr;
    const CheckedVector<cEdVarName>* stageVars = nullptr;
};

// Safe lookups of the row texts: an index outside its table (a deleted entry, a damaged record)
// gives the empty word, never an index error.
const std::string& RowWord(const std::string* table, int count, int index);
template <int N>
const std::string& RowWord(const std::string (&table)[N], int index) {
    return RowWord(table, N, index);
}
// The name of record `index` of a table of named records; empty for a null table or a bad index.
template <class R>
const std::string& RowName(const CheckedVector<R>* table, int index) {
    if (!table || !table->InRange(index)) return RowWord(nullptr, 0, 0);
    return table->Std()[static_cast<size_t>(index)].m_Name;
}
// Common (scope 0) or stage (scope 1) variable names; null for another scope.
const CheckedVector<cEdVarName>* RowVarNames(const cRowTextSources& sources, int scope);
// printf-style append of one piece of a row (texts of any length).
void RowAppendf(std::string& out, const char* format, ...) VX_PRINTF(2, 3);
// Appends " 「%s %s」" style pieces: the variable number in three zero-filled digits, a blank
// and its name, between the given opening and closing texts.
void AppendVarRef(std::string& out, const char* open, int index, const std::string& name, const char* close);
