// ←/→ on every page of the block, chara and item data windows shows the entry stepped to exactly
// as the window opened on that entry shows it: each item's enabling, visibility, text, check,
// choice and range, every list's rows and what the previews draw; in the stage palette's and in
// the common palette's window. The entries differ in what they inherit (every group, none, no
// source at all), so a greying, a box, a row or a picture left over from the entry before shows
// as a difference. An entry whose stored source lies outside its palette is shown, stepped over
// and left as it is stored. In-process under Wine, opened through the direct opener, stepped by a
// click on the page's own button.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "common/win/app_handles.h"
#include "data/data_context.h"
#include "entry_editors/entry_data_window.h"
#include "entry_editors/entry_page.h"
#include "entry_editors/row_editors.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_loading.h"
#include "shell/row_texts.h"
#include "tests/common/win_test_support.h"
#include "tests/entry_editors/entry_window_support.h"

using vxtest::PageInput;
using vxtest::Pump;

namespace {

// A common palette of five entries and a stage palette of three. Entries 1..3 of both are alike:
// entry 1 inherits every group from common entry 4, entry 2 names common entry 5 and inherits
// nothing, entry 3 names no source; common entries 4 and 5 inherit nothing. Each entry has values
// of its own that differ from the others' (graphic sheet and number, mark, action, control, the
// rows of its lists), so the rules and the rows those values drive differ too.
template <class R>
void Entries(CheckedVector<R>& common, CheckedVector<R>& stage, R a, R b, R c, R s1, R s2) {
    a.m_InheritKind = 1;
    a.m_InheritIndex = 4;
    for (unsigned i = 0; i < a.m_bbInherit.Size(); ++i) a.m_bbInherit.At(i) = 1;
    b.m_InheritKind = 1;
    b.m_InheritIndex = 5;
    c.m_InheritKind = 0;
    c.m_InheritIndex = 0;
    common.Std() = {R(), a, b, c, s1, s2};
    stage.Std() = {R(), a, b, c};
    for (R& e : common.Std()) e.ApplyInherit();
    for (R& e : stage.Std()) e.ApplyInherit();
}

cEdCondition Condition(int kind, int value) {
    cEdCondition c;
    c.m_Kind = static_cast<uint8_t>(kind);
    c.m_Value = value;
    return c;
}

cEdCommand Command(int table, int kind, int firstParam) {
    cEdCommand c;
    c.InitNew(table, kind);
    if (c.m_Params.Size() > 0) c.m_Params.At(0) = firstParam;
    return c;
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
    b.m_Conds.PushBack(Condition(1, graphic));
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
    c.m_Conds.PushBack(Condition(1, graphic));
    cEdFlow flow;
    flow.m_Id = static_cast<uint8_t>(graphic % 26 + 1);
    flow.m_Conds.PushBack(Condition(2, graphic));
    flow.m_Commands.PushBack(Command(0, 1, graphic));
    c.m_Flows.PushBack(flow);
    return c;
}

cEdItem ItemEntry(const char* name, int kind, int graphic, int mark) {
    cEdItem i;
    i.m_Name = name;
    i.m_GraphicKind = static_cast<uint8_t>(kind);
    i.m_Graphic = static_cast<int16_t>(graphic);
    i.m_MarkMode = static_cast<uint8_t>(mark);
    i.m_Conds.PushBack(Condition(1, graphic));
    i.m_Commands.PushBack(Command(1, 3, graphic));
    return i;
}

// The pixels a window shows, as a short digest (FNV-1a) for a line of its look.
std::string Digest(HWND window) {
    RECT r = {0, 0, 0, 0};
    GetClientRect(window, &r);
    const std::vector<unsigned> pixels = vxtest::WindowPixels(window, 0, 0, r.right, r.bottom);
    unsigned long long h = 1469598103934665603ull;
    for (unsigned p : pixels) {
        for (int b = 0; b < 3; ++b) {
            h ^= (p >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    char text[48];
    snprintf(text, sizeof text, "%dx%d %016llx", static_cast<int>(r.right), static_cast<int>(r.bottom), h);
    return pixels.empty() ? std::string("unread") : std::string(text);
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
        const LRESULT n = SendMessageA(item, LB_GETCOUNT, 0, 0);
        line += " rows " + std::to_string(n);
        for (LRESULT i = 0; i < n; ++i) {
            char text[512] = "";
            if (SendMessageA(item, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < static_cast<LRESULT>(sizeof text))
                SendMessageA(item, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            line += " \"" + std::string(text) + "\"";
        }
    } else if (lstrcmpiA(cls, "Static") == 0 && (GetWindowLongA(item, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW) {
        // A preview: what it draws, as a digest of its pixels.
        if (IsWindowVisible(item)) line += " pixels " + Digest(item);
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

// A record's bytes as a file holds them.
template <class R>
std::vector<unsigned char> Bytes(const R& record) {
    R copy = record;
    cDataWriter out;
    copy.Write(out);
    return std::vector<unsigned char>(out.Bytes(), out.Bytes() + out.Length());
}

// An entry as a file can hold it: the common palette named as its source, with an entry past the
// common palette's end (9 of 1..5), every group inherited.
template <class R>
void SourceOutside(R& e) {
    e.m_InheritKind = 1;
    e.m_InheritIndex = 9;
    for (unsigned i = 0; i < e.m_bbInherit.Size(); ++i) e.m_bbInherit.At(i) = 1;
}

struct Window {
    const char* name;
    int kind;
    int pages;
    int nameId;  // the entry's name
    int mode;    // the stage or the common palette's window
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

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
        Entries(CommonPalette.m_Blocks, Stage.m_BlockPalette, Block("全部継承", 0, 5, 1, 1), Block("継承なし", 1, 8, 0, 4),
                Block("継承元なし", 0, 12, 2, 0), Block("共通4", 1, 20, 0, 1), Block("共通5", 0, 30, 1, 4));
        Entries(CommonPalette.m_Charas, Stage.m_CharaPalette, Chara("全部継承", 1, 1, 5, 1), Chara("継承なし", 0, 1, 8, 0),
                Chara("継承元なし", 1, 2, 12, 2), Chara("共通4", 0, 1, 20, 0), Chara("共通5", 1, 1, 30, 1));
        Entries(CommonPalette.m_Items, Stage.m_ItemPalette, ItemEntry("全部継承", 2, 5, 1), ItemEntry("継承なし", 0, 8, 0),
                ItemEntry("継承元なし", 2, 12, 2), ItemEntry("共通4", 2, 20, 0), ItemEntry("共通5", 0, 30, 1));
        StageDoc.m_bModified = 0;
        StageDoc.m_bCommonModified = 0;
        int32_t levels = 5;
        StageDoc.SetupHistory(levels, Stage.m_Pitch, Stage.m_Height);
        EditConfig.m_BlockDataTab = EditConfig.m_CharaDataTab = EditConfig.m_ItemDataTab = 0;
        // The lists' rows read as the program's: with their texts, no editors.
        EntryRowEditors = cEntryRowEditors();
        InstallRowTexts();
    }

    void TearDown() override { Close(); }

    static void Close() {
        for (int kind = 0; kind < kEntryKinds; ++kind) {
            for (int mode : {kDataWindowStagePalette, kDataWindowCommonPalette}) {
                cPropertySheet** slot = DefaultDataWindowSlot(kind, mode);
                if (slot && *slot) {
                    delete *slot;
                    *slot = nullptr;
                }
            }
        }
        Pump(WindowManager, 10, 500);
    }

    // The last entry of the window's palette (the steps wrap over 1..last).
    static int LastEntry(const Window& w) { return w.mode == kDataWindowStagePalette ? 3 : 5; }

    // The window on entry `entry` of its palette, page `page` in front.
    static cEntryDataWindow* OpenOn(const Window& window, int entry, int page) {
        cEntryDataWindow* w = OpenEntryDataWindow(window.kind, window.mode, nullptr, entry);
        Pump(WindowManager, 10, 1000);
        if (w) ShowPage(w, page);
        return w;
    }
    // Page `page` in front (the window opens on the tab it remembers).
    static void ShowPage(cEntryDataWindow* w, int page) {
        if (reinterpret_cast<HWND>(SendMessageA(w->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0)) == w->Page(page)->m_hWnd) return;
        SendMessageA(w->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
        Pump(WindowManager, 10, 500);
    }

    // Entry `entry` of the window's palette: `f` is given it.
    template <class F>
    static auto WithEntry(const Window& w, int entry, F f) {
        const bool stage = w.mode == kDataWindowStagePalette;
        switch (w.kind) {
        case kEntryBlock:
            return f((stage ? Stage.m_BlockPalette : CommonPalette.m_Blocks).At(entry));
        case kEntryChara:
            return f((stage ? Stage.m_CharaPalette : CommonPalette.m_Charas).At(entry));
        default:
            return f((stage ? Stage.m_ItemPalette : CommonPalette.m_Items).At(entry));
        }
    }

    // A ←/→ click on the page, then what the page shows; false when the picked entry is not `to`.
    bool StepTo(cEntryPage* page, int button, int to, std::vector<std::string>* look) {
        Click(page, button);
        if (StageDoc.m_Picked != to) return false;
        *look = PageLook(page->m_hWnd);
        return true;
    }
};

TEST_P(EntryStep, EveryPageShowsTheEntryItSteppedToAsItsOwnWindowShowsIt) {
    const Window& window = GetParam();
    const int last = LastEntry(window);
    // From entry 1 on, each step from where the one before ended: forward through every entry
    // and back again, wrapping over 1..last.
    struct Step {
        int button, to;
    };
    std::vector<Step> steps;
    for (int i = 1; i <= last; ++i) steps.push_back({IDC_ENTRY_NEXT, i % last + 1});
    for (int i = last; i >= 1; --i) steps.push_back({IDC_ENTRY_PREV, i});
    // Each entry as its own window shows it, page by page.
    std::vector<std::vector<std::vector<std::string>>> opened(static_cast<size_t>(window.pages));
    for (int entry = 1; entry <= last; ++entry) {
        cEntryDataWindow* w = OpenOn(window, entry, 0);
        ASSERT_NE(w, nullptr) << window.name << " on entry " << entry;
        for (int page = 0; page < window.pages; ++page) {
            ASSERT_NE(w->Page(page), nullptr) << window.name << " page " << page + 1;
            ShowPage(w, page);
            opened[static_cast<size_t>(page)].resize(static_cast<size_t>(last) + 1);
            opened[static_cast<size_t>(page)][static_cast<size_t>(entry)] = PageLook(w->Page(page)->m_hWnd);
        }
        Close();
    }
    for (int page = 0; page < window.pages; ++page) {
        const std::string where = std::string(window.name) + " page " + std::to_string(page + 1);
        cEntryDataWindow* w = OpenOn(window, 1, page);
        ASSERT_NE(w, nullptr) << where;
        cEntryPage* shown = w->Page(page);
        ASSERT_NE(shown, nullptr) << where;
        int from = 1;
        for (const Step& s : steps) {
            const std::string what = where + ": entry " + std::to_string(from) +
                                     (s.button == IDC_ENTRY_NEXT ? " →" : " ←") + " entry " + std::to_string(s.to);
            std::vector<std::string> stepped;
            ASSERT_TRUE(StepTo(shown, s.button, s.to, &stepped)) << what << ": entry " << StageDoc.m_Picked << " picked";
            const std::vector<std::string>& own = opened[static_cast<size_t>(page)][static_cast<size_t>(s.to)];
            EXPECT_TRUE(stepped == own) << what << Differences(stepped, own);
            from = s.to;
        }
        Close();
    }
}

// The pick of a source palette is the author's: an entry whose stored source lies outside its
// palette, opened and stepped over, shows its own values, and the window closed by キャンセル
// leaves it as stored, nothing marked changed.
TEST_P(EntryStep, AnEntryWhoseSourceLiesOutsideItsPaletteIsShownAndLeftAsStored) {
    const Window& window = GetParam();
    WithEntry(window, 2, [](auto& e) { SourceOutside(e); });
    const std::vector<unsigned char> stored = WithEntry(window, 2, [](auto& e) { return Bytes(e); });
    cEntryDataWindow* w = OpenOn(window, 2, 0);
    ASSERT_NE(w, nullptr);
    cEntryPage* page = w->Page(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, window.nameId), "継承なし") << "opened";
    EXPECT_FALSE(ApplyEnabled(w->m_hWnd)) << "opening took for a change";
    const std::vector<std::string> opened = PageLook(page->m_hWnd);
    // → then ←, ← then →: back on the entry each time, it shows what it showed when opened.
    const int last = LastEntry(window);
    struct Step {
        int button, to;
    } steps[] = {{IDC_ENTRY_NEXT, 3}, {IDC_ENTRY_PREV, 2}, {IDC_ENTRY_PREV, 1}, {IDC_ENTRY_NEXT, 2}};
    for (const Step& s : steps) {
        const std::string what = std::string(s.button == IDC_ENTRY_NEXT ? "→" : "←") + " to entry " + std::to_string(s.to);
        std::vector<std::string> look;
        ASSERT_TRUE(StepTo(page, s.button, s.to, &look)) << what << ": entry " << StageDoc.m_Picked << " picked of 1.." << last;
        if (s.to != 2) continue;
        EXPECT_EQ(Text(page, window.nameId), "継承なし") << what;
        EXPECT_TRUE(look == opened) << what << Differences(look, opened);
    }
    Press(w->m_hWnd, PSBTN_CANCEL);
    EXPECT_TRUE(WithEntry(window, 2, [](auto& e) { return Bytes(e); }) == stored) << "the entry as stored";
    EXPECT_EQ(StageDoc.m_bModified, 0);
    EXPECT_EQ(StageDoc.m_bCommonModified, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, EntryStep,
    ::testing::Values(Window{"the block window", kEntryBlock, 1, IDC_ENTRY_NAME, kDataWindowStagePalette},
                      Window{"the chara window", kEntryChara, 4, IDC_CHARA_NAME, kDataWindowStagePalette},
                      Window{"the item window", kEntryItem, 2, IDC_ENTRY_NAME, kDataWindowStagePalette},
                      Window{"the common block window", kEntryBlock, 1, IDC_ENTRY_NAME, kDataWindowCommonPalette},
                      Window{"the common chara window", kEntryChara, 4, IDC_CHARA_NAME, kDataWindowCommonPalette},
                      Window{"the common item window", kEntryItem, 2, IDC_ENTRY_NAME, kDataWindowCommonPalette}),
    [](const ::testing::TestParamInfo<Window>& info) {
        return std::string(info.param.kind == kEntryBlock   ? "Block"
                           : info.param.kind == kEntryChara ? "Chara"
                                                            : "Item") +
               (info.param.mode == kDataWindowStagePalette ? "StagePalette" : "CommonPalette");
    });

}  // namespace
