/*
 * Edits the flows of a chara entry, either as a page of the data window's sheet or as a popup of
 * its own over a bare list of flows. Data sits in three levels: m_Work is the record, m_FlowWork
 * the rows of the flow list, and m_Flow the one flow that the combos, the check boxes and the
 * three inner lists are bound to. Edits climb back through StoreFlow and StoreAll, and
 * ShowCurrentFlow brings m_Flow to the screen. BindControls has to succeed before the window
 * opens, since an unbound page attaches no controls and ignores its messages.
 */
#include "entry_editors/flow/flow_page.h"

#include <cstring>
#include <vector>

#include "data/condition_names.h"
#include "data/flow_names.h"
#include "entry_editors/chara/chara_basic_page.h"
#include "entry_editors/chara/chara_data_window.h"
#include "entry_editors/chara/chara_preview.h"
#include "entry_editors/logic/flow_row_text.h"
#include "entry_editors/row_editors.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {

constexpr int kFlowInheritFlag = 36;

// Disabled while the flows are inherited.
const unsigned short kInheritGroup[] = {
    IDC_FLOW_INSERT, IDC_FLOW_DELETE, IDC_FLOW_LIST, IDC_FLOW_TRIGGER, IDC_FLOW_GROUP, IDC_FLOW_ID,
    IDC_FLOW_TEST_ONLY, IDC_FLOW_COND_INSERT, IDC_FLOW_COND_EDIT, IDC_FLOW_COND_DELETE, IDC_FLOW_COND_LIST,
    IDC_FLOW_JUDGE, IDC_FLOW_ONCE, IDC_FLOW_KEY_INSERT, IDC_FLOW_KEY_EDIT, IDC_FLOW_KEY_DELETE, IDC_FLOW_KEY_LIST,
    IDC_FLOW_EASE, IDC_FLOW_REPEAT, IDC_FLOW_CMD_INSERT, IDC_FLOW_CMD_EDIT, IDC_FLOW_CMD_DELETE, IDC_FLOW_CMD_LIST,
};

// Combos by position in m_Combos.
enum { kTriggerCombo = 0, kJudgeCombo = 1, kGroupCombo = 2, kIdCombo = 3 };

}  // namespace

cFlowPage::cFlowPage(cWindow* parent, cWindowManager* manager, cCharaDataWindow* window)
    : cEntryPageOf<cEdChara>(IDD_FLOW_PAGE, parent, manager, window, 3) {
    // The palette copy belongs to the first page; this page just points at it. In modes 0 and 3
    // the pointer stays null, which makes NavigateEntry return 0.
    if (window && window->m_lpBasic && StepsThroughPalette()) m_lpPalette = &window->m_lpBasic->m_PaletteCopy;
    cInheritGroup group;
    group.box = IDC_FLOW_INHERIT;
    group.flag = kFlowInheritFlag;
    group.items.assign(std::begin(kInheritGroup), std::end(kInheritGroup));
    m_Groups.push_back(group);
    // The first page's working record may hold edits that are not yet in the document, so it is
    // preferred to StageDoc.m_lpEditChara.
    BindControls(window && window->m_lpBasic ? &window->m_lpBasic->m_Work : StageDoc.m_lpEditChara);
}

cFlowPage::cFlowPage(cWindow* parent, cWindowManager* manager)
    : cEntryPageOf<cEdChara>(IDD_FLOW_PAGE, parent, manager, nullptr, 3) {
    // A dialog of its own, not a page of a sheet.
    Init(IDD_FLOW_PAGE, parent, kWindowKindDialog, manager);
    // Set before BindControls(nullptr), which turns to StageDoc.m_lpFlowEditTarget only for a
    // stand-alone page and would otherwise leave this one unbound.
    m_bStandAlone = 1;
    m_Operation = StageDoc.m_FlowEditSetting[0];
    m_lpPalette = nullptr;
    cInheritGroup group;
    group.box = IDC_FLOW_INHERIT;
    group.flag = kFlowInheritFlag;
    group.items.assign(std::begin(kInheritGroup), std::end(kInheritGroup));
    m_Groups.push_back(group);
    StageDoc.m_lpFlowPage = this;
    BindControls(nullptr);
}

