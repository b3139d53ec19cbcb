/*
 * Runs the two nested modal dialogs that edit one condition row. OpenConditionEditor runs the
 * chooser; a button click, or the click that OnInitDialog sends for an existing row, reaches
 * OnCommand, which writes the kind into the caller's record and calls that kind's launcher. The
 * launcher's result closes the chooser and goes back to the list. The kind number ties it
 * together: the button table, the button names and the dialog slots are all indexed by 1..7, with
 * entry 0 unused.
 */
#include "flow_editors/cond_select_dialog.h"

#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "controls/page_routines.h"
#include "data/condition_names.h"
#include "flow_editors/cond_status_dialogs.h"
#include "flow_editors/cond_var_dialogs.h"
#include "flow_editors/subject_words.h"
#include "resources/resource.h"
#include "shell/globals.h"

// Holds the same ids in the same order as kCondButtons below, so a change to one table has to be
// made in the other.
const unsigned CondKindButtonIds[8] = {0, IDC_CONDSEL_COMMON_VAR, IDC_CONDSEL_STAGE_VAR, IDC_CONDSEL_CHARA_VAR,
                                       IDC_CONDSEL_STATUS, IDC_CONDSEL_STATUS2, IDC_CONDSEL_STATUS3,
                                       IDC_CONDSEL_DISTANCE};

namespace {

CondOwnerListFinder g_OwnerListFinder = nullptr;

// One button of the chooser: its kind's dialog and the launcher that runs it.
struct CondButton {
    unsigned buttonId;
    int dialogId;
    int (*open)(cCondSelectDlg* chooser, cCondDlg** slot, int dialogId, cWindowManager* manager);
};

// The row order is fixed by the kind numbers stored in conditions: m_Kind 4 opens row 4, the
// status dialog. Naming each launcher here is also what instantiates the template for its dialog
// class.
const CondButton kCondButtons[8] = {
    {0, 0, nullptr},
    {IDC_CONDSEL_COMMON_VAR, IDD_COND_COMMON_VAR, &OpenCondKindDialog<cCondCommonVarDlg>},
    {IDC_CONDSEL_STAGE_VAR, IDD_COND_STAGE_VAR, &OpenCondKindDialog<cCondStageVarDlg>},
    {IDC_CONDSEL_CHARA_VAR, IDD_COND_CHARA_VAR, &OpenCondKindDialog<cCondCharaVarDlg>},
    {IDC_CONDSEL_STATUS, IDD_COND_STATUS, &OpenCondKindDialog<cCondStatusDlg>},
    {IDC_CONDSEL_STATUS2, IDD_COND_STATUS2, &OpenCondKindDialog<cCondStatus2Dlg>},
    {IDC_CONDSEL_STATUS3, IDD_COND_STATUS3, &OpenCondKindDialog<cCondStatus3Dlg>},
    {IDC_CONDSEL_DISTANCE, IDD_COND_DISTANCE, &OpenCondKindDialog<cCondDistanceDlg>},
};

enum : unsigned { kCancel = 1001 };

}  // namespace

void SetCondOwnerListFinder(CondOwnerListFinder finder) { g_OwnerListFinder = finder; }

template <class Dlg>
int OpenCondKindDialog(cCondSelectDlg* chooser, cCondDlg** slot, int dialogId, cWindowManager* manager) {
    if (!chooser || !slot || !AnyDataWindowOpen()) return 0;
    cCtrl* owner = g_OwnerListFinder ? g_OwnerListFinder() : nullptr;
    if (!owner) owner = chooser->OwnerList();
    // The slot belongs to the chooser, whose destructor deletes what is still in it. A dialog left
    // there is deleted before the pointer is overwritten, or it would leak.
    DeleteAndNull(*slot);
    *slot = new (std::nothrow) Dlg(dialogId, chooser, 1, &chooser->Context(), manager, owner, 1);
    if (!*slot) {
        OutOfMemory();
        return 0;
    }
    const int result = (*slot)->DoModal(0);
    DeleteAndNull(*slot);
    return result;
}

