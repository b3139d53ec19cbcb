/*
 * Ties the controls of the movement dialogs to the fields of the working command and greys them
 * out as the choices change. The constructors only collect entries (control id, field address,
 * range, spin); OnInitDialog then attaches them to the live controls, so a binding has to be made
 * before that. From there OnChange runs the rules, which read what the controls show and not the
 * stored fields, and CanStore may still refuse OK. Several control ids and fields serve different
 * purposes in different kinds, so look at every constructor that binds one before changing it.
 */
#include "flow_editors/move_dialogs.h"

#include <cstdio>

#include "common/core/str_format.h"
#include "common/win/message_box.h"
#include "controls/logic/numbered_names.h"
#include "controls/page_routines.h"
#include "data/command_names.h"
#include "resources/resource.h"
#include "shell/globals.h"

const char* const MoveRatioMessage = "「距離÷速度」を0.10以上、または-0.10以下にして下さい！";

double MoveDistanceRatio(int distance, int speed, int unit) {
    if (speed == 0) return 0.0;
    const double dots = unit == 1 ? static_cast<double>(distance) : static_cast<double>(distance) * 16.0;
    return dots / static_cast<double>(speed);
}

// Both limits are inclusive. One half block at speed 200 gives 16 / 200 = 0.08 and fails, two give
// 0.16 and pass.
bool MoveRatioAcceptable(double ratio) { return ratio <= -0.1 || ratio >= 0.1; }

// Rounds to two decimals for display only; the acceptance test works on the unrounded ratio.
std::string MoveRatioText(double ratio) {
    std::string text;
    StrFormat(text, "距離(dot)÷速度　＝　%0.2lf (※分身は無視)", ratio);
    return text;
}

namespace {

// Time modes of the straight move's group and of the circle move.
enum { kTimeAndSpeed = 0, kTimeAndDistance = 1, kSpeedAndDistance = 2 };
// These values are row positions in CircleTimeModeWords and are compared with ComboPos, so the
// rows and the values must keep the same order. They overlap the straight move's values: position
// 1 means something else in each dialog.
enum { kCircleByTime = 0, kCircleBySpeed = 1 };
// Row positions in MoveDirectionModeWords, on which RuleDirection switches.
enum { kDirectionGiven = 0, kTargetGiven = 1 };
// Row position in MoveDirectionWords; RuleDirection disables the reverse rotation box for this one
// direction.
constexpr int kInputDirection = 12;  // "入力方向"

}  // namespace

// --- the shared part ---------------------------------------------------------------------------

cCmdMoveDlg::cCmdMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                         cCtrl* ownerCtrl, int centre)
    : cCmdDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    // Runs before the constructor body of the derived kind, so the common entries come first in
    // the shared vectors and no kind has to bind them itself.
    BindCommon();
}

// The limits arrive as int and are narrowed to int16_t, so they must lie within -32768 to 32767.
// The entry is only queued here; one added after OnInitDialog has run would not be attached to its
// control.
void cCmdMoveDlg::AddShort(unsigned id, int16_t* value, int min, int max, unsigned spin) {
    cCtrlEditValEntry<int16_t> e;
    e.m_Desc.Init(id, value, static_cast<int16_t>(min), static_cast<int16_t>(max), spin, int16_t(1));
    m_Shorts.PushBack(e);
}

void cCmdMoveDlg::AddCheck(unsigned id, uint8_t* flag) {
    cCtrlCheckEntry<uint8_t> e;
    e.m_Desc.Init(id, flag);
    m_Checks.PushBack(e);
}

void cCmdMoveDlg::AddCombo(unsigned id, uint8_t* value, const std::string* words) {
    cCtrlComboEntry<uint8_t> e;
    e.m_Desc.Init(id, value, words, 0);
    m_Combos.PushBack(e);
}

// The animation number is 16 bits wide while m_Combos holds 8-bit entries, which is why this combo
// has a vector of its own. The rows are filled before the descriptor is given their address.
void cCmdMoveDlg::BindCommon() {
    cEdCommand& c = Work();
    AddCheck(IDC_CMD_PARALLEL, &c.m_bParallel);
    AddCheck(IDC_MOVE_NO_ANIME, &Move().m_bNoMoveAnime);
    FillNumberedNames(m_AnimeRows, Database.m_Anime, "なし", 0, 2, 0);
    m_AnimeCombo.Resize(1);
    m_AnimeCombo.At(0).m_Desc.Init(IDC_CMD_ANIME, &c.m_Anime, &m_AnimeRows, 0);
    m_AnimeCombo.At(0).m_Desc.keep = KeepWhileStandsIn(kTableAnime, 2, 0, true);
}

