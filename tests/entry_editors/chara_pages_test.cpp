// The chara window's display and ability pages (tabs 2 and 3) in-process under Wine, opened
// through the direct opener on fixture palettes and driven with the messages a user's actions
// give: the enable rules by source and control, the ranges, what reaches the record on OK from
// tab 3, stepping on tab 3, the previews and a real click in the graphic cell picker.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "common/win/app_handles.h"
#include "data/data_context.h"
#include "entry_editors/chara/chara_ability_page.h"
#include "entry_editors/chara/chara_basic_page.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/chara/chara_display_page.h"
#include "entry_editors/row_editors.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_loading.h"
#include "tests/common/combo_drop.h"
#include "tests/common/screenshot.h"
#include "tests/common/win_test_support.h"
#include "tests/common/xdotool.h"
#include "tests/entry_editors/entry_window_support.h"

using vxtest::ModalScript;
using vxtest::PageInput;
using vxtest::Pump;

namespace {

// Fills the fields these tests vary and leaves the rest at the record's defaults. Control 0 makes
// the player and 1 a computer chara. The graphic kind is fixed at 1, so a test that needs a frame
// shift only has to set m_GraphicShift.
cEdChara Chara(const char* name, int control, int graphic) {
    cEdChara c;
    c.m_Name = name;
    c.m_Control = static_cast<uint8_t>(control);
    c.m_Graphic = static_cast<int16_t>(graphic);
    c.m_GraphicKind = 1;
    c.m_Flows.PushBack(cEdFlow());
    return c;
}

// For list entries of which the combo boxes show only the name; every other field keeps its
// default.
template <class R>
R Named(const char* name) {
    R r;
    r.m_Name = name;
    return r;
}

// Serialises the whole list into one buffer, so a single comparison catches a change in any
// written field of any entry. The const_cast lets Write be called on elements of a const list.
std::vector<unsigned char> Bytes(const CheckedVector<cEdChara>& list) {
    cDataWriter out;
    for (const cEdChara& c : list.Std()) const_cast<cEdChara&>(c).Write(out);
    return out.Data();
}

// Ids of the inherit boxes on the display page. The ability page uses mostly the same numbers for
// other fields, so an id means something only together with its page: 1024 is the graphic here and
// the HP there.
const int kDisplayBoxes[] = {1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 11036, 1041};
const int kAbilityBoxes[] = {1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 11036};

// The pages work on the globals Database, CommonPalette, Stage and StageDoc, so SetUp rebuilds the
// parts the tests rely on before each test, and TearDown removes any window a test left open.
class CharaPages : public ::testing::Test, protected PageInput {
protected:
    static void SetUpTestSuite() {
        vxtest::SetUpEntryWindowSuite();
    }

    void SetUp() override {
        // Five character bitmaps give the numbers 0 to 4, which is the limit the graphic number is
        // held to for kind 4.
        vxtest::InstallFixtureGraphics(5);
        Database.m_AnimeSet.Std() = {Named<cEdAnimeSet>("walk"), Named<cEdAnimeSet>("fly"), Named<cEdAnimeSet>("swim")};
        // The three offsets differ and none is zero, so flight, invincibility and block do not
        // share one offset in the preview cases.
        for (cEdAnimeSet& set : Database.m_AnimeSet.Std()) {
            set.m_InvincibleOffset = 4;
            set.m_BlockOffset = 8;
            set.m_FlyOffset = 2;
        }
        // Entry 0 of both effect lists never appears under its own name: the combo boxes show "なし"
        // in its place.
        Database.m_CharaEffect.Std() = {Named<cEdCharaEffect>("none"), Named<cEdCharaEffect>("flash"),
                                        Named<cEdCharaEffect>("fade")};
        Database.m_Effect.Std() = {Named<cEdEffect>("none"), Named<cEdEffect>("spark")};
        CommonPalette.SetDefaults();
        cEdChara enemy = Chara("enemy", 1, 17);
        enemy.m_GraphicShift = 3;
        enemy.m_Hp = 40;
        cEdChara hero = Chara("hero", 0, 2);
        // The order matters: tests open entry 1 for the computer chara and entry 2 for the player,
        // and the placed chara names entry 1 as its source.
        CommonPalette.m_Charas.Std() = {cEdChara(), enemy, hero};
        Stage.SetDefaults();
        Stage.m_CharaPalette.Std() = {cEdChara(), Chara("s1", 1, 4)};
        // A placed chara with common entry 1 as its source and nothing inherited yet.
        cEdChara placed = Chara("placed", 1, 6);
        placed.m_InheritKind = 1;
        placed.m_InheritIndex = 1;
        // Differs from the 40 of its source, so the HP shown tells whether the value is the
        // chara's own or inherited.
        placed.m_Hp = 5;
        Stage.m_CharaLayer.At(0) = placed;
        // Both flags start cleared, so a flag found set after OK was set by the window.
        StageDoc.m_bModified = 0;
        StageDoc.m_bCommonModified = 0;
        StageDoc.m_Layer = kLayerChara;
        int32_t levels = 5;
        // The cell test counts undo steps, so the history has to exist before a window is opened.
        StageDoc.SetupHistory(levels, Stage.m_Pitch, Stage.m_Height);
        // Settings outlive a test, so the remembered tab goes back to the first one.
        EditConfig.m_CharaDataTab = 0;
        EntryRowEditors = cEntryRowEditors();
    }

