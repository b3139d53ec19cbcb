// cSystemSheet: the modeless sheet "システムの設定" over the game's system settings, six pages with
// the tab titles "1" to "6". Its pages bind straight to the global system record; OK and 適用 store
// every page twice in tab order and write data\System.dat, Cancel and the close box change
// nothing. While it is open every other window is hidden and disabled; its closing gives them
// back and stops any music that page 3 plays.
#pragma once

#include "common/win/property_sheet.h"

class cSystemPage1;
class cSystemPage2;
class cSystemPage3;
class cSystemPage4;
class cSystemPage5;
class cSystemPage6;
class cSystemPage;
class cStageEditWindow;
class cWindow;
class cWindowManager;

constexpr int kSystemTabs = 6;

class cSystemSheet : public cPropertySheet {
public:
    // Registers with the window manager under `slot` (the main window's member that holds it),
    // which the manager empties when it deletes the closed sheet.
    cSystemSheet(int mode, cWindow* parent, cWindowManager* manager, cSystemSheet** slot = nullptr);
    // The sheet's window first (pages 1 and 2 then tell the main window), then the six pages.
    ~cSystemSheet() override;

    // The six pages in tab order and the sheet on tab "1"; 0 when it could not be made.
    int Create();
    // Every page's store step, pages 1 to 6 and then again, then the system record written to
    // data\System.dat. A file that cannot be written is named in an error box ("%s のオープンに
    // 失敗！"); the record keeps the stored values. 1 when the file was written.
    int Apply();
    // Page 1 or 2 went: the music stops and the main window takes the changed settings.
    void OnPageClosed();

    // The page of a tab (null outside 0..5 or before Create).
    cSystemPage* Page(int tab) const;

    cSystemPage1* m_lpPage1 = nullptr;
    cSystemPage2* m_lpPage2 = nullptr;
    cSystemPage3* m_lpPage3 = nullptr;
    cSystemPage4* m_lpPage4 = nullptr;
    cSystemPage5* m_lpPage5 = nullptr;
    cSystemPage6* m_lpPage6 = nullptr;

private:
    cStageEditWindow* m_lpMain = nullptr;
};

// What the main window's system command does: every registered window hidden and disabled, the
// sheet held in the main window's slot deleted, a new sheet made into the slot and created. The
// new sheet, or null when it could not be made (the windows are given back then).
cSystemSheet* OpenSystemSheet(cStageEditWindow* main);
