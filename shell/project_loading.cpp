#include "shell/project_loading.h"

#include <windows.h>

#include "common/core/read_failure.h"
#include "common/core/report_log.h"
#include "common/win/message_box.h"
#include "common/win/system_report.h"
#include "common/win/window.h"
#include "data/damaged_files.h"
#include "data/data_context.h"
#include "data/edit_config.h"
#include "data/project_files.h"
#include "data/stage.h"
#include "data/var_name.h"
#include "shell/damaged_file_saves.h"
#include "shell/game_finder.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"
#include "stage_editor/cell_drawing.h"
#include "stage_editor/stage_loading.h"

namespace {

// The area that saved window positions are pulled back into.
void FullScreenArea(int* width, int* height) {
    *width = GetSystemMetrics(SM_CXFULLSCREEN);
    *height = GetSystemMetrics(SM_CYFULLSCREEN);
}

uint64_t FreePhysicalMemory() { return GetFreeMemory64(); }

// The last stage that was there at start but could not be read: remembered as the last stage for
// as long as no other stage is open and the file is there, so that the start after its repair
// opens it again.
std::string g_UnreadLastStage;

// What loading e_data\EditConfig.dat met: named in the box of the project's files.
cProjectFileReport g_EditConfigReport;

void HistoryNotice(const char* text) { DebugMessagef("%s", text); }

}  // namespace

int LoadEditConfig() {
    cEditWindowPos::SetScreenAreaProvider(&FullScreenArea);
    // The undo history sizes itself by the free memory and tells when it had to give up levels.
    cStageDoc::SetFreeMemoryProvider(&FreePhysicalMemory);
    cWorldMapEditState::SetFreeMemoryProvider(&FreePhysicalMemory);
    cStageDoc::SetNoticeHandler(&HistoryNotice);
    // The stage an open replaces is freed aside: the new one is shown without waiting for it.
    SetStageReleaser(&ReleaseStageOnThread);
    StageDoc.m_lpTestPlay = &g_bTestPlayRunning;
    const std::string& path = Names.editConfig;
    g_EditConfigReport = cProjectFileReport();
    int loaded = EditConfig.Load(path.c_str());
    if (!loaded) {
        TracePrintf("EditConfig.Load 失敗");
        // The defaults stand in. A damaged file keeps its bytes under a free name; one that could
        // not be read is left as it is, and neither is written this session while it is there.
        const vx::ReadFailure why = vx::LastReadFailure();
        if (vx::CouldNotRead(why))
            g_EditConfigReport.unread.push_back({path, why, nullptr});
        else if (why == vx::ReadFailure::kDamaged)
            g_EditConfigReport.damaged.push_back({path, KeepDamagedAside(path)});
        RememberFilesNotToWrite(g_EditConfigReport);
    }
    // The bars of every framework window take their heights from the settings.
    ToolbarRowHeight = EditConfig.m_ToolbarHeight;
    StatusBarHeight = EditConfig.m_StatusBarHeight;
    return loaded;
}

int SaveEditConfig() {
    EditConfig.m_LastStage = StageDoc.m_Path;
    if (!StageDoc.m_bOpen && StageDoc.m_Path.empty() && !g_UnreadLastStage.empty() &&
        GetFileAttributesA(g_UnreadLastStage.c_str()) != INVALID_FILE_ATTRIBUTES)
        EditConfig.m_LastStage = g_UnreadLastStage;
    return EditConfig.Save(Names.editConfig.c_str());
}

int SaveVarNames(const char* unsaved) {
    return SaveUnlessDamaged(
        Names.gvalInfo[0], [](const char* path) { return SaveVarNameFile(CommonVarNames, path); }, unsaved);
}

