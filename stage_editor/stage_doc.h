// The stage document is Win32-free and lives with the history in stage_editor/logic/.
#pragma once

#include "stage_editor/logic/stage_doc.h"
