// A palette window of the stage editor (dialog 103): the common or stage palette of blocks,
// charas or items. While an entry of it is being edited it owns that entry's data window (a
// property sheet). The editing window holds six of them.
#pragma once

#include "common/win/dialog.h"

class cPropertySheet;
class cWindowManager;

class cPaletteWindow : public cDialog {
public:
    cPaletteWindow(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
        : cDialog(dialogId, parent, mode, manager) {}
    // Closes the data window it owns, then its own window.
    ~cPaletteWindow() override;
    // The data window of the entry being edited; null while none is open.
    cPropertySheet* m_lpDataWindow = nullptr;
};
