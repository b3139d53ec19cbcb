/*
 * Gives chara effects and screen effects one page implementation in which the chosen kind decides
 * the label, limits and default of each parameter field. A cEffectKindTables value carries the
 * names, notes, slots and swatch kind, and the concrete pages pass it in with their record table
 * and list id. Loading a record widens the limits, fills the fields and narrows them again, while
 * choosing another kind also writes its defaults. m_RememberedKind ties the two paths together by
 * holding the kind last loaded or shown.
 */
#include "project_editors/database/effect_kind_pages.h"

#include "common/win/surface.h"
#include "controls/page_routines.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {

const unsigned kParamIds[kEffectParams] = {IDC_DB_PARAM1, IDC_DB_PARAM2, IDC_DB_PARAM3, IDC_DB_PARAM4, IDC_DB_PARAM5};
const unsigned kSpinIds[kEffectParams] = {IDC_DB_PARAM1_SPIN, IDC_DB_PARAM2_SPIN, IDC_DB_PARAM3_SPIN,
                                          IDC_DB_PARAM4_SPIN, IDC_DB_PARAM5_SPIN};
const unsigned kLabelIds[kEffectParams] = {IDC_DB_PARAM1_LABEL, IDC_DB_PARAM2_LABEL, IDC_DB_PARAM3_LABEL,
                                           IDC_DB_PARAM4_LABEL, IDC_DB_PARAM5_LABEL};
// Provisional limit: a field accepts -9999..9999 until the kind rule sets the slot's own range.
constexpr int kWideParam = 9999;
// "色" is the fourth parameter of the colour kind.
constexpr int kColourParam = 3;
// A lasting object, because EffectKindNote returns a reference and a temporary would be gone
// before the caller read it.
const std::string kNoText;

}  // namespace

const cEffectKindTables CharaEffectKinds = {CharaEffectKindNames, CharaEffectKindNotes, &CharaEffectParam,
                                            kCharaEffectKinds, 13};
// Kinds count from 1, so 0 as the swatch kind means that the page gets no colour swatch.
const cEffectKindTables ScreenEffectKinds = {ScreenEffectKindNames, ScreenEffectKindNotes, &ScreenEffectParam,
                                             kScreenEffectKinds, 0};

// Kinds count from 1 and notes from 0, so kind 1 reads notes[0]; a kind outside 1..kinds gets the
// blank text.
const std::string& EffectKindNote(const cEffectKindTables& tables, int kind) {
    if (kind < 1 || kind > tables.kinds) return kNoText;
    return tables.notes[kind - 1];
}

// Keeps the index inside the 256 palette entries: -5 gives 0, 300 gives 255 and 40 stays 40.
int SwatchColourIndex(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

// Record 0 is reserved here (firstShown is 1). The field descriptors point into m_Edit, so showing
// another record takes only a new buffer content and a refresh.
template <class T>
cEffectKindPage<T>::cEffectKindPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager,
                                    CheckedVector<T>* table, unsigned listId, const cEffectKindTables& tables)
    : cTablePage<T>(dialogId, parent, kind, manager, table, listId, 1, kDatabaseMaxRecords), m_Tables(tables) {
    this->AddNameEdit(IDC_DB_NAME);
    cCtrlComboEntry<int> kindCombo;
    kindCombo.m_Desc.Init(IDC_DB_EFFECT_KIND, &this->m_Edit.m_Kind, tables.names, 1);
    this->m_Combos.PushBack(kindCombo);
    for (int i = 0; i < kEffectParams; ++i) {
        // Loaded without the previous kind's limits; the kind rule narrows them.
        cCtrlEditValEntry<int> edit;
        edit.m_Desc.Init(kParamIds[i], &this->m_Edit.m_Param[i], -kWideParam, kWideParam, kSpinIds[i], 1);
        this->m_Ints.PushBack(edit);
        cCtrlLabelEntry label;
        label.m_Desc.Init(kLabelIds[i]);
        this->m_Labels.PushBack(label);
    }
    cCtrlLabelEntry note;
    note.m_Desc.Init(IDC_DB_KIND_NOTE);
    this->m_Labels.PushBack(note);
    this->AddButton(IDC_DB_COUNT);
    if (tables.swatchKind) {
        cCtrlBitmapEntry swatch;
        swatch.m_Desc.Init(IDC_DB_SWATCH, 32, 32);
        this->m_Bitmaps.PushBack(swatch);
    }
}

template <class T>
int cEffectKindPage<T>::ShownKind() {
    // Reads the combo and not m_Edit, because the kind rule runs before the command's store has
    // put a new choice into the buffer.
    cCtrlComboEntry<int>* combo = FindCtrl(this->m_Combos, IDC_DB_EFFECT_KIND);
    return combo ? static_cast<int>(combo->m_Ctrl.GetCurData()) : 0;
}

template <class T>
cCtrlEditVal<int>* cEffectKindPage<T>::ParamEdit(int i) {
    if (i < 0 || i >= kEffectParams) return nullptr;
    cCtrlEditValEntry<int>* entry = FindCtrl(this->m_Ints, kParamIds[i]);
    return entry ? &entry->m_Ctrl : nullptr;
}

