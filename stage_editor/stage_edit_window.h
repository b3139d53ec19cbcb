// cStageEditWindow: the main editing window of the stage editor, a modeless dialog (104) owned by
// the frame window: the menu, the toolbar, the status bar and the map view with its two scroll
// bars. It runs the menu, toolbar and accelerator commands, draws the map, keeps the undo and
// redo controls in step with the history, and is told by the other editors when they close or
// change shared data. The frame rebuilds it after new, open, close and loading a stage palette.
//
// Commands are routed through one table (stage_edit_commands.cpp): one line per command id.
#pragma once

#include <windows.h>

#include "common/core/state_stack.h"
#include "common/win/dialog.h"
#include "controls/ctrl_simple.h"
#include "stage_editor/logic/stage_doc.h"

class cWindowManager;
class cNewStageDialog;
class cStageOptionsDialog;
class cEditOptionsDialog;
class cDatabaseSheet;
class cWorldMapWnd;
class cPaletteWindow;
class cStageSettingsSheet;
class cSystemSheet;
class cPrjOptionSheet;
class cSurface;

// The six palette windows of the editing window, by slot.
enum PaletteSlot {
    kCommonBlockPalette,
    kCommonCharaPalette,
    kCommonItemPalette,
    kStageBlockPalette,
    kStageCharaPalette,
    kStageItemPalette,
    kPaletteCount
};

// The view: at most 20 x 15 cells, at least 384 x 160 pixels.
constexpr int kViewMaxWidth = 640;
constexpr int kViewMaxHeight = 480;
constexpr int kViewMinWidth = 384;
constexpr int kViewMinHeight = 160;

// The shortcut commands a palette window or the group bar hands on to the stage window.
bool IsShortcutPassedOn(int id);

class cStageEditWindow : public cDialog, public cStageDocView {
public:
    cStageEditWindow(int dialogId, cWindow* parent, int mode, cWindowManager* manager);
    ~cStageEditWindow() override;

    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Repaints the whole view into the canvas surface and shows it; then the coordinate text.
    void Draw() override;
    // The stage document switched the layer: menu, toolbar and the layer's palette windows.
    void OnLayerApplied(int layer) override;

    // The six palette windows and the group bar, each in its slot, shown as the layer and the
    // visible flags decide.
    void CreatePaletteWindows();
    // The main window and the current layer's tool windows by their visible flags (nothing but
    // the main window without an open stage).
    void ShowToolWindows();
    // A sheet opening over the others (`holder`: its slot) hides and disables every other window
    // until GiveBackWindows with the same holder: what that hold hid shows, the tool windows of
    // the layer show, what it disabled is enabled.
    void HoldOtherWindows(const void* holder);
    void GiveBackWindows(const void* holder);
    void HideAll();
    void ShowBlockWindows();
    void ShowCharaWindows();
    void ShowItemWindows();
    // Hidden flag, every window hidden, the frame minimised (the task-bar button stays).
    void Minimize();

    // --- History hooks ---
    // Before a change of the map: a new undo level for the layers in `mask` (1 blocks, 2 charas,
    // 4 items), the redo stack emptied, the undo and redo buttons and menu items refreshed. Then
    // note each cell before writing it (cStageDoc::NoteCell) so that undo can put it back:
    //   g_CurrentEditor->PushHistory(kMaskChara);
    //   StageDoc.NoteCell(Stage.m_CharaLayer, index);
    //   Stage.m_CharaLayer.At(index) = edited;
    void PushHistory(int mask);
    void PushLayerHistory(int layer);
    // All three layers while Shift is held, else the current layer.
    void PushEditHistory();
    // The history emptied and the controls refreshed (before a load, after the save before a
    // test play).
    void ResetHistory();

    // --- States ---
    void UpdateTitle();
    void UpdateMenuStates();
    void UpdateToolbarStates();
    void UpdateViewMenu();
    void UpdateLayerMenu();
    void UpdateLayerButtons();
    void UpdateUndoMenu();
    void UpdateUndoButtons();
    void RedrawPalettes();

