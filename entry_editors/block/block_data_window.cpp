/*
 * Ties one block definition's window to the stage document: the constructor claims the block slot
 * and empties the other two, and the destructor clears the slot only if it still points here, so a
 * newer window keeps its claim.
 */
#include "entry_editors/block/block_data_window.h"

#include <new>

#include "entry_editors/block/block_data_page.h"
#include "shell/globals.h"

cBlockDataWindow::cBlockDataWindow(cWindow* parent, cWindowManager* manager, cPropertySheet** slot)
    : cEntryDataWindow(kEntryBlock, parent, manager, slot) {
    StageDoc.m_lpBlockWindow = this;
    StageDoc.m_lpCharaWindow = nullptr;
    StageDoc.m_lpItemWindow = nullptr;
}

cBlockDataWindow::~cBlockDataWindow() {
    // The page goes (in the base) while the stage document still names this window.
    DestroySheetWindow();
    if (StageDoc.m_lpBlockWindow == this) StageDoc.m_lpBlockWindow = nullptr;
}

bool cBlockDataWindow::MakePages() {
    // The nothrow form returns null on failure, which is passed on as false.
    m_lpPage = new (std::nothrow) cBlockDataPage(m_lpParent, m_lpManager, this);
    if (!m_lpPage) return false;
    AddPage(m_lpPage);
    return true;
}

void cBlockDataWindow::SyncPages(const void*, int) {}

cEntryDataWindow* MakeBlockDataWindow(cWindow* parent, cWindowManager* manager, cPropertySheet** slot) {
    return new (std::nothrow) cBlockDataWindow(parent, manager, slot);
}
