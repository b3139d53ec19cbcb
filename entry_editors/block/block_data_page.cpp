/*
 * Runs the dialog page on which one block is edited as a working copy, m_Work. Bind ties each
 * control to a field of that copy, LoadRecord swaps in another block and rebinds, and OnInitDialog
 * attaches the controls once the dialog exists. Commands then pass through OnCommand to the
 * handler table, whose handlers enable, refill or limit the controls that depend on the changed
 * one. m_Loading blocks commands while controls are being filled, and m_bReady holds back drawing
 * until setup is done. Nothing goes back to the block's owner before OnApply.
 */
#include "entry_editors/block/block_data_page.h"

#include "common/win/message_box.h"
#include "data/condition_names.h"
#include "data/entry_names.h"
#include "entry_editors/block/block_data_window.h"
#include "entry_editors/graphic_fields.h"
#include "entry_editors/pickers/graphic_cell_picker.h"
#include "entry_editors/entry_write_back.h"
#include "entry_editors/row_editors.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/cell_drawing.h"
#include "stage_editor/stage_edit_window.h"

// Indexed by the stored action value. OnAction limits that value to 0..5 before the lookup, so
// another action needs a row here and a wider limit there.
const cBlockActionX BlockActionX[6] = {
    {0, 0, 0},      // "なし"
    {1, 20, 7},     // "ジャンプ X=高さ(hbl)"
    {0, 0, 0},      // "ジャンプ禁止"
    {0, 500, 200},  // "移動速度変更 X=％"
    {1, 200, 30},   // "左移動 X=移動速度"
    {1, 200, 30},   // "右移動 X=移動速度"
};

namespace {

// Check boxes 1024..1034 on inherit flags 0..10 and the items each disables.
const cInheritGroup kBlockDataGroups[] = {
    {1024, 0, {IDC_ENTRY_NAME}},
    {1025, 1, {IDC_APPEAR_LIST, IDC_APPEAR_INSERT, IDC_APPEAR_EDIT, IDC_APPEAR_DELETE, IDC_APPEAR_JUDGE, IDC_APPEAR_ONCE}},
    {1026, 2, {IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_GRAPHIC_LIST, IDC_GRAPHIC_FRAME}},
    {1027, 3, {IDC_BLOCK_FRONT}},
    {1028, 4, {IDC_GRAPHIC_TRANSPARENT}},
    {1029, 5, {IDC_MARK_MODE, IDC_MARK_NO, IDC_MARK_LIST}},
    {1030, 6, {IDC_BLOCK_TYPE}},
    {1031, 7, {IDC_BLOCK_FACTION}},
    {1032, 8, {IDC_BLOCK_ACTION, IDC_BLOCK_ACTION_X}},
    {1033, 9, {IDC_BLOCK_ITEM_KIND, IDC_BLOCK_ITEM}},
    {1034, 10, {IDC_BLOCK_SUMMON_LOCK}},
};
// Has to equal the number of rows in kBlockDataGroups: it bounds the loops over that table and
// sets where the three other check boxes start in m_Checks.
constexpr int kBlockDataGroupCount = 11;

// The invalid faction's positions: "なし" stores 255, then the factions 0..7.
const CheckedVector<unsigned char>& FactionValues() {
    // Built once on the first call and kept, because Bind stores its address in a combo
    // description. Row 0 stands for 255, row 1 for faction 0 and row 8 for faction 7.
    static const CheckedVector<unsigned char> values = [] {
        CheckedVector<unsigned char> v;
        v.PushBack(255);
        for (unsigned char f = 0; f < 8; ++f) v.PushBack(f);
        return v;
    }();
    return values;
}

const std::string* ItemSourceRows(int mode) {
    return mode == kDataWindowCell || mode == kDataWindowStagePalette ? ItemPaletteNames : ItemPaletteNamesCommon;
}

}  // namespace

