// The world-map edit state: palette modes with their own brush and pick, the three-step undo and
// redo history of cells and placed events, the refusal when memory is short; and the chip tools
// that stamp and pick inside the map and the brush array.
#include <gtest/gtest.h>

#include "project_editors/world_map/logic/world_map_edit_state.h"
#include "project_editors/world_map/logic/world_map_tools.h"

namespace {

// The figure FakeFree reports. The provider is a plain function pointer that carries no data of
// its own, so a test changes the reported memory through this global. UINT64_MAX lets the pushes
// of an ordinary test pass.
uint64_t g_Free = UINT64_MAX;
uint64_t FakeFree() { return g_Free; }

class WorldMapEditStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Free = UINT64_MAX;
        // The provider is static and shared by all edit states. It is replaced before each test,
        // and TearDown takes the fake away again so that it does not outlive the fixture.
        cWorldMapEditState::SetFreeMemoryProvider(&FakeFree);
        state.Reset(map);
    }
    void TearDown() override { cWorldMapEditState::SetFreeMemoryProvider(nullptr); }

    // An edit as the map window makes it: a step recorded, the redo stacks emptied, then the change.
    void Edit(int cell, int chip, bool withEvent = false) {
        // The push must come before the change: it stores the map as it is now, which is what an
        // undo brings back.
        state.PushState(state.m_UndoCells, state.m_UndoEvents, map.m_Cells, map.m_Events);
        state.m_RedoCells.clear();
        state.m_RedoEvents.clear();
        map.m_Cells.At(cell) = chip;
        if (withEvent) {
            cEdWorldEvent e;
            // The chip number also goes into the name, so a test can tell which edit an event came
            // from.
            e.m_Name = "E" + std::to_string(chip);
            map.PlaceEvent(e, chip, 1);
        }
    }

    cEdWorldMap map;
    cWorldMapEditState state;
};

// Call the map after n edits Sn. The four edits push S0, S1, S2 and S3, and the limit of three
// drops the oldest, S0. Two undos therefore reach S2 and leave S4 and S3 for redo; two redos lead
// back to S4.
TEST_F(WorldMapEditStateTest, FourEditsLeaveThreeUndoStepsThatRestoreExactCellsAndEvents) {
    Edit(0, 5, true);
    Edit(1, 6, true);
    Edit(2, 7, true);
    Edit(3, 8, true);
    EXPECT_EQ(state.m_UndoCells.size(), 3u);
    EXPECT_EQ(state.m_UndoEvents.size(), 3u);
    // Plain auto makes a copy, so the undos below cannot change the values compared later.
    const auto cellsAfter = map.m_Cells.Std();
    const auto eventsAfter = map.m_Events.Size();

    state.Undo(map.m_Cells, map.m_Events);
    state.Undo(map.m_Cells, map.m_Events);
    // Back to the state after the second edit.
    EXPECT_EQ(map.m_Cells.At(0), 5);
    EXPECT_EQ(map.m_Cells.At(1), 6);
    EXPECT_EQ(map.m_Cells.At(2), 0);
    EXPECT_EQ(map.m_Cells.At(3), 0);
    ASSERT_EQ(map.m_Events.Size(), 2u);
    EXPECT_EQ(map.m_Events.At(1).m_Name, "E6");
    EXPECT_EQ(state.m_RedoCells.size(), 2u);

    state.Redo(map.m_Cells, map.m_Events);
    EXPECT_EQ(map.m_Cells.At(2), 7);
    EXPECT_EQ(map.m_Events.Size(), 3u);
    state.Redo(map.m_Cells, map.m_Events);
    EXPECT_EQ(map.m_Cells.Std(), cellsAfter);
    EXPECT_EQ(map.m_Events.Size(), eventsAfter);

    // The third undo reaches the state after the first edit; the first edit itself is gone.
    for (int i = 0; i < 4; ++i) state.Undo(map.m_Cells, map.m_Events);
    // Four calls for three steps: the last finds the stack empty and leaves S1 in place, with chip
    // 5 in cell 0 and one event.
    EXPECT_EQ(map.m_Cells.At(0), 5);
    EXPECT_EQ(map.m_Cells.At(1), 0);
    EXPECT_EQ(map.m_Events.Size(), 1u);
    EXPECT_FALSE(state.CanUndo());
}

