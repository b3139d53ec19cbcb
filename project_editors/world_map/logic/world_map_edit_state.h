// cWorldMapEditState: everything about the world-map editor that is not part of the world map
// itself: which palette is in front (map chips or events), the tool, the brush, the picked event
// definition, the event clipboard, the right-drag pick and the undo and redo history of the
// map's cells and placed events (three steps deep). One global object for the whole run; the
// editor's windows read and write it directly.
#pragma once

#include <cstdint>
#include <deque>

#include "common/core/checked_vector.h"
#include "data/world_map.h"

// The editor window that shows the edit state: told when the palette mode was applied, so that
// its menu checks, toolbar buttons and palette window follow.
class cWorldMapEditView {
public:
    virtual ~cWorldMapEditView() = default;
    virtual void OnPaletteModeApplied(int mode) = 0;
};

// What each palette mode keeps while the other one is in front.
struct cWorldMapModeState {
    int tool = 0;
    int pick = 0;
    int picked = 0;
    int listRow = 0;
    int brushWidth = 1;
    int brushHeight = 1;
};

class cWorldMapEditState {
public:
    static constexpr int kBrushRows = 150;  // the largest map the settings allow
    static constexpr int kBrushCols = 200;
    static constexpr int kHistoryDepth = 3;

    using Cells = CheckedVector<int32_t>;
    using Events = CheckedVector<cEdWorldEvent>;
    using CellStack = std::deque<Cells>;
    using EventStack = std::deque<Events>;

    cWorldMapEditState();

    int m_PaletteMode = 0;   // 0 map chips, 1 events
    int m_Tool = 0;          // 0 the map tool, the only one
    int m_bPick = 0;         // a right-drag rectangle pick is in progress
    int32_t m_Brush[kBrushRows][kBrushCols] = {};
    cEdWorldEvent m_PickedEvent;            // the source of placing in event mode
    cEdWorldEvent* m_lpPopupEvent = nullptr;  // the placed event under the map's popup menu
    int m_bClipboard = 0;                   // something was cut or copied
    cEdWorldEvent m_ClipboardEvent;
    int m_Picked = 0;        // chip mode: the picked chip; event mode: the picked definition; -1 none
    int m_ListRow = 0;       // event mode: the current row of the event palette's list
    int m_DragX = -1;        // cell where the right-drag began
    int m_DragY = -1;
    int m_BrushWidth = 1;
    int m_BrushHeight = 1;
    int m_bDrag = 0;         // between the right press and its release
    cWorldMapModeState m_ModeStates[2];
    CellStack m_UndoCells;
    EventStack m_UndoEvents;
    CellStack m_RedoCells;
    EventStack m_RedoEvents;
    cWorldMapEditView* m_lpView = nullptr;

    // The state the editor opens with: chip mode, chip 0 picked with a 1 x 1 brush whose cell is
    // chip 0; event mode keeps definition 0 picked, or nothing (a 0 x 0 brush) when the map has
    // no definitions; the history emptied.
    void Reset(const cEdWorldMap& map);
    // Mode 0 or 1 (others do nothing): the current mode's state is kept and the new mode's state
    // restored; the view is told in either case.
    void SetPaletteMode(int mode);
    void TogglePaletteMode() { SetPaletteMode(m_PaletteMode == 0 ? 1 : 0); }
    void SetTool(int tool);

    // The bytes one undo step of these cells and events takes.
    static uint64_t EstimateUndoSize(const Cells& cells, const Events& events);
    // Appends a copy of the cells and events to the stacks (dropping the oldest step past the
    // depth); 1 recorded. When free memory does not cover the step, the whole history is emptied
    // and 0 returned.
    int PushState(CellStack& cellStack, EventStack& eventStack, const Cells& cells, const Events& events);
    // The newest undo step back into the cells and events, the present state onto the redo
    // stacks; nothing when there is no step or the present state cannot be kept.
    void Undo(Cells& cells, Events& events);
    void Redo(Cells& cells, Events& events);
    void ClearHistory();
    int CanUndo() const { return m_UndoCells.empty() ? 0 : 1; }
    int CanRedo() const { return m_RedoCells.empty() ? 0 : 1; }

    // The brush cell at (row, col), 0 outside the brush array.
    int32_t BrushAt(int row, int col) const {
        return row >= 0 && col >= 0 && row < kBrushRows && col < kBrushCols ? m_Brush[row][col] : 0;
    }

    // The free physical memory query (the program's one at start-up; tests fake it). Without one,
    // memory counts as unlimited.
    using FreeMemoryFn = uint64_t (*)();
    static void SetFreeMemoryProvider(FreeMemoryFn fn);
    static uint64_t FreeMemory();

private:
    void MoveStep(CellStack& fromCells, EventStack& fromEvents, CellStack& toCells, EventStack& toEvents,
                  Cells& cells, Events& events);
    void SaveMode(int mode);
    void RestoreMode(int mode);
};
