/*
 * Shows two database pages whose animations play on a sample graphic. A shared template holds the
 * kind, number and start frame controls and draws the preview; the set page and the animation page
 * bind those controls to a record, add their own edits and open the pattern dialog. A command ends
 * in AfterCommand, which notes the sample shown and loads the edited animation into the preview
 * player. Ticks then draw from the noted values plus the player's value, without reading the
 * controls again. BindSample has to run before the sample controls are used, because the template
 * creates them without a target.
 */
#include "project_editors/database/anime_pages.h"

#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "common/win/window_manager.h"
#include "controls/page_routines.h"
#include "data/entry_names.h"
#include "entry_editors/pickers/graphic_cell_picker.h"
#include "project_editors/database/anime_pattern_dialog.h"
#include "project_editors/database/anime_preview.h"
#include "project_editors/database/logic/database_row_text.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/cell_drawing.h"

namespace {

// Limit for the kinds other than the special bitmaps, whose highest number UpdateSampleRange asks
// for each time it runs.
constexpr int16_t kSampleNoMax = 119;
constexpr int16_t kCharaStartMax = 19;
constexpr int16_t kBmpStartMax = 239;
constexpr int kOffsetMax = 999;

}  // namespace

// --- both pages ----------------------------------------------------------------------------

template <class T>
cSamplePage<T>::cSamplePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager, CheckedVector<T>* table,
                            unsigned listId, int firstShown)
    : cTablePage<T>(dialogId, parent, kind, manager, table, listId, firstShown, kDatabaseMaxRecords) {
    // The sample controls start with null value pointers, since the derived constructor, which
    // runs after this one, knows the record and calls BindSample. The order of the pushes counts:
    // BindSample takes entry 0 of m_Shorts as the number and entry 1 as the start frame.
    cCtrlComboEntry<int8_t> kinds;
    kinds.m_Desc.Init(IDC_DB_SAMPLE_KIND, nullptr, GraphicKindNames, 0);
    m_Kinds.PushBack(kinds);
    cCtrlEditValEntry<int16_t> number;
    number.m_Desc.Init(IDC_DB_SAMPLE_NO, nullptr, 1, kSampleNoMax, IDC_DB_SAMPLE_NO_SPIN, 1);
    m_Shorts.PushBack(number);
    cCtrlEditValEntry<int16_t> start;
    start.m_Desc.Init(IDC_DB_SAMPLE_START, nullptr, 0, kCharaStartMax, IDC_DB_SAMPLE_START_SPIN, 1);
    m_Shorts.PushBack(start);
    cCtrlBitmapEntry picture;
    picture.m_Desc.Init(IDC_DB_PREVIEW, kPreviewSize, kPreviewSize);
    this->m_Bitmaps.PushBack(picture);
}

// Points the three controls at another sample's fields. Descriptor and control both get the new
// pointer, so neither keeps one into the former sample. The sample is not owned and must stay in
// place for as long as it is bound.
template <class T>
void cSamplePage<T>::BindSample(cEdAnime* sample) {
    if (sample == m_lpSample) return;
    m_lpSample = sample;
    cCtrlComboEntry<int8_t>& kind = m_Kinds.At(0);
    kind.m_Desc.value = &sample->m_SampleKind;
    kind.m_Ctrl.m_lpValue = &sample->m_SampleKind;
    cCtrlEditValEntry<int16_t>& number = m_Shorts.At(0);
    number.m_Desc.value = &sample->m_SampleNo;
    number.m_Ctrl.m_lpValue = &sample->m_SampleNo;
    cCtrlEditValEntry<int16_t>& start = m_Shorts.At(1);
    start.m_Desc.value = &sample->m_SampleStart;
    start.m_Ctrl.m_lpValue = &sample->m_SampleStart;
}

template <class T>
void cSamplePage<T>::AttachPageCtrls() {
    cTablePage<T>::AttachPageCtrls();
    this->AttachCtrls(m_Kinds);
    this->AttachCtrls(m_Shorts);
}

template <class T>
int cSamplePage<T>::ShownKind() {
    cCtrlComboEntry<int8_t>* kind = FindCtrl(m_Kinds, IDC_DB_SAMPLE_KIND);
    return kind ? static_cast<int>(kind->m_Ctrl.GetCurData()) : 0;
}

template <class T>
int cSamplePage<T>::ShownNumber() {
    cCtrlEditValEntry<int16_t>* number = FindCtrl(m_Shorts, IDC_DB_SAMPLE_NO);
    return number ? number->m_Ctrl.GetValue() : 0;
}

