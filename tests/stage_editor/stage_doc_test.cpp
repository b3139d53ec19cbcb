// The stage document: reset, the layer switch with its saved selections, tools and the palette
// clipboard.
#include <gtest/gtest.h>

#include <vector>

#include <boost/make_shared.hpp>

#include "stage_editor/logic/stage_doc.h"

namespace {

struct ViewLog : cStageDocView {
    std::vector<int> layers;
    void OnLayerApplied(int layer) override { layers.push_back(layer); }
};

void FillClipboard(cStageDoc& doc) {
    doc.m_ClipBlock = boost::make_shared<cEdBlock>();
    doc.m_ClipChara = boost::make_shared<cEdChara>();
    doc.m_ClipItem = boost::make_shared<cEdItem>();
    doc.m_bClipHasEntry = 1;
    doc.m_bClipCut = 1;
    doc.m_ClipSource = 7;
    doc.m_ClipSourcePalette = 1;
}

void ExpectClipboardEmpty(const cStageDoc& doc) {
    EXPECT_EQ(doc.m_bClipHasEntry, 0);
    EXPECT_EQ(doc.m_bClipCut, 0);
    EXPECT_FALSE(doc.m_ClipBlock);
    EXPECT_FALSE(doc.m_ClipChara);
    EXPECT_FALSE(doc.m_ClipItem);
    // The source is kept.
    EXPECT_EQ(doc.m_ClipSource, 7);
    EXPECT_EQ(doc.m_ClipSourcePalette, 1);
}

TEST(StageDoc, ResetClearsTheEditingStateAndKeepsWhatOutlivesIt) {
    cStageDoc doc;
    doc.m_Path = "data\\stg4\\a.stg4_511";
    doc.m_bOpen = doc.m_bModified = 1;
    doc.m_bCommonModified = doc.m_bWorldMapModified = 1;
    doc.m_Layer = doc.m_RestoreLayer = 2;
    doc.m_Tool = 3;
    doc.m_CursorMode = 5;
    doc.m_RightClickMode = 1;
    doc.m_ActivePalette = 1;
    doc.m_Picked = -1;
    doc.m_BrushW = 3;
    doc.m_BrushH = 2;
    doc.m_BrushBlocks.Resize(6);
    doc.m_AnchorX = doc.m_AnchorY = 4;
    doc.m_bDrag = 1;
    doc.m_DataWindowMode = 2;
    doc.m_LayerSel[1] = cLayerSel(5, 2, 2);
    doc.m_ClipFlows.Resize(3);
    FillClipboard(doc);

    doc.Reset();
    EXPECT_EQ(doc.m_Path, "");
    EXPECT_EQ(doc.m_bOpen, 0);
    EXPECT_EQ(doc.m_bModified, 0);
    // An unsaved common palette or world map is still asked about at the end.
    EXPECT_EQ(doc.m_bCommonModified, 1);
    EXPECT_EQ(doc.m_bWorldMapModified, 1);
    EXPECT_EQ(doc.m_Layer, 0);
    EXPECT_EQ(doc.m_RestoreLayer, 0);
    EXPECT_EQ(doc.m_Tool, 0);
    EXPECT_EQ(doc.m_CursorMode, 0);
    EXPECT_EQ(doc.m_RightClickMode, 0);
    EXPECT_EQ(doc.m_ActivePalette, 0);
    EXPECT_EQ(doc.m_Picked, 0);
    EXPECT_EQ(doc.m_BrushW, 1);
    EXPECT_EQ(doc.m_BrushH, 1);
    EXPECT_EQ(doc.m_AnchorX, -1);
    EXPECT_EQ(doc.m_AnchorY, -1);
    EXPECT_EQ(doc.m_bDrag, 0);
    EXPECT_EQ(doc.m_BrushBlocks.Size(), 1u);
    EXPECT_EQ(doc.m_BrushCharas.Size(), 1u);
    EXPECT_EQ(doc.m_BrushItems.Size(), 1u);
    ExpectClipboardEmpty(doc);
    // The saved selections go back with the brushes: entry 0 of the common palette, 1 x 1.
    for (const cLayerSel& sel : doc.m_LayerSel) {
        EXPECT_EQ(sel.m_Picked, 0);
        EXPECT_EQ(sel.m_BrushW, 1);
        EXPECT_EQ(sel.m_BrushH, 1);
        EXPECT_EQ(sel.m_Palette, 0);
    }
    // Not touched: the page clipboards, the data-window mode.
    EXPECT_EQ(doc.m_ClipFlows.Size(), 3u);
    EXPECT_EQ(doc.m_DataWindowMode, 2);
}

TEST(StageDoc, LayersKeepTheirOwnPickAndBrushSize) {
    cStageDoc doc;
    ViewLog view;
    doc.m_lpView = &view;
    doc.m_Picked = 4;
    doc.m_BrushBlocks.Resize(6);
    doc.m_BrushW = 3;
    doc.m_BrushH = 2;
    doc.m_BrushCharas.Resize(4);
    doc.m_LayerSel[1] = cLayerSel(9, 2, 2);
    doc.SetLayer(1);
    EXPECT_EQ(doc.m_Layer, 1);
    EXPECT_EQ(doc.m_RestoreLayer, 1);
    EXPECT_EQ(doc.m_Picked, 9);
    EXPECT_EQ(doc.m_BrushW, 2);
    EXPECT_EQ(doc.m_BrushH, 2);
    doc.SetLayer(0);
    EXPECT_EQ(doc.m_Picked, 4);
    EXPECT_EQ(doc.m_BrushW, 3);
    EXPECT_EQ(doc.m_BrushH, 2);
    EXPECT_EQ(view.layers, (std::vector<int>{1, 0}));

    // The same layer again keeps pick and size but ends a selection and empties the clipboard.
    doc.m_CursorMode = kCursorSelect;
    doc.m_Tool = kToolRect;
    FillClipboard(doc);
    doc.SetLayer(0);
    EXPECT_EQ(doc.m_Picked, 4);
    EXPECT_EQ(doc.m_BrushW, 3);
    EXPECT_EQ(doc.m_CursorMode, kCursorRect);
    ExpectClipboardEmpty(doc);

    // Another value only empties the clipboard.
    FillClipboard(doc);
    view.layers.clear();
    doc.ApplyLayer(3);
    EXPECT_EQ(doc.m_Layer, 0);
    EXPECT_TRUE(view.layers.empty());
    ExpectClipboardEmpty(doc);
    doc.ApplyLayer(-1);
    EXPECT_EQ(doc.m_Layer, 0);
}

TEST(StageDoc, NextLayerAndKeepLayer) {
    cStageDoc doc;
    const int order[] = {1, 2, 0, 1};
    for (int expected : order) {
        doc.NextLayer();
        EXPECT_EQ(doc.m_Layer, expected);
        EXPECT_EQ(doc.m_RestoreLayer, expected);
    }
    // A data window opened on a cell of another layer remembers where to go back.
    doc.SetLayerKeep(2);
    EXPECT_EQ(doc.m_Layer, 2);
    EXPECT_EQ(doc.m_RestoreLayer, 1);
}

// A layer switch restores the layer's own pick: the entry, the palette it came from and a brush
// size its brush holds; after a reset every layer is back at entry 0 of the common palette with
// its one default record, so no switch names an entry the brush does not hold.
TEST(StageDoc, ARestoredSelectionNeverExceedsItsBrush) {
    cStageDoc doc;
    doc.m_LayerSel[2] = cLayerSel(3, 4, 4, 1);  // a size the brush cannot hold
    doc.SetLayer(2);
    EXPECT_EQ(doc.m_Picked, 3);
    EXPECT_EQ(doc.m_ActivePalette, 1);
    EXPECT_EQ(doc.m_BrushW, 1);
    EXPECT_EQ(doc.m_BrushH, 1);
    EXPECT_LE(static_cast<unsigned>(doc.m_BrushW * doc.m_BrushH), doc.BrushCount(2));
    // A brush that holds the records keeps its size.
    doc.m_BrushBlocks.Resize(6);
    doc.m_LayerSel[0] = cLayerSel(-1, 3, 2, 0);
    doc.SetLayer(0);
    EXPECT_EQ(doc.m_BrushW, 3);
    EXPECT_EQ(doc.m_BrushH, 2);
    EXPECT_EQ(doc.m_ActivePalette, 0);
    // Picks on two layers, then the reset of a rebuild: every layer agrees with its reset brush.
    doc.m_Picked = 5;
    doc.m_ActivePalette = 1;
    doc.SetLayer(1);
    doc.m_Picked = 2;
    doc.Reset();
    for (int layer : {1, 2, 0, 2}) {
        doc.SetLayer(layer);
        EXPECT_EQ(doc.m_Picked, 0) << layer;
        EXPECT_EQ(doc.m_ActivePalette, 0) << layer;
        EXPECT_EQ(doc.m_BrushW * doc.m_BrushH, 1) << layer;
        EXPECT_EQ(doc.BrushCount(layer), 1u) << layer;
    }
    EXPECT_TRUE(doc.m_BrushBlocks.At(0).IsEmpty());
}

TEST(StageDoc, ToolsAndCursorModes) {
    cStageDoc doc;
    const int cursor[] = {0, 1, 2, 3, 3};
    for (int tool = 0; tool < 5; ++tool) {
        doc.SetTool(tool);
        EXPECT_EQ(doc.m_Tool, tool);
        EXPECT_EQ(doc.m_CursorMode, cursor[tool]);
    }
    doc.m_CursorMode = kCursorSelect;
    doc.m_bDrag = 1;
    doc.SetTool(7);
    EXPECT_EQ(doc.m_Tool, 7);
    EXPECT_EQ(doc.m_CursorMode, kCursorSelect);
    // Ending a map selection (a layer switch during the right drag) ends its drag, so a later left
    // release completes no line; a line's own drag goes on through a switch.
    doc.SetTool(kToolLine);
    EXPECT_EQ(doc.m_bDrag, 0);
    doc.m_bDrag = 1;
    doc.SetLayer(1);
    EXPECT_EQ(doc.m_bDrag, 1);
}

TEST(StageDoc, RightClickModeEmptiesThePaletteClipboardEvenUnchanged) {
    cStageDoc doc;
    FillClipboard(doc);
    doc.SetRightClickMode(0);
    EXPECT_EQ(doc.m_RightClickMode, 0);
    ExpectClipboardEmpty(doc);
    FillClipboard(doc);
    doc.SetRightClickMode(1);
    EXPECT_EQ(doc.m_RightClickMode, 1);
    ExpectClipboardEmpty(doc);
}

}  // namespace