cFlowPage::~cFlowPage() {
    // A sheet page doesn't register itself in its constructor, so its deletion must leave the
    // pointer to a stand-alone page as it is.
    if (StageDoc.m_lpFlowPage == this) StageDoc.m_lpFlowPage = nullptr;
}

// Runs the popup modally and returns its result. An unbound page, a page already open and a
// template that can't be loaded give 0, the same value that cancelling passes to Close.
int cFlowPage::RunStandAlone() {
    if (!m_bStandAlone || !m_bBound || m_hWnd) return 0;
    // The page's resource is a child window; the stand-alone page is the same items in a popup.
    HRSRC res = FindResourceA(m_hInstance, MAKEINTRESOURCEA(m_ResourceId), MAKEINTRESOURCEA(5));
    HGLOBAL loaded = res ? LoadResource(m_hInstance, res) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = res ? SizeofResource(m_hInstance, res) : 0;
    // The extended template keeps its style in bytes 12 to 15, so 16 bytes is the least that the
    // patch below can work on.
    if (!bytes || size < 16) return 0;
    // Resource memory is not for writing, so the style is patched in a copy. DWORD elements give
    // the alignment that a dialog template needs, and the size is rounded up: 18 bytes take (18 +
    // 3) / 4 = 5 elements, 20 bytes.
    std::vector<DWORD> copy((size + 3) / 4);
    memcpy(copy.data(), bytes, size);
    unsigned char* tpl = reinterpret_cast<unsigned char*>(copy.data());
    // An extended template has 0xFFFF as its second WORD and its style after the version,
    // signature, help ID and extended style (2 + 2 + 4 + 4 = 12 bytes). A plain one begins with
    // the style.
    const bool extended = reinterpret_cast<const WORD*>(tpl)[1] == 0xFFFF;
    DWORD style;
    memcpy(&style, tpl + (extended ? 12 : 0), sizeof style);
    // WS_CHILD has to go, as it can't be combined with WS_POPUP and a modal dialog is a top-level
    // window.
    style = (style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    memcpy(tpl + (extended ? 12 : 0), &style, sizeof style);
    m_bModeless = 0;
    if (m_lpParentClass && m_lpParentClass->m_hWnd) m_hOwner = m_lpParentClass->m_hWnd;
    const INT_PTR r = DialogBoxIndirectParamA(m_hInstance, reinterpret_cast<LPCDLGTEMPLATEA>(tpl), m_hOwner,
                                              &cDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    // The window is gone by now; with the handle cleared, the check at the top lets the page run
    // again.
    m_hWnd = nullptr;
    // DialogBoxIndirectParamA returns -1 when it could not create the dialog.
    return r == -1 ? 0 : static_cast<int>(r);
}

// Gives the controls the addresses of the data they edit. Those addresses point into m_Work and
// m_Flow, so BindControls calls this again after it replaces the record.
void cFlowPage::Describe() {
    cEdChara& w = m_Work;
    // The inherit box is bound to the address of element 36, so the vector gets its full length
    // first; resizing it afterwards could move that element.
    if (w.m_bbInherit.Size() < static_cast<unsigned>(cEdChara::kInheritFlags))
        w.m_bbInherit.Resize(cEdChara::kInheritFlags, 0);
    m_FlowList.m_Desc.Init(IDC_FLOW_LIST, &w.m_Flows, &m_FlowWork, &m_Flow, 1, &FlowRowText, 1, 1, 999, 0, 1, 0);
    // The inner lists work directly on the vectors inside m_Flow. Selecting another flow therefore
    // needs no new binding, but a changed row has to be taken into the flow list by StoreFlow.
    m_CondList.m_Desc.Init(IDC_FLOW_COND_LIST, nullptr, &m_Flow.m_Conds, nullptr, 1, &ConditionRow, 0, 0, 99, 0, 1, 0);
    m_KeyList.m_Desc.Init(IDC_FLOW_KEY_LIST, nullptr, &m_Flow.m_KeyConds, nullptr, 1, &KeyCondRow, 0, 0, 99, 0, 1, 0);
    m_CmdList.m_Desc.Init(IDC_FLOW_CMD_LIST, nullptr, &m_Flow.m_Commands, nullptr, 1, &CommandRow, 0, 0, 999, 0, 1, 0);
    m_Checks.Resize(4);
    m_Checks.At(0).m_Desc.Init(IDC_FLOW_INHERIT, &w.m_bbInherit.At(kFlowInheritFlag));
    m_Checks.At(1).m_Desc.Init(IDC_FLOW_ONCE, &m_Flow.m_bLatch);
    m_Checks.At(2).m_Desc.Init(IDC_FLOW_TEST_ONLY, &m_Flow.m_bTestOnly);
    m_Checks.At(3).m_Desc.Init(IDC_FLOW_REPEAT, &m_Flow.m_bRepeat);
    m_Edits.Resize(1);
    m_Edits.At(0).m_Desc.Init(IDC_FLOW_EASE, &m_Flow.m_KeyEase, 0, 10, IDC_FLOW_EASE_SPIN, 1);
    m_Combos.Resize(4);
    // OnTrigger finds the trigger and group combos by these positions, so the enum and this order
    // belong together.
    m_Combos.At(kTriggerCombo).m_Desc.Init(IDC_FLOW_TRIGGER, &m_Flow.m_Trigger, TriggerNames, 0);
    m_Combos.At(kJudgeCombo).m_Desc.Init(IDC_FLOW_JUDGE, &m_Flow.m_CondJudge, CondJudgeNames, 0);
    m_Combos.At(kGroupCombo).m_Desc.Init(IDC_FLOW_GROUP, &m_Flow.m_Group, FlowGroupLetters, 0);
    m_Combos.At(kIdCombo).m_Desc.Init(IDC_FLOW_ID, &m_Flow.m_Id, FlowIdLetters, 0);
    m_Buttons.Resize(4);
    m_Buttons.At(0).m_Desc.Init(IDC_ENTRY_PREV);
    m_Buttons.At(1).m_Desc.Init(IDC_ENTRY_NEXT);
    m_Buttons.At(2).m_Desc.Init(IDC_FLOW_OK);
    m_Buttons.At(3).m_Desc.Init(IDC_FLOW_CANCEL);
    m_Labels.Resize(2);
    m_Labels.At(0).m_Desc.Init(IDC_ENTRY_NO);
    m_Labels.At(1).m_Desc.Init(IDC_FLOW_NOTE);
    m_Preview.m_Desc.Init(IDC_ENTRY_PREVIEW, 32, 32);
}

// Takes a copy of the given record or, stand-alone, a default record carrying the target's flows.
// With neither, it returns with the page's data and m_bBound as they were.
void cFlowPage::BindControls(const cEdChara* chara) {
    if (chara) {
        m_Work = *chara;
    } else if (m_bStandAlone && StageDoc.m_lpFlowEditTarget) {
        m_Work = cEdChara();
        m_Work.m_Flows = *StageDoc.m_lpFlowEditTarget;
    } else {
        return;
    }
    // The default flow reaches the entry only with OK or Apply.
    if (m_Work.m_Flows.Size() == 0) m_Work.m_Flows.PushBack(cEdFlow());
    m_FlowWork = m_Work.m_Flows;
    // At(0) relies on the default flow added above when the list was empty.
    m_Flow = m_FlowWork.At(0);
    m_bBound = 1;
    Describe();
    // The constructors bind before there is a window, and AttachAll connects the controls later.
    // Controls already on screen have to be pointed at the new data here.
    if (m_bReady && m_hWnd) {
        cLoading loading(this);
        RebindList(m_FlowList);
        RebindList(m_CondList);
        RebindList(m_KeyList);
        RebindList(m_CmdList);
        RebindCtrls(m_Checks);
        RebindCtrls(m_Edits);
        RebindCtrls(m_Combos);
    }
}

void cFlowPage::AttachAll() {
    // The flow list first: showing the data loads the current flow before the rest shows it.
    AttachList(m_FlowList);
    AttachList(m_CondList);
    AttachList(m_KeyList);
    AttachList(m_CmdList);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Buttons);
    AttachCtrls(m_Labels);
    m_Preview.m_Ctrl.Attach(this, m_Preview.m_Desc);
    AddCtrl(&m_Preview.m_Ctrl);
}

void cFlowPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    // Declared ahead of the base call, so notifications sent while the controls are being created
    // and filled are ignored as well.
    cLoading loading(this);
    cDialog::OnInitDialog(wParam, lParam);
    // Without a bound record Describe has not run, so there is nothing to attach.
    if (!m_bBound) return;
    AttachAll();
    FlowList().InitEditCommands(IDA_LIST1_VARIABLE, IDM_LIST1_VARIABLE, 1, 1);
    CondList().SetAccelIdsDirect(110, 40019, 40012, 40017, 0, 0, 0, 40035);
    CondList().LoadPopupMenuDirect(116, 40103, 40104, 40105, 0, 0, 0, 40107);
    KeyList().SetAccelIdsDirect(109, 40029, 40022, 40027, 0, 0, 0, 40037);
    KeyList().LoadPopupMenuDirect(117, 40108, 40109, 40110, 0, 0, 0, 40112);
    CommandList().SetAccelIdsDirect(112, 40098, 40091, 40096, 0, 0, 0, 40102);
    CommandList().LoadPopupMenuDirect(177, 40115, 40116, 40117, 0, 0, 0, 40120);
    // The clipboards live in StageDoc between windows: taken here and put back in OnPageDestroy,
    // so rows copied in one window can be pasted in the next.
    FlowList().Clipboard() = StageDoc.m_ClipFlows.Std();
    CondList().Clipboard() = StageDoc.m_ClipFlowConditions.Std();
    KeyList().Clipboard() = StageDoc.m_ClipKeyConds.Std();
    CommandList().Clipboard() = StageDoc.m_ClipCommands.Std();
    // Both uses share one resource, so items that serve the other use are hidden: the entry
    // navigation, preview and inherit box here, the page's own OK and cancel buttons in the sheet.
    if (m_bStandAlone) {
        SetWindowTextA(m_hWnd, "フローデータ");
        for (unsigned id : {IDC_ENTRY_NO, IDC_ENTRY_PREV, IDC_ENTRY_NEXT, IDC_ENTRY_PREVIEW, IDC_FLOW_INHERIT})
            ShowItem(id, false);
    } else {
        ShowItem(IDC_FLOW_OK, false);
        ShowItem(IDC_FLOW_CANCEL, false);
        ShowNavigation();
    }
    UpdateCtrls();
    FlowList().SelectOnly(0, 1);
    ShowCurrentFlow();
    EnableInheritGroup();
    // Comes after EnableInheritGroup, which switches every item of the group on or off and would
    // undo a finer rule applied before it.
    RunEnableRules();
    // Set once the controls are filled; Draw does nothing until then, so it has to follow.
    m_bReady = 1;
    Draw();
}