template <class T>
int cSamplePage<T>::ShownStart() {
    cCtrlEditValEntry<int16_t>* start = FindCtrl(m_Shorts, IDC_DB_SAMPLE_START);
    return start ? start->m_Ctrl.GetValue() : 0;
}

template <class T>
cCtrlBitmap* cSamplePage<T>::Picture() {
    cCtrlBitmapEntry* picture = FindCtrl(this->m_Bitmaps, IDC_DB_PREVIEW);
    return picture ? &picture->m_Ctrl : nullptr;
}

template <class T>
void cSamplePage<T>::NoteShownSample() {
    // ShownBaseFrame is virtual, so on the set page the noted frame already includes the flying
    // offset.
    m_NotedKind = ShownKind();
    m_NotedNumber = ShownNumber();
    m_NotedFrame = ShownBaseFrame();
    m_bNoted = 1;
}

template <class T>
void cSamplePage<T>::AfterCommand() {
    // Forgetting what was drawn makes the next tick paint even if kind, number and frame come out
    // the same as before.
    m_bDrawn = 0;
    if (this->m_bReady) NoteShownSample();
}

template <class T>
void cSamplePage<T>::DrawPreview(int advance) {
    cCtrlBitmap* picture = Picture();
    // This test comes before PreviewValue, so a call that has no picture to draw into does not
    // move the player on.
    if (!this->m_bReady || !picture || !picture->m_hWnd || picture->Back().IsEmpty()) return;
    if (!advance || !m_bNoted) NoteShownSample();
    // The player advances before the comparison below, so a tick that skips the drawing still
    // counts. With a noted frame of 5 and a player value of 3 the cell is 8, and further ticks
    // return early until that sum changes or a command clears m_bDrawn.
    const int shown = m_NotedFrame + PreviewValue(advance);
    if (advance && m_bDrawn && m_NotedKind == m_DrawnKind && m_NotedNumber == m_DrawnNumber && shown == m_DrawnFrame)
        return;
    DrawSampleCell(*picture, m_NotedKind, m_NotedNumber, shown);
    m_bDrawn = 1;
    m_DrawnKind = m_NotedKind;
    m_DrawnNumber = m_NotedNumber;
    m_DrawnFrame = shown;
}

template <class T>
void cSamplePage<T>::UpdateSampleRange() {
    cCtrlEditValEntry<int16_t>* number = FindCtrl(m_Shorts, IDC_DB_SAMPLE_NO);
    cCtrlEditValEntry<int16_t>* start = FindCtrl(m_Shorts, IDC_DB_SAMPLE_START);
    if (!number || !start) return;
    const int kind = ShownKind();
    int16_t numberMax = kSampleNoMax;
    if (kind == kGraphicKindChara) {
        start->m_Ctrl.Enable(1);
        start->m_Ctrl.SetRange(0, kCharaStartMax);
    } else if (kind == kGraphicKindBmp) {
        // Special bitmaps added on tab 2 count only once the database has been applied.
        const int last = GraphicNumberMax(kGraphicKindBmp);
        // The edit holds 16-bit values, so the limit is capped before the cast: 40000 becomes
        // 32767, where the bare cast would give -25536.
        numberMax = static_cast<int16_t>(last > 0x7FFF ? 0x7FFF : last);
        start->m_Ctrl.Enable(1);
        start->m_Ctrl.SetRange(0, kBmpStartMax);
    } else {
        // Only the enabled state changes here; the range set for an earlier kind stays in force
        // for ShowInRange below.
        start->m_Ctrl.Enable(0);
    }
    number->m_Ctrl.SetRange(1, numberMax);
    EnableCtrl(this->m_Buttons, IDC_DB_PICK, kind != kGraphicKindBmp);
    // Each edit shows its value again within its new range.
    number->m_Ctrl.ShowInRange();
    start->m_Ctrl.ShowInRange();
}

template <class T>
LRESULT cSamplePage<T>::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The base class handles the message first. For a repaint of the preview its result is
    // replaced by TRUE, the answer Windows expects once WM_DRAWITEM has been processed.
    const LRESULT result = cTablePage<T>::WndProc(hwnd, message, wParam, lParam);
    if (message != WM_DRAWITEM || wParam != IDC_DB_PREVIEW) return result;
    DrawPreview(0);
    return TRUE;
}

template <class T>
void cSamplePage<T>::PickSample() {
    cCtrlEditValEntry<int16_t>* number = FindCtrl(m_Shorts, IDC_DB_SAMPLE_NO);
    cCtrlButtonEntry* button = FindCtrl(this->m_Buttons, IDC_DB_PICK);
    if (!number) return;
    // The picker works on a local copy, so the edit keeps its number unless the picker reports a
    // choice.
    int16_t picked = static_cast<int16_t>(number->m_Ctrl.GetValue());
    if (PickGraphicCell(&picked, ShownKind(), this, button ? &button->m_Ctrl : nullptr))
        number->m_Ctrl.SetValue(picked);
}

