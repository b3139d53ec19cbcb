#include "project_editors/database/sword_type_page.h"

#include "resources/resource.h"
#include "shell/globals.h"

cSwordTypePage::cSwordTypePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cTablePage(dialogId, parent, kind, manager, &Database.m_SwordType, IDC_DB_SWORD_TYPE_LIST, 0,
                 kSwordTypeMaxRecords) {
    AddNameEdit(IDC_DB_NAME);
    AddButton(IDC_DB_COUNT);
}
