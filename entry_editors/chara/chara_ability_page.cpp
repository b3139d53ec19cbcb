#include "entry_editors/chara/chara_ability_page.h"

#include "resources/resource.h"

cCharaAbilityPage::cCharaAbilityPage(cWindow* parent, cWindowManager* manager, cCharaDataWindow* window)
    : cCharaSubPage(IDD_CHARA_ABILITY, parent, manager, window, 2) {}
