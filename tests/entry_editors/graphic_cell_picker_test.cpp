// The graphic cell picker under Wine: opened over a host dialog's button, driven by real mouse
// input (xdotool) inside its own modal loop, with the target, the result, the placement and the
// pixels of the sheet and the hover frame checked.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/win/app_handles.h"
#include "controls/ctrl_simple.h"
#include "data/data_context.h"
#include "entry_editors/pickers/graphic_cell_picker.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_loading.h"
#include "stage_editor/cell_drawing.h"
#include "tests/common/screenshot.h"
#include "tests/common/win_test_support.h"
#include "tests/common/xdotool.h"
#include "tests/entry_editors/entry_window_support.h"

using vxtest::ModalScript;
using vxtest::Pump;

namespace {

// A small dialog that gives the picker an owner window and a real button to be placed over. The
// tests pass the host and the address of its button control to the picker, so the host has to
// outlive each modal run.
class Host : public cDialog {
public:
    Host() : cDialog(IDD_NEW_STAGE, nullptr, 1, &WindowManager) { SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }
    ~Host() override { Destroy(); }
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
        cDialog::OnInitDialog(wParam, lParam);
        m_Button.m_Desc.Init(IDC_NEW_STAGE_TEMPLATE_BROWSE);
        // The descriptor gets its control id before Attach is handed it.
        m_Button.m_Ctrl.Attach(this, m_Button.m_Desc);
        m_bReady = 1;
    }
    cCtrlButtonEntry m_Button;
};


// Each test gets a fresh host. The picker runs its own modal loop, so a test body can't act while
// it is open; everything done to the window goes through a script that Run arms beforehand.
class GraphicCellPicker : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vxtest::SetUpEntryWindowSuite();
    }
    void SetUp() override {
        host_ = new Host();
        // A failure here skips the test body, but TearDown still runs and deletes the host.
        ASSERT_TRUE(host_->Create(0, 1));
        // Away from the corner where the other test programs' windows open: real clicks go to
        // the topmost window under the pointer.
        RECT work;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        SetWindowPos(host_->m_hWnd, HWND_TOPMOST, work.right - 420, work.bottom - 300, 0, 0, SWP_NOSIZE);
        Pump(WindowManager, 10, 500);
    }
    void TearDown() override {
        // Disarmed first, so that a script left over from a test that never opened its window
        // can't fire while the messages below are pumped or in the next test.
        ModalScript::Disarm();
        delete host_;
        Pump(WindowManager, 10, 500);
    }
    // Opens the picker on a sheet with the script run once it shows.
    int Run(int16_t* target, int sheet, std::function<void(HWND)> script) {
        // Armed before the opener is called, because that call returns only once the picker has
        // closed.
        ModalScript::Arm("グラフィック", [script](HWND window) {
            // Topmost so that the real clicks land on the picker, with position and size left
            // alone so that the placement can still be checked.
            SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            if (script) script(window);
        });
        const int result = OpenGraphicCellPicker(target, sheet, host_, &host_->m_Button.m_Ctrl);
        // Catches a picker that never opened, where none of the checks inside the script would
        // have run.
        EXPECT_EQ(ModalScript::Ran(), 1);
        return result;
    }
    // Owned by the fixture: made in SetUp, deleted in TearDown.
    Host* host_ = nullptr;
};

