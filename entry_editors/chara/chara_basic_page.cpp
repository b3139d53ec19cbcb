/*
 * Edits the basic values of one chara and carries the window's navigation and write-back.
 * LoadRecord copies the chara named by the stage document into m_Work and binds the controls to
 * that copy; leaving the page stores the controls there and passes the record to the other pages,
 * and OnApply hands it to the write-back together with the palette copy. Which items are enabled
 * depends on the edit mode, the source kind, the inherit boxes and whether the chara is a player
 * or a computer. The handlers call one another through RunHandlers, so their table order and the
 * excluded id both matter.
 */
#include "entry_editors/chara/chara_basic_page.h"

#include "data/condition_names.h"
#include "data/entry_names.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/chara/chara_preview.h"
#include "entry_editors/entry_write_back.h"
#include "entry_editors/graphic_fields.h"
#include "entry_editors/row_editors.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/stage_edit_window.h"

namespace {

// Check boxes 1024..1032 on inherit flags 0..8 and the items each disables.
const cInheritGroup kCharaBasicGroups[] = {
    {1024, 0, {IDC_CHARA_NAME}},
    {1025, 1, {IDC_CHARA_CONTROL, IDC_CHARA_PLAYER_NO}},
    {1026, 2, {IDC_CHARA_FACTION}},
    {1027, 3, {IDC_CHARA_ID}},
    {1028, 4, {IDC_APPEAR_LIST, IDC_APPEAR_INSERT, IDC_APPEAR_EDIT, IDC_APPEAR_DELETE, IDC_APPEAR_JUDGE, IDC_APPEAR_ONCE}},
    {1029, 5, {IDC_CHARA_FACE_RIGHT}},
    {1030, 6, {IDC_CHARA_CLONES}},
    {1031, 7, {IDC_CHARA_OFFSET_X, IDC_CHARA_OFFSET_XC, IDC_CHARA_MIRROR_X}},
    {1032, 8, {IDC_CHARA_OFFSET_Y, IDC_CHARA_OFFSET_YC, IDC_CHARA_MIRROR_Y}},
};
// Must equal the number of rows above; the check array also uses it as the first slot after the
// group boxes.
constexpr int kCharaBasicGroupCount = 9;
// The groups a player chara has nothing to edit in (their index in kCharaBasicGroups).
constexpr int kCharaBasicComputerOnly[] = {4, 6};

}  // namespace

cCharaBasicPage::cCharaBasicPage(cWindow* parent, cWindowManager* manager, cCharaDataWindow* window)
    : cEntryPageOf<cEdChara>(IDD_CHARA_BASIC, parent, manager, window, 0) {
    m_Groups.assign(std::begin(kCharaBasicGroups), std::end(kCharaBasicGroups));
    // The palette is copied as a whole, from the stage palette in that mode and otherwise from the
    // common one. m_lpPalette then points at a member of this page, so it is valid only while the
    // page lives.
    if (StepsThroughPalette()) {
        m_PaletteCopy = m_Mode == kDataWindowStagePalette ? Stage.m_CharaPalette : CommonPalette.m_Charas;
        m_lpPalette = &m_PaletteCopy;
    }
    m_Handlers.PushBack({kCtrlButton, IDC_ENTRY_PREV, &cCharaBasicPage::OnPrev});
    m_Handlers.PushBack({kCtrlButton, IDC_ENTRY_NEXT, &cCharaBasicPage::OnNext});
    // State handlers run in table order: the source kind settles the inherit groups before
    // OnControl applies the computer-only rule on top.
    m_Handlers.PushBack({kCtrlCombo, IDC_INHERIT_KIND, &cCharaBasicPage::OnSourceKind});
    m_Handlers.PushBack({kCtrlCombo, IDC_INHERIT_ENTRY, &cCharaBasicPage::OnSourceEntry});
    m_Handlers.PushBack({kCtrlCombo, IDC_CHARA_CONTROL, &cCharaBasicPage::OnControl});
    m_Handlers.PushBack({kCtrlCheck, IDC_CHARA_FACE_RIGHT, &cCharaBasicPage::OnFacing});
    m_Handlers.PushBack({kCtrlEditVal, IDC_CHARA_CLONES, &cCharaBasicPage::OnNothing});
    // Binding first gives the arrays their entries even when LoadRecord returns early on a null
    // record. With a record, LoadRecord binds again after replacing m_Work.
    Bind();
    LoadRecord(StageDoc.m_lpEditChara);
}