TEST_F(WorldMapEditStateTest, UndoFillsRedoAndANewEditEmptiesIt) {
    Edit(0, 5);
    Edit(0, 6);
    state.Undo(map.m_Cells, map.m_Events);
    EXPECT_TRUE(state.CanRedo());
    EXPECT_EQ(state.m_RedoEvents.size(), 1u);
    // Undo itself pushes the present state onto the redo stacks, never onto the undo ones.
    EXPECT_EQ(state.m_UndoCells.size(), 1u);
    Edit(1, 9);
    // The redo stacks are emptied by the Edit helper, as a caller has to do it; the Redo below
    // then has nothing to restore.
    EXPECT_FALSE(state.CanRedo());
    EXPECT_TRUE(state.m_RedoEvents.empty());
    const auto cells = map.m_Cells.Std();
    state.Redo(map.m_Cells, map.m_Events);
    EXPECT_EQ(map.m_Cells.Std(), cells);
}

TEST_F(WorldMapEditStateTest, EmptyStacksDoNothing) {
    const auto cells = map.m_Cells.Std();
    state.Undo(map.m_Cells, map.m_Events);
    state.Redo(map.m_Cells, map.m_Events);
    EXPECT_EQ(map.m_Cells.Std(), cells);
    EXPECT_FALSE(state.CanUndo());
    EXPECT_FALSE(state.CanRedo());
}

// Two edits and one undo leave a step on both sides, so the checks for empty stacks show that the
// refusal cleared them.
TEST_F(WorldMapEditStateTest, LowMemoryRefusesThePushEmptiesTheHistoryAndALaterUndoDoesNothing) {
    Edit(0, 5);
    Edit(0, 6);
    state.Undo(map.m_Cells, map.m_Events);
    ASSERT_TRUE(state.CanUndo());
    ASSERT_TRUE(state.CanRedo());
    // Exactly the step's size is not enough: free memory must exceed it.
    g_Free = cWorldMapEditState::EstimateUndoSize(map.m_Cells, map.m_Events);
    // Only the undo stacks are passed, yet a refused push also empties the redo stacks and returns
    // 0.
    EXPECT_EQ(state.PushState(state.m_UndoCells, state.m_UndoEvents, map.m_Cells, map.m_Events), 0);
    EXPECT_TRUE(state.m_UndoCells.empty());
    EXPECT_TRUE(state.m_UndoEvents.empty());
    EXPECT_TRUE(state.m_RedoCells.empty());
    EXPECT_TRUE(state.m_RedoEvents.empty());
    const auto cells = map.m_Cells.Std();
    state.Undo(map.m_Cells, map.m_Events);
    EXPECT_EQ(map.m_Cells.Std(), cells);
}

// Undo has to save the present map for redo before it restores anything. With no free memory that
// push is refused and clears the history, including the step about to be restored, so the undo
// must stop without touching the map.
TEST_F(WorldMapEditStateTest, UndoWhoseRedoPushIsRefusedLeavesTheMapAlone) {
    Edit(0, 5);
    const auto cells = map.m_Cells.Std();
    g_Free = 0;
    state.Undo(map.m_Cells, map.m_Events);
    EXPECT_EQ(map.m_Cells.Std(), cells);
    EXPECT_FALSE(state.CanUndo());
    EXPECT_FALSE(state.CanRedo());
}

TEST_F(WorldMapEditStateTest, UndoSizeIsFourBytesPerCellAndEventsByTheirPages) {
    cWorldMapEditState::Cells cells;
    cells.Std().assign(200 * 256, 0);
    cWorldMapEditState::Events events;
    cEdWorldEvent two;
    two.m_Pages.PushBack(cEdWorldEventPage());
    events.PushBack(cEdWorldEvent());
    events.PushBack(two);
    // An event counts 76 bytes plus 16 for each page, and a new event already has one page. Here
    // that is 204800 for the cells, 92 for the first event and 108 for the second, 205000 in all.
    EXPECT_EQ(cWorldMapEditState::EstimateUndoSize(cells, events), 4ull * 200 * 256 + (76 + 16) + (76 + 32));
}

class RecordingView : public cWorldMapEditView {
public:
    void OnPaletteModeApplied(int mode) override { modes.push_back(mode); }
    std::vector<int> modes;
};

