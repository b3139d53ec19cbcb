/*
 * Puts the stage document back to its starting state, with no stage open, the block layer and the
 * pen active and a brush of one cell; the constructor goes through the same Reset.
 */
#include "stage_editor/stage_doc.h"

cStageDoc::cStageDoc() { Reset(); }

void cStageDoc::Reset() {
    m_Path.clear();
    m_bOpen = 0;
    m_bModified = 0;
    m_Layer = m_RestoreLayer = kLayerBlock;
    m_Tool = kToolPen;
    m_CursorMode = kCursorPen;
    m_RightClickMode = 0;
    m_ActivePalette = 0;
    m_Picked = 0;
    m_BrushW = m_BrushH = 1;
    m_AnchorX = m_AnchorY = -1;
    m_bDrag = 0;
    m_lpEditBlock = nullptr;
    m_lpEditChara = nullptr;
    m_lpEditItem = nullptr;
    m_lpBlockWindow = nullptr;
    m_lpCharaWindow = nullptr;
    m_lpItemWindow = nullptr;
    m_bClipHasEntry = 0;
    m_bClipCut = 0;
    m_ClipBlock.reset();
    m_ClipChara.reset();
    m_ClipItem.reset();
    // Each brush list keeps one default record, to match the 1 x 1 brush size set above.
    m_BrushBlocks.Clear();
    m_BrushBlocks.PushBack(cEdBlock());
    m_BrushCharas.Clear();
    m_BrushCharas.PushBack(cEdChara());
    m_BrushItems.Clear();
    m_BrushItems.PushBack(cEdItem());
}

void cStageDoc::SetupHistory(int /*levels*/, int /*pitch*/, int /*height*/) {}
