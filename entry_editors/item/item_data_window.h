// cItemDataWindow "アイテムデータ": the basic page and the effect page of one item definition.
#pragma once

#include "entry_editors/entry_data_window.h"

class cItemBasicPage;
class cItemEffectPage;

class cItemDataWindow : public cEntryDataWindow {
public:
    // Becomes the stage document's open item window (the block and chara slots are emptied).
    cItemDataWindow(cWindow* parent, cWindowManager* manager, cPropertySheet** slot);
    // Empties the stage document's slot when it still names this window.
    ~cItemDataWindow() override;

    // record is a cEdItem; the page that is not pageIndex (0 or 1) takes a copy of it.
    void SyncPages(const void* record, int pageIndex) override;

    cItemBasicPage* m_lpBasic = nullptr;
    cItemEffectPage* m_lpEffect = nullptr;

protected:
    bool MakePages() override;
    const char* Caption() const override { return "アイテムデータ"; }
};

cEntryDataWindow* MakeItemDataWindow(cWindow* parent, cWindowManager* manager, cPropertySheet** slot);
