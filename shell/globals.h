// The program's global objects and the shell's process-wide state. The objects are defined in
// globals.cpp, in the order they must be constructed (and, reversed, destroyed).
#pragma once

#include <windows.h>

#include "common/core/anim_player.h"
#include "common/core/state_stack.h"
#include "common/win/bgm_manager.h"
#include "common/win/surface.h"
#include "common/win/thread.h"
#include "common/win/window_manager.h"
#include "data/common_palette.h"
#include "data/database.h"
#include "data/edit_config.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/var_name.h"
#include "data/world_map.h"
#include "project_editors/world_map/logic/world_map_edit_state.h"
#include "shell/frame_window.h"
#include "shell/project_folders.h"
#include "stage_editor/logic/stage_doc.h"

class cStageEditWindow;

// The global objects, in construction order.
extern FixedNames Names;
extern cCursorCellStack CursorCells;
extern cStageDoc StageDoc;
extern cEditConfig EditConfig;
extern cEdPrjOption PrjOption;
extern CheckedVector<cEdVarName> CommonVarNames;
extern cWorldMapEditState WorldMapEditState;
extern cWindowManager WindowManager;
extern cFrameWindow Frame;
extern cThread StageLoadThread;
extern cEdStage Stage;
extern cEdWorldMap WorldMap;
extern cEdCommonPalette CommonPalette;
extern cEdSystem System;
extern cEdDatabase Database;
extern CheckedVector<cSurface> CharaBitmaps;
constexpr int kCommonGraphicsCount = 32;
extern cSurface CommonGraphics[kCommonGraphicsCount];
extern cAnimPlayer AnimPreview;
extern cBgmManager BgmManager;

// Shell state (UI thread only).
extern bool g_bStarted;        // every step of StartUp has completed
extern int g_bActive;          // the idle step runs only while set
extern int g_bFocusRestore;    // the next idle pass gives the focus back
extern int g_bTestPlayRunning; // test play is running; cleared when the game program ends it
extern int g_FrontEditor;      // 0 the stage editor is in front, 1 the world-map editor
extern cStageEditWindow* g_CurrentEditor;
extern int g_Fps;
extern int g_IdleCount;

// Stops the stage-loading worker, waiting for it to end.
void StopStageLoadThread();
