// cCharaAbilityPage: tab "3" of the chara data window: the chara's movement, strength and group.
#pragma once

#include "entry_editors/chara/chara_sub_page.h"

class cCharaAbilityPage : public cCharaSubPage {
public:
    cCharaAbilityPage(cWindow* parent, cWindowManager* manager, cCharaDataWindow* window);
};