    // A failed ASSERT leaves a test body before its closing button press, but TearDown still runs.
    // It deletes whatever sheet is left in the four mode slots and clears each slot, so the next
    // test does not meet a dangling pointer.
    void TearDown() override {
        ModalScript::Disarm();
        for (int mode = 0; mode < 4; ++mode) {
            cPropertySheet** slot = DefaultDataWindowSlot(kEntryChara, mode);
            if (slot && *slot) {
                delete *slot;
                *slot = nullptr;
            }
        }
        Pump(WindowManager, 10, 500);
    }

    // Palette tests pass an entry index in picked. The cell test passes -1 and the address of the
    // record instead. Returns null if no window came up, which callers check with ASSERT before
    // touching a page.
    cCharaDataWindow* Open(int mode, int picked, void* record = nullptr) {
        OpenEntryDataWindow(kEntryChara, mode, record, picked);
        Pump(WindowManager, 10, 1000);
        if (Window()) {
            RECT work;
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
            // Topmost and at a fixed place, so that ordinary windows do not cover the pixels and
            // click positions the tests use. SWP_NOSIZE makes the two zero sizes ignored.
            SetWindowPos(Window()->m_hWnd, HWND_TOPMOST, work.left, work.top + 8, 0, 0, SWP_NOSIZE);
            Pump(WindowManager, 10, 500);
        }
        return Window();
    }
    // Read afresh on each call, so it gives null once the window has closed. The page getters
    // below dereference it and may be called only while the window is open.
    static cCharaDataWindow* Window() { return StageDoc.m_lpCharaWindow; }
    static cCharaBasicPage* Basic() { return Window()->m_lpBasic; }
    static cCharaDisplayPage* Display() { return Window()->m_lpDisplay; }
    static cCharaAbilityPage* Ability() { return Window()->m_lpAbility; }
    static void Press(int button) { PageInput::Press(Window()->m_hWnd, button); }
    // The index counts from 0, so 1 is the display page and 2 the ability page. A property sheet
    // normally creates a page when it is first shown, so a test switches to a tab before it uses
    // that page's controls.
    static void ShowTab(int tab) {
        SendMessageA(Window()->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        Pump(WindowManager, 5, 500);
    }
    // Reads the 32 by 32 pixels at the control's top left corner, the size of one drawn cell.
    std::vector<unsigned> Preview(cDialog* page, int id) {
        return vxtest::WindowPixels(Item(page, id), 0, 0, 32, 32);
    }
};

// Entry 1 of the common palette has no source, so there is nothing to inherit. The test types
// values beyond the limits on both pages, checks what the controls turn them into, and then
// presses OK once on the last tab to see that the edits of both pages are stored.
TEST_F(CharaPages, ARecordWithoutSourceHasEveryBoxDisabledAndEditsOnTabs2And3ReachItOnOkFromTab3) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    ShowTab(1);
    for (int box : kDisplayBoxes) EXPECT_FALSE(Enabled(Display(), box)) << box;
    // Animation sets are numbered from 1, so entry 0 is "01 walk". Effects keep their index as
    // number, so entry 1 is "001 flash".
    EXPECT_EQ(ComboRows(Display(), IDC_CHARA_ANIME_SET), std::vector<std::string>({"01 walk", "02 fly", "03 swim"}));
    EXPECT_EQ(ComboRows(Display(), IDC_CHARA_START_EFFECT), std::vector<std::string>({"なし", "001 flash", "002 fade"}));
    EXPECT_EQ(ComboRows(Display(), IDC_CHARA_DEATH_EFFECT), ComboRows(Display(), IDC_CHARA_START_EFFECT));
    EXPECT_EQ(ComboRows(Display(), IDC_CHARA_GIANT).size(), 10u);
    EXPECT_EQ(ComboRows(Display(), IDC_CHARA_GIANT)[0], "しない");
    // The stored frame shift 3 of a "キャラ" graphic.
    EXPECT_EQ(Text(Display(), IDC_GRAPHIC_FRAME), "3");
    // A computer chara: no sight settings, block collision on.
    EXPECT_FALSE(Enabled(Display(), IDC_CHARA_SIGHT));
    EXPECT_FALSE(Enabled(Display(), IDC_CHARA_SIGHT_RANGE));
    EXPECT_TRUE(Enabled(Display(), IDC_CHARA_BLOCK));

