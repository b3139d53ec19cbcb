// Real keys on the main editing window (xdotool): Space through the layers with the menu and
// toolbar checks, and the clear with Ctrl+Z and Ctrl+Y through the accelerator table. Runs alone
// (SERIAL): it needs the foreground and the keyboard focus.
#include <gtest/gtest.h>

#include "resources/resource.h"
#include "tests/common/taken_input.h"
#include "tests/common/xdotool.h"
#include "tests/stage_editor/editor_fixture.h"

using vxtest::BoxRecorder;
using vxtest::EditorWindowTest;
using vxtest::FocusCommand;
using vxtest::Pump;
using vxtest::RunXdotool;

namespace {

class StageEditKeys : public EditorWindowTest {
protected:
    // Makes the editor the foreground window with the keyboard focus.
    void Focus() {
        SetForegroundWindow(hwnd());
        SetActiveWindow(hwnd());
        SetFocus(editor()->m_Canvas.m_Ctrl.m_hWnd);
        SetFocus(hwnd());
        vxtest::PumpUntil(WindowManager, [this] { return GetActiveWindow() == hwnd(); });
        ASSERT_EQ(GetActiveWindow(), hwnd()) << vxtest::InFront();
        Pump(WindowManager, 100);
    }
    // Real keys, then the wait until the release of the last was taken.
    bool Keys(const std::string& keys) {
        vxtest::TakenInput::Start();
        if (!RunXdotool(FocusCommand(hwnd()) + "key --delay 60 " + keys,
                        [](MSG* m) { return WindowManager.PreTranslate(m) != 0; }))
            return false;
        if (vxtest::PumpUntil(WindowManager, [&] { return vxtest::KeysTaken(keys); })) return true;
        ADD_FAILURE() << "the keys " << keys << " never taken; input taken: " << vxtest::TakenInput::Describe() << "; "
                      << vxtest::InFront();
        return false;
    }
    void ExpectLayer(int layer) {
        static const int kMenu[] = {ID_LAYER_BLOCK, ID_LAYER_CHARA, ID_LAYER_ITEM};
        static const int kButtons[] = {ID_TOOLBAR_LAYER_BLOCK, ID_TOOLBAR_LAYER_CHARA, ID_TOOLBAR_LAYER_ITEM};
        EXPECT_EQ(StageDoc.m_Layer, layer);
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(MenuChecked(kMenu[l]), l == layer) << "menu " << l << " on layer " << layer;
            EXPECT_EQ(ButtonChecked(kButtons[l]), l == layer) << "button " << l << " on layer " << layer;
        }
    }
};

TEST_F(StageEditKeys, SpaceCyclesTheLayers) {
    OpenSample();
    Focus();
    ExpectLayer(0);
    for (int expected : {1, 2, 0}) {
        ASSERT_TRUE(Keys("space"));
        ExpectLayer(expected);
    }
}

TEST_F(StageEditKeys, ClearUndoAndRedoByKeys) {
    OpenSample();
    // At depth 0 both are gray.
    EXPECT_TRUE(MenuGrayed(ID_STAGE_UNDO));
    EXPECT_TRUE(MenuGrayed(ID_STAGE_REDO));
    EXPECT_FALSE(ButtonEnabled(ID_STAGE_UNDO));
    EXPECT_FALSE(ButtonEnabled(ID_STAGE_REDO));
    cEdStage sample;
    sample = Stage;
    BoxRecorder boxes;
    boxes.answer = IDYES;
    SendMessageA(hwnd(), WM_COMMAND, ID_STAGE_CLEAR_ALL, 0);
    ASSERT_EQ(boxes.calls.size(), 1u);
    cEdStage cleared;
    cleared = Stage;
    for (const cEdChara& c : Stage.m_CharaLayer) ASSERT_TRUE(c.IsEmpty());
    EXPECT_FALSE(MenuGrayed(ID_STAGE_UNDO));
    EXPECT_TRUE(MenuGrayed(ID_STAGE_REDO));

    Focus();
    ASSERT_TRUE(Keys("ctrl+z"));
    EXPECT_TRUE(Stage.StageEquals(sample)) << "Ctrl+Z puts the sample stage back exactly";
    EXPECT_TRUE(MenuGrayed(ID_STAGE_UNDO));
    EXPECT_FALSE(MenuGrayed(ID_STAGE_REDO));
    EXPECT_FALSE(ButtonEnabled(ID_STAGE_UNDO));
    EXPECT_TRUE(ButtonEnabled(ID_STAGE_REDO));
    ASSERT_TRUE(Keys("ctrl+y"));
    EXPECT_TRUE(Stage.StageEquals(cleared)) << "Ctrl+Y clears again";
    EXPECT_FALSE(MenuGrayed(ID_STAGE_UNDO));
    EXPECT_TRUE(MenuGrayed(ID_STAGE_REDO));
    EXPECT_EQ(StageDoc.m_bModified, 1);
}

}  // namespace
