#include "project_editors/database/anime_pages.h"

#include "resources/resource.h"
#include "shell/globals.h"

cAnimeSetPage::cAnimeSetPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cTablePage(dialogId, parent, kind, manager, &Database.m_AnimeSet, IDC_DB_ANIME_SET_LIST, 0,
                 kDatabaseMaxRecords) {
    AddNameEdit(IDC_DB_NAME);
    AddButton(IDC_DB_COUNT);
}

void cAnimeSetPage::Tick(int advance) {
    if (advance) AnimPreview.Tick();
}

cAnimePage::cAnimePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cTablePage(dialogId, parent, kind, manager, &Database.m_Anime, IDC_DB_ANIME_LIST, 1, kDatabaseMaxRecords) {
    AddNameEdit(IDC_DB_NAME);
    AddButton(IDC_DB_COUNT);
}

void cAnimePage::Tick(int advance) {
    if (advance) AnimPreview.Tick();
}
