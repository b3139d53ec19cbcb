// The records LoadProjectRecords fills, each its own object, and the references it takes to them.
#pragma once

#include "data/common_palette.h"
#include "data/database.h"
#include "data/prj_option.h"
#include "data/project_files.h"
#include "data/system.h"
#include "data/world_map.h"

namespace vxtest {

struct ProjectRecords {
    CheckedVector<cEdVarName> names;
    cEdDatabase database;
    cEdSystem system;
    cEdCommonPalette common;
    cEdPrjOption options;
    cEdWorldMap worldMap;

    cProjectRecords Refs() {
        cProjectRecords r;
        r.varNames = &names;
        r.database = &database;
        r.system = &system;
        r.commonPalette = &common;
        r.options = &options;
        r.worldMap = &worldMap;
        return r;
    }
};

}  // namespace vxtest
