/*
 * Binds the fighting values of the working chara to dialog controls and decides which of them can
 * be edited. The constructor fills the handler table and points the control descriptors at fields
 * of m_Work; attaching and rebinding then walk the same seven control arrays. Enabling is layered:
 * the inherit groups first, then the player or computer rule, then the state handlers, which have
 * the last word on the group fields. The source kind and the control are read from m_Work, since
 * this page has no controls for them.
 */
#include "entry_editors/chara/chara_ability_page.h"

#include "controls/logic/numbered_names.h"
#include "data/entry_names.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {

// Check boxes on inherit flags 23..35 and the items each disables.
const cInheritGroup kCharaAbilityGroups[] = {
    {1024, 23, {IDC_CHARA_HP}},
    {1025, 24, {IDC_CHARA_SP}},
    {1026, 25, {IDC_CHARA_BODY_AREA}},
    {1027, 26, {IDC_CHARA_BODY_POWER}},
    {1028, 27, {IDC_CHARA_BODY_IMPACT}},
    {1029, 28, {IDC_CHARA_BODY_EFFECT}},
    {1030, 29, {IDC_CHARA_DEFENCE}},
    {1031, 30, {IDC_CHARA_IMPACT_RESIST}},
    {1032, 31, {IDC_CHARA_STOP_EASE}},
    {1033, 32, {IDC_CHARA_ACTION_AREA, IDC_CHARA_ACTION_JUDGE}},
    {1034, 33, {IDC_CHARA_IN_GROUP, IDC_CHARA_GROUP_NO}},
    {1035, 34, {IDC_CHARA_SCORE}},
    {11036, 35, {IDC_CHARA_HOLD_ITEM}},
};
// Must equal the number of rows above: the rule loops run to it, and the plain check boxes are
// stored in the slots that follow it.
constexpr int kCharaAbilityGroupCount = 13;
// The groups only a computer-controlled chara uses (their index in kCharaAbilityGroups).
constexpr int kCharaAbilityComputerOnly[] = {9, 10, 11, 12};
// The boxes of groups 9 and 10; each handler below steps back when the box of its own group is
// ticked.
constexpr unsigned kActionBox = 1033;
constexpr unsigned kGroupBox = 1034;
constexpr long long kWholeStage = 3;  // "全範囲"

}  // namespace

cCharaAbilityPage::cCharaAbilityPage(cWindow* parent, cWindowManager* manager, cCharaDataWindow* window)
    : cCharaSubPage(IDD_CHARA_ABILITY, parent, manager, window, 2) {
    m_Groups.assign(std::begin(kCharaAbilityGroups), std::end(kCharaAbilityGroups));
    using P = cCharaAbilityPage;
    m_Handlers.PushBack({kCtrlButton, IDC_ENTRY_PREV, nullptr});
    m_Handlers.PushBack({kCtrlButton, IDC_ENTRY_NEXT, nullptr});
    // Table order matters: OnActionArea may clear and disable the group check, and OnGroupFlag
    // then tests whether that check is enabled.
    m_Handlers.PushBack({kCtrlCombo, IDC_CHARA_ACTION_AREA, &P::OnActionArea});
    m_Handlers.PushBack({kCtrlCheck, IDC_CHARA_IN_GROUP, &P::OnGroupFlag});
    m_Handlers.PushBack({kCtrlCheck, IDC_CHARA_HOLD_ITEM, &P::OnNothing});
    // Called here and not left to the base, because the arrays it fills are constructed only after
    // the base constructor has returned.
    BindPageCtrls();
}

