#include "entry_editors/chara/chara_display_page.h"

#include "resources/resource.h"

cCharaDisplayPage::cCharaDisplayPage(cWindow* parent, cWindowManager* manager, cCharaDataWindow* window)
    : cCharaSubPage(IDD_CHARA_DISPLAY, parent, manager, window, 1) {}
