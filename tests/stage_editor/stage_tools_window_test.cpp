// The palette windows, the map tools and the group bar in-process under Wine, driven by the mouse
// messages a user's clicks give (the point in lParam, the keys in wParam) while the real pointer
// rests elsewhere: each case is checked on the stage cells and undone exactly with Ctrl+Z.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/win/property_sheet.h"
#include "resources/resource.h"
#include "stage_editor/group_info_bar.h"
#include "stage_editor/palette_window.h"
#include "tests/common/screenshot.h"
#include "tests/stage_editor/editor_fixture.h"

using vxtest::BoxRecorder;
using vxtest::EditorWindowTest;
using vxtest::Pump;
using vxtest::SheetColour;
using vxtest::SheetNumber;
using vxtest::SurfacePixel;

namespace {

cEdBlock Block(int g) {
    cEdBlock b;
    b.m_Graphic = static_cast<int16_t>(g);
    b.m_GraphicKind = 0;
    return b;
}
cEdItem Item(int g) {
    cEdItem i;
    i.m_Graphic = static_cast<int16_t>(g);
    return i;
}
cEdChara Chara(int g, bool hero = false) {
    cEdChara c;
    c.m_Graphic = static_cast<int16_t>(g);
    c.m_Control = hero ? 0 : 1;
    return c;
}

int Index(int x, int y) { return (y << Stage.m_Shift) + x; }
int BlockAt(int x, int y) { return Stage.m_BlockLayer.At(Index(x, y)).m_Graphic; }
int CharaAt(int x, int y) { return Stage.m_CharaLayer.At(Index(x, y)).m_Graphic; }
int ItemAt(int x, int y) { return Stage.m_ItemLayer.At(Index(x, y)).m_Graphic; }

class StageTools : public EditorWindowTest {
protected:
    // The sample stage, its first 12 x 10 cells emptied, the view at (0, 0), the palettes made;
    // the real pointer in the screen's corner, far from every window.
    void Open() {
        OpenSample();
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                Stage.m_BlockLayer.At(Index(x, y)) = cEdBlock();
                Stage.m_CharaLayer.At(Index(x, y)) = cEdChara();
                Stage.m_ItemLayer.At(Index(x, y)) = cEdItem();
            }
        Stage.m_UndoLevels = 9;  // every step of a case stays undoable
        StageDoc.SetupHistory(Stage.m_UndoLevels, Stage.m_Pitch, Stage.m_Height);
        editor()->CreatePaletteWindows();
        Pump(WindowManager);
        ScrollTo(0, 0);
        SetCursorPos(1279, 799);
    }
    void BlockBrush(int w, int h, int first) {
        StageDoc.m_BrushW = w;
        StageDoc.m_BrushH = h;
        StageDoc.m_BrushBlocks.Clear();
        for (int i = 0; i < w * h; ++i) StageDoc.m_BrushBlocks.PushBack(Block(first + i));
    }
    LPARAM At(int cx, int cy) const {
        return MAKELPARAM(editor()->m_View.left + cx * 32 + 5, editor()->m_View.top + cy * 32 + 7);
    }
    void Mouse(UINT message, int cx, int cy, WPARAM keys) { SendMessageA(hwnd(), message, keys, At(cx, cy)); }
    // A left drag from one cell to another.
    void LeftDrag(int x0, int y0, int x1, int y1, WPARAM extra = 0) {
        Mouse(WM_LBUTTONDOWN, x0, y0, MK_LBUTTON | extra);
        Mouse(WM_MOUSEMOVE, x1, y1, MK_LBUTTON | extra);
        Mouse(WM_LBUTTONUP, x1, y1, extra);
    }
    void Undo() { SendMessageA(hwnd(), WM_COMMAND, ID_SHORTCUT_UNDO, 0); }
    cPaletteWindow* Palette(int slot) const { return editor()->m_lpPalettes[slot]; }
    std::string Status(cPaletteWindow* p) const {
        char text[256] = "";
        SendMessageA(p->m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
};

TEST_F(StageTools, PaletteWindowsShowPickAndShareTheTool) {
    OpenSample();
    CommonPalette.m_Blocks.Resize(9, Block(3));
    CommonPalette.m_Blocks.At(4) = Block(16);
    CommonPalette.m_Blocks.At(4).m_Name = "レンガ";
    editor()->CreatePaletteWindows();
    Pump(WindowManager);
    static const char* const kTitles[kPaletteCount] = {
        "[コモン]ブロックパレット",   "[コモン]キャラパレット",   "[コモン]アイテムパレット",
        "[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット"};
    for (int slot = 0; slot < kPaletteCount; ++slot) {
        ASSERT_NE(Palette(slot), nullptr);
        char title[128] = "";
        GetWindowTextA(Palette(slot)->m_hWnd, title, sizeof title);
        EXPECT_EQ(std::string(title), kTitles[slot]);
        EXPECT_EQ(IsWindowVisible(Palette(slot)->m_hWnd) != 0, slot == kCommonBlockPalette || slot == kStageBlockPalette)
            << slot;
    }
    vxtest::SaveScreenshot(Palette(kCommonBlockPalette)->m_hWnd, "palette_common_block");
    vxtest::SaveScreenshot(Palette(kStageBlockPalette)->m_hWnd, "palette_stage_block");

    // 9 entries: 2 rows, and the window cannot grow past them.
    cPaletteWindow* common = Palette(kCommonBlockPalette);
    cPaletteWindow* stage = Palette(kStageBlockPalette);
    const int limit = ToolbarRowHeight + 64 + StatusBarHeight;
    EXPECT_EQ(common->FitHeight(), limit);
    RECT w;
    GetWindowRect(common->m_hWnd, &w);
    SetWindowPos(common->m_hWnd, nullptr, 0, 0, w.right - w.left, 900, SWP_NOMOVE | SWP_NOZORDER);
    RECT c;
    GetClientRect(common->m_hWnd, &c);
    EXPECT_LE(c.bottom - c.top, limit);
    EXPECT_EQ(common->m_View.height, 64);

    // A click past the last entry picks nothing; one on entry 4 picks it as the brush.
    StageDoc.m_Picked = 2;
    StageDoc.m_ActivePalette = 1;
    const LPARAM pastEnd = MAKELPARAM(common->m_View.left + 32 + 4, common->m_View.top + 32 + 4);  // index 9
    SendMessageA(common->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, pastEnd);
    EXPECT_EQ(StageDoc.m_Picked, 2);
    EXPECT_EQ(StageDoc.m_ActivePalette, 1);
    SendMessageA(common->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(common->m_View.left + 4 * 32 + 9, common->m_View.top + 9));
    EXPECT_EQ(StageDoc.m_Picked, 4);
    EXPECT_EQ(StageDoc.m_ActivePalette, 0);
    EXPECT_EQ(StageDoc.m_BrushBlocks.At(0).m_Graphic, 16);
    EXPECT_EQ(StageDoc.m_BrushBlocks.At(0).m_InheritKind, PrjOption.Source(kInheritCommonPlaced, kEntryBlock));
    EXPECT_EQ(StageDoc.m_BrushBlocks.At(0).m_InheritIndex, 4);
    EXPECT_EQ(StageDoc.m_BrushW, 1);
    stage->Draw();
    EXPECT_EQ(Status(common), "4 : レンガ");
    EXPECT_EQ(Status(stage), "") << "the inactive palette's status is empty";
    // The canvas shows the entries from the block sheet: entry 4 is graphic 16 (column 1, row 1),
    // inside the picked entry's white frame.
    const int blockSheet = SheetNumber("bmp\\Block.bmp");
    const cSurface& canvas = common->m_Canvas.m_Ctrl.Back();
    for (int d = 4; d < 28; d += 6) {
        EXPECT_EQ(SurfacePixel(canvas, 128 + d, d), SheetColour(blockSheet, 32 + d, 32 + d)) << d;
        EXPECT_EQ(SurfacePixel(canvas, 32 + d, 32 + d), RGB(0, 0, 0)) << "no entry 9";
    }
    EXPECT_EQ(SurfacePixel(canvas, 128, 10), RGB(255, 255, 255));

    // A tool button: the document's tool and the partner's button.
    SendMessageA(common->m_hWnd, WM_COMMAND, ID_TOOL_RECT, 0);
    EXPECT_EQ(StageDoc.m_Tool, kToolRect);
    EXPECT_EQ(StageDoc.m_CursorMode, kCursorRect);
    EXPECT_TRUE(SendMessageA(stage->m_hToolbar, TB_ISBUTTONCHECKED, ID_TOOL_RECT, 0));
    EXPECT_FALSE(SendMessageA(stage->m_hToolbar, TB_ISBUTTONCHECKED, ID_TOOL_PEN, 0));
    SendMessageA(stage->m_hWnd, WM_COMMAND, ID_RCLICK_MENU, 0);
    EXPECT_EQ(StageDoc.m_RightClickMode, 1);
    EXPECT_TRUE(SendMessageA(common->m_hToolbar, TB_ISBUTTONCHECKED, ID_RCLICK_MENU, 0));

    // The close box is not there and WM_CLOSE changes nothing; Space reaches the main window.
    SendMessageA(common->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(common->m_hWnd));
    SendMessageA(common->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(StageDoc.m_Layer, kLayerChara);
    EXPECT_TRUE(IsWindowVisible(Palette(kStageCharaPalette)->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(common->m_hWnd));

    // The placement is kept when the windows go.
    EditConfig.m_WindowPos[kPosCommonBlock].m_bValid = 0;
    editor()->CreatePaletteWindows();
    EXPECT_EQ(EditConfig.m_WindowPos[kPosCommonBlock].m_bValid, 1);
    CommonPalette.m_Blocks.Resize(2);
}

TEST_F(StageTools, EditorWithItsPalettesScreenshot) {
    Open();
    editor()->ShowToolWindows();
    Pump(WindowManager);
    RECT a, b;
    GetWindowRect(hwnd(), &a);
    GetWindowRect(Palette(kStageBlockPalette)->m_hWnd, &b);
    EXPECT_GE(b.left, a.right) << "the palettes stand right of the main window";
    vxtest::SaveScreenRect(a.left, a.top < b.top ? a.top : b.top, b.right - a.left, 600, std::string(vxtest::ScreenshotDir()) + "/editor_with_palettes.bmp");
}

TEST_F(StageTools, PenLineRectangleAndFillWithUndo) {
    Open();
    // Pen: a 2 x 2 brush one cell left of the right edge stamps only its left column.
    {
        const int w = Stage.m_Width;
        ScrollTo(w - 20, 0);
        ASSERT_EQ(editor()->m_ScrollX, w - 20);
        BlockBrush(2, 2, 11);
        for (int y = 0; y < 2; ++y)
            for (int x = w - 2; x < w; ++x) Stage.m_BlockLayer.At(Index(x, y)) = cEdBlock();
        const cEdStage before = Stage;
        Mouse(WM_LBUTTONDOWN, 18, 0, MK_LBUTTON);  // cell w - 2
        Mouse(WM_LBUTTONUP, 18, 0, 0);
        Mouse(WM_LBUTTONDOWN, 19, 0, MK_LBUTTON);  // cell w - 1: only the left column lands
        EXPECT_EQ(BlockAt(w - 2, 0), 11);
        EXPECT_EQ(BlockAt(w - 2, 1), 13);
        EXPECT_EQ(BlockAt(w - 1, 0), 11);
        EXPECT_EQ(BlockAt(w - 1, 1), 13);
        EXPECT_EQ(StageDoc.m_bModified, 1);
        Undo();
        Undo();
        EXPECT_TRUE(Stage.StageEquals(before));
        ScrollTo(0, 0);
    }
    // Pen stroke: the move with the button held stamps; without it nothing.
    {
        BlockBrush(1, 1, 5);
        const cEdStage before = Stage;
        Mouse(WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 2, 1, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 3, 1, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, 3, 1, 0);
        Mouse(WM_MOUSEMOVE, 4, 1, 0);
        EXPECT_EQ(BlockAt(1, 1), 5);
        EXPECT_EQ(BlockAt(3, 1), 5);
        EXPECT_EQ(BlockAt(4, 1), 0);
        Undo();
        EXPECT_TRUE(Stage.StageEquals(before)) << "one stroke, one undo";
    }
    // A stroke begun on a palette window: the moves with the button held and no press open the
    // stroke's own level and mark the stage modified; a move beyond the view stamps nothing.
    {
        BlockBrush(1, 1, 7);
        Mouse(WM_LBUTTONDOWN, 6, 6, MK_LBUTTON);  // an older stroke
        Mouse(WM_LBUTTONUP, 6, 6, 0);
        StageDoc.m_bModified = 0;
        const cEdStage before = Stage;
        const int lastCol = (editor()->m_View.width - 1) / 32, lastRow = (editor()->m_View.height - 1) / 32;
        Mouse(WM_MOUSEMOVE, 1, 3, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 2, 3, MK_LBUTTON);
        SendMessageA(hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(editor()->m_View.left + 2000, editor()->m_View.top + 2000));
        Mouse(WM_LBUTTONUP, 2, 3, 0);
        EXPECT_EQ(BlockAt(1, 3), 7);
        EXPECT_EQ(BlockAt(2, 3), 7);
        EXPECT_EQ(BlockAt(lastCol, lastRow), before.m_BlockLayer.At(Index(lastCol, lastRow)).m_Graphic);
        EXPECT_EQ(StageDoc.m_bModified, 1);
        EXPECT_EQ(GetCapture(), nullptr);
        Undo();
        EXPECT_TRUE(Stage.StageEquals(before)) << "the stroke's own level";
        EXPECT_EQ(BlockAt(6, 6), 7);
        Undo();
    }
    // Line (0, 0) -> (5, 2): six cells, one per column; the preview shows the same cells.
    {
        SendMessageA(Palette(kCommonBlockPalette)->m_hWnd, WM_COMMAND, ID_TOOL_LINE, 0);
        BlockBrush(1, 1, 16);
        const cEdStage before = Stage;
        Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 5, 2, MK_LBUTTON);
        // The preview: the brush drawn in the cells the walk visits (graphic 16: column 1, row 1).
        const int blockSheet = SheetNumber("bmp\\Block.bmp");
        const COLORREF brushColour = SheetColour(blockSheet, 32 + 21, 32 + 21);
        bool previewed[4][7];
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 7; ++x) previewed[y][x] = ViewPixel(x * 32 + 21, y * 32 + 21) == brushColour;
        Mouse(WM_LBUTTONUP, 5, 2, 0);
        int stamped = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 7; ++x) {
                stamped += BlockAt(x, y) == 16;
                EXPECT_EQ(previewed[y][x], BlockAt(x, y) == 16) << x << "," << y;
            }
        EXPECT_EQ(stamped, 6);
        for (int x = 0; x < 6; ++x) EXPECT_EQ(BlockAt(x, 0) + BlockAt(x, 1) + BlockAt(x, 2), 16) << x;
        EXPECT_EQ(BlockAt(0, 0), 16);
        EXPECT_EQ(BlockAt(5, 2), 16);
        Undo();
        EXPECT_TRUE(Stage.StageEquals(before));
    }
    // A width-3 brush along a line: columns 0, 1, 2, 0, ...
    {
        BlockBrush(3, 1, 20);
        const cEdStage before = Stage;
        LeftDrag(0, 3, 6, 3);
        const int expected[] = {20, 21, 22, 20, 21, 22, 20};
        for (int x = 0; x < 7; ++x) EXPECT_EQ(BlockAt(x, 3), expected[x]) << x;
        Undo();
        EXPECT_TRUE(Stage.StageEquals(before));
    }
    // Rectangle (5, 5) -> (2, 3): x 2..5, y 3..5, the brush from (2, 3).
    {
        SendMessageA(Palette(kStageBlockPalette)->m_hWnd, WM_COMMAND, ID_TOOL_RECT, 0);
        BlockBrush(2, 2, 1);
        const cEdStage before = Stage;
        LeftDrag(5, 5, 2, 3);
        EXPECT_EQ(StageDoc.m_RectW, 4);
        EXPECT_EQ(StageDoc.m_RectH, 3);
        for (int y = 2; y < 7; ++y)
            for (int x = 1; x < 7; ++x) {
                const bool in = x >= 2 && x <= 5 && y >= 3 && y <= 5;
                EXPECT_EQ(BlockAt(x, y), in ? 1 + ((y - 3) % 2) * 2 + (x - 2) % 2 : 0) << x << "," << y;
            }
        Undo();
        EXPECT_TRUE(Stage.StageEquals(before));
    }
    // Fill: a walled 4 x 3 room tiled from the clicked cell; only the current layer counts.
    {
        SendMessageA(Palette(kStageBlockPalette)->m_hWnd, WM_COMMAND, ID_TOOL_FILL, 0);
        for (int x = 0; x < 12; ++x) Stage.m_BlockLayer.At(Index(x, 4)) = Block(2);
        for (int y = 0; y < 4; ++y) Stage.m_BlockLayer.At(Index(4, y)) = Block(2);
        BlockBrush(2, 1, 30);
        const cEdStage before = Stage;
        Mouse(WM_LBUTTONDOWN, 1, 1, MK_LBUTTON | MK_SHIFT);
        Mouse(WM_LBUTTONUP, 1, 1, MK_SHIFT);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(BlockAt(x, y), ((x - 1) % 2 + 2) % 2 ? 31 : 30) << x << "," << y;
        EXPECT_EQ(BlockAt(5, 1), 0) << "behind the wall";
        EXPECT_EQ(StageDoc.m_History.UndoMask(0), kMaskBlock) << "Shift does not widen the fill";
        Undo();
        EXPECT_TRUE(Stage.StageEquals(before));
    }
}

TEST_F(StageTools, ShiftStampsThreeLayersAndTheHeroStaysOne) {
    Open();
    StageDoc.m_BrushBlocks.At(0) = Block(3);
    StageDoc.m_BrushCharas.At(0) = Chara(4, true);
    StageDoc.m_BrushItems.At(0) = Item(5);
    StageDoc.m_BrushW = StageDoc.m_BrushH = 1;
    const cEdStage before = Stage;
    Mouse(WM_LBUTTONDOWN, 2, 2, MK_LBUTTON | MK_SHIFT);
    Mouse(WM_MOUSEMOVE, 3, 2, MK_LBUTTON | MK_SHIFT);
    Mouse(WM_LBUTTONUP, 3, 2, MK_SHIFT);
    EXPECT_EQ(BlockAt(2, 2), 3);
    EXPECT_EQ(ItemAt(3, 2), 5);
    EXPECT_EQ(CharaAt(2, 2), Stage.m_CharaPalette.At(0).m_Graphic) << "the first hero gave way";
    int x = -1, y = -1;
    ASSERT_TRUE(Stage.FindHero(&x, &y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);
    int heroes = 0;
    for (const cEdChara& c : Stage.m_CharaLayer) heroes += IsHero(c);
    EXPECT_EQ(heroes, 1);
    Undo();
    EXPECT_TRUE(Stage.StageEquals(before));
}

TEST_F(StageTools, RightDragSelectsAndTheKeysCutClearAndFlip) {
    Open();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            Stage.m_BlockLayer.At(Index(x, y)) = Block(1 + x + 6 * y);
            Stage.m_CharaLayer.At(Index(x, y)) = Chara(1 + x);
            Stage.m_ItemLayer.At(Index(x, y)) = Item(1 + y);
        }
    // Right drag (3, 3) -> (1, 4): a 3 x 2 brush of x 1..3, y 3..4 of the current layer.
    {
        Mouse(WM_RBUTTONDOWN, 3, 3, MK_RBUTTON);
        EXPECT_EQ(StageDoc.m_CursorMode, kCursorSelect);
        EXPECT_EQ(StageDoc.m_Picked, -1);
        Mouse(WM_MOUSEMOVE, 1, 4, MK_RBUTTON);
        EXPECT_EQ(StageDoc.m_BrushW, 3);
        EXPECT_EQ(StageDoc.m_BrushH, 2);
        Mouse(WM_RBUTTONUP, 1, 4, 0);
        EXPECT_EQ(StageDoc.m_CursorMode, kCursorPen);
        ASSERT_EQ(StageDoc.m_BrushBlocks.Size(), 6u);
        EXPECT_EQ(StageDoc.m_BrushBlocks.At(0).m_Graphic, 1 + 1 + 18);
        EXPECT_EQ(StageDoc.m_BrushBlocks.At(5).m_Graphic, 1 + 3 + 24);
        EXPECT_EQ(StageDoc.m_BrushItems.Size(), 1u);
        EXPECT_EQ(StageDoc.m_bDrag, 0);
        // With Shift: all three layers.
        Mouse(WM_RBUTTONDOWN, 3, 3, MK_RBUTTON | MK_SHIFT);
        Mouse(WM_MOUSEMOVE, 1, 4, MK_RBUTTON | MK_SHIFT);
        Mouse(WM_RBUTTONUP, 1, 4, MK_SHIFT);
        EXPECT_EQ(StageDoc.m_BrushItems.Size(), 6u);
        EXPECT_EQ(StageDoc.m_BrushCharas.At(2).m_Graphic, 4);
    }
    // Q during the drag empties the cells; the release takes the emptied cells.
    {
        const cEdStage before = Stage;
        Mouse(WM_RBUTTONDOWN, 0, 0, MK_RBUTTON);
        Mouse(WM_MOUSEMOVE, 1, 1, MK_RBUTTON);
        SendMessageA(hwnd(), WM_KEYDOWN, 'Q', 0);
        EXPECT_EQ(BlockAt(0, 0), 0);
        EXPECT_EQ(BlockAt(1, 1), 0);
        EXPECT_EQ(CharaAt(1, 1), 2) << "only the current layer";
        EXPECT_EQ(StageDoc.m_bModified, 1);
        Mouse(WM_RBUTTONUP, 1, 1, 0);
        EXPECT_EQ(StageDoc.m_BrushBlocks.At(3).m_Graphic, 0);
        Undo();
        EXPECT_TRUE(Stage.StageEquals(before));
    }
    // D cuts: the brush takes the cells, they are emptied and the selection ends, so the
    // release takes nothing more.
    {
        const cEdStage before = Stage;
        Mouse(WM_RBUTTONDOWN, 4, 0, MK_RBUTTON);
        Mouse(WM_MOUSEMOVE, 5, 0, MK_RBUTTON);
        SendMessageA(hwnd(), WM_KEYDOWN, 'D', 0);
        EXPECT_EQ(StageDoc.m_CursorMode, kCursorPen);
        EXPECT_EQ(StageDoc.m_BrushW, 2);
        EXPECT_EQ(StageDoc.m_BrushBlocks.At(1).m_Graphic, 6);
        EXPECT_EQ(BlockAt(4, 0), 0);
        EXPECT_EQ(BlockAt(5, 0), 0);
        Mouse(WM_RBUTTONUP, 5, 0, 0);
        EXPECT_EQ(StageDoc.m_BrushBlocks.At(1).m_Graphic, 6) << "the release after D takes nothing";
        Undo();
        EXPECT_TRUE(Stage.StageEquals(before));
    }
    // R on the block layer without Shift changes no cell but counts as an edit; on the chara
    // layer it turns the charas round.
    {
        const cEdStage before = Stage;
        StageDoc.m_bModified = 0;
        const int depth = StageDoc.UndoDepth();
        Mouse(WM_RBUTTONDOWN, 0, 5, MK_RBUTTON);
        SendMessageA(hwnd(), WM_KEYDOWN, 'R', 0);
        Mouse(WM_RBUTTONUP, 0, 5, 0);
        EXPECT_TRUE(Stage.StageEquals(before));
        EXPECT_EQ(StageDoc.UndoDepth(), depth + 1);
        EXPECT_EQ(StageDoc.m_bModified, 1);
        StageDoc.SetLayer(kLayerChara);
        Mouse(WM_RBUTTONDOWN, 0, 5, MK_RBUTTON);
        Mouse(WM_MOUSEMOVE, 2, 5, MK_RBUTTON);
        SendMessageA(hwnd(), WM_KEYDOWN, 'R', 0);
        EXPECT_EQ(Stage.m_CharaLayer.At(Index(2, 5)).m_bFaceRight, 1);
        Mouse(WM_RBUTTONUP, 2, 5, 0);
        Undo();
        EXPECT_EQ(Stage.m_CharaLayer.At(Index(2, 5)).m_bFaceRight, 0);
        // Without a selection the keys do nothing.
        SendMessageA(hwnd(), WM_KEYDOWN, 'Q', 0);
        EXPECT_EQ(CharaAt(0, 0), 1);
    }
}

TEST_F(StageTools, RightDoubleClickOnAnEmptyBlockEditsTheCellOfAnotherLayer) {
    Open();
    Stage.m_CharaLayer.At(Index(2, 2)) = Chara(6);
    Stage.m_ItemLayer.At(Index(4, 2)) = Item(6);
    // An empty block cell over a chara: the chara layer, the chara's data window, and back to
    // the block layer when the window closes.
    Mouse(WM_RBUTTONDOWN, 2, 2, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, 2, 2, 0);
    Mouse(WM_RBUTTONDBLCLK, 2, 2, MK_RBUTTON);
    cPaletteWindow* charas = Palette(kStageCharaPalette);
    ASSERT_NE(charas->m_lpDataWindows[kLayerChara], nullptr);
    EXPECT_EQ(StageDoc.m_Layer, kLayerChara);
    EXPECT_EQ(StageDoc.m_RestoreLayer, kLayerBlock);
    EXPECT_EQ(StageDoc.m_DataWindowMode, kDataWindowCell);
    EXPECT_EQ(StageDoc.m_lpEditChara, &Stage.m_CharaLayer.At(Index(2, 2)));
    EXPECT_FALSE(IsWindowEnabled(hwnd())) << "the other windows wait for the data window";
    delete charas->m_lpDataWindows[kLayerChara];
    charas->m_lpDataWindows[kLayerChara] = nullptr;
    Pump(WindowManager);
    EXPECT_EQ(StageDoc.m_Layer, kLayerBlock) << "back when the window closes";
    EXPECT_TRUE(IsWindowEnabled(hwnd()));
    // Over an item: the item layer and the item's data window, and back when it closes.
    Mouse(WM_RBUTTONDBLCLK, 4, 2, MK_RBUTTON);
    cPaletteWindow* items = Palette(kStageItemPalette);
    ASSERT_NE(items->m_lpDataWindows[kLayerItem], nullptr);
    EXPECT_EQ(StageDoc.m_Layer, kLayerItem);
    EXPECT_EQ(StageDoc.m_lpEditItem, &Stage.m_ItemLayer.At(Index(4, 2)));
    EXPECT_FALSE(IsWindowEnabled(hwnd()));
    delete items->m_lpDataWindows[kLayerItem];
    items->m_lpDataWindows[kLayerItem] = nullptr;
    Pump(WindowManager);
    EXPECT_EQ(StageDoc.m_Layer, kLayerBlock);
    EXPECT_TRUE(IsWindowEnabled(hwnd()));
    // Nowhere a graphic: nothing opens.
    Mouse(WM_RBUTTONDBLCLK, 7, 7, MK_RBUTTON);
    EXPECT_EQ(Palette(kStageBlockPalette)->m_lpDataWindows[kLayerBlock], nullptr);
    EXPECT_EQ(StageDoc.m_Layer, kLayerBlock);
}

TEST_F(StageTools, PostedMessagesActAtTheirPointWhileThePointerIsElsewhere) {
    Open();
    BlockBrush(1, 1, 9);
    SetCursorPos(3, 3);
    PostMessageA(hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(6, 5));
    PostMessageA(hwnd(), WM_LBUTTONUP, 0, At(6, 5));
    Pump(WindowManager);
    EXPECT_EQ(BlockAt(6, 5), 9);
    EXPECT_EQ(CursorCells.Top()->col, 6);
    EXPECT_EQ(CursorCells.Top()->row, 5);
    // A point past the view (the message of a drag beyond the edge) is clamped.
    SendMessageA(Palette(kCommonBlockPalette)->m_hWnd, WM_COMMAND, ID_TOOL_RECT, 0);
    Mouse(WM_LBUTTONDOWN, (editor()->m_View.width - 1) / 32 - 1, (editor()->m_View.height - 1) / 32 - 1, MK_LBUTTON);
    SendMessageA(hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(editor()->m_View.left + 2000, editor()->m_View.top + 2000));
    const int lastCol = (editor()->m_View.width - 1) / 32, lastRow = (editor()->m_View.height - 1) / 32;
    EXPECT_EQ(CursorCells.Top()->col, lastCol);
    EXPECT_EQ(CursorCells.Top()->row, lastRow);
    EXPECT_EQ(BlockAt(lastCol, lastRow), 9);
    EXPECT_EQ(BlockAt(lastCol - 1, lastRow - 1), 9);
}

TEST_F(StageTools, GroupBarWithoutASavedPlaceOpensClearOfTheMainWindow) {
    Open();
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The main window where a first start puts it, then lower down the screen.
    for (int top : {50, 300}) {
        SetWindowPos(hwnd(), nullptr, 50, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The bar going saves its place: forgotten after it went, as on a first start.
        delete editor()->m_lpGroupBar;
        editor()->m_lpGroupBar = nullptr;
        EditConfig.m_WindowPos[kPosGroupBar].m_bValid = 0;
        editor()->CreatePaletteWindows();
        StageDoc.SetLayer(kLayerChara);
        Pump(WindowManager);
        cDialog* bar = editor()->m_lpGroupBar;
        ASSERT_NE(bar, nullptr);
        RECT main, own, both;
        GetWindowRect(hwnd(), &main);
        GetWindowRect(bar->m_hWnd, &own);
        EXPECT_FALSE(IntersectRect(&both, &main, &own))
            << top << ": bar (" << own.left << "," << own.top << ")-(" << own.right << "," << own.bottom << ")";
        EXPECT_GE(own.top, work.top) << top;
        EXPECT_LE(own.bottom, work.bottom) << top;
        EXPECT_EQ(own.left, main.left + 8) << top;
    }
}

TEST_F(StageTools, GroupBarPressesTheUsedGroupsOnly) {
    Open();
    StageDoc.SetLayer(kLayerChara);
    cGroupInfoBar* bar = static_cast<cGroupInfoBar*>(editor()->m_lpGroupBar);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->m_hWnd, nullptr);
    char title[128] = "";
    GetWindowTextA(bar->m_hWnd, title, sizeof title);
    EXPECT_EQ(std::string(title), "キャラのグループ情報");
    for (cEdChara& c : Stage.m_CharaLayer) c.m_bInGroup = 0;
    bar->Refresh();
    for (int g = 0; g < 60; ++g) EXPECT_EQ(IsDlgButtonChecked(bar->m_hWnd, cGroupInfoBar::BoxId(g)), 0u) << g;
    cEdChara a = Chara(3), b = Chara(4), c = Chara(5), odd = Chara(6);
    a.m_bInGroup = b.m_bInGroup = c.m_bInGroup = odd.m_bInGroup = 1;
    a.m_GroupNo = b.m_GroupNo = 5;
    c.m_GroupNo = 59;
    odd.m_GroupNo = 60;  // outside 0..59: no box
    Stage.m_CharaLayer.At(Index(1, 1)) = a;
    Stage.m_CharaLayer.At(Index(2, 1)) = b;
    Stage.m_CharaLayer.At(Index(3, 1)) = c;
    Stage.m_CharaLayer.At(Index(4, 1)) = odd;
    editor()->RedrawPalettes();
    for (int g = 0; g < 60; ++g) {
        const int id = cGroupInfoBar::BoxId(g);
        EXPECT_EQ(IsDlgButtonChecked(bar->m_hWnd, id), (g == 5 || g == 59) ? 1u : 0u) << g;
    }
    EXPECT_EQ(cGroupInfoBar::BoxId(5), 1417);
    EXPECT_EQ(cGroupInfoBar::BoxId(59), 1472);
    EXPECT_EQ(cGroupInfoBar::BoxId(0), 1453);
    EXPECT_EQ(cGroupInfoBar::BoxId(40), 1452);
    EXPECT_EQ(cGroupInfoBar::BoxId(41), 1454);
    vxtest::SaveScreenshot(bar->m_hWnd, "group_info_bar");
    // A click neither toggles a box nor changes the stage.
    const cEdStage before = Stage;
    HWND box = GetDlgItem(bar->m_hWnd, cGroupInfoBar::BoxId(7));
    SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    Pump(WindowManager);
    EXPECT_EQ(IsDlgButtonChecked(bar->m_hWnd, cGroupInfoBar::BoxId(7)), 0u);
    EXPECT_TRUE(Stage.StageEquals(before));
    SendMessageA(bar->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(bar->m_hWnd));
}

}  // namespace
