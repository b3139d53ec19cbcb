/*
 * Edits how the chara looks and behaves on screen and previews the result as it is changed. The
 * controls are bound to m_Work and looked up by id, while Draw lays the values now on screen over
 * a copy of that record, so the preview runs ahead of what is stored. The handlers for the graphic
 * kind, mark mode and sight adjust the items that depend on them. Inherit boxes take precedence
 * over the player or computer rules, which work in opposite directions: block is for computer
 * charas and sight for players.
 */
#include "entry_editors/chara/chara_display_page.h"

#include "controls/logic/numbered_names.h"
#include "data/entry_names.h"
#include "entry_editors/chara/chara_preview.h"
#include "entry_editors/graphic_fields.h"
#include "entry_editors/pickers/graphic_cell_picker.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/cell_drawing.h"

namespace {

// Check boxes on inherit flags 9..22 and the items each disables.
const cInheritGroup kCharaDisplayGroups[] = {
    {1024, 9, {IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_GRAPHIC_LIST, IDC_GRAPHIC_FRAME}},
    {1025, 10, {IDC_CHARA_ANIME_SET}},
    {1026, 11, {IDC_CHARA_Z}},
    {1027, 12, {IDC_GRAPHIC_TRANSPARENT}},
    {1028, 13, {IDC_CHARA_START_EFFECT, IDC_CHARA_START_EFFECT_RUN, IDC_CHARA_START_EFFECT_LOOP}},
    {1029, 14, {IDC_CHARA_DEATH_EFFECT, IDC_CHARA_DEATH_EFFECT_RUN}},
    {1030, 15, {IDC_MARK_MODE, IDC_MARK_NO, IDC_MARK_LIST}},
    {1031, 16, {IDC_CHARA_FIXED_FACING}},
    {1032, 17, {IDC_CHARA_FLIGHT}},
    {1033, 18, {IDC_CHARA_INVINCIBLE, IDC_CHARA_INVINCIBLE_EFFECT}},
    {1034, 19, {IDC_CHARA_BLOCK}},
    {1035, 20, {IDC_CHARA_GIANT}},
    {11036, 21, {IDC_CHARA_AUTOSCROLL}},
    {1041, 22, {IDC_CHARA_SIGHT, IDC_CHARA_SIGHT_RANGE}},
};
// Must equal the number of rows above: it limits the rule loops and marks where the plain checks
// begin in m_Checks.
constexpr int kCharaDisplayGroupCount = 14;
// The boxes of groups 0, 10 and 13, whose items have rules of their own besides the inheritance.
constexpr unsigned kCharaGraphicBox = 1024;
constexpr unsigned kBlockBox = 1034;
constexpr unsigned kSightBox = 1041;

template <class Entries>
auto* Find(Entries& entries, unsigned id) {
    // An id that is not in the array yields the first control and not null, so a mistyped id would
    // act on the wrong item. The array must not be empty, which holds once BindPageCtrls has run.
    auto* e = FindCtrl(entries, id);
    return e ? &e->m_Ctrl : &entries.At(0).m_Ctrl;
}

}  // namespace

