/*
 * Keeps the editing state consistent while the layer, tool or stage changes. A layer switch runs
 * through ApplyLayer, which swaps the saved selections, notifies the view, sets the tool again and
 * empties the palette clipboard. Undo, redo and whole-layer calls wrap pointers to the stage's
 * layers and hand them to the history. SetupHistory must run before levels can be kept, and it may
 * lower the requested count to suit the free memory. The memory provider and notice handler are
 * shared by all documents.
 */
#include "stage_editor/logic/stage_doc.h"

#include <cstdio>

#include "data/stage.h"

namespace {
cStageDoc::FreeMemoryFn g_FreeMemory = nullptr;
cStageDoc::NoticeFn g_Notice = nullptr;
}  // namespace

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
    ClearPaletteClipboard();
    // One default record per brush matches the 1 x 1 size set above, so reading the first record
    // stays in range.
    m_BrushBlocks.Clear();
    m_BrushBlocks.PushBack(cEdBlock());
    m_BrushCharas.Clear();
    m_BrushCharas.PushBack(cEdChara());
    m_BrushItems.Clear();
    m_BrushItems.PushBack(cEdItem());
    for (cLayerSel& sel : m_LayerSel) sel = cLayerSel(0, 1, 1, 0);
}

void cStageDoc::SetLayer(int layer) {
    m_RestoreLayer = layer;
    ApplyLayer(layer);
}

void cStageDoc::SetLayerKeep(int layer) {
    // Must be read before ApplyLayer overwrites m_Layer, or the layer to return to would be lost.
    m_RestoreLayer = m_Layer;
    ApplyLayer(layer);
}

void cStageDoc::NextLayer() { SetLayer(m_Layer >= kLayerItem ? kLayerBlock : m_Layer + 1); }

void cStageDoc::ApplyLayer(int layer) {
    if (layer >= kLayerBlock && layer <= kLayerItem) {
        // Applying the current layer again skips the swap, because its saved slot may be older
        // than the live pick and brush size.
        if (layer != m_Layer) {
            // Saving comes before loading, since both work on the same live members.
            SaveLayerSel(m_Layer);
            LoadLayerSel(layer);
        }
        m_Layer = layer;
        if (m_lpView) m_lpView->OnLayerApplied(layer);
        // Setting the same tool again is not redundant: it takes the cursor mode out of a map
        // selection.
        SetTool(m_Tool);
    }
    ClearPaletteClipboard();
}

void cStageDoc::SetTool(int tool) {
    // Indexed by tool number; the fill and edit tools share one cursor mode.
    static const int kCursorOfTool[] = {kCursorPen, kCursorLine, kCursorRect, kCursorFill, kCursorFill};
    m_Tool = tool;
    // The tool is already stored here, so an unknown value leaves the cursor mode alone and never
    // indexes the table.
    if (tool < kToolPen || tool > kToolEdit) return;
    // Ending a map selection ends its drag: a later left release must not complete a line or a
    // rectangle that never began.
    if (m_CursorMode == kCursorSelect) m_bDrag = 0;
    m_CursorMode = kCursorOfTool[tool];
}

void cStageDoc::SetRightClickMode(int mode) {
    m_RightClickMode = mode;
    ClearPaletteClipboard();
}

void cStageDoc::ClearPaletteClipboard() {
    m_bClipHasEntry = 0;
    m_bClipCut = 0;
    m_ClipBlock.reset();
    m_ClipChara.reset();
    m_ClipItem.reset();
}

void cStageDoc::SaveLayerSel(int layer) {
    if (layer < 0 || layer >= kLayerCount) return;
    m_LayerSel[layer] = cLayerSel(m_Picked, m_BrushW, m_BrushH, m_ActivePalette);
}

void cStageDoc::LoadLayerSel(int layer) {
    if (layer < 0 || layer >= kLayerCount) return;
    const cLayerSel& sel = m_LayerSel[layer];
    m_Picked = sel.m_Picked;
    m_ActivePalette = sel.m_Palette;
    m_BrushW = sel.m_BrushW;
    m_BrushH = sel.m_BrushH;
    const long long need = static_cast<long long>(m_BrushW) * m_BrushH;
    // Checked against the layer being loaded, as m_Layer still names the old one. A saved 3 x 2
    // brush needs 6 records; if the layer holds only 4, the size becomes 1 x 1.
    if (m_BrushW < 1 || m_BrushH < 1 || need > static_cast<long long>(BrushCount(layer))) m_BrushW = m_BrushH = 1;
}

unsigned cStageDoc::BrushCount(int layer) const {
    switch (layer) {
    case kLayerBlock: return m_BrushBlocks.Size();
    case kLayerChara: return m_BrushCharas.Size();
    case kLayerItem: return m_BrushItems.Size();
    default: return 0;
    }
}

