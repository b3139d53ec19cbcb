// The one-line texts of the entry pages' condition, key-condition and command lists, read
// against the open project: its database, palettes and variable names and, for conditions, the
// subject words of the data window that is open.
#pragma once

#include <string>

// Installs the three texts as the entry pages' row texts (called once at start-up).
void InstallRowTexts();
// Installs the row dialogs that exist as the entry pages' row editors (called once at start-up).
void InstallRowEditors();

// The subject words of condition rows: "主人公" while a block or an item's appearance conditions
// are edited, "自分" while a chara's (or an item's stand-alone flow page) are.
const std::string* OpenWindowConditionSubjects();
