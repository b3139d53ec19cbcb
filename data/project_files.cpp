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

int LoadProjectRecords(const cProjectRecords& r, const cProjectPaths& paths, cProjectFileReport* report) {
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
    if (r.database) r.database->LoadAll(paths.databaseDir[0].c_str(), paths.databaseDir[1].c_str(), report);
    auto record = [report](cRecord& rec, const std::string* names, const std::function<void()>& builtIn) {
        LoadWithFallback(
            names[0], names[1], [&rec](const char* p) { return rec.Load(p); }, builtIn,
            [&rec](const char* p) { return rec.Save(p); }, report);
    };
    if (r.system) record(*r.system, paths.system, [&r] { r.system->SetDefaults(); });
    if (r.commonPalette) record(*r.commonPalette, paths.commonPalette, [&r] { r.commonPalette->SetDefaults(); });
    // The project options and the world map keep what they hold (their constructors' defaults).
    if (r.options) record(*r.options, paths.prjOption, nullptr);
    if (r.worldMap) record(*r.worldMap, paths.worldMap, nullptr);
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
