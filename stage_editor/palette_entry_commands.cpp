// The entry operations of a palette window: the entry menu (right-button release in the menu
// mode) with cut, copy, paste, insert and delete, the data count and the data move. The record
// work is the Win32-free palette_entry_ops; here are the menu, the windows that must follow and
// the document's flags.
#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "common/win/window_manager.h"
#include "controls/input_dialogs.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/data_move_dialog.h"
#include "stage_editor/logic/palette_entry_ops.h"
#include "stage_editor/palette_window.h"
#include "stage_editor/stage_edit_window.h"

namespace {

// The stage's re-inheritance passes by kind.
using StagePass = void (cEdStage::*)();
// Indexed by kind: 0 blocks, 1 charas, 2 items. Callers check the range before indexing.
const StagePass kKindInherit[3] = {&cEdStage::RefreshBlockInherit, &cEdStage::RefreshCharaInherit,
                                   &cEdStage::RefreshItemInherit};
const StagePass kStageKindInherit[3] = {&cEdStage::RefreshStageBlockInherit, &cEdStage::RefreshStageCharaInherit,
                                        &cEdStage::RefreshStageItemInherit};

// Runs f on the window's palette as a cPaletteRef of its record type.
template <class F>
void ForPalette(cPaletteWindow& w, F f) {
    // The first palette pointer that is set decides the record type. With none set f does not run
    // at all, so callers give their result variables a "nothing happened" value beforehand.
    if (w.m_lpBlocks) f(cPaletteRef<cEdBlock>{w.m_lpBlocks, w.m_bStage});
    else if (w.m_lpCharas) f(cPaletteRef<cEdChara>{w.m_lpCharas, w.m_bStage});
    else if (w.m_lpItems) f(cPaletteRef<cEdItem>{w.m_lpItems, w.m_bStage});
}

// The stage and the common palettes have separate modified flags; a nonzero argument marks the
// stage.
void SetModified(int stage) {
    if (stage) StageDoc.m_bModified = 1;
    else StageDoc.m_bCommonModified = 1;
}

void EnableMenuItemIf(HMENU menu, int id, bool on) {
    if (menu) EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

void RedrawMainWindow() {
    if (g_CurrentEditor && g_CurrentEditor->m_hWnd) g_CurrentEditor->Draw();
}

// The stage and the common palette validated with their references. Only a palette that lost
// entries can leave a reference past its end, so while no palette shrank the palettes alone are
// validated (the placed cells were valid and still name entries that exist).
void ValidateAfterPaletteChange(int shrank) {
    if (shrank) {
        Stage.ValidateAll(1);
    } else {
        const cDataContext ctx = Stage.AsStage(CurrentDataContext());
        ValidateEntries(Stage.m_BlockPalette, true, ctx);
        ValidateEntries(Stage.m_CharaPalette, true, ctx);
        ValidateEntries(Stage.m_ItemPalette, true, ctx);
    }
    // Done in both cases: the shortcut above concerns only the stage's placed cells.
    CommonPalette.ValidateAll(true);
}

}  // namespace

void RefreshKindInherit(int kind) {
    if (kind >= 0 && kind < 3) (Stage.*kKindInherit[kind])();
}

// A changed stage palette needs only the stage's own pass for that kind; a changed common palette
// runs the general one. A kind outside 0 to 2 is ignored.
void RefreshPaletteInherit(int stage, int kind) {
    if (kind < 0 || kind >= 3) return;
    if (stage) (Stage.*kStageKindInherit[kind])();
    else (Stage.*kKindInherit[kind])();
}

void cPaletteWindow::CopyEntry(int index) {
    ForPalette(*this, [&](auto p) { CopyEntryToClip(StageDoc, p, index); });
}

void cPaletteWindow::PasteEntry(int index) {
    int done = 0;
    ForPalette(*this, [&](auto p) { done = PasteEntryFromClip(StageDoc, p, index); });
    if (done) SetModified(m_bStage);
}

void cPaletteWindow::InsertNew(int index) {
    // Stays -1 when nothing was inserted, and then the palette is not marked as modified.
    int at = -1;
    ForPalette(*this, [&](auto p) { at = InsertNewEntry(StageDoc, p, index, CurrentDataContext()); });
    if (at >= 0) SetModified(m_bStage);
}

void cPaletteWindow::InsertCopied(int index) {
    // The cut's source goes through the window that shows its palette, so that its picked entry
    // and brush follow.
    auto deleteSource = [this](int source) {
        // The clipboard records which palette the cut entry came from. Example: a cut in the
        // common palette that is inserted in the stage window has source palette 0, which differs
        // from m_bStage 1, so the partner deletes it.
        cPaletteWindow* owner = StageDoc.m_ClipSourcePalette == m_bStage ? this : Partner();
        return owner ? static_cast<EntryDeleteResult>(owner->DeleteEntry(source)) : kDeleteNothing;
    };
    cInsertCopiedResult r;
    ForPalette(*this, [&](auto p) { r = InsertCopiedEntry(StageDoc, p, index, CurrentDataContext(), deleteSource); });
    // Marks only the palette that received the entry. The palette that lost a cut entry is marked
    // by its own window's DeleteEntry.
    if (r.inserted) SetModified(m_bStage);
}

// Returns the EntryDeleteResult as an int. OnEntryCommand uses it to skip the follow-up work, and
// InsertCopied casts it back for the cut's source.
int cPaletteWindow::DeleteEntry(int index) {
    EntryDeleteResult r = kDeleteNothing;
    ForPalette(*this, [&](auto p) { r = DeleteEntryAt(StageDoc, p, index); });
    switch (r) {
    case kDeleteRefused:
        MessageBeep(0);
        break;
    case kDeleteRebuildBrush:
        // The brush is made again from the entry that is picked after the deletion.
        PickAsBrush();
        SetModified(m_bStage);
        break;
    case kDeleteDone:
        SetModified(m_bStage);
        break;
    default:
        break;
    }
    return r;
}

void cPaletteWindow::RebuildBrush() {
    // m_Picked is an index into the active palette. Used on the other window's palette it would
    // name an unrelated entry, so nothing is done there.
    if (StageDoc.m_ActivePalette == m_bStage) PickAsBrush();
}

// Entry 0 can't be edited, cut, copied, deleted or inserted before, but appending works from it.
// Example: a right click on entry 0 while a copied block is held in a block palette leaves, of the
// items set here, only the two append commands enabled. OnEntryCommand tests the same conditions
// itself.
void cPaletteWindow::SetEntryMenuStates(int index) {
    const cStageDoc& doc = StageDoc;
    const bool entry = index > 0;
    const bool held = doc.m_bClipHasEntry && ClipHoldsKind(doc, m_Kind);
    for (int id : {ID_PALETTE_EDIT, ID_PALETTE_CUT, ID_PALETTE_COPY, ID_PALETTE_INSERT_NEW, ID_PALETTE_DELETE})
        EnableMenuItemIf(m_hPopupMenu, id, entry);
    // A cut entry can be inserted but not pasted over another one.
    EnableMenuItemIf(m_hPopupMenu, ID_PALETTE_PASTE, entry && held && !doc.m_bClipCut);
    EnableMenuItemIf(m_hPopupMenu, ID_PALETTE_INSERT_COPIED, entry && held);
    EnableMenuItemIf(m_hPopupMenu, ID_PALETTE_APPEND_COPIED, held);
    EnableMenuItemIf(m_hPopupMenu, ID_PALETTE_APPEND_NEW, true);
}

void cPaletteWindow::ShowEntryMenu() {
    // Picks before the menu opens, because OnEntryCommand works on the document's picked entry and
    // not on the cell under the cursor.
    PickAtCursor();
    Draw();
    const int index = CellAtCursor();
    if (index < 0 || index >= Count() || !m_hPopupMenu) return;
    SetEntryMenuStates(index);
    TrackPopup(m_hPopupMenu);
}

// The order matters: inherited values are renewed before validation, Refresh then fits the window
// and scroll range to the new count, and the brush is rebuilt from the finished records before the
// last Draw. Callers ask for a new brush when the command may have changed what the picked index
// names.
void cPaletteWindow::FollowUp(int newBrush, int shrank, int partnerChanged) {
    RefreshKindInherit(m_Kind);
    ValidateAfterPaletteChange(shrank);
    Refresh();
    if (cPaletteWindow* partner = Partner()) {
        if (partnerChanged) partner->Refresh();
        partner->Draw();
    }
    RedrawMainWindow();
    if (newBrush) RebuildBrush();
    Draw();
}

int cPaletteWindow::OnEntryCommand(int id) {
    cStageDoc& doc = StageDoc;
    // The commands on the picked entry need it to be one of this palette's, never entry 0.
    const int picked = doc.m_Picked;
    const bool onEntry = doc.m_ActivePalette == m_bStage && picked >= 1 && picked < Count();
    const bool held = doc.m_bClipHasEntry && ClipHoldsKind(doc, m_Kind);
    cPaletteWindow* partner = Partner();
    // Taken before the command runs. The two lambdas below compare them with the present counts,
    // so they must be called after the change. Example: an entry cut from a partner of 10 and
    // inserted here leaves the partner with 9, and both lambdas give 1.
    const int ownBefore = Count(), partnerBefore = partner ? partner->Count() : 0;
    // Whether this palette or the partner's (a completed cut) lost entries.
    auto shrank = [&] { return Count() < ownBefore || (partner && partner->Count() < partnerBefore) ? 1 : 0; };
    auto partnerChanged = [&] { return partner && partner->Count() != partnerBefore ? 1 : 0; };
    switch (id) {
    case ID_PALETTE_COUNT:
        DataCount();
        return 1;
    case ID_PALETTE_MOVE:
        DataMove();
        return 1;
    case ID_PALETTE_EDIT:
        // Here and below, 1 means that the id is one of this window's commands, even if its
        // conditions fail and nothing is done; 0 is returned only for unknown ids.
        if (!onEntry) return 1;
        EditEntry(picked);
        ValidateAfterPaletteChange(0);
        doc.ClearPaletteClipboard();
        RedrawMainWindow();
        return 1;
    case ID_PALETTE_CUT:
    case ID_PALETTE_COPY:
        if (!onEntry) return 1;
        // A cut removes nothing yet: its source entry stays until InsertCopied completes the move.
        // Both windows are redrawn because the dotted frame may have jumped from one palette to
        // the other.
        ForPalette(*this, [&](auto p) { ClipEntry(doc, p, picked, id == ID_PALETTE_CUT); });
        Draw();
        if (partner) partner->Draw();
        return 1;
    case ID_PALETTE_PASTE:
        if (!onEntry || !held || doc.m_bClipCut) return 1;
        PasteEntry(picked);
        FollowUp(1, shrank(), partnerChanged());
        return 1;
    case ID_PALETTE_INSERT_COPIED:
        if (!onEntry || !held) return 1;
        InsertCopied(picked);
        FollowUp(1, shrank(), partnerChanged());
        return 1;
    case ID_PALETTE_APPEND_COPIED:
        if (!held) return 1;
        // Count() is one past the last entry, so the insertion becomes an append.
        InsertCopied(Count());
        FollowUp(0, shrank(), partnerChanged());
        return 1;
    case ID_PALETTE_INSERT_NEW:
        if (!onEntry) return 1;
        InsertNew(picked);
        FollowUp(1, shrank(), partnerChanged());
        return 1;
    case ID_PALETTE_APPEND_NEW:
        InsertNew(Count());
        FollowUp(0, shrank(), partnerChanged());
        return 1;
    case ID_PALETTE_DELETE:
        if (!onEntry) return 1;
        // A refused deletion left the palette as it was, so there is nothing to follow up.
        if (DeleteEntry(picked) != kDeleteRefused) FollowUp(1, shrank(), partnerChanged());
        return 1;
    default:
        return 0;
    }
}

void cPaletteWindow::DataCount() {
    // Entry 0 is left out of the figure shown: a palette of 256 records offers 255. The minimum of
    // 1 therefore keeps entry 0 and one more.
    int n = Count() - 1;
    RECT r = {0, 0, 0, 0};
    if (m_hWnd) GetWindowRect(m_hWnd, &r);
    // Up to 999, or the present count when inserts made it larger (so that OK alone drops nothing).
    const int most = n > 999 ? n : 999;
    WindowManager.EnableAll(0, this);
    const int ok = InputValue(this, &WindowManager, &n, 1, most, "データ数", r.left, r.top);
    // Comes before the test of ok, so the other windows are enabled again after a cancel too.
    WindowManager.EnableAll(1, this);
    if (!ok) return;
    const int before = Count();
    ForPalette(*this, [&](auto p) { SetEntryCount(p, n, CurrentDataContext()); });
    RefreshPaletteInherit(m_bStage, m_Kind);
    SetModified(m_bStage);
    // The clipboard names its source by index, and that entry may be gone after the count was
    // lowered.
    StageDoc.ClearPaletteClipboard();
    ValidateAfterPaletteChange(Count() < before);
    Refresh();
    RedrawMainWindow();
    RebuildBrush();
    Draw();
}

void cPaletteWindow::DataMove() {
    RECT r = {0, 0, 0, 0};
    if (m_hWnd) GetWindowRect(m_hWnd, &r);
    // Frees the dialog of an earlier call, so that the pointer never holds two in turn without a
    // delete.
    DeleteAndNull(m_lpDataMove);
    cDataMoveDialog* dialog = nullptr;
    if (m_lpBlocks)
        dialog = new (std::nothrow) cDataMoveDialog(IDD_DATA_MOVE, this, 1, &WindowManager, m_lpBlocks, m_bStage,
                                                    m_Kind, r.left, r.top);
    else if (m_lpCharas)
        dialog = new (std::nothrow) cDataMoveDialog(IDD_DATA_MOVE, this, 1, &WindowManager, m_lpCharas, m_bStage,
                                                    m_Kind, r.left, r.top);
    else if (m_lpItems)
        dialog = new (std::nothrow) cDataMoveDialog(IDD_DATA_MOVE, this, 1, &WindowManager, m_lpItems, m_bStage,
                                                    m_Kind, r.left, r.top);
    if (!dialog) {
        OutOfMemory();
        return;
    }
    m_lpDataMove = dialog;
    // The dialog works on the palette itself, so the count is noted first to tell afterwards
    // whether entries were lost.
    const int before = Count();
    dialog->DoModal(4);
    DeleteAndNull(m_lpDataMove);
    ValidateAfterPaletteChange(Count() < before);
    Refresh();
    RedrawMainWindow();
    RebuildBrush();
    Draw();
}
