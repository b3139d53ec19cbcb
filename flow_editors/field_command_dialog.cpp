/*
 * Collects control descriptors in one list per control type and value width, then attaches them
 * all in one pass. A derived constructor calls the Add functions with pointers into the working
 * copy; OnInitDialog leads to AttachAll, which loads the controls, runs the derived enable rules
 * and finally sets m_bReady. After that, SlotsUpdate and FollowSource adapt edits and entry combos
 * to another control's choice. An id is looked up in the list of its width, so a lookup in another
 * list finds nothing.
 */
#include "flow_editors/field_command_dialog.h"

#include <algorithm>

#include "controls/logic/numbered_names.h"
#include "controls/page_routines.h"
#include "flow_editors/command_services.h"
#include "resources/resource.h"
#include "shell/globals.h"

// With a count of 5, values 0 to 4 return at once, while 7 or -1 clears the selection.
// CB_SETCURSEL sends no CBN_SELCHANGE, so clearing does not look like a choice by the user. A null
// dialog or an absent combo is ignored.
void ClearChoiceOutside(HWND dialog, unsigned comboId, long long value, int count) {
    if (value >= 0 && value < count) return;
    if (HWND combo = dialog ? GetDlgItem(dialog, static_cast<int>(comboId)) : nullptr)
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

cCmdFieldDlg::cCmdFieldDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                           cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {}

// Indices out of range all share m_SpareParam, so controls bound to them edit one common value
// that is not part of the command.
int32_t* cCmdFieldDlg::Param(int i) {
    // The base has sized the list to the kind; growing it here would move the values that
    // earlier entries point at.
    CheckedVector<int32_t>& params = Work().m_Params;
    return params.InRange(i) ? &params.At(i) : &m_SpareParam;
}

namespace {
// The limits are narrowed to T and must fit it: a max of 300 for uint8_t would become 44.
template <class T>
void AddEdit(CheckedVector<cCtrlEditValEntry<T>>& entries, unsigned id, T* value, int min, int max, unsigned spin) {
    cCtrlEditValEntry<T> e;
    e.m_Desc.Init(id, value, static_cast<T>(min), static_cast<T>(max), spin, T(1));
    entries.PushBack(e);
}
// One template serves both word arrays and row vectors, as the descriptor's Init accepts either.
template <class T, class Words>
void AddComboEntry(CheckedVector<cCtrlComboEntry<T>>& entries, unsigned id, T* value, Words words, int offset) {
    cCtrlComboEntry<T> e;
    e.m_Desc.Init(id, value, words, offset);
    entries.PushBack(e);
}
}  // namespace

void cCmdFieldDlg::AddInt(unsigned id, int32_t* value, int min, int max, unsigned spin) {
    AddEdit<int32_t>(m_Ints, id, value, min, max, spin);
}
void cCmdFieldDlg::AddShort(unsigned id, int16_t* value, int min, int max, unsigned spin) {
    AddEdit<int16_t>(m_Shorts, id, value, min, max, spin);
}
void cCmdFieldDlg::AddSignedChar(unsigned id, int8_t* value, int min, int max, unsigned spin) {
    AddEdit<int8_t>(m_SignedChars, id, value, min, max, spin);
}
void cCmdFieldDlg::AddChar(unsigned id, uint8_t* value, int min, int max, unsigned spin) {
    AddEdit<uint8_t>(m_Chars, id, value, min, max, spin);
}
void cCmdFieldDlg::AddCheck(unsigned id, uint8_t* flag) {
    cCtrlCheckEntry<uint8_t> e;
    e.m_Desc.Init(id, flag);
    m_Checks.PushBack(e);
}
void cCmdFieldDlg::AddIntCheck(unsigned id, int32_t* flag) {
    cCtrlCheckEntry<int32_t> e;
    e.m_Desc.Init(id, flag);
    m_IntChecks.PushBack(e);
}
void cCmdFieldDlg::AddIntCombo(unsigned id, int32_t* value, const std::string* words, int offset) {
    AddComboEntry<int32_t>(m_IntCombos, id, value, words, offset);
}
void cCmdFieldDlg::AddIntCombo(unsigned id, int32_t* value, const std::vector<std::string>* rows, int offset) {
    AddComboEntry<int32_t>(m_IntCombos, id, value, rows, offset);
}
void cCmdFieldDlg::AddCharCombo(unsigned id, uint8_t* value, const std::string* words, int offset) {
    AddComboEntry<uint8_t>(m_CharCombos, id, value, words, offset);
}
void cCmdFieldDlg::AddCharCombo(unsigned id, uint8_t* value, const std::vector<std::string>* rows, int offset) {
    AddComboEntry<uint8_t>(m_CharCombos, id, value, rows, offset);
}
void cCmdFieldDlg::AddShortCombo(unsigned id, int16_t* value, const std::vector<std::string>* rows, int offset) {
    AddComboEntry<int16_t>(m_ShortCombos, id, value, rows, offset);
}
void cCmdFieldDlg::AddLabel(unsigned id) {
    cCtrlLabelEntry e;
    e.m_Desc.Init(id);
    m_Labels.PushBack(e);
}

// These items bind to fields of the command itself, not to its parameter list, so they do not
// depend on the kind's parameter count.
void cCmdFieldDlg::AddRunItems() {
    cEdCommand& c = Work();
    AddCheck(IDC_CMD_PARALLEL, &c.m_bParallel);
    AddShort(IDC_CMD_TIME, &c.m_Time, 1, 9999, IDC_CMD_TIME_SPIN);
    AddShort(IDC_CMD_TIME_CLONE, &c.m_TimeClone, -500, 500, IDC_CMD_TIME_CLONE_SPIN);
}

void cCmdFieldDlg::AddAnimeSound() {
    cEdCommand& c = Work();
    FillNumberedNames(m_AnimeRows, Database.m_Anime, "なし", 0, 2, 0);
    FillNumberedNames(m_SoundRows, Database.m_Sound, "なし", 0, 2, 0);
    AddShortCombo(IDC_CMD_ANIME, &c.m_Anime, &m_AnimeRows);
    AddShortCombo(IDC_CMD_SOUND, &c.m_Sound, &m_SoundRows);
    // Keep searches the combos added so far, so it has to follow the two AddShortCombo calls;
    // before them the rule would be dropped silently.
    Keep(IDC_CMD_ANIME, KeepWhileStandsIn(kTableAnime, 2, 0, true));
    Keep(IDC_CMD_SOUND, KeepWhileStandsIn(kTableSound, 2, 0, true));
    AddCheck(IDC_CMD_SILENT_OFFSCREEN, &c.m_bSilentOffScreen);
}

void cCmdFieldDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachAll();
}