cBlockDataPage::cBlockDataPage(cWindow* parent, cWindowManager* manager, cBlockDataWindow* window)
    : cEntryPageOf<cEdBlock>(IDD_BLOCK_DATA, parent, manager, window, 0) {
    m_Groups.assign(std::begin(kBlockDataGroups), std::end(kBlockDataGroups));
    // -1 tells OnAction that no action has been seen yet, so it keeps the block's own X instead of
    // putting in a default.
    m_RememberedAction = -1;
    if (StepsThroughPalette()) {
        // Stepping works on a copy of the palette, which OnApply later hands to WriteBackEntry. In
        // modes that do not step, the copy stays empty.
        m_PaletteCopy = m_Mode == kDataWindowStagePalette ? Stage.m_BlockPalette : CommonPalette.m_Blocks;
        // This points into the page itself, so the page must stay at one address while the pointer
        // is in use.
        m_lpPalette = &m_PaletteCopy;
    }
    using P = cBlockDataPage;
    m_Handlers.PushBack({kCtrlButton, IDC_ENTRY_PREV, &P::OnPrev});
    m_Handlers.PushBack({kCtrlButton, IDC_ENTRY_NEXT, &P::OnNext});
    // The state handlers run in table order. The source kind stands ahead of the graphic, mark,
    // action and item rows because it enables or disables their groups, and those handlers ask
    // whether their combo is enabled.
    m_Handlers.PushBack({kCtrlCombo, IDC_INHERIT_KIND, &P::OnSourceKind});
    m_Handlers.PushBack({kCtrlCombo, IDC_INHERIT_ENTRY, &P::OnSourceEntry});
    m_Handlers.PushBack({kCtrlCombo, IDC_GRAPHIC_KIND, &P::OnGraphicKind});
    m_Handlers.PushBack({kCtrlEditVal, IDC_GRAPHIC_NO, &P::OnRedraw});
    m_Handlers.PushBack({kCtrlButton, IDC_GRAPHIC_LIST, &P::OnGraphicPicker});
    m_Handlers.PushBack({kCtrlEditVal, IDC_GRAPHIC_FRAME, &P::OnRedraw});
    m_Handlers.PushBack({kCtrlCombo, IDC_MARK_MODE, &P::OnMarkMode});
    m_Handlers.PushBack({kCtrlEditVal, IDC_MARK_NO, &P::OnRedraw});
    m_Handlers.PushBack({kCtrlButton, IDC_MARK_LIST, &P::OnMarkPicker});
    m_Handlers.PushBack({kCtrlCombo, IDC_BLOCK_ACTION, &P::OnAction});
    m_Handlers.PushBack({kCtrlCombo, IDC_BLOCK_ITEM_KIND, &P::OnItemSource});
    // Has no work of its own, but the row makes the table claim the command, so OnCommand does not
    // go on to try it as an inherit box.
    m_Handlers.PushBack({kCtrlCombo, IDC_BLOCK_ITEM, &P::OnNothing});
    LoadRecord(StageDoc.m_lpEditBlock);
}

