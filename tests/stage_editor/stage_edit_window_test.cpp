// The main editing window in-process under Wine: the view's pixels against the fixture sheets,
// grid, guides and limit lines; the window without a stage; wheel and hero centring; the clear
// commands with the history; the placement over restarts; the rebuild's flags; the drawn look of
// the disabled toolbar buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "resources/resource.h"
#include "tests/common/screenshot.h"
#include "tests/stage_editor/editor_fixture.h"

using vxtest::BoxRecorder;
using vxtest::EditorWindowTest;
using vxtest::Pump;
using vxtest::PumpUntil;
using vxtest::SheetColour;
using vxtest::SheetNumber;

namespace {

class StageEditWindow : public EditorWindowTest {};

// Puts a record in a cell of the sample stage (inside the first view).
// The pixels of a toolbar button as the screen shows them, row by row.
struct ButtonPixels {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

ButtonPixels CaptureButton(HWND toolbar, int id) {
    ButtonPixels shot;
    RECT r = {};
    if (!SendMessageA(toolbar, TB_GETRECT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&r))) return shot;
    RedrawWindow(toolbar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    shot.width = r.right - r.left;
    shot.height = r.bottom - r.top;
    HDC dc = GetDC(toolbar);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) shot.pixels.push_back(GetPixel(dc, r.left + x, r.top + y));
    ReleaseDC(toolbar, dc);
    return shot;
}

// How far a colour is from a grey: its largest channel minus its smallest.
int Colourfulness(COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return std::max({r, g, b}) - std::min({r, g, b});
}

int ChannelDistance(COLORREF a, COLORREF b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

template <class T>
void Place(CheckedVector<T>& layer, int x, int y, const T& record) {
    layer.At((y << Stage.m_Shift) + x) = record;
}

TEST_F(StageEditWindow, ViewShowsTheCellsFromTheSheets) {
    OpenSample();
    ASSERT_NE(editor(), nullptr);
    vxtest::SaveScreenshot(hwnd(), "stage_edit_window");
    // Empty the first rows, then place what the view is checked for.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const int i = (y << Stage.m_Shift) + x;
            Stage.m_BlockLayer.At(i) = cEdBlock();
            Stage.m_CharaLayer.At(i) = cEdChara();
            Stage.m_ItemLayer.At(i) = cEdItem();
        }
    // A block: graphic 16 is column 1, row 1 of the block sheet.
    cEdBlock block;
    block.m_Graphic = 16;
    block.m_GraphicKind = 0;
    Place(Stage.m_BlockLayer, 1, 1, block);
    // A chara flying with an animation set whose flying offset is 1: frame 0 shows column 1.
    Database.m_AnimeSet.Resize(3);
    Database.m_AnimeSet.At(2).m_FlyOffset = 1;
    cEdChara chara;
    chara.m_Graphic = 2;  // Character1, row 2
    chara.m_GraphicKind = 1;
    chara.m_AnimeSet = 2;
    chara.m_Flight = 1;
    chara.m_bFaceRight = 0;
    chara.m_Control = 1;
    Place(Stage.m_CharaLayer, 3, 1, chara);
    // The same chara facing right: the second (mirrored) copy of the sheet.
    cEdChara right = chara;
    right.m_bFaceRight = 1;
    right.m_Flight = 0;
    Place(Stage.m_CharaLayer, 5, 1, right);
    // Items are drawn small, in the top-right quarter over the chara or block of their cell:
    // graphic 1 of the small item sheet. (The fixture palette has no black mask colour, so the
    // copy over the chara is checked where it does not overlap and the picture on a cell of its
    // own.)
    cEdItem item;
    item.m_Graphic = 1;
    item.m_GraphicKind = 2;
    Place(Stage.m_ItemLayer, 3, 1, item);
    Place(Stage.m_ItemLayer, 7, 1, item);
    // A chara whose facing is outside 0..1 and one whose animation set does not exist: the
    // mark only (no mark set: nothing).
    cEdChara badFacing = chara;
    badFacing.m_bFaceRight = 2;
    Place(Stage.m_CharaLayer, 1, 3, badFacing);
    cEdChara badSet = chara;
    badSet.m_AnimeSet = 40;
    Place(Stage.m_CharaLayer, 3, 3, badSet);
    Stage.m_bScrollLimit[0] = 0;
    ScrollTo(0, 0);

    const int blockSheet = SheetNumber("bmp\\Block.bmp");
    const int charaSheet = SheetNumber("bmp\\Character1.bmp");
    const int miniSheet = SheetNumber("bmp\\Item_Mini.bmp");
    for (int dy = 1; dy < 32; dy += 5)
        for (int dx = 1; dx < 32; dx += 5) {
            EXPECT_EQ(ViewPixel(32 + dx, 32 + dy), SheetColour(blockSheet, 32 + dx, 32 + dy)) << dx << "," << dy;
            if (dx < 16 || dy >= 16)  // the item covers the top-right quarter
                EXPECT_EQ(ViewPixel(96 + dx, 32 + dy), SheetColour(charaSheet, 32 + dx, 64 + dy)) << dx << "," << dy;
            if (dx >= 16 && dy < 16)
                EXPECT_EQ(ViewPixel(224 + dx, 32 + dy), SheetColour(miniSheet, dx - 16, 16 + dy)) << dx << "," << dy;
            else
                EXPECT_EQ(ViewPixel(224 + dx, 32 + dy), RGB(0, 0, 0)) << dx << "," << dy;
            // Facing right: frame 0 of the mirrored copy is the strip turned left to right.
            EXPECT_EQ(ViewPixel(160 + dx, 32 + dy), SheetColour(charaSheet, 31 - dx, 64 + dy)) << dx << "," << dy;
            EXPECT_EQ(ViewPixel(32 + dx, 96 + dy), RGB(0, 0, 0));
            EXPECT_EQ(ViewPixel(96 + dx, 96 + dy), RGB(0, 0, 0));
        }

    // White grid lines every 32 pixels; the centre guides; no limit line.
    // (The pen's frame is at the cursor cell (0, 0).)
    EXPECT_EQ(ViewPixel(96, 5), RGB(255, 255, 255));
    EXPECT_EQ(ViewPixel(5, 64), RGB(255, 255, 255));
    EXPECT_EQ(ViewPixel(32, 5), RGB(128, 0, 255));
    for (int x : {304, 336}) EXPECT_EQ(ViewPixel(x, 100), RGB(255, 64, 32)) << x;
    for (int x : {304, 336}) EXPECT_EQ(ViewPixel(x, 479), RGB(255, 64, 32)) << x;
    for (int y : {224, 256}) EXPECT_EQ(ViewPixel(100, y), RGB(255, 64, 32)) << y;
    for (int y : {224, 256}) EXPECT_EQ(ViewPixel(639, y), RGB(255, 64, 32)) << y;
    EXPECT_NE(ViewPixel(63, 100), RGB(32, 255, 64));

    // Scroll 10 with a left limit of 12: the line at x 63.
    Stage.m_bScrollLimit[0] = 1;
    Stage.m_ScrollLimit[0] = 12;
    ScrollTo(10, 0);
    for (int y : {5, 100, 479}) EXPECT_EQ(ViewPixel(63, y), RGB(32, 255, 64)) << y;
    EXPECT_NE(ViewPixel(62, 100), RGB(32, 255, 64));
    EXPECT_NE(ViewPixel(64, 100), RGB(32, 255, 64));
    vxtest::SaveScreenshot(hwnd(), "stage_edit_window_fixture");

    // The window on the screen shows the surface.
    HDC dc = GetDC(editor()->m_Canvas.m_Ctrl.m_hWnd);
    EXPECT_EQ(GetPixel(dc, 63, 100), RGB(32, 255, 64));
    ReleaseDC(editor()->m_Canvas.m_Ctrl.m_hWnd, dc);
    Stage.m_bScrollLimit[0] = 0;
}

TEST_F(StageEditWindow, WithoutAStageTheViewIsBlackAndStageItemsGray) {
    OpenSample(false);
    vxtest::SaveScreenshot(hwnd(), "stage_edit_window_no_stage");
    EXPECT_EQ(Title(), "Verdanix4");
    for (int x : {0, 100, 304, 639})
        for (int y : {0, 224, 479}) EXPECT_EQ(ViewPixel(x, y), RGB(0, 0, 0)) << x << "," << y;
    for (int id : {ID_STAGE_CLOSE, ID_STAGE_SAVE_AS, ID_STAGE_SAVE, ID_STAGE_UNDO, ID_STAGE_REDO, ID_LAYER_BLOCK,
                   ID_LAYER_CHARA, ID_LAYER_ITEM, ID_STAGE_CLEAR_BLOCKS, ID_STAGE_CLEAR_CHARAS, ID_STAGE_CLEAR_ITEMS,
                   ID_STAGE_SETTINGS, ID_STAGE_PALETTE_LOAD, ID_STAGE_PALETTE_SAVE, ID_STAGE_OPTIONS, ID_TESTPLAY})
        EXPECT_TRUE(MenuGrayed(id)) << id;
    for (int id : {ID_STAGE_NEW, ID_STAGE_OPEN, ID_COMMON_SAVE, ID_DATABASE, ID_WORLD_MAP, ID_SYSTEM, ID_PRJ_OPTION,
                   ID_TESTGAME, ID_BMP_CONVERT, ID_STAGE_CLEAR_ALL, ID_VIEW_COMMON_PALETTE})
        EXPECT_FALSE(MenuGrayed(id)) << id;
    for (int id : {ID_STAGE_SAVE, ID_STAGE_UNDO, ID_STAGE_REDO, ID_TOOLBAR_LAYER_BLOCK, ID_TOOLBAR_LAYER_CHARA,
                   ID_TOOLBAR_LAYER_ITEM, ID_TOOLBAR_TESTPLAY}) {
        EXPECT_FALSE(ButtonEnabled(id)) << id;
        EXPECT_FALSE(ButtonChecked(id)) << id;
    }
    for (int id : {ID_STAGE_NEW, ID_STAGE_OPEN, ID_TOOLBAR_TESTGAME}) EXPECT_TRUE(ButtonEnabled(id)) << id;
    // Stage-bound commands do nothing; the whole clear still asks and clears the empty stage.
    SendMessageA(hwnd(), WM_COMMAND, ID_LAYER_ITEM, 0);
    EXPECT_EQ(StageDoc.m_Layer, 0);
    BoxRecorder boxes;
    boxes.answer = IDYES;
    SendMessageA(hwnd(), WM_COMMAND, ID_STAGE_CLEAR_ALL, 0);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "データクリアの確認");
    EXPECT_EQ(boxes.calls[0].text, "全ての配置データ（ブロック・キャラ・アイテム）をクリアしますか？");
    for (const cEdBlock& b : Stage.m_BlockLayer) EXPECT_TRUE(b.IsEmpty());
}

