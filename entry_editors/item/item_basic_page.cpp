/*
 * Binds the controls of the first item page to a working copy of the item, m_Work, and keeps their
 * enabled state and the previews in step with it. LoadRecord copies a record and binds it, and
 * OnInitDialog attaches the controls. From then on OnCommand passes each notification through the
 * handler table, the inherit boxes and the condition list, then redraws. On leaving the page the
 * controls are stored and the record is handed to the other page through the window. Applying
 * writes back both m_Work and the palette copy.
 */
#include "entry_editors/item/item_basic_page.h"

#include "data/condition_names.h"
#include "data/entry_names.h"
#include "entry_editors/entry_write_back.h"
#include "entry_editors/item/item_data_window.h"
#include "entry_editors/graphic_fields.h"
#include "entry_editors/pickers/graphic_cell_picker.h"
#include "entry_editors/row_editors.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/cell_drawing.h"
#include "stage_editor/stage_edit_window.h"

namespace {

// Check boxes 1024..1031 on inherit flags 0..7 and the items each disables; flags 8..12 are the
// effect page's.
const cInheritGroup kItemBasicGroups[] = {
    {1024, 0, {IDC_ENTRY_NAME}},
    {1025, 1, {IDC_APPEAR_LIST, IDC_APPEAR_INSERT, IDC_APPEAR_EDIT, IDC_APPEAR_DELETE, IDC_APPEAR_JUDGE, IDC_APPEAR_ONCE}},
    {1026, 2, {IDC_ITEM_OFFSET_X}},
    {1027, 3, {IDC_ITEM_OFFSET_Y}},
    {1028, 4, {IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_GRAPHIC_LIST, IDC_GRAPHIC_FRAME}},
    {1029, 5, {IDC_ITEM_Z}},
    {1030, 6, {IDC_GRAPHIC_TRANSPARENT}},
    {1031, 7, {IDC_MARK_MODE, IDC_MARK_NO, IDC_MARK_LIST}},
};
// Must equal the number of rows in kItemBasicGroups, because the loops below index the table and
// the check box entries with it.
constexpr int kItemBasicGroupCount = 8;
constexpr unsigned kItemGraphicBox = 1028;

}  // namespace

cItemBasicPage::cItemBasicPage(cWindow* parent, cWindowManager* manager, cItemDataWindow* window)
    : cEntryPageOf<cEdItem>(IDD_ITEM_BASIC, parent, manager, window, 0) {
    m_Groups.assign(std::begin(kItemBasicGroups), std::end(kItemBasicGroups));
    if (StepsThroughPalette()) {
        // The page works on its own copy of the palette and publishes it through m_lpPalette. The
        // real palette is not touched here; OnApply passes the copy on for writing.
        m_PaletteCopy = m_Mode == kDataWindowStagePalette ? Stage.m_ItemPalette : CommonPalette.m_Items;
        m_lpPalette = &m_PaletteCopy;
    }
    using P = cItemBasicPage;
    // Rows tie a control to its handler. Button handlers run from commands, while the combo and
    // edit handlers are also run by RunHandlers to bring dependent controls up to date, so they
    // must tolerate being called without a user action.
    m_Handlers.PushBack({kCtrlButton, IDC_ENTRY_PREV, &P::OnPrev});
    m_Handlers.PushBack({kCtrlButton, IDC_ENTRY_NEXT, &P::OnNext});
    m_Handlers.PushBack({kCtrlCombo, IDC_INHERIT_KIND, &P::OnSourceKind});
    m_Handlers.PushBack({kCtrlCombo, IDC_INHERIT_ENTRY, &P::OnSourceEntry});
    m_Handlers.PushBack({kCtrlCombo, IDC_GRAPHIC_KIND, &P::OnGraphicKind});
    m_Handlers.PushBack({kCtrlEditVal, IDC_GRAPHIC_NO, &P::OnRedraw});
    m_Handlers.PushBack({kCtrlButton, IDC_GRAPHIC_LIST, &P::OnGraphicPicker});
    m_Handlers.PushBack({kCtrlEditVal, IDC_GRAPHIC_FRAME, &P::OnRedraw});
    m_Handlers.PushBack({kCtrlCombo, IDC_MARK_MODE, &P::OnMarkMode});
    m_Handlers.PushBack({kCtrlEditVal, IDC_MARK_NO, &P::OnRedraw});
    m_Handlers.PushBack({kCtrlButton, IDC_MARK_LIST, &P::OnMarkPicker});
    LoadRecord(StageDoc.m_lpEditItem);
}