    // After new, open, close and loading a stage palette: the history set up for the stage, the
    // stage-modified flag := modified, and the frame asked to build a new editing window.
    void Rebuild(int modified);

    // Told by the other editors when their windows go or their data changed.
    void OnBlockDataClosed();
    void OnCharaDataClosed();
    void OnItemDataClosed();
    void OnStageResized();
    void OnWorldMapClosed();
    void OnDatabaseChanged();
    void OnSystemChanged();
    void OnProjectOptionsChanged();

    // --- Drawing ---
    void DrawToolOverlay(cSurface& surface);
    void DrawLinePreview(cSurface& surface);
    void DrawRectPreview(cSurface& surface);
    void DrawSelection(cSurface& surface);
    void DrawBrushCell(cSurface& surface, int x, int y, int brushIndex);
    cSurface& Canvas() { return m_Canvas.m_Ctrl.Back(); }

    // --- Commands (stage_edit_commands.cpp) ---
    // A command handler of the table; wParam as the window received it.
    using CommandFn = void (cStageEditWindow::*)(WPARAM wParam);
    void CmdUndo(WPARAM wParam);
    void CmdRedo(WPARAM wParam);
    void CmdLayerBlock(WPARAM wParam);
    void CmdLayerChara(WPARAM wParam);
    void CmdLayerItem(WPARAM wParam);
    void CmdClearAll(WPARAM wParam);
    void CmdClearBlocks(WPARAM wParam);
    void CmdClearCharas(WPARAM wParam);
    void CmdClearItems(WPARAM wParam);
    void CmdViewCommonPalette(WPARAM wParam);
    void CmdViewStagePalette(WPARAM wParam);
    void CmdViewGroupInfo(WPARAM wParam);
    void CmdCloseStage(WPARAM wParam);
    void CmdBmpConvert(WPARAM wParam);

    // --- Map tools (stage_edit_tools.cpp) ---
    // The idle step: continues a line, rectangle or selection drag while the mouse is outside
    // the view.
    void OnIdle() override { OnTick(); }
    void OnTick();
    // The mouse messages of the view, the point and the keys taken from the message.
    void OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
    // The cursor cell for (x, y) in view pixels.
    void PointToCell(cCursorCell& cell, int x, int y);
    // After the view scrolled: the cursor cell is the cell now at its place in the view, so the
    // box and 座標 follow at once, before the mouse moves again.
    void CursorFollowsScroll();
    void StampBrushCell(int cell, int brushIndex);
    using ToolFn = void (cStageEditWindow::*)(UINT message);
    void PenTool(UINT message);
    void LineTool(UINT message);
    void RectTool(UINT message);
    void FillTool(UINT message);
    void EditTool(UINT message);
    void SelectionTool(UINT message);
    void EditCellData();
    void CopySelectionToBrush();
    void ClearSelection();
    void FlipSelectionFacing();
    // D, Q and R during a right-button selection; 1 when the key was one of them.
    int OnSelectionKey(WPARAM key);
    // Shift and the left button as the message being handled reports them (the idle step and
    // the keys read the keyboard state).
    int m_bShiftHeld = 0;
    int m_bLeftHeld = 0;
    int m_bRightHeld = 0;
    // The mouse message being handled lies in the map view.
    int m_bMouseInView = 0;
    // A pen stroke holds its undo level and the mouse from its first cell to the release.
    int m_bPenStroke = 0;
    void BeginPenStroke();
    void EndPenStroke();
    void CmdStageSettings(WPARAM wParam);  // stage_settings_sheet.cpp
    void CmdDatabase(WPARAM wParam);
    void CmdWorldMap(WPARAM wParam);  // project_editors/world_map
    void CmdSystem(WPARAM wParam);     // project_editors/system/system_sheet.cpp
    void CmdPrjOption(WPARAM wParam);  // project_editors/project_options/prj_option_sheet.cpp
    // File, options and test-play commands (stage_file_commands.cpp).
    void CmdNewStage(WPARAM wParam);
    void CmdOpenStage(WPARAM wParam);
    void CmdSaveStage(WPARAM wParam);
    void CmdSaveStageAs(WPARAM wParam);
    void CmdSaveCommon(WPARAM wParam);
    void CmdLoadStagePalette(WPARAM wParam);
    void CmdSaveStagePalette(WPARAM wParam);
    void CmdStageOptions(WPARAM wParam);
    void CmdEditOptions(WPARAM wParam);
    void CmdTestPlay(WPARAM wParam);
    void CmdTestGame(WPARAM wParam);

