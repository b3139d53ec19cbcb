/*
 * Edits one animation's frames in a modal dialog, on a private copy. The constructor takes the
 * target from PatternTargetAnime and copies its frames into m_Work; the list shows m_Work, while
 * the edits and the box are bound to m_Frame, the current row. A control's command moves its value
 * into m_Frame and from there into the selected row, and OK copies m_Work back to the target. The
 * opener must set PatternTargetAnime first and keep that animation alive until the dialog closes.
 */
#include "project_editors/database/anime_pattern_dialog.h"

#include "controls/page_routines.h"
#include "project_editors/database/anime_pages.h"
#include "project_editors/database/anime_preview.h"
#include "project_editors/database/logic/database_row_text.h"
#include "resources/resource.h"

cEdAnime* PatternTargetAnime = nullptr;

namespace {

enum : unsigned { kOk = 1000, kCancel = 1001 };
constexpr int kPatternMax = 299;
constexpr int kPatternFramesMax = 99;

}  // namespace

cAnimePatternDlg::cAnimePatternDlg(int dialogId, cWindow* parent, int kind, cWindowManager* manager,
                                   cCtrl* ownerCtrl, int centre)
    : cDialog(dialogId, parent, kind, manager, ownerCtrl, centre) {
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Kept in a member, so a later change of the global does not redirect a dialog that is already
    // open.
    m_lpTarget = PatternTargetAnime;
    // The cast gives null when another kind of page is the parent; that null is what switches off
    // the flying offset and leaves the command box enabled.
    m_lpSetPage = dynamic_cast<cAnimeSetPage*>(parent);
    if (m_lpSetPage) m_SlotRow = m_lpSetPage->SlotRow();
    if (m_lpTarget) m_Work = m_lpTarget->m_Frames;
    // A damaged animation without frames opens with one, in the copy only: Cancel then leaves it
    // exactly as it was.
    if (m_Work.Empty()) m_Work.PushBack(cEdAnimeFrame());
    // Relies on the line above: At(0) needs at least one frame.
    m_Frame = m_Work.At(0);

    m_List.m_Desc.Init(IDC_PATTERN_FRAMES, nullptr, &m_Work, &m_Frame, 1, &AnimeFrameRowText, 0, 1, kPatternFramesMax, 0, 1, 0);
    cCtrlEditValEntry<int> edit;
    edit.m_Desc.Init(IDC_PATTERN_FRAME, &m_Frame.m_Frame, 0, kPatternMax, IDC_PATTERN_FRAME_SPIN, 1);
    m_Ints.PushBack(edit);
    edit.m_Desc.Init(IDC_PATTERN_TIME, &m_Frame.m_Time, 1, kAnimFrameTimeMax, IDC_PATTERN_TIME_SPIN, 1);
    m_Ints.PushBack(edit);
    cCtrlCheckEntry<int> check;
    check.m_Desc.Init(IDC_PATTERN_COMMAND, &m_Frame.m_bCommand);
    m_Checks.PushBack(check);
    cCtrlBitmapEntry picture;
    picture.m_Desc.Init(IDC_PATTERN_PREVIEW, kPreviewSize, kPreviewSize);
    m_Bitmaps.PushBack(picture);
}

cAnimePatternDlg::~cAnimePatternDlg() = default;

void cAnimePatternDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachList(m_List);
    AttachCtrls(m_Ints);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Bitmaps);
    // m_bReady is still 0 during this setup, so commands the controls send while being filled are
    // not stored into the frames, and DrawPreview returns without drawing.
    m_List.m_Ctrl.InitEditCommands(IDA_LIST1_VARIABLE, IDM_LIST1_VARIABLE, 1, 1);
    m_List.m_Ctrl.Select(0, 1);
    // The slots of a basic animation set run no commands.
    if (m_lpSetPage) EnableCtrl(m_Checks, IDC_PATTERN_COMMAND, 0);
    UpdateCtrls();
    m_bReady = 1;
    DrawPreview();
}

void cAnimePatternDlg::DrawPreview() {
    if (!m_bReady || !m_lpTarget) return;
    cCtrlBitmapEntry* picture = FindCtrl(m_Bitmaps, IDC_PATTERN_PREVIEW);
    cCtrlEditValEntry<int>* pattern = FindCtrl(m_Ints, IDC_PATTERN_FRAME);
    if (!picture || !pattern) return;
    // The pattern number comes from the edit and not from m_Frame, so the picture follows what is
    // being typed. A start frame of 10, pattern 3 and, on a flying slot, an offset of 20 give cell
    // 33.
    int frame = m_lpTarget->m_SampleStart + pattern->m_Ctrl.GetValue();
    if (m_lpSetPage && (m_SlotRow == kFlyingSlot || m_SlotRow == kFlyingMovingSlot))
        frame += m_lpSetPage->ShownFlyOffset();
    DrawSampleCell(picture->m_Ctrl, m_lpTarget->m_SampleKind, m_lpTarget->m_SampleNo, frame);
}

void cAnimePatternDlg::Refresh() {
    // Filling an edit sends its change notification straight back into OnCommand. The flag makes
    // that call return early, before half-updated controls could be stored into the row.
    m_bRefreshing = 1;
    RefreshCtrlsExcept(&m_List.m_Ctrl);
    m_bRefreshing = 0;
}

void cAnimePatternDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    if (m_bRefreshing) return;  // the dialog showing a frame: nothing the author changed
    const unsigned id = LOWORD(wParam), code = HIWORD(wParam);
    cCtrlList<cEdAnimeFrame>& list = m_List.m_Ctrl;
    switch (id) {
    case kOk:
        if (code != BN_CLICKED) break;
        // Has to come before the copy, so that values still in the controls are gathered first.
        StoreCtrls();
        if (m_lpTarget) m_lpTarget->m_Frames = m_Work;
        Close(1);
        return;
    case kCancel:
    // Escape arrives with a zero high word, which equals BN_CLICKED, so it passes the test below.
    case IDCANCEL:  // Escape
        if (code != BN_CLICKED) break;
        Close(0);
        return;
    case IDC_PATTERN_INSERT:
        if (code == BN_CLICKED && list.InsertNew()) Refresh();
        break;
    case IDC_PATTERN_DELETE:
        if (code == BN_CLICKED && list.Delete(-1, 0)) Refresh();
        break;
    case IDC_PATTERN_FRAMES:
        if (code == LBN_SELCHANGE) {
            list.OnSelChange();
            Refresh();
        }
        break;
    default:
        break;
    }
    // The menu handler is asked only if the accelerator handler did not take the command.
    if (list.OnAccelCommand(wParam) || list.OnMenuCommand(wParam)) Refresh();
    // Runs after the switch on purpose. When the selection changes, Refresh has by then filled the
    // controls from the new row; storing any earlier would write the former row's values over it.
    // The list is skipped, as it holds no field of m_Frame.
    if (m_bReady && CommandCtrlId(wParam)) {
        for (int i = 0; i < CtrlCount(); ++i) {
            cCtrl* ctrl = CtrlAt(i);
            if (ctrl && ctrl->m_Type != kCtrlList) ctrl->CtrlToData();
        }
        list.StoreSelected();
    }
    list.RestoreSelection();
}

LRESULT cAnimePatternDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    // Handling the message may have destroyed the window, hence the handle test before the popup
    // menu.
    if (m_hWnd && RightClickReleased()) m_List.m_Ctrl.PopupAtCursor(this);
    // Redrawing after other messages keeps the picture in step with the edits; the two destruction
    // messages are left out because the window is going away.
    if (message != WM_DESTROY && message != WM_NCDESTROY) DrawPreview();
    return result;
}
