// The map tools with real input (xdotool) on the sample stage: an entry picked in the stage block
// palette, then pen, line, rectangle, fill and a right drag on the view, each checked in the stage
// and undone exactly with Ctrl+Z; a line released beyond the view ends at the clamped cell; a pen
// drag begun on a palette is one undoable stroke; the first palette click after a toolbar layer
// change picks. Runs alone (SERIAL): it needs the pointer and the foreground.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "stage_editor/palette_window.h"
#include "tests/common/xdotool.h"
#include "tests/stage_editor/editor_fixture.h"

using vxtest::EditorWindowTest;
using vxtest::FocusCommand;
using vxtest::Pump;
using vxtest::RunXdotool;

namespace {

int Index(int x, int y) { return (y << Stage.m_Shift) + x; }
int BlockAt(int x, int y) { return Stage.m_BlockLayer.At(Index(x, y)).m_Graphic; }

class StageToolsInput : public EditorWindowTest {
protected:
    void Open() {
        OpenSample();
        Stage.m_UndoLevels = 9;
        StageDoc.SetupHistory(Stage.m_UndoLevels, Stage.m_Pitch, Stage.m_Height);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) Stage.m_BlockLayer.At(Index(x, y)) = cEdBlock();
        editor()->CreatePaletteWindows();
        Pump(WindowManager);
        ScrollTo(0, 0);
        SetForegroundWindow(hwnd());
        SetActiveWindow(hwnd());
        Pump(WindowManager, 100);
    }
    // Screen point of a view cell's inside.
    POINT Cell(int cx, int cy) const {
        POINT p = {editor()->m_View.left + cx * 32 + 12, editor()->m_View.top + cy * 32 + 12};
        ClientToScreen(hwnd(), &p);
        return p;
    }
    // Screen point of a palette entry's inside.
    static POINT EntryPoint(const cPaletteWindow* palette, int index) {
        POINT p = {palette->m_View.left + (index % 8) * 32 + 12, palette->m_View.top + (index / 8) * 32 + 12};
        ClientToScreen(palette->m_hWnd, &p);
        return p;
    }
    static std::string At(POINT p) {
        return "mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " sleep 0.15";
    }
    bool Run(const std::string& commands) {
        return RunXdotool(commands, [](MSG* m) { return WindowManager.PreTranslate(m) != 0; });
    }
    // A drag as a person makes it: the button pressed at `press`, then the pointer moved to each
    // point in turn, each move on its own and taken by the editor before the next (the display
    // merges the moves a busy program has yet to read, and the pen stamps only the cells it was
    // moved over). With `seen` the editor's mouse move at that point is waited for, to whichever
    // window has the mouse; without it (a press that the display keeps the moves with) the queue
    // is read once more after each move. The button is let go in every case.
    bool Drag(int button, POINT press, const std::vector<POINT>& through, bool seen) {
        const std::string b = std::to_string(button);
        if (!Run(At(press) + " mousedown " + b)) return false;
        bool ok = true;
        for (const POINT p : through) {
            bool taken = false;
            auto offer = [&](MSG* m) {
                if (m->message == WM_MOUSEMOVE && m->pt.x == p.x && m->pt.y == p.y) taken = true;
                return WindowManager.PreTranslate(m) != 0;
            };
            auto pump = [&] {
                MSG msg;
                while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    if (offer(&msg)) continue;
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                }
            };
            if (!RunXdotool("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y), offer)) {
                ok = false;
                break;
            }
            pump();
            for (DWORD start = GetTickCount(); seen && !taken && GetTickCount() - start < vxtest::Scaled(10000);) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                pump();
            }
            if (seen && !taken) {
                ok = false;
                break;
            }
        }
        return Run("mouseup " + b) && ok;
    }
    bool Keys(const std::string& keys) {
        return RunXdotool(FocusCommand(hwnd()) + "key --delay 60 " + keys,
                          [](MSG* m) { return WindowManager.PreTranslate(m) != 0; });
    }
    void Tool(int id) { SendMessageA(editor()->m_lpPalettes[kStageBlockPalette]->m_hWnd, WM_COMMAND, id, 0); }
};

