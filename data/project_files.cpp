#include "data/project_files.h"

#include "common/core/record_io.h"
#include "common/core/sjis_path.h"
#include "data/common_palette.h"
#include "data/damaged_files.h"
#include "data/database.h"
#include "data/prj_option.h"
#include "data/system.h"
#include "data/world_map.h"

cProjectPaths cProjectPaths::Under(const std::string& dataDir, const std::string& defaultDir, char separator) {
    cProjectPaths p;
    const std::string dirs[2] = {dataDir, defaultDir};
    const std::string sep(1, separator);
    for (int i = 0; i < 2; ++i) {
        p.varNames[i] = dirs[i] + "GValInfo.dat";
        p.databaseDir[i] = dirs[i] + "database" + sep;
        p.system[i] = dirs[i] + "System.dat";
        p.commonPalette[i] = dirs[i] + "CommonPalette.cplt4";
        p.prjOption[i] = dirs[i] + "PrjOption.dat";
        p.worldMap[i] = dirs[i] + "WorldMap.dat";
        p.stageTemplate[i] = dirs[i] + "stg4" + sep + "Default.stg4_***";
    }
    return p;
}

bool EnsureStageTemplate(const std::string& dataTemplate, const std::string& defaultTemplate) {
    std::string found;
    if (vx::FindNewestNumbered(found, dataTemplate.c_str(), "stg4")) return true;
    std::string source;
    if (!vx::FindNewestNumbered(source, defaultTemplate.c_str(), "stg4")) return false;
    // The data\ name with the default file's suffix: "Default.stg4" + "_" + its last three characters.
    std::string target;
    ReplaceExtension(target, dataTemplate, "stg4");
    target += "_" + source.substr(source.size() - 3);
    if (vx::PathExists(target.c_str())) return true;  // never over an existing file
    std::vector<unsigned char> bytes;
    if (!vx::ReadWholeFile(source.c_str(), bytes)) return false;
    return vx::WriteFileReplacing(target.c_str(), bytes.data(), bytes.size());
}

namespace {

// The files of `report` from `from` on could not be read: each is marked in the project's context
// as standing in (`file` tells which it is, or -1 for a file nothing refers into), so that no
// reference into it is repaired against what stands in, and its reader lifts the mark once the
// file has been read.
void MarkStandIns(cProjectFileReport& report, size_t from, const std::function<int(const std::string&)>& file) {
    for (size_t i = from; i < report.unread.size(); ++i) {
        cProjectFileReport::Unread& u = report.unread[i];
        const int which = file(u.file);
        if (which < 0) continue;
        SetProjectStandIn(which, true);
        u.load = [load = u.load, which](const char* path) {
            if (!load || !load(path)) return 0;
            SetProjectStandIn(which, false);
            return 1;
        };
    }
}

}  // namespace

int LoadProjectRecords(const cProjectRecords& r, const cProjectPaths& paths, cProjectFileReport* given) {
    cProjectFileReport own;
    cProjectFileReport* report = given ? given : &own;
    for (int f = 0; f < kStandInFiles; ++f) SetProjectStandIn(f, false);
    const auto oneFile = [](int which) { return [which](const std::string&) { return which; }; };
    if (r.varNames) {
        CheckedVector<cEdVarName>& names = *r.varNames;
        // The dialogs offer common variables 1..255 and name them through this list: a file
        // with fewer names is padded with empty ones (a longer one keeps all it holds).
        const auto pad = [&names] {
            if (names.Size() < static_cast<unsigned>(kCommonVarNameCount)) names.Resize(kCommonVarNameCount);
        };
        LoadWithFallback(
            paths.varNames[0], paths.varNames[1], [&names](const char* p) { return LoadVarNameFile(names, p); },
            [&names] {
                names.Clear();
                names.Resize(kCommonVarNameCount);
            },
            [&names](const char* p) { return SaveVarNameFile(names, p); }, report,
            [&names, pad](const char* p) {
                if (!LoadVarNameFile(names, p)) return 0;
                pad();
                return 1;
            });
        pad();
    }
    if (r.database) {
        const size_t from = report->unread.size();
        r.database->LoadAll(paths.databaseDir[0].c_str(), paths.databaseDir[1].c_str(), report);
        MarkStandIns(*report, from, [&paths](const std::string& path) {
            for (int t = 0; t < kDatabaseTables; ++t)
                if (path == cEdDatabase::TablePath(paths.databaseDir[0].c_str(), t)) return t;
            return -1;
        });
    }
    // Each file is marked as it is loaded: the files loaded after it check their references
    // against it already.
    auto record = [report, &oneFile](cRecord& rec, const std::string* names, const std::function<void()>& builtIn,
                                     int which) {
        const size_t from = report->unread.size();
        LoadWithFallback(
            names[0], names[1], [&rec](const char* p) { return rec.Load(p); }, builtIn,
            [&rec](const char* p) { return rec.Save(p); }, report);
        MarkStandIns(*report, from, oneFile(which));
    };
    if (r.system) record(*r.system, paths.system, [&r] { r.system->SetDefaults(); }, kStandInSystem);
    if (r.commonPalette)
        record(*r.commonPalette, paths.commonPalette, [&r] { r.commonPalette->SetDefaults(); }, kStandInCommonPalette);
    // The project options and the world map keep what they hold (their constructors' defaults).
    if (r.options) record(*r.options, paths.prjOption, nullptr, kStandInPrjOption);
    if (r.worldMap) record(*r.worldMap, paths.worldMap, nullptr, kStandInWorldMap);
    EnsureStageTemplate(paths.stageTemplate[0], paths.stageTemplate[1]);
    return 1;
}

std::string DamagedFilesText(const cProjectFileReport& report) {
    if (report.damaged.empty()) return std::string();
    std::string text = "次のファイルが壊れていたため読み込めませんでした。\n"
                       "壊れたファイルは別名で残し、代わりにデフォルトのデータを使います。\n";
    bool leftInPlace = false;
    for (const cProjectFileReport::Damaged& d : report.damaged) {
        text += "\n" + d.file;
        if (!d.keptAs.empty()) {
            text += " → " + d.keptAs;
        } else {
            text += "（別名にできなかったため、そのまま残しています）";
            leftInPlace = true;
        }
    }
    if (leftInPlace) text += "\n\nそのまま残したファイルは、終了時などに自動で上書きすることはありません。";
    return text;
}

std::string UnreadFilesText(const cProjectFileReport& report) {
    if (report.unread.empty()) return std::string();
    std::string text = "次のファイルは開けなかったため、読み込めませんでした（壊れているとは限りません）。\n"
                       "代わりにデフォルトのデータを使います。これらのファイルには、読み込めるようになるまで何も保存しません。\n";
    for (const cProjectFileReport::Unread& u : report.unread) text += "\n" + u.file + "（" + ReadFailureText(u.why) + "）";
    return text;
}
