/*
 * Creates the four pages of the chara window and keeps their working records alike: a page hands
 * its record to SyncPages, which copies it to the others. The window also claims the stage
 * document's chara slot on construction and gives it up on destruction, unless another window has
 * taken it.
 */
#include "entry_editors/chara/chara_data_window.h"

#include <new>

#include "entry_editors/chara/chara_ability_page.h"
#include "entry_editors/chara/chara_basic_page.h"
#include "entry_editors/chara/chara_display_page.h"
#include "entry_editors/flow/flow_page.h"
#include "resources/resource.h"
#include "shell/globals.h"

cCharaDataWindow::cCharaDataWindow(cWindow* parent, cWindowManager* manager, cPropertySheet** slot)
    : cEntryDataWindow(kEntryChara, parent, manager, slot) {
    StageDoc.m_lpCharaWindow = this;
    StageDoc.m_lpBlockWindow = nullptr;
    StageDoc.m_lpItemWindow = nullptr;
}

cCharaDataWindow::~cCharaDataWindow() {
    // The pages go (in the base) while the stage document still names this window, so their
    // WM_DESTROY sees which kind was edited.
    DestroySheetWindow();
    if (StageDoc.m_lpCharaWindow == this) StageDoc.m_lpCharaWindow = nullptr;
}

// The order of creation matches the page indexes 0 to 3 that SyncPages uses. A failed allocation
// ends the work at once, leaving the later page pointers null.
bool cCharaDataWindow::MakePages() {
    m_lpBasic = new (std::nothrow) cCharaBasicPage(m_lpParent, m_lpManager, this);
    if (!m_lpBasic) return false;
    AddPage(m_lpBasic);
    m_lpDisplay = new (std::nothrow) cCharaDisplayPage(m_lpParent, m_lpManager, this);
    if (!m_lpDisplay) return false;
    AddPage(m_lpDisplay);
    m_lpAbility = new (std::nothrow) cCharaAbilityPage(m_lpParent, m_lpManager, this);
    if (!m_lpAbility) return false;
    AddPage(m_lpAbility);
    m_lpFlow = new (std::nothrow) cFlowPage(m_lpParent, m_lpManager, this);
    if (!m_lpFlow) return false;
    AddPage(m_lpFlow);
    return true;
}

void cCharaDataWindow::SyncPages(const void* record, int pageIndex) {
    if (!record) return;
    const cEdChara& chara = *static_cast<const cEdChara*>(record);
    cEntryPageOf<cEdChara>* pages[] = {m_lpBasic, m_lpDisplay, m_lpAbility, m_lpFlow};
    // With pageIndex 2 the record goes to pages 0, 1 and 3. The address test also stops a page's
    // record from being assigned to itself when the index does not name its owner.
    for (int i = 0; i < 4; ++i)
        if (i != pageIndex && pages[i] && &pages[i]->m_Work != &chara) pages[i]->m_Work = chara;
}

cEntryDataWindow* MakeCharaDataWindow(cWindow* parent, cWindowManager* manager, cPropertySheet** slot) {
    return new (std::nothrow) cCharaDataWindow(parent, manager, slot);
}