TEST_F(StageToolsInput, PickThenEveryToolWithUndoByKeys) {
    Open();
    cPaletteWindow* palette = editor()->m_lpPalettes[kStageBlockPalette];
    ASSERT_TRUE(palette && IsWindowVisible(palette->m_hWnd));
    // Pick entry 3 of the stage block palette.
    const POINT entry = EntryPoint(palette, 3);
    ASSERT_TRUE(Run(At(entry) + " click 1"));
    ASSERT_EQ(StageDoc.m_Picked, 3);
    ASSERT_EQ(StageDoc.m_ActivePalette, 1);
    const int g = Stage.m_BlockPalette.At(3).m_Graphic;
    ASSERT_NE(g, 0);

    // Pen: one click.
    {
        const cEdStage before = Stage;
        ASSERT_TRUE(Run(At(Cell(2, 1)) + " click 1"));
        EXPECT_EQ(BlockAt(2, 1), g);
        ASSERT_TRUE(Keys("ctrl+z"));
        EXPECT_TRUE(Stage.StageEquals(before));
    }
    // Line (0, 3) -> (5, 3).
    {
        Tool(ID_TOOL_LINE);
        const cEdStage before = Stage;
        ASSERT_TRUE(Run(At(Cell(0, 3)) + " mousedown 1 " + At(Cell(3, 3)) + " " + At(Cell(5, 3)) + " mouseup 1"));
        for (int x = 0; x <= 5; ++x) EXPECT_EQ(BlockAt(x, 3), g) << x;
        EXPECT_EQ(BlockAt(6, 3), 0);
        ASSERT_TRUE(Keys("ctrl+z"));
        EXPECT_TRUE(Stage.StageEquals(before));
    }
    // Rectangle (4, 5) -> (1, 4).
    {
        Tool(ID_TOOL_RECT);
        const cEdStage before = Stage;
        ASSERT_TRUE(Run(At(Cell(4, 5)) + " mousedown 1 " + At(Cell(2, 4)) + " " + At(Cell(1, 4)) + " mouseup 1"));
        for (int y = 3; y <= 6; ++y)
            for (int x = 0; x <= 5; ++x)
                EXPECT_EQ(BlockAt(x, y), (x >= 1 && x <= 4 && y >= 4 && y <= 5) ? g : 0) << x << "," << y;
        ASSERT_TRUE(Keys("ctrl+z"));
        EXPECT_TRUE(Stage.StageEquals(before));
    }
    // Fill: the emptied 10 x 8 corner is one region with whatever empty cells touch it.
    {
        Tool(ID_TOOL_FILL);
        for (int x = 0; x < 11; ++x) Stage.m_BlockLayer.At(Index(x, 8)) = Stage.m_BlockPalette.At(1);
        for (int y = 0; y < 8; ++y) Stage.m_BlockLayer.At(Index(10, y)) = Stage.m_BlockPalette.At(1);
        const cEdStage before = Stage;
        ASSERT_TRUE(Run(At(Cell(3, 3)) + " click 1"));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) EXPECT_EQ(BlockAt(x, y), g) << x << "," << y;
        ASSERT_TRUE(Keys("ctrl+z"));
        EXPECT_TRUE(Stage.StageEquals(before));
    }
    // Right drag (3, 3) -> (1, 4): a 3 x 2 brush.
    {
        Tool(ID_TOOL_PEN);
        Stage.m_BlockLayer.At(Index(1, 3)) = Stage.m_BlockPalette.At(2);
        ASSERT_TRUE(Run(At(Cell(3, 3)) + " mousedown 3 " + At(Cell(2, 4)) + " " + At(Cell(1, 4)) + " mouseup 3"));
        EXPECT_EQ(StageDoc.m_BrushW, 3);
        EXPECT_EQ(StageDoc.m_BrushH, 2);
        EXPECT_EQ(StageDoc.m_Picked, -1);
        EXPECT_EQ(StageDoc.m_BrushBlocks.At(0).m_Graphic, Stage.m_BlockPalette.At(2).m_Graphic);
        EXPECT_EQ(StageDoc.m_CursorMode, kCursorPen);
    }
}

