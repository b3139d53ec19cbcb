// Tab 4 of the database window: the effects ("エフェクト"), listed from record 1.
#pragma once

#include "data/database_records.h"
#include "project_editors/database/database_page.h"

class cEffectPage : public cTablePage<cEdEffect> {
public:
    cEffectPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
};
