/*
 * Edits the second half of an item: take type, size, sound, the above-head switch and the command
 * list. It starts from the basic page's working record and shares that page's palette copy, so
 * stepping on either page works on the same data. Commands are handled in one switch instead of a
 * handler table, followed by the list commands and a redraw. When the page is left, its controls
 * are stored and the record goes back to the basic page through the window.
 */
#include "entry_editors/item/item_effect_page.h"

#include "controls/logic/numbered_names.h"
#include "data/entry_names.h"
#include "entry_editors/item/item_basic_page.h"
#include "entry_editors/item/item_data_window.h"
#include "entry_editors/row_editors.h"
#include "flow_editors/command_services.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/cell_drawing.h"

namespace {

// Check boxes 1024..1028 on inherit flags 8..12 and the items each disables.
const cInheritGroup kItemEffectGroups[] = {
    {1024, 8, {IDC_ITEM_GIANT}},
    {1025, 9, {IDC_ITEM_TAKE_TYPE}},
    {1026, 10, {IDC_ITEM_ABOVE_HEAD}},
    {1027, 11, {IDC_ITEM_SOUND}},
    {1028, 12, {IDC_ITEM_EFFECT_INSERT, IDC_ITEM_EFFECT_EDIT, IDC_ITEM_EFFECT_DELETE, IDC_ITEM_EFFECT_LIST}},
};
// Must match the rows of kItemEffectGroups; it also gives the index of the extra check box in
// Bind.
constexpr int kItemEffectGroupCount = 5;

}  // namespace

cItemEffectPage::cItemEffectPage(cWindow* parent, cWindowManager* manager, cItemDataWindow* window)
    : cEntryPageOf<cEdItem>(IDD_ITEM_EFFECT, parent, manager, window, 1) {
    m_Groups.assign(std::begin(kItemEffectGroups), std::end(kItemEffectGroups));
    // The pointer refers to a member of the basic page, so that page has to exist before this one
    // and outlive its use.
    if (window && window->m_lpBasic && StepsThroughPalette()) m_lpPalette = &window->m_lpBasic->m_PaletteCopy;
    // The basic page's working record is preferred because it is the copy being edited; the stage
    // document's item serves only when there is no such page.
    LoadRecord(window && window->m_lpBasic ? &window->m_lpBasic->m_Work : StageDoc.m_lpEditItem);
}

void cItemEffectPage::Bind() {
    cEdItem& w = m_Work;
    m_ByteCombos.Resize(2);
    m_ByteCombos.At(0).m_Desc.Init(IDC_ITEM_TAKE_TYPE, &w.m_TakeType, ItemTakeTypeNames, 0);
    m_ByteCombos.At(1).m_Desc.Init(IDC_ITEM_GIANT, &w.m_Giant, GiantNames, kGiantOffset);
    m_ShortCombos.Resize(1);
    m_ShortCombos.At(0).m_Desc.Init(IDC_ITEM_SOUND, &w.m_Sound, &m_SoundNames, 0);
    m_ShortCombos.At(0).m_Desc.keep = KeepWhileStandsIn(kTableSound, 2, 0, true);
    m_Checks.Resize(kItemEffectGroupCount + 1);
    for (int i = 0; i < kItemEffectGroupCount; ++i) m_Checks.At(i).m_Desc.Init(kItemEffectGroups[i].box, &w.m_bbInherit.At(kItemEffectGroups[i].flag));
    // Index 5, after the five inherit boxes at 0 to 4.
    m_Checks.At(kItemEffectGroupCount).m_Desc.Init(IDC_ITEM_ABOVE_HEAD, &w.m_bAboveHead);
    const unsigned buttons[] = {IDC_ENTRY_PREV, IDC_ENTRY_NEXT, IDC_ITEM_EFFECT_INSERT, IDC_ITEM_EFFECT_EDIT,
                                IDC_ITEM_EFFECT_DELETE};
    m_Buttons.Resize(sizeof buttons / sizeof buttons[0]);
    for (size_t i = 0; i < sizeof buttons / sizeof buttons[0]; ++i) m_Buttons.At(i).m_Desc.Init(buttons[i]);
    m_Labels.Resize(1);
    m_Labels.At(0).m_Desc.Init(IDC_ENTRY_NO);
    m_Preview.m_Desc.Init(IDC_ENTRY_PREVIEW, 32, 32);
    m_Commands.m_Desc.Init(IDC_ITEM_EFFECT_LIST, nullptr, &w.m_Commands, nullptr, 1, &ItemCommandRow, 0, 0, 999, 0, 1, 0);
}