// The arrow keys scroll the view under a pointer that rests on it: the cursor box stays under the
// pointer and 座標 names the cell now there, at once, before the mouse moves again.
TEST_F(StageToolsInput, TheCursorFollowsTheViewScrolledByTheArrowKeys) {
    Open();
    auto status = [this] {
        char text[64] = "";
        SendMessageA(editor()->m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return std::string(text);
    };
    // The pen's box (one cell of the brush) as drawn around view cell (cx, cy): its top edge.
    auto boxAt = [this](int cx, int cy) {
        int n = 0;
        for (int x = cx * 32 + 4; x < cx * 32 + 28; ++x)
            for (int y = cy * 32 - 1; y <= cy * 32 + 1; ++y)
                n += y >= 0 && ViewPixel(x, y) == RGB(128, 0, 255);
        return n >= 24;
    };
    ASSERT_TRUE(Run(At(Cell(3, 2))));
    ASSERT_EQ(status(), "座標 (3,2)");
    ASSERT_TRUE(boxAt(3, 2));
    ASSERT_TRUE(Keys("Right Right"));
    ASSERT_EQ(editor()->m_ScrollX, 2) << "the view scrolled";
    EXPECT_EQ(status(), "座標 (5,2)");
    EXPECT_EQ(CursorCells.Top()->col, 5);
    EXPECT_EQ(CursorCells.Top()->row, 2);
    EXPECT_TRUE(boxAt(3, 2)) << "the box stays under the pointer";
    EXPECT_FALSE(boxAt(1, 2)) << "the old cell is no longer framed";
}

TEST_F(StageToolsInput, LineReleasedBeyondTheViewEndsAtTheClampedCell) {
    Open();
    StageDoc.m_BrushBlocks.At(0) = Stage.m_BlockPalette.At(3);
    StageDoc.m_BrushW = StageDoc.m_BrushH = 1;
    Tool(ID_TOOL_LINE);
    const int lastRow = (editor()->m_View.height - 1) / 32;
    POINT below = Cell(2, lastRow);
    below.y += 200;  // far below the view
    ASSERT_TRUE(Run(At(Cell(2, 0)) + " mousedown 1 " + At(Cell(2, 3)) + " " + At(below)));
    // Held beyond the view: the idle step keeps the drag going.
    for (int i = 0; i < 20; ++i) {
        editor()->OnTick();
        Pump(WindowManager, 5, 50);
    }
    EXPECT_EQ(StageDoc.m_bDrag, 1);
    ASSERT_TRUE(Run("mouseup 1"));
    editor()->OnTick();
    EXPECT_EQ(StageDoc.m_bDrag, 0);
    const int endRow = CursorCells.Top()->row;
    EXPECT_EQ(endRow, editor()->m_ScrollY + lastRow) << "the clamped cell";
    const int g = Stage.m_BlockPalette.At(3).m_Graphic;
    for (int y = 0; y <= endRow; ++y) EXPECT_EQ(BlockAt(2, y), g) << y;
}

// A press outside the view dragged onto it with the pen, then Ctrl+Z, after an older stroke and
// after the save before a test play emptied the history; the press on a palette entry or on the
// editor's own status bar. No cell is written outside a level of its own: when the view sees the
// moves with the button held and no press (Windows, from a palette; Wine and Windows, from the
// status bar) the stroke opens its level, marks the stage modified and Ctrl+Z takes exactly it
// back; when the display keeps the moves with the palette until the release (Wine on X: the
// pointer grab of the press), nothing is stamped and Ctrl+Z takes back the older stroke alone.
TEST_F(StageToolsInput, APenDragBegunOutsideTheViewIsUndoneAsOneStroke) {
    Open();
    cPaletteWindow* palette = editor()->m_lpPalettes[kStageBlockPalette];
    ASSERT_TRUE(palette && IsWindowVisible(palette->m_hWnd));
    const POINT entry = EntryPoint(palette, 3);
    RECT bar = {};
    ASSERT_TRUE(GetWindowRect(editor()->m_hStatusBar, &bar));
    const POINT status = {bar.left + 40, (bar.top + bar.bottom) / 2};
    const int g = Stage.m_BlockPalette.At(3).m_Graphic;
    ASSERT_NE(g, 0);
    for (int source = 0; source < 4; ++source) {
        const bool fromPalette = source < 2, emptied = (source & 1) != 0;
        SCOPED_TRACE(std::string(fromPalette ? "from the palette, " : "from the status bar, ") +
                     (emptied ? "after the history was emptied" : "after an older stroke"));
        const POINT press = fromPalette ? entry : status;
        const cEdStage beforeOlder = Stage;
        if (emptied) {
            // The save before a test play empties the history; the game's end sets it up again.
            editor()->ResetHistory();
            COPYDATASTRUCT ended = {};
            SendMessageA(g_MainWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&ended));
            ASSERT_EQ(StageDoc.UndoDepth(), 0);
        } else {
            ASSERT_TRUE(Run(At(entry) + " click 1"));
            ASSERT_TRUE(Run(At(Cell(6, 6)) + " click 1"));
            ASSERT_EQ(BlockAt(6, 6), g);
        }
        StageDoc.m_bModified = 0;
        const cEdStage before = Stage;
        ASSERT_TRUE(Drag(1, press, {Cell(1, 2), Cell(2, 2), Cell(3, 2)}, !fromPalette));
        EXPECT_EQ(StageDoc.m_Picked, 3);
        EXPECT_EQ(GetCapture(), nullptr) << "the view let the mouse go at the release";
        const bool stamped = BlockAt(1, 2) == g;
        RecordProperty("stamped_" + std::to_string(source), stamped ? 1 : 0);
        if (!fromPalette) EXPECT_TRUE(stamped) << "the view sees the moves from its own status bar";
        if (stamped) {
            for (int x = 1; x <= 3; ++x) EXPECT_EQ(BlockAt(x, 2), g) << x;
            EXPECT_EQ(StageDoc.m_bModified, 1);
            ASSERT_TRUE(Keys("ctrl+z"));
            EXPECT_TRUE(Stage.StageEquals(before)) << "the stroke's own level";
            if (!emptied) EXPECT_EQ(BlockAt(6, 6), g) << "the older stroke keeps its own level";
        } else {
            EXPECT_TRUE(Stage.StageEquals(before)) << "no cell written";
            EXPECT_EQ(StageDoc.m_bModified, 0);
            ASSERT_TRUE(Keys("ctrl+z"));
            EXPECT_TRUE(Stage.StageEquals(emptied ? before : beforeOlder)) << "Ctrl+Z takes back the older stroke alone";
        }
    }
}

