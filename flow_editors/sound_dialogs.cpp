/*
 * Edits the parameters of a sound command and of a music command through combos and tick boxes
 * that point straight into the working command. Each constructor builds the name rows and
 * describes the controls, OnInitDialog attaches them to the window, and FinishInit closes the
 * setup. The sound dialog plays an effect whenever the selection changes. The music dialog plays
 * on its button through slot 0 of the shared BgmManager, so its exits have to stop that player.
 */
#include "flow_editors/sound_dialogs.h"

#include "common/win/message_box.h"
#include "controls/logic/numbered_names.h"
#include "controls/page_routines.h"
#include "flow_editors/command_services.h"
#include "resources/resource.h"
#include "shell/globals.h"

cCmdSoundDlg::cCmdSoundDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                           cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdCommand& c = Work();
    FillNumberedNames(m_SoundRows, Database.m_Sound, nullptr, 1, 3, 0);
    // Grown before the address of element 0 is taken, because a later resize could move the
    // storage under the combo's pointer.
    if (c.m_Params.Size() < 1) c.m_Params.Resize(1, 0);
    m_Combos.Resize(1);
    m_Combos.At(0).m_Desc.Init(IDC_CMD_SOUND, &c.m_Params.At(0), &m_SoundRows, 1);
    m_Combos.At(0).m_Desc.keep = KeepWhileStandsIn(kTableSound, 3, 0, false);
    m_Checks.Resize(1);
    m_Checks.At(0).m_Desc.Init(IDC_SOUND_OFFSCREEN, &c.m_bSilentOffScreen);
}

void cCmdSoundDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Checks);
    FinishInit();
}

void cCmdSoundDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnCommand(wParam, lParam);
    // m_bReady keeps selection changes made during setup silent.
    if (m_bReady && LOWORD(wParam) == IDC_CMD_SOUND && HIWORD(wParam) == CBN_SELCHANGE)
        PlaySelectedSound(m_hWnd, m_Combos, IDC_CMD_SOUND);
}

cCmdBgmDlg::cCmdBgmDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                       cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdCommand& c = Work();
    // The stop row takes number 0, so a music row's number is also its index in Database.m_Bgm,
    // which PlayPreview relies on.
    FillNumberedNames(m_BgmRows, Database.m_Bgm, "BGMの停止", 0, 3, 0);
    // With no rows at all the combo still offers the stop row.
    if (m_BgmRows.empty()) m_BgmRows.push_back("BGMの停止");
    if (c.m_Params.Size() < 2) c.m_Params.Resize(2, 0);
    m_Combos.Resize(1);
    m_Combos.At(0).m_Desc.Init(IDC_BGM_ENTRY, &c.m_Params.At(0), &m_BgmRows, 0);
    m_Combos.At(0).m_Desc.keep = KeepWhileStandsIn(kTableBgm, 3, 0, true);
    m_Checks.Resize(1);
    m_Checks.At(0).m_Desc.Init(IDC_BGM_LOOP, &c.m_Params.At(1));
    m_Buttons.Resize(1);
    m_Buttons.At(0).m_Desc.Init(IDC_BGM_PLAY);
}

void cCmdBgmDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Buttons);
    FinishInit();
}

void cCmdBgmDlg::PlayPreview() {
    cCtrlComboEntry<int32_t>* combo = FindCtrl(m_Combos, IDC_BGM_ENTRY);
    if (!combo) return;
    // A kept entry of music that stands in for its file is not the author's music: nothing plays.
    const long long d = combo->m_Ctrl.GetCurData();
    // With 5 entries in the database, 1 to 4 can play; 0 is the stop row and 5 lies past the end.
    if (combo->m_Ctrl.ShowsKept() || d <= 0 || d >= static_cast<long long>(Database.m_Bgm.Size())) return;
    BgmManager.SetSlot(0, Database.m_Bgm.At(static_cast<int>(d)).m_Path.c_str());
    if (!BgmManager.Play(0, 0, 1, 1)) ErrorMessagefOwned(m_hWnd, "読み込み失敗！");
}

void cCmdBgmDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const unsigned id = LOWORD(wParam);
    // Stopped before the base class handles the button, and regardless of m_bReady.
    if (id == IDC_CMD_OK || id == IDC_CMD_CANCEL || id == IDCANCEL) BgmManager.Stop();
    if (m_bReady && id == IDC_BGM_PLAY && HIWORD(wParam) == BN_CLICKED) {
        PlayPreview();
        return;
    }
    cCmdDlg::OnCommand(wParam, lParam);
}

LRESULT cCmdBgmDlg::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The close box, and a dialog destroyed with its owner, end the preview too.
    if (message == WM_CLOSE || message == WM_DESTROY) BgmManager.Stop();
    return cCmdDlg::WndProc(hwnd, message, wParam, lParam);
}