// The descriptors receive addresses of fields inside m_Work, including single elements of
// m_bbInherit. That vector must therefore have its full size before this runs and must not be
// resized afterwards without binding again.
void cItemBasicPage::Bind() {
    cEdItem& w = m_Work;
    m_ByteCombos.Resize(5);
    m_ByteCombos.At(0).m_Desc.Init(IDC_INHERIT_KIND, &w.m_InheritKind, InheritSourceRows(m_Mode), 0);
    m_ByteCombos.At(1).m_Desc.Init(IDC_APPEAR_JUDGE, &w.m_CondJudge, CondJudgeNames, 0);
    m_ByteCombos.At(2).m_Desc.Init(IDC_GRAPHIC_KIND, &w.m_GraphicKind, GraphicKindNames, 0);
    m_ByteCombos.At(3).m_Desc.Init(IDC_GRAPHIC_TRANSPARENT, &w.m_bTransparent, OnOffNames, 0);
    m_ByteCombos.At(4).m_Desc.Init(IDC_MARK_MODE, &w.m_MarkMode, MarkModeNames, 0);
    m_ShortCombos.Resize(1);
    m_ShortCombos.At(0).m_Desc.Init(IDC_INHERIT_ENTRY, &w.m_InheritIndex, &m_EntryNames, 1);
    // One entry more than there are groups: indexes 0 to 7 are the inherit boxes and index 8 is
    // the separate once-only box.
    m_Checks.Resize(kItemBasicGroupCount + 1);
    for (int i = 0; i < kItemBasicGroupCount; ++i) m_Checks.At(i).m_Desc.Init(kItemBasicGroups[i].box, &w.m_bbInherit.At(kItemBasicGroups[i].flag));
    m_Checks.At(kItemBasicGroupCount).m_Desc.Init(IDC_APPEAR_ONCE, &w.m_bLatch);
    m_Texts.Resize(1);
    m_Texts.At(0).m_Desc.Init(IDC_ENTRY_NAME, &w.m_Name, 20, 1);
    m_ShortEdits.Resize(5);
    m_ShortEdits.At(0).m_Desc.Init(IDC_ITEM_OFFSET_X, &w.m_OffsetX, -640, 640, IDC_ITEM_OFFSET_X_SPIN, 1);
    m_ShortEdits.At(1).m_Desc.Init(IDC_ITEM_OFFSET_Y, &w.m_OffsetY, -640, 640, IDC_ITEM_OFFSET_Y_SPIN, 1);
    // The range 1 to 119 is only a starting value; OnGraphicKind replaces it, and the frame range
    // below, with those of the chosen sheet when the fields are editable.
    m_ShortEdits.At(2).m_Desc.Init(IDC_GRAPHIC_NO, &w.m_Graphic, 1, 119, IDC_GRAPHIC_NO_SPIN, 1);
    m_ShortEdits.At(3).m_Desc.Init(IDC_GRAPHIC_FRAME, &w.m_Frame, 0, 999, IDC_GRAPHIC_FRAME_SPIN, 1);
    m_ShortEdits.At(4).m_Desc.Init(IDC_MARK_NO, &w.m_MarkNo, 0, 119, IDC_MARK_NO_SPIN, 1);
    m_ByteEdits.Resize(1);
    m_ByteEdits.At(0).m_Desc.Init(IDC_ITEM_Z, &w.m_Z, 0, 7, IDC_ITEM_Z_SPIN, 1);
    const unsigned buttons[] = {IDC_ENTRY_PREV, IDC_ENTRY_NEXT, IDC_APPEAR_INSERT, IDC_APPEAR_EDIT,
                                IDC_APPEAR_DELETE, IDC_GRAPHIC_LIST, IDC_MARK_LIST};
    m_Buttons.Resize(sizeof buttons / sizeof buttons[0]);
    for (size_t i = 0; i < sizeof buttons / sizeof buttons[0]; ++i) m_Buttons.At(i).m_Desc.Init(buttons[i]);
    m_Labels.Resize(1);
    m_Labels.At(0).m_Desc.Init(IDC_ENTRY_NO);
    m_Previews[0].m_Desc.Init(IDC_ENTRY_PREVIEW, 32, 32);
    m_Previews[1].m_Desc.Init(IDC_ENTRY_PREVIEW2, 32, 32);
    m_Conds.m_Desc.Init(IDC_APPEAR_LIST, nullptr, &w.m_Conds, nullptr, 1, &ConditionRow, 0, 0, 99, 0, 1, 0);
}

