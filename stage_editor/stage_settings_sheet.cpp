/*
 * Builds the stage settings sheet from three pages, passes its apply request on to them, and opens
 * it from the editing window. Opening holds the other windows first, so each failure path in
 * CmdStageSettings has to give them back. The sheet owns its pages, and the editing window's slot
 * is shared with the window manager through the sheet's constructor.
 */
#include "stage_editor/stage_settings_sheet.h"

#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "common/win/window_manager.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/stage_advanced_pages.h"
#include "stage_editor/stage_basic_page.h"
#include "stage_editor/stage_edit_window.h"

cStageSettingsSheet::cStageSettingsSheet(int mode, cWindow* parent, cWindowManager* manager,
                                         cStageSettingsSheet** slot)
    : cPropertySheet(mode, parent, manager) {
    if (manager) manager->RegisterSheet(this, slot);
}

// Pages are deleted here whether or not they were added to the sheet, so a Create that stopped
// half way needs no cleanup of its own.
cStageSettingsSheet::~cStageSettingsSheet() {
    DeleteAndNull(m_lpBasic);
    DeleteAndNull(m_lpAdvanced);
    DeleteAndNull(m_lpAdvanced2);
}

int cStageSettingsSheet::Create() {
    m_lpBasic = new (std::nothrow) cStageBasicPage(IDD_STAGE_BASIC, m_lpParent, kWindowKindPage, m_lpManager);
    m_lpAdvanced = new (std::nothrow) cStageAdvancedPage(IDD_STAGE_ADVANCED, m_lpParent, kWindowKindPage, m_lpManager);
    m_lpAdvanced2 =
        new (std::nothrow) cStageAdvancedPage2(IDD_STAGE_ADVANCED2, m_lpParent, kWindowKindPage, m_lpManager);
    // Tested once for all three, before any AddPage, so the sheet never holds a partial set of
    // pages.
    if (!m_lpBasic || !m_lpAdvanced || !m_lpAdvanced2) {
        m_bCreateFailed = 1;  // the window manager drops the sheet
        OutOfMemory();
        return 0;
    }
    AddPage(m_lpBasic);
    AddPage(m_lpAdvanced);
    AddPage(m_lpAdvanced2);
    if (!cPropertySheet::Create()) return 0;
    SetWindowTextA(m_hWnd, "ステージの設定");
    return 1;
}

void cStageSettingsSheet::Apply() {
    // Runs once, ahead of both passes, and so must not be moved into the loop.
    if (m_lpBasic) m_lpBasic->BeginApply();
    for (int pass = 0; pass < 2; ++pass) {
        if (m_lpBasic) m_lpBasic->Apply();
        if (m_lpAdvanced) m_lpAdvanced->Apply();
        if (m_lpAdvanced2) m_lpAdvanced2->Apply();
    }
}

// The editing window's command 40013: the sheet alone on the screen until it closes (the basic
// page's window going calls OnStageResized, which brings the windows back).
void cStageEditWindow::CmdStageSettings(WPARAM) {
    HoldOtherWindows(&m_lpStageSettings);
    // A sheet still in the slot is deleted before the new one registers under the same slot.
    DeleteAndNull(m_lpStageSettings);
    m_lpStageSettings = new (std::nothrow) cStageSettingsSheet(1, this, &WindowManager, &m_lpStageSettings);
    if (!m_lpStageSettings) {
        OutOfMemory();
        GiveBackWindows(&m_lpStageSettings);
        return;
    }
    // No page window will call OnStageResized: the windows come back here.
    if (!m_lpStageSettings->Create()) GiveBackWindows(&m_lpStageSettings);
}