cCharaDisplayPage::cCharaDisplayPage(cWindow* parent, cWindowManager* manager, cCharaDataWindow* window)
    : cCharaSubPage(IDD_CHARA_DISPLAY, parent, manager, window, 1) {
    m_Groups.assign(std::begin(kCharaDisplayGroups), std::end(kCharaDisplayGroups));
    using P = cCharaDisplayPage;
    m_Handlers.PushBack({kCtrlButton, IDC_ENTRY_PREV, nullptr});
    m_Handlers.PushBack({kCtrlButton, IDC_ENTRY_NEXT, nullptr});
    m_Handlers.PushBack({kCtrlCombo, IDC_GRAPHIC_KIND, &P::OnGraphicKind});
    // The redraw rows change no state; they are in the table so that a new value shows in the
    // preview at once.
    m_Handlers.PushBack({kCtrlEditVal, IDC_GRAPHIC_NO, &P::OnRedraw});
    m_Handlers.PushBack({kCtrlButton, IDC_GRAPHIC_LIST, &P::OnGraphicPicker});
    m_Handlers.PushBack({kCtrlEditVal, IDC_GRAPHIC_FRAME, &P::OnRedraw});
    m_Handlers.PushBack({kCtrlCombo, IDC_MARK_MODE, &P::OnMarkMode});
    m_Handlers.PushBack({kCtrlEditVal, IDC_MARK_NO, &P::OnRedraw});
    m_Handlers.PushBack({kCtrlButton, IDC_MARK_LIST, &P::OnMarkPicker});
    m_Handlers.PushBack({kCtrlCombo, IDC_CHARA_FLIGHT, &P::OnRedraw});
    m_Handlers.PushBack({kCtrlCombo, IDC_CHARA_INVINCIBLE, &P::OnRedraw});
    m_Handlers.PushBack({kCtrlCombo, IDC_CHARA_BLOCK, &P::OnRedraw});
    m_Handlers.PushBack({kCtrlCombo, IDC_CHARA_SIGHT, &P::OnSight});
    // Set once here, as it refers to no field of m_Work and need not follow a new binding.
    m_Preview2.m_Desc.Init(IDC_ENTRY_PREVIEW2, 32, 32);
    BindPageCtrls();
}

void cCharaDisplayPage::FillRows() {
    // Anime sets from set 0, numbered from 1 in two digits; chara effects with "なし" for entry 0.
    FillNumberedNames(m_AnimeSetNames, Database.m_AnimeSet, nullptr, 0, 2, 1);
    FillNumberedNames(m_EffectNames, Database.m_CharaEffect, "なし", 0, 3, 0);
}

