/*
 * Puts an effect's cell size, enlarge box and frame list on top of the shared file page, which
 * supplies the name, path and browse handling. The controls are bound to m_Edit, the copy of the
 * selected record, and the frame list edits m_Edit.m_Frames directly. A frame command that reports
 * a change is followed by List().StoreSelected(), which carries the buffer on to the record.
 * Commands that don't concern frames fall through to the base page.
 */
#include "project_editors/database/effect_page.h"

#include "controls/page_routines.h"
#include "project_editors/database/effect_frame_dialog.h"
#include "project_editors/database/logic/database_row_text.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {
constexpr int kEffectFramesMax = 99;
constexpr int kCellWidthMax = 640;
constexpr int kCellHeightMax = 480;
}  // namespace

cEffectPage::cEffectPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cFilePage(dialogId, parent, kind, manager, &Database.m_Effect, IDC_DB_EFFECT_LIST, EffectFiles) {
    cCtrlEditValEntry<int> size;
    size.m_Desc.Init(IDC_DB_CELL_WIDTH, &m_Edit.m_Width, 1, kCellWidthMax, IDC_DB_CELL_WIDTH_SPIN, 1);
    m_Ints.PushBack(size);
    size.m_Desc.Init(IDC_DB_CELL_HEIGHT, &m_Edit.m_Height, 1, kCellHeightMax, IDC_DB_CELL_HEIGHT_SPIN, 1);
    m_Ints.PushBack(size);
    cCtrlCheckEntry<int> enlarge;
    enlarge.m_Desc.Init(IDC_DB_ENLARGE, &m_Edit.m_bEnlarge);
    m_Checks.PushBack(enlarge);
    m_Frames.m_Desc.Init(IDC_DB_EFFECT_FRAMES, nullptr, &m_Edit.m_Frames, nullptr, 1, &EffectFrameRowText, 0, 1,
                         kEffectFramesMax, 0, 1, 0);
}

cEffectPage::~cEffectPage() { DeleteAndNull(m_lpFrameDlg); }

void cEffectPage::AttachPageCtrls() {
    cFilePage::AttachPageCtrls();
    AttachList(m_Frames);
}

void cEffectPage::OnPageInit() {
    FrameList().InitEditCommands(IDA_LIST1_VARIABLE, IDM_LIST1_VARIABLE, 1, 1);
    FrameList().SelectOnly(0, 0);
}

// The row is tested against the vector because the list can be empty or have no current row. The
// result points into m_Edit, so don't keep it across a change of the frames or of the record.
cEdEffectFrame* cEffectPage::CurrentFrame() {
    const int index = FrameList().GetCurIndex();
    return m_Edit.m_Frames.InRange(index) ? &m_Edit.m_Frames.At(index) : nullptr;
}

// The base goes first; then the frame list returns to row 0, because the old row may not exist
// here: after row 7 of an eight-frame effect, a two-frame effect has only rows 0 and 1.
void cEffectPage::OnRecordLoaded() {
    cFilePage::OnRecordLoaded();
    FrameList().SelectOnly(0, 0);
}

void cEffectPage::OnListCommand() {
    // Both lists report here, so the focus tells which one changed. The handle test matters
    // because GetFocus can return null, which would equal the handle of a list that has no window
    // yet.
    if (FrameList().m_hWnd && GetFocus() == FrameList().m_hWnd) {
        List().StoreSelected();
        return;
    }
    cFilePage::OnListCommand();
}

int cEffectPage::OnPageCommand(WPARAM wParam) {
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    cCtrlList<cEdEffectFrame>& frames = FrameList();
    switch (id) {
    case IDC_DB_EFFECT_FRAMES:
        if (code == LBN_SELCHANGE) {
            frames.OnSelChange();
        } else if (code == LBN_DBLCLK) {
            if (frames.EditRow(&m_lpFrameDlg, IDD_EFFECT_FRAME, m_lpManager, 0, 1)) List().StoreSelected();
        }
        return 1;
    case IDC_DB_FRAME_EDIT:
        if (code == BN_CLICKED && frames.EditRow(&m_lpFrameDlg, IDD_EFFECT_FRAME, m_lpManager, 0, 1))
            List().StoreSelected();
        return 1;
    case IDC_DB_FRAME_INSERT:
        if (code == BN_CLICKED && frames.InsertAndEdit(1, &m_lpFrameDlg, IDD_EFFECT_FRAME, m_lpManager, 0, 1))
            List().StoreSelected();
        return 1;
    case IDC_DB_FRAME_DELETE:
        if (code == BN_CLICKED && frames.Delete(-1, 0)) List().StoreSelected();
        return 1;
    // The base handles browsing, and its result is passed on because it can be 0.
    default:
        return cFilePage::OnPageCommand(wParam);
    }
}
