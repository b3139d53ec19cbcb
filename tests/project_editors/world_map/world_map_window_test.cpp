// The world-map editor under Wine, opened through the main window's command and driven by the
// messages a user's actions give: the windows and dialogs on screen, events placed, edited, cut,
// copied and pasted, the close question with its three answers and a failing save, the settings
// dialog and the event dialog's rules.
#include "tests/common/full_disk.h"
#include "tests/common/held_file.h"
#include "tests/common/real_box.h"
#include "tests/project_editors/world_map/world_map_fixture.h"

using namespace vxtest;

namespace {

class WorldMapWindow : public WorldMapTest {};

TEST_F(WorldMapWindow, OpensInFrontWithItsPalettesAndDialogs) {
    OpenMap();
    EXPECT_EQ(g_FrontEditor, 1);
    EXPECT_TRUE(IsWindowVisible(mapWnd()));
    EXPECT_EQ(StageWindowsShown(), 0);  // the stage editor is hidden while the map is open
    ASSERT_NE(map()->m_lpChipPalette, nullptr);
    EXPECT_EQ(map()->m_lpEventPalette, nullptr);
    EXPECT_TRUE(IsWindowVisible(map()->m_lpChipPalette->m_hWnd));
    EXPECT_EQ(StageDoc.m_bWorldMapModified, 0);
    EXPECT_EQ(WorldMapEditState.m_PaletteMode, 0);
    char caption[64] = "";
    GetWindowTextA(mapWnd(), caption, sizeof caption);
    EXPECT_STREQ(caption, "ワールドマップ");
    // The view shows the 20 x 15 map of chip 0 under a white grid, and the status bar names the
    // cell under the pointer. The fixture's move of the display's pointer to the screen's corner
    // does not always take (it stayed over the view, and the display's report of it there named
    // its cell): the pointer is put on a cell of the test's own, with no message handled before
    // the check.
    EXPECT_EQ(map()->m_View.width, 640);
    EXPECT_EQ(map()->m_View.height, 480);
    Send(WM_MOUSEMOVE, 0, 7, 3);
    map()->Draw();
    EXPECT_EQ(CellCentre(5, 5), ChipColour(0));
    EXPECT_EQ(MapPixel(64, 100), RGB(255, 255, 255));
    EXPECT_EQ(StatusText(map()->m_hStatusBar), "座標 (7,3)");
    SaveScreenshot(mapWnd(), "world_map_window");
    SaveScreenshot(map()->m_lpChipPalette->m_hWnd, "world_chip_palette");

    // The event palette replaces the chip palette; Space goes back.
    Command(ID_WM_TOOLBAR_EVENTS);
    Pump(WindowManager);
    ASSERT_NE(map()->m_lpEventPalette, nullptr);
    EXPECT_EQ(map()->m_lpChipPalette, nullptr);
    EXPECT_EQ(WorldMapEditState.m_PaletteMode, 1);
    EXPECT_TRUE(GetMenuState(map()->m_hMenu, ID_WM_EVENT_MODE, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(SendMessageA(map()->m_hToolbar, TB_ISBUTTONCHECKED, ID_WM_TOOLBAR_EVENTS, 0));
    // Opening the event palette takes its row as the pick and counts as a change.
    EXPECT_EQ(StageDoc.m_bWorldMapModified, 1);
    EXPECT_EQ(WorldMapEditState.m_Picked, 0);
    HWND list = GetDlgItem(map()->m_lpEventPalette->m_hWnd, IDC_WM_EVENT_LIST);
    char row[128] = "";
    SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
    EXPECT_STREQ(row, "1 デフォルト");
    SaveScreenshot(map()->m_lpEventPalette->m_hWnd, "world_event_palette");
    SendMessageA(mapWnd(), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(WorldMapEditState.m_PaletteMode, 0);
    ASSERT_NE(map()->m_lpChipPalette, nullptr);

    // Both dialogs, seen and cancelled.
    {
        EveryModal shot("ワールドマップの設定", [](HWND d) {
            SaveScreenshot(d, "world_map_setting_dialog");
            ClickButton(d, IDC_WM_CANCEL);
        });
        Command(ID_WM_SETTINGS);
        EXPECT_EQ(shot.Count(), 1);
    }
    EXPECT_TRUE(IsWindowVisible(mapWnd()));
    EXPECT_TRUE(IsWindowEnabled(mapWnd()));
    {
        EveryModal shot("イベント", [](HWND d) {
            SaveScreenshot(d, "world_event_dialog");
            ClickButton(d, IDC_WM_CANCEL);
        });
        Send(WM_MOUSEMOVE, 0, 4, 4);
        map()->PreparePopup();
        Command(ID_WM_POPUP_NEW);
        EXPECT_EQ(shot.Count(), 1);
    }
    EXPECT_TRUE(WorldMap.m_Events.Empty());
    EXPECT_EQ(StageWindowsShown(), 0);

    // Closing puts the stage editor back in front.
    BoxRecorder no;
    no.answer = IDNO;
    SendMessageA(mapWnd(), WM_CLOSE, 0, 0);
    Pump(WindowManager);
    EXPECT_EQ(g_FrontEditor, 0);
    EXPECT_TRUE(IsWindowVisible(hwnd()));
    EXPECT_TRUE(IsWindowEnabled(hwnd()));
    EXPECT_TRUE(EditConfig.m_WindowPos[kPosWorldMap].m_bValid);
    EXPECT_TRUE(EditConfig.m_WindowPos[kPosWorldMapChip].m_bValid);
    EXPECT_TRUE(EditConfig.m_WindowPos[kPosWorldMapEvent].m_bValid);
}

TEST_F(WorldMapWindow, PlacingWithTheDialogOpensOneDialogPerPressAndOnlyOkPlaces) {
    OpenMap();
    Command(ID_WM_TOOLBAR_EVENTS);
    ASSERT_EQ(WorldMapEditState.m_Picked, 0);
    {
        EveryModal cancel("イベント", [](HWND d) { ClickButton(d, IDC_WM_CANCEL); });
        Send(WM_LBUTTONDOWN, MK_LBUTTON, 3, 3);
        for (int x = 4; x < 8; ++x) Send(WM_MOUSEMOVE, MK_LBUTTON, x, 3);
        Send(WM_LBUTTONUP, 0, 7, 3);
        EXPECT_EQ(cancel.Count(), 1);
    }
    EXPECT_TRUE(WorldMap.m_Events.Empty());
    EXPECT_FALSE(WorldMapEditState.CanUndo());
    {
        EveryModal ok("イベント", [](HWND d) {
            SetDlgItemTextA(d, IDC_WE_WORLD_NAME, "はじまり");
            ClickButton(d, IDC_WM_OK);
        });
        LeftClick(5, 6);
        EXPECT_EQ(ok.Count(), 1);
    }
    ASSERT_EQ(WorldMap.m_Events.Size(), 1u);
    const cEdWorldEvent& e = WorldMap.m_Events.At(0);
    EXPECT_EQ(e.m_X, 5);
    EXPECT_EQ(e.m_Y, 6);
    EXPECT_EQ(e.m_Name, "デフォルト");
    EXPECT_EQ(e.m_Pages.At(0).m_WorldNo, 1);  // numbered automatically
    EXPECT_EQ(e.m_Pages.At(0).m_WorldName, "はじまり");
    EXPECT_TRUE(WorldMapEditState.CanUndo());
    Command(ID_SHORTCUT_UNDO);
    EXPECT_TRUE(WorldMap.m_Events.Empty());

    // Without the dialog a held move places on every cell it crosses.
    EditConfig.m_bEditBeforePlacing = 0;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 1, 1);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 2, 1);
    Send(WM_LBUTTONUP, 0, 2, 1);
    ASSERT_EQ(WorldMap.m_Events.Size(), 2u);
    EXPECT_EQ(WorldMap.m_Events.At(0).m_Pages.At(0).m_WorldNo, 1);
    EXPECT_EQ(WorldMap.m_Events.At(1).m_Pages.At(0).m_WorldNo, 2);

    // "配置済みなら編集": a press on a placed event edits it in place.
    EditConfig.m_bEditPlacedEvent = 1;
    {
        EveryModal edit("イベント", [](HWND d) {
            SetDlgItemTextA(d, IDC_WE_NAME, "城");
            ClickButton(d, IDC_WM_OK);
        });
        LeftClick(2, 1);
        EXPECT_EQ(edit.Count(), 1);
    }
    ASSERT_EQ(WorldMap.m_Events.Size(), 2u);
    EXPECT_EQ(WorldMap.FindEventAt(2, 1)->m_Name, "城");
}

TEST_F(WorldMapWindow, PopupOnAnEmptyCellOffersNewAndPasteOfACopiedDefinitionPlacesItEqual) {
    cEdWorldEvent def;
    def.m_Name = "塔";
    def.m_Pages.At(0).m_Graphic = 2;
    def.m_Pages.At(0).m_WorldNo = 7;
    def.m_Pages.At(0).m_StartStage = "data\\stg4\\Tower.stg4_511";
    WorldMap.m_Templates.PushBack(def);
    EditConfig.m_bAutoWorldNumber = 0;
    OpenMap();
    Command(ID_WM_TOOLBAR_EVENTS);
    Send(WM_MOUSEMOVE, 0, 6, 2);
    HMENU popup = map()->PreparePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(PopupGrayed(popup, ID_WM_POPUP_NEW));
    for (int id : {ID_WM_POPUP_EDIT, ID_WM_POPUP_CUT, ID_WM_POPUP_COPY, ID_WM_POPUP_DELETE, ID_WM_POPUP_PASTE})
        EXPECT_TRUE(PopupGrayed(popup, id)) << id;
    Command(ID_WM_POPUP_COPY);  // nothing under the popup: only the flag
    WorldMapEditState.m_bClipboard = 0;

    // Copy definition 2 in the palette's list.
    cWorldEventPalette* palette = map()->m_lpEventPalette;
    palette->List().SelectOnly(1, 1);
    SendMessageA(palette->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_WM_EVENT_LIST, LBN_SELCHANGE), 0);
    SetFocus(GetDlgItem(palette->m_hWnd, IDC_WM_EVENT_LIST));  // as the right click that opens its popup
    EXPECT_EQ(WorldMapEditState.m_Picked, 1);
    SendMessageA(palette->m_hWnd, WM_COMMAND, ID_WM_POPUP_COPY, 0);
    EXPECT_EQ(WorldMapEditState.m_bClipboard, 1);

    Send(WM_MOUSEMOVE, 0, 6, 2);
    popup = map()->PreparePopup();
    EXPECT_FALSE(PopupGrayed(popup, ID_WM_POPUP_PASTE));
    EXPECT_TRUE(PopupGrayed(popup, ID_WM_POPUP_EDIT));
    Command(ID_WM_POPUP_PASTE);
    ASSERT_EQ(WorldMap.m_Events.Size(), 1u);
    cEdWorldEvent expected = def;
    expected.m_X = 6;
    expected.m_Y = 2;
    EXPECT_EQ(RecordEquals(WorldMap.m_Events.At(0), expected), 1);
    EXPECT_EQ(RecordEquals(WorldMap.m_Events.At(0).m_Pages.At(0), def.m_Pages.At(0)), 1);
    EXPECT_EQ(CursorCells.Count(), 1u);

    // On the event: every item; cut takes it off the map into both clipboards.
    popup = map()->PreparePopup();
    for (int id : {ID_WM_POPUP_NEW, ID_WM_POPUP_EDIT, ID_WM_POPUP_CUT, ID_WM_POPUP_COPY, ID_WM_POPUP_DELETE,
                   ID_WM_POPUP_PASTE})
        EXPECT_FALSE(PopupGrayed(popup, id)) << id;
    Command(ID_WM_POPUP_CUT);
    EXPECT_TRUE(WorldMap.m_Events.Empty());
    ASSERT_EQ(palette->List().Clipboard().size(), 1u);
    EXPECT_EQ(palette->List().Clipboard().front().m_Name, "塔");
    Command(ID_SHORTCUT_UNDO);
    EXPECT_EQ(WorldMap.m_Events.Size(), 1u);
    map()->PreparePopup();
    Command(ID_WM_POPUP_DELETE);
    EXPECT_TRUE(WorldMap.m_Events.Empty());
}

TEST_F(WorldMapWindow, EventsAreDrawnAsIconsWithTheirWorldNumbers) {
    cEdWorldEvent numbered, plain, road;
    numbered.m_Pages.At(0).m_Graphic = 1;
    numbered.m_Pages.At(0).m_WorldNo = 5;
    plain.m_Pages.At(0).m_Graphic = 1;
    plain.m_Pages.At(0).m_WorldNo = 0;
    road.m_Pages.At(0).m_Type = 1;
    road.m_Pages.At(0).m_Graphic = 2;
    road.m_Pages.At(0).m_WorldNo = 0;
    cEdWorldEvent outside = plain;
    outside.m_Pages.At(0).m_Graphic = 40;  // past the sheet: no icon
    WorldMap.PlaceEvent(numbered, 2, 2);
    WorldMap.PlaceEvent(plain, 4, 2);
    WorldMap.PlaceEvent(road, 6, 2);
    WorldMap.PlaceEvent(outside, 8, 2);
    OpenMap();
    map()->Draw();
    auto icon = [&](int cx, int cy, int dx, int dy) { return MapPixel(cx * 32 + 15 + dx, cy * 32 + 1 + dy); };
    EXPECT_EQ(icon(2, 2, 2, 13), IndexColour(IconPixel(1, 0)));
    EXPECT_EQ(icon(4, 2, 2, 13), IndexColour(IconPixel(1, 1)));
    EXPECT_EQ(icon(6, 2, 2, 13), IndexColour(IconPixel(2, 1)));
    EXPECT_EQ(icon(8, 2, 8, 8), ChipColour(0));
    // The yellow frame.
    EXPECT_EQ(icon(2, 2, 0, 0), RGB(255, 255, 0));
    // White digits only where a world has a number.
    auto whiteIn = [&](int cx) {
        int white = 0;
        for (int y = 2 * 32 + 2; y < 2 * 32 + 15; ++y)
            for (int x = cx * 32 + 17; x < cx * 32 + 31; ++x) white += MapPixel(x, y) == RGB(255, 255, 255);
        return white;
    };
    EXPECT_GT(whiteIn(2), 0);
    EXPECT_EQ(whiteIn(4), 0);
    EXPECT_EQ(whiteIn(6), 0);
    SaveScreenshot(mapWnd(), "world_map_events");
}

TEST_F(WorldMapWindow, CloseYesSavesNoRestoresCancelKeeps) {
    OpenMap();
    // Cancel: window and edits stay.
    LeftClick(3, 3);
    WorldMap.m_Cells.At(WorldMap.CellIndex(3, 3)) = 7;
    {
        BoxRecorder cancel;
        cancel.answer = IDCANCEL;
        SendMessageA(mapWnd(), WM_CLOSE, 0, 0);
        ASSERT_EQ(cancel.calls.size(), 1u);
        EXPECT_EQ(cancel.calls[0].caption, "保存確認");
        EXPECT_EQ(cancel.calls[0].text, "ワールドマップが変更された可能性があります。\n保存しますか？");
    }
    ASSERT_TRUE(IsWindow(mapWnd()));
    EXPECT_EQ(CellAt(3, 3), 7);
    // Yes: the file holds the edit.
    {
        BoxRecorder yes;
        yes.answer = IDYES;
        SendMessageA(mapWnd(), WM_CLOSE, 0, 0);
        EXPECT_EQ(yes.calls.size(), 1u);
    }
    EXPECT_EQ(map()->m_hWnd, nullptr);
    std::vector<int32_t> cells;
    int32_t width, shift;
    ASSERT_TRUE(ReadFileCells(FileBytes(kFile), &cells, &width, &shift));
    EXPECT_EQ(width, 20);
    EXPECT_EQ(cells.at((3u << shift) + 3), 7);

    // No: the map is the file again, chips and events alike.
    SendMessageA(hwnd(), WM_COMMAND, ID_WORLD_MAP, 0);
    ASSERT_TRUE(IsWindow(mapWnd()));
    const cEdWorldMap saved = WorldMap;
    LeftClick(9, 9);
    WorldMap.m_Cells.At(WorldMap.CellIndex(9, 9)) = 4;
    WorldMap.PlaceEvent(WorldMap.m_Templates.At(0), 1, 1);
    {
        BoxRecorder no;
        no.answer = IDNO;
        SendMessageA(mapWnd(), WM_CLOSE, 0, 0);
    }
    cEdWorldMap file;
    ASSERT_EQ(file.Load(kFile), 1);
    EXPECT_EQ(WorldMap.m_Cells.Std(), file.m_Cells.Std());
    EXPECT_EQ(WorldMap.m_Cells.Std(), saved.m_Cells.Std());
    EXPECT_TRUE(WorldMap.m_Events.Empty());
    EXPECT_EQ(StageDoc.m_bWorldMapModified, 0);
}

// Closing the program while a changed world map is open asks about the map after the exit
// question: Cancel keeps the program, the map and its edit; Yes saves the map before the end.
TEST_F(WorldMapWindow, ClosingTheProgramAsksAboutAChangedWorldMap) {
    OpenMap();
    LeftClick(4, 4);
    WorldMap.m_Cells.At(WorldMap.CellIndex(4, 4)) = 6;
    StageDoc.m_bWorldMapModified = 1;
    std::vector<std::string> captions;
    int mapAnswer = IDCANCEL;
    SetMessageBoxHandler([&](const MessageBoxCall& c) {
        captions.push_back(c.caption);
        return c.caption == "保存確認" ? mapAnswer : IDYES;
    });
    SendMessageA(g_MainWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(captions, (std::vector<std::string>{"終了確認", "保存確認"}));
    EXPECT_TRUE(IsWindow(g_MainWnd));
    ASSERT_NE(map(), nullptr);
    EXPECT_TRUE(IsWindow(map()->m_hWnd));
    EXPECT_EQ(StageDoc.m_bWorldMapModified, 1);
    EXPECT_EQ(CellAt(4, 4), 6);

    mapAnswer = IDYES;
    SendMessageA(g_MainWnd, WM_CLOSE, 0, 0);
    SetMessageBoxHandler(nullptr);
    EXPECT_FALSE(IsWindow(g_MainWnd));
    std::vector<int32_t> cells;
    int32_t width, shift;
    ASSERT_TRUE(ReadFileCells(FileBytes(kFile), &cells, &width, &shift));
    EXPECT_EQ(cells.at((4u << shift) + 4), 6);
}

TEST_F(WorldMapWindow, NoRestoresTheOpeningStateWithItsPictureWhenTheFileIsGone) {
    ASSERT_TRUE(DeleteFileA(kFile));
    WorldMap.m_Cells.At(WorldMap.CellIndex(2, 2)) = 3;
    OpenMap();
    const cEdWorldMap opening = WorldMap;
    const std::string picture = GraphicParams[kGraphicWorldBack].path;
    // A new background picture through the settings dialog, and a chip edit.
    {
        EveryModal settings("ワールドマップの設定", [](HWND d) {
            SetDlgItemTextA(d, IDC_WS_IMAGE, "bmp\\Block.bmp");
            ClickButton(d, IDC_WM_OK);
        });
        Command(ID_WM_SETTINGS);
        ASSERT_EQ(settings.Count(), 1);
    }
    EXPECT_EQ(WorldMap.m_BackImage, "bmp\\Block.bmp");
    EXPECT_STREQ(GraphicParams[kGraphicWorldBack].path, "bmp\\Block.bmp");
    EXPECT_EQ(CommonGraphics[kGraphicWorldBack].Width(), 64);
    LeftClick(2, 2);
    {
        BoxRecorder no;
        no.answer = IDNO;
        SendMessageA(mapWnd(), WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(WorldMap.m_Cells.Std(), opening.m_Cells.Std());
    EXPECT_EQ(WorldMap.m_BackImage, opening.m_BackImage);
    EXPECT_EQ(GraphicParams[kGraphicWorldBack].path, picture);
    EXPECT_TRUE(CommonGraphics[kGraphicWorldBack].IsEmpty() || CommonGraphics[kGraphicWorldBack].Width() != 64);
    EXPECT_EQ(GetFileAttributesA(kFile), INVALID_FILE_ATTRIBUTES);
}

TEST_F(WorldMapWindow, AFailedSaveIsReportedWithTheReasonKeepsTheFlagAndTheWindowAndAsksAgain) {
    OpenMap();
    for (SaveBlock how : {SaveBlock::kReadOnly, SaveBlock::kFullDisk}) {
        if (!map()->m_hWnd) {  // closed at the end of the case before
            SendMessageA(hwnd(), WM_COMMAND, ID_WORLD_MAP, 0);
            Pump(WindowManager);
            ASSERT_TRUE(map()->m_hWnd && IsWindow(map()->m_hWnd));
        }
        const std::vector<unsigned char> before = FileBytes(kFile);
        BlockedSave blocked(how, kFile);
        SCOPED_TRACE(blocked.Name());
        ASSERT_TRUE(blocked.Made());
        const std::string want = "data\\WorldMap.dat の保存に失敗しました！\n" + std::string(blocked.Reason());
        LeftClick(1, 1);
        WorldMap.m_Cells.At(WorldMap.CellIndex(1, 1)) = how == SaveBlock::kReadOnly ? 8 : 9;
        {
            const std::vector<RealBoxSeen> shown = ShowRealBoxes([&] { Command(ID_SHORTCUT_SAVE); }, [&](HWND box) {
                SaveScreenshot(box, std::string("world_map_not_saved_") + blocked.Name());
            });
            ASSERT_EQ(shown.size(), 1u);
            const RealBoxSeen& seen = shown[0];
            EXPECT_EQ(seen.text, want);
            EXPECT_EQ(seen.caption, "エラー");
        }
        BoxRecorder boxes;
        boxes.answer = IDOK;
        Command(ID_SHORTCUT_SAVE);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].caption, "エラー");
        EXPECT_EQ(boxes.calls[0].text, want);
        EXPECT_EQ(boxes.calls[0].owner, mapWnd());
        EXPECT_EQ(StageDoc.m_bWorldMapModified, 1);
        boxes.answer = IDYES;
        SendMessageA(mapWnd(), WM_CLOSE, 0, 0);
        ASSERT_EQ(boxes.calls.size(), 3u);
        EXPECT_EQ(boxes.calls[1].caption, "保存確認");
        EXPECT_EQ(boxes.calls[2].text, want);
        EXPECT_TRUE(IsWindow(mapWnd()));
        EXPECT_EQ(StageDoc.m_bWorldMapModified, 1);
        SendMessageA(mapWnd(), WM_CLOSE, 0, 0);
        EXPECT_EQ(boxes.calls.size(), 5u);
        EXPECT_EQ(boxes.calls[3].caption, "保存確認");
        EXPECT_EQ(FileBytes(kFile), before);
        // Writable again: Yes saves and closes.
        blocked.Release();
        SendMessageA(mapWnd(), WM_CLOSE, 0, 0);
        EXPECT_EQ(map()->m_hWnd, nullptr);
        EXPECT_NE(FileBytes(kFile), before);
    }
}

// The world map file was held by another program at start (sharing deletion only): the window
// showed the built-in stand-in. A save never writes over the author's map: while it is held the
// save is refused with why and the map stays modified; once it can be read the save reads it, the
// window shows it without the stand-in's history, and nothing is written.
TEST_F(WorldMapWindow, ASaveOverAFileTheStartCouldNotReadReadsItAgainAndNeverWritesOverIt) {
    {
        cEdWorldMap mine;
        mine.SetSize(30, 20);
        ASSERT_EQ(mine.Save(kFile), 1);
    }
    const std::vector<unsigned char> before = FileBytes(kFile);
    HeldFile held(kFile, FILE_SHARE_DELETE);
    ASSERT_TRUE(held.Held());
    UnreadAtStart unread(kFile, [](const char* p) { return WorldMap.Load(p); });
    OpenMap();
    ASSERT_NE(WorldMap.m_Width, 30);  // the stand-in
    LeftClick(1, 1);
    EXPECT_EQ(OnlyBoxText([&] { Command(ID_SHORTCUT_SAVE); }),
              "data\\WorldMap.dat は読み込めないため（他のプログラムが使用中です）、保存しませんでした。\n"
              "上書きすると元の内容が失われます。読み込めるようにしてから、もう一度保存してください。");
    EXPECT_EQ(StageDoc.m_bWorldMapModified, 1);
    held.Release();
    EXPECT_EQ(FileBytes(kFile), before);
    EXPECT_EQ(OnlyBoxText([&] { Command(ID_SHORTCUT_SAVE); }),
              "起動時に読み込めなかった data\\WorldMap.dat が読み込めるようになったため、読み込み直しました。\n"
              "それまでの代わりのデータに行った変更は保存していません。");
    EXPECT_EQ(WorldMap.m_Width, 30);
    EXPECT_EQ(StageDoc.m_bWorldMapModified, 0);
    EXPECT_EQ(WorldMapEditState.CanUndo(), 0);
    // Closed as it is: nothing to ask, nothing written.
    BoxRecorder none;
    SendMessageA(mapWnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(none.calls.empty());
    EXPECT_EQ(map()->m_hWnd, nullptr);
    EXPECT_EQ(FileBytes(kFile), before);
    EXPECT_EQ(WorldMap.m_Width, 30);
}

TEST_F(WorldMapWindow, SettingsResizeKeepChipsClampTheStartAndDropOutsideEvents) {
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) WorldMap.m_Cells.At(WorldMap.CellIndex(x, y)) = (x * 3 + y) % 10;
    const cEdWorldMap original = WorldMap;
    OpenMap();
    LeftClick(0, 0);  // one undo step that the settings drop
    WorldMap.m_Cells.At(0) = original.m_Cells.At(0);
    ASSERT_TRUE(WorldMapEditState.CanUndo());
    auto applySettings = [&](const char* width, const char* height, const char* colour) {
        EveryModal settings("ワールドマップの設定", [=](HWND d) {
            SetDlgItemTextA(d, IDC_WS_WIDTH, width);
            SetDlgItemTextA(d, IDC_WS_HEIGHT, height);
            if (colour) SetDlgItemTextA(d, IDC_WS_COLOR, colour);
            ClickButton(d, IDC_WM_OK);
        });
        Command(ID_WM_SETTINGS);
        return settings.Count();
    };
    ASSERT_EQ(applySettings("33", "40", "300"), 1);
    EXPECT_EQ(WorldMap.m_Width, 33);
    EXPECT_EQ(WorldMap.m_Height, 40);
    EXPECT_EQ(WorldMap.m_Pitch, 64);
    EXPECT_EQ(WorldMap.m_BackColor, 207);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_EQ(CellAt(x, y), (x * 3 + y) % 10) << x << "," << y;
    EXPECT_EQ(CellAt(32, 39), 0);
    EXPECT_FALSE(WorldMapEditState.CanUndo());
    EXPECT_EQ(StageDoc.m_bWorldMapModified, 1);
    EXPECT_EQ(map()->HBar().GetPos(), 0);

    WorldMap.m_StartX = 30;
    WorldMap.m_StartY = 35;
    cEdWorldEvent e;
    WorldMap.PlaceEvent(e, 25, 5);
    WorldMap.PlaceEvent(e, 3, 3);
    WorldMap.PlaceEvent(e, 10, 20);
    ASSERT_EQ(applySettings("20", "15", nullptr), 1);
    EXPECT_EQ(WorldMap.m_StartX, 19);
    EXPECT_EQ(WorldMap.m_StartY, 14);
    Command(ID_SHORTCUT_SAVE);
    cEdWorldMap file;
    ASSERT_EQ(file.Load(kFile), 1);
    ASSERT_EQ(file.m_Events.Size(), 1u);
    EXPECT_EQ(file.m_Events.At(0).m_X, 3);
    EXPECT_EQ(file.m_StartX, 19);
    EXPECT_EQ(file.m_BackColor, 207);
    EXPECT_EQ(file.m_Cells.Std(), original.m_Cells.Std());
}

// A map larger than the dialog makes (the files allow it): OK after a change of the colour alone
// keeps every cell, event, start position and undo step; a changed size still resizes.
TEST_F(WorldMapWindow, SettingsOfALargeMapResizeOnlyWhenTheSizeChanged) {
    ASSERT_EQ(WorldMap.SetSize(300, 200), 1);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) WorldMap.m_Cells.At(WorldMap.CellIndex(x, y)) = (x * 7 + y) % 10;
    WorldMap.m_StartX = 280;
    WorldMap.m_StartY = 190;
    cEdWorldEvent e;
    e.m_Name = "遠く";
    WorldMap.PlaceEvent(e, 299, 199);
    WorldMap.PlaceEvent(e, 250, 20);
    WorldMap.PlaceEvent(e, 3, 160);
    ASSERT_EQ(WorldMap.Save(kFile), 1);
    OpenMap();
    LeftClick(0, 0);  // one undo step
    ASSERT_TRUE(WorldMapEditState.CanUndo());
    WorldMap.m_Cells.At(0) = 0;
    cEdWorldMap expected = WorldMap;
    expected.m_BackColor = 100;

    std::string shown[4];
    auto applySettings = [&](const char* width, const char* colour) {
        EveryModal settings("ワールドマップの設定", [&](HWND d) {
            shown[0] = GetWindowString(GetDlgItem(d, IDC_WS_WIDTH));
            shown[1] = GetWindowString(GetDlgItem(d, IDC_WS_HEIGHT));
            shown[2] = GetWindowString(GetDlgItem(d, IDC_WS_START_X));
            shown[3] = GetWindowString(GetDlgItem(d, IDC_WS_START_Y));
            if (!width) SaveScreenshot(d, "world_map_setting_large_map");
            if (width) SetDlgItemTextA(d, IDC_WS_WIDTH, width);
            if (colour) SetDlgItemTextA(d, IDC_WS_COLOR, colour);
            ClickButton(d, IDC_WM_OK);
        });
        Command(ID_WM_SETTINGS);
        return settings.Count();
    };
    ASSERT_EQ(applySettings(nullptr, "100"), 1);
    // The dialog showed the map's own size and start.
    EXPECT_EQ(shown[0], "300");
    EXPECT_EQ(shown[1], "200");
    EXPECT_EQ(shown[2], "280");
    EXPECT_EQ(shown[3], "190");
    EXPECT_EQ(RecordEquals(WorldMap, expected), 1);
    EXPECT_EQ(WorldMap.m_Events.Size(), 3u);
    EXPECT_TRUE(WorldMapEditState.CanUndo()) << "the undo steps still fit the map";
    EXPECT_EQ(StageDoc.m_bWorldMapModified, 1);
    // Saved: the file is the one before but for the colour.
    Command(ID_SHORTCUT_SAVE);
    ASSERT_EQ(expected.Save("data\\expected.dat"), 1);
    EXPECT_EQ(FileBytes(kFile), FileBytes("data\\expected.dat"));
    DeleteFileA("data\\expected.dat");

    // A changed width resizes: what lies beyond goes, the start is pulled in, the undo steps go.
    ASSERT_EQ(applySettings("250", nullptr), 1);
    EXPECT_EQ(WorldMap.m_Width, 250);
    EXPECT_EQ(WorldMap.m_Height, 200);
    EXPECT_EQ(WorldMap.m_StartX, 249);
    EXPECT_EQ(WorldMap.m_StartY, 190);
    ASSERT_EQ(WorldMap.m_Events.Size(), 1u);
    EXPECT_EQ(WorldMap.m_Events.At(0).m_X, 3);
    for (int y : {0, 199})
        for (int x : {1, 249}) EXPECT_EQ(CellAt(x, y), (x * 7 + y) % 10) << x << "," << y;
    EXPECT_FALSE(WorldMapEditState.CanUndo());
}

TEST_F(WorldMapWindow, InsertThenCancelOnAnEmptyDefinitionListLeavesTheListAndTheFileAsTheyWere) {
    WorldMap.m_Templates.Clear();
    ASSERT_EQ(WorldMap.Save(kFile), 1);
    const std::vector<unsigned char> before = FileBytes(kFile);
    OpenMap();
    Command(ID_WM_TOOLBAR_EVENTS);
    Pump(WindowManager);
    cWorldEventPalette* palette = map()->m_lpEventPalette;
    ASSERT_NE(palette, nullptr);
    HWND list = GetDlgItem(palette->m_hWnd, IDC_WM_EVENT_LIST);
    // The button, the popup's "新規挿入" and Ctrl+I alike.
    for (int command : {IDC_WM_INSERT, ID_WM_POPUP_INSERT, ID_LIST1_INSERT}) {
        SCOPED_TRACE(command);
        {
            EveryModal dlg("イベント", [](HWND d) { ClickButton(d, IDC_WM_CANCEL); });
            SendMessageA(palette->m_hWnd, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED),
                         command == IDC_WM_INSERT ? reinterpret_cast<LPARAM>(GetDlgItem(palette->m_hWnd, command)) : 0);
            ASSERT_EQ(dlg.Count(), 1);
        }
        EXPECT_TRUE(WorldMap.m_Templates.Empty());
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1) << "the end row only";
        EXPECT_EQ(WorldMapEditState.m_Picked, -1);
        EXPECT_EQ(WorldMapEditState.m_BrushWidth, 0);
    }
    Command(ID_SHORTCUT_SAVE);
    EXPECT_EQ(FileBytes(kFile), before);
}

