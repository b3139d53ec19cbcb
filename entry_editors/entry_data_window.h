// cEntryDataWindow: the modeless property sheet that edits one block, chara or item definition
// (a placed cell, a stage or common palette entry, or a project default, by the data-window mode
// of the stage document). It owns its pages in tab order, remembers the shown tab in EditConfig
// and hands the working record of one page to the others.
//
// OpenEntryDataWindow is the one way to open such a window.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/win/property_sheet.h"
#include "data/prj_option.h"
#include "stage_editor/logic/stage_doc.h"

class cWindow;
class cWindowManager;
class cEntryPage;

class cEntryDataWindow : public cPropertySheet {
public:
    // Registers with the window manager under the owner's slot.
    cEntryDataWindow(int kind, cWindow* parent, cWindowManager* manager, cPropertySheet** slot);
    // Destroys the sheet window first (so every page sees its WM_DESTROY whole), then deletes the
    // pages in tab order.
    ~cEntryDataWindow() override;

    // Makes the pages, the sheet, its caption and selects the remembered tab; 1 with a window.
    int Create();
    // Copies the working record of the page at `pageIndex` into every other page.
    virtual void SyncPages(const void* record, int pageIndex) = 0;

    int Kind() const { return m_Kind; }
    int PageCount() const { return static_cast<int>(m_Pages.Size()); }
    cEntryPage* Page(int index) const;
    // The remembered tab of this kind in EditConfig.
    int32_t& RememberedTab() const;
    // The tab shown now into the remembered tab.
    void KeepTab();

protected:
    // The pages in tab order (AddPage); false when one could not be made.
    virtual bool MakePages() = 0;
    virtual const char* Caption() const = 0;

    int m_Kind = 0;
};

// Makes the window of a kind (a row of EntryWindowFactories): constructed, registered under
// `slot`, not yet created.
using EntryWindowFactory = cEntryDataWindow* (*)(cWindow* parent, cWindowManager* manager, cPropertySheet** slot);
extern const EntryWindowFactory EntryWindowFactories[kEntryKinds];

// Opens the data window of a kind (kEntryBlock, kEntryChara, kEntryItem) in a data-window mode:
//   0 the placed record `record` of the stage,
//   1 / 2 entry `picked` of the stage / common palette of the kind (record is ignored),
//   3 the project default `record`.
// Sets the stage document's mode, record being edited, picked entry, active palette and brush,
// disables the other windows, deletes the window held in the owner's slot and makes the new one
// there. `slot` defaults to the palette window that owns such windows (the stage palette window
// for modes 0 and 1, the common one for mode 2), or a slot of this module when that window does
// not exist; `parent` defaults to that palette window or the editing window.
// Returns the new window, or null when nothing opened (a bad kind, mode, index or record).
cEntryDataWindow* OpenEntryDataWindow(int kind, int mode, void* record, int picked, cWindow* parent = nullptr,
                                      cPropertySheet** slot = nullptr);
// The second half of every opener, once the stage document names the mode and the record: the
// window held in `slot` deleted, the other windows disabled, the new window made into the slot
// and created. Null when nothing opened (the other windows are enabled again then).
cEntryDataWindow* MakeEntryDataWindow(int kind, cWindow* parent, cPropertySheet** slot);
// The holder of the windows disabled while a data window is open (cWindowManager::EnableAll): the
// opener disables them, the window's closing (the editing window's OnBlockDataClosed and the
// others) enables them. One data window is open at a time: it keeps every other window disabled.
inline constexpr char kDataWindowHold = 0;
// The slot OpenEntryDataWindow uses for a kind and mode when given none.
cPropertySheet** DefaultDataWindowSlot(int kind, int mode);