// Shows m_Flow in the single-value controls, then puts the inner lists on their first row and
// repaints them. Lists are left out of the loop because showing the flow list's data loads the
// current flow anew.
void cFlowPage::ShowCurrentFlow() {
    for (int i = 0; i < CtrlCount(); ++i) {
        cCtrl* ctrl = CtrlAt(i);
        if (ctrl && ctrl->m_Type != kCtrlList) ctrl->DataToCtrl();
    }
    cCtrlListBase* inner[] = {&CondList(), &KeyList(), &CommandList()};
    CondList().SelectOnly(0, 0);
    KeyList().SelectOnly(0, 0);
    CommandList().SelectOnly(0, 0);
    for (cCtrlListBase* list : inner) list->RedrawRows();
}

// Takes m_Flow into the selected row of the flow list. Called after an inner list changes, since
// that change has so far reached m_Flow alone.
void cFlowPage::StoreFlow() {
    FlowList().StoreSelected();
}

// Stores from the inside out: controls into m_Flow, m_Flow into its row, then everything into
// m_Work. In another order the row would be stored without the latest edits of the controls.
void cFlowPage::StoreAll() {
    for (int i = 0; i < CtrlCount(); ++i) {
        cCtrl* ctrl = CtrlAt(i);
        if (ctrl && ctrl->m_Type != kCtrlList) ctrl->CtrlToData();
    }
    FlowList().StoreSelected();
    StoreCtrls();
}

