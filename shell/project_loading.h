// Project loading at start-up, and the editor settings and common names kept at shutdown.
#pragma once

#include <string>

// Loads e_data\EditConfig.dat into EditConfig; a missing, damaged or unreadable file keeps the
// defaults and leaves the trace line "EditConfig.Load 失敗". A damaged one is kept under a free
// name; one that could not be read (or moved aside) is not written this session; LoadProject's box
// names either. Placements are pulled into the full-screen area. The window framework's toolbar
// and status-bar heights are then taken from the settings.
int LoadEditConfig();
// Stores the current stage's path as the last stage and saves e_data\EditConfig.dat. With no stage
// open, a last stage that the start could not read stays the last stage while its file is there.
int SaveEditConfig();
// Writes the common variable names to data\GValInfo.dat, unless the start left that file damaged
// in place (-1; `unsaved`, when given, tells the author once what stays unsaved). 1 written, 0 failed.
int SaveVarNames(const char* unsaved = nullptr);

// Fills the global objects with the project: the common variable names, the database, the system
// settings, the common palette, the project options and the world map (each from data\, else
// default\, else the built-in contents; files data\ lacked are written there; damaged files
// of data\ are kept aside under a free name; one that cannot be moved is left as it was and no
// automatic save writes over it; a file that could not be opened or read is left alone and
// nothing writes it until it has been read; one box names all of these), the stage template, the palette
// bitmaps, the 32 common graphics with the picker sheets and the character bitmaps. 1 loaded; 0
// after a message naming what failed. A character bitmap that cannot be loaded is named but does
// not fail the loading (its charas are drawn empty). No stage is open afterwards.
int LoadProject();
// Reopens the stage open at the last shutdown (on the UI thread, after the damaged-file check);
// without a path, or when it cannot be loaded, an empty 32 x 32 stage with no stage open. A file
// that is there but cannot be read is named in "ステージファイル %s の読み込みに失敗しました！",
// with why when it could not be opened or read.
// The undo history is then set up for the stage. 1 when the stage was loaded.
int ReopenLastStage(const std::string& path);
// Loads the project (LoadProject), then reopens the last stage that EditConfig names
// (ReopenLastStage). A project that cannot be loaded gives "プロジェクトのロードに失敗しました！..."
// (after LoadProject's own message), forgets the last stage, saves e_data\EditConfig.dat so and
// returns false: the editor does not start.
bool StartUpProject();

// Points the records' reference checks at the program's own palettes, database and options.
void SetGlobalDataContext();