template <class T>
void cEffectKindPage<T>::Reload() {
    cTablePage<T>::Reload();
    // Remembering the loaded record's kind keeps the next rule pass from taking it for a change
    // and replacing its parameters with defaults.
    m_RememberedKind = this->m_Edit.m_Kind;
}

template <class T>
void cEffectKindPage<T>::WidenParamRanges() {
    for (int i = 0; i < kEffectParams; ++i)
        if (cCtrlEditVal<int>* edit = ParamEdit(i)) edit->SetRange(-kWideParam, kWideParam);
}

template <class T>
void cEffectKindPage<T>::ApplyKindRule(int setRanges, int applyDefaults) {
    const int k = ShownKind();
    const bool known = k >= 1 && k <= m_Tables.kinds;
    if (cCtrlLabelEntry* note = FindCtrl(this->m_Labels, IDC_DB_KIND_NOTE))
        note->m_Ctrl.SetTextString(EffectKindNote(m_Tables, k).c_str());
    for (int i = 0; i < kEffectParams; ++i) {
        // A kind outside the catalogue (from a damaged file) gets empty slots and keeps its values.
        const ParamSlot& slot = m_Tables.param(known ? k : 0, i);
        if (cCtrlLabelEntry* label = FindCtrl(this->m_Labels, kLabelIds[i])) label->m_Ctrl.SetTextString(slot.label.c_str());
        cCtrlEditVal<int>* edit = ParamEdit(i);
        if (!edit) continue;
        edit->Enable(!slot.label.empty());
        if (setRanges && known) {
            // The new limits must be in place before ShowInRange brings the shown value within
            // them.
            edit->SetRange(slot.min, slot.max);
            edit->ShowInRange();
        }
    }
    if (m_Tables.swatchKind) {
        ShowCtrl(this->m_Bitmaps, IDC_DB_SWATCH, k == m_Tables.swatchKind);
        if (k == m_Tables.swatchKind && this->m_bReady) DrawColourPreview();
    }
    // Defaults go in only on a real change between kinds: with 2 remembered and 5 shown, all five
    // fields take the defaults of kind 5, while choosing 5 again keeps what was typed.
    if (applyDefaults && known && m_RememberedKind != -1 && m_RememberedKind != k) {
        for (int i = 0; i < kEffectParams; ++i)
            if (cCtrlEditVal<int>* edit = ParamEdit(i)) edit->SetValue(m_Tables.param(k, i).def);
    }
    m_RememberedKind = k;
}

template <class T>
void cEffectKindPage<T>::OnRecordLoaded() {
    // Widening comes first, since the fields still carry the limits of the kind shown before. The
    // rule then narrows them with applyDefaults 0, so that loading does not replace the record's
    // parameters with defaults.
    WidenParamRanges();
    this->RefreshFields();
    if (this->m_bReady) ApplyKindRule(1, 0);
    m_RememberedKind = this->m_Edit.m_Kind;
}

template <class T>
int cEffectKindPage<T>::OnPageCommand(WPARAM wParam) {
    // Only a change of the choice counts: taking the focus or opening the list writes nothing.
    if (LOWORD(wParam) == IDC_DB_EFFECT_KIND && HIWORD(wParam) == CBN_SELCHANGE && this->m_bReady)
        ApplyKindRule(1, 1);
    return 1;
}

template <class T>
void cEffectKindPage<T>::OnPageInit() {
    // m_bReady is still 0 here, so the rule sets labels and limits but leaves the swatch to a
    // later Draw.
    ApplyKindRule(1, 1);
}

template <class T>
void cEffectKindPage<T>::DrawColourPreview() {
    if (!this->m_bReady || !m_Tables.swatchKind || ShownKind() != m_Tables.swatchKind) return;
    cCtrlBitmapEntry* swatch = FindCtrl(this->m_Bitmaps, IDC_DB_SWATCH);
    cCtrlEditVal<int>* colour = ParamEdit(kColourParam);
    if (!swatch || !colour || !swatch->m_Ctrl.m_hWnd || swatch->m_Ctrl.Back().IsEmpty()) return;
    // The colour comes from the edit field, not the record, so a typed index shows before it is
    // stored.
    const RGBQUAD q = m_Pal[SwatchColourIndex(colour->GetValue())];
    swatch->m_Ctrl.Back().Fill(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    swatch->m_Ctrl.Present();
}

template <class T>
void cEffectKindPage<T>::Draw() {
    DrawColourPreview();
}

// The template's members are defined in this file, so each record type must be instantiated here
// for other files to link against it.
template class cEffectKindPage<cEdCharaEffect>;
template class cEffectKindPage<cEdScrEffect>;

cCharaEffectPage::cCharaEffectPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cEffectKindPage(dialogId, parent, kind, manager, &Database.m_CharaEffect, IDC_DB_CHARA_EFFECT_LIST,
                      CharaEffectKinds) {}

cScreenEffectPage::cScreenEffectPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cEffectKindPage(dialogId, parent, kind, manager, &Database.m_ScrEffect, IDC_DB_SCREEN_EFFECT_LIST,
                      ScreenEffectKinds) {}
