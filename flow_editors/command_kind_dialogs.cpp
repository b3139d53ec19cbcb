/*
 * Maps a main command kind to the dialog that edits it. Each filled row points to an instance of
 * OpenKindDialog made for one dialog class, so callers can open a dialog knowing just the kind
 * number. RunCommandKindDialog looks up the row, packs its arguments into a cCmdOpen and calls the
 * opener, which blocks until the dialog has closed.
 */
#include "flow_editors/command_kind_dialogs.h"

#include "flow_editors/anime_dialog.h"
#include "flow_editors/anime_set_dialog.h"
#include "flow_editors/back_dialog.h"
#include "flow_editors/block_summon_dialog.h"
#include "flow_editors/chara_summon_dialog.h"
#include "flow_editors/code_dialog.h"
#include "flow_editors/effect_dialog.h"
#include "flow_editors/effect_run_dialogs.h"
#include "flow_editors/flow_op_dialog.h"
#include "flow_editors/game_wait_dialog.h"
#include "flow_editors/graphic_dialog.h"
#include "flow_editors/item_get_dialog.h"
#include "flow_editors/item_summon_dialog.h"
#include "flow_editors/jump_dialog.h"
#include "flow_editors/message_dialog.h"
#include "flow_editors/move_dialogs.h"
#include "flow_editors/picture_dialog.h"
#include "flow_editors/screen_color_dialog.h"
#include "flow_editors/shot_dialog.h"
#include "flow_editors/sound_dialogs.h"
#include "flow_editors/stage_clear_dialog.h"
#include "flow_editors/status2_dialog.h"
#include "flow_editors/status_dialog.h"
#include "flow_editors/sword_dialog.h"
#include "flow_editors/target_dialog.h"
#include "flow_editors/turn_dialog.h"
#include "flow_editors/warp_dialog.h"
#include "flow_editors/wait_dialogs.h"
#include "resources/resource.h"

// The position of a row is its kind, so rows must keep the order of CommandKindTable, from which
// the chooser takes the caption for the same index. Button ids are 1267 to 1298 for kinds 1 to 32
// and 1300 to 1303 for kinds 33 to 36; 1299 is skipped, so a kind cannot be worked out from its id
// by subtraction. A row missing at the end would be zero-filled, and its null opener would make
// the chooser disable that button.
const cCommandKindDialog CommandKindDialogs[kMainCommandKinds] = {
    {0, 0, nullptr},
    {1267, IDD_CMD_WAIT, &OpenKindDialog<cCmdWaitDlg>},
    {1268, IDD_CMD_LINE_MOVE, &OpenKindDialog<cCmdLineMoveDlg>},
    {1269, IDD_CMD_GROUND_MOVE, &OpenKindDialog<cCmdGroundTurnMoveDlg>},
    {1270, IDD_CMD_CIRCLE_MOVE, &OpenKindDialog<cCmdCircleMoveDlg>},
    {1271, IDD_CMD_CHARGE_MOVE, &OpenKindDialog<cCmdChargeMoveDlg>},
    {1272, IDD_CMD_HOMING_MOVE, &OpenKindDialog<cCmdHomingMoveDlg>},
    {1273, IDD_CMD_AVOID_MOVE, &OpenKindDialog<cCmdAvoidMoveDlg>},
    {1274, IDD_CMD_MOVE_OFF, &OpenKindDialog<cCmdMoveOffDlg>},
    {1275, IDD_CMD_TURN, &OpenKindDialog<cCmdTurnDlg>},
    {1276, IDD_CMD_JUMP, &OpenKindDialog<cCmdJumpDlg>},
    {1277, IDD_CMD_SHOT, &OpenKindDialog<cCmdShotDlg>},
    {1278, IDD_CMD_SWORD, &OpenKindDialog<cCmdSwordDlg>},
    {1279, IDD_CMD_BLOCK_SUMMON, &OpenKindDialog<cCmdBlockSummonDlg>},
    {1280, IDD_CMD_CHARA_SUMMON, &OpenKindDialog<cCmdCharaSummonDlg>},
    {1281, IDD_CMD_ITEM_SUMMON, &OpenKindDialog<cCmdItemSummonDlg>},
    {1282, IDD_CMD_FLOW_OP, &OpenKindDialog<cCmdFlowOpDlg>},
    {1283, IDD_CMD_STAGE_CLEAR, &OpenKindDialog<cCmdStageClearDlg>},
    {1284, IDD_CMD_GAME_WAIT, &OpenKindDialog<cCmdGameWaitDlg>},
    {1285, IDD_CMD_MESSAGE, &OpenKindDialog<cCmdMessageDlg>},
    {1286, IDD_CMD_WARP, &OpenKindDialog<cCmdWarpDlg>},
    {1287, IDD_CMD_TARGET, &OpenKindDialog<cCmdTargetDlg>},
    {1288, IDD_CMD_STATUS, &OpenKindDialog<cCmdStatusDlg>},
    {1289, IDD_CMD_STATUS2, &OpenKindDialog<cCmdStatus2Dlg>},
    {1290, IDD_CMD_ITEM_GET, &OpenKindDialog<cCmdItemGetDlg>},
    {1291, IDD_CMD_GRAPHIC, &OpenKindDialog<cCmdGraphicDlg>},
    {1292, IDD_CMD_ANIME_SET, &OpenKindDialog<cCmdAnimeSetDlg>},
    {1293, IDD_CMD_ANIME, &OpenKindDialog<cCmdAnimeDlg>},
    {1294, IDD_CMD_EFFECT, &OpenKindDialog<cCmdEffectDlg>},
    {1295, IDD_CMD_CHARA_EFFECT, &OpenKindDialog<cCmdCharaEffectDlg>},
    {1296, IDD_CMD_SCREEN_EFFECT, &OpenKindDialog<cCmdScreenEffectDlg>},
    {1297, IDD_CMD_PICTURE, &OpenKindDialog<cCmdPictureDlg>},
    {1298, IDD_CMD_SCREEN_COLOR, &OpenKindDialog<cCmdScreenColorDlg>},
    {1300, IDD_CMD_BACK, &OpenKindDialog<cCmdBackDlg>},
    {1301, IDD_CMD_SOUND, &OpenKindDialog<cCmdSoundDlg>},
    {1302, IDD_CMD_BGM, &OpenKindDialog<cCmdBgmDlg>},
    {1303, IDD_CMD_CODE, &OpenKindDialog<cCmdCodeDlg>},
};

const cCommandKindDialog* FindCommandKindDialog(int kind) {
    // Kind 0 is refused although the table has a row for it, so callers get null instead of an
    // empty row.
    if (kind < 1 || kind >= kMainCommandKinds) return nullptr;
    return &CommandKindDialogs[kind];
}

int RunCommandKindDialog(int kind, cWindow* parent, const EditCtx& ctx, cWindowManager* manager, cCtrl* owner,
                         cCmdDlg** slot) {
    const cCommandKindDialog* row = FindCommandKindDialog(kind);
    // Returns the same 0 as a cancelled dialog, so a caller cannot tell the two apart by the
    // result.
    if (!row || !row->open) return 0;
    cCmdOpen open;
    open.dialogId = row->dialogId;
    open.parent = parent;
    // Storing the address of the caller's context is enough, because the opener is modal and
    // returns before that reference ends.
    open.ctx = &ctx;
    open.manager = manager;
    open.owner = owner;
    // May be null; OpenKindDialog then keeps the dialog in a local pointer.
    open.slot = slot;
    // The dialog has been deleted by the time this returns, so the result is all that remains of
    // it.
    return row->open(open);
}
