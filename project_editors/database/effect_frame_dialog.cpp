/*
 * Sets up the two number fields of a modal frame editor over m_Work, the copy kept by the base
 * class, after asking the parent page which frame is current.
 */
#include "project_editors/database/effect_frame_dialog.h"

#include "project_editors/database/effect_page.h"
#include "resources/resource.h"

namespace {
// The frame edited: the current row of the effect page that opens the dialog.
cEdEffectFrame* EditedFrameOf(cWindow* parent) {
    // A parent of another type gives null, and the base class receives that as its frame.
    cEffectPage* page = dynamic_cast<cEffectPage*>(parent);
    return page ? page->CurrentFrame() : nullptr;
}

constexpr int kCellMax = 640;
constexpr int kTimeMax = 999;
}  // namespace

cEffectFrameDlg::cEffectFrameDlg(int dialogId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* ownerCtrl,
                                 int centre)
    : cEditCopyDlg(dialogId, parent, kind, manager, ownerCtrl, centre, EditedFrameOf(parent)) {
    cCtrlEditValEntry<int> edit;
    edit.m_Desc.Init(IDC_EFFECT_FRAME_CELL, &m_Work.m_Cell, 0, kCellMax, IDC_EFFECT_FRAME_CELL_SPIN, 1);
    m_Ints.PushBack(edit);
    edit.m_Desc.Init(IDC_EFFECT_FRAME_TIME, &m_Work.m_Time, 0, kTimeMax, IDC_EFFECT_FRAME_TIME_SPIN, 1);
    m_Ints.PushBack(edit);
}

cEffectFrameDlg::~cEffectFrameDlg() = default;

void cEffectFrameDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    // Attaching comes before UpdateCtrls, which fills the attached fields; m_bReady follows once
    // the values are shown.
    AttachCtrls(m_Ints);
    UpdateCtrls();
    m_bReady = 1;
}