// Cells are 32 pixels square and numbered down each column of 15: (40, 70) is column 1, row 2, so
// 1 * 15 + 2 = 17, and (255, 479) is 7 * 15 + 14 = 119. The right and bottom edges, 256 and 480,
// are already outside. The -1 cases matter because -1 / 32 is 0 in C++, so a division without a
// range check would answer cell 0.
TEST(GraphicCellPickerCells, PointsOfTheCanvasAndOutsideIt) {
    struct Case { int x, y, cell; } cases[] = {
        {0, 0, 0}, {31, 31, 0}, {32, 0, 15}, {0, 32, 1}, {40, 70, 17}, {255, 479, 119},
        {-1, 0, -1}, {0, -1, -1}, {256, 0, -1}, {0, 480, -1}, {300, 600, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PickerCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(GraphicCellPicker, ALeftClickStoresTheCellUnderItAndClosesWithOne) {
    struct Case { int sheet, x, y; int16_t cell; } cases[] = {
        {kPickerSheetBlocks, 0, 0, 0},
        {kPickerSheetCharas, 40, 70, 17},
        {kPickerSheetMarks, 7 * 32 + 20, 14 * 32 + 20, 119},
        {kPickerSheetShots, 255, 479, 119},
    };
    for (const Case& c : cases) {
        // 55 is none of the expected cells, so even a stored 0 can be told from a target left
        // untouched.
        int16_t target = 55;
        // The target pointer is set only while the picker is open: null here, the local's address
        // inside the script, null again after the close.
        EXPECT_EQ(StageDoc.m_lpPickTarget, nullptr);
        const int result = Run(&target, c.sheet, [&](HWND window) {
            EXPECT_EQ(StageDoc.m_lpPickTarget, &target);
            EXPECT_EQ(StageDoc.m_PickSheet, c.sheet);
            // The click counts as done when the window hides, which is how a pick ends the modal
            // loop.
            EXPECT_TRUE(vxtest::MouseOnDialog(window, c.x, c.y, "click 1", [&] { return vxtest::HiddenSoon(window); }));
        });
        EXPECT_EQ(result, 1) << c.x << "," << c.y;
        EXPECT_EQ(target, c.cell) << c.x << "," << c.y;
        EXPECT_EQ(StageDoc.m_lpPickTarget, nullptr);
    }
}

TEST_F(GraphicCellPicker, TheFrameFollowsTheMouseOverTheSheetAndTheCloseBoxPicksNothing) {
    int16_t target = 42;
    RECT client = {}, window = {}, button = {};
    std::vector<unsigned> shown;
    // Neither a cell nor the -1 for outside, so a value never read from the picker is recognised.
    int hovered = -2;
    bool closedByTheBox = false;
    // The script only collects rectangles and pixels into the locals; most are compared after the
    // loop has ended.
    const int result = Run(&target, kPickerSheetItems, [&](HWND w) {
        GetClientRect(w, &client);
        GetWindowRect(w, &window);
        GetWindowRect(host_->m_Button.m_Ctrl.m_hWnd, &button);
        // Null if the window is no picker; the wait below then fails instead of using the pointer.
        auto* picker = dynamic_cast<cGraphicCellPicker*>(cDialog::FromWindow(w));
        EXPECT_TRUE(vxtest::MouseOnDialog(w, 40, 70, "", [&] {
            return vxtest::PumpUntil(WindowManager, [&] { return picker && picker->Hovered() == 17; }, 5000);
        }));
        if (picker) hovered = picker->Hovered();
        // Read while the mouse still rests on cell 17, before the redraw and the close.
        shown = vxtest::WindowPixels(w, 0, 0, kPickerWidth, kPickerHeight);
        RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        Pump(WindowManager, 100, 1000);
        vxtest::SaveScreenshot(w, "graphic_cell_picker");
        // The close box gives the window SC_CLOSE; a real click on it under a loaded X server was
        // sometimes taken by the caption's own tracking, so the command is posted as the box does.
        PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(vxtest::HiddenSoon(w));
        closedByTheBox = !IsWindowVisible(w);
    });
    EXPECT_TRUE(closedByTheBox);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(target, 42);
    EXPECT_EQ(client.right, kPickerWidth);
    EXPECT_EQ(client.bottom, kPickerHeight);
    // Centred on the button, unless the work area pushed it in.
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(window.left, work.left);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.right, work.right);
    EXPECT_LE(window.bottom, work.bottom);
    const int buttonMidX = (button.left + button.right) / 2;
    // A window touching either side of the work area may have been pushed in, so its middle is
    // compared only when both sides are clear.
    if (window.left > work.left && window.right < work.right) {
        EXPECT_NEAR((window.left + window.right) / 2, buttonMidX, 8);
    }
    EXPECT_EQ(hovered, 17);
    // Fatal, because the lookups below index the vector without a check of their own.
    ASSERT_EQ(shown.size(), static_cast<size_t>(kPickerWidth * kPickerHeight));
    // Pixels lie row by row from the top: (34, 66) is element 66 * 256 + 34 = 16930.
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * kPickerWidth + x]; };
    const unsigned white = 0xFFFFFF;
    // Cell 17 is at (32, 64): its two outer pixel rings are white, the rest is the sheet.
    for (int i = 0; i < 32; ++i) {
        // Ring 0 covers rows 64 and 95 and columns 32 and 63; ring 1 lies one pixel further in.
        for (int ring = 0; ring < 2; ++ring) {
            EXPECT_EQ(at(32 + i, 64 + ring), white);
            EXPECT_EQ(at(32 + i, 64 + 31 - ring), white);
            EXPECT_EQ(at(32 + ring, 64 + i), white);
            EXPECT_EQ(at(32 + 31 - ring, 64 + i), white);
        }
    }
    // (34, 66) and (61, 93) are the first and last pixels inside the two rings, so a thicker frame
    // would fail here.
    EXPECT_EQ(at(34, 66), vxtest::SheetCellColour(kPickerSheetItems, 17));
    EXPECT_EQ(at(61, 93), vxtest::SheetCellColour(kPickerSheetItems, 17));
    // The pixel just left of the frame belongs to column 0, row 2, so cell 2; the frame must not
    // spill over.
    EXPECT_EQ(at(31, 64), vxtest::SheetCellColour(kPickerSheetItems, 2));
    EXPECT_EQ(at(0, 0), vxtest::SheetCellColour(kPickerSheetItems, 0));
    EXPECT_EQ(at(255, 479), vxtest::SheetCellColour(kPickerSheetItems, 119));
    // 100 / 32 is column 3 and 300 / 32 is row 9, so cell 54.
    EXPECT_EQ(at(100, 300), vxtest::SheetCellColour(kPickerSheetItems, 3 * 15 + 9));
}

