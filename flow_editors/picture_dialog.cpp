/*
 * Edits the picture command through its parameter array: the constructor ties each control to one
 * slot, OnInitDialog attaches the controls, and OnChange enables them according to the chosen
 * picture and time type. The pause box links the two halves of the logic: OnChange may force its
 * tick, and OnCommand derives the parallel flag from that tick at OK.
 */
#include "flow_editors/picture_dialog.h"

#include "controls/logic/numbered_names.h"
#include "controls/page_routines.h"
#include "data/flow_names.h"
#include "flow_editors/effect_dialog.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {

// Slots 0 to 10 are bound below, so the array needs at least this many; binding a new slot means
// raising this number.
constexpr unsigned kPictureParams = 11;
enum : int { kShowUntilKey = 0, kShowUntilStageEnd = 1, kShowForTimeGiven = 2 };

}  // namespace

cCmdPictureDlg::cCmdPictureDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                               cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdCommand& c = Work();
    // A shorter array is filled up with zeros and a longer one is left alone. This must come
    // before the address of slot 0 is taken, since growing an array can move its storage.
    if (c.m_Params.Size() < kPictureParams) c.m_Params.Resize(kPictureParams, 0);
    int32_t* p = &c.m_Params.At(0);
    FillNumberedNames(m_PictureRows, Database.m_Picture, "ピクチャーの消去", 0, 3, 0);
    // Row 0 has to exist, because OnChange takes position 0 to mean erasing.
    if (m_PictureRows.empty()) m_PictureRows.push_back("ピクチャーの消去");

    m_Combos.Resize(3);
    m_Combos.At(0).m_Desc.Init(IDC_FX_PICTURE, &p[0], &m_PictureRows, 0);
    m_Combos.At(0).m_Desc.keep = KeepWhileStandsIn(kTablePicture, 3, 0, true);
    m_Combos.At(1).m_Desc.Init(IDC_FX_POSITION, &p[1], DisplayPositionWords, 0);
    m_Combos.At(2).m_Desc.Init(IDC_FX_TIME_TYPE, &p[8], PictureTimeWords, 0);
    m_Edits.Resize(6);
    m_Edits.At(0).m_Desc.Init(IDC_FX_X, &p[2], 0, 511, IDC_FX_X_SPIN, 1);
    m_Edits.At(1).m_Desc.Init(IDC_FX_Y, &p[3], 0, 511, IDC_FX_Y_SPIN, 1);
    m_Edits.At(2).m_Desc.Init(IDC_FX_OFFSET_X, &p[4], -999, 999, IDC_FX_OFFSET_X_SPIN, 1);
    m_Edits.At(3).m_Desc.Init(IDC_FX_OFFSET_Y, &p[5], -999, 999, IDC_FX_OFFSET_Y_SPIN, 1);
    m_Edits.At(4).m_Desc.Init(IDC_FX_SCALE, &p[7], 1, 1000, IDC_FX_SCALE_SPIN, 1);
    m_Edits.At(5).m_Desc.Init(IDC_CMD_TIME, &p[9], 1, 9999, IDC_CMD_TIME_SPIN, 1);
    m_Checks.Resize(2);
    m_Checks.At(0).m_Desc.Init(IDC_FX_FRONT, &p[6]);
    m_Checks.At(1).m_Desc.Init(IDC_FX_PAUSE, &p[10]);
}

void cCmdPictureDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Checks);
    FinishInit();
}

void cCmdPictureDlg::OnChange() {
    if (ComboPos(IDC_FX_PICTURE) == 0) {
        for (unsigned id : {IDC_FX_POSITION, IDC_FX_X, IDC_FX_Y, IDC_FX_OFFSET_X, IDC_FX_OFFSET_Y, IDC_FX_FRONT,
                            IDC_FX_SCALE, IDC_FX_TIME_TYPE, IDC_CMD_TIME, IDC_FX_PAUSE})
            EnableItem(id, 0);
        return;
    }
    for (unsigned id : {IDC_FX_POSITION, IDC_FX_OFFSET_X, IDC_FX_OFFSET_Y, IDC_FX_FRONT, IDC_FX_SCALE, IDC_FX_TIME_TYPE})
        EnableItem(id, 1);
    // X and Y are missing from the list above because they depend on the display position, which
    // this call checks.
    EnableCoordsByDisplayPosition(this);
    cCtrlCheckEntry<int32_t>* pause = FindCtrl(m_Checks, IDC_FX_PAUSE);
    const int timeType = ComboPos(IDC_FX_TIME_TYPE);
    switch (timeType) {
    case kShowUntilKey:
    case kShowUntilStageEnd:
        EnableItem(IDC_CMD_TIME, 0);
        EnableItem(IDC_FX_PAUSE, 0);
        // The tick is set even though the box is disabled, because OnCommand reads it at OK: until
        // the key gives a tick and parallel 0, until the stage end no tick and parallel 1.
        if (pause) pause->m_Ctrl.SetCheck(timeType == kShowUntilKey ? BST_CHECKED : BST_UNCHECKED);
        break;
    case kShowForTimeGiven:
        EnableItem(IDC_CMD_TIME, 1);
        EnableItem(IDC_FX_PAUSE, 1);
        break;
    default:
        break;
    }
}

// The flag is set before the base class handles the OK click, so that it is already in the working
// command by then.
void cCmdPictureDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A picture that pauses the game is not run in parallel.
    if (LOWORD(wParam) == IDC_CMD_OK) Work().m_bParallel = IsChecked(IDC_FX_PAUSE) ? 0 : 1;
    cCmdDlg::OnCommand(wParam, lParam);
}