void cCharaDisplayPage::BindPageCtrls() {
    cEdChara& w = m_Work;
    // The combos below take pointers to these two lists, so they are filled first. The start and
    // death effects share one list.
    FillRows();
    m_ByteCombos.Resize(8);
    m_ByteCombos.At(0).m_Desc.Init(IDC_GRAPHIC_KIND, &w.m_GraphicKind, GraphicKindNames, 0);
    m_ByteCombos.At(1).m_Desc.Init(IDC_GRAPHIC_TRANSPARENT, &w.m_bTransparent, OnOffNames, 0);
    m_ByteCombos.At(2).m_Desc.Init(IDC_CHARA_START_EFFECT_RUN, &w.m_StartEffectRun, EffectRunTypeNames, 0);
    m_ByteCombos.At(3).m_Desc.Init(IDC_CHARA_DEATH_EFFECT_RUN, &w.m_DeathEffectRun, EffectRunTypeNames, 0);
    m_ByteCombos.At(4).m_Desc.Init(IDC_MARK_MODE, &w.m_MarkMode, MarkModeNames, 0);
    m_ByteCombos.At(5).m_Desc.Init(IDC_CHARA_INVINCIBLE_EFFECT, &w.m_InvincibleEffect, InvincibleEffectNames, 0);
    m_ByteCombos.At(6).m_Desc.Init(IDC_CHARA_GIANT, &w.m_Giant, GiantNames, 1);  // "しない" is 1: n x n
    m_ByteCombos.At(7).m_Desc.Init(IDC_CHARA_SIGHT, &w.m_SightShape, SightModeNames, 0);
    m_SignedCombos.Resize(3);
    m_SignedCombos.At(0).m_Desc.Init(IDC_CHARA_FLIGHT, &w.m_Flight, FlightModeNames, 0);
    m_SignedCombos.At(1).m_Desc.Init(IDC_CHARA_INVINCIBLE, &w.m_Invincible, InvincibleModeNames, 0);
    m_SignedCombos.At(2).m_Desc.Init(IDC_CHARA_BLOCK, &w.m_bBlock, OnOffNames, 0);
    m_ShortCombos.Resize(3);
    m_ShortCombos.At(0).m_Desc.Init(IDC_CHARA_ANIME_SET, &w.m_AnimeSet, &m_AnimeSetNames, 0);
    m_ShortCombos.At(1).m_Desc.Init(IDC_CHARA_START_EFFECT, &w.m_StartEffect, &m_EffectNames, 0);
    m_ShortCombos.At(2).m_Desc.Init(IDC_CHARA_DEATH_EFFECT, &w.m_DeathEffect, &m_EffectNames, 0);
    m_ShortCombos.At(0).m_Desc.keep = KeepWhileStandsIn(kTableAnimeSet, 2, 1, false);
    m_ShortCombos.At(1).m_Desc.keep = m_ShortCombos.At(2).m_Desc.keep = KeepWhileStandsIn(kTableCharaEffect, 3, 0, true);
    // Slots 0 to 13 are the group boxes; the effect loop, fixed facing and autoscroll checks
    // follow in slots 14, 15 and 16.
    m_Checks.Resize(kCharaDisplayGroupCount + 3);
    for (int i = 0; i < kCharaDisplayGroupCount; ++i) m_Checks.At(i).m_Desc.Init(kCharaDisplayGroups[i].box, &w.m_bbInherit.At(kCharaDisplayGroups[i].flag));
    m_Checks.At(kCharaDisplayGroupCount).m_Desc.Init(IDC_CHARA_START_EFFECT_LOOP, &w.m_bStartEffectLoop);
    m_Checks.At(kCharaDisplayGroupCount + 1).m_Desc.Init(IDC_CHARA_FIXED_FACING, &w.m_bFixedFacing);
    m_Checks.At(kCharaDisplayGroupCount + 2).m_Desc.Init(IDC_CHARA_AUTOSCROLL, &w.m_bAutoScrollSync);
    m_ShortEdits.Resize(3);
    // A graphic number starts at 1, while a mark number may be 0. Draw takes its limits from these
    // controls.
    m_ShortEdits.At(0).m_Desc.Init(IDC_GRAPHIC_NO, &w.m_Graphic, 1, 119, IDC_GRAPHIC_NO_SPIN, 1);
    m_ShortEdits.At(1).m_Desc.Init(IDC_GRAPHIC_FRAME, &w.m_GraphicShift, -999, 999, IDC_GRAPHIC_FRAME_SPIN, 1);
    m_ShortEdits.At(2).m_Desc.Init(IDC_MARK_NO, &w.m_MarkNo, 0, 119, IDC_MARK_NO_SPIN, 1);
    m_ByteEdits.Resize(2);
    m_ByteEdits.At(0).m_Desc.Init(IDC_CHARA_Z, &w.m_Z, 0, 7, IDC_CHARA_Z_SPIN, 1);
    m_ByteEdits.At(1).m_Desc.Init(IDC_CHARA_SIGHT_RANGE, &w.m_SightRange, 0, 40, IDC_CHARA_SIGHT_RANGE_SPIN, 1);
    m_Buttons.Resize(2);
    m_Buttons.At(0).m_Desc.Init(IDC_GRAPHIC_LIST);
    m_Buttons.At(1).m_Desc.Init(IDC_MARK_LIST);
}

void cCharaDisplayPage::AttachPageCtrls() {
    AttachCtrls(m_ByteCombos);
    AttachCtrls(m_SignedCombos);
    AttachCtrls(m_ShortCombos);
    AttachCtrls(m_Checks);
    AttachCtrls(m_ShortEdits);
    AttachCtrls(m_ByteEdits);
    AttachCtrls(m_Buttons);
    // A single entry and not an array, so it is attached and registered by hand.
    m_Preview2.m_Ctrl.Attach(this, m_Preview2.m_Desc);
    AddCtrl(&m_Preview2.m_Ctrl);
}

