/*
 * Builds the six-page settings sheet and ties its life to the main window's slot for it.
 * OpenSystemSheet hides the other windows, puts a new sheet into the slot and calls Create, which
 * makes the page objects before the property sheet that shows them. Apply moves the edits from the
 * pages into the global system record and then saves that record. Closing comes back through
 * OnPageClosed, so a failure before the page windows exist has to give the other windows back
 * itself.
 */
#include "project_editors/system/system_sheet.h"

#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "common/win/window_manager.h"
#include "project_editors/record_sheet_save.h"
#include "project_editors/system/system_pages.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/stage_edit_window.h"

// With a parent that is not a cStageEditWindow the cast leaves m_lpMain null, and OnPageClosed
// then only stops the music.
cSystemSheet::cSystemSheet(int mode, cWindow* parent, cWindowManager* manager, cSystemSheet** slot)
    : cPropertySheet(mode, parent, manager), m_lpMain(dynamic_cast<cStageEditWindow*>(parent)) {
    if (manager) manager->RegisterSheet(this, slot);
}

cSystemSheet::~cSystemSheet() {
    DestroySheetWindow();
    DeleteAndNull(m_lpPage1);
    DeleteAndNull(m_lpPage2);
    DeleteAndNull(m_lpPage3);
    DeleteAndNull(m_lpPage4);
    DeleteAndNull(m_lpPage5);
    DeleteAndNull(m_lpPage6);
}

// Create and Apply both walk the tabs through this switch, so a new page needs a case here as well
// as a larger kSystemTabs.
cSystemPage* cSystemSheet::Page(int tab) const {
    switch (tab) {
    case 0: return m_lpPage1;
    case 1: return m_lpPage2;
    case 2: return m_lpPage3;
    case 3: return m_lpPage4;
    case 4: return m_lpPage5;
    case 5: return m_lpPage6;
    default: return nullptr;
    }
}

namespace {

template <class Page>
bool MakePage(Page*& slot, int dialogId, cWindow* parent, cWindowManager* manager) {
    // Deleting the old page first lets Create run again without leaking it.
    DeleteAndNull(slot);
    slot = new (std::nothrow) Page(dialogId, parent, kWindowKindPage, manager);
    return slot != nullptr;
}

}  // namespace

int cSystemSheet::Create() {
    // The chain stops at the first page that cannot be made. The pages before it stay in their
    // members, and the destructor frees them.
    const bool made = MakePage(m_lpPage1, IDD_SYSTEM_PAGE1, m_lpParent, m_lpManager) &&
                      MakePage(m_lpPage2, IDD_SYSTEM_PAGE2, m_lpParent, m_lpManager) &&
                      MakePage(m_lpPage3, IDD_SYSTEM_PAGE3, m_lpParent, m_lpManager) &&
                      MakePage(m_lpPage4, IDD_SYSTEM_PAGE4, m_lpParent, m_lpManager) &&
                      MakePage(m_lpPage5, IDD_SYSTEM_PAGE5, m_lpParent, m_lpManager) &&
                      MakePage(m_lpPage6, IDD_SYSTEM_PAGE6, m_lpParent, m_lpManager);
    if (!made) {
        m_bCreateFailed = 1;  // the window manager drops the sheet
        OutOfMemory();
        return 0;
    }
    // Emptied first so that a second Create does not list the pages twice.
    m_Pages.Clear();
    for (int tab = 0; tab < kSystemTabs; ++tab) AddPage(Page(tab));
    if (!cPropertySheet::Create()) return 0;
    SetWindowTextA(m_hWnd, "システムの設定");
    return 1;
}

int cSystemSheet::Apply() {
    for (int pass = 0; pass < 2; ++pass)
        for (int tab = 0; tab < kSystemTabs; ++tab)
            if (cSystemPage* page = Page(tab)) page->Store();
    return SaveSheetRecord(*this, Names.system[0], [](const char* path) { return System.Save(path); });
}

void cSystemSheet::OnPageClosed() {
    BgmManager.Stop();
    // The sheet can outlast the main window's handle, so the handle is checked before the call.
    if (m_lpMain && m_lpMain->m_hWnd && IsWindow(m_lpMain->m_hWnd)) m_lpMain->OnSystemChanged();
}

cSystemSheet* OpenSystemSheet(cStageEditWindow* main) {
    if (!main) return nullptr;
    main->HoldOtherWindows(&main->m_lpSystem);
    // A sheet still open goes first (its edits are lost): its closing gives the windows back,
    // so they are hidden and disabled again after it.
    if (main->m_lpSystem) {
        DeleteAndNull(main->m_lpSystem);
        main->HoldOtherWindows(&main->m_lpSystem);
    }
    cSystemSheet* sheet = new (std::nothrow) cSystemSheet(1, main, &WindowManager, &main->m_lpSystem);
    if (!sheet) {
        OutOfMemory();
        main->GiveBackWindows(&main->m_lpSystem);
        return nullptr;
    }
    // The slot is filled before Create, so anything that runs during creation already finds the
    // sheet there.
    main->m_lpSystem = sheet;
    if (!sheet->Create()) {
        // No page window will give the windows back.
        main->GiveBackWindows(&main->m_lpSystem);
        // The failed sheet is not deleted here; if the slot still holds it, the next call deletes
        // it first.
        return nullptr;
    }
    return sheet;
}

void cStageEditWindow::CmdSystem(WPARAM) { OpenSystemSheet(this); }
