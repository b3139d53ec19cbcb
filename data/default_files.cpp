/*
 * Writes a new project's files from default-constructed records. SaveDefault sets up a context
 * with the built-in database and options, builds one record and saves it. WriteDefaultProjectFiles
 * runs through the files one by one, carries on after a failure and collects the names that
 * failed.
 */
#include "data/default_files.h"

#include "data/common_palette.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/var_name.h"
#include "data/world_map.h"

namespace {

// The built-in database and project options, whatever the project holds.
cDataContext BuiltInContext() {
    // Static because the context keeps only a pointer to it; a plain local would be gone once the
    // function returned.
    static const cEdDatabase database;
    cDataContext ctx;
    ctx.database = &database;
    ctx.options = &BuiltInPrjOption();
    return ctx;
}

template <class R>
int SaveDefault(const char* path) {
    // Declared before the record so that it is destroyed after it: the record is built, saved and
    // destroyed within the scope.
    cDataContextScope scope(BuiltInContext());
    R record;
    return record.Save(path);
}

}  // namespace

int WriteDefaultSystem(const char* path) { return SaveDefault<cEdSystem>(path); }
int WriteDefaultPrjOption(const char* path) { return SaveDefault<cEdPrjOption>(path); }
int WriteDefaultWorldMap(const char* path) { return SaveDefault<cEdWorldMap>(path); }
int WriteDefaultCommonPalette(const char* path) { return SaveDefault<cEdCommonPalette>(path); }

std::vector<std::string> DefaultProjectFileNames() {
    std::vector<std::string> names = {"GValInfo.dat",  "System.dat",   "CommonPalette.cplt4",
                                      "PrjOption.dat", "WorldMap.dat", "stg4\\Default.stg4_511"};
    // The table names are derived, but the six above are repeated by hand in
    // WriteDefaultProjectFiles, so a new file must be added in both places.
    for (int t = 0; t < kDatabaseTables; ++t) names.push_back(std::string("database\\") + DatabaseFileNames[t]);
    return names;
}

std::vector<std::string> WriteDefaultProjectFiles(const std::string& dir, char separator) {
    std::vector<std::string> failed;
    // Works on a copy of the name. With dir "out/" and separator '/', "stg4\\Default.stg4_511"
    // becomes "out/stg4/Default.stg4_511"; dir itself is not converted.
    auto path = [&](std::string name) {
        for (char& c : name)
            if (c == '\\') c = separator;
        return dir + name;
    };
    // Failures are listed under the backslash name, matching DefaultProjectFileNames whatever the
    // separator.
    auto check = [&](int ok, const char* name) {
        if (!ok) failed.push_back(name);
    };
    CheckedVector<cEdVarName> names;
    names.Resize(kCommonVarNameCount);
    check(SaveVarNameFile(names, path("GValInfo.dat").c_str()), "GValInfo.dat");
    check(WriteDefaultSystem(path("System.dat").c_str()), "System.dat");
    check(WriteDefaultCommonPalette(path("CommonPalette.cplt4").c_str()), "CommonPalette.cplt4");
    check(WriteDefaultPrjOption(path("PrjOption.dat").c_str()), "PrjOption.dat");
    check(WriteDefaultWorldMap(path("WorldMap.dat").c_str()), "WorldMap.dat");
    check(SaveDefault<cEdStage>(path("stg4\\Default.stg4_511").c_str()), "stg4\\Default.stg4_511");
    std::vector<int> tables;
    cEdDatabase database;
    database.SaveAll(path("database\\").c_str(), &tables);
    // SaveAll reports failed tables as indexes, which are turned into names here.
    for (int t : tables) failed.push_back(std::string("database\\") + DatabaseFileNames[t]);
    return failed;
}