// The descriptors receive addresses inside m_Work, including elements of m_bbInherit, so that
// array must already hold at least 36 flags: the table reaches flag 35.
void cCharaAbilityPage::BindPageCtrls() {
    cEdChara& w = m_Work;
    // Effects with "なし" for entry 0, numbered in two digits.
    FillNumberedNames(m_EffectNames, Database.m_Effect, "なし", 0, 2, 0);
    m_ByteCombos.Resize(3);
    m_ByteCombos.At(0).m_Desc.Init(IDC_CHARA_BODY_AREA, &w.m_BodyHitRange, BodyHitRangeNames, 0);
    // OnActionArea reads this combo by position, so it has to stay in slot 1.
    m_ByteCombos.At(1).m_Desc.Init(IDC_CHARA_ACTION_AREA, &w.m_ActionRange, ActionRangeNames, 0);
    m_ByteCombos.At(2).m_Desc.Init(IDC_CHARA_ACTION_JUDGE, &w.m_ActionJudge, ActionJudgeNames, 0);
    m_ShortCombos.Resize(1);
    m_ShortCombos.At(0).m_Desc.Init(IDC_CHARA_BODY_EFFECT, &w.m_BodyEffect, &m_EffectNames, 0);
    m_ShortCombos.At(0).m_Desc.keep = KeepWhileStandsIn(kTableEffect, 2, 0, true);
    // Slots 0 to 12 hold the group boxes, slot 13 the group check and slot 14 the carried item
    // check.
    m_Checks.Resize(kCharaAbilityGroupCount + 2);
    for (int i = 0; i < kCharaAbilityGroupCount; ++i) m_Checks.At(i).m_Desc.Init(kCharaAbilityGroups[i].box, &w.m_bbInherit.At(kCharaAbilityGroups[i].flag));
    m_Checks.At(kCharaAbilityGroupCount).m_Desc.Init(IDC_CHARA_IN_GROUP, &w.m_bInGroup);
    m_Checks.At(kCharaAbilityGroupCount + 1).m_Desc.Init(IDC_CHARA_HOLD_ITEM, &w.m_bHoldItem);
    m_IntEdits.Resize(5);
    m_IntEdits.At(0).m_Desc.Init(IDC_CHARA_HP, &w.m_Hp, 1, 999999, IDC_CHARA_HP_SPIN, 1);
    m_IntEdits.At(1).m_Desc.Init(IDC_CHARA_SP, &w.m_Sp, 0, 999999, IDC_CHARA_SP_SPIN, 1);
    m_IntEdits.At(2).m_Desc.Init(IDC_CHARA_BODY_POWER, &w.m_BodyPower, -999999, 999999, IDC_CHARA_BODY_POWER_SPIN, 1);
    m_IntEdits.At(3).m_Desc.Init(IDC_CHARA_DEFENCE, &w.m_Defence, 0, 999999, IDC_CHARA_DEFENCE_SPIN, 1);
    m_IntEdits.At(4).m_Desc.Init(IDC_CHARA_SCORE, &w.m_Score, -999999, 999999, IDC_CHARA_SCORE_SPIN, 1);
    // Body impact runs from -20 to 20, so it needs the signed array and not the byte one.
    m_SignedEdits.Resize(1);
    m_SignedEdits.At(0).m_Desc.Init(IDC_CHARA_BODY_IMPACT, &w.m_BodyImpact, -20, 20, IDC_CHARA_BODY_IMPACT_SPIN, 1);
    m_ByteEdits.Resize(1);
    m_ByteEdits.At(0).m_Desc.Init(IDC_CHARA_IMPACT_RESIST, &w.m_ImpactResist, 0, 20, IDC_CHARA_IMPACT_RESIST_SPIN, 1);
    m_ShortEdits.Resize(2);
    m_ShortEdits.At(0).m_Desc.Init(IDC_CHARA_STOP_EASE, &w.m_StopEase, 0, 200, IDC_CHARA_STOP_EASE_SPIN, 1);
    m_ShortEdits.At(1).m_Desc.Init(IDC_CHARA_GROUP_NO, &w.m_GroupNo, 0, 59, IDC_CHARA_GROUP_NO_SPIN, 1);
}

void cCharaAbilityPage::AttachPageCtrls() {
    AttachCtrls(m_ByteCombos);
    AttachCtrls(m_ShortCombos);
    AttachCtrls(m_Checks);
    AttachCtrls(m_IntEdits);
    AttachCtrls(m_SignedEdits);
    AttachCtrls(m_ByteEdits);
    AttachCtrls(m_ShortEdits);
}

