/*
 * Runs the settings dialog of the message command. The constructor binds the controls to fields of
 * the working command, OnInitDialog attaches them, OnChange keeps the coordinate, time and pause
 * controls in step with the two combos, and OnCommand derives the parallel flag before the base
 * class handles OK.
 */
#include "flow_editors/message_dialog.h"

#include "controls/page_routines.h"
#include "resources/resource.h"

namespace {

enum : int { kTimeUntilKey = 0, kTimeUntilStageEnd = 1, kTimeGiven = 2 };
enum : int { kMessageScreenCoords = 7, kMessageStageCoords = 8 };

}  // namespace

cCmdMessageDlg::cCmdMessageDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                               cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdCommand& c = Work();
    // The descriptors below are given addresses inside m_Params, so it needs its ten entries
    // before p is taken; a later resize could move them and leave those pointers dangling.
    if (c.m_Params.Size() < 10) c.m_Params.Resize(10, 0);
    int32_t* p = &c.m_Params.At(0);

    m_Texts.Resize(1);
    cCtrlEditDesc& text = m_Texts.At(0).m_Desc;
    text.id = IDC_MSG_TEXT;
    text.text = &c.m_Text;
    text.bufferSize = 0;  // the edit's default budget
    text.charsPerLine = 39;
    text.lines = 29;
    text.doubleByte = 1;

    m_Edits.Resize(5);
    m_Edits.At(0).m_Desc.Init(IDC_MSG_X, &p[1], 0, 20, IDC_MSG_X_SPIN, 1);
    m_Edits.At(1).m_Desc.Init(IDC_MSG_Y, &p[2], 0, 15, IDC_MSG_Y_SPIN, 1);
    m_Edits.At(2).m_Desc.Init(IDC_MSG_OFFSET_X, &p[3], -999, 999, IDC_MSG_OFFSET_X_SPIN, 1);
    m_Edits.At(3).m_Desc.Init(IDC_MSG_OFFSET_Y, &p[4], -999, 999, IDC_MSG_OFFSET_Y_SPIN, 1);
    m_Edits.At(4).m_Desc.Init(IDC_CMD_TIME, &p[7], 1, 9999, IDC_CMD_TIME_SPIN, 1);

    // OnChange tests row positions: rows 7 and 8 must stay the screen and stage coordinates, and
    // the time rows must keep the order of the kTime constants.
    m_PositionRows = {"画面中央に表示",   "自分の上に表示",   "自分の下に表示",
                      "自分の中心に表示", "主人公の上に表示", "主人公の下に表示",
                      "主人公の中心に表示", "画面座標で指定",   "ステージ座標で指定"};
    m_TimeTypeRows = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定"};
    m_Combos.Resize(2);
    m_Combos.At(0).m_Desc.Init(IDC_MSG_POSITION, &p[0], &m_PositionRows, 0);
    m_Combos.At(1).m_Desc.Init(IDC_MSG_TIME_TYPE, &p[6], &m_TimeTypeRows, 0);

    m_Checks.Resize(3);
    m_Checks.At(0).m_Desc.Init(IDC_MSG_KEEP_INSIDE, &p[5]);
    m_Checks.At(1).m_Desc.Init(IDC_MSG_PAUSE, &p[8]);
    m_Checks.At(2).m_Desc.Init(IDC_MSG_SHOW_VARS, &p[9]);

    m_Names.Init(IDC_MSG_COMMON_VAR, IDC_MSG_COMMON_RENAME, IDC_MSG_STAGE_VAR, IDC_MSG_STAGE_RENAME);
}

void cCmdMessageDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Texts);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Checks);
    m_Names.Attach(this);
    FinishInit();
}

void cCmdMessageDlg::OnChange() {
    const int position = ComboPos(IDC_MSG_POSITION);
    if (position >= 0 && position <= kMessageStageCoords) {
        const int coords = position == kMessageScreenCoords || position == kMessageStageCoords ? 1 : 0;
        EnableItem(IDC_MSG_X, coords);
        EnableItem(IDC_MSG_Y, coords);
    }
    cCtrlCheckEntry<int32_t>* pause = FindCtrl(m_Checks, IDC_MSG_PAUSE);
    switch (ComboPos(IDC_MSG_TIME_TYPE)) {
    case kTimeUntilKey:
    case kTimeUntilStageEnd:
        EnableItem(IDC_CMD_TIME, 0);
        EnableItem(IDC_MSG_PAUSE, 0);
        // The pause box is not the user's choice here: waiting for a key forces it on, lasting
        // until the stage end forces it off. OnCommand reads the box on OK, so it must be right
        // even while disabled.
        if (pause) pause->m_Ctrl.SetCheck(ComboPos(IDC_MSG_TIME_TYPE) == kTimeUntilKey ? BST_CHECKED : BST_UNCHECKED);
        break;
    case kTimeGiven:
        EnableItem(IDC_CMD_TIME, 1);
        EnableItem(IDC_MSG_PAUSE, 1);
        break;
    default:
        break;
    }
}

void cCmdMessageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A command taken by the variable name controls ends here and does not reach the base class;
    // before the dialog is ready they are not asked.
    if (m_bReady && m_Names.OnCommand(this, m_lpManager, wParam)) return;
    // A message that pauses the game is not run in parallel.
    if (LOWORD(wParam) == IDC_CMD_OK) Work().m_bParallel = IsChecked(IDC_MSG_PAUSE) ? 0 : 1;
    cCmdDlg::OnCommand(wParam, lParam);
}