// For the kinds whose time mode chooses among time, speed and distance. The circle move must not
// call this: it has two modes instead of three, and it keeps its end angle in m_Distance, which
// the range 1 to 64 here would not fit.
void cCmdMoveDlg::BindTimeGroup() {
    cEdCommand& c = Work();
    cEdMove& m = Move();
    AddCombo(IDC_MOVE_TIME_MODE, &m.m_TimeMode, MoveTimeModeWords);
    AddShort(IDC_CMD_TIME, &c.m_Time, 1, 9999, IDC_CMD_TIME_SPIN);
    AddShort(IDC_CMD_TIME_CLONE, &c.m_TimeClone, -500, 500, IDC_CMD_TIME_CLONE_SPIN);
    AddShort(IDC_MOVE_SPEED, &m.m_Speed, -200, 200, IDC_MOVE_SPEED_SPIN);
    AddShort(IDC_MOVE_SPEED_CLONE, &m.m_SpeedClone, -200, 200, IDC_MOVE_SPEED_CLONE_SPIN);
    // The distance starts at 1, so within these ranges only speed 0 can make the ratio exactly
    // zero.
    AddShort(IDC_MOVE_DISTANCE, &m.m_Distance, 1, 64, IDC_MOVE_DISTANCE_SPIN);
    AddShort(IDC_MOVE_DISTANCE_CLONE, &m.m_DistanceClone, -40, 40, IDC_MOVE_DISTANCE_CLONE_SPIN);
    AddCombo(IDC_MOVE_UNIT, &m.m_DistanceUnit, DistanceUnitWords);
    // The first label gets its text from RuleTime; the entries are here so that both labels are
    // attached with the other controls.
    m_Labels.Resize(2);
    m_Labels.At(0).m_Desc.Init(IDC_MOVE_RATIO);
    m_Labels.At(1).m_Desc.Init(IDC_MOVE_RATIO_NOTE);
    // Turns on the ratio test in CanStore for every kind that uses this group.
    m_bRatioCheck = true;
}

// The turn factor is a double moved in steps of 0.1, so it goes into m_Doubles and not into
// m_Shorts.
void cCmdMoveDlg::BindInertiaGroup() {
    cEdMove& m = Move();
    AddCheck(IDC_MOVE_INERTIA, &m.m_bInertia);
    AddShort(IDC_MOVE_MAX_SPEED, &m.m_MaxSpeed, 0, 200, IDC_MOVE_MAX_SPEED_SPIN);
    m_Doubles.Resize(1);
    m_Doubles.At(0).m_Desc.Init(IDC_MOVE_TURN_FACTOR, &m.m_TurnFactor, 0.0, 9.9, IDC_MOVE_TURN_FACTOR_SPIN, 0.1);
}

// Binds both offsets of each axis without the per-axis boxes of the straight move, so no rule
// greys these offsets out. The straight move binds its own items instead of calling this, because
// there IDC_MOVE_STOP belongs to m_bStopAtTarget and m_bNoHorz has the separate box
// IDC_MOVE_NO_HORZ.
void cCmdMoveDlg::BindOffsetGroup() {
    cEdMove& m = Move();
    AddShort(IDC_MOVE_TARGET_X, &m.m_TargetX, -640, 640, IDC_MOVE_TARGET_X_SPIN);
    AddShort(IDC_MOVE_TARGET_DOT_X, &m.m_TargetDotX, -640, 640, IDC_MOVE_TARGET_DOT_X_SPIN);
    AddCheck(IDC_MOVE_MIRROR_X, &m.m_bMirrorX);
    AddShort(IDC_MOVE_TARGET_Y, &m.m_TargetY, -640, 640, IDC_MOVE_TARGET_Y_SPIN);
    AddShort(IDC_MOVE_TARGET_DOT_Y, &m.m_TargetDotY, -640, 640, IDC_MOVE_TARGET_DOT_Y_SPIN);
    AddCheck(IDC_MOVE_MIRROR_Y, &m.m_bMirrorY);
    // Here 1146 is the horizontal box, as the dialogs of these kinds label it.
    AddCheck(IDC_MOVE_STOP, &m.m_bNoHorz);
    AddCheck(IDC_MOVE_NO_VERT, &m.m_bNoVert);
    AddCheck(IDC_MOVE_KEEP_FACING, &m.m_bKeepFacing);
}

