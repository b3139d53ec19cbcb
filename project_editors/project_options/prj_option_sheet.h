// cPrjOptionSheet: the modeless sheet "プロジェクトオプション" over the project's editor options: the
// general page (the three default entries, the old-version stage policy, the game program) and
// the inheritance page (the default inheritance sources and flags). Both pages bind straight to
// the global options record; OK and 適用 store both pages twice and write data\PrjOption.dat,
// Cancel and the close box change nothing.
#pragma once

#include "common/win/property_sheet.h"

class cPrjGeneralPage;
class cPrjInheritPage;
class cStageEditWindow;
class cWindow;
class cWindowManager;

class cPrjOptionSheet : public cPropertySheet {
public:
    // Registers with the window manager under `slot` (the main window's member that holds it).
    cPrjOptionSheet(int mode, cWindow* parent, cWindowManager* manager, cPrjOptionSheet** slot = nullptr);
    // The sheet's window first (the general page then tells the main window), then the pages,
    // which delete the data windows they own.
    ~cPrjOptionSheet() override;

    // The two pages and the sheet on its first tab; 0 when it could not be made.
    int Create();
    // The general page's store step, the inheritance page's, both again, then the record written
    // to data\PrjOption.dat. A file that cannot be written is named in an error box ("%s のオープン
    // に失敗！"); the record keeps the stored values. 1 when the file was written.
    int Apply();
    // The general page went: the main window takes the options again.
    void OnClosed();

    cPrjGeneralPage* m_lpGeneral = nullptr;
    cPrjInheritPage* m_lpInherit = nullptr;

private:
    cStageEditWindow* m_lpMain = nullptr;
};

// What the main window's project options command does: the sheet held in the main window's slot
// goes, a new one is made into the slot and created. The new sheet, or null.
cPrjOptionSheet* OpenPrjOptionSheet(cStageEditWindow* main);
