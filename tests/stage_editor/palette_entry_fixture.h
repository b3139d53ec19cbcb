// The palette windows of the editing window with numbered block palettes: entry i of the stage
// block palette has frame ("コマ") i and entry i of the common one frame 100 + i, so an order of
// entries reads as a list of numbers. Also a small script runner for the modal
// dialogs and menus the palette commands open: its steps run on a thread timer, inside the modal
// loop, one after the other.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "shell/project_loading.h"
#include "stage_editor/palette_window.h"
#include "tests/stage_editor/editor_fixture.h"
#include "tests/common/time_factor.h"

namespace vxtest {

inline cEdBlock NumberedBlock(int frame, int graphic) {
    cEdBlock b;
    b.m_Graphic = static_cast<int16_t>(graphic);
    b.m_Frame = static_cast<int16_t>(frame);
    b.m_Name = "B" + std::to_string(frame);
    return b;
}

inline std::vector<int> Frames(const CheckedVector<cEdBlock>& v) {
    std::vector<int> out;
    for (const cEdBlock& b : v) out.push_back(b.m_Frame);
    return out;
}

inline std::vector<int> Sequence(int first, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(first + i);
    return out;
}

// Steps run on a thread timer every 30 ms until each returns true; a script still running after
// `limitMs` (grown by the time factor) closes the window `stuck` returns (so no test hangs in a
// modal loop).
struct ModalScript {
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    DWORD started = 0;
    int limitMs = 8000;
    std::function<HWND()> stuck;
    UINT_PTR timer = 0;

    static ModalScript*& Current() {
        static ModalScript* s = nullptr;
        return s;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        ModalScript* s = Current();
        // A step that pumps messages (a screenshot) must not run the script again meanwhile.
        static bool busy = false;
        if (busy) return;
        struct Busy {
            Busy() { busy = true; }
            ~Busy() { busy = false; }
        } hold;
        if (!s || s->next >= s->steps.size()) {
            KillTimer(nullptr, id);
            return;
        }
        if (GetTickCount() - s->started > vxtest::Scaled(static_cast<DWORD>(s->limitMs))) {
            s->next = s->steps.size();
            if (s->stuck)
                if (HWND w = s->stuck()) PostMessageA(w, WM_CLOSE, 0, 0);
            EndMenu();
            return;
        }
        if (s->steps[s->next]()) ++s->next;
    }
    void Start() {
        Current() = this;
        next = 0;
        started = GetTickCount();
        timer = SetTimer(nullptr, 0, 30, Tick);
    }
    bool Finished() const { return next >= steps.size(); }
    // A step that lets `ticks` timer ticks pass (the window just shown gets painted).
    static std::function<bool()> Wait(int ticks) {
        auto left = std::make_shared<int>(ticks);
        return [left] { return --*left <= 0; };
    }
    ~ModalScript() {
        if (timer) KillTimer(nullptr, timer);
        if (Current() == this) Current() = nullptr;
    }
};

class PaletteEntryTest : public EditorWindowTest {
protected:
    static void SetUpTestSuite() {
        EditorWindowTest::SetUpTestSuite();
        SetGlobalDataContext();
    }
    void SetUp() override {
        savedCommon = CommonPalette;
        savedOptions = PrjOption;
    }
    void TearDown() override {
        EditorWindowTest::TearDown();
        CommonPalette = savedCommon;
        PrjOption = savedOptions;
    }
    // The sample stage open with its palette windows; then the numbered palettes.
    void Open() {
        OpenSample();
        editor()->CreatePaletteWindows();
        Pump(WindowManager);
        ScrollTo(0, 0);
        SetCursorPos(1279, 799);
    }
    // Stage block entries 0..stageCount-1 with frames 0.., common ones with frames 100..; every
    // entry shows graphic `graphic` (0: graphics 10 + i).
    void Numbered(int stageCount, int commonCount = 10, int graphic = 0) {
        Stage.m_BlockPalette.Clear();
        for (int i = 0; i < stageCount; ++i) Stage.m_BlockPalette.PushBack(NumberedBlock(i, graphic ? graphic : 10 + i % 90));
        CommonPalette.m_Blocks.Clear();
        for (int i = 0; i < commonCount; ++i)
            CommonPalette.m_Blocks.PushBack(NumberedBlock(100 + i, graphic ? graphic : 10 + i % 90));
        StageDoc.ClearPaletteClipboard();
        StageDoc.m_Picked = 0;
        StageDoc.m_ActivePalette = 1;
        StageDoc.m_bModified = StageDoc.m_bCommonModified = 0;
        StagePalette()->Refresh();
        CommonPalette_()->Refresh();
    }
    cPaletteWindow* StagePalette() const { return editor()->m_lpPalettes[kStageBlockPalette]; }
    cPaletteWindow* CommonPalette_() const { return editor()->m_lpPalettes[kCommonBlockPalette]; }
    // A left click on entry `index` of a window (which must show it: the first rows).
    void Pick(cPaletteWindow* w, int index) {
        const LPARAM at = MAKELPARAM(w->m_View.left + (index % 8) * 32 + 9, w->m_View.top + (index / 8) * 32 + 9);
        SendMessageA(w->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    }
    void Command(cPaletteWindow* w, int id) { SendMessageA(w->m_hWnd, WM_COMMAND, static_cast<WPARAM>(id), 0); }
    bool MenuItemGrayed(cPaletteWindow* w, int id) const {
        return (GetMenuState(w->m_hPopupMenu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) != 0;
    }

    cEdCommonPalette savedCommon;
    cEdPrjOption savedOptions;
};

}  // namespace vxtest
