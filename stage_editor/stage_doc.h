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

class cBlockDataWindow;
class cCharaDataWindow;
class cItemDataWindow;
class cFlowPage;
class cEdAnime;

// The picked entry and brush size a layer keeps while another layer is current.
struct cLayerSel {
    int m_Picked = 0;
    int m_BrushW = 1;
    int m_BrushH = 1;
    cLayerSel() = default;
    cLayerSel(int picked, int w, int h) : m_Picked(picked), m_BrushW(w), m_BrushH(h) {}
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

class cStageDoc {
public:
    cStageDoc();

    // File and flags.
    std::string m_Path;          // stage file path relative to the program folder; empty when
                                 // never saved and when no stage is open
    int m_bOpen = 0;             // a stage is open and editable
    int m_bModified = 0;         // the stage differs from its file
    int m_bCommonModified = 0;   // the common palette differs from data\CommonPalette.cplt4
    int m_bWorldMapModified = 0; // used by the world-map editor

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

    // The undo and redo history follows (see the history's own header).

    // Clears the document, the path included: a caller that needs the path copies it first.
    void Reset();
    // Clears the undo and redo history and sizes it for the stage.
    void SetupHistory(int levels, int pitch, int height);
};