void cItemBasicPage::LoadRecord(const cEdItem* record) {
    if (!record) return;
    m_Work = *record;
    // A record may arrive with a flag list of another length. It is brought to kInheritFlags
    // entries here because Bind takes addresses up to flag 7 and OnSourceKind clears every flag.
    if (m_Work.m_bbInherit.Size() != static_cast<unsigned>(cEdItem::kInheritFlags))
        m_Work.m_bbInherit.Resize(cEdItem::kInheritFlags, 0);
    Bind();
    // Bind has just initialised the source entry descriptor again, so its rows and keep rule are
    // supplied before any rebinding. The second call, after the rebinding, shows them in the live
    // combo.
    FillEntryNames();
    if (m_hWnd) {
        cLoading loading(this);
        RebindCtrls(m_ByteCombos);
        RebindCtrls(m_ShortCombos);
        RebindCtrls(m_Checks);
        RebindCtrls(m_Texts);
        RebindCtrls(m_ShortEdits);
        RebindCtrls(m_ByteEdits);
        RebindList(m_Conds);
        FillEntryNames();
    }
}

void cItemBasicPage::FillEntryNames() {
    const CheckedVector<cEdItem>* items = m_Work.m_InheritKind == 1   ? &CommonPalette.m_Items
                                          : m_Work.m_InheritKind == 2 ? &Stage.m_ItemPalette
                                                                      : nullptr;
    // Without a source palette the previous names stay as they are; OnSourceKind greys the combo
    // in that case.
    if (!items) return;
    CheckedVector<std::string> rows;
    MakeNumberedNames(rows, *items, [](const cEdItem& i) { return i.m_Name.c_str(); });
    m_EntryNames = rows.Std();
    FillPaletteEntryCombo(m_ShortCombos.At(0), m_Work.m_InheritKind, &m_EntryNames, m_hWnd != nullptr);
}

// An id that Bind did not list yields the first combo, so the result is always a usable reference.
// A new caller must add its id in Bind, or it will read the source kind instead. ShortEdit and
// Button follow the same rule.
cCtrlCombo<unsigned char>& cItemBasicPage::ByteCombo(unsigned id) {
    auto* e = FindCtrl(m_ByteCombos, id);
    return e ? e->m_Ctrl : m_ByteCombos.At(0).m_Ctrl;
}

cCtrlEditVal<short>& cItemBasicPage::ShortEdit(unsigned id) {
    auto* e = FindCtrl(m_ShortEdits, id);
    return e ? e->m_Ctrl : m_ShortEdits.At(0).m_Ctrl;
}

cCtrlButton& cItemBasicPage::Button(unsigned id) {
    auto* e = FindCtrl(m_Buttons, id);
    return e ? e->m_Ctrl : m_Buttons.At(0).m_Ctrl;
}

void cItemBasicPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cLoading loading(this);
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_ByteCombos);
    AttachCtrls(m_ShortCombos);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Texts);
    AttachCtrls(m_ShortEdits);
    AttachCtrls(m_ByteEdits);
    AttachCtrls(m_Buttons);
    AttachCtrls(m_Labels);
    for (cCtrlBitmapEntry& preview : m_Previews) {
        preview.m_Ctrl.Attach(this, preview.m_Desc);
        AddCtrl(&preview.m_Ctrl);
    }
    AttachList(m_Conds);
    SetUpConditionList(m_Conds.m_Ctrl);
    FillEntryNames();
    if (m_Mode == kDataWindowCommonPalette || m_Mode == kDataWindowDefault) {
        EnableItem(IDC_INHERIT_KIND, false);
        EnableItem(IDC_INHERIT_ENTRY, false);
    }
    ShowItem(IDC_ITEM_UNUSED_BOX, false);
    ShowNavigation();
    // The order matters: values first, then the inherit groups, then the handlers. OnMarkMode and
    // OnGraphicKind look at whether their combo is enabled, which the groups have to settle
    // beforehand.
    UpdateCtrls();
    for (int i = 0; i < kItemBasicGroupCount; ++i) EnableInheritGroup(i);
    RunHandlers();
    // Draw returns at once until this is set, so the redraws requested by the handlers above cost
    // nothing and the first picture is painted by the call below.
    m_bReady = 1;
    Draw();
}

