/*
 * Opens, builds and tears down the property sheets that edit block, chara and item records.
 * OpenEntryDataWindow finds the record, notes it in StageDoc, settles the slot and the parent, and
 * passes on to MakeEntryDataWindow. That function replaces the window held in the slot, disables
 * the other windows and calls the factory of the kind. Create then makes the pages before the
 * sheet and brings back the tab remembered for that kind.
 */
#include "entry_editors/entry_data_window.h"

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "common/win/window_manager.h"
#include "entry_editors/block/block_data_window.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/entry_page.h"
#include "entry_editors/item/item_data_window.h"
#include "shell/globals.h"
#include "stage_editor/palette_window.h"
#include "stage_editor/stage_edit_window.h"

// Indexed by kind, so the rows must keep the order of the kEntry constants, as must kStage and
// kCommon in PaletteWindowFor.
const EntryWindowFactory EntryWindowFactories[kEntryKinds] = {
    &MakeBlockDataWindow,
    &MakeCharaDataWindow,
    &MakeItemDataWindow,
};

cEntryDataWindow::cEntryDataWindow(int kind, cWindow* parent, cWindowManager* manager, cPropertySheet** slot)
    : cPropertySheet(1, parent, manager), m_Kind(kind) {
    if (manager) manager->RegisterSheet(this, slot);
}

cEntryDataWindow::~cEntryDataWindow() {
    DestroySheetWindow();
    for (int i = 0; i < static_cast<int>(m_Pages.Size()); ++i) {
        cDialog* page = m_Pages.LibAt(i);
        delete page;
    }
    // The pages are deleted by now; clearing leaves no dangling pointers for the base destructor
    // that runs next.
    m_Pages.Clear();
}

cEntryPage* cEntryDataWindow::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Pages.Size())) return nullptr;
    // m_Pages holds plain cDialog pointers, so this cast relies on MakePages adding nothing but
    // cEntryPage objects.
    return static_cast<cEntryPage*>(const_cast<CheckedVector<cDialog*>&>(m_Pages).LibAt(index));
}

int32_t& cEntryDataWindow::RememberedTab() const {
    switch (m_Kind) {
    case kEntryBlock: return EditConfig.m_BlockDataTab;
    case kEntryItem: return EditConfig.m_ItemDataTab;
    default: return EditConfig.m_CharaDataTab;
    }
}

void cEntryDataWindow::KeepTab() {
    const int tab = GetCurPage();
    // A negative index means no current page, and the remembered tab then keeps its old value.
    if (tab >= 0) RememberedTab() = tab;
}

int cEntryDataWindow::Create() {
    if (!MakePages()) {
        m_bCreateFailed = 1;  // the window manager takes it away at the next message
        // The empty message wakes the message loop, so the failed sheet is collected even when no
        // other input arrives.
        PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
        OutOfMemory();
        return 0;
    }
    if (!cPropertySheet::Create()) return 0;
    SetWindowTextA(m_hWnd, Caption());
    int tab = RememberedTab();
    // The remembered number may not fit this sheet: with three pages, -1 or 3 falls back to tab 0.
    if (tab < 0 || tab >= PageCount()) tab = 0;
    SetCurPage(tab);
    return 1;
}

namespace {

// Windows opened while their owner does not exist (no editing window, or a default entry opened
// by a caller without a slot of its own).
cPropertySheet* LooseSlots[kEntryKinds][4] = {};

// A placed cell shares the stage palette's window with the stage entries. A project default
// belongs to neither palette, so mode 3 gives null even while an editor is open.
cPaletteWindow* PaletteWindowFor(int kind, int mode) {
    if (!g_CurrentEditor) return nullptr;
    static const int kStage[kEntryKinds] = {kStageBlockPalette, kStageCharaPalette, kStageItemPalette};
    static const int kCommon[kEntryKinds] = {kCommonBlockPalette, kCommonCharaPalette, kCommonItemPalette};
    if (mode == kDataWindowCell || mode == kDataWindowStagePalette) return g_CurrentEditor->m_lpPalettes[kStage[kind]];
    if (mode == kDataWindowCommonPalette) return g_CurrentEditor->m_lpPalettes[kCommon[kind]];
    return nullptr;
}

// The result points into the palette's own storage, so it stays valid only as long as the palette
// is not resized or reassigned.
template <class R>
R* PickEntry(CheckedVector<R>& palette, int picked) {
    if (picked < 0 || static_cast<size_t>(picked) >= palette.Size()) return nullptr;
    return &palette.At(picked);
}

// The brush becomes a single copy of the entry, which matches the 1 x 1 brush size the caller
// sets.
template <class R>
void TakeBrush(CheckedVector<R>& brush, const R& entry) {
    brush.Std().assign(1, entry);
}

}  // namespace