void cItemEffectPage::LoadRecord(const cEdItem* record) {
    if (!record) return;
    m_Work = *record;
    // The size is settled before Bind, which stores addresses of flags 8 to 12.
    if (m_Work.m_bbInherit.Size() != static_cast<unsigned>(cEdItem::kInheritFlags))
        m_Work.m_bbInherit.Resize(cEdItem::kInheritFlags, 0);
    // The names are rebuilt on each load, ahead of the rebinding that shows them, since the sound
    // combo's descriptor points at m_SoundNames.
    FillNumberedNames(m_SoundNames, Database.m_Sound, "なし", 0, 2, 0);
    Bind();
    if (m_hWnd) {
        cLoading loading(this);
        RebindCtrls(m_ByteCombos);
        RebindCtrls(m_ShortCombos);
        RebindCtrls(m_Checks);
        RebindList(m_Commands);
    }
}

void cItemEffectPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cLoading loading(this);
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_ByteCombos);
    AttachCtrls(m_ShortCombos);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Buttons);
    AttachCtrls(m_Labels);
    m_Preview.m_Ctrl.Attach(this, m_Preview.m_Desc);
    AddCtrl(&m_Preview.m_Ctrl);
    AttachList(m_Commands);
    CommandList().SetAccelIdsDirect(IDA_LIST1_VARIABLE, ID_LIST1_CUT, ID_LIST1_COPY, ID_LIST1_PASTE, 0, 0, 0,
                                    ID_LIST1_DELETE);
    CommandList().LoadPopupMenuDirect(IDM_LIST1_VARIABLE, ID_LIST1_POPUP_CUT, ID_LIST1_POPUP_COPY,
                                      ID_LIST1_POPUP_PASTE, 0, 0, 0, ID_LIST1_POPUP_DELETE);
    // The clipboard comes from the stage document and returns there in OnPageDestroy, so commands
    // copied in one item window can be pasted in a later one.
    CommandList().Clipboard() = StageDoc.m_ClipItemCommands.Std();
    ShowNavigation();
    UpdateCtrls();
    CommandList().SelectOnly(0, 1);
    for (int i = 0; i < kItemEffectGroupCount; ++i) EnableInheritGroup(i);
    RunEnableRules();
    m_bReady = 1;
    Draw();
}

// The source kind is read from m_Work because its combo is on the basic page. With kind 0 there is
// nothing to inherit from, so the boxes are greyed.
void cItemEffectPage::RunEnableRules() {
    const bool source = m_Work.m_InheritKind != 0;
    for (const cInheritGroup& g : kItemEffectGroups) EnableItem(g.box, source);
}

void cItemEffectPage::Step(int step) {
    // After a successful move everything on screen belongs to another item, so values, groups and
    // box states are renewed in that order.
    if (!NavigateEntry(&StageDoc.m_lpEditItem, &StageDoc.m_Picked, step, IDC_ENTRY_NO)) return;
    CommandList().SelectOnly(0, 1);
    UpdateCtrls();
    for (int i = 0; i < kItemEffectGroupCount; ++i) EnableInheritGroup(i);
    RunEnableRules();
}

void cItemEffectPage::InsertCommand() {
    cCtrlList<cEdCommand>& list = CommandList();
    // LB_GETSELCOUNT gives 0 when nothing is selected and LB_ERR (-1) for a single-selection list;
    // both end here, so inserting needs a selected row.
    if (!list.m_hWnd || SendMessageA(list.m_hWnd, LB_GETSELCOUNT, 0, 0) <= 0) return;
    InsertAndEditRow(this, list, EntryRowEditors.itemCommand, 0);
}

void cItemEffectPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    // Besides loading, anything that arrives before OnInitDialog has finished is dropped.
    if (m_Loading || !m_bReady) return;
    cDialog::OnCommand(wParam, lParam);
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    const bool click = code == BN_CLICKED;
    cCtrlList<cEdCommand>& list = CommandList();
    const int group = GroupOfBox(id);
    if (group >= 0 && click) {
        // Ticking a box pulls in the source's values at once. Clearing it keeps the present values
        // and only makes the fields editable.
        if (IsBoxChecked(id)) ApplyInheritNow();
        EnableInheritGroup(group);
        RunEnableRules();
    }
    switch (id) {
    case IDC_ENTRY_PREV:
        if (click) Step(-1);
        break;
    case IDC_ENTRY_NEXT:
        if (click) Step(1);
        break;
    case IDC_ITEM_SOUND:
        // Only a new choice by the user plays the sound, and not while the combo shows a kept
        // value.
        if (code == CBN_SELCHANGE && !m_ShortCombos.At(0).m_Ctrl.ShowsKept()) PlaySelectedSound(m_hWnd, m_ShortCombos, IDC_ITEM_SOUND);
        break;
    case IDC_ITEM_EFFECT_INSERT:
    case ID_LIST1_POPUP_INSERT:  // "新規挿入"
    case ID_LIST1_INSERT:        // Ctrl+I
        // Only the button needs the click test. Its other notifications must not insert, whereas
        // an accelerator arrives with code 1 and would fail a comparison with BN_CLICKED, which is
        // 0.
        if (id != IDC_ITEM_EFFECT_INSERT || click) InsertCommand();
        break;
    case IDC_ITEM_EFFECT_EDIT:
        if (click) EditCurrentRow(this, list, EntryRowEditors.itemCommand, 0);
        break;
    case IDC_ITEM_EFFECT_DELETE:
        if (click && list.GetCurIndex() >= 0) list.Delete(-1, 0);
        break;
    case IDC_ITEM_EFFECT_LIST:
        if (code == LBN_SELCHANGE) list.OnSelChange();
        else if (code == LBN_DBLCLK) EditCurrentRow(this, list, EntryRowEditors.itemCommand, 0);
        break;
    default:
        break;
    }
    OfferListCommands(this, wParam);
    EndPageCommand(this, wParam);
    Draw();
}

LRESULT cItemEffectPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int result = OnMessage(hwnd, message, wParam, lParam);
    if (m_hWnd && m_bReady) {
        if (RightClickReleased()) CommandList().PopupAtCursor(this);
        // WM_COMMAND is absent here because OnCommand ends with its own Draw.
        if (message == WM_PAINT || message == WM_DRAWITEM || message == WM_SHOWWINDOW) Draw();
    }
    return result;
}

void cItemEffectPage::Draw() {
    if (!m_bReady) return;
    cCtrlBitmap& canvas = m_Preview.m_Ctrl;
    if (!canvas.m_hWnd || canvas.Back().IsEmpty()) return;
    canvas.Back().Fill(RGB(0, 0, 0));
    // The record is drawn directly, since the graphic and mark controls are not on this page and
    // m_Work already holds their values from the last sync.
    DrawItemCell(canvas.Back(), 0, 0, m_Work, 0);
    canvas.Present();
}

// --- The window's protocol ---

void cItemEffectPage::OnSetActive() {
    // SyncPages changes only m_Work, so edits made on the basic page, including a new source kind,
    // reach the controls here.
    UpdateCtrls();
    CommandList().RedrawRows();
    for (int i = 0; i < kItemEffectGroupCount; ++i) EnableInheritGroup(i);
    RunEnableRules();
    ShowNavigation();
    Draw();
}

void cItemEffectPage::OnKillActive() {
    // The controls are stored before the copy is passed on, otherwise the basic page would receive
    // outdated values.
    StoreCtrls();
    if (m_lpWindow) m_lpWindow->SyncPages(&m_Work, m_PageIndex);
}

void cItemEffectPage::OnPageDestroy() { StageDoc.m_ClipItemCommands.Std() = CommandList().Clipboard(); }