// The base call comes first and FinishInit last, once every entry has been attached. A kind simply
// leaves the vectors it does not need empty: the circle move has nothing in m_Doubles and
// m_Labels.
void cCmdMoveDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cCmdDlg::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Shorts);
    AttachCtrls(m_Doubles);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Combos);
    AttachCtrls(m_AnimeCombo);
    AttachCtrls(m_Labels);
    FinishInit();
}

// Reads the controls, so a value just typed counts before it is stored. The clone values play no
// part. If the dialog lacks either edit the result is 0.0, which CanStore would refuse; the circle
// move has no distance edit and is spared by m_bRatioCheck.
double cCmdMoveDlg::ShownRatio() {
    cCtrlEditValEntry<int16_t>* distance = FindCtrl(m_Shorts, IDC_MOVE_DISTANCE);
    cCtrlEditValEntry<int16_t>* speed = FindCtrl(m_Shorts, IDC_MOVE_SPEED);
    if (!distance || !speed) return 0.0;
    return MoveDistanceRatio(distance->m_Ctrl.GetValue(), speed->m_Ctrl.GetValue(), ComboPos(IDC_MOVE_UNIT));
}

// The flag is tested first because the mode position only has this meaning in the dialogs that
// called BindTimeGroup. In the other two modes either speed or distance is disabled, so their
// ratio says nothing and OK goes through. Example: mode 2, one half block, speed 200 gives 0.08,
// so the message appears and false is returned.
bool cCmdMoveDlg::CanStore() {
    if (!m_bRatioCheck || ComboPos(IDC_MOVE_TIME_MODE) != kSpeedAndDistance) return true;
    if (MoveRatioAcceptable(ShownRatio())) return true;
    // The text is passed as an argument and not as the format, so a percent sign in it could not
    // be read as a conversion.
    ErrorMessagef("%s", MoveRatioMessage);
    return false;
}

// Enables either the direction items or the target items. For a target the steps build on each
// other: the target type first decides about the mirror boxes, then an unticked axis takes its
// mirror box away again. With type 0, X ticked and Y unticked, both mirrors are enabled and then
// mirror Y is disabled. A mode position other than 0 or 1 changes nothing.
void cCmdMoveDlg::RuleDirection() {
    // Everything that only makes sense with a target; a new target item belongs here too, or it
    // would stay enabled when a direction is given.
    static const unsigned kTargetItems[] = {IDC_MOVE_TARGET_TYPE, IDC_MOVE_TARGET_X_ON, IDC_MOVE_TARGET_X,
                                            IDC_MOVE_TARGET_DOT_X, IDC_MOVE_MIRROR_X,   IDC_MOVE_TARGET_Y_ON,
                                            IDC_MOVE_TARGET_Y,    IDC_MOVE_TARGET_DOT_Y, IDC_MOVE_MIRROR_Y,
                                            IDC_MOVE_STOP,        IDC_MOVE_NO_JITTER};
    switch (ComboPos(IDC_MOVE_DIR_MODE)) {
    case kDirectionGiven:
        EnableItem(IDC_MOVE_DIRECTION, 1);
        EnableItem(IDC_MOVE_REVERSE_SPEED, 1);
        for (unsigned id : kTargetItems) EnableItem(id, 0);
        // The direction combo is read each time, so choosing another direction enables the box
        // again.
        EnableItem(IDC_MOVE_REVERSE_ROT, ComboPos(IDC_MOVE_DIRECTION) != kInputDirection);
        break;
    case kTargetGiven: {
        EnableItem(IDC_MOVE_DIRECTION, 0);
        EnableItem(IDC_MOVE_REVERSE_SPEED, 0);
        for (unsigned id : {IDC_MOVE_TARGET_TYPE, IDC_MOVE_TARGET_X_ON, IDC_MOVE_TARGET_Y_ON, IDC_MOVE_STOP,
                            IDC_MOVE_NO_JITTER})
            EnableItem(id, 1);
        // Any other position leaves the mirror boxes as they were, apart from the axis tests
        // below.
        const int type = ComboPos(IDC_MOVE_TARGET_TYPE);
        if (type == 0 || type == 1) {
            EnableItem(IDC_MOVE_MIRROR_X, 1);
            EnableItem(IDC_MOVE_MIRROR_Y, 1);
        } else if (type == 2 || type == 3) {
            // Absolute and screen coordinates are never mirrored.
            for (unsigned id : {IDC_MOVE_MIRROR_X, IDC_MOVE_MIRROR_Y}) {
                EnableItem(id, 0);
                // Disabling alone would leave an old tick standing, so it is cleared as well.
                // Going back to type 0 or 1 enables the box but does not bring the tick back.
                if (cCtrlCheckEntry<uint8_t>* box = FindCtrl(m_Checks, id)) box->m_Ctrl.SetCheck(0);
            }
        }
        const bool x = IsChecked(IDC_MOVE_TARGET_X_ON);
        EnableItem(IDC_MOVE_TARGET_X, x);
        EnableItem(IDC_MOVE_TARGET_DOT_X, x);
        // Has to follow the type test, which may just have enabled this box. It can only disable,
        // so a box refused by the type stays refused even when the axis is ticked.
        if (!x) EnableItem(IDC_MOVE_MIRROR_X, 0);
        const bool y = IsChecked(IDC_MOVE_TARGET_Y_ON);
        EnableItem(IDC_MOVE_TARGET_Y, y);
        EnableItem(IDC_MOVE_TARGET_DOT_Y, y);
        if (!y) EnableItem(IDC_MOVE_MIRROR_Y, 0);
        // Undoes the disabling that the direction case may have left behind.
        EnableItem(IDC_MOVE_REVERSE_ROT, 1);
        break;
    }
    default:
        break;
    }
}