TEST_F(WorldMapWindow, EventDialogRulesPagesAndCancel) {
    cEdWorldEvent def;
    def.m_Name = "橋";
    def.m_Pages.At(0).m_WorldNo = 12;
    def.m_Pages.At(0).m_Variable = 3;
    WorldMap.m_Templates.At(0) = def;
    OpenMap();
    Command(ID_WM_TOOLBAR_EVENTS);
    cWorldEventPalette* palette = map()->m_lpEventPalette;
    ASSERT_NE(palette, nullptr);
    HWND paletteWnd = palette->m_hWnd;
    struct Seen {
        bool worldEnabled = true, numberEnabled = true, valueEnabled = false;
        int number = -1, pages = 0, pagesAfterDelete = 0, stageShown = -1;
        std::string row;
    } seen;
    // A road: no world number, the world fields grey; the last page stays; OK stores.
    {
        EveryModal dlg("イベント", [&](HWND d) {
            seen.stageShown = StageWindowsShown();
            SaveScreenshot(d, "world_event_dialog_page");
            seen.valueEnabled = IsWindowEnabled(GetDlgItem(d, IDC_WE_VALUE)) != 0;
            SendDlgItemMessageA(d, IDC_WE_TYPE, CB_SETCURSEL, 1, 0);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_WE_TYPE, CBN_SELCHANGE), 0);
            seen.worldEnabled = IsWindowEnabled(GetDlgItem(d, IDC_WE_WORLD_NAME)) != 0;
            seen.numberEnabled = IsWindowEnabled(GetDlgItem(d, IDC_WE_WORLD_NO)) != 0;
            char text[32] = "";
            GetDlgItemTextA(d, IDC_WE_WORLD_NO, text, sizeof text);
            seen.number = atoi(text);
            char row[64] = "";
            SendDlgItemMessageA(d, IDC_WE_PAGES, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
            seen.row = row;
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_WM_DELETE, BN_CLICKED), 0);
            seen.pagesAfterDelete = static_cast<int>(SendDlgItemMessageA(d, IDC_WE_PAGES, LB_GETCOUNT, 0, 0));
            ClickButton(d, IDC_WM_OK);
        });
        SendMessageA(paletteWnd, WM_COMMAND, MAKEWPARAM(IDC_WM_EDIT, BN_CLICKED), 0);
        ASSERT_EQ(dlg.Count(), 1);
    }
    EXPECT_EQ(seen.stageShown, 0);
    EXPECT_TRUE(seen.valueEnabled);
    EXPECT_FALSE(seen.worldEnabled);
    EXPECT_FALSE(seen.numberEnabled);
    EXPECT_EQ(seen.number, 0);
    EXPECT_EQ(seen.row, "1 ワールド番号 0");
    EXPECT_EQ(seen.pagesAfterDelete, 2);  // one page and the end row
    ASSERT_EQ(WorldMap.m_Templates.At(0).m_Pages.Size(), 1u);
    EXPECT_EQ(WorldMap.m_Templates.At(0).m_Pages.At(0).m_Type, 1);
    EXPECT_EQ(WorldMap.m_Templates.At(0).m_Pages.At(0).m_WorldNo, 0);
    EXPECT_EQ(WorldMapEditState.m_PickedEvent.m_Pages.At(0).m_Type, 1);
    // Back to a world: the fields come back with the number still 0. A page inserted and a name
    // typed, then Cancel: nothing of it stays.
    {
        EveryModal dlg("イベント", [&](HWND d) {
            SendDlgItemMessageA(d, IDC_WE_TYPE, CB_SETCURSEL, 0, 0);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_WE_TYPE, CBN_SELCHANGE), 0);
            seen.worldEnabled = IsWindowEnabled(GetDlgItem(d, IDC_WE_WORLD_NAME)) != 0;
            char text[32] = "";
            GetDlgItemTextA(d, IDC_WE_WORLD_NO, text, sizeof text);
            seen.number = atoi(text);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_WM_INSERT, BN_CLICKED), 0);
            seen.pages = static_cast<int>(SendDlgItemMessageA(d, IDC_WE_PAGES, LB_GETCOUNT, 0, 0));
            SetDlgItemTextA(d, IDC_WE_NAME, "変更");
            ClickButton(d, IDC_WM_CANCEL);
        });
        SendMessageA(paletteWnd, WM_COMMAND, MAKEWPARAM(IDC_WM_EDIT, BN_CLICKED), 0);
        ASSERT_EQ(dlg.Count(), 1);
    }
    EXPECT_TRUE(seen.worldEnabled);
    EXPECT_EQ(seen.number, 0);
    EXPECT_EQ(seen.pages, 3);
    EXPECT_EQ(WorldMap.m_Templates.At(0).m_Pages.Size(), 1u);
    EXPECT_EQ(WorldMap.m_Templates.At(0).m_Name, "橋");
    EXPECT_EQ(WorldMap.m_Templates.At(0).m_Pages.At(0).m_Type, 1);

    // Inserting a definition and cancelling its dialog leaves the list as it was.
    {
        EveryModal dlg("イベント", [](HWND d) { ClickButton(d, IDC_WM_CANCEL); });
        SendMessageA(paletteWnd, WM_COMMAND, MAKEWPARAM(IDC_WM_INSERT, BN_CLICKED), 0);
        EXPECT_EQ(dlg.Count(), 1);
    }
    EXPECT_EQ(WorldMap.m_Templates.Size(), 1u);
}

