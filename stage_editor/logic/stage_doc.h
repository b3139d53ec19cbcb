// cStageDoc: the editing state around the current stage. The stage's own data is the global
// cEdStage; the document holds the file path, the open and modified flags, the current layer,
// tool and brush, the picked palette entry, the state of a drag on the map, which entry a data
// window is editing, the clipboards that outlive a single window, and the undo and redo history.
// One global object (StageDoc) lives for the whole run.
#pragma once

#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include "common/core/checked_vector.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/condition.h"
#include "data/flow.h"
#include "data/item.h"
#include "data/key_cond.h"
#include "stage_editor/logic/stage_history.h"

class cBlockDataWindow;
class cCharaDataWindow;
class cItemDataWindow;
class cFlowPage;
class cEdAnime;
class cEdStage;

// The picked entry, the palette it was picked from and the brush size a layer keeps while
// another layer is current: the layer's brush records were taken from that entry, so the palette
// windows frame and name what the pen stamps.
struct cLayerSel {
    int m_Picked = 0;
    int m_BrushW = 1;
    int m_BrushH = 1;
    int m_Palette = 0;  // 0 common, 1 stage
    cLayerSel() = default;
    cLayerSel(int picked, int w, int h, int palette = 0) : m_Picked(picked), m_BrushW(w), m_BrushH(h), m_Palette(palette) {}
};

// Layers and their history masks.
enum { kLayerBlock = 0, kLayerChara = 1, kLayerItem = 2, kLayerCount = 3 };
enum { kMaskBlock = 1, kMaskChara = 2, kMaskItem = 4, kMaskAll = 7 };

// What an open entry data window edits (m_DataWindowMode).
enum {
    kDataWindowCell = 0,           // a placed map cell
    kDataWindowStagePalette = 1,   // a stage palette entry
    kDataWindowCommonPalette = 2,  // a common palette entry
    kDataWindowDefault = 3,        // a project default entry
};

// Tools (m_Tool) and cursor modes (m_CursorMode).
enum { kToolPen = 0, kToolLine = 1, kToolRect = 2, kToolFill = 3, kToolEdit = 4 };
enum { kCursorPen = 0, kCursorLine = 1, kCursorRect = 2, kCursorFill = 3, kCursorSelect = 5 };

// What the document tells the editing window when the current layer was switched: it checks the
// layer's menu item and toolbar button and shows that layer's palette windows.
class cStageDocView {
public:
    virtual ~cStageDocView() = default;
    virtual void OnLayerApplied(int layer) = 0;
};

class cStageDoc {
public:
    cStageDoc();

    // File and flags.
    std::string m_Path;          // stage file path relative to the program folder; empty when
                                 // never saved and when no stage is open
    int m_bOpen = 0;             // a stage is open and editable
    int m_bModified = 0;         // the stage differs from its file
    int m_bCommonModified = 0;   // the common palette differs from data\CommonPalette.cplt4;
                                 // kept by Reset, so no rebuild drops an unsaved change
    int m_bWorldMapModified = 0; // used by the world-map editor; kept by Reset

    // Layer and tool.
    int m_Layer = kLayerBlock;        // 0 blocks, 1 charas, 2 items
    int m_RestoreLayer = kLayerBlock; // where to go back when a data window that switched closes
    int m_Tool = kToolPen;
    int m_CursorMode = kCursorPen;
    int m_RightClickMode = 0;         // palette windows: 0 opens the data window, 1 the entry menu

    // The brush: width x height records per layer, row-major.
    CheckedVector<cEdBlock> m_BrushBlocks;
    CheckedVector<cEdChara> m_BrushCharas;
    CheckedVector<cEdItem> m_BrushItems;

    // The records the open data windows edit (not owned) and what they are.
    cEdBlock* m_lpEditBlock = nullptr;
    cEdChara* m_lpEditChara = nullptr;
    cEdItem* m_lpEditItem = nullptr;
    int m_DataWindowMode = kDataWindowCell;

    // The open data windows (not owned); each window sets its own and clears the other two when
    // it is constructed, and clears its own when it is destroyed.
    cBlockDataWindow* m_lpBlockWindow = nullptr;
    cCharaDataWindow* m_lpCharaWindow = nullptr;
    cItemDataWindow* m_lpItemWindow = nullptr;

    // The graphic cell picker: the index it writes and the sheet it shows (0..4).
    int16_t* m_lpPickTarget = nullptr;
    int m_PickSheet = 0;

