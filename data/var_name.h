// Variable names: the common variables' names (data\GValInfo.dat) and, inside each stage, the
// stage variables' names.
#pragma once

#include <string>

#include "common/core/record.h"

// One variable name.
class cEdVarName : public cRecord {
public:
    std::string m_Name;

    void DeclareFields(int version) override {
        ClearFields();
        AddString(&m_Name);
    }
};

// The number of common variable names a project starts with (entry 0 is not offered).
constexpr int kCommonVarNameCount = 256;

// Reads a name file: the version word, a 32-bit count and that many name bodies. 0 when the file
// cannot be opened or is damaged; the list is then unchanged. Names lose their carriage returns
// when StripCREnabled is set.
int LoadVarNameFile(CheckedVector<cEdVarName>& list, const char* path);
// Writes the list (version 511); 0 when the file cannot be written (the old file stays).
int SaveVarNameFile(CheckedVector<cEdVarName>& list, const char* path);