// Updates the note for the trigger and allows a group for trigger 0 alone. With group 3 chosen, a
// change from trigger 0 to 2 sets the group combo to 0 and greys it; going back to 0 enables the
// combo but does not bring 3 back.
void cFlowPage::OnTrigger() {
    if (!m_hWnd) return;
    cCtrlCombo<unsigned char>& trigger = m_Combos.At(kTriggerCombo).m_Ctrl;
    const long long value = trigger.GetCurData();
    if (HWND note = ItemWindow(IDC_FLOW_NOTE)) SetWindowTextA(note, TriggerNote(static_cast<int>(value)));
    // Inherited flows still get their note, but the group combo must stay greyed and its value
    // untouched.
    if (IsBoxChecked(IDC_FLOW_INHERIT)) return;
    if (value == 0) {
        EnableItem(IDC_FLOW_GROUP, true);
    } else {
        m_Combos.At(kGroupCombo).m_Ctrl.SetCurData(0);
        EnableItem(IDC_FLOW_GROUP, false);
    }
}

void cFlowPage::RunEnableRules() {
    // The inherit box is not part of kInheritGroup, or ticking it would grey the box itself and it
    // could not be unticked. Its state is therefore set here.
    EnableItem(IDC_FLOW_INHERIT, m_Work.m_InheritKind != 0);
    RunHandlers();
}