// Two of the three quantities are entered and the third is disabled together with its clone value.
// The unit goes with the distance, and the ratio labels are enabled only when speed and distance
// are both given. A position outside 0 to 2 leaves everything as it stands.
void cCmdMoveDlg::RuleTime() {
    auto time = [this](int on) {
        EnableItem(IDC_CMD_TIME, on);
        EnableItem(IDC_CMD_TIME_CLONE, on);
    };
    auto speed = [this](int on) {
        EnableItem(IDC_MOVE_SPEED, on);
        EnableItem(IDC_MOVE_SPEED_CLONE, on);
    };
    auto distance = [this](int on) {
        EnableItem(IDC_MOVE_DISTANCE, on);
        EnableItem(IDC_MOVE_DISTANCE_CLONE, on);
        EnableItem(IDC_MOVE_UNIT, on);
    };
    auto labels = [this](int on) {
        EnableItem(IDC_MOVE_RATIO, on);
        EnableItem(IDC_MOVE_RATIO_NOTE, on);
    };
    switch (ComboPos(IDC_MOVE_TIME_MODE)) {
    case kTimeAndSpeed:
        time(1);
        speed(1);
        distance(0);
        labels(0);
        break;
    case kTimeAndDistance:
        time(1);
        speed(0);
        distance(1);
        labels(0);
        break;
    case kSpeedAndDistance: {
        time(0);
        speed(1);
        distance(1);
        labels(1);
        // The label is rewritten on each run of the rule in this mode, so it follows the edits. In
        // the other modes the last text stays, greyed.
        if (HWND label = GetDlgItem(m_hWnd, IDC_MOVE_RATIO)) SetWindowTextA(label, MoveRatioText(ShownRatio()).c_str());
        break;
    }
    default:
        break;
    }
}

// Only enables or disables; the maximum speed and turn factor keep their values while the box is
// unticked.
void cCmdMoveDlg::RuleInertia() {
    const int on = IsChecked(IDC_MOVE_INERTIA) ? 1 : 0;
    EnableItem(IDC_MOVE_MAX_SPEED, on);
    EnableItem(IDC_MOVE_TURN_FACTOR, on);
}

// The animation can be chosen only while the box is ticked, that is, when the move does not use
// the moving animation.
void cCmdMoveDlg::RuleAnime() { EnableItem(IDC_CMD_ANIME, IsChecked(IDC_MOVE_NO_ANIME) ? 1 : 0); }

// --- straight move -------------------------------------------------------------------------------

