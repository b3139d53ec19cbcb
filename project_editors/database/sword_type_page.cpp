/*
 * Edits a sword type: its name, one bitmap path per facing and its list of positions. It builds on
 * cTablePage directly because it has two paths where cFilePage has one, and borrows the name rule
 * and the browse dialog from the file pages. Position changes are made in m_Edit.m_Positions and
 * then stored with List().StoreSelected(). The position dialog asks this page for
 * CurrentPosition() when it is constructed.
 */
#include "project_editors/database/sword_type_page.h"

#include "controls/page_routines.h"
#include "project_editors/database/file_pages.h"
#include "project_editors/database/logic/database_row_text.h"
#include "project_editors/database/sword_pos_dialog.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {
constexpr int kPositionsMax = 99;
}  // namespace

// The 0 makes the list start at record 0, and the table has its own limit, kSwordTypeMaxRecords,
// instead of the one the file pages use.
cSwordTypePage::cSwordTypePage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cTablePage(dialogId, parent, kind, manager, &Database.m_SwordType, IDC_DB_SWORD_TYPE_LIST, 0,
                 kSwordTypeMaxRecords) {
    AddNameEdit(IDC_DB_NAME);
    cCtrlCheckEntry<int> flag;
    flag.m_Desc.Init(IDC_DB_NAME_IS_FILE, &m_Edit.m_bNameIsFile);
    m_Checks.PushBack(flag);
    cCtrlEditEntry path;
    path.m_Desc.Init(IDC_DB_SWORD_LEFT, &m_Edit.m_LeftPath, MAX_PATH, 0);
    m_Texts.PushBack(path);
    path.m_Desc.Init(IDC_DB_SWORD_RIGHT, &m_Edit.m_RightPath, MAX_PATH, 0);
    m_Texts.PushBack(path);
    m_Positions.m_Desc.Init(IDC_DB_SWORD_POS_LIST, nullptr, &m_Edit.m_Positions, nullptr, 1, &SwordPosRowText, 0, 1,
                            kPositionsMax, 0, 1, 0);
    AddButton(IDC_DB_COUNT);
    AddButton(IDC_DB_SWORD_LEFT_BROWSE);
    AddButton(IDC_DB_SWORD_RIGHT_BROWSE);
}

// The list calls get the address of m_lpPosDlg, so a dialog still held there is freed with the
// page.
cSwordTypePage::~cSwordTypePage() { DeleteAndNull(m_lpPosDlg); }

void cSwordTypePage::AttachPageCtrls() {
    cTablePage::AttachPageCtrls();
    AttachList(m_Positions);
}

void cSwordTypePage::OnPageInit() {
    PositionList().InitEditCommands(IDA_LIST1_VARIABLE, IDM_LIST1_VARIABLE, 1, 1);
    PositionList().SelectOnly(0, 0);
}

// Gives null for an empty list or no current row. The pointer leads into the edit buffer and must
// not be kept once positions are inserted or deleted or another record is loaded.
cEdSwordPos* cSwordTypePage::CurrentPosition() {
    const int index = PositionList().GetCurIndex();
    return m_Edit.m_Positions.InRange(index) ? &m_Edit.m_Positions.At(index) : nullptr;
}

// Only the left path is consulted, so browsing for the right bitmap never alters the name. With
// the box ticked, a left path ending in "blade_l.bmp" gives "blade_l".
void cSwordTypePage::ApplyNameRule() {
    cCtrlCheckEntry<int>* flag = FindCtrl(m_Checks, IDC_DB_NAME_IS_FILE);
    cCtrlEditEntry* name = FindCtrl(m_Texts, IDC_DB_NAME);
    cCtrlEditEntry* left = FindCtrl(m_Texts, IDC_DB_SWORD_LEFT);
    if (flag && name && left) ApplyFileNameRule(flag->m_Ctrl, name->m_Ctrl, left->m_Ctrl);
}

void cSwordTypePage::OnRecordLoaded() {
    cTablePage::OnRecordLoaded();
    // Another sword type: its positions from the first.
    PositionList().SelectOnly(0, 0);
}

void cSwordTypePage::OnListCommand() {
    // Both lists send their commands here and the focus decides which one is meant. Without the
    // handle test, a null GetFocus would match a position list that has no window.
    if (PositionList().m_hWnd && GetFocus() == PositionList().m_hWnd) {
        // Cut, copy, paste, insert or delete of positions: into the working copy at once.
        List().StoreSelected();
        return;
    }
    cTablePage::OnListCommand();
}

// Commands end with 1 except browsing, which returns 0 when the chosen file has no path relative
// to the program folder. Nothing is passed on to the base handler.
int cSwordTypePage::OnPageCommand(WPARAM wParam) {
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    cCtrlList<cEdSwordPos>& positions = PositionList();
    switch (id) {
    case IDC_DB_SWORD_LEFT_BROWSE:
    case IDC_DB_SWORD_RIGHT_BROWSE: {
        if (code != BN_CLICKED) break;
        // The button picks the path edit, so both facings share one dialog call and one file kind,
        // SwordFiles.
        cCtrlEditEntry* path = FindCtrl(m_Texts, id == IDC_DB_SWORD_LEFT_BROWSE ? IDC_DB_SWORD_LEFT : IDC_DB_SWORD_RIGHT);
        return path ? BrowseFileInto(this, SwordFiles, path->m_Ctrl) : 1;
    }
    case IDC_DB_SWORD_POS_LIST:
        if (code == LBN_SELCHANGE) {
            positions.OnSelChange();
        } else if (code == LBN_DBLCLK) {
            // A double click does the same as the edit button. The record is stored only if
            // EditRow reports a change, so a cancelled dialog leaves it alone.
            if (positions.EditRow(&m_lpPosDlg, IDD_SWORD_POS, m_lpManager, 0, 1)) List().StoreSelected();
        }
        break;
    case IDC_DB_POS_EDIT:
        if (code == BN_CLICKED && positions.EditRow(&m_lpPosDlg, IDD_SWORD_POS, m_lpManager, 0, 1))
            List().StoreSelected();
        break;
    case IDC_DB_POS_INSERT:
        // The new row already exists in the edit buffer while its dialog is open; storing waits
        // for the result of the call.
        if (code == BN_CLICKED && positions.InsertAndEdit(1, &m_lpPosDlg, IDD_SWORD_POS, m_lpManager, 0, 1))
            List().StoreSelected();
        break;
    case IDC_DB_POS_DELETE:
        if (code == BN_CLICKED && positions.Delete(-1, 0)) List().StoreSelected();
        break;
    default:
        break;
    }
    return 1;
}
