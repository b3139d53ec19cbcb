// Where a block, chara or item data window writes its record when the user applies, and what it
// tells the stage editor when it goes. One row of cEntryWriteBack per entry kind; the first pages
// of the three windows share WriteBackEntry and EndEntryWindow.
#pragma once

#include <cstring>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/core/record_io.h"
#include "entry_editors/entry_data_window.h"
#include "shell/damaged_file_saves.h"
#include "shell/globals.h"
#include "stage_editor/stage_edit_window.h"

// Apply of a data window opened on a placed cell (mode 0): one undo level for the layer, the
// cell's prior record kept in it, then the edited record written into the cell.
template <class T>
void ApplyToPlacedCell(CheckedVector<T>& layer, T* target, const T& work, int mask) {
    if (g_CurrentEditor) {
        g_CurrentEditor->PushHistory(mask);
    } else {
        StageDoc.PushLevel(mask);
        StageDoc.ClearRedo();
    }
    if (target && layer.Size() > 0 && target >= &layer.Std().front() && target <= &layer.Std().back())
        StageDoc.NoteCell(layer, static_cast<int>(target - &layer.Std().front()));
    if (target) *target = work;
    StageDoc.m_bModified = 1;
}

// An entry kind's places: the document's record being edited, the layer of placed records, the
// stage's and the common palette with their inheritance refreshes, the undo mask, the stage
// editor's notice that the kind's data window has closed, and what an edit of the project's
// default entry is called in a box ("デフォルトのブロックの変更").
template <class R>
struct cEntryWriteBack {
    R* cStageDoc::*editRecord;
    CheckedVector<R> cEdStage::*layer;
    CheckedVector<R> cEdStage::*stagePalette;
    CheckedVector<R> cEdCommonPalette::*commonPalette;
    void (cEdStage::*refreshStage)();
    void (cEdStage::*refreshCommon)();
    int mask;
    void (cStageEditWindow::*closed)();
    const char* defaultEdit;
};
extern const cEntryWriteBack<cEdBlock> kBlockWriteBack;
extern const cEntryWriteBack<cEdChara> kCharaWriteBack;
extern const cEntryWriteBack<cEdItem> kItemWriteBack;

// True when both records write the same bytes into a file.
template <class R>
bool SameFileBytes(const R& a, const R& b) {
    R first = a, second = b;
    cDataWriter one, other;
    first.Write(one);
    second.Write(other);
    return one.Length() == other.Length() && std::memcmp(one.Bytes(), other.Bytes(), one.Length()) == 0;
}

// Writes the working record back by the data-window mode: into the placed cell (0, with undo),
// into the palette copy at the picked entry and the copy over the stage (1) or common (2)
// palette, whose inheritance is then refreshed and whose modified flag is set, or into the
// record being edited (3, the project's default; a box tells when the options file is one that no
// automatic save writes).
template <class R>
void WriteBackEntry(const cEntryWriteBack<R>& kind, int mode, const R& work, CheckedVector<R>& paletteCopy) {
    R*& edited = StageDoc.*kind.editRecord;
    switch (mode) {
    case kDataWindowCell:
        ApplyToPlacedCell(Stage.*kind.layer, edited, work, kind.mask);
        break;
    case kDataWindowStagePalette:
    case kDataWindowCommonPalette: {
        const bool stage = mode == kDataWindowStagePalette;
        CheckedVector<R>& palette = stage ? Stage.*kind.stagePalette : CommonPalette.*kind.commonPalette;
        if (paletteCopy.InRange(StageDoc.m_Picked)) paletteCopy.At(StageDoc.m_Picked) = work;
        palette = paletteCopy;
        (Stage.*(stage ? kind.refreshStage : kind.refreshCommon))();
        edited = palette.InRange(StageDoc.m_Picked) ? &palette.At(StageDoc.m_Picked) : nullptr;
        (stage ? StageDoc.m_bModified : StageDoc.m_bCommonModified) = 1;
        break;
    }
    default: {
        // The default entries reach data\PrjOption.dat with the next save of the options: the
        // author hears at once when no automatic save will write that file, once for each edit
        // (an OK after 適用 with nothing changed in between is none).
        const bool changed = !edited || !SameFileBytes(*edited, work);
        if (edited) *edited = work;
        if (changed) WarnNotSavedAutomatically(Names.prjOption[0], kind.defaultEdit, "プロジェクトオプション");
        break;
    }
    }
}

// The first page's WM_DESTROY: the appearance conditions' clipboard kept for the next window,
// the stage editor told (it re-enables the windows); without one the windows are re-enabled here.
template <class R>
void EndEntryWindow(const cEntryWriteBack<R>& kind, const std::vector<cEdCondition>& clipboard) {
    StageDoc.m_ClipConditions.Std() = clipboard;
    if (g_CurrentEditor) (g_CurrentEditor->*kind.closed)();
    else WindowManager.EnableAll(1, &kDataWindowHold);
}