// The buttons and the second preview are absent because they are bound to no field of the record.
void cCharaDisplayPage::RebindPageCtrls() {
    RebindCtrls(m_ByteCombos);
    RebindCtrls(m_SignedCombos);
    RebindCtrls(m_ShortCombos);
    RebindCtrls(m_Checks);
    RebindCtrls(m_ShortEdits);
    RebindCtrls(m_ByteEdits);
}

cCtrlCombo<unsigned char>& cCharaDisplayPage::ByteCombo(unsigned id) { return *Find(m_ByteCombos, id); }
cCtrlEditVal<short>& cCharaDisplayPage::ShortEdit(unsigned id) { return *Find(m_ShortEdits, id); }
cCtrlButton& cCharaDisplayPage::Button(unsigned id) { return *Find(m_Buttons, id); }

// --- Rules ---

void cCharaDisplayPage::RunHandlers() { RunStateHandlers(this, m_Handlers); }

// The boxes can be used only when there is a source to inherit from. The handlers follow, so the
// sight, graphic and mark items are settled after any group pass made by the caller.
void cCharaDisplayPage::EnableBoxesBySource() {
    const bool source = m_Work.m_InheritKind != 0;
    for (const cInheritGroup& g : kCharaDisplayGroups) EnableItem(g.box, source);
    RunHandlers();
}

void cCharaDisplayPage::UpdateBlockEnable() {
    // A ticked box leaves the combo to the inheritance; otherwise a player chara has it disabled,
    // whatever the group pass left.
    if (!IsBoxChecked(kBlockBox)) EnableItem(IDC_CHARA_BLOCK, m_Work.m_Control == 1);
}

void cCharaDisplayPage::InitRules() {
    for (int i = 0; i < kCharaDisplayGroupCount; ++i) EnableInheritGroup(i);
    EnableBoxesBySource();
    UpdateBlockEnable();
}

void cCharaDisplayPage::ActiveRules() {
    for (int i = 0; i < kCharaDisplayGroupCount; ++i) EnableInheritGroup(i);
    // The block combo depends only on its own box and m_Control, so its place relative to
    // EnableBoxesBySource is free. It does have to follow the group loop, which may enable the
    // combo.
    UpdateBlockEnable();
    EnableBoxesBySource();
}

void cCharaDisplayPage::StepRules() {
    // The step greyed the groups as the new entry's boxes say; its boxes follow its source.
    EnableBoxesBySource();
    UpdateBlockEnable();
}

void cCharaDisplayPage::OnPageCommand(WPARAM wParam) {
    // A command taken by a handler ends here. Otherwise only a click on an inherit box leads on to
    // the rules, since it changes which items the inheritance governs.
    if (::RunHandlers(this, m_Handlers, wParam) || !TakeInheritBoxClick(LOWORD(wParam), HIWORD(wParam))) return;
    UpdateBlockEnable();
    EnableBoxesBySource();
}

// --- Handlers ---

void cCharaDisplayPage::OnGraphicKind() {
    // The last argument is true only when the kind combo is enabled and box 1024 is unticked, that
    // is, when the graphic is the chara's own and not inherited.
    FollowGraphicKind(ByteCombo(IDC_GRAPHIC_KIND), ShortEdit(IDC_GRAPHIC_FRAME), ShortEdit(IDC_GRAPHIC_NO), Button(IDC_GRAPHIC_LIST),
                      kShiftRanges, IsItemEnabled(IDC_GRAPHIC_KIND) && !IsBoxChecked(kCharaGraphicBox));
    Draw();
}

void cCharaDisplayPage::OnRedraw() { Draw(); }

void cCharaDisplayPage::OnGraphicPicker() {
    PickGraphicNumber(this, ByteCombo(IDC_GRAPHIC_KIND), ShortEdit(IDC_GRAPHIC_NO), Button(IDC_GRAPHIC_LIST));
    // The picker may have changed the number in the edit, which is where Draw reads it from.
    Draw();
}

