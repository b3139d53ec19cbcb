/*
 * Swaps the editor's tool and brush settings between two palettes and keeps the undo and redo
 * history. The plain members belong to the palette in front, while m_ModeStates holds the settings
 * of the one behind. History steps are whole copies of the cells and events in paired stacks,
 * which must be pushed and popped together. Undo brings back the newest copy, so a step has to be
 * recorded before the change it covers.
 */
#include "project_editors/world_map/logic/world_map_edit_state.h"

#include <utility>

namespace {
cWorldMapEditState::FreeMemoryFn g_FreeMemory = nullptr;
}

void cWorldMapEditState::SetFreeMemoryProvider(FreeMemoryFn fn) { g_FreeMemory = fn; }
uint64_t cWorldMapEditState::FreeMemory() { return g_FreeMemory ? g_FreeMemory() : UINT64_MAX; }

// The mode states start as {0, 0, 0, 0, 1 x 1} and the stacks empty; the editor's opener resets
// the state on the loaded map before every opening.
cWorldMapEditState::cWorldMapEditState() = default;

// Mode 0's kept copy needs no reset: the working fields set here are mode 0's own, and SaveMode
// overwrites that copy before RestoreMode can read it.
void cWorldMapEditState::Reset(const cEdWorldMap& map) {
    m_PaletteMode = 0;
    m_Tool = 0;
    m_bPick = 0;
    // It points at a placed event, which may have belonged to the map edited before.
    m_lpPopupEvent = nullptr;
    m_bClipboard = 0;
    m_Picked = 0;
    m_ListRow = 0;
    m_BrushWidth = 1;
    m_BrushHeight = 1;
    // A brush left from an earlier session could name a chip the map no longer has.
    m_Brush[0][0] = 0;
    m_DragX = -1;
    m_DragY = -1;
    m_bDrag = 0;
    cWorldMapModeState& events = m_ModeStates[1];
    if (!map.m_Templates.Empty()) {
        events.picked = 0;
        events.listRow = 0;
        events.brushWidth = 1;
        events.brushHeight = 1;
        m_PickedEvent = map.m_Templates.Std().front();
    } else {
        // m_PickedEvent keeps its old content here, so the -1 and the 0 x 0 brush are what tell
        // that there is nothing to place.
        events.picked = -1;
        events.listRow = -1;
        events.brushWidth = 0;
        events.brushHeight = 0;
    }
    ClearHistory();
}

// Only the brush size is kept per mode. Both modes share the one m_Brush array, so cells written
// to it in event mode would show up in the chip brush.
void cWorldMapEditState::SaveMode(int mode) {
    cWorldMapModeState& s = m_ModeStates[mode];
    s.tool = m_Tool;
    s.pick = m_bPick;
    s.picked = m_Picked;
    s.listRow = m_ListRow;
    s.brushWidth = m_BrushWidth;
    s.brushHeight = m_BrushHeight;
}

void cWorldMapEditState::RestoreMode(int mode) {
    const cWorldMapModeState& s = m_ModeStates[mode];
    m_Tool = s.tool;
    m_bPick = s.pick;
    m_Picked = s.picked;
    m_ListRow = s.listRow;
    m_BrushWidth = s.brushWidth;
    m_BrushHeight = s.brushHeight;
}

void cWorldMapEditState::SetPaletteMode(int mode) {
    if (mode != 0 && mode != 1) return;
    if (mode != m_PaletteMode) {
        // Saving comes first because RestoreMode overwrites the same working fields.
        SaveMode(m_PaletteMode);
        RestoreMode(mode);
        m_PaletteMode = mode;
    }
    if (m_lpView) m_lpView->OnPaletteModeApplied(mode);
}

void cWorldMapEditState::SetTool(int tool) {
    m_Tool = tool;
    if (tool == 0) m_bPick = 0;
}

// Counts 4 bytes per cell, 76 per event and 16 per page, whatever the length of the names. For
// example, 5000 cells and 10 events of 2 pages give 20000 + 10 * (76 + 32) = 21080.
uint64_t cWorldMapEditState::EstimateUndoSize(const Cells& cells, const Events& events) {
    uint64_t bytes = 4ull * cells.Size();
    for (const cEdWorldEvent& e : events) bytes += 76ull + 16ull * e.m_Pages.Size();
    return bytes;
}

int cWorldMapEditState::PushState(CellStack& cellStack, EventStack& eventStack, const Cells& cells,
                                  const Events& events) {
    // Free memory exactly equal to the estimate is refused too. The clearing also empties the
    // stacks MoveStep is taking from, which is why it tests them again.
    if (FreeMemory() <= EstimateUndoSize(cells, events)) {
        ClearHistory();
        return 0;
    }
    // The oldest step goes before the new one is added, so a stack of 3 drops to 2 and ends at 3
    // again. The opposite stacks are not touched; dropping redo steps after a new edit is up to
    // the caller.
    if (cellStack.size() >= static_cast<size_t>(kHistoryDepth)) {
        cellStack.pop_front();
        if (!eventStack.empty()) eventStack.pop_front();
    }
    cellStack.push_back(cells);
    eventStack.push_back(events);
    return 1;
}

void cWorldMapEditState::MoveStep(CellStack& fromCells, EventStack& fromEvents, CellStack& toCells,
                                  EventStack& toEvents, Cells& cells, Events& events) {
    if (fromCells.empty()) return;
    // A refused push has emptied every stack: there is no step left to take.
    if (!PushState(toCells, toEvents, cells, events) || fromCells.empty() || fromEvents.empty()) return;
    // The present state is already on the other stacks, so it can be overwritten. With steps A, B
    // and present C, Undo puts C on the redo stacks, makes B the present and leaves A.
    cells = std::move(fromCells.back());
    fromCells.pop_back();
    events = std::move(fromEvents.back());
    fromEvents.pop_back();
}

void cWorldMapEditState::Undo(Cells& cells, Events& events) {
    MoveStep(m_UndoCells, m_UndoEvents, m_RedoCells, m_RedoEvents, cells, events);
}

void cWorldMapEditState::Redo(Cells& cells, Events& events) {
    MoveStep(m_RedoCells, m_RedoEvents, m_UndoCells, m_UndoEvents, cells, events);
}

void cWorldMapEditState::ClearHistory() {
    m_UndoCells.clear();
    m_UndoEvents.clear();
    m_RedoCells.clear();
    m_RedoEvents.clear();
}
