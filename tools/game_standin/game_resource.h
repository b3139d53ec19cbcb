// Resource identifiers of the stand-in game program.
#pragma once

// String 1 is how the editor recognises a game program: it must read exactly "GAME".
#define IDS_GAME 1
#define IDS_CAPTION 2
#define IDS_TITLE 3
#define IDS_STAGE_LABEL 4
#define IDS_WHOLE_GAME 5
#define IDS_HINT 6

// Child windows of the main window.
#define IDC_TITLE 100
#define IDC_STAGE_PATH 101
#define IDC_HINT 102
#define IDC_STAGE_LABEL 103
