// ←/→ on every page of the block, chara and item data windows shows the entry stepped to exactly
// as the window opened on that entry shows it: each item's enabling, visibility, text, check,
// choice and range. The stage palette's entries differ in what they inherit (every group, none,
// no source at all), so a greying, a box or a rule left over from the entry before shows as a
// difference. In-process under Wine, opened through the direct opener, stepped by a click on the
// page's own button.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/win/app_handles.h"
#include "data/data_context.h"
#include "entry_editors/entry_data_window.h"
#include "entry_editors/entry_page.h"
#include "entry_editors/row_editors.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_loading.h"
#include "tests/common/win_test_support.h"
#include "tests/entry_editors/entry_window_support.h"

using vxtest::PageInput;
using vxtest::Pump;

namespace {

// A stage palette of three entries over a common palette of two: entry 1 inherits every group
// from common entry 1, entry 2 names common entry 2 and inherits nothing, entry 3 names no source.
// Each entry has values of its own that differ from the others' (graphic sheet and number, mark,
// action, control), so the rules those values drive differ too.
template <class R>
void ThreeEntries(CheckedVector<R>& common, CheckedVector<R>& stage, R a, R b, R c, R s1, R s2) {
    common.Std() = {R(), s1, s2};
    a.m_InheritKind = 1;
    a.m_InheritIndex = 1;
    for (unsigned i = 0; i < a.m_bbInherit.Size(); ++i) a.m_bbInherit.At(i) = 1;
    b.m_InheritKind = 1;
    b.m_InheritIndex = 2;
    c.m_InheritKind = 0;
    c.m_InheritIndex = 0;
    stage.Std() = {R(), a, b, c};
    for (R& e : stage.Std()) e.ApplyInherit();
}

cEdBlock Block(const char* name, int kind, int graphic, int mark, int action) {
    cEdBlock b;
    b.m_Name = name;
    b.m_GraphicKind = static_cast<uint8_t>(kind);
    b.m_Graphic = static_cast<int16_t>(graphic);
    b.m_Frame = kind == 1 ? 7 : 0;
    b.m_MarkMode = static_cast<uint8_t>(mark);
    b.m_MarkNo = 3;
    b.m_Action = static_cast<uint8_t>(action);
    b.m_ActionX = action == 1 ? 9 : action == 4 ? 40 : 0;
    b.m_ItemPalette = static_cast<uint8_t>(action == 4 ? 1 : 0);
    b.m_ItemIndex = static_cast<int16_t>(action == 4 ? 1 : 0);
    return b;
}

cEdChara Chara(const char* name, int control, int kind, int graphic, int mark) {
    cEdChara c;
    c.m_Name = name;
    c.m_Control = static_cast<uint8_t>(control);
    c.m_GraphicKind = static_cast<uint8_t>(kind);
    c.m_Graphic = static_cast<int16_t>(graphic);
    c.m_MarkMode = static_cast<uint8_t>(mark);
    c.m_Hp = static_cast<int32_t>(graphic * 3);
    c.m_Flows.PushBack(cEdFlow());
    return c;
}

cEdItem ItemEntry(const char* name, int kind, int graphic, int mark) {
    cEdItem i;
    i.m_Name = name;
    i.m_GraphicKind = static_cast<uint8_t>(kind);
    i.m_Graphic = static_cast<int16_t>(graphic);
    i.m_MarkMode = static_cast<uint8_t>(mark);
    return i;
}

// What a person sees of one item of a page, as one line.
std::string Look(HWND item) {
    char cls[64] = "";
    GetClassNameA(item, cls, sizeof cls);
    std::string line = std::to_string(GetDlgCtrlID(item)) + " " + cls + (IsWindowVisible(item) ? " shown" : " hidden") +
                       (IsWindowEnabled(item) ? " enabled" : " grey");
    if (lstrcmpiA(cls, "ComboBox") == 0) {
        const LRESULT sel = SendMessageA(item, CB_GETCURSEL, 0, 0);
        // A greyed combo cannot be dropped: its choice is all a person sees of it.
        if (IsWindowEnabled(item)) line += " rows " + std::to_string(SendMessageA(item, CB_GETCOUNT, 0, 0));
        line += " choice " + std::to_string(sel);
        char text[512] = "";
        if (sel >= 0 && SendMessageA(item, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0) < static_cast<LRESULT>(sizeof text))
            SendMessageA(item, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
        line += " \"" + std::string(text) + "\"";
    } else if (lstrcmpiA(cls, "ListBox") == 0) {
        line += " rows " + std::to_string(SendMessageA(item, LB_GETCOUNT, 0, 0));
    } else if (lstrcmpiA(cls, UPDOWN_CLASSA) == 0) {
        int low = 0, high = 0;
        SendMessageA(item, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        // A greyed field cannot be stepped: its range shows only while it can.
        if (IsWindowEnabled(item)) line += " range " + std::to_string(low) + ".." + std::to_string(high);
    } else {
        char text[512] = "";
        GetWindowTextA(item, text, sizeof text);
        line += " \"" + std::string(text) + "\"";
        if (lstrcmpiA(cls, "Button") == 0) line += " check " + std::to_string(SendMessageA(item, BM_GETCHECK, 0, 0));
    }
    return line;
}

std::vector<std::string> PageLook(HWND page) {
    std::vector<std::string> lines;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) lines.push_back(Look(child));
    return lines;
}

// The lines that differ, for the failure message.
std::string Differences(const std::vector<std::string>& stepped, const std::vector<std::string>& opened) {
    std::string out;
    if (stepped.size() != opened.size()) out += "\n  item counts differ";
    for (size_t i = 0; i < stepped.size() && i < opened.size(); ++i)
        if (stepped[i] != opened[i]) out += "\n  stepped: " + stepped[i] + "\n  opened:  " + opened[i];
    return out;
}

struct Window {
    const char* name;
    int kind;
    int pages;
};

class EntryStep : public ::testing::TestWithParam<Window>, protected PageInput {
protected:
    static void SetUpTestSuite() {
        vxtest::SetUpEntryWindowSuite();
    }

    void SetUp() override {
        vxtest::InstallFixtureGraphics(5);
        Database.m_AnimeSet.Std() = {cEdAnimeSet(), cEdAnimeSet(), cEdAnimeSet()};
        CommonPalette.SetDefaults();
        Stage.SetDefaults();
        ThreeEntries(CommonPalette.m_Blocks, Stage.m_BlockPalette, Block("全部継承", 0, 5, 1, 1),
                     Block("継承なし", 1, 8, 0, 4), Block("継承元なし", 0, 12, 2, 0), Block("共通1", 1, 20, 0, 1),
                     Block("共通2", 0, 30, 1, 4));
        ThreeEntries(CommonPalette.m_Charas, Stage.m_CharaPalette, Chara("全部継承", 1, 1, 5, 1),
                     Chara("継承なし", 0, 1, 8, 0), Chara("継承元なし", 1, 2, 12, 2), Chara("共通1", 0, 1, 20, 0),
                     Chara("共通2", 1, 1, 30, 1));
        ThreeEntries(CommonPalette.m_Items, Stage.m_ItemPalette, ItemEntry("全部継承", 2, 5, 1), ItemEntry("継承なし", 0, 8, 0),
                     ItemEntry("継承元なし", 2, 12, 2), ItemEntry("共通1", 2, 20, 0), ItemEntry("共通2", 0, 30, 1));
        StageDoc.m_bModified = 0;
        StageDoc.m_bCommonModified = 0;
        int32_t levels = 5;
        StageDoc.SetupHistory(levels, Stage.m_Pitch, Stage.m_Height);
        EditConfig.m_BlockDataTab = EditConfig.m_CharaDataTab = EditConfig.m_ItemDataTab = 0;
        EntryRowEditors = cEntryRowEditors();
    }

    void TearDown() override { Close(); }

    static void Close() {
        for (int kind = 0; kind < kEntryKinds; ++kind) {
            cPropertySheet** slot = DefaultDataWindowSlot(kind, kDataWindowStagePalette);
            if (slot && *slot) {
                delete *slot;
                *slot = nullptr;
            }
        }
        Pump(WindowManager, 10, 500);
    }

    // The window on stage entry `entry`, page `page` in front.
    static cEntryDataWindow* OpenOn(int kind, int entry, int page) {
        cEntryDataWindow* w = OpenEntryDataWindow(kind, kDataWindowStagePalette, nullptr, entry);
        Pump(WindowManager, 10, 1000);
        if (w && page > 0) {
            SendMessageA(w->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
            Pump(WindowManager, 10, 500);
        }
        return w;
    }
};

TEST_P(EntryStep, EveryPageShowsTheEntryItSteppedToAsItsOwnWindowShowsIt) {
    const Window& window = GetParam();
    // From entry 1 on, each step from where the one before ended: forward through every entry
    // and back again, wrapping over 1..3.
    struct Step {
        int button, to;
    };
    const Step steps[] = {{IDC_ENTRY_NEXT, 2}, {IDC_ENTRY_NEXT, 3}, {IDC_ENTRY_NEXT, 1},
                          {IDC_ENTRY_PREV, 3}, {IDC_ENTRY_PREV, 2}, {IDC_ENTRY_PREV, 1}};
    for (int page = 0; page < window.pages; ++page) {
        const std::string where = std::string(window.name) + " page " + std::to_string(page + 1);
        // Each entry as its own window shows it on this page.
        std::vector<std::string> opened[4];
        for (int entry = 1; entry <= 3; ++entry) {
            cEntryDataWindow* w = OpenOn(window.kind, entry, page);
            ASSERT_NE(w, nullptr) << where;
            ASSERT_NE(w->Page(page), nullptr) << where;
            opened[entry] = PageLook(w->Page(page)->m_hWnd);
            Close();
        }
        cEntryDataWindow* w = OpenOn(window.kind, 1, page);
        ASSERT_NE(w, nullptr) << where;
        cEntryPage* shown = w->Page(page);
        ASSERT_NE(shown, nullptr) << where;
        int from = 1;
        for (const Step& s : steps) {
            const std::string what = where + ": entry " + std::to_string(from) +
                                     (s.button == IDC_ENTRY_NEXT ? " →" : " ←") + " entry " + std::to_string(s.to);
            Click(shown, s.button);
            ASSERT_EQ(StageDoc.m_Picked, s.to) << what;
            const std::vector<std::string> stepped = PageLook(shown->m_hWnd);
            EXPECT_TRUE(stepped == opened[s.to]) << what << Differences(stepped, opened[s.to]);
            from = s.to;
        }
        Close();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, EntryStep,
                         ::testing::Values(Window{"the block window", kEntryBlock, 1}, Window{"the chara window", kEntryChara, 4},
                                           Window{"the item window", kEntryItem, 2}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::string(info.param.kind == kEntryBlock   ? "Block"
                                                : info.param.kind == kEntryChara ? "Chara"
                                                                                 : "Item");
                         });

}  // namespace