// The context is copied, but its record pointer still leads to the caller's condition, so the kind
// dialogs opened with Context() edit the list's own row.
cCondSelectDlg::cCondSelectDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                               cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cDialog(dialogId, parent, mode, manager, ownerCtrl, centre), m_lpOwnerList(ownerCtrl) {
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (ctx) m_Ctx = *ctx;
    cCtrlButtonEntry button;
    for (int kind = 1; kind <= 7; ++kind) {
        button.m_Desc.Init(kCondButtons[kind].buttonId);
        m_Buttons.PushBack(button);
    }
}

cCondSelectDlg::~cCondSelectDlg() {
    for (cCondDlg*& slot : m_lpKindDlgs) DeleteAndNull(slot);
}

void cCondSelectDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Buttons);
    for (int kind = 1; kind <= 7; ++kind)
        SetDlgItemTextA(m_hWnd, static_cast<int>(kCondButtons[kind].buttonId), CondKindNames[kind].c_str());
    if (!m_Ctx.distance && StageDoc.m_Layer != kLayerChara) EnableCtrl(m_Buttons, IDC_CONDSEL_DISTANCE, 0);
    UpdateCtrls();
    // An existing row goes straight to its kind's dialog; the chooser closes with its result
    // before it ever shows.
    const cEdCondition* cond = static_cast<const cEdCondition*>(m_Ctx.record);
    // SendMessageA returns only after OnCommand has dealt with the click, so the dialog's work is
    // over by the return and m_bReady stays unset on this path. A stored kind of 0 or above 7
    // fails the test, and the chooser is shown as for a new row.
    if (!m_Ctx.isNew && cond && cond->m_Kind >= 1 && cond->m_Kind <= 7) {
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(kCondButtons[cond->m_Kind].buttonId, BN_CLICKED), 0);
        return;
    }
    m_bReady = 1;
}

void cCondSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    unsigned id = LOWORD(wParam);
    // Enter arrives as IDOK. Taking the focused control's id instead makes Enter on a kind button
    // act as a click on it.
    if (id == IDOK && HIWORD(wParam) == BN_CLICKED) id = static_cast<unsigned>(FocusedItemId());  // Enter
    if (id == kCancel || id == IDCANCEL) {
        Close(0);
        return;
    }
    if (HIWORD(wParam) != BN_CLICKED) return;
    for (int kind = 1; kind <= 7; ++kind) {
        const CondButton& row = kCondButtons[kind];
        if (!row.buttonId || row.buttonId != id) continue;
        // Written before the launcher runs, because the kind dialog edits a copy of the record and
        // OK copies it back; set later, the kind would be missing from that copy.
        if (cEdCondition* cond = static_cast<cEdCondition*>(m_Ctx.record)) cond->m_Kind = static_cast<uint8_t>(kind);
        const int result = row.open(this, &m_lpKindDlgs[kind], row.dialogId, m_lpManager);
        // A cancelled kind dialog closes the chooser too; the user is not returned to the buttons.
        Close(result);
        return;
    }
}

LRESULT cCondSelectDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int handled = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        Close(0);
        handled = 1;
    }
    if (handled) Refresh();
    return handled;
}

void cCondSelectDlg::Refresh() {
    if (m_lpParentClass) m_lpParentClass->RedrawList();
    else DebugMessagef("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %u", 0u);
}

// Blocks until the chooser closes and reduces its result to 1 or 0. A null page or a failed
// allocation gives 0, which the caller sees as a cancel.
int OpenConditionEditor(cDialog* page, cCtrlList<cEdCondition>& list, const EditCtx& ctx) {
    if (!page) return 0;
    cCondSelectDlg* chooser =
        new (std::nothrow) cCondSelectDlg(IDD_COND_SELECT, page, 1, &ctx, page->m_lpManager, &list, 1);
    if (!chooser) {
        OutOfMemory();
        return 0;
    }
    const int result = chooser->DoModal(0);
    delete chooser;
    return result ? 1 : 0;
}