// The template's bodies are in a .cpp file, so other units can link only against the record types
// instantiated here. A page for another record type needs its own line.
template class cSamplePage<cEdAnimeSet>;
template class cSamplePage<cEdAnime>;

// --- tab 0: the basic animation sets -------------------------------------------------------

cAnimeSetPage::cAnimeSetPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cSamplePage(dialogId, parent, kind, manager, &Database.m_AnimeSet, IDC_DB_ANIME_SET_LIST, 0) {
    AddNameEdit(IDC_DB_NAME);
    // Unlike the sample controls, these edits can be bound at once: m_Edit belongs to a base
    // class, is already constructed, and keeps its address for the life of the page.
    struct Offset {
        unsigned id, spin;
        int32_t* field;
    } offsets[] = {
        {IDC_DB_FLY_OFFSET, IDC_DB_FLY_OFFSET_SPIN, &m_Edit.m_FlyOffset},
        {IDC_DB_INVINCIBLE_OFFSET, IDC_DB_INVINCIBLE_OFFSET_SPIN, &m_Edit.m_InvincibleOffset},
        {IDC_DB_BLOCK_OFFSET, IDC_DB_BLOCK_OFFSET_SPIN, &m_Edit.m_BlockOffset},
    };
    for (const Offset& o : offsets) {
        cCtrlEditValEntry<int> edit;
        edit.m_Desc.Init(o.id, o.field, 0, kOffsetMax, o.spin, 1);
        m_Ints.PushBack(edit);
    }
    // Four slots, always; a set's sample graphic lives in its first slot.
    while (m_Edit.m_Slots.Size() < cEdAnimeSet::kSlots) m_Edit.m_Slots.PushBack(cEdAnime());
    m_Slots.m_Desc.Init(IDC_DB_SLOT_LIST, nullptr, &m_Edit.m_Slots, nullptr, 0, &AnimeSlotRowText, 0, cEdAnimeSet::kSlots,
                        cEdAnimeSet::kSlots, 0, 0, 0);
    // Taken after the loop above, which guarantees that slot 0 exists and may be what creates it.
    BindSample(&m_Edit.m_Slots.At(0));
    AddButton(IDC_DB_COUNT);
    AddButton(IDC_DB_EDIT_SLOT);
    AddButton(IDC_DB_PICK);
}

// The page owns the dialog pointer whose address EditSlot hands to EditRow.
cAnimeSetPage::~cAnimeSetPage() { DeleteAndNull(m_lpPatternDlg); }

void cAnimeSetPage::AttachPageCtrls() {
    cSamplePage::AttachPageCtrls();
    AttachList(m_Slots);
}

int cAnimeSetPage::SlotRow() { return m_Slots.m_Ctrl.GetCurSel(); }

int cAnimeSetPage::ShownFlyOffset() {
    cCtrlEditValEntry<int>* fly = FindCtrl(m_Ints, IDC_DB_FLY_OFFSET);
    return fly ? fly->m_Ctrl.GetValue() : 0;
}

// The set's flying offset applies to the two flying slots alone. With a start frame of 4 and an
// offset of 20 those slots begin at frame 24, the others at 4.
int cAnimeSetPage::ShownBaseFrame() {
    const int row = SlotRow();
    int frame = ShownStart();
    if (row == kFlyingSlot || row == kFlyingMovingSlot) frame += ShownFlyOffset();
    return frame;
}

void cAnimeSetPage::Tick(int advance) { DrawPreview(advance); }

void cAnimeSetPage::OnRecordLoaded() {
    // A damaged set could have lost slots; the page never shows fewer than four.
    while (m_Edit.m_Slots.Size() < cEdAnimeSet::kSlots) m_Edit.m_Slots.PushBack(cEdAnime());
    // Loading a record or adding slots can put slot 0 at another address, so the controls are
    // bound again before the base class goes on. If the address is the same, BindSample returns at
    // once.
    BindSample(&m_Edit.m_Slots.At(0));
    cSamplePage::OnRecordLoaded();
}

// The ranges come first, because the redraw reads the edits and should see values that fit the
// kind now shown.
void cAnimeSetPage::ApplyRules() {
    UpdateSampleRange();
    DrawPreview(0);
}

// With a first row selected, SlotRow has a slot to give and AfterCommand an animation to load.
void cAnimeSetPage::OnPageInit() { m_Slots.m_Ctrl.Select(0, 0); }

