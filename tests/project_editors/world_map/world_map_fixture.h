// The world-map editor in-process under Wine, opened by the main window's command as a user
// opens it: a chip sheet whose ten chips are each one flat colour, an event icon sheet of three
// rows whose numbered and unnumbered icons are flat colours too, the default world map saved as
// data\WorldMap.dat, and helpers that press, drag and read the view.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "project_editors/world_map/world_event_dlg.h"
#include "project_editors/world_map/world_map_palettes.h"
#include "project_editors/world_map/world_map_setting_dlg.h"
#include "project_editors/world_map/world_map_wnd.h"
#include "resources/resource.h"
#include "tests/common/bmp_fixture.h"
#include "tests/common/screenshot.h"
#include "stage_editor/palette_window.h"
#include "tests/stage_editor/editor_fixture.h"
#include "tests/stage_editor/stage_file_support.h"

namespace vxtest {

// Palette indexes of the fixture sheets.
inline uint8_t ChipPixel(int graphic) { return static_cast<uint8_t>(40 + graphic * 9); }
inline uint8_t IconPixel(int row, int col) { return static_cast<uint8_t>(150 + row * 20 + col * 7); }
inline COLORREF IndexColour(int index) { return EditorPaletteColour(index); }

// The cells of a world-map file, read by walking the layout: version, the map's body (numeric
// count, its ints, string count, strings), the chip list (count, each chip's body), then the cell
// list (count, one int32 each).
inline bool ReadFileCells(const std::vector<unsigned char>& f, std::vector<int32_t>* cells, int32_t* width,
                          int32_t* shift) {
    size_t at = 0;
    auto i32 = [&](int32_t* v) {
        if (at + 4 > f.size()) return false;
        std::memcpy(v, &f[at], 4);
        at += 4;
        return true;
    };
    auto body = [&](std::vector<int32_t>* ints) {
        int32_t n, s;
        if (!i32(&n) || n < 0) return false;
        for (int i = 0; i < n; ++i) {
            int32_t v;
            if (!i32(&v)) return false;
            if (ints) ints->push_back(v);
        }
        if (!i32(&s) || s < 0) return false;
        for (int i = 0; i < s; ++i) {
            int32_t len;
            // The length counts the NUL; an empty string (length 1) has no bytes.
            if (!i32(&len) || len < 1) return false;
            const size_t bytes = len == 1 ? 0 : static_cast<size_t>(len);
            if (at + bytes > f.size()) return false;
            at += bytes;
        }
        return true;
    };
    int32_t version, chips, count;
    std::vector<int32_t> head;
    if (!i32(&version) || !body(&head) || head.size() < 4) return false;
    *width = head[0];
    *shift = head[3];
    if (!i32(&chips)) return false;
    for (int i = 0; i < chips; ++i)
        if (!body(nullptr)) return false;
    if (!i32(&count) || count < 0) return false;
    cells->clear();
    for (int i = 0; i < count; ++i) {
        int32_t v;
        if (!i32(&v)) return false;
        cells->push_back(v);
    }
    return true;
}

class WorldMapTest : public EditorWindowTest {
protected:
    static void SetUpTestSuite() {
        EditorWindowTest::SetUpTestSuite();
        // The mask colour black, as in a project's palette: masked copies then show the sheet's
        // colours exactly.
        m_Pal[15].rgbRed = m_Pal[15].rgbGreen = m_Pal[15].rgbBlue = 0;
        // Ten chips of five columns and two rows, each one colour.
        BmpSpec chips;
        chips.width = 160;
        chips.height = 64;
        chips.pixels.resize(160 * 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 160; ++x) chips.pixels[static_cast<size_t>(y) * 160 + x] = ChipPixel(y / 32 * 5 + x / 32);
        // Three icon rows: column 0 numbered, column 1 without a number.
        BmpSpec icons;
        icons.width = 64;
        icons.height = 96;
        icons.pixels.resize(64 * 96);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 64; ++x) icons.pixels[static_cast<size_t>(y) * 64 + x] = IconPixel(y / 32, x / 32);
        const std::vector<uint8_t> chipBytes = MakeBmp(chips), iconBytes = MakeBmp(icons);
        const sample::Bytes toolbar = sample::GenerateFile("e_bmp\\ToolBar_WorldPalette.bmp");
        WriteFile("e_bmp\\ToolBar_WorldPalette.bmp", std::string(toolbar.begin(), toolbar.end()));
        WriteFile("bmp\\WorldMapChip.bmp", std::string(chipBytes.begin(), chipBytes.end()));
        WriteFile("bmp\\WorldEvent.bmp", std::string(iconBytes.begin(), iconBytes.end()));
        ASSERT_EQ(CommonGraphics[kGraphicWorldChip].LoadBmp("bmp\\WorldMapChip.bmp", 8, 1, 0, 0), 1);
        ASSERT_EQ(CommonGraphics[kGraphicWorldEvent].LoadBmp("bmp\\WorldEvent.bmp", 8, 1, 0, 0), 1);
        CreateDirectoryA("data", nullptr);
        // The colours the tests tell apart must differ.
        std::set<COLORREF> colours = {RGB(255, 255, 255)};
        for (int g = 0; g < 10; ++g) colours.insert(IndexColour(ChipPixel(g)));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) colours.insert(IndexColour(IconPixel(r, c)));
        ASSERT_EQ(colours.size(), 17u);
    }

    void SetUp() override {
        WorldMap.SetDefaults();
        CommonVarNames.Clear();
        for (const char* name : {"", "所持金", "鍵", "旗", "扉"}) {
            cEdVarName v;
            v.m_Name = name;
            CommonVarNames.PushBack(v);
        }
        EditConfig.m_bEditPlacedEvent = 0;
        EditConfig.m_bEditBeforePlacing = 1;
        EditConfig.m_bAutoWorldNumber = 1;
        for (int i : {kPosWorldMap, kPosWorldMapChip, kPosWorldMapEvent}) EditConfig.m_WindowPos[i] = cEditWindowPos();
        SetFileAttributesA(kFile, FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(WorldMap.Save(kFile), 1);
        StageDoc.m_bWorldMapModified = 0;
    }

    void TearDown() override {
        if (map() && map()->m_hWnd) {
            StageDoc.m_bWorldMapModified = 0;
            SendMessageA(map()->m_hWnd, WM_CLOSE, 0, 0);
        }
        SetFileAttributesA(kFile, FILE_ATTRIBUTE_NORMAL);
        EditorWindowTest::TearDown();
    }

    // The stage editor, then the world map through its menu command.
    void OpenMap() {
        OpenSample();
        SendMessageA(hwnd(), WM_COMMAND, ID_WORLD_MAP, 0);
        Pump(WindowManager);
        ASSERT_NE(map(), nullptr);
        ASSERT_TRUE(IsWindow(map()->m_hWnd));
    }

    // No window of the stage editor shows while the world map is open.
    int StageWindowsShown() const {
        int shown = IsWindowVisible(hwnd()) ? 1 : 0;
        for (cPaletteWindow* p : editor()->m_lpPalettes) shown += p && p->m_hWnd && IsWindowVisible(p->m_hWnd);
        if (editor()->m_lpGroupBar && editor()->m_lpGroupBar->m_hWnd) shown += IsWindowVisible(editor()->m_lpGroupBar->m_hWnd);
        return shown;
    }

    cWorldMapWnd* map() const { return g_CurrentEditor ? g_CurrentEditor->m_lpWorldMap : nullptr; }
    HWND mapWnd() const { return map()->m_hWnd; }

    LPARAM CellPoint(int cx, int cy) const {
        return MAKELPARAM(map()->m_View.left + (cx - map()->m_ScrollX) * 32 + 16,
                          map()->m_View.top + (cy - map()->m_ScrollY) * 32 + 16);
    }
    void Send(UINT message, WPARAM keys, int cx, int cy) { SendMessageA(mapWnd(), message, keys, CellPoint(cx, cy)); }
    void LeftClick(int cx, int cy) {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, cx, cy);
        Send(WM_LBUTTONUP, 0, cx, cy);
    }
    void RightDrag(int x0, int y0, int x1, int y1) {
        Send(WM_RBUTTONDOWN, MK_RBUTTON, x0, y0);
        Send(WM_MOUSEMOVE, MK_RBUTTON, x1, y1);
        Send(WM_RBUTTONUP, 0, x1, y1);
    }
    void Command(int id) { SendMessageA(mapWnd(), WM_COMMAND, static_cast<WPARAM>(id), 0); }

    static int CellAt(int x, int y) { return WorldMap.m_Cells.At(WorldMap.CellIndex(x, y)); }
    COLORREF MapPixel(int x, int y) { return SurfacePixel(map()->Canvas(), x, y); }
    // The colour of the chip at the centre of view cell (cx, cy).
    COLORREF CellCentre(int cx, int cy) { return MapPixel(cx * 32 + 16, cy * 32 + 16); }
    static COLORREF ChipColour(int chip) { return IndexColour(ChipPixel(WorldMap.m_Chips.At(chip).m_Graphic)); }

    std::string StatusText(HWND status) const {
        char text[256] = "";
        SendMessageA(status, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    bool PopupGrayed(HMENU menu, int id) const {
        return (GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) != 0;
    }

    static constexpr const char* kFile = "data\\WorldMap.dat";
};

// Answers every window captioned `caption` that opens in this thread (from a thread timer, so
// inside the modal loop that shows it) and counts them.
class EveryModal {
public:
    EveryModal(std::string caption, std::function<void(HWND)> act) : m_Caption(std::move(caption)), m_Act(std::move(act)) {
        All().push_back(this);
        m_Timer = SetTimer(nullptr, 0, 30, &Tick);
    }
    ~EveryModal() {
        KillTimer(nullptr, m_Timer);
        All().erase(std::find(All().begin(), All().end(), this));
    }
    int Count() const { return m_Count; }

private:
    // Several may watch at once (a dialog opened from another one).
    static std::vector<EveryModal*>& All() {
        static std::vector<EveryModal*> all;
        return all;
    }
    struct Search {
        const std::string* caption;
        HWND found;
    };
    static BOOL CALLBACK Match(HWND w, LPARAM p) {
        Search* s = reinterpret_cast<Search*>(p);
        char text[256] = "";
        GetWindowTextA(w, text, sizeof text);
        if (*s->caption == text && IsWindowVisible(w) && !GetPropA(w, "vx_answered")) {
            s->found = w;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        EveryModal* d = nullptr;
        for (EveryModal* m : All())
            if (m->m_Timer == id) d = m;
        if (!d || d->m_Busy) return;
        Search s{&d->m_Caption, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), &Match, reinterpret_cast<LPARAM>(&s));
        if (!s.found) return;
        // Marked, so a window that stays a moment after the answer is not counted twice.
        SetPropA(s.found, "vx_answered", reinterpret_cast<HANDLE>(1));
        ++d->m_Count;
        d->m_Busy = true;
        d->m_Act(s.found);
        d->m_Busy = false;
    }
    std::string m_Caption;
    std::function<void(HWND)> m_Act;
    UINT_PTR m_Timer = 0;
    int m_Count = 0;
    bool m_Busy = false;
};

// Clicks a dialog's button as the user would.
inline void ClickButton(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace vxtest