// Descriptions hold raw pointers into m_Work, so this has to run again whenever m_Work is
// replaced. The array sizes are the same on each call, as LoadRecord also comes here while the
// controls are attached.
void cBlockDataPage::Bind() {
    cEdBlock& w = m_Work;
    m_ByteCombos.Resize(9);
    m_ByteCombos.At(0).m_Desc.Init(IDC_INHERIT_KIND, &w.m_InheritKind, InheritSourceRows(m_Mode), 0);
    m_ByteCombos.At(1).m_Desc.Init(IDC_APPEAR_JUDGE, &w.m_CondJudge, CondJudgeNames, 0);
    m_ByteCombos.At(2).m_Desc.Init(IDC_GRAPHIC_KIND, &w.m_GraphicKind, GraphicKindNames, 0);
    m_ByteCombos.At(3).m_Desc.Init(IDC_GRAPHIC_TRANSPARENT, &w.m_bTransparent, OnOffNames, 0);
    m_ByteCombos.At(4).m_Desc.Init(IDC_MARK_MODE, &w.m_MarkMode, MarkModeNames, 0);
    m_ByteCombos.At(5).m_Desc.Init(IDC_BLOCK_TYPE, &w.m_BlockType, BlockTypeNames, 0);
    m_ByteCombos.At(6).m_Desc.Init(IDC_BLOCK_FACTION, &w.m_InvalidFaction, InvalidFactionNames, 0);
    // The stored faction is not the row number, so the combo translates through this table in
    // place of the plain position.
    m_ByteCombos.At(6).m_Desc.conversion = &FactionValues();
    m_ByteCombos.At(7).m_Desc.Init(IDC_BLOCK_ACTION, &w.m_Action, BlockActionNames, 0);
    m_ByteCombos.At(8).m_Desc.Init(IDC_BLOCK_ITEM_KIND, &w.m_ItemPalette, ItemSourceRows(m_Mode), 0);
    m_ShortCombos.Resize(2);
    // The combo keeps the address of m_EntryNames. FillEntryNames therefore assigns new rows to
    // that same vector; the item combo below relies on m_ItemNames in the same way.
    m_ShortCombos.At(0).m_Desc.Init(IDC_INHERIT_ENTRY, &w.m_InheritIndex, &m_EntryNames, 1);
    m_ShortCombos.At(1).m_Desc.Init(IDC_BLOCK_ITEM, &w.m_ItemIndex, &m_ItemNames, 1);
    m_Checks.Resize(kBlockDataGroupCount + 3);
    // These are addresses of vector elements, which can move when m_bbInherit is assigned or
    // resized. LoadRecord settles its size before calling Bind for that reason.
    for (int i = 0; i < kBlockDataGroupCount; ++i) m_Checks.At(i).m_Desc.Init(kBlockDataGroups[i].box, &w.m_bbInherit.At(kBlockDataGroups[i].flag));
    m_Checks.At(kBlockDataGroupCount).m_Desc.Init(IDC_APPEAR_ONCE, &w.m_bLatch);
    m_Checks.At(kBlockDataGroupCount + 1).m_Desc.Init(IDC_BLOCK_FRONT, &w.m_bFront);
    m_Checks.At(kBlockDataGroupCount + 2).m_Desc.Init(IDC_BLOCK_SUMMON_LOCK, &w.m_bSummonLock);
    m_Texts.Resize(1);
    m_Texts.At(0).m_Desc.Init(IDC_ENTRY_NAME, &w.m_Name, 20, 1);
    m_ShortEdits.Resize(3);
    m_ShortEdits.At(0).m_Desc.Init(IDC_GRAPHIC_NO, &w.m_Graphic, 1, 119, IDC_GRAPHIC_NO_SPIN, 1);
    m_ShortEdits.At(1).m_Desc.Init(IDC_GRAPHIC_FRAME, &w.m_Frame, 0, 999, IDC_GRAPHIC_FRAME_SPIN, 1);
    m_ShortEdits.At(2).m_Desc.Init(IDC_MARK_NO, &w.m_MarkNo, 0, 119, IDC_MARK_NO_SPIN, 1);
    m_IntEdits.Resize(1);
    m_IntEdits.At(0).m_Desc.Init(IDC_BLOCK_ACTION_X, &w.m_ActionX, -999, 999, IDC_BLOCK_ACTION_X_SPIN, 1);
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

void cBlockDataPage::LoadRecord(const cEdBlock* record) {
    // A null record leaves the present working copy and its bindings untouched.
    if (!record) return;
    m_Work = *record;
    // Bind takes the address of each of the eleven flags, so a record with another number of them
    // is brought to the full count first.
    if (m_Work.m_bbInherit.Size() != static_cast<unsigned>(cEdBlock::kInheritFlags))
        m_Work.m_bbInherit.Resize(cEdBlock::kInheritFlags, 0);
    Bind();
    FillEntryNames();
    if (m_hWnd) {
        // Refilling controls can send change notices; OnCommand ignores commands while the page is
        // loading, so no handler runs on half-bound controls.
        cLoading loading(this);
        RebindCtrls(m_ByteCombos);
        RebindCtrls(m_ShortCombos);
        RebindCtrls(m_Checks);
        RebindCtrls(m_Texts);
        RebindCtrls(m_ShortEdits);
        RebindCtrls(m_IntEdits);
        RebindList(m_Conds);
        FillEntryNames();
    }
}

// Kind 1 takes the common palette and kind 2 the stage's. For other values the old rows stay as
// they are, and the source handlers disable the combo when nothing is chosen. The choice follows
// m_Work, not the combo on screen, so m_Work must be up to date before the call.
void cBlockDataPage::FillEntryNames() {
    const CheckedVector<cEdBlock>* blocks = m_Work.m_InheritKind == 1   ? &CommonPalette.m_Blocks
                                            : m_Work.m_InheritKind == 2 ? &Stage.m_BlockPalette
                                                                        : nullptr;
    const CheckedVector<cEdItem>* items = m_Work.m_ItemPalette == 1   ? &CommonPalette.m_Items
                                          : m_Work.m_ItemPalette == 2 ? &Stage.m_ItemPalette
                                                                      : nullptr;
    CheckedVector<std::string> rows;
    if (blocks) {
        MakeNumberedNames(rows, *blocks, [](const cEdBlock& b) { return b.m_Name.c_str(); });
        m_EntryNames = rows.Std();
        // The last argument tells whether a window exists, since this also runs from LoadRecord
        // before the dialog is created.
        FillPaletteEntryCombo(m_ShortCombos.At(0), m_Work.m_InheritKind, &m_EntryNames, m_hWnd != nullptr);
    }
    if (items) {
        MakeNumberedNames(rows, *items, [](const cEdItem& i) { return i.m_Name.c_str(); });
        m_ItemNames = rows.Std();
        FillPaletteEntryCombo(m_ShortCombos.At(1), m_Work.m_ItemPalette, &m_ItemNames, m_hWnd != nullptr);
    }
}

// An id missing from the array gives the first entry rather than an error, so a mistyped id
// quietly acts on the inheritance kind. ShortEdit and Button fall back in the same way, and all
// three need Bind to have filled their arrays.
cCtrlCombo<unsigned char>& cBlockDataPage::ByteCombo(unsigned id) {
    auto* e = FindCtrl(m_ByteCombos, id);
    return e ? e->m_Ctrl : m_ByteCombos.At(0).m_Ctrl;
}

cCtrlEditVal<short>& cBlockDataPage::ShortEdit(unsigned id) {
    auto* e = FindCtrl(m_ShortEdits, id);
    return e ? e->m_Ctrl : m_ShortEdits.At(0).m_Ctrl;
}

cCtrlButton& cBlockDataPage::Button(unsigned id) {
    auto* e = FindCtrl(m_Buttons, id);
    return e ? e->m_Ctrl : m_Buttons.At(0).m_Ctrl;
}

void cBlockDataPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cLoading loading(this);
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_ByteCombos);
    AttachCtrls(m_ShortCombos);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Texts);
    AttachCtrls(m_ShortEdits);
    AttachCtrls(m_IntEdits);
    AttachCtrls(m_Buttons);
    AttachCtrls(m_Labels);
    for (cCtrlBitmapEntry& preview : m_Previews) {
        preview.m_Ctrl.Attach(this, preview.m_Desc);
        AddCtrl(&preview.m_Ctrl);
    }
    AttachList(m_Conds);
    SetUpConditionList(m_Conds.m_Ctrl);
    FillEntryNames();
    // In these modes the inheritance source cannot be changed. OnSourceKind repeats the test so
    // that it does not enable the entry combo again.
    if (m_Mode == kDataWindowCommonPalette || m_Mode == kDataWindowDefault) {
        EnableItem(IDC_INHERIT_KIND, false);
        EnableItem(IDC_INHERIT_ENTRY, false);
    }
    ShowNavigation();
    UpdateCtrls();
    // The groups come before the handlers, because several handlers do nothing or act differently
    // when their combo is disabled by inheritance.
    for (int i = 0; i < kBlockDataGroupCount; ++i) EnableInheritGroup(i);
    RunHandlers();
    // Draw returns at once until this is set, so it has to come before the first Draw and after
    // the controls are attached and filled.
    m_bReady = 1;
    Draw();
}

