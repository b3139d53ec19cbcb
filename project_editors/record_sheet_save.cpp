#include "project_editors/record_sheet_save.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "common/win/message_box.h"
#include "common/win/property_sheet.h"
#include "common/win/save_failure.h"
#include "shell/damaged_file_saves.h"

int SaveSheetRecord(cPropertySheet& sheet, const std::string& path, const std::function<int(const char*)>& save) {
    switch (SaveAskedFor(path, save)) {
    case kAskedSaveWritten:
        return 1;
    case kAskedSaveFailed:
        ShowSaveFailure(nullptr, path);
        return 0;
    case kAskedSaveReloaded:
        // The record now holds the file's contents, not what the pages were made from: the sheet
        // closes (the author opens it again on them).
        if (sheet.m_hWnd) PostMessageA(sheet.m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        return 0;
    default:
        return 0;  // refused: the author has been told
    }
}