// The page has a single group, so the group number is ignored.
void cFlowPage::EnableInheritGroup(int) {
    const bool inherited = IsBoxChecked(IDC_FLOW_INHERIT);
    for (unsigned short id : kInheritGroup) EnableItem(id, !inherited);
    // Changing flows by ID: each flow keeps the ID it has.
    if (m_bStandAlone && m_Operation == 1) EnableItem(IDC_FLOW_ID, false);
}

// Stores the current flow before NavigateEntry copies m_Work into the palette. With a palette of 5
// entries the step wraps over 1 to 4: forward from 4 gives 1, back from 1 gives 4, and entry 0 is
// skipped.
void cFlowPage::Step(int step) {
    StoreAll();
    if (!NavigateEntry(&StageDoc.m_lpEditChara, &StageDoc.m_Picked, step, IDC_ENTRY_NO)) return;
    // The new entry has its own flows, and the old selection could lie past their end, so the
    // first one is selected.
    FlowList().SelectOnly(0, 1);
    ShowCurrentFlow();
    UpdateCtrls();
    ShowCurrentFlow();
    EnableInheritGroup();
    RunEnableRules();
    Draw();
}

// Offers a menu or accelerator command to the lists and stops at the first that takes it. A change
// in the flow list can alter which flow is current, so the whole flow is shown again; a change in
// an inner list is stored into the flow.
int cFlowPage::OfferListCommands(WPARAM wParam) {
    if (FlowList().OnAccelCommand(wParam) || FlowList().OnMenuCommand(wParam)) {
        ShowCurrentFlow();
        RunEnableRules();
        return 1;
    }
    cCtrlListBase* inner[] = {&CondList(), &KeyList(), &CommandList()};
    for (cCtrlListBase* list : inner) {
        if (list->OnAccelCommand(wParam) || list->OnMenuCommand(wParam)) {
            list->RedrawRows();
            StoreFlow();
            return 1;
        }
    }
    return 0;
}

void cFlowPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!m_bBound || !AcceptCommand(wParam) || m_Loading) return;
    cDialog::OnCommand(wParam, lParam);
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    const bool click = code == BN_CLICKED;
    // Set by the cases that change an inner list, so that one StoreFlow after the switch serves
    // them all.
    bool innerChanged = false;
    if (m_bStandAlone && (id == IDC_FLOW_OK || id == IDC_FLOW_CANCEL || id == IDCANCEL) && click) {
        if (id == IDC_FLOW_OK && m_bReady) {
            StoreAll();
            // The target is written here and nowhere else in the page. Cancelling leaves it as it
            // was, because editing worked on copies.
            if (StageDoc.m_lpFlowEditTarget) *StageDoc.m_lpFlowEditTarget = m_Work.m_Flows;
            Close(1);
        } else {
            Close(0);
        }
        // Leaves at once, so the closing dialog gets no further list commands or drawing.
        return;
    }
    switch (id) {
    case IDC_ENTRY_PREV:
        if (click) Step(-1);
        break;
    case IDC_ENTRY_NEXT:
        if (click) Step(1);
        break;
    case IDC_FLOW_TRIGGER:
        if (code == CBN_SELCHANGE) OnTrigger();
        break;
    case IDC_FLOW_INHERIT:
        if (click && m_bReady) {
            // Ticking stores first, so that ApplyInherit sees the ticked flag and the current
            // values. Unticking keeps the inherited flows as they are and makes them editable.
            if (IsBoxChecked(IDC_FLOW_INHERIT)) {
                StoreAll();
                m_Work.ApplyInherit();
                UpdateCtrls();
                FlowList().SelectOnly(0, 1);
                ShowCurrentFlow();
            }
            EnableInheritGroup();
            RunEnableRules();
        }
        break;
    case IDC_FLOW_LIST:
        if (code == LBN_SELCHANGE) {
            FlowList().OnSelChange();
            ShowCurrentFlow();
            RunEnableRules();
        }
        break;
    case IDC_FLOW_INSERT:
        if (click && FlowList().InsertNew()) {
            ShowCurrentFlow();
            RunEnableRules();
        }
        break;
    case IDC_FLOW_DELETE:
        if (click && FlowList().Delete(-1, 0)) {
            ShowCurrentFlow();
            RunEnableRules();
        }
        break;
    // Basic conditions ("新規挿入" and Ctrl+I insert and edit as the button does).
    case IDC_FLOW_COND_INSERT:
    case 40106:
    case 40034:
        // The click test applies to the button alone: an accelerator arrives with notification
        // code 1, not BN_CLICKED, and would fail it.
        if (id != IDC_FLOW_COND_INSERT || click) innerChanged = InsertAndEditRow(this, CondList(), EntryRowEditors.condition, 1);
        break;
    case IDC_FLOW_COND_EDIT:
        if (click) innerChanged = EditCurrentRow(this, CondList(), EntryRowEditors.condition, 1);
        break;
    case IDC_FLOW_COND_DELETE:
        if (click) innerChanged = CondList().Delete(-1, 0);
        break;
    case IDC_FLOW_COND_LIST:
        if (code == LBN_SELCHANGE) CondList().OnSelChange();
        else if (code == LBN_DBLCLK) innerChanged = EditCurrentRow(this, CondList(), EntryRowEditors.condition, 1);
        break;
    // Key conditions.
    case IDC_FLOW_KEY_INSERT:
    case 40111:
    case 40036:
        if (id != IDC_FLOW_KEY_INSERT || click) innerChanged = InsertAndEditRow(this, KeyList(), EntryRowEditors.keyCond, 0);
        break;
    case IDC_FLOW_KEY_EDIT:
        if (click) innerChanged = EditCurrentRow(this, KeyList(), EntryRowEditors.keyCond, 0);
        break;
    case IDC_FLOW_KEY_DELETE:
        if (click) innerChanged = KeyList().Delete(-1, 0);
        break;
    case IDC_FLOW_KEY_LIST:
        if (code == LBN_SELCHANGE) KeyList().OnSelChange();
        else if (code == LBN_DBLCLK) innerChanged = EditCurrentRow(this, KeyList(), EntryRowEditors.keyCond, 0);
        break;
    // Commands.
    case IDC_FLOW_CMD_INSERT:
    case 40119:
    case 40101:
        // A command goes in only where a row (the end row included) is selected.
        if ((id != IDC_FLOW_CMD_INSERT || click) && CommandList().m_hWnd &&
            SendMessageA(CommandList().m_hWnd, LB_GETSELCOUNT, 0, 0) > 0)
            innerChanged = InsertAndEditRow(this, CommandList(), EntryRowEditors.command, 0);
        break;
    case IDC_FLOW_CMD_EDIT:
        if (click) innerChanged = EditCurrentRow(this, CommandList(), EntryRowEditors.command, 0);
        break;
    case IDC_FLOW_CMD_DELETE:
        if (click && CommandList().GetCurIndex() >= 0) innerChanged = CommandList().Delete(-1, 0);
        break;
    case IDC_FLOW_CMD_LIST:
        if (code == LBN_SELCHANGE) CommandList().OnSelChange();
        else if (code == LBN_DBLCLK) innerChanged = EditCurrentRow(this, CommandList(), EntryRowEditors.command, 0);
        break;
    default:
        break;
    }
    // Done before the lists are offered the command, so that they start from a flow list that
    // holds the change.
    if (innerChanged) StoreFlow();
    OfferListCommands(wParam);
    EndPageCommand(this, wParam);
    Draw();
}