// A disabled button must not look like an enabled one: without a stage the stage-only buttons
// (a standard image and a bitmap-file image) are drawn grey, unlike their enabled pixels, and
// what is transparent in the enabled picture stays the toolbar's background.
TEST_F(StageEditWindow, StageOnlyToolbarButtonsLookDisabledWithoutAStage) {
    const int ids[] = {ID_STAGE_SAVE, ID_TOOLBAR_TESTPLAY};
    std::map<int, ButtonPixels> disabled, enabled;
    OpenSample(false);
    for (int id : ids) {
        ASSERT_FALSE(ButtonEnabled(id)) << id;
        disabled[id] = CaptureButton(editor()->m_hToolbar, id);
    }
    vxtest::SaveScreenshot(editor()->m_hToolbar, "stage_edit_toolbar_no_stage");
    TearDown();
    OpenSample(true);
    for (int id : ids) {
        ASSERT_TRUE(ButtonEnabled(id)) << id;
        enabled[id] = CaptureButton(editor()->m_hToolbar, id);
    }
    vxtest::SaveScreenshot(editor()->m_hToolbar, "stage_edit_toolbar_stage");

    for (int id : ids) {
        const ButtonPixels& off = disabled[id];
        const ButtonPixels& on = enabled[id];
        ASSERT_GT(on.width, 0) << id;
        ASSERT_EQ(off.width, on.width) << id;
        ASSERT_EQ(off.height, on.height) << id;
        const COLORREF background = on.At(0, 0);
        EXPECT_EQ(off.At(0, 0), background) << id;
        int colouredOn = 0, colouredOff = 0, changed = 0, backgroundLost = 0;
        for (size_t i = 0; i < on.pixels.size(); ++i) {
            if (Colourfulness(on.pixels[i]) > 40) ++colouredOn;
            if (Colourfulness(off.pixels[i]) > 40) ++colouredOff;
            if (ChannelDistance(on.pixels[i], off.pixels[i]) > 48) ++changed;
            if (on.pixels[i] == background && off.pixels[i] != background) ++backgroundLost;
        }
        EXPECT_EQ(backgroundLost, 0) << id << ": the transparent parts show the toolbar's background";
        EXPECT_GT(colouredOn, 20) << id << ": the enabled picture has its colours";
        EXPECT_EQ(colouredOff, 0) << id << ": the disabled picture is grey";
        EXPECT_GT(changed, 20) << id << ": the disabled picture is clearly unlike the enabled one";
    }
}