void cCharaBasicPage::Bind() {
    cEdChara& w = m_Work;
    // Has to precede the check descriptors below: At needs flags 0 to 8 to exist, and a later
    // resize could move the array away from the addresses taken here.
    if (w.m_bbInherit.Size() < static_cast<unsigned>(cEdChara::kInheritFlags))
        w.m_bbInherit.Resize(cEdChara::kInheritFlags, 0);
    m_ByteCombos.Resize(4);
    // Slots 0 and 1 are read by position in OnSourceKind and UpdateControlEnable, so the source
    // kind and the control must stay there.
    m_ByteCombos.At(0).m_Desc.Init(IDC_INHERIT_KIND, &w.m_InheritKind, InheritSourceRows(m_Mode), 0);
    m_ByteCombos.At(1).m_Desc.Init(IDC_CHARA_CONTROL, &w.m_Control, CharaControlNames, 0);
    m_ByteCombos.At(2).m_Desc.Init(IDC_CHARA_PLAYER_NO, &w.m_PlayerNo, PlayerNumberNames, 0);
    m_ByteCombos.At(3).m_Desc.Init(IDC_APPEAR_JUDGE, &w.m_CondJudge, CondJudgeNames, 0);
    m_ShortCombos.Resize(1);
    m_ShortCombos.At(0).m_Desc.Init(IDC_INHERIT_ENTRY, &w.m_InheritIndex, &m_EntryNames, 1);
    // Slots 0 to 8 are the group boxes, slot 9 is the appear-once check, and slots 10 and 11 are
    // the mirror checks.
    m_Checks.Resize(kCharaBasicGroupCount + 3);
    for (int i = 0; i < kCharaBasicGroupCount; ++i) m_Checks.At(i).m_Desc.Init(kCharaBasicGroups[i].box, &w.m_bbInherit.At(kCharaBasicGroups[i].flag));
    m_Checks.At(kCharaBasicGroupCount).m_Desc.Init(IDC_APPEAR_ONCE, &w.m_bLatch);
    m_Checks.At(kCharaBasicGroupCount + 1).m_Desc.Init(IDC_CHARA_MIRROR_X, &w.m_bMirrorX);
    m_Checks.At(kCharaBasicGroupCount + 2).m_Desc.Init(IDC_CHARA_MIRROR_Y, &w.m_bMirrorY);
    m_SignedChecks.Resize(1);
    m_SignedChecks.At(0).m_Desc.Init(IDC_CHARA_FACE_RIGHT, &w.m_bFaceRight);
    m_Texts.Resize(1);
    m_Texts.At(0).m_Desc.Init(IDC_CHARA_NAME, &w.m_Name, 20, 1);
    m_ByteEdits.Resize(3);
    m_ByteEdits.At(0).m_Desc.Init(IDC_CHARA_FACTION, &w.m_Faction, 0, 7, IDC_CHARA_FACTION_SPIN, 1);
    m_ByteEdits.At(1).m_Desc.Init(IDC_CHARA_ID, &w.m_CharaId, 0, 99, IDC_CHARA_ID_SPIN, 1);
    m_ByteEdits.At(2).m_Desc.Init(IDC_CHARA_CLONES, &w.m_CloneCount, 0, 32, IDC_CHARA_CLONES_SPIN, 1);
    m_ShortEdits.Resize(4);
    m_ShortEdits.At(0).m_Desc.Init(IDC_CHARA_OFFSET_X, &w.m_OffsetX, -640, 640, IDC_CHARA_OFFSET_X_SPIN, 1);
    m_ShortEdits.At(1).m_Desc.Init(IDC_CHARA_OFFSET_XC, &w.m_OffsetXClone, -640, 640, IDC_CHARA_OFFSET_XC_SPIN, 1);
    m_ShortEdits.At(2).m_Desc.Init(IDC_CHARA_OFFSET_Y, &w.m_OffsetY, -640, 640, IDC_CHARA_OFFSET_Y_SPIN, 1);
    m_ShortEdits.At(3).m_Desc.Init(IDC_CHARA_OFFSET_YC, &w.m_OffsetYClone, -640, 640, IDC_CHARA_OFFSET_YC_SPIN, 1);
    m_Buttons.Resize(5);
    const unsigned buttons[] = {IDC_ENTRY_PREV, IDC_ENTRY_NEXT, IDC_APPEAR_INSERT, IDC_APPEAR_EDIT, IDC_APPEAR_DELETE};
    for (int i = 0; i < 5; ++i) m_Buttons.At(i).m_Desc.Init(buttons[i]);
    m_Labels.Resize(1);
    m_Labels.At(0).m_Desc.Init(IDC_ENTRY_NO);
    m_Preview.m_Desc.Init(IDC_ENTRY_PREVIEW, 32, 32);
    m_Conds.m_Desc.Init(IDC_APPEAR_LIST, nullptr, &w.m_Conds, nullptr, 1, &ConditionRow, 0, 0, 99, 0, 1, 0);
}

