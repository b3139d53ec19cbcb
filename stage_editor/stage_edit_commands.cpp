// The command table of the main editing window and the handlers of its own commands. Every
// command id the window answers has one line in kCommands; the issues that add the file, test-play
// and project-wide commands add their lines here.
#include <windows.h>

#include "common/core/report_log.h"
#include "common/win/message_box.h"
#include "common/win/window_hold.h"
#include "project_editors/bitmap_tool/bmp_convert_dlg.h"
#include "project_editors/database/database_sheet.h"
#include "project_editors/world_map/world_map_wnd.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/stage_edit_window.h"

namespace {

// needsStage: the command does nothing while no stage is open.
struct cStageCommand {
    int id;
    int needsStage;
    cStageEditWindow::CommandFn handler;
};

// OnCommand runs the first row whose id matches, so a second row with the same id would never be
// reached. Menu, toolbar and shortcut ids of one action each have their own row with the same
// handler; their needsStage values must agree, or the action would depend on how it was started.
const cStageCommand kCommands[] = {
    {ID_SHORTCUT_UNDO, 1, &cStageEditWindow::CmdUndo},
    {ID_STAGE_UNDO, 1, &cStageEditWindow::CmdUndo},
    {ID_SHORTCUT_REDO, 1, &cStageEditWindow::CmdRedo},
    {ID_STAGE_REDO, 1, &cStageEditWindow::CmdRedo},
    {ID_TOOLBAR_LAYER_BLOCK, 1, &cStageEditWindow::CmdLayerBlock},
    {ID_LAYER_BLOCK, 1, &cStageEditWindow::CmdLayerBlock},
    {ID_TOOLBAR_LAYER_CHARA, 1, &cStageEditWindow::CmdLayerChara},
    {ID_LAYER_CHARA, 1, &cStageEditWindow::CmdLayerChara},
    {ID_TOOLBAR_LAYER_ITEM, 1, &cStageEditWindow::CmdLayerItem},
    {ID_LAYER_ITEM, 1, &cStageEditWindow::CmdLayerItem},
    {ID_STAGE_CLEAR_ALL, 0, &cStageEditWindow::CmdClearAll},
    {ID_STAGE_CLEAR_BLOCKS, 0, &cStageEditWindow::CmdClearBlocks},
    {ID_STAGE_CLEAR_CHARAS, 0, &cStageEditWindow::CmdClearCharas},
    {ID_STAGE_CLEAR_ITEMS, 0, &cStageEditWindow::CmdClearItems},
    {ID_VIEW_COMMON_PALETTE, 1, &cStageEditWindow::CmdViewCommonPalette},
    {ID_VIEW_STAGE_PALETTE, 1, &cStageEditWindow::CmdViewStagePalette},
    {ID_VIEW_GROUP_INFO, 1, &cStageEditWindow::CmdViewGroupInfo},
    {ID_STAGE_CLOSE, 0, &cStageEditWindow::CmdCloseStage},
    {ID_BMP_CONVERT, 0, &cStageEditWindow::CmdBmpConvert},
    {ID_STAGE_SETTINGS, 1, &cStageEditWindow::CmdStageSettings},
    {ID_DATABASE, 0, &cStageEditWindow::CmdDatabase},
    {ID_WORLD_MAP, 0, &cStageEditWindow::CmdWorldMap},
    {ID_SYSTEM, 0, &cStageEditWindow::CmdSystem},
    {ID_PRJ_OPTION, 0, &cStageEditWindow::CmdPrjOption},
    {ID_SHORTCUT_NEW, 0, &cStageEditWindow::CmdNewStage},
    {ID_STAGE_NEW, 0, &cStageEditWindow::CmdNewStage},
    {ID_SHORTCUT_OPEN, 0, &cStageEditWindow::CmdOpenStage},
    {ID_STAGE_OPEN, 0, &cStageEditWindow::CmdOpenStage},
    {ID_SHORTCUT_SAVE, 1, &cStageEditWindow::CmdSaveStage},
    {ID_STAGE_SAVE, 1, &cStageEditWindow::CmdSaveStage},
    {ID_STAGE_SAVE_AS, 0, &cStageEditWindow::CmdSaveStageAs},
    {ID_COMMON_SAVE, 0, &cStageEditWindow::CmdSaveCommon},
    {ID_STAGE_PALETTE_LOAD, 0, &cStageEditWindow::CmdLoadStagePalette},
    {ID_STAGE_PALETTE_SAVE, 0, &cStageEditWindow::CmdSaveStagePalette},
    {ID_STAGE_OPTIONS, 0, &cStageEditWindow::CmdStageOptions},
    {ID_EDIT_OPTIONS, 0, &cStageEditWindow::CmdEditOptions},
    {ID_SHORTCUT_TESTPLAY, 1, &cStageEditWindow::CmdTestPlay},
    {ID_TESTPLAY, 1, &cStageEditWindow::CmdTestPlay},
    {ID_TOOLBAR_TESTPLAY, 1, &cStageEditWindow::CmdTestPlay},
    {ID_SHORTCUT_F5, 1, &cStageEditWindow::CmdTestPlay},
    {ID_TESTGAME, 0, &cStageEditWindow::CmdTestGame},
    {ID_SHORTCUT_TESTGAME, 0, &cStageEditWindow::CmdTestGame},
    {ID_TOOLBAR_TESTGAME, 0, &cStageEditWindow::CmdTestGame},
};

const char kClearCaption[] = "データクリアの確認";

}  // namespace

