#include "data/default_files.h"

#include "data/common_palette.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/prj_option.h"
#include "data/system.h"
#include "data/world_map.h"

namespace {

// The built-in database and project options, whatever the project holds.
cDataContext BuiltInContext() {
    static const cEdDatabase database;
    cDataContext ctx;
    ctx.database = &database;
    ctx.options = &BuiltInPrjOption();
    return ctx;
}

template <class R>
int SaveDefault(const char* path) {
    cDataContextScope scope(BuiltInContext());
    R record;
    return record.Save(path);
}

}  // namespace

int WriteDefaultSystem(const char* path) { return SaveDefault<cEdSystem>(path); }
int WriteDefaultPrjOption(const char* path) { return SaveDefault<cEdPrjOption>(path); }
int WriteDefaultWorldMap(const char* path) { return SaveDefault<cEdWorldMap>(path); }
int WriteDefaultCommonPalette(const char* path) { return SaveDefault<cEdCommonPalette>(path); }