void cAnimeSetPage::EditSlot() {
    const int row = SlotRow();
    if (row < 0 || !m_Edit.m_Slots.InRange(row)) return;
    cEdAnime& slot = m_Edit.m_Slots.At(row);
    const cEdAnime& first = m_Edit.m_Slots.At(0);
    // The sample controls edit slot 0, but the pattern dialog draws with the sample fields of its
    // own target, so they are copied across before it opens. For row 0 the copy changes nothing.
    slot.m_SampleKind = first.m_SampleKind;
    slot.m_SampleNo = first.m_SampleNo;
    slot.m_SampleStart = first.m_SampleStart;
    // Set before EditRow, since the dialog's constructor reads it. It points into m_Slots, so the
    // vector must not be resized while the dialog is open.
    PatternTargetAnime = &slot;
    if (m_Slots.m_Ctrl.EditRow(&m_lpPatternDlg, IDD_ANIME_PATTERN, m_lpManager, 0, 1)) List().StoreSelected();
}

int cAnimeSetPage::OnPageCommand(WPARAM wParam) {
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_DB_SLOT_LIST && code == LBN_SELCHANGE) {
        m_Slots.m_Ctrl.OnSelChange();
    } else if ((id == IDC_DB_SLOT_LIST && code == LBN_DBLCLK) || (id == IDC_DB_EDIT_SLOT && code == BN_CLICKED)) {
        EditSlot();
    } else if (id == IDC_DB_PICK && code == BN_CLICKED) {
        PickSample();
    }
    return 1;
}

void cAnimeSetPage::AfterCommand() {
    cSamplePage::AfterCommand();
    const int row = SlotRow();
    // With no slot selected the row is -1, InRange rejects it and the player keeps the animation
    // it had.
    if (m_bReady && m_Edit.m_Slots.InRange(row)) LoadAnimPreview(m_Edit.m_Slots.At(row));
}

// Redraws from the controls without advancing the player, so messages do not speed up the
// animation.
void cAnimeSetPage::AfterMessage() { DrawPreview(0); }

// --- tab 1: the animations -------------------------------------------------------------------

cAnimePage::cAnimePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cSamplePage(dialogId, parent, kind, manager, &Database.m_Anime, IDC_DB_ANIME_LIST, 1) {
    AddNameEdit(IDC_DB_NAME);
    // m_Edit is the sample itself and a member of the page, so its address is fixed and one
    // binding is enough for every record loaded.
    BindSample(&m_Edit);
    AddButton(IDC_DB_COUNT);
    AddButton(IDC_DB_EDIT_PATTERN);
    AddButton(IDC_DB_PICK);
}

cAnimePage::~cAnimePage() { DeleteAndNull(m_lpPatternDlg); }

void cAnimePage::Tick(int advance) { DrawPreview(advance); }

void cAnimePage::EditPattern() {
    if (List().GetCurIndex() == -1) return;
    // The target has to be set before the dialog is constructed below. OK in the dialog then
    // writes the frames straight into m_Edit.
    PatternTargetAnime = &m_Edit;
    cCtrlButtonEntry* button = FindCtrl(m_Buttons, IDC_DB_EDIT_PATTERN);
    // Paired with EnableAll(1, this) at the end. The failed allocation also runs on to that call,
    // so an early return added between them would leave the other windows disabled.
    if (m_lpManager) m_lpManager->EnableAll(0, this);
    DeleteAndNull(m_lpPatternDlg);
    // The nothrow form makes the null test below meaningful. The parent passed is this page and
    // not a set page, which leaves the run-command box usable and adds no flying offset.
    m_lpPatternDlg = new (std::nothrow)
        cAnimePatternDlg(IDD_ANIME_PATTERN, this, 1, m_lpManager, button ? &button->m_Ctrl : nullptr, 1);
    if (!m_lpPatternDlg) {
        OutOfMemory();
    } else {
        m_lpPatternDlg->DoModal(0);
        DeleteAndNull(m_lpPatternDlg);
    }
    if (m_lpManager) m_lpManager->EnableAll(1, this);
}

int cAnimePage::OnPageCommand(WPARAM wParam) {
    if (HIWORD(wParam) != BN_CLICKED) return 1;
    switch (LOWORD(wParam)) {
    case IDC_DB_EDIT_PATTERN: EditPattern(); break;
    case IDC_DB_PICK: PickSample(); break;
    default: break;
    }
    return 1;
}

void cAnimePage::AfterCommand() {
    cSamplePage::AfterCommand();
    // The page edits one animation, so m_Edit is loaded without the row check the set page needs.
    if (m_bReady) LoadAnimPreview(m_Edit);
}
