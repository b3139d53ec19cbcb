// The dialogs of the six movement commands: "直線移動", "地上折り返し移動", "円移動", "突撃移動",
// "誘導移動" and "画面外回避移動". Each edits the command's movement parameters with its time,
// clone value, parallel flag and animation, in the groups "移動方向", "時間・速度・距離", "慣性"
// and "その他".
//
// cCmdMoveDlg holds what the kinds share: the entry vectors, the time group (time, speed and
// distance with the distance-to-speed ratio), the inertia group, the animation items and the
// enable rules of those groups. Each kind adds its direction items and picks its rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"
#include "flow_editors/command_dialog.h"

// The refusal of OK in the mode "速度と距離を指定".
extern const char* const MoveRatioMessage;
// Distance (in dots) over speed; 0.0 for speed 0. unit 1 counts in dots, else in half blocks.
double MoveDistanceRatio(int distance, int speed, int unit);
// Whether a ratio lets OK store: at most -0.1 or at least 0.1.
bool MoveRatioAcceptable(double ratio);
// The ratio label's text: "距離(dot)÷速度　＝　4.80 (※分身は無視)".
std::string MoveRatioText(double ratio);

class cCmdMoveDlg : public cCmdDlg {
public:
    cCmdMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // In the mode "速度と距離を指定", a ratio between -0.1 and 0.1 refuses OK with a message.
    bool CanStore() override;

    // The ratio of the distance and speed as their edits show them now.
    double ShownRatio();

    CheckedVector<cCtrlEditValEntry<int16_t>> m_Shorts;
    CheckedVector<cCtrlEditValEntry<double>> m_Doubles;
    CheckedVector<cCtrlCheckEntry<uint8_t>> m_Checks;
    CheckedVector<cCtrlComboEntry<uint8_t>> m_Combos;
    CheckedVector<cCtrlComboEntry<int16_t>> m_AnimeCombo;
    CheckedVector<cCtrlLabelEntry> m_Labels;
    std::vector<std::string> m_AnimeRows;
    bool m_bRatioCheck = false;  // the kinds whose OK checks the ratio

protected:
    void AddShort(unsigned id, int16_t* value, int min, int max, unsigned spin);
    void AddCheck(unsigned id, uint8_t* flag);
    void AddCombo(unsigned id, uint8_t* value, const std::string* words);
    // "並列実行", "移動アニメにしない" and "アニメ".
    void BindCommon();
    // The straight move's time group and its ratio labels.
    void BindTimeGroup();
    void BindInertiaGroup();
    // Target offsets and mirrors of the charge and homing moves, with the movement boxes.
    void BindOffsetGroup();

    // The straight move's rules: 1 the direction group, 2 the time group, 3 inertia, 4 the
    // animation.
    void RuleDirection();
    void RuleTime();
    void RuleInertia();
    void RuleAnime();
};

class cCmdLineMoveDlg : public cCmdMoveDlg {
public:
    cCmdLineMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                    cCtrl* ownerCtrl, int centre);
    void OnChange() override;
};

// The moves with the straight move's time and inertia groups and its rules 2 to 4 (no
// direction rules): ground turn, charge, homing and avoid.
class cCmdSpeedMoveDlg : public cCmdMoveDlg {
public:
    cCmdSpeedMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                     cCtrl* ownerCtrl, int centre);
    void OnChange() override;
};

class cCmdGroundTurnMoveDlg : public cCmdSpeedMoveDlg {
public:
    cCmdGroundTurnMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                          cCtrl* ownerCtrl, int centre);
};

class cCmdChargeMoveDlg : public cCmdSpeedMoveDlg {
public:
    cCmdChargeMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                      cCtrl* ownerCtrl, int centre);
};

class cCmdHomingMoveDlg : public cCmdSpeedMoveDlg {
public:
    cCmdHomingMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                      cCtrl* ownerCtrl, int centre);
};

class cCmdAvoidMoveDlg : public cCmdSpeedMoveDlg {
public:
    cCmdAvoidMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                     cCtrl* ownerCtrl, int centre);
};

class cCmdCircleMoveDlg : public cCmdMoveDlg {
public:
    cCmdCircleMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                      cCtrl* ownerCtrl, int centre);
    void OnChange() override;
};
