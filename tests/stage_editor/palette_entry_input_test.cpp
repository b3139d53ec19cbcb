// The entry menu of a palette window opened by a real right click (xdotool) in the menu mode: its
// item states for entry 0, for an entry with and without a clipboard entry and after a cut, read
// while the menu is open; in the data-window mode a right click on entry 0 changes nothing. Runs
// alone (SERIAL): it needs the pointer and the foreground.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

#include "tests/common/screenshot.h"
#include "tests/common/xdotool.h"
#include "tests/stage_editor/palette_entry_fixture.h"

using vxtest::Frames;
using vxtest::ModalScript;
using vxtest::PaletteEntryTest;
using vxtest::Pump;
using vxtest::RunXdotool;
using vxtest::Sequence;

namespace {

const int kItems[] = {ID_PALETTE_EDIT,          ID_PALETTE_CUT,          ID_PALETTE_COPY,
                      ID_PALETTE_PASTE,         ID_PALETTE_INSERT_COPIED, ID_PALETTE_INSERT_NEW,
                      ID_PALETTE_DELETE,        ID_PALETTE_APPEND_COPIED, ID_PALETTE_APPEND_NEW};

// The shown menu's enabled items as a string of 0/1 in kItems' order ("" when no menu showed).
struct MenuLook {
    std::string enabled;
    bool shown = false;
};

class PaletteEntryInput : public PaletteEntryTest {
protected:
    POINT EntryPoint(cPaletteWindow* w, int index) const {
        POINT p = {w->m_View.left + (index % 8) * 32 + 12, w->m_View.top + (index / 8) * 32 + 12};
        ClientToScreen(w->m_hWnd, &p);
        return p;
    }
    // A right click as a hand gives it on entry `index`; while a menu is open its states are read
    // (and a screenshot taken), then it is closed.
    MenuLook RightClick(cPaletteWindow* w, int index, const char* screenshot = nullptr) {
        MenuLook look;
        ModalScript script;
        script.limitMs = 3000;
        auto shownMenu = [] {
            HWND menu = FindWindowA("#32768", nullptr);
            return menu && IsWindowVisible(menu) ? menu : nullptr;
        };
        script.steps = {[=] { return shownMenu() != nullptr; }, ModalScript::Wait(6), [&] {
            HWND menu = shownMenu();
            if (!menu) return false;
            look.shown = true;
            for (int id : kItems)
                look.enabled += (GetMenuState(w->m_hPopupMenu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) ? '0' : '1';
            if (screenshot) {
                RECT r;
                GetWindowRect(menu, &r);
                vxtest::SaveScreenRect(r.left, r.top, r.right - r.left, r.bottom - r.top,
                                       std::string(vxtest::ScreenshotDir()) + "/" + screenshot + ".bmp");
            }
            EndMenu();
            return true;
        }};
        script.Start();
        SetForegroundWindow(w->m_hWnd);
        const POINT p = EntryPoint(w, index);
        EXPECT_TRUE(RunXdotool("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) +
                                   " sleep 0.1 mousedown 3 sleep 0.15 mouseup 3 sleep 0.5",
                               [](MSG* m) { return WindowManager.PreTranslate(m) != 0; }));
        Pump(WindowManager, 50);
        return look;
    }
};

TEST_F(PaletteEntryInput, RightClickInMenuModeShowsTheItemStates) {
    Open();
    cPaletteWindow* S = StagePalette();
    Command(S, ID_RCLICK_MENU);
    ASSERT_EQ(StageDoc.m_RightClickMode, 1);
    Numbered(10);
    struct Case {
        const char* what;
        int clip;  // 0 none, 1 copy of entry 5, 2 cut of entry 5
        int index;
        const char* enabled;  // kItems' order: edit cut copy paste ins-copied ins-new delete app-copied app-new
    };
    const Case cases[] = {
        {"entry 0 without a clipboard entry", 0, 0, "000000001"},
        {"entry 0 with a copied entry", 1, 0, "000000011"},
        {"entry 3 without a clipboard entry", 0, 3, "111001101"},
        {"entry 3 with a copied entry", 1, 3, "111111111"},
        {"entry 3 after a cut", 2, 3, "111011111"},
    };
    for (const Case& c : cases) {
        StageDoc.ClearPaletteClipboard();
        if (c.clip) {
            Pick(S, 5);
            Command(S, c.clip == 2 ? ID_PALETTE_CUT : ID_PALETTE_COPY);
        }
        const MenuLook look = RightClick(S, c.index, c.clip == 1 && c.index == 3 ? "palette_entry_menu" : nullptr);
        EXPECT_TRUE(look.shown) << c.what;
        EXPECT_EQ(look.enabled, c.enabled) << c.what;
        EXPECT_EQ(StageDoc.m_Picked, c.index) << c.what << ": the right-clicked entry is picked";
        EXPECT_EQ(StageDoc.m_ActivePalette, 1) << c.what;
        EXPECT_EQ(Frames(Stage.m_BlockPalette), Sequence(0, 10)) << c.what;
    }
    // The right click arms the menu and marks the palette; a command then acts on the clicked entry.
    StageDoc.ClearPaletteClipboard();
    StageDoc.m_bModified = 0;
    RightClick(S, 4);
    EXPECT_EQ(StageDoc.m_bModified, 1);
    Command(S, ID_PALETTE_DELETE);
    EXPECT_EQ(Frames(Stage.m_BlockPalette), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
}

TEST_F(PaletteEntryInput, RightClickOnEntryZeroInEditModeOnlyRedraws) {
    Open();
    cPaletteWindow* S = StagePalette();
    Command(S, ID_RCLICK_EDIT);
    Numbered(10);
    Pick(S, 6);
    const MenuLook look = RightClick(S, 0);
    EXPECT_FALSE(look.shown);
    EXPECT_EQ(S->DataWindow(), nullptr) << "no data window for entry 0";
    EXPECT_EQ(StageDoc.m_Picked, 6);
    EXPECT_EQ(StageDoc.m_bModified, 0);
    EXPECT_EQ(Frames(Stage.m_BlockPalette), Sequence(0, 10));
}

}  // namespace