// The event icon sheet could not be read at start: the graphic list offers its one stand-in row,
// and each page's graphic stays as the world map holds it until the author picks one. Every page's
// graphic is shown by its number and the unread mark, the one inside the stand-in's row too.
TEST_F(WorldMapWindow, EventGraphicsOfAnIconSheetThatCouldNotBeReadAreKept) {
    const cSurface sheet = CommonGraphics[kGraphicWorldEvent];
    CommonGraphics[kGraphicWorldEvent] = cSurface();
    cEdWorldEvent def;
    def.m_Name = "橋";
    def.m_Pages.Resize(3);
    const int32_t graphics[3] = {5, 0, 7};
    for (int i = 0; i < 3; ++i) def.m_Pages.At(i).m_Graphic = graphics[i];
    WorldMap.m_Templates.At(0) = def;
    OpenMap();
    Command(ID_WM_TOOLBAR_EVENTS);
    ASSERT_NE(map()->m_lpEventPalette, nullptr);
    HWND paletteWnd = map()->m_lpEventPalette->m_hWnd;
    auto page = [](HWND d, int row) {
        HWND list = GetDlgItem(d, IDC_WE_PAGES);
        SendMessageA(list, LB_SETSEL, FALSE, -1);
        SendMessageA(list, LB_SETSEL, TRUE, row);
        SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_WE_PAGES, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    };
    auto shown = [](HWND d) {
        char text[64] = "";
        GetDlgItemTextA(d, IDC_WE_GRAPHIC, text, sizeof text);
        return std::string(text);
    };
    auto stored = [] {
        std::vector<int32_t> g;
        for (const cEdWorldEventPage& p : WorldMap.m_Templates.At(0).m_Pages) g.push_back(p.m_Graphic);
        return g;
    };
    // Every page shown, OK with nothing touched.
    std::vector<std::string> seen;
    {
        EveryModal dlg("イベント", [&](HWND d) {
            seen.push_back(shown(d));
            SaveScreenshot(d, "world_event_dialog_icon_sheet_unread");
            for (int row : {1, 2, 0}) {
                page(d, row);
                seen.push_back(shown(d));
            }
            ClickButton(d, IDC_WM_OK);
        });
        SendMessageA(paletteWnd, WM_COMMAND, MAKEWPARAM(IDC_WM_EDIT, BN_CLICKED), 0);
        ASSERT_EQ(dlg.Count(), 1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"6 （読込不可）", "1 （読込不可）", "8 （読込不可）", "6 （読込不可）"}));
    EXPECT_EQ(stored(), (std::vector<int32_t>{5, 0, 7}));
    // The stand-in's row picked on the first page: that graphic is written, the other page's kept.
    {
        EveryModal dlg("イベント", [&](HWND d) {
            SendDlgItemMessageA(d, IDC_WE_GRAPHIC, CB_SETCURSEL, 0, 0);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_WE_GRAPHIC, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_WE_GRAPHIC)));
            ClickButton(d, IDC_WM_OK);
        });
        SendMessageA(paletteWnd, WM_COMMAND, MAKEWPARAM(IDC_WM_EDIT, BN_CLICKED), 0);
        ASSERT_EQ(dlg.Count(), 1);
    }
    EXPECT_EQ(stored(), (std::vector<int32_t>{0, 0, 7}));
    CommonGraphics[kGraphicWorldEvent] = sheet;
}