cCmdLineMoveDlg::cCmdLineMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                 cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdMoveDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    // The only kind with a direction mode, per-axis target boxes and a stop box apart from the
    // horizontal one, all of which RuleDirection relies on.
    cEdMove& m = Move();
    AddCombo(IDC_MOVE_DIR_MODE, &m.m_DirMode, MoveDirectionModeWords);
    AddCombo(IDC_MOVE_DIRECTION, &m.m_Direction, MoveDirectionWords);
    AddCheck(IDC_MOVE_REVERSE_SPEED, &m.m_bReverseSpeed);
    AddCombo(IDC_MOVE_TARGET_TYPE, &m.m_TargetType, MoveTargetTypeWords);
    AddCheck(IDC_MOVE_TARGET_X_ON, &m.m_bTargetX);
    AddShort(IDC_MOVE_TARGET_X, &m.m_TargetX, -640, 640, IDC_MOVE_TARGET_X_SPIN);
    AddShort(IDC_MOVE_TARGET_DOT_X, &m.m_TargetDotX, -640, 640, IDC_MOVE_TARGET_DOT_X_SPIN);
    AddCheck(IDC_MOVE_MIRROR_X, &m.m_bMirrorX);
    AddCheck(IDC_MOVE_TARGET_Y_ON, &m.m_bTargetY);
    AddShort(IDC_MOVE_TARGET_Y, &m.m_TargetY, -640, 640, IDC_MOVE_TARGET_Y_SPIN);
    AddShort(IDC_MOVE_TARGET_DOT_Y, &m.m_TargetDotY, -640, 640, IDC_MOVE_TARGET_DOT_Y_SPIN);
    AddCheck(IDC_MOVE_MIRROR_Y, &m.m_bMirrorY);
    AddCheck(IDC_MOVE_STOP, &m.m_bStopAtTarget);
    AddCheck(IDC_MOVE_NO_JITTER, &m.m_bNoJitter);
    AddShort(IDC_MOVE_ANGLE, &m.m_Angle, -7200, 7200, IDC_MOVE_ANGLE_SPIN);
    AddShort(IDC_MOVE_ANGLE_CLONE, &m.m_AngleClone, -7200, 7200, IDC_MOVE_ANGLE_CLONE_SPIN);
    AddCheck(IDC_MOVE_REVERSE_ROT, &m.m_bReverseRot);
    AddCheck(IDC_MOVE_NO_HORZ, &m.m_bNoHorz);
    AddCheck(IDC_MOVE_NO_VERT, &m.m_bNoVert);
    AddCheck(IDC_MOVE_KEEP_FACING, &m.m_bKeepFacing);
    BindTimeGroup();
    BindInertiaGroup();
}

// The four rules touch separate sets of controls, so their order among themselves does not matter;
// the order of steps inside RuleDirection does.
void cCmdLineMoveDlg::OnChange() {
    RuleDirection();
    RuleTime();
    RuleInertia();
    RuleAnime();
}

// --- ground turn, charge, homing and avoid ---------------------------------------------------------

cCmdSpeedMoveDlg::cCmdSpeedMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                   cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdMoveDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    BindTimeGroup();
    BindInertiaGroup();
}

void cCmdSpeedMoveDlg::OnChange() {
    RuleTime();
    RuleInertia();
    RuleAnime();
}

// Adds no items: the common, time and inertia entries from the base classes are all this kind
// edits.
cCmdGroundTurnMoveDlg::cCmdGroundTurnMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                             cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdSpeedMoveDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {}

cCmdChargeMoveDlg::cCmdChargeMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                     cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdSpeedMoveDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    BindOffsetGroup();
}

cCmdHomingMoveDlg::cCmdHomingMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                     cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdSpeedMoveDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdMove& m = Move();
    BindOffsetGroup();
    // The inaccuracy is kept in m_Radius, the field in which the circle move keeps its radius, so
    // what the number means depends on the kind of command. The clone range differs as well: 0 to
    // 10 here, -20 to 20 there.
    AddShort(IDC_MOVE_INACCURACY, &m.m_Radius, 0, 10, IDC_MOVE_INACCURACY_SPIN);
    AddShort(IDC_MOVE_INACCURACY_CLONE, &m.m_RadiusClone, 0, 10, IDC_MOVE_INACCURACY_CLONE_SPIN);
    AddCheck(IDC_MOVE_NO_JITTER, &m.m_bNoJitter);
}

