// The two dialogs that run an effect kind of the database on the acting chara or on the screen:
//   cCmdCharaEffectDlg "キャラエフェクトの実行" (213): a chara effect;
//   cCmdScreenEffectDlg "画面エフェクトの実行" (231): a screen effect.
// Each chooses the entry (row 0 "なし"), how it runs ("通常実行", "反転実行", "往復実行") and
// whether it loops. A new command starts at entry 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_simple.h"
#include "flow_editors/command_dialog.h"

// The shared part: the entry combo `entryId` over `rows`, the play mode and the loop box.
class cCmdEffectRunDlg : public cCmdDlg {
public:
    cCmdEffectRunDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                     cCtrl* ownerCtrl, int centre, unsigned entryId);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;
    CheckedVector<cCtrlCheckEntry<int32_t>> m_Checks;
    std::vector<std::string> m_EntryRows;
};

class cCmdCharaEffectDlg : public cCmdEffectRunDlg {
public:
    cCmdCharaEffectDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                       cCtrl* ownerCtrl, int centre);
};

class cCmdScreenEffectDlg : public cCmdEffectRunDlg {
public:
    cCmdScreenEffectDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                        cCtrl* ownerCtrl, int centre);
};