TEST_F(StageEditWindow, TitleShowsThePath) {
    OpenSample();
    EXPECT_EQ(Title(), "Verdanix4  data\\stg4\\Sample.stg4_511");
    vxtest::SaveScreenshot(hwnd(), "stage_edit_window_sample");
}

TEST_F(StageEditWindow, WheelMovesTheBarOfTheStagesDirection) {
    OpenSample();
    Stage.SetSize(60, 40, 0, 0);
    editor()->LayoutView();
    struct Row {
        int delta, steps;
    };
    const Row rows[] = {{-120, 1}, {240, -2}, {-1, 1}, {119, 0}};
    for (int direction = 0; direction <= 2; ++direction) {
        Stage.m_WheelOrientation = direction;
        for (const Row& r : rows) {
            ScrollTo(10, 10);
            SendMessageA(hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(r.delta))), 0);
            const int expectX = direction == 0 ? 10 + r.steps : 10;
            const int expectY = direction == 1 ? 10 + r.steps : 10;
            EXPECT_EQ(editor()->m_ScrollX, expectX) << direction << " " << r.delta;
            EXPECT_EQ(editor()->m_ScrollY, expectY) << direction << " " << r.delta;
            EXPECT_EQ(editor()->HBar().GetPos(), expectX);
            EXPECT_EQ(editor()->VBar().GetPos(), expectY);
        }
    }
    // The bar stops at its range.
    Stage.m_WheelOrientation = 0;
    ScrollTo(0, 0);
    SendMessageA(hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(240))), 0);
    EXPECT_EQ(editor()->m_ScrollX, 0);
    Stage.m_WheelOrientation = 0;
}

