// cCharaDataWindow "キャラデータ": the basic page, the display page, the ability page and the
// flow page of one chara definition.
#pragma once

#include "entry_editors/entry_data_window.h"

class cCharaBasicPage;
class cCharaDisplayPage;
class cCharaAbilityPage;
class cFlowPage;
class cEdChara;

class cCharaDataWindow : public cEntryDataWindow {
public:
    // Becomes the stage document's open chara window (the block and item slots are emptied).
    cCharaDataWindow(cWindow* parent, cWindowManager* manager, cPropertySheet** slot);
    // Empties the stage document's slot when it still names this window.
    ~cCharaDataWindow() override;

    // record is a cEdChara; every page but pageIndex (0..3) takes a copy of it.
    void SyncPages(const void* record, int pageIndex) override;

    cCharaBasicPage* m_lpBasic = nullptr;
    cCharaDisplayPage* m_lpDisplay = nullptr;
    cCharaAbilityPage* m_lpAbility = nullptr;
    cFlowPage* m_lpFlow = nullptr;

protected:
    bool MakePages() override;
    const char* Caption() const override { return "キャラデータ"; }
};

cEntryDataWindow* MakeCharaDataWindow(cWindow* parent, cWindowManager* manager, cPropertySheet** slot);