// The controls are loaded before OnChange because the enable rules read what they show. m_bReady
// is set last, which lets an OnChange override recognise the opening run and keeps OnCommand from
// playing a sound during loading.
void cCmdFieldDlg::AttachAll() {
    AttachCtrls(m_Ints);
    AttachCtrls(m_Shorts);
    AttachCtrls(m_SignedChars);
    AttachCtrls(m_Chars);
    AttachCtrls(m_Checks);
    AttachCtrls(m_IntChecks);
    AttachCtrls(m_IntCombos);
    AttachCtrls(m_CharCombos);
    AttachCtrls(m_ShortCombos);
    AttachCtrls(m_Labels);
    UpdateCtrls();
    OnChange();
    OnLoaded();
    m_bReady = 1;
}

void cCmdFieldDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const bool playSound = m_bReady && LOWORD(wParam) == IDC_CMD_SOUND && HIWORD(wParam) == CBN_SELCHANGE;
    cCmdDlg::OnCommand(wParam, lParam);
    // Played only after the base has handled the new choice. The window is tested again because
    // handling a command may have closed it.
    if (playSound && m_hWnd) PlaySelectedSound(m_hWnd, m_ShortCombos, IDC_CMD_SOUND);
}

cCtrlEditVal<int16_t>* cCmdFieldDlg::ShortEdit(unsigned id) {
    cCtrlEditValEntry<int16_t>* e = FindCtrl(m_Shorts, id);
    return e ? &e->m_Ctrl : nullptr;
}

