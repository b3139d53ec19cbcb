#include "data/var_name.h"

int LoadVarNameFile(CheckedVector<cEdVarName>& list, const char* path) { return LoadRecordVector(list, path); }

int SaveVarNameFile(CheckedVector<cEdVarName>& list, const char* path) { return SaveRecordVector(list, path); }

int LoadVarNamesWithFallback(CheckedVector<cEdVarName>& list, const char* dataPath, const char* defaultPath) {
    if (LoadVarNameFile(list, dataPath)) return 1;
    if (!LoadVarNameFile(list, defaultPath)) {
        list.Clear();
        list.Resize(kCommonVarNameCount);
    }
    SaveVarNameFile(list, dataPath);  // a failed write is retried at shutdown
    return 0;
}
