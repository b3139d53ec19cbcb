// Apply of a data window opened on a placed cell (mode 0): one undo level for the layer, the
// cell's prior record kept in it, then the edited record written into the cell.
#pragma once

#include "common/core/checked_vector.h"
#include "shell/globals.h"
#include "stage_editor/stage_edit_window.h"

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