cCtrlEditVal<uint8_t>* cCmdFieldDlg::CharEdit(unsigned id) {
    cCtrlEditValEntry<uint8_t>* e = FindCtrl(m_Chars, id);
    return e ? &e->m_Ctrl : nullptr;
}

// Each choice owns three consecutive table entries: choice 2 uses entries 6, 7 and 8. With
// previous at -1 the slots are being set for the first time, so the stored values stay; going from
// 1 to 2 loads the defaults instead. An empty label marks a slot the choice does not use and
// disables its edit.
void cCmdFieldDlg::SlotsUpdate(cShotParamSlots& slots, int choice) {
    if (choice < 0 || choice >= slots.count) return;
    const bool changed = slots.previous != -1 && slots.previous != choice;
    for (int i = 0; i < 3; ++i) {
        const ParamSlot& slot = slots.table[choice * 3 + i];
        if (m_hWnd) SetDlgItemTextA(m_hWnd, static_cast<int>(slots.labels[i]), slot.label.c_str());
        cCtrlEditVal<int16_t>* edit = ShortEdit(slots.edits[i]);
        if (!edit) continue;
        EnableItem(slots.edits[i], slot.label.empty() ? 0 : 1);
        // The new range goes in first, so that the value set or shown next is judged by this
        // choice's limits and not by the last one's.
        edit->SetRange(slot.min, slot.max);
        if (changed) edit->SetValue(slot.def);
        else edit->ShowInRange();
    }
    slots.previous = choice;
}

// Any other source gets a default rule, which also replaces a rule left from the common palette
// when the source changes.
cKeepRule PaletteKeep(int source, int commonSource) {
    return source == commonSource ? KeepWhileStandsIn(kStandInCommonPalette, 3, 0, false) : cKeepRule();
}

namespace {
// Returns false only when the list has no combo of this id, which lets the caller try another
// width.
template <class T>
bool RefillWithRule(CheckedVector<cCtrlComboEntry<T>>& combos, unsigned id, const std::vector<std::string>& rows,
                    const cKeepRule& keep) {
    cCtrlComboEntry<T>* e = FindCtrlIn(combos, id);
    if (!e) return false;
    // The number is read before the rows change, and the rule is set before the refill because
    // RefillKeepingNumber looks at the kept row first. With 5 rows at offset 0 and no kept row, a
    // previous 8 becomes 4.
    const long long previous = e->m_Ctrl.GetCurData();
    e->m_Ctrl.SetKeep(keep);
    RefillKeepingNumber(e->m_Ctrl, &rows, previous);
    return true;
}
}  // namespace

// The first list holding the id takes the rule, and an unknown id is ignored. The rule goes into
// the descriptor, whereas RefillWithRule sets it on the control itself.
void cCmdFieldDlg::Keep(unsigned id, const cKeepRule& rule) {
    if (auto* e = FindCtrlIn(m_IntCombos, id)) e->m_Desc.keep = rule;
    else if (auto* c = FindCtrlIn(m_CharCombos, id)) c->m_Desc.keep = rule;
    else if (auto* s = FindCtrlIn(m_ShortCombos, id)) s->m_Desc.keep = rule;
}

void cCmdFieldDlg::FollowSource(int source, int commonSource, unsigned entryId, std::vector<std::string>& rows,
                                int& shownSource, SourceRowsMaker make) {
    if (source == shownSource) return;
    make(rows, source);
    const cKeepRule keep = PaletteKeep(source, commonSource);
    // The entry combo may be 16 or 32 bits wide: the short list is tried first, the int list only
    // when the id is not there.
    if (!RefillWithRule(m_ShortCombos, entryId, rows, keep)) RefillWithRule(m_IntCombos, entryId, rows, keep);
    shownSource = source;
}