// A command turned away by AcceptCommand reaches neither the base dialog nor the table. The base
// class sees an accepted one first, then at most one handler runs; an id without a row ends the
// loop with nothing done.
void cStageEditWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    // The high word of wParam tells the source or the notification: 0 for a menu, 1 for an
    // accelerator. Comparing the low word alone lets both find their row.
    const int id = LOWORD(wParam);
    for (const cStageCommand& command : kCommands) {
        if (command.id != id) continue;
        if (command.needsStage && !StageDoc.m_bOpen) return;
        (this->*command.handler)(wParam);
        return;
    }
}

// The undo works on the global stage from the document's history, so the buttons, the menu and the
// palettes are refreshed afterwards to show the new state. Stepping back counts as a change too,
// so the stage is marked modified.
void cStageEditWindow::CmdUndo(WPARAM wParam) {
    TracePrintf("Undo !!! LOWORD(wParam) = %d", static_cast<int>(LOWORD(wParam)));
    StageDoc.Undo(Stage);
    UpdateUndoButtons();
    UpdateUndoMenu();
    RedrawPalettes();
    StageDoc.m_bModified = 1;
}

void cStageEditWindow::CmdRedo(WPARAM) {
    StageDoc.Redo(Stage);
    UpdateUndoButtons();
    UpdateUndoMenu();
    RedrawPalettes();
    StageDoc.m_bModified = 1;
}

void cStageEditWindow::CmdLayerBlock(WPARAM) {
    StageDoc.SetLayer(kLayerBlock);
    GiveKeysTo(m_hWnd);
}

void cStageEditWindow::CmdLayerChara(WPARAM) {
    StageDoc.SetLayer(kLayerChara);
    GiveKeysTo(m_hWnd);
}

void cStageEditWindow::CmdLayerItem(WPARAM) {
    StageDoc.SetLayer(kLayerItem);
    GiveKeysTo(m_hWnd);
}

// After Yes: one undo level for the layers, then every cell of them a default record (each layer
// keeps its size).
void cStageEditWindow::ClearLayers(int mask, const char* question) {
    if (MessageBoxRouted(m_hWnd, question, kClearCaption, MB_YESNO) != IDYES) return;
    // The history level must be taken before the clear, while the layers still hold their old
    // records; pushed afterwards, it would keep only the emptied cells. Any answer but Yes has
    // returned by now, with the history and the modified flag untouched.
    PushHistory(mask);
    StageDoc.ClearLayers(Stage, mask);
    StageDoc.m_bModified = 1;
}