// Has to list the same arrays as AttachPageCtrls; a new array must be added to both.
void cCharaAbilityPage::RebindPageCtrls() {
    RebindCtrls(m_ByteCombos);
    RebindCtrls(m_ShortCombos);
    RebindCtrls(m_Checks);
    RebindCtrls(m_IntEdits);
    RebindCtrls(m_SignedEdits);
    RebindCtrls(m_ByteEdits);
    RebindCtrls(m_ShortEdits);
}

// --- Rules ---

void cCharaAbilityPage::RunHandlers() { RunStateHandlers(this, m_Handlers); }

// Source kind 0 means that nothing is inherited, so the boxes are disabled. The handlers run last
// to correct item states set by the caller: for a computer chara acting on the whole stage,
// UpdateComputerOnlyEnable enables the group items and OnActionArea disables them again.
void cCharaAbilityPage::EnableBoxesBySource() {
    const bool source = m_Work.m_InheritKind != 0;
    for (const cInheritGroup& g : kCharaAbilityGroups) EnableItem(g.box, source);
    RunHandlers();
}

// For a player chara with box 1035 unticked the score is disabled here; with the box ticked its
// state is left as it was.
void cCharaAbilityPage::UpdateComputerOnlyEnable() {
    const bool computer = m_Work.m_Control == 1;
    for (int g : kCharaAbilityComputerOnly) {
        if (IsBoxChecked(kCharaAbilityGroups[g].box)) continue;  // inherited: the inheritance decides
        for (unsigned short id : kCharaAbilityGroups[g].items) EnableItem(id, computer);
    }
}

void cCharaAbilityPage::InitRules() {
    for (int i = 0; i < kCharaAbilityGroupCount; ++i) EnableInheritGroup(i);
    EnableBoxesBySource();
}

// Goes from the general rule to the special one, since a later step may overrule an earlier one.
void cCharaAbilityPage::ActiveRules() {
    for (int i = 0; i < kCharaAbilityGroupCount; ++i) EnableInheritGroup(i);
    UpdateComputerOnlyEnable();
    EnableBoxesBySource();
}

void cCharaAbilityPage::StepRules() {
    RunHandlers();
    UpdateComputerOnlyEnable();
    // This runs the handlers a second time, because the line above may have enabled group items
    // that the action area rules out.
    EnableBoxesBySource();
}

void cCharaAbilityPage::OnPageCommand(WPARAM wParam) {
    // The :: picks the free function, which the member of the same name would otherwise hide. The
    // rules are run again only for a command that no handler took and that was a click on an
    // inherit box.
    if (::RunHandlers(this, m_Handlers, wParam) || !TakeInheritBoxClick(LOWORD(wParam), HIWORD(wParam))) return;
    UpdateComputerOnlyEnable();
    EnableBoxesBySource();
}

// --- Handlers ---

void cCharaAbilityPage::OnActionArea() {
    if (!IsItemEnabled(IDC_CHARA_ACTION_AREA) || IsBoxChecked(kActionBox)) return;
    cCtrlCombo<unsigned char>& area = m_ByteCombos.At(1).m_Ctrl;
    if (area.GetCurData() == kWholeStage) {
        // No group on the whole stage: the flag is cleared, so it is stored as 0.
        SetBoxChecked(IDC_CHARA_IN_GROUP, false);
        EnableItem(IDC_CHARA_IN_GROUP, false);
        EnableItem(IDC_CHARA_GROUP_NO, false);
    } else {
        EnableItem(IDC_CHARA_IN_GROUP, true);
        // Leaving the whole stage does not tick the group check again, so the number stays
        // disabled until the user ticks it.
        EnableItem(IDC_CHARA_GROUP_NO, IsBoxChecked(IDC_CHARA_IN_GROUP));
    }
}

void cCharaAbilityPage::OnGroupFlag() {
    if (!IsItemEnabled(IDC_CHARA_IN_GROUP) || IsBoxChecked(kGroupBox)) return;
    EnableItem(IDC_CHARA_GROUP_NO, IsBoxChecked(IDC_CHARA_IN_GROUP));
}
