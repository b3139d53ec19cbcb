/*
 * Edits one key condition through lists of edit, check and combo entries tied to the fields of
 * m_Work. The constructor describes the controls, OnInitDialog attaches and fills them, and from
 * then on each command from a control runs UpdateEnables, which ties the two press times together.
 * OpenKeyCondEditor runs the dialog modally for a list row.
 */
#include "flow_editors/key_cond_dialog.h"

#include "controls/page_routines.h"
#include "data/flow_names.h"
#include "resources/resource.h"

const unsigned KeyCondComboIds[cEdKeyCond::kKeys] = {1089, 1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1107,
                                                     1090, 1099, 1100, 1101, 1102, 1103, 1104, 1105, 1106};

namespace {

constexpr int16_t kTimeMin = 1;
constexpr int16_t kTimeMax = 999;

}  // namespace

cKeyCondDlg::cKeyCondDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                         cCtrl* ownerCtrl, int centre)
    : cEditCopyDlg(dialogId, parent, mode, manager, ownerCtrl, centre,
                   ctx ? static_cast<cEdKeyCond*>(ctx->record) : nullptr) {
    if (ctx) m_Ctx = *ctx;
    // A record read from a damaged file with fewer key states gets the missing ones as "--".
    while (m_Work.m_Keys.Size() < cEdKeyCond::kKeys) m_Work.m_Keys.PushBack(0);
    // The key states are padded before this point because the loop below takes the address of each
    // one; growing m_Keys later could move them.
    cEdKeyCond& k = m_Work;

    cCtrlEditValEntry<int16_t> edit;
    edit.m_Desc.Init(IDC_KEYCOND_TIME_FROM, &k.m_TimeFrom, kTimeMin, kTimeMax, IDC_KEYCOND_TIME_FROM_SPIN, 1);
    m_Edits.PushBack(edit);
    edit.m_Desc.Init(IDC_KEYCOND_TIME_TO, &k.m_TimeTo, kTimeMin, kTimeMax, IDC_KEYCOND_TIME_TO_SPIN, 1);
    m_Edits.PushBack(edit);

    cCtrlCheckEntry<uint8_t> check;
    check.m_Desc.Init(IDC_KEYCOND_FRONT_BACK, &k.m_bFrontBack);
    m_Checks.PushBack(check);
    check.m_Desc.Init(IDC_KEYCOND_UNLIMITED, &k.m_bUnlimited);
    m_Checks.PushBack(check);

    cCtrlComboEntry<uint8_t> combo;
    for (unsigned i = 0; i < cEdKeyCond::kKeys; ++i) {
        combo.m_Desc.Init(KeyCondComboIds[i], &k.m_Keys.At(i), KeyStateWords, 0);
        m_Combos.PushBack(combo);
    }
    combo.m_Desc.Init(IDC_KEYCOND_JUDGE, &k.m_Judge, KeyJudgeWords, 0);
    m_Combos.PushBack(combo);
}

cKeyCondDlg::~cKeyCondDlg() = default;

void cKeyCondDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Combos);
    UpdateCtrls();
    UpdateEnables();
    // Set last, so that notifications raised while the controls are being filled are ignored by
    // OnEditCommand; that is why UpdateEnables is called directly just before.
    m_bReady = 1;
}

void cKeyCondDlg::OnEditCommand(WPARAM wParam) {
    if (m_bReady && CommandCtrlId(wParam)) UpdateEnables();
}

void cKeyCondDlg::UpdateEnables() {
    cCtrlEditValEntry<int16_t>* from = FindCtrl(m_Edits, IDC_KEYCOND_TIME_FROM);
    cCtrlEditValEntry<int16_t>* to = FindCtrl(m_Edits, IDC_KEYCOND_TIME_TO);
    if (!from || !to) return;
    // The lower limit of "to" follows "from": with 30 in "from", "to" accepts 30 to 999 and a 10
    // in it becomes 30.
    to->m_Ctrl.SetRange(from->m_Ctrl.GetValue(), kTimeMax);
    // A "to" below "from" is raised to it (once the author has left the field, when it is the one
    // being typed in).
    to->m_Ctrl.ShowInRange();
    cCtrlCheckEntry<uint8_t>* unlimited = FindCtrl(m_Checks, IDC_KEYCOND_UNLIMITED);
    // If the check box is not found, both times stay enabled.
    const int greyed = unlimited && unlimited->m_Ctrl.GetCheck() ? 1 : 0;
    from->m_Ctrl.Enable(!greyed);
    to->m_Ctrl.Enable(!greyed);
}

int OpenKeyCondEditor(cDialog* page, cCtrlList<cEdKeyCond>& list, const EditCtx& ctx) {
    if (!page) return 0;
    cCtrl* owner = ctx.isNew ? &list : nullptr;
    cKeyCondDlg dialog(IDD_KEY_COND, page, 1, &ctx, page->m_lpManager, owner, owner ? 1 : 0);
    return dialog.DoModal(0) ? 1 : 0;
}