TEST_F(WorldMapEditStateTest, EachPaletteModeKeepsItsBrushAndPick) {
    RecordingView view;
    state.m_lpView = &view;
    // These values belong to mode 0. They must come back unchanged after the visit to event mode,
    // which sets its own.
    state.m_Picked = 7;
    state.m_BrushWidth = 4;
    state.m_BrushHeight = 3;
    state.SetPaletteMode(1);
    EXPECT_EQ(state.m_PaletteMode, 1);
    // Event mode: definition 0 of the default map picked, a 1 x 1 brush.
    EXPECT_EQ(state.m_Picked, 0);
    EXPECT_EQ(state.m_BrushWidth, 1);
    EXPECT_EQ(state.m_BrushHeight, 1);
    EXPECT_EQ(state.m_PickedEvent.m_Name, "デフォルト");
    state.m_ListRow = 0;
    state.TogglePaletteMode();
    EXPECT_EQ(state.m_PaletteMode, 0);
    EXPECT_EQ(state.m_Picked, 7);
    EXPECT_EQ(state.m_BrushWidth, 4);
    EXPECT_EQ(state.m_BrushHeight, 3);
    state.SetPaletteMode(0);  // the same mode: only the view refreshes
    state.SetPaletteMode(2);  // not a mode: nothing at all
    // One entry for the switch to 1, one for the toggle back to 0 and one for setting 0 again;
    // mode 2 adds none.
    EXPECT_EQ(view.modes, (std::vector<int>{1, 0, 0}));
    // The view is a local that ends before the fixture's state does, so the pointer is cleared
    // first.
    state.m_lpView = nullptr;
}

TEST_F(WorldMapEditStateTest, ResetWithoutDefinitionsLeavesEventModeWithNothingPicked) {
    state.m_Brush[0][0] = 9;
    state.m_bClipboard = 1;
    state.SetTool(0);
    // Cleared before Reset, so event mode has no definition 0 to pick and gets -1 and a 0 x 0
    // brush instead of 0 and 1 x 1.
    map.m_Templates.Clear();
    state.Reset(map);
    EXPECT_EQ(state.m_Brush[0][0], 0);
    EXPECT_EQ(state.m_bClipboard, 0);
    EXPECT_EQ(state.m_Picked, 0);
    EXPECT_EQ(state.m_DragX, -1);
    EXPECT_EQ(state.m_DragY, -1);
    state.SetPaletteMode(1);
    EXPECT_EQ(state.m_Picked, -1);
    EXPECT_EQ(state.m_ListRow, -1);
    EXPECT_EQ(state.m_BrushWidth, 0);
    EXPECT_EQ(state.m_BrushHeight, 0);
}

TEST_F(WorldMapEditStateTest, ToolZeroEndsAPick) {
    state.m_bPick = 1;
    state.SetTool(0);
    EXPECT_EQ(state.m_bPick, 0);
}

// --- Chip tools ---

// A map whose cell (x, y) holds (x + y) % chips.
void FillPattern(cEdWorldMap& map) {
    // The tests below write this modulus as 10, which holds while the default map has ten chips.
    const int chips = static_cast<int>(map.m_Chips.Size());
    for (int y = 0; y < map.m_Height; ++y)
        for (int x = 0; x < map.m_Width; ++x) map.m_Cells.At(map.CellIndex(x, y)) = (x + y) % chips;
}

TEST_F(WorldMapEditStateTest, ARectanglePickThenAStampNearTheEdgeWritesOnlyColumnsInside) {
    FillPattern(map);
    // The corners may come in either order. Columns 2 to 4 and rows 2 to 3 give a 3 x 2 brush,
    // indexed by row first, so m_Brush[1][2] is cell (4, 3).
    PickChipRect(map, state, 4, 3, 2, 2);  // dragged from bottom-right to top-left
    EXPECT_EQ(state.m_BrushWidth, 3);
    EXPECT_EQ(state.m_BrushHeight, 2);
    EXPECT_EQ(state.m_Brush[0][0], (2 + 2) % 10);
    EXPECT_EQ(state.m_Brush[1][2], (4 + 3) % 10);
    cEdWorldMap before = map;
    // The result counts the cells written: two of the three brush columns fit, times two rows.
    EXPECT_EQ(StampChipBrush(map, state, map.m_Width - 2, 10), 4);
    // The whole map is compared, since a column running past the right edge could otherwise land
    // unnoticed in another row.
    for (int x = 0; x < map.m_Width; ++x)
        for (int y = 0; y < map.m_Height; ++y) {
            const int got = map.m_Cells.At(map.CellIndex(x, y));
            if (y >= 10 && y < 12 && x >= map.m_Width - 2)
                EXPECT_EQ(got, state.m_Brush[y - 10][x - (map.m_Width - 2)]) << x << "," << y;
            else
                EXPECT_EQ(got, before.m_Cells.At(map.CellIndex(x, y))) << x << "," << y;
        }
}