void cBlockDataPage::RunHandlers(unsigned short except) { RunStateHandlers(this, m_Handlers, except); }

// --- Handlers ---

void cBlockDataPage::Step(int step) {
    if (!NavigateEntry(&StageDoc.m_lpEditBlock, &StageDoc.m_Picked, step, IDC_ENTRY_NO)) return;
    // Without this, stepping from a block with action 1 to one with action 4 would look like a new
    // choice in OnAction and replace the stored X with the default 30.
    m_RememberedAction = -1;
    m_Conds.m_Ctrl.SelectOnly(0, 0);
    RunHandlers();
}

void cBlockDataPage::OnPrev() { Step(-1); }
void cBlockDataPage::OnNext() { Step(1); }

// Without a source nothing can be inherited, so all eleven boxes are cleared and locked and their
// groups updated. With a source the boxes are unlocked and the entry names come from the chosen
// palette.
void cBlockDataPage::OnSourceKind() {
    const long long source = ByteCombo(IDC_INHERIT_KIND).GetCurData();
    if (source <= 0) {
        EnableItem(IDC_INHERIT_ENTRY, false);
        for (int i = 0; i < kBlockDataGroupCount; ++i) {
            SetBoxChecked(kBlockDataGroups[i].box, false);
            EnableItem(kBlockDataGroups[i].box, false);
            EnableInheritGroup(i);
        }
        // The updated groups need their finer states set again, such as the X field of an action
        // without X. This handler leaves itself out, or it would call itself without end.
        RunHandlers(IDC_INHERIT_KIND);
    } else {
        const bool fixed = m_Mode == kDataWindowCommonPalette || m_Mode == kDataWindowDefault;
        EnableItem(IDC_INHERIT_ENTRY, !fixed);
        for (int i = 0; i < kBlockDataGroupCount; ++i) EnableItem(kBlockDataGroups[i].box, true);
        TakeSourcePalette(static_cast<int>(source));
        FillEntryNames();
    }
    ApplyInheritNow();
}

