// Every top-level window, dialog and sheet of the program on the 1280 x 800 display of the tests:
// each one opens inside the desktop work area, and is small enough for the work area of such a
// screen with a task bar (1280 x 768), so its OK, Cancel and Apply buttons can always be reached;
// no text of a dialog or page is cut off by its item or runs into the next one. Each window (each
// page of a sheet) leaves a screenshot named after it.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "common/win/window_manager.h"
#include "entry_editors/entry_data_window.h"
#include "project_editors/database/database_sheet.h"
#include "project_editors/project_options/prj_option_sheet.h"
#include "project_editors/system/system_sheet.h"
#include "project_editors/world_map/world_map_palettes.h"
#include "project_editors/world_map/world_map_wnd.h"
#include "resources/resource.h"
#include "stage_editor/palette_window.h"
#include "stage_editor/stage_settings_sheet.h"
#include "tests/common/label_fit.h"
#include "tests/common/scoped_work_area.h"
#include "tests/common/screenshot.h"
#include "tests/stage_editor/editor_fixture.h"

namespace {

using vxtest::Pump;
using vxtest::ScopedWorkArea;

// The largest window that fits the work area of a 1280 x 800 screen with a task bar.
constexpr int kMaxWidth = 1280;
constexpr int kMaxHeight = 768;

RECT WorkArea() {
    RECT work;
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return work;
}

// The window's own rectangle lies inside the work area and fits a screen with a task bar.
void ExpectOnScreen(HWND hwnd, const std::string& name) {
    ASSERT_TRUE(IsWindow(hwnd)) << name;
    RECT r;
    ASSERT_TRUE(GetWindowRect(hwnd, &r)) << name;
    const RECT work = WorkArea();
    EXPECT_GE(r.left, work.left) << name;
    EXPECT_GE(r.top, work.top) << name;
    EXPECT_LE(r.right, work.right) << name;
    EXPECT_LE(r.bottom, work.bottom) << name;
    EXPECT_LE(r.right - r.left, kMaxWidth) << name;
    EXPECT_LE(r.bottom - r.top, kMaxHeight) << name;
    printf("%-28s (%d, %d) %d x %d\n", name.c_str(), static_cast<int>(r.left), static_cast<int>(r.top),
           static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
}

// The work areas of smaller screens with a task bar, set for the program's placement while the
// object lives.
const RECT kSmallWorkAreas[] = {{0, 0, 1366, 728}, {0, 0, 1024, 728}};

std::string AreaName(const RECT& work) {
    return std::to_string(work.right - work.left) + "x" + std::to_string(work.bottom - work.top);
}

// The caption can be reached: the window's top-left corner lies inside the work area with room
// for the caption below it; a window that fits the area lies inside it whole.
void ExpectCaptionReachable(HWND hwnd, const RECT& work, const std::string& name) {
    ASSERT_TRUE(IsWindow(hwnd)) << name;
    RECT r;
    ASSERT_TRUE(GetWindowRect(hwnd, &r)) << name;
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_GE(r.left, work.left) << name;
    EXPECT_GE(r.top, work.top) << name;
    EXPECT_LE(r.top + caption, work.bottom) << name;
    EXPECT_LT(r.left, work.right) << name;
    if (r.right - r.left <= work.right - work.left) EXPECT_LE(r.right, work.right) << name;
    if (r.bottom - r.top <= work.bottom - work.top) EXPECT_LE(r.bottom, work.bottom) << name;
}

// No text of the window is cut off or runs into another item. `allowed` names an item whose text
// comes from the machine (the stage page's memory figures), not from the layout.
void CheckTexts(HWND hwnd, const std::string& name, int allowed = 0) {
    std::vector<vxtest::CutText> cut = vxtest::FindCutTexts(hwnd);
    for (size_t i = cut.size(); i-- > 0;)
        if (allowed && cut[i].id == allowed) cut.erase(cut.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_TRUE(cut.empty()) << name << "\n" << vxtest::Describe(cut);
}

// The memory figures of the stage settings' first page.
constexpr int kMemoryFigures = 1427;

// The sheet checked and photographed on each of its tabs.
void CheckSheet(cPropertySheet* sheet, const std::string& name) {
    ASSERT_NE(sheet, nullptr) << name;
    ASSERT_NE(sheet->m_hWnd, nullptr) << name;
    HWND tab = reinterpret_cast<HWND>(SendMessageA(sheet->m_hWnd, PSM_GETTABCONTROL, 0, 0));
    const int tabs = tab ? static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)) : 1;
    for (int i = 0; i < tabs; ++i) {
        SendMessageA(sheet->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
        Pump(WindowManager, 20, 1000);
        const std::string page = name + "_page" + std::to_string(i + 1);
        ExpectOnScreen(sheet->m_hWnd, page);
        vxtest::SaveScreenshot(sheet->m_hWnd, page);
        CheckTexts(reinterpret_cast<HWND>(SendMessageA(sheet->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0)), page,
                   kMemoryFigures);
    }
}

void CancelSheet(HWND sheet) {
    if (!IsWindow(sheet)) return;
    vxtest::BoxRecorder no;
    no.answer = IDNO;
    SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump(WindowManager, 30, 2000);
}

class WindowsOnScreen : public vxtest::EditorWindowTest {};

TEST_F(WindowsOnScreen, TheEditingWindowAndItsPalettes) {
    OpenSample();
    ExpectOnScreen(hwnd(), "stage_edit_window");
    vxtest::SaveScreenshot(hwnd(), "stage_edit_window");
    static const char* const kPaletteNames[kPaletteCount] = {"common_block_palette", "common_chara_palette",
                                                             "common_item_palette",  "stage_block_palette",
                                                             "stage_chara_palette",  "stage_item_palette"};
    for (int i = 0; i < kPaletteCount; ++i) {
        cPaletteWindow* palette = editor()->m_lpPalettes[i];
        if (!palette || !palette->m_hWnd) continue;
        ExpectOnScreen(palette->m_hWnd, kPaletteNames[i]);
        if (IsWindowVisible(palette->m_hWnd)) vxtest::SaveScreenshot(palette->m_hWnd, kPaletteNames[i]);
    }
    if (editor()->m_lpGroupBar && editor()->m_lpGroupBar->m_hWnd)
        ExpectOnScreen(editor()->m_lpGroupBar->m_hWnd, "group_info_bar");
}

// The data windows of the stage and the common palettes, with their palettes in the far corner of
// the screen; each on every page.
TEST_F(WindowsOnScreen, TheDataWindows) {
    OpenSample();
    // An entry besides the reserved one in each common palette.
    if (CommonPalette.m_Blocks.Size() < 2) CommonPalette.m_Blocks.PushBack(cEdBlock());
    if (CommonPalette.m_Charas.Size() < 2) CommonPalette.m_Charas.PushBack(cEdChara());
    if (CommonPalette.m_Items.Size() < 2) CommonPalette.m_Items.PushBack(cEdItem());
    // The windows that own the data windows (the palettes, or the editing window where a palette
    // is missing) dragged near the bottom-right corner of the screen: a window opened at its
    // owner's corner would reach beyond the screen's edge.
    const RECT work = WorkArea();
    std::vector<HWND> owners = {hwnd()};
    for (cPaletteWindow* palette : editor()->m_lpPalettes)
        if (palette && palette->m_hWnd) owners.push_back(palette->m_hWnd);
    for (HWND owner : owners)
        SetWindowPos(owner, nullptr, work.right - 200, work.bottom - 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(WindowManager, 20, 1000);
    struct Case {
        int kind;
        const char* name;
    };
    const Case kinds[] = {{kEntryBlock, "block_data_window"}, {kEntryChara, "chara_data_window"},
                          {kEntryItem, "item_data_window"}};
    for (const Case& c : kinds) {
        for (int mode : {kDataWindowStagePalette, kDataWindowCommonPalette}) {
            const std::string name = std::string(c.name) + (mode == kDataWindowCommonPalette ? "_common" : "_stage");
            cEntryDataWindow* window = OpenEntryDataWindow(c.kind, mode, nullptr, 1);
            Pump(WindowManager, 20, 2000);
            ASSERT_NE(window, nullptr) << name;
            const HWND sheet = window->m_hWnd;
            if (mode == kDataWindowCommonPalette)
                CheckSheet(window, name);
            else
                ExpectOnScreen(sheet, name);
            CancelSheet(sheet);
        }
    }
}

struct SheetCase {
    const char* name;
    std::function<cPropertySheet*()> open;
};

std::vector<SheetCase> ProjectSheets(cStageEditWindow* editor) {
    return {
        {"stage_settings_sheet",
         [=]() -> cPropertySheet* {
             editor->CmdStageSettings(0);
             return editor->m_lpStageSettings;
         }},
        {"database_sheet", [=]() -> cPropertySheet* { return OpenDatabaseSheet(editor); }},
        {"system_sheet", [=]() -> cPropertySheet* { return OpenSystemSheet(editor); }},
        {"project_options_sheet", [=]() -> cPropertySheet* { return OpenPrjOptionSheet(editor); }},
    };
}

TEST_F(WindowsOnScreen, TheProjectSheets) {
    OpenSample();
    for (const SheetCase& c : ProjectSheets(editor())) {
        cPropertySheet* sheet = c.open();
        Pump(WindowManager, 20, 2000);
        CheckSheet(sheet, c.name);
        if (sheet) CancelSheet(sheet->m_hWnd);
    }
}

// The sheets on a laptop's and a small screen's work area: the system sheet is taller than the
// laptop's, and keeps its caption at the top.
TEST_F(WindowsOnScreen, TheProjectSheetsKeepTheirCaptionOnSmallScreens) {
    OpenSample();
    for (const RECT& work : kSmallWorkAreas) {
        ScopedWorkArea area(work);
        for (const SheetCase& c : ProjectSheets(editor())) {
            const std::string name = std::string(c.name) + " " + AreaName(work);
            cPropertySheet* sheet = c.open();
            Pump(WindowManager, 20, 2000);
            ASSERT_NE(sheet, nullptr) << name;
            ExpectCaptionReachable(sheet->m_hWnd, work, name);
            CancelSheet(sheet->m_hWnd);
        }
    }
}

TEST_F(WindowsOnScreen, TheWorldMapWindowAndItsPalettes) {
    OpenSample();
    OpenWorldMapEditor(editor());
    Pump(WindowManager, 20, 2000);
    cWorldMapWnd* map = editor()->m_lpWorldMap;
    ASSERT_NE(map, nullptr);
    ExpectOnScreen(map->m_hWnd, "world_map_window");
    vxtest::SaveScreenshot(map->m_hWnd, "world_map_window");
    const std::pair<cDialog*, const char*> palettes[] = {{map->m_lpChipPalette, "world_chip_palette"},
                                                         {map->m_lpEventPalette, "world_event_palette"}};
    for (const auto& p : palettes) {
        if (!p.first || !p.first->m_hWnd) continue;
        ExpectOnScreen(p.first->m_hWnd, p.second);
        vxtest::SaveScreenshot(p.first->m_hWnd, p.second);
    }
    vxtest::BoxRecorder no;
    no.answer = IDNO;
    SendMessageA(map->m_hWnd, WM_CLOSE, 0, 0);
    Pump(WindowManager, 30, 2000);
}

// Every dialog of the program's resources that opens as a window of its own, through the
// framework's placement, centred on an owner in the far corner of the work area.
struct DialogTemplate {
    int id;
    std::string caption;
};

BOOL CALLBACK CollectDialog(HMODULE module, LPCSTR, LPSTR name, LONG_PTR param) {
    if (!IS_INTRESOURCE(name)) return TRUE;
    HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(5));  // RT_DIALOG
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const WORD* t = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    if (!t || t[0] != 1 || t[1] != 0xFFFF) return TRUE;  // DIALOGEX only
    const DWORD style = *reinterpret_cast<const DWORD*>(t + 6);
    if (!(style & WS_POPUP)) return TRUE;  // pages and child panels open inside another window
    // After the header: menu, class, then the caption.
    const WORD* p = t + 13;
    auto skip = [&p]() {
        if (*p == 0xFFFF) {
            p += 2;
        } else {
            while (*p++) {
            }
        }
    };
    skip();
    skip();
    char caption[256] = "";
    WideCharToMultiByte(932, 0, reinterpret_cast<LPCWSTR>(p), -1, caption, sizeof caption, nullptr, nullptr);
    reinterpret_cast<std::vector<DialogTemplate>*>(param)->push_back(
        {static_cast<int>(reinterpret_cast<ULONG_PTR>(name)), caption});
    return TRUE;
}

// Opens every dialog of the resources, centred on an owner in the bottom-right corner of the
// work area (a dialog centred on it would reach beyond the screen unless it is moved in), and
// hands each to `check` before closing it.
void ForEveryDialog(const RECT& work, const std::function<void(HWND, const std::string&, const DialogTemplate&)>& check) {
    g_Instance = GetModuleHandleA(nullptr);
    SetScrollBarIds(1008, 1009);
    InitCommonControls();
    std::vector<DialogTemplate> dialogs;
    EnumResourceNamesA(g_Instance, MAKEINTRESOURCEA(5), &CollectDialog, reinterpret_cast<LONG_PTR>(&dialogs));
    ASSERT_GT(dialogs.size(), 50u);
    HWND ownerWnd = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, work.right - 40,
                                    work.bottom - 40, 40, 40, nullptr, nullptr, g_Instance, nullptr);
    ASSERT_NE(ownerWnd, nullptr);
    cWindow owner;
    owner.m_hWnd = ownerWnd;
    for (const DialogTemplate& d : dialogs) {
        cDialog dialog(d.id, nullptr, 1, &WindowManager, &owner, 1);
        ASSERT_TRUE(dialog.Create(0, 1)) << d.id;
        SCOPED_TRACE(d.caption);
        check(dialog.m_hWnd, "dialog_" + std::to_string(d.id), d);
        dialog.Destroy();
    }
    owner.m_hWnd = nullptr;
    DestroyWindow(ownerWnd);
}

TEST(WindowsOnScreenDialogs, EveryDialogOpensInsideTheWorkArea) {
    ForEveryDialog(WorkArea(), [](HWND dialog, const std::string& name, const DialogTemplate& d) {
        ExpectOnScreen(dialog, name + " " + d.caption);
        vxtest::SaveScreenshot(dialog, name);
        CheckTexts(dialog, name + " " + d.caption);
    });
}

TEST(WindowsOnScreenDialogs, EveryDialogKeepsItsCaptionOnSmallScreens) {
    for (const RECT& work : kSmallWorkAreas) {
        ScopedWorkArea area(work);
        ForEveryDialog(work, [&work](HWND dialog, const std::string& name, const DialogTemplate& d) {
            ExpectCaptionReachable(dialog, work, name + " " + d.caption + " " + AreaName(work));
        });
    }
}

}  // namespace