void cCharaDisplayPage::OnMarkMode() {
    // With the mode combo disabled the mark items keep the state they have, but the preview is
    // still redrawn.
    if (IsItemEnabled(IDC_MARK_MODE)) FollowMarkMode(this, ByteCombo(IDC_MARK_MODE), IDC_MARK_NO, IDC_MARK_LIST);
    Draw();
}

void cCharaDisplayPage::OnMarkPicker() {
    PickMarkNumber(this, ShortEdit(IDC_MARK_NO), Button(IDC_MARK_LIST));
    Draw();
}

void cCharaDisplayPage::OnSight() {
    // Re-evaluated whatever the combo's state: a step from a computer chara (which disabled it)
    // to the player must enable it again. Only the inheritance takes the decision away.
    if (IsBoxChecked(kSightBox)) return;
    if (m_Work.m_Control == 1) {
        EnableItem(IDC_CHARA_SIGHT, false);
        EnableItem(IDC_CHARA_SIGHT_RANGE, false);
    } else {
        EnableItem(IDC_CHARA_SIGHT, true);
        // For a player, shape 0 leaves the range disabled and any other shape enables it.
        EnableItem(IDC_CHARA_SIGHT_RANGE, ByteCombo(IDC_CHARA_SIGHT).GetCurData() != 0);
    }
}

void cCharaDisplayPage::Draw() {
    // The handlers also run while the page is being set up, so their calls to Draw must do nothing
    // until it is ready.
    if (!m_bReady) return;
    // Works on a copy, so previewing never stores anything in m_Work. Fields not replaced below,
    // such as m_Giant, keep the value last stored.
    cEdChara shown = m_Work;
    auto edit = [&](unsigned id) {
        cCtrlEditVal<short>& e = ShortEdit(id);
        // Text being typed may be out of range for a moment, so it is clamped to the control's
        // current limits. With the range 1 to 119, typing 500 draws graphic 119 and typing 0 draws
        // graphic 1.
        int v = e.GetValue();
        if (v < e.Min()) v = e.Min();
        if (v > e.Max()) v = e.Max();
        return static_cast<int16_t>(v);
    };
    auto combo = [](auto& ctrl, auto fallback) {
        const long long v = ctrl.GetCurData();
        // A negative value means that no row is selected; the record's own value is then kept. The
        // cast returns to the type of the field, which the fallback carries.
        return v < 0 ? fallback : static_cast<decltype(fallback)>(v);
    };
    shown.m_GraphicKind = combo(ByteCombo(IDC_GRAPHIC_KIND), shown.m_GraphicKind);
    shown.m_Graphic = edit(IDC_GRAPHIC_NO);
    shown.m_GraphicShift = edit(IDC_GRAPHIC_FRAME);
    // The short and signed combos have no accessor like ByteCombo, so they are looked up with Find
    // directly.
    shown.m_AnimeSet = combo(*Find(m_ShortCombos, IDC_CHARA_ANIME_SET), shown.m_AnimeSet);
    shown.m_Flight = combo(*Find(m_SignedCombos, IDC_CHARA_FLIGHT), shown.m_Flight);
    shown.m_Invincible = combo(*Find(m_SignedCombos, IDC_CHARA_INVINCIBLE), shown.m_Invincible);
    shown.m_bBlock = combo(*Find(m_SignedCombos, IDC_CHARA_BLOCK), shown.m_bBlock);
    shown.m_MarkMode = combo(ByteCombo(IDC_MARK_MODE), shown.m_MarkMode);
    shown.m_MarkNo = edit(IDC_MARK_NO);
    DrawCharaPreview(m_Preview.m_Ctrl, shown);
    DrawCharaPreview(m_Preview2.m_Ctrl, shown);
}
