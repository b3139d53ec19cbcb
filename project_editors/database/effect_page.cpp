#include "project_editors/database/effect_page.h"

#include "resources/resource.h"
#include "shell/globals.h"

cEffectPage::cEffectPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cTablePage(dialogId, parent, kind, manager, &Database.m_Effect, IDC_DB_EFFECT_LIST, 1, kDatabaseMaxRecords) {
    AddNameEdit(IDC_DB_NAME);
    AddButton(IDC_DB_COUNT);
}
