/*
 * Opens the project options sheet for the main window, owns its two pages and saves what they
 * hold. The command leads to OpenPrjOptionSheet, which puts a new sheet into the main window's
 * slot and then calls Create to make the pages and the window. Apply moves the controls' values
 * into the global PrjOption before writing it, so the file gets what the screen shows.
 */
#include "project_editors/project_options/prj_option_sheet.h"

#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "common/win/window_manager.h"
#include "project_editors/project_options/prj_option_pages.h"
#include "project_editors/record_sheet_save.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/stage_edit_window.h"

cPrjOptionSheet::cPrjOptionSheet(int mode, cWindow* parent, cWindowManager* manager, cPrjOptionSheet** slot)
    : cPropertySheet(mode, parent, manager), m_lpMain(dynamic_cast<cStageEditWindow*>(parent)) {
    if (manager) manager->RegisterSheet(this, slot);
}

cPrjOptionSheet::~cPrjOptionSheet() {
    // The page objects must still exist here: their windows' last messages run through them.
    DestroySheetWindow();
    DeleteAndNull(m_lpGeneral);
    DeleteAndNull(m_lpInherit);
}

int cPrjOptionSheet::Create() {
    DeleteAndNull(m_lpGeneral);
    DeleteAndNull(m_lpInherit);
    m_lpGeneral = new (std::nothrow) cPrjGeneralPage(IDD_PRJ_GENERAL, m_lpParent, kWindowKindPage, m_lpManager);
    // The second page is tried only after the first, so a failure can leave the general page
    // alone; the destructor deletes it.
    if (m_lpGeneral)
        m_lpInherit = new (std::nothrow) cPrjInheritPage(IDD_PRJ_INHERIT, m_lpParent, kWindowKindPage, m_lpManager);
    if (!m_lpGeneral || !m_lpInherit) {
        m_bCreateFailed = 1;  // the window manager drops the sheet
        OutOfMemory();
        return 0;
    }
    // Entries of an earlier Create would point at the pages just deleted.
    m_Pages.Clear();
    AddPage(m_lpGeneral);
    AddPage(m_lpInherit);
    if (!cPropertySheet::Create()) return 0;
    SetWindowTextA(m_hWnd, "プロジェクトオプション");
    return 1;
}

int cPrjOptionSheet::Apply() {
    for (int pass = 0; pass < 2; ++pass) {
        // A page without a window stores nothing, so its fields keep their values.
        if (m_lpGeneral) m_lpGeneral->Store();
        if (m_lpInherit) m_lpInherit->Store();
    }
    return SaveSheetRecord(*this, Names.prjOption[0], [](const char* path) { return PrjOption.Save(path); });
}

void cPrjOptionSheet::OnClosed() {
    // m_lpMain is null when the parent was no cStageEditWindow.
    if (m_lpMain && m_lpMain->m_hWnd && IsWindow(m_lpMain->m_hWnd)) m_lpMain->OnProjectOptionsChanged();
}

cPrjOptionSheet* OpenPrjOptionSheet(cStageEditWindow* main) {
    if (!main) return nullptr;
    // A sheet still open goes first (its edits are lost): its closing gives the windows back, so
    // they are hidden and disabled after it, until this sheet's general page goes.
    DeleteAndNull(main->m_lpPrjOption);
    // The slot's address names the hold; GiveBackWindows must get the same one.
    main->HoldOtherWindows(&main->m_lpPrjOption);
    cPrjOptionSheet* sheet = new (std::nothrow) cPrjOptionSheet(1, main, &WindowManager, &main->m_lpPrjOption);
    if (!sheet) {
        OutOfMemory();
        main->GiveBackWindows(&main->m_lpPrjOption);
        return nullptr;
    }
    main->m_lpPrjOption = sheet;
    if (!sheet->Create()) {
        // No page window will give the windows back.
        main->GiveBackWindows(&main->m_lpPrjOption);
        return nullptr;
    }
    return sheet;
}

void cStageEditWindow::CmdPrjOption(WPARAM) { OpenPrjOptionSheet(this); }
