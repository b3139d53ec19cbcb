/*
 * Creates the two item pages and carries the edited record between them. Each page holds its own
 * copy of the item, and a page that is left calls SyncPages to overwrite the other's copy. The
 * stage document points to this window for as long as it lives.
 */
#include "entry_editors/item/item_data_window.h"

#include <new>

#include "entry_editors/item/item_basic_page.h"
#include "entry_editors/item/item_effect_page.h"
#include "shell/globals.h"

cItemDataWindow::cItemDataWindow(cWindow* parent, cWindowManager* manager, cPropertySheet** slot)
    : cEntryDataWindow(kEntryItem, parent, manager, slot) {
    StageDoc.m_lpItemWindow = this;
    StageDoc.m_lpBlockWindow = nullptr;
    StageDoc.m_lpCharaWindow = nullptr;
}

cItemDataWindow::~cItemDataWindow() {
    // The pages go (in the base) while the stage document still names this window, so their
    // WM_DESTROY sees which kind was edited.
    DestroySheetWindow();
    if (StageDoc.m_lpItemWindow == this) StageDoc.m_lpItemWindow = nullptr;
}

bool cItemDataWindow::MakePages() {
    // The basic page must come first: the effect page's constructor reads m_lpBasic for its record
    // and palette copy.
    m_lpBasic = new (std::nothrow) cItemBasicPage(m_lpParent, m_lpManager, this);
    if (!m_lpBasic) return false;
    AddPage(m_lpBasic);
    m_lpEffect = new (std::nothrow) cItemEffectPage(m_lpParent, m_lpManager, this);
    if (!m_lpEffect) return false;
    AddPage(m_lpEffect);
    return true;
}

void cItemDataWindow::SyncPages(const void* record, int pageIndex) {
    if (!record) return;
    const cEdItem& item = *static_cast<const cEdItem*>(record);
    cEntryPageOf<cEdItem>* pages[] = {m_lpBasic, m_lpEffect};
    // The sending page is skipped by index and again by address, so a record is not assigned to
    // itself.
    for (int i = 0; i < 2; ++i)
        if (i != pageIndex && pages[i] && &pages[i]->m_Work != &item) pages[i]->m_Work = item;
}

cEntryDataWindow* MakeItemDataWindow(cWindow* parent, cWindowManager* manager, cPropertySheet** slot) {
    return new (std::nothrow) cItemDataWindow(parent, manager, slot);
}