    // The limit of the shift depends on the graphic kind: 19 either way for kind 1, 239 for kind
    // 4. So 300 under kind 4 becomes 239, while 30 under kind 1 becomes 19.
    struct Shift { int kind; const char *typed, *shown; } shifts[] = {
        {1, "30", "19"}, {1, "-30", "-19"}, {4, "300", "239"}, {4, "-240", "-239"}};
    for (const Shift& s : shifts) {
        // The kind goes first, because it decides the range the typed number is held to.
        Choose(Display(), IDC_GRAPHIC_KIND, s.kind);
        Type(Display(), IDC_GRAPHIC_FRAME, s.typed);
        EXPECT_EQ(Text(Display(), IDC_GRAPHIC_FRAME), s.shown) << s.kind << " " << s.typed;
    }
    // The loop above ended on kind 4, so these checks are about that kind: the number stops at 4
    // and there is no list to pick from.
    Type(Display(), IDC_GRAPHIC_NO, "9");
    EXPECT_EQ(Text(Display(), IDC_GRAPHIC_NO), "4");  // five character bitmaps
    EXPECT_FALSE(Enabled(Display(), IDC_GRAPHIC_LIST));
    // Kind 0 is the reverse case: it has a list but no frame shift.
    Choose(Display(), IDC_GRAPHIC_KIND, 0);
    EXPECT_FALSE(Enabled(Display(), IDC_GRAPHIC_FRAME));
    EXPECT_TRUE(Enabled(Display(), IDC_GRAPHIC_LIST));
    Choose(Display(), IDC_GRAPHIC_KIND, 1);
    // Back on kind 1 the 30 is cut to 19, the shift expected in the record after OK.
    Type(Display(), IDC_GRAPHIC_FRAME, "30");
    Choose(Display(), IDC_MARK_MODE, 0);
    EXPECT_FALSE(Enabled(Display(), IDC_MARK_NO));
    EXPECT_FALSE(Enabled(Display(), IDC_MARK_LIST));
    // Position 2 is stored as 3, since the record holds the position plus one.
    Choose(Display(), IDC_CHARA_GIANT, 2);  // "×9"
    Type(Display(), IDC_CHARA_Z, "9");
    EXPECT_EQ(Text(Display(), IDC_CHARA_Z), "7");
    Choose(Display(), IDC_CHARA_START_EFFECT, 2);
    Choose(Display(), IDC_CHARA_FLIGHT, 3);
    vxtest::SaveScreenshot(Window()->m_hWnd, "chara_display_page");

