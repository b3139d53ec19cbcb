#include "project_editors/database/database_sheet.h"

#include <new>
#include <string>
#include <vector>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "common/win/save_failure.h"
#include "common/win/window_manager.h"
#include "project_editors/database/anime_pages.h"
#include "project_editors/database/effect_kind_pages.h"
#include "project_editors/database/effect_page.h"
#include "project_editors/database/file_pages.h"
#include "project_editors/database/sword_type_page.h"
#include "resources/resource.h"
#include "shell/damaged_file_saves.h"
#include "shell/globals.h"
#include "stage_editor/stage_edit_window.h"

cDatabaseSheet::cDatabaseSheet(int mode, cWindow* parent, cWindowManager* manager, cDatabaseSheet** slot)
    : cPropertySheet(mode, parent, manager), m_lpMain(dynamic_cast<cStageEditWindow*>(parent)) {
    if (manager) manager->RegisterSheet(this, slot);
}

cDatabaseSheet::~cDatabaseSheet() {
    // The sheet's window goes first, while every page is whole: the first page's window then
    // tells the main window, as when the user closes the sheet.
    DestroySheetWindow();
    DeleteAndNull(m_lpAnimeSet);
    DeleteAndNull(m_lpAnime);
    DeleteAndNull(m_lpCharaSpBmp);
    DeleteAndNull(m_lpSwordType);
    DeleteAndNull(m_lpEffect);
    DeleteAndNull(m_lpCharaEffect);
    DeleteAndNull(m_lpScreenEffect);
    DeleteAndNull(m_lpPicture);
    DeleteAndNull(m_lpSound);
    DeleteAndNull(m_lpBgm);
}

cDatabasePage* cDatabaseSheet::Page(int tab) const {
    switch (tab) {
    case 0: return m_lpAnimeSet;
    case 1: return m_lpAnime;
    case 2: return m_lpCharaSpBmp;
    case 3: return m_lpSwordType;
    case 4: return m_lpEffect;
    case 5: return m_lpCharaEffect;
    case 6: return m_lpScreenEffect;
    case 7: return m_lpPicture;
    case 8: return m_lpSound;
    case 9: return m_lpBgm;
    default: return nullptr;
    }
}

namespace {

template <class Page>
bool Make(Page*& slot, int dialogId, cWindow* parent, cWindowManager* manager) {
    DeleteAndNull(slot);
    slot = new (std::nothrow) Page(dialogId, parent, kWindowKindPage, manager);
    return slot != nullptr;
}

}  // namespace

int cDatabaseSheet::Create() {
    bool made = Make(m_lpAnimeSet, IDD_DB_ANIME_SET, m_lpParent, m_lpManager) &&
                Make(m_lpAnime, IDD_DB_ANIME, m_lpParent, m_lpManager) &&
                Make(m_lpCharaSpBmp, IDD_DB_CHARA_SP_BMP, m_lpParent, m_lpManager) &&
                Make(m_lpSwordType, IDD_DB_SWORD_TYPE, m_lpParent, m_lpManager) &&
                Make(m_lpEffect, IDD_DB_EFFECT, m_lpParent, m_lpManager) &&
                Make(m_lpCharaEffect, IDD_DB_CHARA_EFFECT, m_lpParent, m_lpManager) &&
                Make(m_lpScreenEffect, IDD_DB_SCREEN_EFFECT, m_lpParent, m_lpManager) &&
                Make(m_lpPicture, IDD_DB_PICTURE, m_lpParent, m_lpManager) &&
                Make(m_lpSound, IDD_DB_SOUND, m_lpParent, m_lpManager) &&
                Make(m_lpBgm, IDD_DB_BGM, m_lpParent, m_lpManager);
    if (!made) {
        OutOfMemory();
        return 0;
    }
    m_lpAnimeSet->m_bFirstPage = 1;
    m_Pages.Clear();
    for (int tab = 0; tab < kDatabaseTabs; ++tab) AddPage(Page(tab));
    if (!cPropertySheet::Create()) return 0;
    SetWindowTextA(m_hWnd, "データベース");
    return 1;
}

int cDatabaseSheet::Apply() {
    for (int pass = 0; pass < 2; ++pass)
        for (int tab = 0; tab < kDatabaseTabs; ++tab)
            if (cDatabasePage* page = Page(tab)) page->Store();
    std::vector<std::string> files;
    for (int table = 0; table < kDatabaseTables; ++table) files.push_back(cEdDatabase::TablePath(cEdDatabase::kDataDir, table));
    // A table the start left damaged is moved aside first; one it could not read is read again
    // (and not written while it still cannot be read).
    cAskedSave asked(files);
    // The chara bitmaps follow the table; each file that cannot be loaded is named once.
    if (m_lpCharaSpBmp) m_lpCharaSpBmp->ReloadBitmaps();
    std::vector<int> failed;
    std::vector<vx::WriteFailure> why;
    const int saved = Database.SaveAll(cEdDatabase::kDataDir, &failed, &why);
    std::vector<std::string> notWritten;
    std::vector<std::pair<std::string, vx::WriteFailure>> report;
    for (size_t i = 0; i < failed.size(); ++i) {
        notWritten.push_back(files[static_cast<size_t>(failed[i])]);
        report.emplace_back(notWritten.back(), why[i]);
    }
    asked.Done(notWritten);
    // One box for every table not written, each named with the reason; a table refused because
    // it could not be read has had its own box.
    std::vector<std::pair<std::string, vx::WriteFailure>> unwritten;
    for (const auto& file : report)
        if (!asked.Refused(file.first)) unwritten.push_back(file);
    if (!unwritten.empty()) ErrorBox(SaveFailuresText(unwritten).c_str());
    if (asked.AnyReloaded()) {
        // A table read again replaces the stand-in the pages were made from: the sheet closes
        // (the author opens it again on the tables).
        if (m_hWnd) PostMessageA(m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        return 0;
    }
    return saved;
}

void cDatabaseSheet::Update(int advance) {
    switch (GetCurPage()) {
    case 0:
        if (m_lpAnimeSet) m_lpAnimeSet->Tick(advance);
        break;
    case 1:
        if (m_lpAnime) m_lpAnime->Tick(advance);
        break;
    default:
        DrawCurPage();
        break;
    }
}

void cDatabaseSheet::OnClosed() {
    if (m_bClosed) return;
    m_bClosed = 1;
    BgmManager.Stop();
    if (m_lpMain && m_lpMain->m_hWnd && IsWindow(m_lpMain->m_hWnd)) m_lpMain->OnDatabaseChanged();
}

cDatabaseSheet* OpenDatabaseSheet(cStageEditWindow* main) {
    if (!main) return nullptr;
    // A sheet still open goes first (its edits are lost): its closing shows the windows again,
    // so they are hidden and disabled after it.
    DeleteAndNull(main->m_lpDatabase);
    main->HoldOtherWindows(&main->m_lpDatabase);
    cDatabaseSheet* sheet = new (std::nothrow) cDatabaseSheet(1, main, &WindowManager, &main->m_lpDatabase);
    if (!sheet) {
        OutOfMemory();
        main->GiveBackWindows(&main->m_lpDatabase);
        return nullptr;
    }
    main->m_lpDatabase = sheet;
    if (!sheet->Create()) {
        // No page window will give the windows back.
        main->GiveBackWindows(&main->m_lpDatabase);
        return nullptr;
    }
    return sheet;
}
