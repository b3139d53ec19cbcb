// The save of the one project file a settings sheet edits (the system settings, the project
// options), as the sheet's OK and 適用 ask for it.
#pragma once

#include <functional>
#include <string>

class cPropertySheet;

// save(path) as a save the author asked for (SaveAskedFor): 1 written. A failed save is named with
// why (ShowSaveFailure); a file the start could not read and that still cannot be read is named
// there; one that can be read now is read into its record, and the sheet, whose pages were made
// from the stand-in, closes. 0 in those cases (the sheet stays open until then).
int SaveSheetRecord(cPropertySheet& sheet, const std::string& path, const std::function<int(const char*)>& save);