TEST_F(WorldMapWindow, RenamingTheConditionVariableSavesTheNamesAndReportsAFailedSave) {
    WorldMap.m_Templates.At(0).m_Pages.At(0).m_Variable = 2;
    OpenMap();
    Command(ID_WM_TOOLBAR_EVENTS);
    HWND paletteWnd = map()->m_lpEventPalette->m_hWnd;
    const char* names = "data\\GValInfo.dat";
    auto rename = [&](const char* name) {
        std::string row;
        EveryModal input("変数名の入力", [name](HWND d) {
            SetDlgItemTextA(d, IDC_INPUT_EDIT, name);
            ClickButton(d, IDC_INPUT_OK);
        });
        EveryModal dlg("イベント", [&](HWND d) {
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_WE_RENAME, BN_CLICKED), 0);
            char text[64] = "";
            const LRESULT sel = SendDlgItemMessageA(d, IDC_WE_VARIABLE, CB_GETCURSEL, 0, 0);
            SendDlgItemMessageA(d, IDC_WE_VARIABLE, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
            row = text;
            ClickButton(d, IDC_WM_CANCEL);
        });
        SendMessageA(paletteWnd, WM_COMMAND, MAKEWPARAM(IDC_WM_EDIT, BN_CLICKED), 0);
        EXPECT_EQ(input.Count(), 1);
        return row;
    };
    {
        BoxRecorder none;
        EXPECT_EQ(rename("宝箱"), "002 宝箱");
        EXPECT_TRUE(none.calls.empty());
    }
    CheckedVector<cEdVarName> saved;
    ASSERT_EQ(LoadVarNameFile(saved, names), 1);
    ASSERT_EQ(saved.Size(), 5u);
    EXPECT_EQ(saved.At(2).m_Name, "宝箱");
    // A write refused: the box says the save failed and why; the new name stays in memory.
    for (SaveBlock how : {SaveBlock::kReadOnly, SaveBlock::kFullDisk}) {
        const char* name = how == SaveBlock::kReadOnly ? "小箱" : "中箱";
        BlockedSave blocked(how, names);
        SCOPED_TRACE(blocked.Name());
        ASSERT_TRUE(blocked.Made());
        BoxRecorder error;
        EXPECT_EQ(rename(name), std::string("002 ") + name);
        ASSERT_EQ(error.calls.size(), 1u);
        EXPECT_EQ(error.calls[0].caption, "エラー");
        EXPECT_EQ(error.calls[0].text, "data\\GValInfo.dat の保存に失敗しました！\n" + std::string(blocked.Reason()));
        EXPECT_EQ(CommonVarNames.At(2).m_Name, name);
        EXPECT_EQ(LoadVarNameFile(saved, names), 1);
        EXPECT_EQ(saved.At(2).m_Name, "宝箱");
    }
}

}  // namespace