void cStageEditWindow::CmdClearAll(WPARAM) {
    ClearLayers(kMaskAll, "全ての配置データ（ブロック・キャラ・アイテム）をクリアしますか？");
}
void cStageEditWindow::CmdClearBlocks(WPARAM) { ClearLayers(kMaskBlock, "全てのブロックをクリアしますか？"); }
void cStageEditWindow::CmdClearCharas(WPARAM) { ClearLayers(kMaskChara, "全てのキャラをクリアしますか？"); }
void cStageEditWindow::CmdClearItems(WPARAM) { ClearLayers(kMaskItem, "全てのアイテムをクリアしますか？"); }

// Toggles the visible flags of three placements and saves the settings at once.
void cStageEditWindow::ToggleVisible(int first, int second, int third) {
    cEditWindowPos* pos = EditConfig.m_WindowPos;
    // The first placement decides for all: with flags 1, 0, 1 the new value is 0 and all three end
    // hidden, so placements that differed are in step again.
    const int32_t visible = pos[first].m_bVisible ? 0 : 1;
    pos[first].m_bVisible = visible;
    // A negative index means there is no such placement, as in the group bar's call with -1, -1.
    if (second >= 0) pos[second].m_bVisible = visible;
    if (third >= 0) pos[third].m_bVisible = visible;
    EditConfig.Save(Names.editConfig.c_str());
    UpdateViewMenu();
}

// Flips the flags of all three common palettes, but shows or hides at once only the one of the
// current layer. The layer number indexes kSlots, so its order must stay block, chara, item.
void cStageEditWindow::CmdViewCommonPalette(WPARAM) {
    ToggleVisible(kPosCommonBlock, kPosCommonChara, kPosCommonItem);
    static const int kSlots[] = {kCommonBlockPalette, kCommonCharaPalette, kCommonItemPalette};
    // The block flag can stand for any layer here, since ToggleVisible has just given the three
    // the same value.
    ShowPalette(kSlots[StageDoc.m_Layer], EditConfig.m_WindowPos[kPosCommonBlock].m_bVisible);
}

// Works like the common palettes, with the stage's own placements and slots.
void cStageEditWindow::CmdViewStagePalette(WPARAM) {
    ToggleVisible(kPosStageBlock, kPosStageChara, kPosStageItem);
    static const int kSlots[] = {kStageBlockPalette, kStageCharaPalette, kStageItemPalette};
    ShowPalette(kSlots[StageDoc.m_Layer], EditConfig.m_WindowPos[kPosStageBlock].m_bVisible);
}

void cStageEditWindow::CmdViewGroupInfo(WPARAM) {
    ToggleVisible(kPosGroupBar, -1, -1);
    // Outside the chara layer only the stored flag changes; the bar itself is left alone.
    if (StageDoc.m_Layer == kLayerChara) ShowGroupBar(EditConfig.m_WindowPos[kPosGroupBar].m_bVisible);
}

void cStageEditWindow::CmdCloseStage(WPARAM) {
    // A false result stops the close before anything has changed, so the stage stays open with its
    // path and data.
    if (!ConfirmSave()) return;
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
    // With the open flag cleared, the map's mouse and idle handling and the commands that need a
    // stage do nothing. The flag, the path and the stage are all reset before Rebuild, which then
    // works from the closed state.
    StageDoc.m_bOpen = 0;
    StageDoc.m_Path.clear();
    Stage.SetDefaults();
    Rebuild(0);
    // SetCursor returns null if no cursor was shown before; the arrow is put up then, as setting
    // null would remove the cursor from the screen.
    SetCursor(previous ? previous : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
}

// This and the next two commands have needsStage 0 in the table, so they can be started without an
// open stage.
void cStageEditWindow::CmdBmpConvert(WPARAM) { OpenBmpConvertTool(this, m_lpManager); }
void cStageEditWindow::CmdDatabase(WPARAM) { OpenDatabaseSheet(this); }
void cStageEditWindow::CmdWorldMap(WPARAM) { OpenWorldMapEditor(this); }