    ShowTab(2);
    for (int box : kAbilityBoxes) EXPECT_FALSE(Enabled(Ability(), box)) << box;
    EXPECT_EQ(ComboRows(Ability(), IDC_CHARA_BODY_EFFECT), std::vector<std::string>({"なし", "01 spark"}));
    // Each row goes past one end of a range and names the limit that should appear. HP stops at 1
    // and not 0, while SP may fall to 0.
    struct Value { int id; const char *typed, *shown; } values[] = {
        {IDC_CHARA_HP, "0", "1"},
        {IDC_CHARA_SP, "-4", "0"},
        {IDC_CHARA_DEFENCE, "1000000", "999999"},
        {IDC_CHARA_BODY_POWER, "-1000000", "-999999"},
        {IDC_CHARA_SCORE, "-1000000", "-999999"},
        {IDC_CHARA_BODY_IMPACT, "-25", "-20"},
        {IDC_CHARA_IMPACT_RESIST, "30", "20"},
        {IDC_CHARA_STOP_EASE, "300", "200"},
        {IDC_CHARA_GROUP_NO, "70", "59"},
    };
    // The group number is editable only in a group.
    Click(Ability(), IDC_CHARA_IN_GROUP);
    EXPECT_TRUE(Enabled(Ability(), IDC_CHARA_GROUP_NO));
    // The group box has to be ticked by now, because the last row types into the group number,
    // which is disabled otherwise.
    for (const Value& v : values) {
        Type(Ability(), v.id, v.typed);
        EXPECT_EQ(Text(Ability(), v.id), v.shown) << v.id;
    }
    // "全範囲": no group.
    Choose(Ability(), IDC_CHARA_ACTION_AREA, 3);
    EXPECT_FALSE(Checked(Ability(), IDC_CHARA_IN_GROUP));
    EXPECT_FALSE(Enabled(Ability(), IDC_CHARA_IN_GROUP));
    EXPECT_FALSE(Enabled(Ability(), IDC_CHARA_GROUP_NO));
    // Leaving "全範囲" gives the box back but does not tick it again, so the group number stays
    // disabled.
    Choose(Ability(), IDC_CHARA_ACTION_AREA, 1);
    EXPECT_TRUE(Enabled(Ability(), IDC_CHARA_IN_GROUP));
    EXPECT_FALSE(Enabled(Ability(), IDC_CHARA_GROUP_NO));
    Choose(Ability(), IDC_CHARA_ACTION_AREA, 3);
    vxtest::SaveScreenshot(Window()->m_hWnd, "chara_ability_page");
    // Pressed while the ability page is in front; the display page's edits have to be collected as
    // well.
    Press(PSBTN_OK);
    EXPECT_EQ(Window(), nullptr);

    const cEdChara& c = CommonPalette.m_Charas.At(1);
    EXPECT_EQ(c.m_GraphicKind, 1);
    EXPECT_EQ(c.m_GraphicShift, 19);
    EXPECT_EQ(c.m_Giant, 3);
    EXPECT_EQ(c.m_Z, 7);
    EXPECT_EQ(c.m_StartEffect, 2);
    EXPECT_EQ(c.m_Flight, 3);
    EXPECT_EQ(c.m_MarkMode, 0);
    EXPECT_EQ(c.m_Hp, 1);
    EXPECT_EQ(c.m_Sp, 0);
    EXPECT_EQ(c.m_Defence, 999999);
    EXPECT_EQ(c.m_BodyPower, -999999);
    EXPECT_EQ(c.m_Score, -999999);
    EXPECT_EQ(c.m_BodyImpact, -20);
    EXPECT_EQ(c.m_ImpactResist, 20);
    EXPECT_EQ(c.m_StopEase, 200);
    EXPECT_EQ(c.m_ActionRange, 3);
    EXPECT_EQ(c.m_bInGroup, 0);
    // Losing the group clears only the flag. The number typed earlier, 70 cut to 59, is still
    // stored.
    EXPECT_EQ(c.m_GroupNo, 59);
    // The first tab was not edited, so the name must come through OK unchanged.
    EXPECT_EQ(c.m_Name, "enemy");
    EXPECT_EQ(StageDoc.m_bCommonModified, 1);
}

TEST_F(CharaPages, EnlargementStoresPositionPlusOneAndCancelStoresNothing) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    ShowTab(1);
    struct Case { int pos, stored; } cases[] = {{2, 3}, {0, 1}, {9, 10}};
    for (const Case& c : cases) {
        Choose(Display(), IDC_CHARA_GIANT, c.pos);
        // Apply stores and keeps the window open, so one window serves all three cases, including
        // the first and last of the ten rows.
        Press(PSBTN_APPLYNOW);
        EXPECT_EQ(CommonPalette.m_Charas.At(1).m_Giant, c.stored) << c.pos;
    }
    // Taken after the last Apply, so it already holds the enlargement 10. Cancel drops only what
    // was changed since then and does not undo an Apply.
    const std::vector<unsigned char> before = Bytes(CommonPalette.m_Charas);
    Choose(Display(), IDC_CHARA_GIANT, 4);
    ShowTab(2);
    Type(Ability(), IDC_CHARA_HP, "123");
    Press(PSBTN_CANCEL);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Bytes(CommonPalette.m_Charas), before);
}