// --- History ---

uint64_t cStageDoc::SnapshotBytes(int pitch, int height) { return cStageHistory::SnapshotBytes(pitch, height); }

void cStageDoc::SetFreeMemoryProvider(FreeMemoryFn fn) { g_FreeMemory = fn; }

uint64_t cStageDoc::FreeMemory() {
    // A stage that an open replaced may still be being freed on its own thread: its memory counts
    // as free. Taken before the system's figure, so a stage freed in between counts twice rather
    // than not at all.
    const uint64_t replaced = ReplacedStageBytes();
    const uint64_t free = g_FreeMemory ? g_FreeMemory() : UINT64_MAX;
    // Saturates instead of wrapping: without a provider the figure is already UINT64_MAX, and
    // adding the replaced stage's bytes would turn it into a small number.
    return free > UINT64_MAX - replaced ? UINT64_MAX : free + replaced;
}

void cStageDoc::SetNoticeHandler(NoticeFn fn) { g_Notice = fn; }

int cStageDoc::SetupHistory(int32_t& levels, int pitch, int height) {
    // The old history goes first, even when no levels are requested, so its memory is released
    // before the free memory is measured.
    ClearHistory();
    if (levels <= 0) return 0;
    const uint64_t s = SnapshotBytes(pitch, height);
    const int fit = cStageHistory::FitLevels(levels, s, FreeMemory());
    if (fit < levels) {
        levels = fit;
        if (g_Notice) {
            char text[128];
            std::snprintf(text, sizeof text, "元に戻せる回数を %d回 に強制変更！", fit);
            g_Notice(text);
        }
    }
    // The fit may have reached 0. Negative sizes must also stop here, before the casts to size_t
    // turn them into huge counts.
    if (levels <= 0 || pitch <= 0 || height <= 0) return 0;
    m_History.Setup(levels, static_cast<size_t>(pitch) * static_cast<size_t>(height));
    return levels;
}

void cStageDoc::ClearHistory() { m_History.Clear(); }

int cStageDoc::PushLevel(int mask) {
    // Passed on again at each push, undo and redo, so a later change of m_lpTestPlay takes effect
    // at the next call.
    m_History.m_lpSuspended = m_lpTestPlay;
    m_History.PushUndo(mask);
    return 1;
}

void cStageDoc::NoteLayers(cEdStage& stage, int mask) {
    // Only pointers are collected, so the history works on the stage's own layers.
    cStageLayers layers;
    layers.blocks = &stage.m_BlockLayer;
    layers.charas = &stage.m_CharaLayer;
    layers.items = &stage.m_ItemLayer;
    m_History.NoteAll(layers, mask);
}

void cStageDoc::ClearLayers(cEdStage& stage, int mask) {
    cStageLayers layers;
    layers.blocks = &stage.m_BlockLayer;
    layers.charas = &stage.m_CharaLayer;
    layers.items = &stage.m_ItemLayer;
    m_History.ClearLayers(layers, mask);
}

int cStageDoc::Undo(CheckedVector<cEdBlock>& blocks, CheckedVector<cEdChara>& charas, CheckedVector<cEdItem>& items) {
    m_History.m_lpSuspended = m_lpTestPlay;
    cStageLayers layers;
    layers.blocks = &blocks;
    layers.charas = &charas;
    layers.items = &items;
    return m_History.Undo(layers);
}

int cStageDoc::Redo(CheckedVector<cEdBlock>& blocks, CheckedVector<cEdChara>& charas, CheckedVector<cEdItem>& items) {
    m_History.m_lpSuspended = m_lpTestPlay;
    cStageLayers layers;
    layers.blocks = &blocks;
    layers.charas = &charas;
    layers.items = &items;
    return m_History.Redo(layers);
}

int cStageDoc::Undo(cEdStage& stage) { return Undo(stage.m_BlockLayer, stage.m_CharaLayer, stage.m_ItemLayer); }
int cStageDoc::Redo(cEdStage& stage) { return Redo(stage.m_BlockLayer, stage.m_CharaLayer, stage.m_ItemLayer); }

void cStageDoc::ReapplyInheritance(CheckedVector<cEdBlock>& blocks, CheckedVector<cEdChara>& charas,
                                   CheckedVector<cEdItem>& items, int mask) {
    // Mask bits combine: 5 handles blocks and items and leaves the charas untouched.
    if (mask & kMaskBlock)
        for (cEdBlock& c : blocks)
            if (!c.IsEmpty()) c.ApplyInherit();
    if (mask & kMaskChara)
        for (cEdChara& c : charas)
            if (!c.IsEmpty()) c.ApplyInherit();
    if (mask & kMaskItem)
        for (cEdItem& c : items)
            if (!c.IsEmpty()) c.ApplyInherit();
}
