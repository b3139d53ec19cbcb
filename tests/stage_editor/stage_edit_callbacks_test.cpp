// What the other editors tell the main editing window: an entry data window closed (layer put
// back, the picked palette entry taken into the brush), the stage resized, the world map closed,
// the database, system or project options changed; and the view toggles that save the settings
// at once.
#include <gtest/gtest.h>

#include "common/win/window_hold.h"
#include "common/win/window_manager.h"
#include "entry_editors/entry_data_window.h"
#include "project_editors/database/database_sheet.h"
#include "project_editors/project_options/prj_option_sheet.h"
#include "project_editors/system/system_sheet.h"
#include "resources/resource.h"
#include "tests/stage_editor/editor_fixture.h"

using vxtest::EditorWindowTest;

namespace {

class StageEditCallbacks : public EditorWindowTest {
protected:
    void SetUp() override { savedCommon = CommonPalette; }
    void TearDown() override {
        EditorWindowTest::TearDown();
        CommonPalette = savedCommon;
        g_FrontEditor = 0;
    }
    // The editor as a modeless window looks while another editor is in front: hidden and
    // disabled by the window that opened (`holder` the key its opener holds them under).
    void HideAndDisable(const void* holder) { editor()->HoldOtherWindows(holder); }
    std::string StatusText() const {
        char text[256] = "";
        SendMessageA(editor()->m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    cEdCommonPalette savedCommon;
};

// Graphic, source kind and index of brush record 0 of a layer.
struct BrushHead {
    int graphic, kind, index;
};
BrushHead Brush(int layer) {
    switch (layer) {
    case kLayerBlock: {
        const cEdBlock& b = StageDoc.m_BrushBlocks.At(0);
        return {b.m_Graphic, b.m_InheritKind, b.m_InheritIndex};
    }
    case kLayerChara: {
        const cEdChara& c = StageDoc.m_BrushCharas.At(0);
        return {c.m_Graphic, c.m_InheritKind, c.m_InheritIndex};
    }
    default: {
        const cEdItem& i = StageDoc.m_BrushItems.At(0);
        return {i.m_Graphic, i.m_InheritKind, i.m_InheritIndex};
    }
    }
}

TEST_F(StageEditCallbacks, DataWindowClosedPutsTheLayerBackAndTakesThePickedEntry) {
    OpenSample();
    CommonPalette.Normalize();
    Stage.Validate();
    // Entry 2 of each palette, with a graphic of its own (common 40 + kind, stage 50 + kind).
    CommonPalette.m_Blocks.Resize(3);
    CommonPalette.m_Charas.Resize(3);
    CommonPalette.m_Items.Resize(3);
    Stage.m_BlockPalette.Resize(3);
    Stage.m_CharaPalette.Resize(3);
    Stage.m_ItemPalette.Resize(3);
    CommonPalette.m_Blocks.At(2).m_Graphic = 40;
    CommonPalette.m_Charas.At(2).m_Graphic = 41;
    CommonPalette.m_Items.At(2).m_Graphic = 42;
    Stage.m_BlockPalette.At(2).m_Graphic = 50;
    Stage.m_CharaPalette.At(2).m_Graphic = 51;
    Stage.m_ItemPalette.At(2).m_Graphic = 52;
    void (cStageEditWindow::*closed[])() = {&cStageEditWindow::OnBlockDataClosed,
                                            &cStageEditWindow::OnCharaDataClosed,
                                            &cStageEditWindow::OnItemDataClosed};
    struct Row {
        int mode;
        int graphicBase;  // 0: the brush is left alone
        int sourceKind;   // the project's default source for cells placed from that palette
        bool layerBack;
    } rows[] = {
        {kDataWindowCell, 0, 0, true},
        {kDataWindowStagePalette, 50, 2, true},
        {kDataWindowCommonPalette, 40, 1, true},
        {kDataWindowDefault, 0, 0, false},
    };
    for (int kind = 0; kind < 3; ++kind)
        for (const Row& r : rows) {
            // The user was on another layer; the data window switched to the layer of its kind.
            const int before = (kind + 1) % 3;
            StageDoc.SetLayer(before);
            StageDoc.SetLayerKeep(kind);
            ASSERT_EQ(StageDoc.m_Layer, kind);
            StageDoc.m_Picked = 2;
            StageDoc.m_BrushBlocks.At(0) = cEdBlock();
            StageDoc.m_BrushCharas.At(0) = cEdChara();
            StageDoc.m_BrushItems.At(0) = cEdItem();
            StageDoc.m_DataWindowMode = r.mode;
            // A data window disables the others; the project default's opens over the project
            // options, which hide and disable them until they close.
            const bool overOptions = r.mode == kDataWindowDefault;
            if (overOptions) HideAndDisable(&editor()->m_lpPrjOption);
            else ShowWindow(hwnd(), SW_HIDE);
            WindowManager.EnableAll(0, &kDataWindowHold);
            (editor()->*closed[kind])();
            EXPECT_EQ(IsWindowEnabled(hwnd()) != 0, !overOptions) << kind << " mode " << r.mode;
            EXPECT_EQ(IsWindowVisible(hwnd()) != 0, !overOptions) << kind << " mode " << r.mode;
            if (overOptions) {
                editor()->OnProjectOptionsChanged();
                EXPECT_TRUE(IsWindowEnabled(hwnd()) && IsWindowVisible(hwnd())) << kind << " the options closed";
            }
            EXPECT_EQ(StageDoc.m_Layer, r.layerBack ? before : kind) << kind << " mode " << r.mode;
            const BrushHead head = Brush(kind);
            if (r.graphicBase) {
                EXPECT_EQ(head.graphic, r.graphicBase + kind) << kind << " mode " << r.mode;
                EXPECT_EQ(head.kind, r.sourceKind) << kind << " mode " << r.mode;
                EXPECT_EQ(head.index, 2) << kind << " mode " << r.mode;
            } else {
                EXPECT_EQ(head.graphic, 0) << kind << " mode " << r.mode;
            }
            ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
        }
    // A picked entry outside the palette takes nothing and does not fail.
    StageDoc.SetLayer(kLayerBlock);
    StageDoc.m_Picked = 99;
    StageDoc.m_DataWindowMode = kDataWindowStagePalette;
    StageDoc.m_BrushBlocks.At(0) = cEdBlock();
    editor()->OnBlockDataClosed();
    EXPECT_EQ(StageDoc.m_BrushBlocks.At(0).m_Graphic, 0);
}

TEST_F(StageEditCallbacks, SharedDataChangesValidateAndBringTheEditorBack) {
    OpenSample();
    struct Row {
        const char* name;
        void (cStageEditWindow::*fn)();
        // The key its opener holds the windows under; null: the world map's open flags, given
        // back before its window goes.
        const void* (*holder)(cStageEditWindow*);
        bool normalizesCommon, validatesStage, frontToStage;
    } rows[] = {
        {"world map", &cStageEditWindow::OnWorldMapClosed, nullptr, false, false, true},
        {"database", &cStageEditWindow::OnDatabaseChanged,
         [](cStageEditWindow* e) -> const void* { return &e->m_lpDatabase; }, true, true, false},
        {"system", &cStageEditWindow::OnSystemChanged,
         [](cStageEditWindow* e) -> const void* { return &e->m_lpSystem; }, true, true, false},
        {"project options", &cStageEditWindow::OnProjectOptionsChanged,
         [](cStageEditWindow* e) -> const void* { return &e->m_lpPrjOption; }, false, true, false},
    };
    for (const Row& r : rows) {
        // A palette of one entry is what the validation pads back to two.
        CommonPalette.m_Items.Resize(1);
        Stage.m_ItemPalette.Resize(1);
        g_FrontEditor = 1;
        if (r.holder) {
            HideAndDisable(r.holder(editor()));
        } else {
            cWindowHold worldMap;
            worldMap.Take({}, WindowManager.WindowHandles());
            ShowWindow(hwnd(), SW_HIDE);
            worldMap.Release();
        }
        (editor()->*r.fn)();
        EXPECT_TRUE(IsWindowVisible(hwnd())) << r.name;
        EXPECT_TRUE(IsWindowEnabled(hwnd())) << r.name;
        EXPECT_EQ(CommonPalette.m_Items.Size(), r.normalizesCommon ? 2u : 1u) << r.name;
        EXPECT_EQ(Stage.m_ItemPalette.Size(), r.validatesStage ? 2u : 1u) << r.name;
        if (r.frontToStage) EXPECT_EQ(g_FrontEditor, 0) << r.name;
    }
}

// While it lives, no top-level window can be made: the window of a sheet that is opening fails.
class RefusedTopLevelWindows {
public:
    RefusedTopLevelWindows() : m_Hook(SetWindowsHookExA(WH_CBT, &Refuse, nullptr, GetCurrentThreadId())) {}
    ~RefusedTopLevelWindows() {
        if (m_Hook) UnhookWindowsHookEx(m_Hook);
    }
    bool Hooked() const { return m_Hook != nullptr; }

private:
    static LRESULT CALLBACK Refuse(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND && !(reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->style & WS_CHILD)) return 1;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK m_Hook;
};

TEST_F(StageEditCallbacks, ASheetWhoseWindowCannotBeMadeGivesTheWindowsBack) {
    OpenSample();
    const struct {
        const char* name;
        void (*open)(cStageEditWindow*);
    } rows[] = {
        {"database", [](cStageEditWindow* e) { EXPECT_EQ(OpenDatabaseSheet(e), nullptr); }},
        {"system", [](cStageEditWindow* e) { EXPECT_EQ(OpenSystemSheet(e), nullptr); }},
        {"project options", [](cStageEditWindow* e) { EXPECT_EQ(OpenPrjOptionSheet(e), nullptr); }},
        {"stage settings", [](cStageEditWindow* e) { e->CmdStageSettings(0); }},
    };
    for (const auto& r : rows) {
        vxtest::BoxRecorder boxes;
        {
            RefusedTopLevelWindows refused;
            ASSERT_TRUE(refused.Hooked());
            r.open(editor());
        }
        ASSERT_EQ(boxes.calls.size(), 1u) << r.name;
        EXPECT_EQ(boxes.calls[0].text, "ウインドウの生成に失敗！") << r.name;
        // The failed sheet goes; the main window is not closed here (the failure asks for that).
        WindowManager.RemoveClosedSheets();
        MSG msg;
        while (PeekMessageA(&msg, hwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
        }
        EXPECT_TRUE(IsWindowVisible(hwnd())) << r.name;
        EXPECT_TRUE(IsWindowEnabled(hwnd())) << r.name;
        EXPECT_FALSE(HeldHidden(hwnd()) || HeldDisabled(hwnd())) << r.name;
    }
}

TEST_F(StageEditCallbacks, StageResizedSetsTheBarsAndTheHistoryAnew) {
    OpenSample();
    Stage.m_UndoLevels = 4;
    editor()->PushHistory(kMaskBlock);
    ASSERT_EQ(StageDoc.UndoDepth(), 1);
    Stage.SetSize(100, 70, 0, 0);
    g_FrontEditor = 1;
    HideAndDisable(&editor()->m_lpStageSettings);
    editor()->OnStageResized();
    EXPECT_EQ(StageDoc.UndoDepth(), 0);
    EXPECT_EQ(StageDoc.m_History.Levels(), 4);
    EXPECT_EQ(g_FrontEditor, 0);
    EXPECT_TRUE(IsWindowVisible(hwnd()));
    EXPECT_TRUE(IsWindowEnabled(hwnd()));
    // The bars reach the new last cells: the range ends at the last cell, one page before it.
    editor()->HBar().SetPos(1000);
    editor()->VBar().SetPos(1000);
    EXPECT_EQ(editor()->HBar().GetPos(), 100 - editor()->m_View.width / 32);
    EXPECT_EQ(editor()->VBar().GetPos(), 70 - editor()->m_View.height / 32);
    // A stage too big for the free memory keeps fewer levels, and the stage keeps the count.
    cStageDoc::SetFreeMemoryProvider([]() -> uint64_t { return cStageDoc::SnapshotBytes(128, 70) * 5; });
    Stage.m_UndoLevels = 9;
    editor()->OnStageResized();
    cStageDoc::SetFreeMemoryProvider(nullptr);
    EXPECT_EQ(Stage.m_UndoLevels, 2);
    EXPECT_EQ(StageDoc.m_History.Levels(), 2);
}

TEST_F(StageEditCallbacks, StageShrunkUnderTheCursorCellShowsACellInsideIt) {
    OpenSample();
    Stage.SetSize(200, 200, 0, 0);
    editor()->OnStageResized();
    ScrollTo(125, 130);
    cCursorCell& cell = *CursorCells.Top();
    cell.col = 139;
    cell.row = 139;
    cell.x = (139 - 125) * 32;
    cell.y = (139 - 130) * 32;
    editor()->Draw();
    ASSERT_EQ(StatusText(), "座標 (139,139)");
    Stage.SetSize(40, 15, 0, 0);
    editor()->OnStageResized();
    EXPECT_EQ(StatusText(), "座標 (39,14)");
    EXPECT_EQ(CursorCells.Top()->col, 39);
    EXPECT_EQ(CursorCells.Top()->row, 14);
}

TEST_F(StageEditCallbacks, ViewTogglesSaveTheSettingsAtOnce) {
    OpenSample();
    struct Row {
        int id;
        int positions[3];
    } rows[] = {
        {ID_VIEW_COMMON_PALETTE, {kPosCommonBlock, kPosCommonChara, kPosCommonItem}},
        {ID_VIEW_STAGE_PALETTE, {kPosStageBlock, kPosStageChara, kPosStageItem}},
        {ID_VIEW_GROUP_INFO, {kPosGroupBar, kPosGroupBar, kPosGroupBar}},
    };
    const std::string config = vxtest::EditorTestFolder() + "\\e_data\\EditConfig.dat";
    for (const Row& r : rows)
        for (int round = 0; round < 2; ++round) {
            const int was = EditConfig.m_WindowPos[r.positions[0]].m_bVisible;
            DeleteFileA(config.c_str());
            SendMessageA(hwnd(), WM_COMMAND, r.id, 0);
            cEditConfig saved;
            ASSERT_EQ(saved.Load(config.c_str()), 1) << r.id;
            for (int pos : r.positions) {
                EXPECT_EQ(EditConfig.m_WindowPos[pos].m_bVisible, !was) << r.id << " " << pos;
                EXPECT_EQ(saved.m_WindowPos[pos].m_bVisible, !was) << r.id << " " << pos;
            }
            EXPECT_EQ(MenuChecked(r.id), !was) << r.id;
        }
    // Without a stage the toggles do nothing.
    TearDown();
    OpenSample(false);
    const int was = EditConfig.m_WindowPos[kPosCommonBlock].m_bVisible;
    SendMessageA(hwnd(), WM_COMMAND, ID_VIEW_COMMON_PALETTE, 0);
    EXPECT_EQ(EditConfig.m_WindowPos[kPosCommonBlock].m_bVisible, was);
}

}  // namespace
