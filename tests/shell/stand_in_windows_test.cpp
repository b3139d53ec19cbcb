// The windows that show a reference into a project file standing in for one that could not be read
// (a database table, the common palette, the project options), in-process under Wine over the
// editing-window fixture: the stage settings, the system settings and the block, chara and item
// data windows of every mode. Each row marks its files as standing in, puts the author's
// references into the record, opens the real window, visits every page and presses OK without
// touching anything: the record keeps its bytes, and each field shows the kept number with the
// could-not-be-read mark. Then the author picks another value in each field, and that value is
// written. Once the files read again, the lists are the tables' own. A placed cell whose graphic
// comes from its palette entry shows the could-not-be-read note beside its greyed number too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "data/data_context.h"
#include "entry_editors/block/block_data_window.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/entry_data_window.h"
#include "entry_editors/entry_page.h"
#include "entry_editors/item/item_data_window.h"
#include "stage_editor/stage_advanced_pages.h"
#include "stage_editor/stage_basic_page.h"
#include "stage_editor/stage_settings_sheet.h"
#include "tests/common/screenshot.h"
#include "tests/project_editors/settings_sheet_fixture.h"

using namespace vxtest;

namespace {

constexpr int kStageBgm = 11222;                          // the basic page's BGM
constexpr int kMusicCombos[3] = {1349, 1352, 1354};       // タイトル, ストーリー, チャレンジ
constexpr int kCell = 3 + (4 << 5);                       // a placed cell of the sample stage (x 3, y 4)
constexpr int kPicked = 2;                                // the palette entry a palette window edits

// One field of a window: where it is, what it shows while its file stands in, what a pick gives.
struct Field {
    int page;           // tab index
    int id;             // dialog item
    const char* shown;  // the text the field shows (a combo's chosen row, an edit's text)
    int pick;           // a combo row to choose, or -1: `typed` goes into the edit
    const char* typed;
    long long picked;   // the value then written
};

struct WindowCase {
    std::string name;
    std::vector<int> standIns;                    // StandInBit files
    std::function<void()> place;                  // the author's references into the records
    std::function<HWND()> open;                   // the window, opened as the author opens it
    std::function<cDialog*(int)> page;            // its page by tab index (once shown)
    int pages;
    std::function<std::vector<unsigned char>()> bytes;  // the record the window writes
    std::function<std::vector<long long>()> values;     // the fields' values, in `fields` order
    std::vector<Field> fields;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

std::string Underscored(std::string name) {
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
}

template <class R>
std::vector<unsigned char> Bytes(R& record) {
    cDataWriter out;
    record.Write(out);
    return out.Data();
}

// The stand-in tables: smaller than the author's, named so that no row looks like an author's.
void StandInTables() {
    Database.SetDefaults();
    auto names = [](auto& table, int n) {
        table.Resize(static_cast<size_t>(n));
        for (int i = 1; i < n; ++i) table.At(i).m_Name = "代わり" + std::to_string(i);
    };
    names(Database.m_Bgm, 1);  // "なし" alone
    names(Database.m_Sound, 2);
    names(Database.m_Effect, 2);
    names(Database.m_CharaEffect, 3);
    names(Database.m_AnimeSet, 2);
    Database.m_BmpCharaExc.Resize(2);
}

// The references of an entry as the author's files hold them: a graphic of the character bitmaps
// and, where the mode has a source, common entry 5; then each kind's own.
template <class R>
void GraphicAndSource(R& r, const char* name, bool inherits) {
    r.m_Name = name;
    r.m_GraphicKind = 4;
    r.m_Graphic = 5;
    if (!inherits) return;
    r.m_InheritKind = 1;
    r.m_InheritIndex = 5;
}
void CharaRefs(cEdChara& c, bool inherits) {
    GraphicAndSource(c, "作者のキャラ", inherits);
    c.m_AnimeSet = 5;
    c.m_StartEffect = 2;  // inside the stand-in table, still the author's entry 2
    c.m_DeathEffect = 4;
    c.m_BodyEffect = 30000;
    if (c.m_Flows.Size() == 0) c.m_Flows.PushBack(cEdFlow());
}
void BlockRefs(cEdBlock& b, bool inherits) {
    GraphicAndSource(b, "作者のブロック", inherits);
    b.m_ItemPalette = 1;
    b.m_ItemIndex = 6;
}
void ItemRefs(cEdItem& i, bool inherits) {
    GraphicAndSource(i, "作者のアイテム", inherits);
    i.m_Sound = 7;
}

// The lowest references: 0 where a table's first row is "なし" (which shows it) or is an entry
// (kept), and entry 1, the first row of a palette's entries (kept).
void CharaLowestRefs(cEdChara& c, bool inherits) {
    CharaRefs(c, inherits);
    c.m_AnimeSet = 0;
    c.m_StartEffect = 0;
    c.m_DeathEffect = 1;
    c.m_BodyEffect = 0;
    if (inherits) c.m_InheritIndex = 1;
}
void BlockLowestRefs(cEdBlock& b, bool inherits) {
    BlockRefs(b, inherits);
    b.m_ItemIndex = 1;
    if (inherits) b.m_InheritIndex = 1;
}
void ItemLowestRefs(cEdItem& i, bool inherits) {
    ItemRefs(i, inherits);
    i.m_Sound = 0;
    if (inherits) i.m_InheritIndex = 1;
}

// The record a data window of `mode` edits.
template <class R>
R& Target(int mode);
template <>
cEdChara& Target<cEdChara>(int mode) {
    switch (mode) {
    case kDataWindowCell: return Stage.m_CharaLayer.At(kCell);
    case kDataWindowStagePalette: return Stage.m_CharaPalette.At(kPicked);
    case kDataWindowCommonPalette: return CommonPalette.m_Charas.At(kPicked);
    default: return PrjOption.m_DefChara;
    }
}
template <>
cEdBlock& Target<cEdBlock>(int mode) {
    switch (mode) {
    case kDataWindowCell: return Stage.m_BlockLayer.At(kCell);
    case kDataWindowStagePalette: return Stage.m_BlockPalette.At(kPicked);
    case kDataWindowCommonPalette: return CommonPalette.m_Blocks.At(kPicked);
    default: return PrjOption.m_DefBlock;
    }
}
template <>
cEdItem& Target<cEdItem>(int mode) {
    switch (mode) {
    case kDataWindowCell: return Stage.m_ItemLayer.At(kCell);
    case kDataWindowStagePalette: return Stage.m_ItemPalette.At(kPicked);
    case kDataWindowCommonPalette: return CommonPalette.m_Items.At(kPicked);
    default: return PrjOption.m_DefItem;
    }
}

const char* ModeName(int mode) {
    static const char* const names[] = {"cell", "stage palette", "common palette", "default"};
    return names[mode];
}

// The rows of one entry kind in every mode: the inherit source (while the common palette stands
// in) only where the mode has one.
template <class R>
void EntryRows(std::vector<WindowCase>& rows, int kind, const char* kindName, void (*refs)(R&, bool),
               const std::vector<Field>& ownFields, const std::vector<int>& tables,
               std::function<std::vector<long long>(const R&)> ownValues) {
    for (int mode = kDataWindowCell; mode <= kDataWindowDefault; ++mode) {
        const bool inherits = mode == kDataWindowCell || mode == kDataWindowStagePalette;
        WindowCase c;
        c.name = std::string(kindName) + " " + ModeName(mode);
        c.standIns = tables;
        if (inherits) c.standIns.push_back(kStandInCommonPalette);
        if (mode == kDataWindowDefault) c.standIns.push_back(kStandInPrjOption);
        c.place = [mode, refs, inherits] { refs(Target<R>(mode), inherits); };
        c.open = [kind, mode] {
            void* record = mode == kDataWindowCell || mode == kDataWindowDefault ? &Target<R>(mode) : nullptr;
            cEntryDataWindow* w = OpenEntryDataWindow(kind, mode, record, kPicked);
            PumpSheets();
            return w ? w->m_hWnd : nullptr;
        };
        c.page = [kind](int index) -> cDialog* {
            cEntryDataWindow* w = kind == kEntryBlock   ? static_cast<cEntryDataWindow*>(StageDoc.m_lpBlockWindow)
                                  : kind == kEntryChara ? static_cast<cEntryDataWindow*>(StageDoc.m_lpCharaWindow)
                                                        : static_cast<cEntryDataWindow*>(StageDoc.m_lpItemWindow);
            return w ? w->Page(index) : nullptr;
        };
        c.pages = kind == kEntryChara ? 4 : kind == kEntryItem ? 2 : 1;
        c.bytes = [mode] { return Bytes(Target<R>(mode)); };
        c.fields = ownFields;
        c.values = [mode, ownValues, inherits] {
            const R& r = Target<R>(mode);
            std::vector<long long> v = ownValues(r);
            if (inherits) v.push_back(r.m_InheritIndex);
            return v;
        };
        if (inherits) c.fields.push_back({0, IDC_INHERIT_ENTRY, "005 （読込不可）", 0, nullptr, 1});
        rows.push_back(c);
    }
}

// The cell's window of an entry kind over the lowest references (the pages are the same in every
// mode): its source entry is entry 1.
template <class R>
void LowestRow(std::vector<WindowCase>& rows, int kind, const char* kindName, void (*refs)(R&, bool),
               const std::vector<Field>& ownFields, const std::vector<int>& tables,
               std::function<std::vector<long long>(const R&)> ownValues) {
    std::vector<WindowCase> modes;
    EntryRows<R>(modes, kind, kindName, refs, ownFields, tables, ownValues);
    WindowCase c = modes[kDataWindowCell];
    c.name += " lowest references";
    c.fields.back() = {0, IDC_INHERIT_ENTRY, "001 （読込不可）", 1, nullptr, 2};
    rows.push_back(c);
}

// A sheet of the editing window, opened by its menu command and kept in `slot`.
template <class Sheet>
HWND OpenByCommand(int command, Sheet* cStageEditWindow::*slot) {
    SendMessageA(g_CurrentEditor->m_hWnd, WM_COMMAND, static_cast<WPARAM>(command), 0);
    PumpSheets();
    Sheet* sheet = g_CurrentEditor->*slot;
    return sheet ? sheet->m_hWnd : nullptr;
}

std::vector<WindowCase> Cases() {
    std::vector<WindowCase> rows;
    {
        WindowCase c;
        c.name = "stage settings BGM";
        c.standIns = {kTableBgm};
        c.place = [] {
            Stage.m_Bgm = 4;
            // Scroll limits inside the ranges of their fields, which the page would bring them into.
            const int32_t limits[4] = {0, 19, 0, 14};
            for (int i = 0; i < 4; ++i) Stage.m_ScrollLimit[i] = limits[i];
        };
        c.open = [] { return OpenByCommand(ID_STAGE_SETTINGS, &cStageEditWindow::m_lpStageSettings); };
        c.page = [](int index) -> cDialog* {
            cStageSettingsSheet* s = g_CurrentEditor->m_lpStageSettings;
            if (!s) return nullptr;
            return index == 0 ? static_cast<cDialog*>(s->m_lpBasic)
                              : index == 1 ? static_cast<cDialog*>(s->m_lpAdvanced) : static_cast<cDialog*>(s->m_lpAdvanced2);
        };
        c.pages = 3;
        c.bytes = [] { return Bytes(Stage); };
        c.values = [] { return std::vector<long long>{Stage.m_Bgm}; };
        c.fields = {{0, kStageBgm, "004 （読込不可）", 0, nullptr, 0}};
        rows.push_back(c);
    }
    {
        WindowCase c;
        c.name = "system settings music";
        c.standIns = {kTableBgm};
        c.place = [] {
            const int music[4] = {4, 5, 3, 1};
            for (int i = 0; i < 4; ++i) System.m_Music.At(i) = music[i];
        };
        c.open = [] { return OpenByCommand(ID_SYSTEM, &cStageEditWindow::m_lpSystem); };
        c.page = [](int index) -> cDialog* {
            cSystemSheet* s = g_CurrentEditor->m_lpSystem;
            if (!s) return nullptr;
            cDialog* pages[] = {s->m_lpPage1, s->m_lpPage2, s->m_lpPage3, s->m_lpPage4, s->m_lpPage5, s->m_lpPage6};
            return pages[index];
        };
        c.pages = 6;
        c.bytes = [] { return Bytes(System); };
        c.values = [] {
            return std::vector<long long>{System.m_Music.At(0), System.m_Music.At(1), System.m_Music.At(2), System.m_Music.At(3)};
        };
        c.fields = {{2, kMusicCombos[0], "004 （読込不可）", 0, nullptr, 0},
                    {2, kMusicCombos[1], "005 （読込不可）", 0, nullptr, 0},
                    {2, kMusicCombos[2], "003 （読込不可）", 0, nullptr, 0}};
        rows.push_back(c);
    }
    EntryRows<cEdChara>(
        rows, kEntryChara, "chara", &CharaRefs,
        {{1, IDC_GRAPHIC_NO, "5", -1, "3", 3},
         {1, IDC_CHARA_ANIME_SET, "06 （読込不可）", 1, nullptr, 1},
         {1, IDC_CHARA_START_EFFECT, "002 （読込不可）", 1, nullptr, 1},
         {1, IDC_CHARA_DEATH_EFFECT, "004 （読込不可）", 0, nullptr, 0},
         {2, IDC_CHARA_BODY_EFFECT, "30000 （読込不可）", 1, nullptr, 1}},
        {kTableBmpCharaExc, kTableAnimeSet, kTableCharaEffect, kTableEffect},
        [](const cEdChara& c) {
            return std::vector<long long>{c.m_Graphic, c.m_AnimeSet, c.m_StartEffect, c.m_DeathEffect, c.m_BodyEffect};
        });
    EntryRows<cEdBlock>(
        rows, kEntryBlock, "block", &BlockRefs,
        {{0, IDC_GRAPHIC_NO, "5", -1, "1", 1}, {0, IDC_BLOCK_ITEM, "006 （読込不可）", 1, nullptr, 2}},
        {kTableBmpCharaExc, kStandInCommonPalette}, [](const cEdBlock& b) { return std::vector<long long>{b.m_Graphic, b.m_ItemIndex}; });
    EntryRows<cEdItem>(
        rows, kEntryItem, "item", &ItemRefs,
        {{0, IDC_GRAPHIC_NO, "5", -1, "1", 1}, {1, IDC_ITEM_SOUND, "07 （読込不可）", 1, nullptr, 1}},
        {kTableBmpCharaExc, kTableSound}, [](const cEdItem& i) { return std::vector<long long>{i.m_Graphic, i.m_Sound}; });

    // The lowest references: "なし" shows as itself, a kept 0 or 1 by its own row.
    {
        WindowCase c = rows[0];
        c.name = "stage settings BGM none";
        const std::function<void()> place = c.place;
        c.place = [place] {
            place();
            Stage.m_Bgm = 0;
        };
        c.fields = {{0, kStageBgm, "なし", 0, nullptr, 0}};
        rows.push_back(c);
    }
    {
        WindowCase c = rows[1];
        c.name = "system settings music 0 and 1";
        c.place = [] {
            const int music[4] = {0, 1, 0, 4};
            for (int i = 0; i < 4; ++i) System.m_Music.At(i) = music[i];
        };
        c.fields = {{2, kMusicCombos[0], "なし", 0, nullptr, 0},
                    {2, kMusicCombos[1], "001 （読込不可）", 0, nullptr, 0},
                    {2, kMusicCombos[2], "なし", 0, nullptr, 0}};
        rows.push_back(c);
    }
    LowestRow<cEdChara>(
        rows, kEntryChara, "chara", &CharaLowestRefs,
        {{1, IDC_GRAPHIC_NO, "5", -1, "3", 3},
         {1, IDC_CHARA_ANIME_SET, "01 （読込不可）", 1, nullptr, 1},
         {1, IDC_CHARA_START_EFFECT, "なし", 1, nullptr, 1},
         {1, IDC_CHARA_DEATH_EFFECT, "001 （読込不可）", 0, nullptr, 0},
         {2, IDC_CHARA_BODY_EFFECT, "なし", 1, nullptr, 1}},
        {kTableBmpCharaExc, kTableAnimeSet, kTableCharaEffect, kTableEffect},
        [](const cEdChara& c) {
            return std::vector<long long>{c.m_Graphic, c.m_AnimeSet, c.m_StartEffect, c.m_DeathEffect, c.m_BodyEffect};
        });
    LowestRow<cEdBlock>(
        rows, kEntryBlock, "block", &BlockLowestRefs,
        {{0, IDC_GRAPHIC_NO, "5", -1, "1", 1}, {0, IDC_BLOCK_ITEM, "001 （読込不可）", 1, nullptr, 2}},
        {kTableBmpCharaExc, kStandInCommonPalette}, [](const cEdBlock& b) { return std::vector<long long>{b.m_Graphic, b.m_ItemIndex}; });
    LowestRow<cEdItem>(
        rows, kEntryItem, "item", &ItemLowestRefs,
        {{0, IDC_GRAPHIC_NO, "5", -1, "1", 1}, {1, IDC_ITEM_SOUND, "なし", 1, nullptr, 1}},
        {kTableBmpCharaExc, kTableSound}, [](const cEdItem& i) { return std::vector<long long>{i.m_Graphic, i.m_Sound}; });
    return rows;
}

class StandInWindows : public SettingsSheetTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        SettingsSheetTest::SetUp();
        StandInTables();
        // The common palette's stand-in: fewer entries than the author's references; the stage's
        // palettes hold the entry the palette windows edit.
        CommonPalette.SetDefaults();
        CommonPalette.m_Blocks.Resize(kPicked + 1);
        CommonPalette.m_Charas.Resize(kPicked + 1);
        CommonPalette.m_Items.Resize(kPicked + 1);
        if (Stage.m_BlockPalette.Size() <= kPicked) Stage.m_BlockPalette.Resize(kPicked + 1);
        if (Stage.m_CharaPalette.Size() <= kPicked) Stage.m_CharaPalette.Resize(kPicked + 1);
        if (Stage.m_ItemPalette.Size() <= kPicked) Stage.m_ItemPalette.Resize(kPicked + 1);
    }
    void TearDown() override {
        for (int f = 0; f < kStandInFiles; ++f) SetProjectStandIn(f, false);
        for (int kind = 0; kind < kEntryKinds; ++kind)
            for (int mode = 0; mode < 4; ++mode) {
                cPropertySheet** slot = DefaultDataWindowSlot(kind, mode);
                if (slot && *slot && (*slot)->m_hWnd) SendMessageA((*slot)->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            }
        PumpSheets();
        SettingsSheetTest::TearDown();
    }

    // Opens the window, shows every page, then OK.
    HWND OpenAndVisit(const WindowCase& c) {
        HWND sheet = c.open();
        if (!sheet) return nullptr;
        for (int p = 0; p < c.pages; ++p) SelectTab(sheet, p);
        return sheet;
    }
    static void Ok(HWND sheet) {
        SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        PumpSheets();
    }
    // The text a field shows: a combo's chosen row, an edit's text.
    static std::string Shown(cDialog* page, int id) {
        HWND item = Item(page, id);
        char cls[32] = "";
        GetClassNameA(item, cls, sizeof cls);
        if (std::string(cls) != "ComboBox") return GetWindowString(item);
        const int row = static_cast<int>(SendMessageA(item, CB_GETCURSEL, 0, 0));
        if (row < 0) return "(none)";
        return ComboRow(page, id, row);
    }
};

TEST_P(StandInWindows, OkKeepsTheReferencesAndAPickIsWritten) {
    const WindowCase& c = GetParam();
    c.place();
    for (int f : c.standIns) SetProjectStandIn(f, true);
    const std::vector<unsigned char> before = c.bytes();
    const std::vector<long long> read = c.values();

    // Every page shown, nothing touched, OK.
    HWND sheet = OpenAndVisit(c);
    ASSERT_TRUE(sheet) << c.name;
    for (const Field& f : c.fields) {
        cDialog* page = c.page(f.page);
        ASSERT_TRUE(page && page->m_hWnd) << f.id;
        EXPECT_EQ(Shown(page, f.id), f.shown) << c.name << " item " << f.id;
        if (f.id == IDC_GRAPHIC_NO) {
            // The character bitmaps' number: the note beside it.
            EXPECT_TRUE(GetWindowLongA(Item(page, IDC_GRAPHIC_UNREAD), GWL_STYLE) & WS_VISIBLE) << c.name;
            EXPECT_EQ(Text(page, IDC_GRAPHIC_UNREAD), "専用bmp （読込不可）") << c.name;
        }
    }
    SelectTab(sheet, c.fields[0].page);
    Shot(sheet, Underscored("stand_in_" + c.name));
    Ok(sheet);
    EXPECT_EQ(c.values(), read) << c.name << ": the references after OK";
    EXPECT_TRUE(c.bytes() == before) << c.name << ": the record changed";

    // The author picks another value in each field: that value is written.
    sheet = OpenAndVisit(c);
    ASSERT_TRUE(sheet);
    std::vector<long long> want = read;
    for (size_t i = 0; i < c.fields.size(); ++i) {
        const Field& f = c.fields[i];
        SelectTab(sheet, f.page);
        cDialog* page = c.page(f.page);
        if (f.pick >= 0) Choose(page, f.id, f.pick);
        else Type(page, f.id, f.typed);
        PumpSheets();
        want[i] = f.picked;
    }
    Ok(sheet);
    const std::vector<long long> after = c.values();
    for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(after[i], want[i]) << c.name << " item " << c.fields[i].id;
}

// The table read again (its reader lifts the mark): the lists are the table's own rows, the
// reference chosen among them, with no row of a kept reference.
using StandInWindowsReadAgain = StandInWindows;
TEST_F(StandInWindowsReadAgain, TheListsAreTheTablesOwnOnceTheFileReads) {
    Stage.m_Bgm = 4;
    SetProjectStandIn(kTableBgm, true);
    WindowCase stage = Cases()[0];
    HWND sheet = stage.open();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(ComboRow(stage.page(0), kStageBgm, 1), "004 （読込不可）");  // after the stand-in's "なし"
    SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    PumpSheets();

    // Bgm.dat reads: the author's seven entries.
    Database.m_Bgm.Resize(7);
    for (int i = 1; i < 7; ++i) Database.m_Bgm.At(i).m_Name = "曲" + std::to_string(i);
    SetProjectStandIn(kTableBgm, false);
    sheet = stage.open();
    ASSERT_TRUE(sheet);
    cDialog* page = stage.page(0);
    EXPECT_EQ(SendMessageA(Item(page, kStageBgm), CB_GETCOUNT, 0, 0), 7);
    EXPECT_EQ(Shown(page, kStageBgm), "004 曲4");
    Ok(sheet);
    EXPECT_EQ(Stage.m_Bgm, 4);
}

// A cell's entry takes its source entry from the common palette, which stands in, and a block its
// item too. Switched to the stage palette, which was read, the entry kept goes with the common
// palette: the stage palette's rows keep nothing of it and name the entry; back on the common
// palette the kept entry is chosen again; OK writes the palette and the entry last chosen.
class StandInWindowsSources : public StandInWindows {
protected:
    // A palette combo (its rows: none, the common palette, the stage palette) and its entry combo.
    struct Source {
        int page;
        int palette;
        int entry;
        const char* number;  // the entry's
    };
    static std::vector<std::string> Rows(cDialog* page, int id) {
        std::vector<std::string> rows;
        const int n = static_cast<int>(SendMessageA(Item(page, id), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) rows.push_back(ComboRow(page, id, i));
        return rows;
    }
    // Each source switched to the stage palette, back to the common palette and to the stage
    // palette again, then OK: `written` gives each source's palette and entry.
    void SwitchThePalettes(const WindowCase& c, const std::vector<Source>& sources,
                           const std::function<std::vector<long long>()>& written) {
        c.place();
        for (int f : c.standIns) SetProjectStandIn(f, true);
        HWND sheet = c.open();
        ASSERT_TRUE(sheet) << c.name;
        std::vector<long long> want;
        for (const Source& s : sources) {
            SCOPED_TRACE(c.name + " item " + std::to_string(s.entry));
            SelectTab(sheet, s.page);
            cDialog* page = c.page(s.page);
            ASSERT_TRUE(page && page->m_hWnd);
            const std::string kept = std::string(s.number) + " （読込不可）";
            std::vector<std::string> shown{Shown(page, s.entry)};
            Choose(page, s.palette, 2);
            PumpSheets();
            shown.push_back(Shown(page, s.entry));
            const std::vector<std::string> stageRows = Rows(page, s.entry);
            Choose(page, s.palette, 1);
            PumpSheets();
            shown.push_back(Shown(page, s.entry));
            const std::vector<std::string> commonRows = Rows(page, s.entry);
            Choose(page, s.palette, 2);
            PumpSheets();
            EXPECT_EQ(shown, (std::vector<std::string>{kept, std::string(s.number) + " ステージ" + std::to_string(std::stoi(s.number)), kept}));
            EXPECT_EQ(stageRows.size(), 7u);
            for (const std::string& row : stageRows) EXPECT_EQ(row.find("（読込不可）"), std::string::npos) << row;
            EXPECT_EQ(commonRows, (std::vector<std::string>{"001 ", "002 ", kept}));
            want.push_back(2);
            want.push_back(std::stoi(s.number));
        }
        Ok(sheet);
        EXPECT_EQ(written(), want) << c.name;
    }
};

TEST_F(StandInWindowsSources, AKeptSourceEntryGoesWithThePaletteThatStandsIn) {
    // The stage's palettes: seven named entries each.
    auto name = [](auto& palette) {
        palette.Resize(8);
        for (int i = 1; i < 8; ++i) palette.At(i).m_Name = "ステージ" + std::to_string(i);
    };
    name(Stage.m_CharaPalette);
    name(Stage.m_BlockPalette);
    name(Stage.m_ItemPalette);
    const std::vector<WindowCase> rows = Cases();
    auto row = [&rows](const std::string& n) {
        for (const WindowCase& c : rows)
            if (c.name == n) return c;
        return WindowCase();
    };
    const Source source{0, IDC_INHERIT_KIND, IDC_INHERIT_ENTRY, "005"};
    SwitchThePalettes(row("chara cell"), {source}, [] {
        const cEdChara& c = Target<cEdChara>(kDataWindowCell);
        return std::vector<long long>{c.m_InheritKind, c.m_InheritIndex};
    });
    SwitchThePalettes(row("block cell"), {source, {0, IDC_BLOCK_ITEM_KIND, IDC_BLOCK_ITEM, "006"}}, [] {
        const cEdBlock& b = Target<cEdBlock>(kDataWindowCell);
        return std::vector<long long>{b.m_InheritKind, b.m_InheritIndex, b.m_ItemPalette, b.m_ItemIndex};
    });
    SwitchThePalettes(row("item cell"), {source}, [] {
        const cEdItem& i = Target<cEdItem>(kDataWindowCell);
        return std::vector<long long>{i.m_InheritKind, i.m_InheritIndex};
    });
}

// A kept entry of music or sounds that stand in is not the author's: "再生" with it chosen (the
// stage's and the system's music), or its row chosen again (an item's sound, which plays as it is
// chosen), plays nothing. The stand-ins' entry 2 names a file that is not there, which playing
// reports: the stand-in's own row of entry 2 is reported.
using StandInWindowsPlay = StandInWindows;
TEST_F(StandInWindowsPlay, KeptMusicAndSoundsPlayNothing) {
    Database.m_Bgm.Resize(3);
    Database.m_Sound.Resize(3);
    for (int i = 1; i < 3; ++i) Database.m_Bgm.At(i).m_Name = Database.m_Sound.At(i).m_Name = "代わり" + std::to_string(i);
    Database.m_Bgm.At(2).m_Path = "bgm\\Missing.ogg";
    Database.m_Sound.At(2).m_Path = "wave\\Missing.wav";
    const std::vector<WindowCase> rows = Cases();
    struct Case {
        const char* window;
        std::function<void()> place;
        int page;
        int combo;
        int button;  // "再生", or 0: the choice plays
        const char* kept;
    } cases[] = {
        {"stage settings BGM", [] { Stage.m_Bgm = 2; }, 0, kStageBgm, 1217, "002 （読込不可）"},
        {"system settings music", [] { System.m_Music.At(0) = 2; }, 2, kMusicCombos[0], 1350, "002 （読込不可）"},
        {"item cell", [] { Target<cEdItem>(kDataWindowCell).m_Sound = 2; }, 1, IDC_ITEM_SOUND, 0, "02 （読込不可）"},
    };
    SetProjectStandIn(kTableBgm, true);
    SetProjectStandIn(kTableSound, true);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        const WindowCase* c = nullptr;
        for (const WindowCase& r : rows)
            if (r.name == k.window) c = &r;
        ASSERT_TRUE(c);
        k.place();
        HWND sheet = c->open();
        ASSERT_TRUE(sheet);
        SelectTab(sheet, k.page);
        cDialog* page = c->page(k.page);
        ASSERT_TRUE(page && page->m_hWnd);
        EXPECT_EQ(Shown(page, k.combo), k.kept);
        auto play = [&](int row) {
            BoxRecorder boxes;
            Choose(page, k.combo, row);
            if (k.button) Click(page, k.button);
            PumpSheets();
            return boxes.calls;
        };
        const int kept = static_cast<int>(SendMessageA(Item(page, k.combo), CB_GETCOUNT, 0, 0)) - 1;
        const std::vector<MessageBoxCall> keptPlayed = play(kept);
        EXPECT_TRUE(keptPlayed.empty()) << keptPlayed.size() << " " << (keptPlayed.empty() ? "" : keptPlayed[0].text);
        const std::vector<MessageBoxCall> standInPlayed = play(2);
        ASSERT_EQ(standInPlayed.size(), 1u);
        EXPECT_EQ(standInPlayed[0].text, "読み込み失敗！");
        SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        PumpSheets();
    }
}

// A placed cell whose graphic comes from its stage palette entry (the fields greyed): the number
// of the character bitmaps is the entry's as read, and the note beside it says so, as it does in
// the entry's own window.
template <class R>
void InheritedBitmapCell(R& cell, R& entry, int graphicFlag) {
    entry.m_GraphicKind = 4;
    entry.m_Graphic = 5;
    cell = entry;
    cell.m_InheritKind = 2;
    cell.m_InheritIndex = kPicked;
    cell.m_bbInherit.Resize(R::kInheritFlags, 0);
    cell.m_bbInherit.At(graphicFlag) = 1;
}

using StandInWindowsInherited = StandInWindows;
TEST_F(StandInWindowsInherited, AGreyedBitmapNumberShowsTheNote) {
    const struct {
        const char* name;
        int kind;
        std::function<void()> place;
        int page;  // the tab of the graphic fields
    } rows[] = {
        {"chara", kEntryChara,
         [] { InheritedBitmapCell(Stage.m_CharaLayer.At(kCell), Stage.m_CharaPalette.At(kPicked), 9); }, 1},
        {"block", kEntryBlock,
         [] { InheritedBitmapCell(Stage.m_BlockLayer.At(kCell), Stage.m_BlockPalette.At(kPicked), 2); }, 0},
        {"item", kEntryItem,
         [] { InheritedBitmapCell(Stage.m_ItemLayer.At(kCell), Stage.m_ItemPalette.At(kPicked), 4); }, 0},
    };
    SetProjectStandIn(kTableBmpCharaExc, true);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.place();
        void* record = row.kind == kEntryChara   ? static_cast<void*>(&Stage.m_CharaLayer.At(kCell))
                       : row.kind == kEntryBlock ? static_cast<void*>(&Stage.m_BlockLayer.At(kCell))
                                                 : static_cast<void*>(&Stage.m_ItemLayer.At(kCell));
        cEntryDataWindow* w = OpenEntryDataWindow(row.kind, kDataWindowCell, record, kPicked);
        PumpSheets();
        ASSERT_TRUE(w && w->m_hWnd);
        SelectTab(w->m_hWnd, row.page);
        cDialog* page = w->Page(row.page);
        ASSERT_TRUE(page && page->m_hWnd);
        EXPECT_FALSE(Enabled(page, IDC_GRAPHIC_NO)) << "the number is the entry's (greyed)";
        EXPECT_EQ(Shown(page, IDC_GRAPHIC_KIND), "専用bmp");
        EXPECT_EQ(Shown(page, IDC_GRAPHIC_NO), "5");
        EXPECT_TRUE(GetWindowLongA(Item(page, IDC_GRAPHIC_UNREAD), GWL_STYLE) & WS_VISIBLE);
        EXPECT_EQ(Text(page, IDC_GRAPHIC_UNREAD), "専用bmp （読込不可）");
        if (row.kind == kEntryChara) Shot(w->m_hWnd, "stand_in_chara_cell_inherited_bitmap");
        SendMessageA(w->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        PumpSheets();
    }
}

INSTANTIATE_TEST_SUITE_P(EachWindow, StandInWindows, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return Underscored(info.param.name); });

}  // namespace