void cCharaBasicPage::LoadRecord(const cEdChara* record) {
    // A null record leaves the current working copy and its bindings as they are.
    if (!record) return;
    m_Work = *record;
    // A chara without flows gets its default flow here only: the entry itself changes on OK.
    if (m_Work.m_Flows.Size() == 0) m_Work.m_Flows.PushBack(cEdFlow());
    // Unlike the test in Bind, this also cuts an array that is too long, so the working copy has
    // exactly kInheritFlags entries.
    if (m_Work.m_bbInherit.Size() != static_cast<unsigned>(cEdChara::kInheritFlags))
        m_Work.m_bbInherit.Resize(cEdChara::kInheritFlags, 0);
    // The copy and the resize may have moved the flag array, so every descriptor gets its address
    // anew before the controls are rebound.
    Bind();
    FillEntryNames();
    if (m_hWnd) {
        // Filling controls makes Windows send change notifications. The loading scope goes with
        // the m_Loading test in OnCommand, which keeps them from being handled as user input.
        cLoading loading(this);
        RebindCtrls(m_ByteCombos);
        RebindCtrls(m_ShortCombos);
        RebindCtrls(m_Checks);
        RebindCtrls(m_SignedChecks);
        RebindCtrls(m_Texts);
        RebindCtrls(m_ByteEdits);
        RebindCtrls(m_ShortEdits);
        RebindList(m_Conds);
        FillEntryNames();
    }
}

void cCharaBasicPage::FillEntryNames() {
    // Goes by the kind in m_Work and not by the combo: 1 lists the common palette, 2 the stage
    // palette. With any other kind the source stays null and the list ends up empty.
    const CheckedVector<cEdChara>* source = nullptr;
    if (m_Work.m_InheritKind == 1) source = &CommonPalette.m_Charas;
    else if (m_Work.m_InheritKind == 2) source = &Stage.m_CharaPalette;
    CheckedVector<std::string> rows;
    if (source) MakeNumberedNames(rows, *source, [](const cEdChara& c) { return c.m_Name.c_str(); });
    m_EntryNames = rows.Std();
    if (m_ShortCombos.Size() > 0) FillPaletteEntryCombo(m_ShortCombos.At(0), m_Work.m_InheritKind, &m_EntryNames, m_hWnd != nullptr);
}

void cCharaBasicPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cLoading loading(this);
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_ByteCombos);
    AttachCtrls(m_ShortCombos);
    AttachCtrls(m_Checks);
    AttachCtrls(m_SignedChecks);
    AttachCtrls(m_Texts);
    AttachCtrls(m_ByteEdits);
    AttachCtrls(m_ShortEdits);
    AttachCtrls(m_Buttons);
    AttachCtrls(m_Labels);
    m_Preview.m_Ctrl.Attach(this, m_Preview.m_Desc);
    AddCtrl(&m_Preview.m_Ctrl);
    AttachList(m_Conds);
    SetUpConditionList(m_Conds.m_Ctrl);
    FillEntryNames();
    // In these two modes the source cannot be chosen; OnSourceKind keeps the entry combo disabled
    // in them as well.
    if (m_Mode == kDataWindowCommonPalette || m_Mode == kDataWindowDefault) {
        EnableItem(IDC_INHERIT_KIND, false);
        EnableItem(IDC_INHERIT_ENTRY, false);
    }
    ShowNavigation();
    // The values go into the controls before the rules run, because the handlers read the control
    // combo and the boxes from the screen.
    UpdateCtrls();
    for (int i = 0; i < kCharaBasicGroupCount; ++i) EnableInheritGroup(i);
    RunHandlers();
    // Set after the handlers, since OnFacing calls Draw and Draw returns while this is zero. The
    // call below then paints the first preview.
    m_bReady = 1;
    Draw();
}

void cCharaBasicPage::RunHandlers(unsigned short except) { RunStateHandlers(this, m_Handlers, except); }

void cCharaBasicPage::EnableInheritGroup(int group) {
    cEntryPage::EnableInheritGroup(group);
    // Comes after the base call, which may have enabled these two items.
    if (group == 1 && (m_Mode == kDataWindowCell || m_Mode == kDataWindowDefault)) {
        EnableItem(IDC_CHARA_CONTROL, false);
        EnableItem(IDC_CHARA_PLAYER_NO, false);
    }
}

void cCharaBasicPage::UpdateControlEnable() {
    // May be called before the control combo has been attached, in which case there is nothing to
    // read. The combo is used in place of m_Work so that a choice takes effect before it is
    // stored.
    if (m_ByteCombos.Size() < 2 || !m_ByteCombos.At(1).m_Ctrl.m_hWnd) return;
    const bool computer = m_ByteCombos.At(1).m_Ctrl.GetCurData() == 1;
    for (int g : kCharaBasicComputerOnly) {
        if (IsBoxChecked(kCharaBasicGroups[g].box)) continue;  // inherited: the inheritance decides
        for (unsigned short id : kCharaBasicGroups[g].items) EnableItem(id, computer);
    }
}

// --- Handlers ---

void cCharaBasicPage::OnPrev() {
    if (NavigateEntry(&StageDoc.m_lpEditChara, &StageDoc.m_Picked, -1, IDC_ENTRY_NO)) {
        // The list now holds the conditions of another chara, where the old selected row may not
        // exist.
        m_Conds.m_Ctrl.SelectOnly(0, 0);
        RunHandlers();
        UpdateControlEnable();
    }
}

void cCharaBasicPage::OnNext() {
    if (NavigateEntry(&StageDoc.m_lpEditChara, &StageDoc.m_Picked, 1, IDC_ENTRY_NO)) {
        m_Conds.m_Ctrl.SelectOnly(0, 0);
        RunHandlers();
        UpdateControlEnable();
    }
}

void cCharaBasicPage::OnSourceKind() {
    cCtrlCombo<unsigned char>& kind = m_ByteCombos.At(0).m_Ctrl;
    const long long source = kind.GetCurData();
    // Covers 0, no source, and a negative value, no row selected.
    if (source <= 0) {
        EnableItem(IDC_INHERIT_ENTRY, false);
        for (int i = 0; i < kCharaBasicGroupCount; ++i) {
            // The box is unticked before EnableInheritGroup runs, so the group is judged as not
            // inherited. With the source set to none, box 1026 is cleared and disabled and the
            // faction belongs to the chara itself again.
            SetBoxChecked(kCharaBasicGroups[i].box, false);
            EnableItem(kCharaBasicGroups[i].box, false);
            EnableInheritGroup(i);
        }
        // Leaves this handler out by its id; without that, RunHandlers would call OnSourceKind
        // again without end.
        RunHandlers(IDC_INHERIT_KIND);
    } else {
        const bool fixed = m_Mode == kDataWindowCommonPalette || m_Mode == kDataWindowDefault;
        EnableItem(IDC_INHERIT_ENTRY, !fixed);
        for (int i = 0; i < kCharaBasicGroupCount; ++i) EnableItem(kCharaBasicGroups[i].box, true);
        TakeSourcePalette(static_cast<int>(source));
        FillEntryNames();
    }
    // The loop above may just have enabled this box along with the others, but in these modes the
    // control group is fixed, so it is disabled again.
    if (m_Mode == kDataWindowCell || m_Mode == kDataWindowDefault) EnableItem(1025, false);
    ApplyInheritNow();
    // Last, because it reads the control combo, whose value may come from the source.
    UpdateControlEnable();
}