TEST_F(StageEditWindow, HeroIsCentredWhenTheWindowOpens) {
    struct Row {
        int w, h, x, y, sx, sy;
    } rows[] = {{32, 32, 3, 4, 0, 0}, {120, 60, 100, 50, 90, 43}, {12, 10, 11, 9, 0, 0}};
    for (const Row& r : rows) {
        Stage.SetDefaults();
        Stage.SetSize(r.w, r.h, 0, 0);
        cEdChara hero;
        hero.m_Graphic = 1;
        hero.m_Control = 0;
        Stage.PutChara((r.y << Stage.m_Shift) + r.x, hero);
        StageDoc.Reset();
        StageDoc.m_bOpen = 1;
        CreateFrameAndEditor();
        EXPECT_EQ(editor()->m_ScrollX, r.sx) << r.w;
        EXPECT_EQ(editor()->m_ScrollY, r.sy) << r.w;
        EXPECT_EQ(editor()->HBar().GetPos(), r.sx);
        EXPECT_EQ(editor()->VBar().GetPos(), r.sy);
        TearDown();
    }
}

TEST_F(StageEditWindow, ClearsAskAndUndoPutsTheLayersBack) {
    OpenSample();
    cEdStage before;
    before = Stage;
    BoxRecorder boxes;
    struct Row {
        int id;
        const char* text;
        int mask;
    } rows[] = {
        {ID_STAGE_CLEAR_BLOCKS, "全てのブロックをクリアしますか？", kMaskBlock},
        {ID_STAGE_CLEAR_CHARAS, "全てのキャラをクリアしますか？", kMaskChara},
        {ID_STAGE_CLEAR_ITEMS, "全てのアイテムをクリアしますか？", kMaskItem},
    };
    for (const Row& r : rows) {
        boxes.calls.clear();
        boxes.answer = IDNO;
        StageDoc.m_bModified = 0;
        SendMessageA(hwnd(), WM_COMMAND, r.id, 0);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, r.text);
        EXPECT_EQ(boxes.calls[0].caption, "データクリアの確認");
        EXPECT_EQ(boxes.calls[0].type, static_cast<UINT>(MB_YESNO));
        EXPECT_TRUE(Stage.StageEquals(before)) << "No changes nothing";
        EXPECT_EQ(StageDoc.m_bModified, 0);
        boxes.answer = IDYES;
        SendMessageA(hwnd(), WM_COMMAND, r.id, 0);
        EXPECT_EQ(StageDoc.m_bModified, 1);
        EXPECT_EQ(StageDoc.m_History.UndoMask(0), r.mask);
        bool anyBlock = false, anyChara = false, anyItem = false;
        for (const cEdBlock& c : Stage.m_BlockLayer) anyBlock |= !c.IsEmpty();
        for (const cEdChara& c : Stage.m_CharaLayer) anyChara |= !c.IsEmpty();
        for (const cEdItem& c : Stage.m_ItemLayer) anyItem |= !c.IsEmpty();
        EXPECT_EQ(anyBlock, r.mask != kMaskBlock);
        EXPECT_EQ(anyChara, r.mask != kMaskChara);
        EXPECT_EQ(anyItem, r.mask != kMaskItem);
        EXPECT_FALSE(MenuGrayed(ID_STAGE_UNDO));
        EXPECT_TRUE(ButtonEnabled(ID_STAGE_UNDO));
        SendMessageA(hwnd(), WM_COMMAND, ID_STAGE_UNDO, 0);
        EXPECT_TRUE(Stage.StageEquals(before)) << r.id;
        EXPECT_FALSE(MenuGrayed(ID_STAGE_REDO));
        EXPECT_TRUE(ButtonEnabled(ID_STAGE_REDO));
    }
}

