/*
 * Loads and saves variable name lists through the shared record list routines.
 */
#include "data/var_name.h"

int LoadVarNameFile(CheckedVector<cEdVarName>& list, const char* path) { return LoadRecordVector(list, path); }

int SaveVarNameFile(CheckedVector<cEdVarName>& list, const char* path) { return SaveRecordVector(list, path); }