void cBlockDataPage::OnSourceEntry() { ApplyInheritNow(); }

void cBlockDataPage::OnGraphicKind() {
    FollowGraphicKind(ByteCombo(IDC_GRAPHIC_KIND), ShortEdit(IDC_GRAPHIC_FRAME), ShortEdit(IDC_GRAPHIC_NO), Button(IDC_GRAPHIC_LIST),
                      kFrameRanges, IsItemEnabled(IDC_GRAPHIC_KIND));
    Draw();
}

void cBlockDataPage::OnRedraw() { Draw(); }

void cBlockDataPage::OnGraphicPicker() {
    PickGraphicNumber(this, ByteCombo(IDC_GRAPHIC_KIND), ShortEdit(IDC_GRAPHIC_NO), Button(IDC_GRAPHIC_LIST));
    Draw();
}

void cBlockDataPage::OnMarkMode() {
    if (IsItemEnabled(IDC_MARK_MODE)) FollowMarkMode(this, ByteCombo(IDC_MARK_MODE), IDC_MARK_NO, IDC_MARK_LIST);
    Draw();
}

void cBlockDataPage::OnMarkPicker() {
    PickMarkNumber(this, ShortEdit(IDC_MARK_NO), Button(IDC_MARK_LIST));
    Draw();
}

// Leaves at once when the action is inherited, since the Enable call below would otherwise unlock
// the X field of a disabled group.
void cBlockDataPage::OnAction() {
    if (!IsItemEnabled(IDC_BLOCK_ACTION)) return;
    long long action = ByteCombo(IDC_BLOCK_ACTION).GetCurData();
    // Also covers a negative result from a combo without a selection; the value indexes a six-row
    // table.
    if (action < 0 || action > 5) action = 0;
    const cBlockActionX& x = BlockActionX[action];
    cCtrlEditVal<int>& edit = m_IntEdits.At(0).m_Ctrl;
    edit.Enable(x.min == 0 && x.max == 0 ? 0 : 1);
    edit.SetRange(x.min, x.max);
    // Only a real change of action brings in the default: going from 0 to 1 sets the range 1..20
    // and the value 7. On the first run after loading, or when the action is the same, the present
    // value stays, shown within the range.
    if (m_RememberedAction != -1 && m_RememberedAction != action) edit.SetValue(x.def);
    else edit.ShowInRange();
    m_RememberedAction = static_cast<int>(action);
}

