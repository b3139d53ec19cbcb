#include "shell/project_loading.h"

#include <windows.h>

#include "common/core/report_log.h"
#include "common/win/window.h"
#include "data/edit_config.h"
#include "data/var_name.h"
#include "shell/globals.h"

namespace {

// The area that saved window positions are pulled back into.
void FullScreenArea(int* width, int* height) {
    *width = GetSystemMetrics(SM_CXFULLSCREEN);
    *height = GetSystemMetrics(SM_CYFULLSCREEN);
}

}  // namespace

int LoadEditConfig() {
    cEditWindowPos::SetScreenAreaProvider(&FullScreenArea);
    int loaded = EditConfig.Load(Names.editConfig.c_str());
    if (!loaded) TracePrintf("EditConfig.Load 失敗");
    // The bars of every framework window take their heights from the settings.
    ToolbarRowHeight = EditConfig.m_ToolbarHeight;
    StatusBarHeight = EditConfig.m_StatusBarHeight;
    return loaded;
}

int SaveEditConfig() {
    EditConfig.m_LastStage = StageDoc.m_Path;
    return EditConfig.Save(Names.editConfig.c_str());
}

int LoadVarNames() {
    return LoadVarNamesWithFallback(CommonVarNames, Names.gvalInfo[0].c_str(), Names.gvalInfo[1].c_str());
}

int SaveVarNames() { return SaveVarNameFile(CommonVarNames, Names.gvalInfo[0].c_str()); }
