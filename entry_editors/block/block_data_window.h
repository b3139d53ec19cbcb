// cBlockDataWindow "ブロックデータ": the data window of one block definition; its only page is
// the block page.
#pragma once

#include "entry_editors/entry_data_window.h"

class cBlockDataPage;

class cBlockDataWindow : public cEntryDataWindow {
public:
    // Becomes the stage document's open block window (the chara and item slots are emptied).
    cBlockDataWindow(cWindow* parent, cWindowManager* manager, cPropertySheet** slot);
    // Empties the stage document's slot when it still names this window.
    ~cBlockDataWindow() override;

    // One page: nothing to hand on.
    void SyncPages(const void* record, int pageIndex) override;

    cBlockDataPage* m_lpPage = nullptr;

protected:
    bool MakePages() override;
    const char* Caption() const override { return "ブロックデータ"; }
};

cEntryDataWindow* MakeBlockDataWindow(cWindow* parent, cWindowManager* manager, cPropertySheet** slot);
