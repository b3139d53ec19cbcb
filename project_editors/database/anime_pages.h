// Tabs 0 and 1 of the database window: the basic animation sets ("基本アニメセット") and the
// animations ("アニメ"). Both show a preview of the animation last loaded into the shared
// preview player, which the idle step advances one tick per frame while either tab is in front.
#pragma once

#include "data/database_records.h"
#include "project_editors/database/database_page.h"

class cAnimeSetPage : public cTablePage<cEdAnimeSet> {
public:
    cAnimeSetPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
    // One frame of the preview.
    void Tick(int advance);
};

class cAnimePage : public cTablePage<cEdAnime> {
public:
    cAnimePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
    void Tick(int advance);
};