void cItemBasicPage::RunHandlers(unsigned short except) { RunStateHandlers(this, m_Handlers, except); }

// --- Handlers ---

void cItemBasicPage::Step(int step) {
    // When NavigateEntry reports no move, the selection and the control states are left alone.
    if (!NavigateEntry(&StageDoc.m_lpEditItem, &StageDoc.m_Picked, step, IDC_ENTRY_NO)) return;
    m_Conds.m_Ctrl.SelectOnly(0, 0);
    RunHandlers();
}

void cItemBasicPage::OnPrev() { Step(-1); }
void cItemBasicPage::OnNext() { Step(1); }

// With no source (0, or -1 for no selection) all boxes are cleared and locked. With a source the
// boxes become available and the entry combo is filled from that palette, but existing ticks are
// kept. Both branches finish by applying the inheritance.
void cItemBasicPage::OnSourceKind() {
    const long long source = ByteCombo(IDC_INHERIT_KIND).GetCurData();
    if (source <= 0) {
        EnableItem(IDC_INHERIT_ENTRY, false);
        for (int i = 0; i < kItemBasicGroupCount; ++i) {
            // The box is cleared before its group is evaluated, so that the fields it had blocked
            // become usable again.
            SetBoxChecked(kItemBasicGroups[i].box, false);
            EnableItem(kItemBasicGroups[i].box, false);
            EnableInheritGroup(i);
        }
        // No source: nothing is inherited, on the effect page either.
        for (int flag = 0; flag < cEdItem::kInheritFlags; ++flag) m_Work.m_bbInherit.At(flag) = 0;
        // This handler is itself a row of the table. Leaving it out prevents it from calling
        // itself without end.
        RunHandlers(IDC_INHERIT_KIND);
    } else {
        const bool fixed = m_Mode == kDataWindowCommonPalette || m_Mode == kDataWindowDefault;
        EnableItem(IDC_INHERIT_ENTRY, !fixed);
        for (int i = 0; i < kItemBasicGroupCount; ++i) EnableItem(kItemBasicGroups[i].box, true);
        TakeSourcePalette(static_cast<int>(source));
        FillEntryNames();
    }
    ApplyInheritNow();
}

void cItemBasicPage::OnSourceEntry() { ApplyInheritNow(); }

void cItemBasicPage::OnGraphicKind() {
    // The fields count as editable only while the sheet combo is enabled and its inherit box is
    // clear. Otherwise the ranges, values and the list button are left alone, so inherited values
    // are not clamped.
    FollowGraphicKind(ByteCombo(IDC_GRAPHIC_KIND), ShortEdit(IDC_GRAPHIC_FRAME), ShortEdit(IDC_GRAPHIC_NO), Button(IDC_GRAPHIC_LIST),
                      kFrameRanges, IsItemEnabled(IDC_GRAPHIC_KIND) && !IsBoxChecked(kItemGraphicBox));
    Draw();
}

void cItemBasicPage::OnRedraw() { Draw(); }

void cItemBasicPage::OnGraphicPicker() {
    PickGraphicNumber(this, ByteCombo(IDC_GRAPHIC_KIND), ShortEdit(IDC_GRAPHIC_NO), Button(IDC_GRAPHIC_LIST));
    Draw();
}

void cItemBasicPage::OnMarkMode() {
    // While the mark group is inherited the combo is disabled and this step is skipped. Without
    // the test, a mode other than 0 would enable the number and the list button again despite the
    // tick.
    if (IsItemEnabled(IDC_MARK_MODE)) FollowMarkMode(this, ByteCombo(IDC_MARK_MODE), IDC_MARK_NO, IDC_MARK_LIST);
    Draw();
}

void cItemBasicPage::OnMarkPicker() {
    PickMarkNumber(this, ShortEdit(IDC_MARK_NO), Button(IDC_MARK_LIST));
    Draw();
}

// --- Messages ---

void cItemBasicPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    // Filling controls can itself raise change notifications; they must not run handlers against a
    // half-loaded record.
    if (m_Loading) return;
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    // This check has to precede the base OnCommand and the list commands, since they could act on
    // the paste before it was refused.
    if (m_bReady && RefuseDistancePaste(m_Conds.m_Ctrl, id)) {
        // Nothing pasted and nothing changed: the selection back, no change notice.
        m_Conds.m_Ctrl.RestoreSelection();
        return;
    }
    cDialog::OnCommand(wParam, lParam);
    // The leading :: selects the free function, which the member of the same name would otherwise
    // hide. An inherit box is considered only when no table row took the command, and a handled
    // box click refreshes the dependent controls.
    if (!::RunHandlers(this, m_Handlers, wParam) && TakeInheritBoxClick(id, code)) {
        RunHandlers();
    }
    HandleConditionListCommand(this, m_Conds.m_Ctrl, id, code);
    OfferListCommands(this, wParam);
    EndPageCommand(this, wParam);
    Draw();
}

LRESULT cItemBasicPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int result = OnMessage(hwnd, message, wParam, lParam);
    // Checked after OnMessage, because handling the message can change either value, for example
    // while the window is being destroyed.
    if (m_hWnd && m_bReady) {
        if (RightClickReleased()) m_Conds.m_Ctrl.PopupAtCursor(this);
        switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_PAINT:
        case WM_DRAWITEM:
        case WM_SHOWWINDOW:
            Draw();
            break;
        default:
            break;
        }
    }
    return result;
}

void cItemBasicPage::Draw() {
    if (!m_bReady) return;
    // The values on screen, not the record's: what the user has typed shows at once.
    auto onScreen = [&](unsigned id) {
        cCtrlEditVal<short>& edit = ShortEdit(id);
        // Typed numbers can lie outside the range until the control corrects them. With a range of
        // 0 to 39, typing 75 previews frame 39 and leaves the edit text as it is.
        int v = edit.GetValue();
        if (v < edit.Min()) v = edit.Min();
        if (v > edit.Max()) v = edit.Max();
        return static_cast<int16_t>(v);
    };
    cEdItem shown;
    const long long kind = ByteCombo(IDC_GRAPHIC_KIND).GetCurData();
    const long long mark = ByteCombo(IDC_MARK_MODE).GetCurData();
    // A combo without a selection returns -1, which must not be cast to a byte (it would become
    // 255), so the record's value is used.
    shown.m_GraphicKind = kind < 0 ? m_Work.m_GraphicKind : static_cast<uint8_t>(kind);
    shown.m_Graphic = onScreen(IDC_GRAPHIC_NO);
    shown.m_Frame = onScreen(IDC_GRAPHIC_FRAME);
    shown.m_MarkMode = mark < 0 ? m_Work.m_MarkMode : static_cast<uint8_t>(mark);
    shown.m_MarkNo = onScreen(IDC_MARK_NO);
    for (cCtrlBitmapEntry& preview : m_Previews) {
        cCtrlBitmap& canvas = preview.m_Ctrl;
        // A preview whose window or back buffer does not exist yet is skipped, and the other one
        // is still drawn.
        if (!canvas.m_hWnd || canvas.Back().IsEmpty()) continue;
        canvas.Back().Fill(RGB(0, 0, 0));
        DrawItemCell(canvas.Back(), 0, 0, shown, 0);
        canvas.Present();
    }
}

// --- The window's protocol ---

void cItemBasicPage::OnSetActive() {
    // While this page was hidden, SyncPages may have replaced m_Work without touching any control.
    // The values, list rows, groups and handlers are therefore refreshed in the same order as at
    // start-up.
    UpdateCtrls();
    m_Conds.m_Ctrl.RedrawRows();
    for (int i = 0; i < kItemBasicGroupCount; ++i) EnableInheritGroup(i);
    RunHandlers();
    ShowNavigation();
    Draw();
}

void cItemBasicPage::OnKillActive() {
    // Storing comes first so that the other page receives what is on screen, not the values from
    // before the edit.
    StoreCtrls();
    if (m_lpWindow) m_lpWindow->SyncPages(&m_Work, m_PageIndex);
}

void cItemBasicPage::OnApply() { WriteBackEntry(kItemWriteBack, m_Mode, m_Work, m_PaletteCopy); }

void cItemBasicPage::OnPageDestroy() { EndEntryWindow(kItemWriteBack, m_Conds.m_Ctrl.Clipboard()); }