LRESULT cFlowPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_bBound) return 0;
    int result = OnMessage(hwnd, message, wParam, lParam);
    // Tested after OnMessage, which may have destroyed the window.
    if (m_hWnd && m_bReady && RightClickReleased()) {
        // Each list is tried in turn until one opens its menu at the cursor; the command list
        // comes last.
        if (!FlowList().PopupAtCursor(this) && !CondList().PopupAtCursor(this) && !KeyList().PopupAtCursor(this))
            CommandList().PopupAtCursor(this);
    }
    return result;
}

void cFlowPage::Draw() {
    // The stand-alone page hides its preview, and its record holds just flows, so there is no
    // chara to draw.
    if (m_bReady && !m_bStandAlone) DrawCharaPreview(m_Preview.m_Ctrl, m_Work);
}

// Another page may have changed the record or stepped to another entry since this one was last
// shown, so the data, the greying and the entry number are all refreshed.
void cFlowPage::OnSetActive() {
    UpdateCtrls();
    ShowCurrentFlow();
    FlowList().RedrawRows();
    EnableInheritGroup();
    RunEnableRules();
    ShowNavigation();
    Draw();
}

void cFlowPage::OnKillActive() {
    StoreAll();
    // The stand-alone page has no data window and so nothing to hand on. The page index tells
    // SyncPages which page the record comes from.
    if (m_lpWindow) m_lpWindow->SyncPages(&m_Work, m_PageIndex);
}

// The counterpart of the clipboard loading in OnInitDialog, done while the lists still exist.
void cFlowPage::OnPageDestroy() {
    StageDoc.m_ClipFlows.Std() = FlowList().Clipboard();
    StageDoc.m_ClipFlowConditions.Std() = CondList().Clipboard();
    StageDoc.m_ClipKeyConds.Std() = KeyList().Clipboard();
    StageDoc.m_ClipCommands.Std() = CommandList().Clipboard();
}
