/*
 * Edits one sword position through controls bound to m_Work, the copy held by the base dialog. The
 * constructor finds the position through the parent page and describes the controls; OnInitDialog
 * then attaches them to their windows and fills them.
 */
#include "project_editors/database/sword_pos_dialog.h"

#include "project_editors/database/sword_type_page.h"
#include "resources/resource.h"

namespace {
// The position edited: the current row of the sword type page that opens the dialog.
cEdSwordPos* EditedPosOf(cWindow* parent) {
    // A parent of another class gives null instead of a wrongly typed pointer, and so does a page
    // without a current row.
    cSwordTypePage* page = dynamic_cast<cSwordTypePage*>(parent);
    return page ? page->CurrentPosition() : nullptr;
}
}  // namespace

cSwordPosDlg::cSwordPosDlg(int dialogId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* ownerCtrl,
                           int centre)
    : cEditCopyDlg(dialogId, parent, kind, manager, ownerCtrl, centre, EditedPosOf(parent)) {
    // Every control below points into this copy, so typing does not touch the position in the
    // page's buffer.
    cEdSwordPos& p = m_Work;

    cCtrlComboEntry<int> direction;
    direction.m_Desc.Init(IDC_SWORD_DIRECTION, &p.m_Direction, SwordDirectionNames, 0);
    m_Combos.PushBack(direction);
    struct Field {
        unsigned id, spin;
        int32_t* value;
        int min, max;
    } fields[] = {
        {IDC_SWORD_OFFSET_X, IDC_SWORD_OFFSET_X_SPIN, &p.m_OffsetX, -320, 320},
        {IDC_SWORD_OFFSET_Y, IDC_SWORD_OFFSET_Y_SPIN, &p.m_OffsetY, -240, 240},
        {IDC_SWORD_WIDTH, IDC_SWORD_WIDTH_SPIN, &p.m_Width, 0, 640},
        {IDC_SWORD_HEIGHT, IDC_SWORD_HEIGHT_SPIN, &p.m_Height, 0, 480},
        {IDC_SWORD_SRC_X, IDC_SWORD_SRC_X_SPIN, &p.m_SrcX, 0, 639},
        {IDC_SWORD_SRC_Y, IDC_SWORD_SRC_Y_SPIN, &p.m_SrcY, 0, 479},
        {IDC_SWORD_TIME, IDC_SWORD_TIME_SPIN, &p.m_Time, 0, 999},
    };
    // Turns each table row into an edit with its range and spin button. Offsets may be negative,
    // -320..320 across and -240..240 down; the source corner stops at 639 and 479, one less than
    // the largest width and height.
    for (const Field& f : fields) {
        cCtrlEditValEntry<int> edit;
        edit.m_Desc.Init(f.id, f.value, f.min, f.max, f.spin, 1);
        m_Ints.PushBack(edit);
    }
    cCtrlCheckEntry<int> flip;
    flip.m_Desc.Init(IDC_SWORD_FLIP_X, &p.m_bFlipX);
    m_Checks.PushBack(flip);
    flip.m_Desc.Init(IDC_SWORD_FLIP_Y, &p.m_bFlipY);
    m_Checks.PushBack(flip);
}

cSwordPosDlg::~cSwordPosDlg() = default;

void cSwordPosDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    // The order matters: the base sets up the dialog, the controls are attached, and only then can
    // UpdateCtrls show values in them. Clearing the combo choice must come after that, or the
    // update could set it again.
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Ints);
    AttachCtrls(m_Checks);
    UpdateCtrls();
    // A direction without a name (from a damaged file) shows no choice and is kept unless the
    // author picks one.
    if (m_Work.m_Direction < 0 || m_Work.m_Direction > 3)
        SendDlgItemMessageA(m_hWnd, IDC_SWORD_DIRECTION, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    m_bReady = 1;
}
