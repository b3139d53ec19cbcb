// Every global object of the program, defined here in the order of their construction: within
// one file C++ constructs in definition order and destroys in the reverse order.
#include "shell/globals.h"

FixedNames Names;                     // the fixed file and folder names
cCursorCellStack CursorCells;         // the cursor-cell stack of the map views
cStageDoc StageDoc;                   // the stage document
cEditConfig EditConfig;               // the editor's own settings
cEdPrjOption PrjOption;               // the project options
CheckedVector<cEdVarName> CommonVarNames;  // the common variable names
cWorldMapEditState WorldMapEditState; // the world-map edit state
cWindowManager WindowManager;         // the window manager
cFrameWindow Frame;                   // the frame window object
cThread StageLoadThread;              // the stage-loading thread
cEdStage Stage;                       // the stage being edited
cEdWorldMap WorldMap;                 // the world map
cEdCommonPalette CommonPalette;       // the common palette
cEdSystem System;                     // the game's system settings
cEdDatabase Database;                 // the database
CheckedVector<cSurface> CharaBitmaps; // the character bitmaps, two per Bmp_CharaExc record
cSurface CommonGraphics[kCommonGraphicsCount];  // the 32 common graphics
cAnimPlayer AnimPreview;              // the animation preview player
cBgmManager BgmManager;               // the music manager

bool g_bStarted = false;
int g_bActive = 0;
int g_bFocusRestore = 0;
int g_bTestPlayRunning = 0;
int g_FrontEditor = 0;
cStageEditWindow* g_CurrentEditor = nullptr;
int g_Fps = 0;
int g_IdleCount = 0;

void StopStageLoadThread() { StageLoadThread.Stop(); }