// The control set on the first tab decides which items of the other two are usable. The player has
// sight settings but no block collision, group, score or held item; a computer chara is the other
// way round.
TEST_F(CharaPages, ThePlayersSightAndComputerOnlyItemsFollowTheControlOnTab1) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 2), nullptr);  // the player
    ShowTab(1);
    EXPECT_TRUE(Enabled(Display(), IDC_CHARA_SIGHT));
    EXPECT_FALSE(Enabled(Display(), IDC_CHARA_SIGHT_RANGE));  // "画面内全て"
    EXPECT_FALSE(Enabled(Display(), IDC_CHARA_BLOCK));
    Choose(Display(), IDC_CHARA_SIGHT, 1);
    EXPECT_TRUE(Enabled(Display(), IDC_CHARA_SIGHT_RANGE));
    Choose(Display(), IDC_CHARA_SIGHT, 0);
    EXPECT_FALSE(Enabled(Display(), IDC_CHARA_SIGHT_RANGE));
    ShowTab(2);
    for (int id : {IDC_CHARA_ACTION_AREA, IDC_CHARA_ACTION_JUDGE, IDC_CHARA_IN_GROUP, IDC_CHARA_GROUP_NO,
                   IDC_CHARA_SCORE, IDC_CHARA_HOLD_ITEM})
        EXPECT_FALSE(Enabled(Ability(), id)) << id;
    EXPECT_TRUE(Enabled(Ability(), IDC_CHARA_HP));

    // Made a computer chara on tab 1, the other tabs follow.
    ShowTab(0);
    Choose(Basic(), IDC_CHARA_CONTROL, 1);
    ShowTab(1);
    EXPECT_FALSE(Enabled(Display(), IDC_CHARA_SIGHT));
    EXPECT_FALSE(Enabled(Display(), IDC_CHARA_SIGHT_RANGE));
    EXPECT_TRUE(Enabled(Display(), IDC_CHARA_BLOCK));
    ShowTab(2);
    // The group number is left out here, because it also needs the group box ticked, which this
    // chara does not have.
    for (int id : {IDC_CHARA_ACTION_AREA, IDC_CHARA_ACTION_JUDGE, IDC_CHARA_IN_GROUP, IDC_CHARA_SCORE,
                   IDC_CHARA_HOLD_ITEM})
        EXPECT_TRUE(Enabled(Ability(), id)) << id;
    Press(PSBTN_OK);
    EXPECT_EQ(CommonPalette.m_Charas.At(2).m_Control, 1);
}

TEST_F(CharaPages, SteppingOnTab2BetweenAComputerCharaAndThePlayerFollowsEachControl) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);  // the computer chara, then the player
    ShowTab(1);
    // Goes to the player, back and forth again, so the enable state is checked in both directions
    // and not only on the first step.
    struct Step { int button; const char* no; bool sight, block; } steps[] = {
        {IDC_ENTRY_NEXT, "No.2", true, false},
        {IDC_ENTRY_PREV, "No.1", false, true},
        {IDC_ENTRY_NEXT, "No.2", true, false},
    };
    for (const Step& s : steps) {
        Click(Display(), s.button);
        // An ASSERT, since the checks below mean nothing if the step did not reach the expected
        // entry.
        ASSERT_EQ(Text(Display(), IDC_ENTRY_NO), s.no);
        EXPECT_EQ(Enabled(Display(), IDC_CHARA_SIGHT), s.sight) << s.no;
        EXPECT_FALSE(Enabled(Display(), IDC_CHARA_SIGHT_RANGE)) << s.no;  // "画面内全て" or a computer chara
        EXPECT_EQ(Enabled(Display(), IDC_CHARA_BLOCK), s.block) << s.no;
    }
    // On the player the range follows the sight shape at once.
    Choose(Display(), IDC_CHARA_SIGHT, 2);
    EXPECT_TRUE(Enabled(Display(), IDC_CHARA_SIGHT_RANGE));
    Press(PSBTN_CANCEL);
}