TEST_F(GraphicCellPicker, TheCharacterBitmapsOpenNothing) {
    int16_t target = 9;
    // Armed only to count: any picker that opened would raise Ran() above 0.
    ModalScript::Arm("グラフィック", nullptr);
    EXPECT_EQ(PickGraphicCell(&target, kGraphicKindBmp, host_, &host_->m_Button.m_Ctrl), 0);
    Pump(WindowManager, 10, 200);
    EXPECT_EQ(ModalScript::Ran(), 0);
    EXPECT_EQ(target, 9);
    EXPECT_EQ(vxtest::ThreadWindow("グラフィック"), nullptr);
}

TEST(GraphicNumberRange, SheetsEndAt119AndTheCharacterBitmapsAtTheirLastEntry) {
    // There is no fixture here, so the test sets the data context itself before it touches
    // Database.
    SetGlobalDataContext();
    for (int kind = kGraphicKindBlock; kind <= kGraphicKindShot; ++kind) EXPECT_EQ(GraphicNumberMax(kind), 119);
    // The maximum is the last index, entries - 1, but never below 1: 5 entries give 4, while 0, 1
    // and 2 entries all give 1. The 300 case shows that the sheets' limit of 119 doesn't apply to
    // this kind.
    struct Case { size_t entries; int max; } cases[] = {{0, 1}, {1, 1}, {2, 1}, {5, 4}, {300, 299}};
    for (const Case& c : cases) {
        Database.m_BmpCharaExc.Resize(c.entries);
        EXPECT_EQ(GraphicNumberMax(kGraphicKindBmp), c.max) << c.entries;
    }
}

}  // namespace
