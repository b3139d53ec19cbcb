// cStageSettingsSheet: the modeless property sheet "ステージの設定" over the current stage: the
// basic page (size, scrolling, time, BGM, end-of-stage options, backgrounds), and the two
// advanced pages (frame rate, collision, vanish margins; collision boxes). The main editing
// window opens it for its command 40013 and keeps it in m_lpStageSettings; the window manager
// deletes it after it closed and empties that slot.
#pragma once

#include "common/win/property_sheet.h"

class cStageBasicPage;
class cStageAdvancedPage;
class cStageAdvancedPage2;
class cWindow;
class cWindowManager;

class cStageSettingsSheet : public cPropertySheet {
public:
    // Registers with the manager under the owner's slot (null: no slot).
    cStageSettingsSheet(int mode, cWindow* parent, cWindowManager* manager, cStageSettingsSheet** slot);
    ~cStageSettingsSheet() override;

    // The three pages in tab order and the sheet window; 0 when the sheet could not be made.
    int Create();
    // OK and Apply: every page stores its controls, twice (the first pass resizes the stage, the
    // second finds the size already applied).
    void Apply();

    cStageBasicPage* m_lpBasic = nullptr;
    cStageAdvancedPage* m_lpAdvanced = nullptr;
    cStageAdvancedPage2* m_lpAdvanced2 = nullptr;
};