    // --- Stage files and test play (stage_file_commands.cpp) ---
    // Asks for a stage file and loads it; 1 opened. A failed load is reported and changes
    // nothing: the stage, its path and its history stay.
    int OpenStage();
    // Saves the stage: over its file when overwrite is 1 and the file has the current version's
    // extension, else under a name the user picks. 1 saved (or nothing to save), 0 cancelled or
    // failed (reported; the modified flag and the files stay as they were). `reported`, when
    // given, tells the two apart: true when a box has told the author why nothing was saved.
    int SaveStage(int overwrite, bool* reported = nullptr);
    // Replaces the stage's palettes by a stage palette file; 1 loaded. Failures are reported and
    // change nothing.
    int LoadStagePalette();
    int SaveStagePalette();
    // Offers to save a modified stage and a modified common palette; 0 when the user cancelled
    // or a save failed (everything stays open), else 1.
    int ConfirmSave();
    // Starts the game program on this stage (0) or on the whole game (1), asked by `command`
    // (the command's wParam).
    void TestPlay(int wholeGame, WPARAM command);
    // Test play's checks, saves and launch: 0 when the request was turned down (a box said why).
    int LaunchTestPlay(int wholeGame);

    // --- Scrolling ---
    // The scroll bars' ranges and pages for the stage and the view, the canvas on the view.
    void LayoutView();
    // The wheel: the steps of one message move the bar of the stage's wheel direction.
    void OnWheel(int delta);
    // The first visible cell that centres the hero, when the stage has one.
    void CentreOnHero();

    int m_bMinimized = 0;
    // The palette windows (each null while it does not exist); each may own an entry data window.
    cPaletteWindow* m_lpPalettes[kPaletteCount] = {};
    // The group-information bar (a cGroupInfoBar) while it exists.
    cDialog* m_lpGroupBar = nullptr;
    cDatabaseSheet* m_lpDatabase = nullptr;
    // The tool handlers by the document's tool.
    ToolFn m_ToolHandlers[5] = {&cStageEditWindow::PenTool, &cStageEditWindow::LineTool, &cStageEditWindow::RectTool,
                                &cStageEditWindow::FillTool, &cStageEditWindow::EditTool};
    cWorldMapWnd* m_lpWorldMap = nullptr;
    cStageSettingsSheet* m_lpStageSettings = nullptr;
    cSystemSheet* m_lpSystem = nullptr;
    cPrjOptionSheet* m_lpPrjOption = nullptr;
    cNewStageDialog* m_lpNewStage = nullptr;
    cStageOptionsDialog* m_lpStageOptions = nullptr;
    cEditOptionsDialog* m_lpEditOptions = nullptr;

    int m_ScrollX = 0;  // the stage cell at the top-left corner of the view
    int m_ScrollY = 0;
    cCtrlBitmapEntry m_Canvas;

private:
    void ShowLayerWindows(int layer);
    // A palette window or the group bar shown takes no activation: the author goes on in the
    // window he was in (a menu command of the main window leaves the main window active).
    void ShowPalette(int slot, int show);
    void ShowGroupBar(int show);
    void DataWindowClosed(int kind);
    // The database or the system settings have gone: the palettes checked against them again.
    void ProjectDataChanged(const void* holder);
    void ClearLayers(int mask, const char* question);
    void ToggleVisible(int first, int second, int third);
    int SetStatusText(const char* text);
    // Resizes the window so that its client area is width x height.
    void KeepClientSize(int width, int height);
};