TEST_F(WorldMapEditStateTest, APickPastTheMapEdgeGivesTheBrushOfItsInMapPart) {
    FillPattern(map);
    // Only columns 18 and 19 and rows 13 and 14 lie on the map, which leaves 2 x 2.
    PickChipRect(map, state, 18, 13, 24, 17);
    EXPECT_EQ(state.m_BrushWidth, 2);
    EXPECT_EQ(state.m_BrushHeight, 2);
    EXPECT_EQ(state.m_Brush[1][1], (19 + 14) % 10);
    // Wholly outside: an empty brush that stamps nothing.
    PickChipRect(map, state, 30, 20, 31, 21);
    EXPECT_EQ(state.m_BrushWidth, 0);
    EXPECT_EQ(StampChipBrush(map, state, 0, 0), 0);
}

TEST_F(WorldMapEditStateTest, PicksOnTheLargestAcceptedMapStayInsideTheBrushArray) {
    ASSERT_EQ(map.SetSize(cEdWorldMap::kMaxSize, cEdWorldMap::kMaxSize), 1);
    FillPattern(map);
    PickChipRect(map, state, 0, 0, cEdWorldMap::kMaxSize - 1, cEdWorldMap::kMaxSize - 1);
    EXPECT_EQ(state.m_BrushWidth, cWorldMapEditState::kBrushCols);
    EXPECT_EQ(state.m_BrushHeight, cWorldMapEditState::kBrushRows);
    EXPECT_EQ(state.m_Brush[149][199], (199 + 149) % 10);
    // A brush size past the array (a damaged state) still stamps only what the array holds.
    state.m_BrushWidth = 100000;
    state.m_BrushHeight = 100000;
    // From cell 900 the map has 124 columns and rows left, fewer than the 200 x 150 of the array,
    // so the map edge sets the count here.
    EXPECT_EQ(StampChipBrush(map, state, 900, 900), 124 * 124);
}

TEST_F(WorldMapEditStateTest, BrushCellsNamingNoChipLeaveTheirCells) {
    state.m_BrushWidth = 3;
    state.m_BrushHeight = 1;
    state.m_Brush[0][0] = 3;
    state.m_Brush[0][1] = 10;  // one past the ten chips
    state.m_Brush[0][2] = -1;
    // Chip 4 is put in both cells first, so a write of any other value, 0 included, would show.
    map.m_Cells.At(map.CellIndex(6, 0)) = 4;
    map.m_Cells.At(map.CellIndex(7, 0)) = 4;
    EXPECT_EQ(StampChipBrush(map, state, 5, 0), 1);
    EXPECT_EQ(map.m_Cells.At(map.CellIndex(5, 0)), 3);
    EXPECT_EQ(map.m_Cells.At(map.CellIndex(6, 0)), 4);
    EXPECT_EQ(map.m_Cells.At(map.CellIndex(7, 0)), 4);
}

TEST(WorldPointToCellTest, PointsOutsideTheViewArePulledInButCellsAreNotPulledIntoTheMap) {
    // The view is 640 x 480 with cells of 32 pixels. The point (700, 500) is pulled in to (639,
    // 479), which is view cell (19, 14); the scroll is added for the map cell, while the pixel
    // result stays relative to the view: 19 * 32 = 608 and 14 * 32 = 448.
    struct Case {
        int px, py, scrollX, scrollY, cellX, cellY, pixelX, pixelY;
    } cases[] = {
        {40, 35, 0, 0, 1, 1, 32, 32},
        {-5, -70, 3, 2, 3, 2, 0, 0},
        {700, 500, 10, 5, 10 + 19, 5 + 14, 608, 448},
        {639, 479, 190, 140, 209, 154, 608, 448},
    };
    for (const Case& c : cases) {
        int cx, cy, x, y;
        // No map is passed, so the cell can lie beyond its edge, as in the last case; callers must
        // check it before they use it as an index.
        WorldPointToCell(c.px, c.py, 640, 480, c.scrollX, c.scrollY, &cx, &cy, &x, &y);
        EXPECT_EQ(cx, c.cellX) << c.px;
        EXPECT_EQ(cy, c.cellY) << c.py;
        EXPECT_EQ(x, c.pixelX);
        EXPECT_EQ(y, c.pixelY);
    }
}

}  // namespace
