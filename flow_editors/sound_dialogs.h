// The two sound command dialogs:
//   cCmdSoundDlg "効果音の再生" (228): a sound effect of the database, played as it is chosen,
//     and whether it stays silent while the chara is off screen;
//   cCmdBgmDlg "BGMの再生" (229): a music entry of the database or "BGMの停止", looping or not,
//     with "再生" to listen to the chosen entry. The preview stops however the dialog ends.
// A new command of either kind starts at entry 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_simple.h"
#include "flow_editors/command_dialog.h"

class cCmdSoundDlg : public cCmdDlg {
public:
    cCmdSoundDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                 cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;
    CheckedVector<cCtrlCheckEntry<uint8_t>> m_Checks;
    std::vector<std::string> m_SoundRows;
};

class cCmdBgmDlg : public cCmdDlg {
public:
    cCmdBgmDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
               cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Plays the chosen entry from the start, looping; "BGMの停止" or no entry plays nothing.
    void PlayPreview();

    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;
    CheckedVector<cCtrlCheckEntry<int32_t>> m_Checks;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
    std::vector<std::string> m_BgmRows;
};