// Ticking an inherit box copies the source's value into the controls and locks them straight away,
// before OK. The placed chara starts with graphic 6 and HP 5, its source has 17 and 40.
TEST_F(CharaPages, InheritBoxesTakeTheSourceAtOnceOnBothTabs) {
    // The window is opened on the cell itself, so the same pointer shows the result after OK.
    cEdChara* cell = &Stage.m_CharaLayer.At(0);
    ASSERT_NE(Open(kDataWindowCell, -1, cell), nullptr);
    ShowTab(1);
    for (int box : kDisplayBoxes) EXPECT_TRUE(Enabled(Display(), box)) << box;
    EXPECT_EQ(Text(Display(), IDC_GRAPHIC_NO), "6");
    // One box covers the whole graphic group: number and frame shift change together, and the kind
    // and list are locked too.
    Click(Display(), 1024);
    EXPECT_EQ(Text(Display(), IDC_GRAPHIC_NO), "17");
    EXPECT_EQ(Text(Display(), IDC_GRAPHIC_FRAME), "3");
    for (int id : {IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_GRAPHIC_LIST, IDC_GRAPHIC_FRAME})
        EXPECT_FALSE(Enabled(Display(), id)) << id;
    // The block collision box inherited: the control no longer decides.
    Click(Display(), 1034);
    EXPECT_FALSE(Enabled(Display(), IDC_CHARA_BLOCK));
    // Unticking hands the decision back to the control, which enables the item for a computer
    // chara. It also leaves this box clear for the flag check at the end.
    Click(Display(), 1034);
    EXPECT_TRUE(Enabled(Display(), IDC_CHARA_BLOCK));
    ShowTab(2);
    for (int box : kAbilityBoxes) EXPECT_TRUE(Enabled(Ability(), box)) << box;
    EXPECT_EQ(Text(Ability(), IDC_CHARA_HP), "5");
    Click(Ability(), 1024);
    EXPECT_EQ(Text(Ability(), IDC_CHARA_HP), "40");
    EXPECT_FALSE(Enabled(Ability(), IDC_CHARA_HP));
    const int depth = StageDoc.UndoDepth();
    Press(PSBTN_OK);
    // All edits of both pages make a single undo step.
    EXPECT_EQ(StageDoc.UndoDepth(), depth + 1);
    EXPECT_EQ(cell->m_Graphic, 17);
    EXPECT_EQ(cell->m_Hp, 40);
    // The flags share one index range across the pages: box 1024 of the display page is flag 9,
    // its box 1034 is flag 19, and box 1024 of the ability page is flag 23.
    EXPECT_EQ(cell->m_bbInherit.At(9), 1);
    EXPECT_EQ(cell->m_bbInherit.At(19), 0);
    EXPECT_EQ(cell->m_bbInherit.At(23), 1);
}

// Stepping must keep the edit of the entry being left. The 77 typed on No.1 waits while No.2 is
// edited, and one OK writes both.
TEST_F(CharaPages, SteppingOnTab3ThenOkWritesBothEntries) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    ShowTab(2);
    Type(Ability(), IDC_CHARA_HP, "77");
    Click(Ability(), IDC_ENTRY_NEXT);
    EXPECT_EQ(Text(Ability(), IDC_ENTRY_NO), "No.2");
    // The hero sets no HP in the fixture, so this is the record's default; it also shows that the
    // 77 did not carry over.
    EXPECT_EQ(Text(Ability(), IDC_CHARA_HP), "10");
    Type(Ability(), IDC_CHARA_HP, "88");
    Press(PSBTN_OK);
    EXPECT_EQ(CommonPalette.m_Charas.At(1).m_Hp, 77);
    EXPECT_EQ(CommonPalette.m_Charas.At(2).m_Hp, 88);
    EXPECT_EQ(CommonPalette.m_Charas.At(1).m_Name, "enemy");
    EXPECT_EQ(CommonPalette.m_Charas.At(2).m_Name, "hero");
}