cPropertySheet** DefaultDataWindowSlot(int kind, int mode) {
    if (kind < 0 || kind >= kEntryKinds || mode < 0 || mode > 3) return nullptr;
    if (cPaletteWindow* palette = PaletteWindowFor(kind, mode)) return &palette->m_lpDataWindows[kind];
    // Each kind and mode has its own loose slot, so opening a window here replaces only one of the
    // same kind and mode.
    return &LooseSlots[kind][mode];
}

cEntryDataWindow* OpenEntryDataWindow(int kind, int mode, void* record, int picked, cWindow* parent,
                                      cPropertySheet** slot) {
    if (kind < 0 || kind >= kEntryKinds || mode < 0 || mode > 3) return nullptr;
    const EntryWindowFactory make = EntryWindowFactories[kind];
    if (!make) return nullptr;
    const bool palette = mode == kDataWindowStagePalette || mode == kDataWindowCommonPalette;
    const bool stage = mode == kDataWindowStagePalette;
    if (palette) {
        switch (kind) {
        case kEntryBlock: record = PickEntry(stage ? Stage.m_BlockPalette : CommonPalette.m_Blocks, picked); break;
        case kEntryChara: record = PickEntry(stage ? Stage.m_CharaPalette : CommonPalette.m_Charas, picked); break;
        default: record = PickEntry(stage ? Stage.m_ItemPalette : CommonPalette.m_Items, picked); break;
        }
    }
    // Up to here nothing has been changed: a bad index or a null record leaves StageDoc and the
    // window already in the slot as they were.
    if (!record) return nullptr;

    if (palette) {
        StageDoc.m_ActivePalette = stage ? 1 : 0;
        StageDoc.m_Picked = picked;
        StageDoc.m_BrushW = StageDoc.m_BrushH = 1;
        switch (kind) {
        case kEntryBlock: TakeBrush(StageDoc.m_BrushBlocks, *static_cast<cEdBlock*>(record)); break;
        case kEntryChara: TakeBrush(StageDoc.m_BrushCharas, *static_cast<cEdChara*>(record)); break;
        default: TakeBrush(StageDoc.m_BrushItems, *static_cast<cEdItem*>(record)); break;
        }
    }
    StageDoc.m_DataWindowMode = mode;
    // The record is pointed at, not copied, so it has to outlive the editing. Only the pointer of
    // this kind is set; the other two keep their earlier values.
    switch (kind) {
    case kEntryBlock: StageDoc.m_lpEditBlock = static_cast<cEdBlock*>(record); break;
    case kEntryChara: StageDoc.m_lpEditChara = static_cast<cEdChara*>(record); break;
    default: StageDoc.m_lpEditItem = static_cast<cEdItem*>(record); break;
    }

    if (!slot) slot = DefaultDataWindowSlot(kind, mode);
    // The palette window is preferred as parent even when the caller gave its own slot; without
    // one the editor is used, which may itself be null.
    if (!parent) {
        parent = PaletteWindowFor(kind, mode);
        if (!parent) parent = g_CurrentEditor;
    }
    return MakeEntryDataWindow(kind, parent, slot);
}

cEntryDataWindow* MakeEntryDataWindow(int kind, cWindow* parent, cPropertySheet** slot) {
    if (kind < 0 || kind >= kEntryKinds || !slot) return nullptr;
    const EntryWindowFactory make = EntryWindowFactories[kind];
    if (!make) return nullptr;
    // The previous window goes first (its closing re-enables the others), then the others are
    // disabled while the new one is open.
    DeleteAndNull(*slot);
    // The hold is identified by the address of kDataWindowHold, not by its value. Enabling the
    // windows again must pass the same address.
    WindowManager.EnableAll(0, &kDataWindowHold);
    cEntryDataWindow* window = make(parent, &WindowManager, slot);
    if (!window) {
        OutOfMemory();
        return nullptr;
    }
    *slot = window;
    // A sheet that failed to open is not returned to the caller, so the hold is lifted here at
    // once.
    if (!window->Create()) {  // the window manager takes the failed sheet away
        WindowManager.EnableAll(1, &kDataWindowHold);
        return nullptr;
    }
    return window;
}