void cBlockDataPage::OnItemSource() {
    if (!IsItemEnabled(IDC_BLOCK_ITEM_KIND)) return;
    const long long source = ByteCombo(IDC_BLOCK_ITEM_KIND).GetCurData();
    if (source <= 0) {
        EnableItem(IDC_BLOCK_ITEM, false);
        return;
    }
    EnableItem(IDC_BLOCK_ITEM, true);
    // FillEntryNames picks the palette by this field, so it is set before the call.
    m_Work.m_ItemPalette = static_cast<uint8_t>(source);
    FillEntryNames();
}

// --- Messages ---

void cBlockDataPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    // Commands sent by the page's own filling of controls end here.
    if (m_Loading) return;
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_bReady && ::RefuseDistancePaste(m_Conds.m_Ctrl, id)) {
        // Nothing pasted and nothing changed: the selection back, no change notice.
        for (int i = 0; i < CtrlCount(); ++i)
            if (cCtrl* ctrl = CtrlAt(i); ctrl && ctrl->m_Type == kCtrlList) ctrl->RestoreSelection();
        return;
    }
    cDialog::OnCommand(wParam, lParam);
    // The leading :: is needed because the member RunHandlers hides the free function. An inherit
    // box is tried only if no table row took the command; its click changes which groups are
    // enabled, so all state handlers follow.
    if (!::RunHandlers(this, m_Handlers, wParam) && TakeInheritBoxClick(id, code)) {
        RunHandlers();
    }
    HandleConditionListCommand(this, m_Conds.m_Ctrl, id, code);
    OfferListCommands(this, wParam);
    EndPageCommand(this, wParam);
    Draw();
}

LRESULT cBlockDataPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int result = OnMessage(hwnd, message, wParam, lParam);
    // The window is tested after the message was handled, because handling it may have destroyed
    // the window.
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

void cBlockDataPage::Draw() {
    if (!m_bReady) return;
    // The values on screen, not the record's: what the user has typed shows at once.
    auto onScreen = [&](unsigned id) {
        // Typed text can lie outside the range for a while. With the range 1..119, a typed 500 is
        // drawn as 119, and the edit itself is not altered.
        cCtrlEditVal<short>& edit = ShortEdit(id);
        int v = edit.GetValue();
        if (v < edit.Min()) v = edit.Min();
        if (v > edit.Max()) v = edit.Max();
        return v;
    };
    // A negative result means no selection; the drawing below then falls back to the kind or mark
    // mode in m_Work.
    const long long kind = ByteCombo(IDC_GRAPHIC_KIND).GetCurData();
    const long long mark = ByteCombo(IDC_MARK_MODE).GetCurData();
    const int number = onScreen(IDC_GRAPHIC_NO), frame = onScreen(IDC_GRAPHIC_FRAME), markNo = onScreen(IDC_MARK_NO);
    for (cCtrlBitmapEntry& preview : m_Previews) {
        cCtrlBitmap& canvas = preview.m_Ctrl;
        // A preview without a window or a back buffer is skipped, and the other one is still
        // drawn.
        if (!canvas.m_hWnd || canvas.Back().IsEmpty()) continue;
        canvas.Back().Fill(RGB(0, 0, 0));
        DrawCell(canvas.Back(), 0, 0, kCellBlock, kind < 0 ? m_Work.m_GraphicKind : static_cast<int>(kind), number, frame,
                 nullptr, mark < 0 ? m_Work.m_MarkMode : static_cast<int>(mark), markNo, 0);
        canvas.Present();
    }
}

// --- The window's protocol ---

void cBlockDataPage::OnSetActive() {
    // Comes before RunHandlers, because the handlers read the combos and not the record.
    UpdateCtrls();
    m_Conds.m_Ctrl.RedrawRows();
    RunHandlers();
    ShowNavigation();
    Draw();
}

void cBlockDataPage::OnKillActive() {
    if (m_lpWindow) m_lpWindow->SyncPages(&m_Work, m_PageIndex);
}

// Passes the mode along with both the block and the palette copy, as the mode decides where the
// result is stored.
void cBlockDataPage::OnApply() { WriteBackEntry(kBlockWriteBack, m_Mode, m_Work, m_PaletteCopy); }

void cBlockDataPage::OnPageDestroy() { EndEntryWindow(kBlockWriteBack, m_Conds.m_Ctrl.Clipboard()); }