// For each look set through the controls, the expected picture is drawn with DrawCharaCell from a
// record holding the same values, and then compared with the pixels of both preview controls.
TEST_F(CharaPages, PreviewsShowTheLookOnScreenAtOnce) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    ShowTab(1);
    // The last case has no shift, because the frame box is disabled for kind 0.
    struct Case { int kind; const char *number, *shift; int set, flight, invincible, block; } cases[] = {
        {1, "17", "3", 0, 0, 0, 0},
        {1, "17", "3", 1, 1, 0, 0},
        {1, "40", "-2", 2, 1, 2, 1},
        {0, "23", nullptr, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Choose(Display(), IDC_GRAPHIC_KIND, c.kind);
        Type(Display(), IDC_GRAPHIC_NO, c.number);
        if (c.shift) Type(Display(), IDC_GRAPHIC_FRAME, c.shift);
        Choose(Display(), IDC_CHARA_ANIME_SET, c.set);
        Choose(Display(), IDC_CHARA_FLIGHT, c.flight);
        Choose(Display(), IDC_CHARA_INVINCIBLE, c.invincible);
        Choose(Display(), IDC_CHARA_BLOCK, c.block);
        cEdChara shown = CommonPalette.m_Charas.At(1);
        shown.m_GraphicKind = static_cast<uint8_t>(c.kind);
        shown.m_Graphic = static_cast<int16_t>(atoi(c.number));
        // Taken from the control and not from the case, so it also works where no shift was typed.
        shown.m_GraphicShift = static_cast<int16_t>(atoi(Text(Display(), IDC_GRAPHIC_FRAME).c_str()));
        shown.m_AnimeSet = static_cast<int16_t>(c.set);
        shown.m_Flight = static_cast<int8_t>(c.flight);
        shown.m_Invincible = static_cast<int8_t>(c.invincible);
        shown.m_bBlock = static_cast<int8_t>(c.block);
        const std::vector<unsigned> expected =
            vxtest::DrawnCell([&](cSurface& s) { DrawCharaCell(s, 0, 0, shown, 0); });
        // Guards the comparison: if nothing were drawn on either side, two empty pictures would
        // match and the test would pass.
        EXPECT_NE(expected, std::vector<unsigned>(32 * 32, 0u));
        EXPECT_EQ(Preview(Display(), IDC_ENTRY_PREVIEW), expected) << c.number << " set " << c.set;
        EXPECT_EQ(Preview(Display(), IDC_ENTRY_PREVIEW2), expected) << c.number << " set " << c.set;
    }
    // Nothing stored before OK.
    EXPECT_EQ(CommonPalette.m_Charas.At(1).m_Graphic, 17);
    EXPECT_EQ(CommonPalette.m_Charas.At(1).m_Flight, 0);
    // The ability page shows the working chara.
    ShowTab(2);
    const std::vector<unsigned> ability = Preview(Ability(), IDC_ENTRY_PREVIEW);
    EXPECT_EQ(ability, vxtest::DrawnCell([&](cSurface& s) { DrawCharaCell(s, 0, 0, Ability()->m_Work, 0); }));
    Press(PSBTN_CANCEL);
}

TEST_F(CharaPages, TheMarkListButtonPicksByARealClick) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    ShowTab(1);
    // Mode 0 disables the list button, so the mark has to be switched on first.
    Choose(Display(), IDC_MARK_MODE, 1);
    // Armed before the button is clicked, because the picker is modal and the click does not
    // return until it closes. The handler clicks a cell with the real mouse and waits for the
    // picker to disappear.
    ModalScript::Arm("グラフィック", [](HWND window) {
        EXPECT_TRUE(vxtest::MouseOnDialog(window, 40, 70, "click 1", [window] { return vxtest::HiddenSoon(window); }));
    });
    Click(Display(), IDC_MARK_LIST);
    // The check inside the handler counts only if the handler ran, so this proves that the picker
    // did open.
    EXPECT_EQ(ModalScript::Ran(), 1);
    EXPECT_EQ(Text(Display(), IDC_MARK_NO), "17");
    Press(PSBTN_OK);
    EXPECT_EQ(CommonPalette.m_Charas.At(1).m_MarkNo, 17);
    EXPECT_EQ(CommonPalette.m_Charas.At(1).m_MarkMode, 1);
}

// The judge types of tab 3 are longer than their box: the open list shows each of them whole.
TEST_F(CharaPages, TheJudgeTypeListShowsItsLongestRowsWhole) {
    ASSERT_NE(Open(kDataWindowCommonPalette, 1), nullptr);
    // The page has to be in front, since the list is opened and looked at on screen.
    ShowTab(2);
    vxtest::ExpectDropDownShowsEveryRow(Window()->m_hWnd, Item(Ability(), IDC_CHARA_ACTION_JUDGE),
                                        "chara_ability_judge_type_open");
}

}  // namespace