    // The stand-alone flow editor: the flow list it edits (null otherwise), the flow page in use
    // and the two settings it hands to the flow page.
    CheckedVector<cEdFlow>* m_lpFlowEditTarget = nullptr;
    cFlowPage* m_lpFlowPage = nullptr;
    int m_FlowEditSetting[2] = {0, 0};

    // The clipboards of the entry data pages' lists, kept between data windows.
    CheckedVector<cEdCondition> m_ClipConditions;     // appearance conditions (block, chara, item)
    CheckedVector<cEdFlow> m_ClipFlows;
    CheckedVector<cEdCondition> m_ClipFlowConditions;
    CheckedVector<cEdKeyCond> m_ClipKeyConds;
    CheckedVector<cEdCommand> m_ClipCommands;         // flow commands
    CheckedVector<cEdCommand> m_ClipItemCommands;     // item effect commands

    // The animation the animation pattern dialog edits (set by the database pages).
    cEdAnime* m_lpEditAnime = nullptr;

    // The palette clipboard: the entry last cut or copied in a palette window.
    boost::shared_ptr<cEdBlock> m_ClipBlock;
    boost::shared_ptr<cEdChara> m_ClipChara;
    boost::shared_ptr<cEdItem> m_ClipItem;
    int m_bClipHasEntry = 0;
    int m_ClipSource = 0;       // the source entry's index
    int m_ClipSourcePalette = 0;// 0 common, 1 stage
    int m_bClipCut = 0;         // 1 after a cut until the entry is inserted

    // The picked entry and the map drag.
    int m_ActivePalette = 0;    // 0 common, 1 stage: the palette picked from last
    int m_Picked = 0;           // -1 during and after a map selection
    int m_AnchorX = -1;         // where the right-button drag on the map started
    int m_AnchorY = -1;
    int m_BrushW = 1;
    int m_BrushH = 1;
    int m_bDrag = 0;            // a line, rectangle or selection drag is in progress
    int m_LineX = 0;
    int m_LineY = 0;
    int m_RectX = 0;
    int m_RectY = 0;
    int m_RectW = 0;
    int m_RectH = 0;

    // Each layer's picked entry and brush size while another layer is current.
    cLayerSel m_LayerSel[kLayerCount] = {cLayerSel(0, 1, 1), cLayerSel(0, 1, 1), cLayerSel(0, 1, 1)};

    // The undo and redo history of the three layers (see stage_history.h).
    cStageHistory m_History;

    // The editing window, told of layer switches; null while there is none.
    cStageDocView* m_lpView = nullptr;

    // Clears the editing state: flags, layer, tool, brush, picked entry, drag, the records and
    // windows being edited, the palette clipboard and the path; the saved selections go back to
    // entry 0 of the common palette with the brushes, so no layer switch restores an entry its
    // brush does not hold. Kept: the common-palette- and world-map-modified flags, the page
    // clipboards, the data-window mode, the picker and flow-edit contexts and the history. A
    // caller that needs the path, the open or the stage-modified flag copies them first.
    void Reset();

    // --- Layer, tool and palette clipboard ---
    // The layer to restore := layer, then ApplyLayer.
    void SetLayer(int layer);
    // The layer to restore := the current layer, then ApplyLayer (a data window opened on a cell
    // of another layer).
    void SetLayerKeep(int layer);
    // SetLayer of the next layer, from items back to blocks.
    void NextLayer();
    // The layer switch: a different layer saves the current one's picked entry, its palette and
    // the brush size and loads the new one's; then current layer := layer, the view is told, the tool is set again
    // (ending a map selection) and the palette clipboard is emptied. Any layer outside 0..2 only
    // empties the palette clipboard.
    void ApplyLayer(int layer);
    // Tool 0..4 with its cursor mode (0, 1, 2, 3, 3), ending a map selection and its drag; another
    // value changes the tool only.
    void SetTool(int tool);
    // The palette right-click mode, then the palette clipboard emptied.
    void SetRightClickMode(int mode);
    // Has-entry and cut flags 0, the three entries released; source index and palette kept.
    void ClearPaletteClipboard();
    // Copy the picked entry, its palette and the brush size into / out of a layer's saved
    // selection. A loaded size larger than that layer's brush holds records falls back to 1 x 1,
    // so no tool reads a brush record that is not there.
    void SaveLayerSel(int layer);
    void LoadLayerSel(int layer);
    // The records the brush of `layer` holds (0 for another value).
    unsigned BrushCount(int layer) const;

