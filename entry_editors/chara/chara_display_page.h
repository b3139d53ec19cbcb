// cCharaDisplayPage: tab "2" of the chara data window: the chara's graphic, look and effects.
#pragma once

#include "entry_editors/chara/chara_sub_page.h"

class cCharaDisplayPage : public cCharaSubPage {
public:
    cCharaDisplayPage(cWindow* parent, cWindowManager* manager, cCharaDataWindow* window);
};