// A layer changed by a click on the editor's toolbar, then one left click on an entry of the new
// layer's stage palette: that click picks the entry, every time.
TEST_F(StageToolsInput, TheFirstClickOnAPaletteAfterAToolbarLayerChangePicks) {
    Open();
    const int kButtons[] = {ID_TOOLBAR_LAYER_BLOCK, ID_TOOLBAR_LAYER_CHARA, ID_TOOLBAR_LAYER_ITEM};
    const int kLayers[] = {kLayerChara, kLayerItem, kLayerBlock, kLayerChara, kLayerBlock, kLayerItem, kLayerChara};
    int index = 1;
    for (int layer : kLayers) {
        SCOPED_TRACE(layer);
        RECT r = {};
        ASSERT_TRUE(SendMessageA(editor()->m_hToolbar, TB_GETRECT, kButtons[layer], reinterpret_cast<LPARAM>(&r)));
        POINT button = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(editor()->m_hToolbar, &button);
        ASSERT_TRUE(Run(At(button) + " click 1"));
        ASSERT_EQ(StageDoc.m_Layer, layer);
        cPaletteWindow* palette = editor()->m_lpPalettes[kStageBlockPalette + layer];
        ASSERT_TRUE(palette && IsWindowVisible(palette->m_hWnd));
        index = index % (palette->Count() - 1) + 1;
        ASSERT_TRUE(Run(At(EntryPoint(palette, index)) + " click 1"));
        EXPECT_EQ(StageDoc.m_ActivePalette, 1);
        EXPECT_EQ(StageDoc.m_Picked, index);
        ++index;
    }
}

}  // namespace