// The records check their references against the program's own global objects.
void SetGlobalDataContext() {
    cDataContext ctx;
    ctx.common.blocks = &CommonPalette.m_Blocks;
    ctx.common.charas = &CommonPalette.m_Charas;
    ctx.common.items = &CommonPalette.m_Items;
    ctx.stage.blocks = &Stage.m_BlockPalette;
    ctx.stage.charas = &Stage.m_CharaPalette;
    ctx.stage.items = &Stage.m_ItemPalette;
    ctx.database = &Database;
    ctx.options = &PrjOption;
    SetProjectDataContext(ctx);
    SetProjectDatabase(&Database);
}

int LoadProject() {
    SetGlobalDataContext();
    // The cell drawers draw from the project's pictures and tables.
    cCellSheets sheets;
    sheets.graphics = CommonGraphics;
    sheets.charaBitmaps = &CharaBitmaps;
    sheets.animeSets = &Database.m_AnimeSet;
    sheets.bmpCharaExc = &Database.m_BmpCharaExc;
    SetCellSheets(sheets);
    cProjectRecords records;
    records.varNames = &CommonVarNames;
    records.database = &Database;
    records.system = &System;
    records.commonPalette = &CommonPalette;
    records.options = &PrjOption;
    records.worldMap = &WorldMap;
    cProjectFileReport report = g_EditConfigReport;
    LoadProjectRecords(records, cProjectPaths::Under(Names.dataDir, Names.defaultDir), &report);
    // One box names every file that could not be used, and why.
    std::string text = UnreadFilesText(report);
    const std::string damaged = DamagedFilesText(report);
    if (!text.empty() && !damaged.empty()) text += "\n\n";
    text += damaged;
    if (!text.empty()) MessageBoxRouted(nullptr, text.c_str(), "警告", MB_OK | MB_ICONWARNING);
    RememberFilesNotToWrite(report);  // nothing automatic writes them

    if (!LoadProjectPalettes(System.m_TransparentColor)) return 0;
    const std::string stageBack = Stage.m_Backs.Empty() ? std::string() : Stage.m_Backs.At(0).m_Image;
    if (!LoadCommonGraphics(CommonGraphics, stageBack, WorldMap.m_BackImage)) return 0;
    ComposePickerSheets(CommonGraphics);
    // A chara bitmap that cannot be loaded has been named; the project opens with its charas drawn
    // empty, and the table keeps the path so that the author can mend it in the database.
    LoadCharaBitmaps(CharaBitmaps, Database.m_BmpCharaExc);
    StageDoc.m_bOpen = 0;
    StageDoc.m_Path.clear();
    return 1;
}

int ReopenLastStage(const std::string& path) {
    int loaded = 0;
    g_UnreadLastStage.clear();
    if (!path.empty()) {
        // Read here, before any window exists; a damaged file is put back from its work copy.
        const cStageFileLoad load = LoadStageChecked(Stage, path, nullptr, nullptr);
        loaded = load.loaded ? 1 : 0;
        if (!loaded) {
            Stage.SetDefaults();
            Stage.SetSize(32, 32, 0, 0);
            // A file that is there but cannot be read is named, with why when it could not be
            // opened (a missing one is simply forgotten).
            if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
                ErrorMessagef("%s", StageLoadFailureText(path, load).c_str());
                g_UnreadLastStage = path;
            }
        }
    }
    StageDoc.m_bOpen = loaded ? 1 : 0;
    StageDoc.m_Path = loaded ? path : std::string();
    StageDoc.SetupHistory(Stage.m_UndoLevels, Stage.m_Pitch, Stage.m_Height);
    return loaded;
}

bool StartUpProject() {
    if (!LoadProject()) {
        ErrorMessagef("プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
        EditConfig.m_LastStage.clear();  // the next start does not try that stage again
        EditConfig.Save(Names.editConfig.c_str());
        return false;
    }
    ReopenLastStage(EditConfig.m_LastStage);
    return true;
}

int LoadStageThreaded(const char* path) { return LoadStageThreaded(Stage, StageLoadThread, path); }

int FindGameProgram(char* out) {
    return FindGameProgramWith(PrjOption.m_bAutoDetect, PrjOption.m_GamePath.c_str(), out);
}