// Offers the direction list without a direction mode, so the direction is always open to choice
// here.
cCmdAvoidMoveDlg::cCmdAvoidMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                   cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdSpeedMoveDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    cEdMove& m = Move();
    AddCombo(IDC_MOVE_DIRECTION, &m.m_Direction, MoveDirectionWords);
    AddCheck(IDC_MOVE_KEEP_FACING, &m.m_bKeepFacing);
}

// --- circle move ----------------------------------------------------------------------------------

cCmdCircleMoveDlg::cCmdCircleMoveDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                     cWindowManager* manager, cCtrl* ownerCtrl, int centre)
    : cCmdMoveDlg(dialogId, parent, mode, ctx, manager, ownerCtrl, centre) {
    // Reuses the fields of the straight move: m_Direction holds the rotation, m_Angle the start
    // and m_Distance the end, which is why m_Distance runs from -7200 to 7200 here. BindTimeGroup
    // is not called, so m_bRatioCheck stays false and CanStore does not take the end value for a
    // distance.
    cEdCommand& c = Work();
    cEdMove& m = Move();
    AddCombo(IDC_CIRCLE_ROTATION, &m.m_Direction, CircleRotationWords);
    AddCheck(IDC_MOVE_MIRROR_X, &m.m_bMirrorX);
    AddCheck(IDC_MOVE_MIRROR_Y, &m.m_bMirrorY);
    AddCheck(IDC_MOVE_STOP, &m.m_bNoHorz);
    AddCheck(IDC_MOVE_NO_VERT, &m.m_bNoVert);
    AddCheck(IDC_MOVE_KEEP_FACING, &m.m_bKeepFacing);
    AddCombo(IDC_MOVE_TIME_MODE, &m.m_TimeMode, CircleTimeModeWords);
    AddShort(IDC_CMD_TIME, &c.m_Time, 1, 9999, IDC_CMD_TIME_SPIN);
    AddShort(IDC_CMD_TIME_CLONE, &c.m_TimeClone, -500, 500, IDC_CMD_TIME_CLONE_SPIN);
    AddShort(IDC_MOVE_SPEED, &m.m_Speed, -180, 180, IDC_MOVE_SPEED_SPIN);
    AddShort(IDC_MOVE_SPEED_CLONE, &m.m_SpeedClone, -180, 180, IDC_MOVE_SPEED_CLONE_SPIN);
    AddShort(IDC_CIRCLE_START, &m.m_Angle, -7200, 7200, IDC_CIRCLE_START_SPIN);
    AddShort(IDC_CIRCLE_START_CLONE, &m.m_AngleClone, -7200, 7200, IDC_CIRCLE_START_CLONE_SPIN);
    AddShort(IDC_CIRCLE_END, &m.m_Distance, -7200, 7200, IDC_CIRCLE_END_SPIN);
    AddShort(IDC_CIRCLE_END_CLONE, &m.m_DistanceClone, -7200, 7200, IDC_CIRCLE_END_CLONE_SPIN);
    AddShort(IDC_CIRCLE_RADIUS, &m.m_Radius, 0, 20, IDC_CIRCLE_RADIUS_SPIN);
    AddShort(IDC_CIRCLE_RADIUS_CLONE, &m.m_RadiusClone, -20, 20, IDC_CIRCLE_RADIUS_CLONE_SPIN);
}

// Either time or speed is entered, each with its clone value; start, end and radius stay enabled
// in both modes. The inertia rule is left out because this dialog has no inertia items.
void cCmdCircleMoveDlg::OnChange() {
    switch (ComboPos(IDC_MOVE_TIME_MODE)) {
    case kCircleByTime:
        EnableItem(IDC_CMD_TIME, 1);
        EnableItem(IDC_CMD_TIME_CLONE, 1);
        EnableItem(IDC_MOVE_SPEED, 0);
        EnableItem(IDC_MOVE_SPEED_CLONE, 0);
        break;
    case kCircleBySpeed:
        EnableItem(IDC_CMD_TIME, 0);
        EnableItem(IDC_CMD_TIME_CLONE, 0);
        EnableItem(IDC_MOVE_SPEED, 1);
        EnableItem(IDC_MOVE_SPEED_CLONE, 1);
        break;
    default:
        break;
    }
    RuleAnime();
}