void cCharaBasicPage::OnSourceEntry() {
    // A disabled combo alone is no reason to stop: in the common palette and default modes it is
    // disabled even when the chara has a source. Only without a source is there nothing to apply.
    if (!IsItemEnabled(IDC_INHERIT_ENTRY) && m_Work.m_InheritKind == 0) return;
    ApplyInheritNow();
    UpdateControlEnable();
}

void cCharaBasicPage::OnControl() {
    if (IsItemEnabled(IDC_CHARA_CONTROL)) UpdateControlEnable();
}

void cCharaBasicPage::OnFacing() { Draw(); }

void cCharaBasicPage::DeleteSelectedConditions() { m_Conds.m_Ctrl.Delete(-1, 0); }

// --- Messages ---

void cCharaBasicPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    if (m_Loading) return;
    cDialog::OnCommand(wParam, lParam);
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    // A changed box alters which items the inheritance governs, so the state handlers and the
    // computer-only rule have to be applied over the new group state.
    if (!::RunHandlers(this, m_Handlers, wParam) && TakeInheritBoxClick(id, code)) {
        RunHandlers();
        UpdateControlEnable();
    }
    // The callback gets the page as a cDialog; the downcast holds because this page is what is
    // passed as the first argument.
    HandleConditionListCommand(this, m_Conds.m_Ctrl, id, code,
                               [](cDialog* page) { static_cast<cCharaBasicPage*>(page)->DeleteSelectedConditions(); });
    OfferListCommands(this, wParam);
    EndPageCommand(this, wParam);
    Draw();
}

LRESULT cCharaBasicPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int result = OnMessage(hwnd, message, wParam, lParam);
    // Checked after the message has been handled, and m_hWnd with it, because that message may
    // have been the one that destroyed the window.
    if (m_hWnd && m_bReady && RightClickReleased()) m_Conds.m_Ctrl.PopupAtCursor(this);
    return result;
}

void cCharaBasicPage::Draw() {
    if (!m_bReady || !m_Preview.m_Ctrl.m_hWnd) return;
    // A copy is drawn so that the facing on screen can be shown before it is stored in m_Work.
    cEdChara shown = m_Work;
    shown.m_bFaceRight = static_cast<int8_t>(IsBoxChecked(IDC_CHARA_FACE_RIGHT) ? 1 : 0);
    DrawCharaPreview(m_Preview.m_Ctrl, shown);
}

// --- The window's protocol ---

void cCharaBasicPage::OnSetActive() {
    // Another page may have replaced m_Work through SyncPages since this one was last shown, so
    // the controls are refreshed before the rules read them.
    UpdateCtrls();
    m_Conds.m_Ctrl.RedrawRows();
    for (int i = 0; i < kCharaBasicGroupCount; ++i) EnableInheritGroup(i);
    if (m_Work.m_InheritKind == 0)
        for (int i = 0; i < kCharaBasicGroupCount; ++i) EnableItem(kCharaBasicGroups[i].box, false);
    UpdateControlEnable();
    RunHandlers();
    ShowNavigation();
    Draw();
}

void cCharaBasicPage::OnKillActive() {
    // Storing comes first, or the other pages would receive the record without the latest input.
    // The page index lets SyncPages skip the sender.
    StoreCtrls();
    if (m_lpWindow) m_lpWindow->SyncPages(&m_Work, m_PageIndex);
}

// Passes this page's own m_Work; edits made on the other pages reach it through SyncPages.
void cCharaBasicPage::OnApply() { WriteBackEntry(kCharaWriteBack, m_Mode, m_Work, m_PaletteCopy); }

void cCharaBasicPage::OnPageDestroy() { EndEntryWindow(kCharaWriteBack, m_Conds.m_Ctrl.Clipboard()); }
