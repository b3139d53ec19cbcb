// The pick and the brush agree: after a new stage, an open, a close or a stage palette load (the
// editing window rebuilt over a reset document) and through every layer switch, the palette
// window that frames an entry names it in its status text and the brush of the current layer is
// that entry; a map selection in the brush frames and names nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/common_palette.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "stage_editor/logic/brush_pick.h"
#include "stage_editor/logic/stage_doc.h"
#include "stage_editor/logic/stage_tools.h"

namespace {

// n entries named prefix + number, entry i with graphic base + i (entry 0 the reserved default).
template <class T>
void Named(CheckedVector<T>& palette, int n, const std::string& prefix, int base) {
    palette.Clear();
    palette.PushBack(T());
    palette.At(0).SetDefaults();
    for (int i = 1; i < n; ++i) {
        T e;
        e.m_Name = prefix + std::to_string(i);
        e.m_Graphic = static_cast<int16_t>(base + i);
        palette.PushBack(e);
    }
}

struct Editor {
    cEdStage stage;
    cEdCommonPalette common;
    cEdPrjOption options;
    cStageDoc doc;

    Editor() {
        stage.SetDefaults();
        stage.SetSize(12, 10, 0, 0);
        Named(common.m_Blocks, 9, "cb", 100);
        Named(common.m_Charas, 7, "cc", 200);
        Named(common.m_Items, 6, "ci", 300);
        Palettes(12, "s", 400);
        doc.Reset();
        doc.m_bOpen = 1;
        // Something on the map to select.
        for (int i = 0; i < 4; ++i) {
            stage.m_BlockLayer.At(i).m_Graphic = static_cast<int16_t>(50 + i);
            stage.m_CharaLayer.At(i).m_Graphic = static_cast<int16_t>(60 + i);
            stage.m_ItemLayer.At(i).m_Graphic = static_cast<int16_t>(70 + i);
        }
    }
    void Palettes(int n, const std::string& prefix, int base) {
        Named(stage.m_BlockPalette, n, prefix + "b", base);
        Named(stage.m_CharaPalette, n - 1, prefix + "c", base + 100);
        Named(stage.m_ItemPalette, n - 2, prefix + "i", base + 200);
    }

    // A left click on entry `index` of a palette window of the current layer.
    void Pick(int stageFlag, int index) {
        doc.m_ActivePalette = stageFlag;
        doc.m_Picked = index;
        switch (doc.m_Layer) {
        case kLayerBlock: PickBrush(doc, stageFlag ? stage.m_BlockPalette : common.m_Blocks, kEntryBlock, options); break;
        case kLayerChara: PickBrush(doc, stageFlag ? stage.m_CharaPalette : common.m_Charas, kEntryChara, options); break;
        default: PickBrush(doc, stageFlag ? stage.m_ItemPalette : common.m_Items, kEntryItem, options); break;
        }
    }
    // A right drag over the map from (0, 0) to (1, 1), with or without Shift.
    void Select(bool allLayers) {
        doc.m_AnchorX = doc.m_AnchorY = 0;
        doc.m_CursorMode = kCursorSelect;
        doc.m_Picked = -1;
        cToolTarget t(stage, doc, allLayers);
        CopySelectionToBrush(t, 1, 1);
        doc.SetTool(doc.m_Tool);
    }
    // The frame window's rebuild after the command: the document reset, keeping the path and the
    // open and modified flags.
    void Rebuild() {
        const std::string path = doc.m_Path;
        const int open = doc.m_bOpen, modified = doc.m_bModified;
        doc.Reset();
        doc.m_Path = path;
        doc.m_bOpen = open;
        doc.m_bModified = modified;
    }
};

// What the two palette windows of the current layer show, against the brush.
template <class T>
void ExpectAgreement(const cStageDoc& doc, const CheckedVector<T>& common, const CheckedVector<T>& stagePalette,
                     const CheckedVector<T>& brush, const std::string& when) {
    SCOPED_TRACE(when);
    const CheckedVector<T>* palettes[2] = {&common, &stagePalette};
    ASSERT_GE(brush.Size(), static_cast<unsigned>(doc.m_BrushW * doc.m_BrushH));
    if (doc.m_Picked == -1) {
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(FramedEntry(doc, s), -1) << s;
            EXPECT_EQ(PaletteStatusText(doc, s, *palettes[s]), "") << s;
        }
        return;
    }
    const int active = doc.m_ActivePalette;
    ASSERT_TRUE(active == 0 || active == 1);
    const CheckedVector<T>& palette = *palettes[active];
    ASSERT_GE(doc.m_Picked, 0);
    ASSERT_LT(doc.m_Picked, static_cast<int>(palette.Size()));
    const T& entry = palette.At(doc.m_Picked);
    EXPECT_EQ(FramedEntry(doc, active), doc.m_Picked);
    EXPECT_EQ(FramedEntry(doc, 1 - active), -1);
    EXPECT_EQ(PaletteStatusText(doc, active, palette), std::to_string(doc.m_Picked) + " : " + entry.m_Name);
    EXPECT_EQ(PaletteStatusText(doc, 1 - active, *palettes[1 - active]), "");
    // The pen stamps the framed entry.
    EXPECT_EQ(doc.m_BrushW, 1);
    EXPECT_EQ(doc.m_BrushH, 1);
    EXPECT_EQ(brush.At(0).m_Graphic, entry.m_Graphic);
    EXPECT_EQ(brush.At(0).m_GraphicKind, entry.m_GraphicKind);
    EXPECT_EQ(brush.At(0).m_Name, entry.m_Name);
}

