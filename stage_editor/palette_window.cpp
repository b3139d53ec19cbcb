#include "stage_editor/palette_window.h"

#include "common/core/delete_and_null.h"
#include "common/win/property_sheet.h"

cPaletteWindow::~cPaletteWindow() {
    DeleteAndNull(m_lpDataWindow);
    Destroy();
}