    // --- History ---
    // The estimate of one copy of the three layers for a stage of pitch x height cells (64-bit):
    // height x P x 2273 bytes, P the power of two at or above pitch. The stage settings use it for
    // their own checks.
    static uint64_t SnapshotBytes(int pitch, int height);
    // The free physical memory in bytes, as a 64-bit figure, with the records of a stage that an
    // open replaced and that is still being freed counted as free (ReplacedStageBytes). The
    // Windows side installs the system's figure; tests install their own. Without a provider
    // memory counts as unlimited.
    using FreeMemoryFn = uint64_t (*)();
    static void SetFreeMemoryProvider(FreeMemoryFn fn);
    static uint64_t FreeMemory();
    // The message shown when the level count had to be lowered (a debug message on Windows).
    using NoticeFn = void (*)(const char* text);
    static void SetNoticeHandler(NoticeFn fn);

    // Empties the history and allows `levels` levels for a stage of pitch x height. When the free
    // memory is below S + 2 x levels x S (S = SnapshotBytes), levels is lowered in place to what
    // fits (0 when the free memory is not above S) and the notice "元に戻せる回数を %d回 に強制変更！"
    // is given: pass the stage's own count (Stage.m_UndoLevels), which is saved with the stage.
    // Returns the levels now in force.
    int SetupHistory(int32_t& levels, int pitch, int height);
    // Empties the history and releases its memory; no level is kept until the next setup.
    void ClearHistory();
    // Opens a new undo level for the layers in `mask` (1 blocks, 2 charas, 4 items); the redo
    // stack is left alone. Nothing without a history or while test play runs (m_lpTestPlay).
    // Returns 1. The editing window's PushHistory(mask) is this plus the emptied redo stack and
    // the refreshed undo and redo buttons: editors call that one.
    int PushLevel(int mask);
    // The history's note, for every writer of a map cell: call it just before writing the cell
    // at `index` of the stage layer (Stage.m_BlockLayer, m_CharaLayer or m_ItemLayer) after a
    // push. The first write of each cell after the push keeps the cell as it was, for undo.
    //   StageDoc.NoteCell(Stage.m_CharaLayer, index);
    //   Stage.m_CharaLayer.At(index) = record;
    void NoteCell(const CheckedVector<cEdBlock>& layer, int index) { m_History.Note(layer, index); }
    void NoteCell(const CheckedVector<cEdChara>& layer, int index) { m_History.Note(layer, index); }
    void NoteCell(const CheckedVector<cEdItem>& layer, int index) { m_History.Note(layer, index); }
    // The note and the write together, for a cell replaced whole: the cell's old record moves
    // into the history instead of being copied (the pen's stamp).
    void WriteCell(CheckedVector<cEdBlock>& layer, int index, const cEdBlock& r) { m_History.Replace(layer, index, r); }
    void WriteCell(CheckedVector<cEdChara>& layer, int index, const cEdChara& r) { m_History.Replace(layer, index, r); }
    void WriteCell(CheckedVector<cEdItem>& layer, int index, const cEdItem& r) { m_History.Replace(layer, index, r); }
    // The same for every cell of the stage's layers in `mask` (before clearing whole layers).
    void NoteLayers(cEdStage& stage, int mask);
    // Every cell of the stage's layers in `mask` := a default record, each kept for undo after a
    // push (moved, not copied: the quick way to clear whole layers).
    void ClearLayers(cEdStage& stage, int mask);
    // Undo / redo of the newest level on the stage's layers; 1 when something was restored.
    int Undo(CheckedVector<cEdBlock>& blocks, CheckedVector<cEdChara>& charas, CheckedVector<cEdItem>& items);
    int Redo(CheckedVector<cEdBlock>& blocks, CheckedVector<cEdChara>& charas, CheckedVector<cEdItem>& items);
    int Undo(cEdStage& stage);
    int Redo(cEdStage& stage);
    // Re-applies the inheritance of every cell with a graphic in the layers of `mask`.
    static void ReapplyInheritance(CheckedVector<cEdBlock>& blocks, CheckedVector<cEdChara>& charas,
                                   CheckedVector<cEdItem>& items, int mask);
    int UndoDepth() const { return m_History.UndoDepth(); }
    int RedoDepth() const { return m_History.RedoDepth(); }
    void ClearRedo() { m_History.ClearRedo(); }

    // While it points at a set flag (the shell's test-play running flag) pushes are ignored.
    const int* m_lpTestPlay = nullptr;
};