void ExpectAgreement(Editor& e, const std::string& when) {
    switch (e.doc.m_Layer) {
    case kLayerBlock:
        ExpectAgreement(e.doc, e.common.m_Blocks, e.stage.m_BlockPalette, e.doc.m_BrushBlocks, when + " (blocks)");
        break;
    case kLayerChara:
        ExpectAgreement(e.doc, e.common.m_Charas, e.stage.m_CharaPalette, e.doc.m_BrushCharas, when + " (charas)");
        break;
    default:
        ExpectAgreement(e.doc, e.common.m_Items, e.stage.m_ItemPalette, e.doc.m_BrushItems, when + " (items)");
        break;
    }
}

// Each layer picked from another palette, one of them through a Shift selection, the block layer
// current: the state a session leaves behind before the command.
void PickOnEveryLayer(Editor& e, bool shiftSelection) {
    e.doc.SetLayer(kLayerBlock);
    e.Pick(1, 8);
    e.doc.NextLayer();
    e.Pick(0, 5);
    e.doc.NextLayer();
    e.Pick(1, 3);
    if (shiftSelection) e.Select(true);
    e.doc.SetLayer(kLayerChara);
    e.Pick(1, 4);
    e.doc.SetLayer(kLayerBlock);
}

struct Command {
    const char* name;
    void (*run)(Editor& e);
};

const Command kCommands[] = {
    // New stage: a template's small palettes.
    {"new", [](Editor& e) {
         e.Palettes(4, "n", 500);
         e.doc.m_Path.clear();
         e.Rebuild();
     }},
    // Open of a stage with other, smaller palettes.
    {"open", [](Editor& e) {
         e.Palettes(5, "o", 600);
         e.doc.m_Path = "data\\stg4\\b.stg4_511";
         e.Rebuild();
     }},
    // Close: the empty stage.
    {"close", [](Editor& e) {
         e.stage.SetDefaults();
         e.doc.m_bOpen = 0;
         e.doc.m_Path.clear();
         e.Rebuild();
     }},
    // A stage palette file of the same size with other entries; the stage counts as modified.
    {"palette load", [](Editor& e) {
         e.Palettes(12, "p", 700);
         e.doc.m_bModified = 1;
         e.Rebuild();
     }},
};

// The layer switches after the command: Space (the next layer) and the toolbar's buttons.
struct Switches {
    const char* name;
    std::vector<int> layers;  // -1: Space
};

const Switches kSwitches[] = {
    {"Space x3", {-1, -1, -1}},
    {"toolbar item, block, chara", {kLayerItem, kLayerBlock, kLayerChara}},
    {"toolbar chara, Space, toolbar chara", {kLayerChara, -1, kLayerChara}},
};

TEST(BrushPick, PickFrameStatusAndBrushAgreeAfterEveryRebuildAndLayerSwitch) {
    for (const Command& command : kCommands)
        for (const Switches& switches : kSwitches)
            for (bool shift : {false, true}) {
                Editor e;
                const std::string name = std::string(command.name) + ", " + switches.name + (shift ? ", Shift selection" : "");
                PickOnEveryLayer(e, shift);
                ExpectAgreement(e, name + ": before");
                command.run(e);
                ExpectAgreement(e, name + ": after the rebuild");
                for (size_t i = 0; i < switches.layers.size(); ++i) {
                    if (switches.layers[i] < 0)
                        e.doc.NextLayer();
                    else
                        e.doc.SetLayer(switches.layers[i]);
                    ExpectAgreement(e, name + ": switch " + std::to_string(i + 1));
                }
                // A pick after the rebuild stays with its layer (the closed stage's palettes hold
                // entry 0 only: the pick falls back to it).
                e.Pick(1, 1);
                const int expected = e.doc.m_bOpen ? 1 : 0;
                const int picked = e.doc.m_Layer;
                for (int i = 0; i < 3; ++i) {
                    e.doc.NextLayer();
                    ExpectAgreement(e, name + ": after a pick, Space " + std::to_string(i + 1));
                }
                ASSERT_EQ(e.doc.m_Layer, picked);
                EXPECT_EQ(e.doc.m_ActivePalette, 1);
                EXPECT_EQ(e.doc.m_Picked, expected);
            }
}

// Within one session, without a rebuild: each layer keeps the palette it picked from.
TEST(BrushPick, EachLayerKeepsThePaletteItPickedFrom) {
    for (bool shift : {false, true}) {
        Editor e;
        PickOnEveryLayer(e, shift);
        for (int i = 0; i < 6; ++i) {
            e.doc.NextLayer();
            ExpectAgreement(e, std::string(shift ? "Shift selection, " : "") + "Space " + std::to_string(i + 1));
        }
    }
}

// A pick past the end (a palette shrunk under it) takes entry 0 as it is.
TEST(BrushPick, APickPastTheEndFallsBackToEntryZero) {
    Editor e;
    e.Pick(1, 30);
    EXPECT_EQ(e.doc.m_Picked, 0);
    EXPECT_EQ(e.doc.m_BrushBlocks.At(0).m_Graphic, 0);
    ExpectAgreement(e, "past the end");
    // A map selection in the brush is not replaced.
    e.Select(false);
    e.doc.m_ActivePalette = 1;
    PickBrush(e.doc, e.stage.m_BlockPalette, kEntryBlock, e.options);
    EXPECT_EQ(e.doc.m_BrushW, 2);
    EXPECT_EQ(e.doc.m_Picked, -1);
}

}  // namespace
