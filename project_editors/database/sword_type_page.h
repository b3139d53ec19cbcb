// Tab 3 of the database window: the sword types ("ソードタイプ"), at most 99, listed from
// record 0.
#pragma once

#include "data/database_records.h"
#include "project_editors/database/database_page.h"

class cSwordTypePage : public cTablePage<cEdSwordType> {
public:
    cSwordTypePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
};