// The status bar's pixels in columns [from, to) as it has painted them (its window's surface), the
// rows between its top and bottom edges.
std::vector<COLORREF> StatusColumns(HWND bar, int from, int to) {
    std::vector<COLORREF> pixels;
    RECT r = {};
    GetClientRect(bar, &r);
    HDC dc = GetDC(bar);
    for (int y = 3; y < r.bottom - 2; ++y)
        for (int x = from; x < to; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(bar, dc);
    return pixels;
}

int PixelsOtherThan(const std::vector<COLORREF>& pixels, COLORREF face) {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](COLORREF c) { return c != face; }));
}

TEST_F(StageEditWindow, EnlargedFromItsSmallestSizeTheStatusBarShowsOneSizeGrip) {
    OpenSample();
    HWND bar = editor()->m_hStatusBar;
    ASSERT_NE(bar, nullptr);
    MINMAXINFO limits = {};
    SendMessageA(hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    ASSERT_GT(limits.ptMinTrackSize.x, 0);
    RECT before;
    GetWindowRect(hwnd(), &before);
    // Dragged to its smallest size, then back to a larger one; each size painted.
    SetWindowPos(hwnd(), nullptr, 0, 0, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(WindowManager);
    RECT small = {};
    GetClientRect(bar, &small);
    const int grip = GetSystemMetrics(SM_CXVSCROLL);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    // The grip as the small bar shows it, at its right end: something other than the face.
    ASSERT_GT(PixelsOtherThan(StatusColumns(bar, small.right - grip, small.right), face), 0)
        << "no grip seen at the right end of the small bar";
    SetWindowPos(hwnd(), nullptr, 0, 0, before.right - before.left, before.bottom - before.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(WindowManager);
    RECT large = {};
    GetClientRect(bar, &large);
    ASSERT_GT(large.right, small.right + 2 * grip);
    // Where the grip was is plain bar now; the grip is at the new right end.
    EXPECT_EQ(PixelsOtherThan(StatusColumns(bar, small.right - grip, small.right), face), 0)
        << "the old size grip stays drawn in the middle of the status bar";
    EXPECT_GT(PixelsOtherThan(StatusColumns(bar, large.right - grip, large.right), face), 0);
    // As the screen shows it, without painting anything again.
    RECT w;
    GetWindowRect(hwnd(), &w);
    vxtest::SaveScreenRect(w.left, w.top, w.right - w.left, w.bottom - w.top,
                           vxtest::ScreenshotDir() + "/stage_edit_window_enlarged.bmp");
}

TEST_F(StageEditWindow, PlacementComesBackToThePixelAfterRestarts) {
    OpenSample();
    // The user moved and resized the window.
    SetWindowPos(hwnd(), nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT w;
    GetWindowRect(hwnd(), &w);
    SetWindowPos(hwnd(), nullptr, 0, 0, (w.right - w.left) - 57, (w.bottom - w.top) - 31,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(WindowManager);
    RECT first, firstClient;
    GetWindowRect(hwnd(), &first);
    GetClientRect(hwnd(), &firstClient);
    for (int restart = 0; restart < 3; ++restart) {
        TearDown();  // the editor stores its placement when it goes
        const std::string config = vxtest::EditorTestFolder() + "\\e_data\\EditConfig.dat";
        ASSERT_EQ(EditConfig.Save(config.c_str()), 1);
        EditConfig = cEditConfig();
        ASSERT_EQ(EditConfig.Load(config.c_str()), 1);
        EXPECT_EQ(EditConfig.m_WindowPos[kPosStageEdit].m_bValid, 1);
        OpenSample();
        RECT r, c;
        GetWindowRect(hwnd(), &r);
        GetClientRect(hwnd(), &c);
        EXPECT_EQ(r.left, first.left) << restart;
        EXPECT_EQ(r.top, first.top) << restart;
        EXPECT_EQ(r.right, first.right) << restart;
        EXPECT_EQ(r.bottom, first.bottom) << restart;
        EXPECT_EQ(c.right, firstClient.right) << restart;
        EXPECT_EQ(c.bottom, firstClient.bottom) << restart;
    }
    EditConfig.m_WindowPos[kPosStageEdit] = cEditWindowPos();
}

TEST_F(StageEditWindow, WithoutAPlacementTheViewIsTheDefaultWhateverTheStoredBarHeights) {
    // Settings from another system: bars of other heights than this one measures.
    EditConfig.m_WindowPos[kPosStageEdit] = cEditWindowPos();
    EditConfig.m_ToolbarHeight = ToolbarRowHeight = 10;
    EditConfig.m_StatusBarHeight = StatusBarHeight = 45;
    OpenSample();
    EXPECT_NE(EditConfig.m_ToolbarHeight, 10);
    EXPECT_NE(EditConfig.m_StatusBarHeight, 45);
    EXPECT_EQ(ToolbarRowHeight, EditConfig.m_ToolbarHeight);
    EXPECT_EQ(editor()->m_View.width, 640);
    EXPECT_EQ(editor()->m_View.height, 480);
    RECT canvas;
    GetClientRect(editor()->m_Canvas.m_Ctrl.m_hWnd, &canvas);
    EXPECT_EQ(canvas.right, 640);
    EXPECT_EQ(canvas.bottom, 480);
    // The view starts below the toolbar and ends above the scroll bar and the status bar.
    RECT toolbar, status, client;
    GetWindowRect(editor()->m_hToolbar, &toolbar);
    GetWindowRect(editor()->m_hStatusBar, &status);
    GetClientRect(hwnd(), &client);
    EXPECT_EQ(editor()->m_View.top, toolbar.bottom - toolbar.top);
    EXPECT_EQ(client.bottom, editor()->m_View.top + 480 + GetSystemMetrics(SM_CYHSCROLL) + (status.bottom - status.top));
    EditConfig.m_WindowPos[kPosStageEdit] = cEditWindowPos();
}

TEST_F(StageEditWindow, RebuildKeepsTheModifiedFlags) {
    OpenSample();
    StageDoc.m_bCommonModified = 1;
    StageDoc.m_bWorldMapModified = 1;
    StageDoc.m_Layer = 2;
    HWND old = hwnd();
    editor()->Rebuild(1);
    ASSERT_TRUE(PumpUntil(WindowManager, [&] { return g_CurrentEditor && hwnd() && hwnd() != old; }));
    EXPECT_EQ(StageDoc.m_bModified, 1);
    EXPECT_EQ(StageDoc.m_bCommonModified, 1);
    EXPECT_EQ(StageDoc.m_bWorldMapModified, 1);
    EXPECT_EQ(StageDoc.m_bOpen, 1);
    EXPECT_EQ(StageDoc.m_Path, "data\\stg4\\Sample.stg4_511");
    EXPECT_EQ(StageDoc.m_Layer, 0);
    // Close: after the two save questions (answered No), an empty, unopened stage, a black view
    // and the bare title.
    BoxRecorder boxes;
    boxes.answer = IDNO;
    old = hwnd();
    SendMessageA(hwnd(), WM_COMMAND, ID_STAGE_CLOSE, 0);
    ASSERT_TRUE(PumpUntil(WindowManager, [&] { return g_CurrentEditor && hwnd() && hwnd() != old; }));
    ASSERT_EQ(boxes.calls.size(), 2u);
    for (const MessageBoxCall& c : boxes.calls) EXPECT_EQ(c.caption, "保存確認");
    EXPECT_EQ(StageDoc.m_bOpen, 0);
    EXPECT_EQ(StageDoc.m_bModified, 0);
    EXPECT_EQ(StageDoc.m_bCommonModified, 1);
    EXPECT_EQ(Title(), "Verdanix4");
    EXPECT_EQ(ViewPixel(100, 100), RGB(0, 0, 0));
    EXPECT_EQ(Stage.m_Width, 20);
    // Every stage-only toolbar button follows its menu item.
    for (int id : {ID_STAGE_SAVE, ID_STAGE_UNDO, ID_STAGE_REDO, ID_TOOLBAR_LAYER_BLOCK, ID_TOOLBAR_LAYER_CHARA,
                   ID_TOOLBAR_LAYER_ITEM, ID_TOOLBAR_TESTPLAY})
        EXPECT_FALSE(ButtonEnabled(id)) << id;
}

}  // namespace
