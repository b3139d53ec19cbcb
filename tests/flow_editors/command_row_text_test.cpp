// Command rows of every main kind, of the item kinds and of kind 0, byte-exact, against a small
// project: prefixes (time, parallel, estimates, display types), kind names, the movement pieces,
// the status operations' every form and references that point outside their tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow_editors/logic/command_row_text.h"
#include "row_text_fixture.h"

namespace {

using rowtest::Project;

// A command of a kind with its parameters; `edit` sets movement, shot, text and the rest.
cEdCommand Cmd(int kind, std::vector<int> params, int time = 0, int parallel = 0,
               std::function<void(cEdCommand&)> edit = nullptr) {
    // The plain int arguments are narrowed here to the widths the record stores: eight bits for
    // the kind and the parallel flag, sixteen for the time. Case tables can therefore pass
    // ordinary literals, as long as a kind stays within 0 to 255 and a time within the signed
    // 16-bit range.
    cEdCommand c;
    c.m_Kind = static_cast<uint8_t>(kind);
    c.m_Time = static_cast<int16_t>(time);
    c.m_bParallel = static_cast<uint8_t>(parallel);
    // Cleared before filling, so the command holds exactly the listed values and nothing a new
    // record may start with. An empty list gives a command without parameters, which the test of
    // missing parameters depends on.
    c.m_Params.Clear();
    for (int p : params) c.m_Params.PushBack(p);
    // Run last, so an edit may override anything set above. The test for null is needed because
    // calling an empty std::function throws.
    if (edit) edit(c);
    return c;
}
// Builds on Cmd with time 0 and no parallel flag, which is why the item rows of the table start
// with a plain "0".
cEdCommand Item(int kind, std::vector<int> params, std::function<void(cEdCommand&)> edit = nullptr) {
    cEdCommand c = Cmd(kind, std::move(params), 0, 0, std::move(edit));
    // The flag decides which formatter table the kind is looked up in. Kind 7 is the avoiding
    // movement for a main command, but with the flag set it is the status operation.
    c.m_bItemTable = 1;
    return c;
}

// Movement: direction mode, direction, angle, time mode, speed, distance, unit.
std::function<void(cEdCommand&)> Move(int dirMode, int dir, int angle, int timeMode, int speed, int distance,
                                      int unit = 0) {
    // Captured by value, because the returned function runs later, inside Cmd, when the arguments
    // of this call are gone. The signed 16-bit angle keeps a value such as -15 negative. Distance
    // unit 0 is printed as a bare number and unit 1 with "dot" after it.
    return [=](cEdCommand& c) {
        cEdMove& m = c.EnsureMove();
        m.m_DirMode = static_cast<uint8_t>(dirMode);
        m.m_Direction = static_cast<uint8_t>(dir);
        m.m_Angle = static_cast<int16_t>(angle);
        m.m_TimeMode = static_cast<uint8_t>(timeMode);
        m.m_Speed = static_cast<int16_t>(speed);
        m.m_Distance = static_cast<int16_t>(distance);
        m.m_DistanceUnit = static_cast<uint8_t>(unit);
    };
}
// Movement by target coordinates with the two enable flags.
std::function<void(cEdCommand&)> Target(int x, int y, int onX, int onY) {
    // Direction mode 1 selects the target and time mode 0 prints time and speed, so with a time of
    // 30 the rows built on this end in "時30 速5". The enable flags replace a coordinate by "-" for
    // the straight move: (3,-2) with only X enabled reads "(3,-)". The avoiding movement prints
    // both numbers whatever the flags say.
    return [=](cEdCommand& c) {
        Move(1, 0, 0, 0, 5, 0)(c);
        cEdMove& m = c.EnsureMove();
        m.m_TargetX = static_cast<int16_t>(x);
        m.m_TargetY = static_cast<int16_t>(y);
        m.m_bTargetX = static_cast<uint8_t>(onX);
        m.m_bTargetY = static_cast<uint8_t>(onY);
    };
}
// Lets a case name only the shot fields it cares about. EnsureShot provides the shot before the
// given function touches it, and the fields left out keep the values of a new shot.
std::function<void(cEdCommand&)> Shot(std::function<void(cEdShot&)> f) {
    return [=](cEdCommand& c) { f(c.EnsureShot()); };
}
// Palette 0 is the common one and 1 the stage's; other values find no name. The mode matters only
// to the block rows, where 1 means erasing: a chara summon with mode 1 still names its entry.
std::function<void(cEdCommand&)> Summon(int mode, int palette, int index) {
    return Shot([=](cEdShot& s) {
        s.m_BlockSummonMode = static_cast<uint8_t>(mode);
        s.m_SummonPalette = static_cast<uint8_t>(palette);
        s.m_SummonIndex = static_cast<int16_t>(index);
    });
}
// The pointer is captured, not the characters, so the text must still exist when Cmd applies the
// edit. The string literals passed here do.
std::function<void(cEdCommand&)> Text(const char* text) {
    return [=](cEdCommand& c) { c.m_Text = text; };
}
// Status operation parameters p0..p14 by name.
cEdCommand Status(int left, int scope, int var, int subject, int status, int op, int operand, int constant, int from,
                  int to, int rScope, int rVar, int rSubject, int rStatus, int percent) {
    // Three zeros follow the fifteen named values, so the command carries eighteen parameters, as
    // many as the item status operation written out by hand in the table. For example left 0, var
    // 3, subject 0, status 0, op 1, operand 0 and constant 5 give "自分 の 「3 キャラ変数-3」を ＋ 5": status
    // 0 is the chara variable, op 1 the plus sign, operand 0 the constant.
    return Cmd(22, {left, scope, var, subject, status, op, operand, constant, from, to, rScope, rVar, rSubject,
                    rStatus, percent, 0, 0, 0});
}

// One row to check. The first member appears only in the failure message, so it should tell the
// case apart from its neighbours; the last is compared byte for byte, trailing spaces included.
struct Case {
    const char* what;
    cEdCommand command;
    const char* expected;
};

// A row is a prefix, the kind's name and its details, parted by "◆". The prefix is the time the
// command takes, with "P-" before it when it runs in parallel and "?" after it when the time is
// estimated. Some kinds bend this: a message that waits for the key shows "?" even with the
// parallel flag set, one that lasts until the stage ends shows "P-∞" even without it, and kinds
// that take no time show 0 whatever time is stored.
std::vector<Case> Cases() {
    // Several prefixes are derived from parameters. A screen colour of time 5 flashing 3 times
    // gives 5 × 3 = 15, and 9999 × 9999 gives 99980001, uncapped. A chara effect of length 5
    // played there and back gives 10. Anime and effect lengths, in contrast, stop at 9999. A
    // reference outside its table leaves an empty name, but the brackets, number and spaces around
    // it stay, as in "「007 」".
    return {
        {"kind 0", Cmd(0, {}, 30), ""},
        {"wait", Cmd(1, {}, 30), "30 ◆ ウエイト ◆"},
        {"wait in parallel", Cmd(1, {}, 30, 1), "P-30 ◆ ウエイト ◆"},
        {"straight, direction, time and speed", Cmd(2, {}, 30, 0, Move(0, 0, 0, 0, 5, 0)), "30 ◆ 直線移動 ◆ 前 時30 速5"},
        {"straight, angle, time and distance in hbl", Cmd(2, {}, 30, 0, Move(0, 2, 45, 1, 5, 3)),
         "30 ◆ 直線移動 ◆ 左45 時30 距3"},
        {"straight, negative angle, distance in dot", Cmd(2, {}, 30, 1, Move(0, 12, -15, 1, 5, 48, 1)),
         "P-30 ◆ 直線移動 ◆ 入力方向-15 時30 距48dot"},
        {"straight, speed and distance: estimate", Cmd(2, {}, 30, 0, Move(0, 0, 0, 2, 10, 3)),
         "8.0? ◆ 直線移動 ◆ 前 速10 距3"},
        {"straight, estimate in parallel", Cmd(2, {}, 30, 1, Move(0, 0, 0, 2, 10, 3)), "P-8.0? ◆ 直線移動 ◆ 前 速10 距3"},
        {"straight, estimate in dot", Cmd(2, {}, 30, 0, Move(0, 0, 0, 2, 10, 48, 1)), "8.0? ◆ 直線移動 ◆ 前 速10 距48dot"},
        {"straight, slow estimate", Cmd(2, {}, 30, 0, Move(0, 0, 0, 2, 5, 3)), "16.0? ◆ 直線移動 ◆ 前 速5 距3"},
        {"straight, speed 0", Cmd(2, {}, 30, 0, Move(0, 0, 0, 2, 0, 3)), "0.0? ◆ 直線移動 ◆ 前 速0 距3"},
        {"straight, both targets", Cmd(2, {}, 30, 0, Target(3, -2, 1, 1)), "30 ◆ 直線移動 ◆ 目標(3,-2) 時30 速5"},
        {"straight, target X only", Cmd(2, {}, 30, 0, Target(3, -2, 1, 0)), "30 ◆ 直線移動 ◆ 目標(3,-) 時30 速5"},
        {"straight, target Y only", Cmd(2, {}, 30, 0, Target(3, -2, 0, 1)), "30 ◆ 直線移動 ◆ 目標(-,-2) 時30 速5"},
        {"straight, no target", Cmd(2, {}, 30, 0, Target(3, -2, 0, 0)), "30 ◆ 直線移動 ◆ 目標(-,-) 時30 速5"},
        {"straight, unknown modes", Cmd(2, {}, 30, 0, Move(2, 0, 0, 3, 5, 3)), "30 ◆ 直線移動 ◆"},
        {"straight, direction outside its table", Cmd(2, {}, 30, 0, Move(0, 200, 0, 0, 5, 0)), "30 ◆ 直線移動 ◆  時30 速5"},
        {"ground turn", Cmd(3, {}, 30, 0, Move(0, 0, 0, 0, 10, 0)), "30 ◆ 地上折り返し移動 ◆ 時30 速10"},
        {"circle by time", Cmd(4, {}, 20, 0, Move(0, 0, 90, 0, 6, 360)), "20 ◆ 円移動 ◆ 時20 角90～360"},
        {"circle by speed: estimate", Cmd(4, {}, 20, 0, Move(0, 0, 0, 1, 6, 360)), "100.0? ◆ 円移動 ◆ 速6 角0～360"},
        {"circle by speed in parallel, speed 0", Cmd(4, {}, 20, 1, Move(0, 0, 0, 1, 0, 360)),
         "P-0.0? ◆ 円移動 ◆ 速0 角0～360"},
        {"circle, unknown time mode", Cmd(4, {}, 20, 0, Move(0, 0, 0, 2, 6, 360)), "20 ◆ 円移動 ◆ 角0～360"},
        {"charge", Cmd(5, {}, 30, 0, Move(0, 0, 0, 1, 10, 7, 1)), "30 ◆ 突撃移動 ◆ 時30 距7dot"},
        {"homing, estimate", Cmd(6, {}, 30, 1, Move(0, 0, 0, 2, 20, 6)), "P-8.0? ◆ 誘導移動 ◆ 速20 距6"},
        {"avoiding, by direction", Cmd(7, {}, 30, 0, Move(0, 3, 0, 0, 5, 0)), "30 ◆ 画面外回避移動 ◆ 右 時30 速5"},
        {"avoiding, target always in full", Cmd(7, {}, 30, 0, Target(3, -2, 0, 0)),
         "30 ◆ 画面外回避移動 ◆ 目標(3,-2) 時30 速5"},
        {"movement off", Cmd(8, {}, 12), "12 ◆ 移動の無効化 ◆"},
        {"turn", Cmd(9, {2}, 0), "0 ◆ 向き変更 ◆ ターゲットがいる方を向く"},
        {"turn outside its table", Cmd(9, {99}, 0), "0 ◆ 向き変更 ◆ "},
        {"jump, fixed height", Cmd(10, {0, 0, 5, 0, 1}, 30), "? ◆ ジャンプ ◆ 高さ5"},
        {"jump, key height in parallel", Cmd(10, {1, 0, 5, 0, 1}, 30, 1), "P-? ◆ ジャンプ ◆ 高さ5"},
        {"jump, height by speed", Cmd(10, {2, 0, 6, 0, 2}, 30), "? ◆ ジャンプ ◆ 高さ2～6"},
        {"jump, unknown type", Cmd(10, {3, 0, 6, 0, 2}, 30), "? ◆ ジャンプ ◆"},
        {"shot", Cmd(11, {}, 5, 0, Shot([](cEdShot& s) {
             // Direction 2 takes an angle, so the two print together as "左30". The clone count
             // follows the shot count in brackets: 3 and 1 read "数3(1)".
             s.m_Formation = 2; s.m_Count = 3; s.m_Clones = 1; s.m_Direction = 2; s.m_Angle = 30;
             s.m_Speed = 4; s.m_Power = 10; s.m_MoveType = 1;
         })),
         "5 ◆ ショット ◆ 拡散 数3(1) 左30 速4 威10 主人公を狙う"},
        {"shot without angle", Cmd(11, {}, 5, 0, Shot([](cEdShot& s) {
             // The clone count is left unset and prints as "(0)", and direction 0 prints "前" with
             // no angle. The power is far beyond sixteen bits, so a narrowing anywhere on its way
             // to the row would show here.
             s.m_Formation = 0; s.m_Count = 1; s.m_Direction = 0; s.m_Speed = 8; s.m_Power = 1234567; s.m_MoveType = 9;
         })),
         "5 ◆ ショット ◆ 直進A 数1(0) 前 速8 威1234567 落下"},
        {"sword", Cmd(12, {}, 5, 0, Shot([](cEdShot& s) { s.m_MoveType = 1; s.m_Power = 7; })), "5 ◆ ソード ◆ 大剣 威7"},
        {"sword of a deleted type", Cmd(12, {}, 5, 0, Shot([](cEdShot& s) { s.m_MoveType = 9; s.m_Power = 7; })),
         "5 ◆ ソード ◆  威7"},
        {"summon block, common", Cmd(13, {}, 3, 0, Summon(0, 0, 2)), "3 ◆ ブロック召喚 ◆ 「002 レンガ」"},
        {"summon or erase block, stage", Cmd(13, {}, 3, 0, Summon(2, 1, 1)), "3 ◆ ブロック召喚 ◆ 「001 氷」"},
        {"erase block", Cmd(13, {}, 3, 0, Summon(1, 0, 2)), "3 ◆ ブロック召喚 ◆ ブロックを消す"},
        {"block summon, unknown mode", Cmd(13, {}, 3, 0, Summon(3, 0, 2)), "3 ◆ ブロック召喚 ◆"},
        {"block summon, unknown palette", Cmd(13, {}, 3, 0, Summon(0, 2, 2)), "3 ◆ ブロック召喚 ◆ 「002 」"},
        {"block summon, deleted entry", Cmd(13, {}, 3, 0, Summon(0, 1, 7)), "3 ◆ ブロック召喚 ◆ 「007 」"},
        {"summon chara, stage", Cmd(14, {}, 0, 1, Summon(0, 1, 1)), "P-0 ◆ キャラ召喚 ◆ 「001 ボス」"},
        {"summon chara, common", Cmd(14, {}, 0, 0, Summon(1, 0, 2)), "0 ◆ キャラ召喚 ◆ 「002 スライム」"},
        {"summon item", Cmd(15, {}, 0, 0, Summon(0, 0, 3)), "0 ◆ アイテム召喚 ◆ 「003 コイン袋」"},
        {"flow operation", Cmd(16, {1, 0, 0}, 40), "0 ◆ フローの操作 ◆ 終了 このフロー"},
        {"flow operation by ID", Cmd(16, {0, 2, 3}, 40, 1), "P-0 ◆ フローの操作 ◆ 開始 IDで指定(C)"},
        {"stage clear", Cmd(17, {0, 0, 0, 0, 0}, 40), "0 ◆ ステージクリア ◆"},
        {"game wait", Cmd(18, {45}, 40), "45 ◆ ゲームウエイト ◆"},
        {"message until the key, even in parallel", Cmd(19, {0, 0, 0, 0, 0, 0, 0, 25, 0, 0}, 0, 1, Text("こんにちは")),
         "? ◆ メッセージ ◆ こんにちは"},
        {"message until the stage ends", Cmd(19, {0, 0, 0, 0, 0, 0, 1, 25, 0, 0}, 0, 0, Text("やあ")),
         "P-∞ ◆ メッセージ ◆ やあ"},
        {"message for a time", Cmd(19, {0, 0, 0, 0, 0, 0, 2, 25, 0, 0}, 0, 1, Text("やあ")), "P-25 ◆ メッセージ ◆ やあ"},
        {"message, unknown type", Cmd(19, {0, 0, 0, 0, 0, 0, 3, 25, 0, 0}, 0, 0, Text("やあ")), " ◆ メッセージ ◆ やあ"},
        {"warp by direction", Cmd(20, {}, 9, 0, Move(0, 3, 0, 0, 0, 5)), "0 ◆ ワープ ◆ 方向と距離で指定 右 距5"},
        {"warp from the target", Cmd(20, {}, 9, 0, Move(1, 1, 0, 0, 0, 2)),
         "0 ◆ ワープ ◆ ターゲットからの方向と距離で指定 後 距2"},
        {"warp to coordinates", Cmd(20, {}, 9, 0, [](cEdCommand& c) {
             // Direction mode 2 means target coordinates to a warp, while the straight move knows
             // only modes 0 and 1 and leaves the direction out for 2.
             Move(2, 0, 0, 0, 0, 0)(c);
             // Repeated EnsureMove calls have to give back the same movement, otherwise the mode
             // set just before and these coordinates would not meet in one row.
             c.EnsureMove().m_TargetType = 1; c.EnsureMove().m_TargetX = 10; c.EnsureMove().m_TargetY = 4;
         }),
         "0 ◆ ワープ ◆ 目標座標で指定 絶対座標 (10,4)"},
        {"target", Cmd(21, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "0 ◆ ターゲットの設定 ◆ 最も近いキャラ"},
        // Status operation: target, operator, operand, percent.
        {"status: own chara variable plus a constant", Status(0, 0, 3, 0, 0, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0),
         "0 ◆ ステータスの操作 ◆ 自分 の 「3 キャラ変数-3」を ＋ 5"},
        {"status: target's HP set to a random value", Status(0, 0, 0, 1, 1, 0, 1, 0, 1, 10, 0, 0, 0, 0, 0),
         "0 ◆ ステータスの操作 ◆ ターゲット の HP を ＝ 1～10"},
        {"status: score minus own chara variable", Status(0, 0, 0, 2, 3, 2, 2, 0, 0, 0, 0, 8, 0, 0, 0),
         "0 ◆ ステータスの操作 ◆ スコア を － 自分 の 「8 キャラ変数-8」"},
        {"status: common variable times target's SP", Status(1, 0, 5, 0, 0, 3, 2, 0, 0, 0, 0, 0, 1, 2, 0),
         "0 ◆ ステータスの操作 ◆ 「005 コイン」を × ターゲット の SP"},
        {"status: stage variable divided by lives", Status(1, 1, 2, 0, 0, 4, 2, 0, 0, 0, 0, 0, 2, 4, 0),
         "0 ◆ ステータスの操作 ◆ 「002 スイッチ」を ÷ 残り人数"},
        {"status: remainder by a common variable", Status(0, 0, 0, 0, 11, 5, 3, 0, 0, 0, 0, 5, 0, 0, 0),
         "0 ◆ ステータスの操作 ◆ 自分 の 防御力 を ÷ X の余り 「005 コイン」"},
        {"status: percent of a stage variable", Status(0, 0, 0, 0, 1, 6, 3, 0, 0, 0, 1, 2, 0, 0, 1),
         "0 ◆ ステータスの操作 ◆ 自分 の HP を X ％ 「002 スイッチ」%"},
        {"status: percent of a constant", Status(0, 0, 0, 2, 0, 6, 0, 50, 0, 0, 0, 0, 0, 0, 1),
         "0 ◆ ステータスの操作 ◆ 時間 を X ％ 50%"},
        {"status: unknown sides and operator", Status(2, 0, 0, 0, 0, 9, 4, 0, 0, 0, 0, 0, 0, 0, 0),
         "0 ◆ ステータスの操作 ◆ "},
        {"status: unknown subjects and scopes", Status(0, 0, 0, 3, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0, 0),
         "0 ◆ ステータスの操作 ◆ ＝"},
        {"status: variable of an unknown scope", Status(1, 2, 5, 0, 0, 0, 3, 0, 0, 0, 2, 5, 0, 0, 0),
         "0 ◆ ステータスの操作 ◆ ＝"},
        {"status: chara variable 0 and status 99", Status(0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 99, 0),
         "0 ◆ ステータスの操作 ◆ 自分 の 「」を ＝ ターゲット の "},
        {"status: deleted variables", Status(1, 0, 300, 0, 0, 0, 3, 0, 0, 0, 1, 9, 0, 0, 0),
         "0 ◆ ステータスの操作 ◆ 「300 」を ＝ 「009 」"},
        {"state: own transparency", Cmd(23, {0, 1, 1}, 0, 1), "P-0 ◆ ステータスの操作2 ◆ 自分 の 透明 を ON にする"},
        {"state: target's enlargement", Cmd(23, {1, 5, 2}), "0 ◆ ステータスの操作2 ◆ ターゲット の 巨大化 を ×4 にする"},
        {"state: enlargement 0", Cmd(23, {1, 5, 0}), "0 ◆ ステータスの操作2 ◆ ターゲット の 巨大化 を  にする"},
        {"state: vanish", Cmd(23, {0, 0, 0}), "0 ◆ ステータスの操作2 ◆ 自分 の 消滅 を ON にする"},
        {"state: system scroll", Cmd(23, {2, 1, 1}), "0 ◆ ステータスの操作2 ◆ 縦スクロール を オートスクロール にする"},
        {"state: unknown state", Cmd(23, {0, 7, 0}), "0 ◆ ステータスの操作2 ◆ 自分 の  を  にする"},
        {"state: unknown system state", Cmd(23, {2, 2, 0}), "0 ◆ ステータスの操作2 ◆  を  にする"},
        {"state: unknown subject", Cmd(23, {3, 1, 1}), "0 ◆ ステータスの操作2 ◆"},
        {"item get, common", Cmd(24, {0, 3}, 6), "6 ◆ アイテムの取得 ◆ 「003 コイン袋」"},
        {"item get, stage", Cmd(24, {1, 1}, 6), "6 ◆ アイテムの取得 ◆ 「001 王冠」"},
        {"item get, no palette", Cmd(24, {2, 1}, 6), "6 ◆ アイテムの取得 ◆ 「001 」"},
        {"graphic", Cmd(25, {0, 0, 0}, 6), "0 ◆ グラフィックの変更 ◆"},
        {"anime set", Cmd(26, {1}), "0 ◆ 基本アニメセットの変更 ◆ 通常"},
        {"anime", Cmd(27, {1}), "7 ◆ アニメの実行 ◆ 歩き"},
        {"anime longer than 9999", Cmd(27, {2}, 0, 1), "P-9999 ◆ アニメの実行 ◆ 長い"},
        {"deleted anime", Cmd(27, {5}), "0 ◆ アニメの実行 ◆ "},
        {"effect erase", Cmd(28, {0, 0, 0, 0, 0, 0, 0, 0}, 5, 0), "P-0 ◆ ◆ エフェクトの実行 ◆ エフェクトの消去"},
        {"effect", Cmd(28, {1, 0, 0, 0, 0, 0, 0, 0}, 0, 1), "P-5 ◆ エフェクトの実行 ◆ 爆発"},
        {"effect longer than 9999", Cmd(28, {2, 0, 0, 0, 0, 0, 0, 0}), "9999 ◆ エフェクトの実行 ◆ 長い爆発"},
        {"chara effect", Cmd(29, {1, 0, 0}), "5 ◆ キャラエフェクトの実行 ◆ 破裂"},
        {"chara effect there and back, looped", Cmd(29, {1, 2, 1}), "10 ◆ キャラエフェクトの実行 ◆ 破裂 往復実行 ループ実行"},
        {"chara effect reversed", Cmd(29, {1, 1, 0}, 0, 1), "P-5 ◆ キャラエフェクトの実行 ◆ 破裂 反転実行"},
        {"chara effect none", Cmd(29, {0, 2, 1}), "0 ◆ キャラエフェクトの実行 ◆ なし"},
        {"screen effect", Cmd(30, {1, 2, 0}), "24 ◆ 画面エフェクトの実行 ◆ 揺れ 往復実行"},
        {"screen effect deleted", Cmd(30, {4, 0, 0}), "0 ◆ 画面エフェクトの実行 ◆ "},
        {"picture erase", Cmd(31, {0, 0, 0, 0, 0, 0, 0, 0, 2, 40, 0}), "P-0 ◆ ◆ ピクチャーの表示 ◆ ピクチャーの消去"},
        {"picture until the key", Cmd(31, {1, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0}, 0, 1), "? ◆ ピクチャーの表示 ◆ 看板"},
        {"picture until the stage ends", Cmd(31, {1, 0, 0, 0, 0, 0, 0, 0, 1, 40, 0}), "P-∞ ◆ ピクチャーの表示 ◆ 看板"},
        {"picture for a time", Cmd(31, {1, 0, 0, 0, 0, 0, 0, 0, 2, 40, 0}), "40 ◆ ピクチャーの表示 ◆ 看板"},
        {"picture, unknown type", Cmd(31, {1, 0, 0, 0, 0, 0, 0, 0, 3, 40, 0}), " ◆ ピクチャーの表示 ◆ 看板"},
        {"screen colour", Cmd(32, {255, 128, 0, 50, 0, 5, 0, 3}), "5 ◆ 画面の色を変更 ◆ R255 G128 B0 50%"},
        {"screen colour flashing", Cmd(32, {255, 128, 0, 50, 0, 5, 1, 3}),
         "15 ◆ 画面の色を変更 ◆ R255 G128 B0 50% 瞬間表示 × 3"},
        {"screen colour flashing long, in parallel", Cmd(32, {0, 0, 0, 100, 0, 9999, 1, 9999}, 0, 1),
         "P-99980001 ◆ 画面の色を変更 ◆ R0 G0 B0 100% 瞬間表示 × 9999"},
        {"screen colour restore", Cmd(32, {255, 128, 0, 50, 1, 5, 1, 3}), "15 ◆ 画面の色を変更 ◆ 元に戻す"},
        {"background", Cmd(33, {2, 2}), "0 ◆ 背景の変更 ◆ 2番 を 反転(表示⇔非表示)"},
        {"sound", Cmd(34, {1}), "0 ◆ 効果音の再生 ◆ ジャンプ音"},
        {"music", Cmd(35, {1, 0}), "0 ◆ BGMの再生 ◆ ステージ1"},
        {"code", Cmd(36, {}, 0, 0, Text("C1 = rand(1, 6)")), "0 ◆ コードの実行 ◆ C1 = rand(1, 6)"},
        {"main kind beyond the table", Cmd(37, {}), ""},
        {"item: flow change", Item(1, {0, 0}), "0 ◆ フローの変更 ◆"},
        {"item: stage clear", Item(2, {0, 0, 0, 0, 0}), "0 ◆ ステージクリア ◆"},
        {"item: status operation", Item(7, {0, 0, 1, 0, 0, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "0 ◆ ステータスの操作 ◆ 自分 の 「1 キャラ変数-1」を ＋ 5"},
        {"item: code", Item(21, {}, Text("sys.score = 0")), "0 ◆ コードの実行 ◆ sys.score = 0"},
        {"item: kind 0", Item(0, {}), ""},
        {"item: kind beyond the table", Item(22, {}), ""},
    };
}

// Adds nothing to its base; it exists to give the tests below a common suite name. The estimates
// at the end use a plain TEST, as they call two functions directly and need neither a project nor
// a command.
class CommandRows : public rowtest::IndexErrorWatch {};

// One project serves the whole table, since the formatters only read from it. A new kind, or a new
// form of a known one, is covered by adding a line to Cases.
TEST_F(CommandRows, EveryKindByteExact) {
    Project project;
    for (const Case& c : Cases()) {
        // The row starts with text on purpose: the formatter must replace it and not append. This
        // matters most for the kinds whose expected row is empty, such as kind 0 and main kind 37,
        // where a formatter that simply returned would leave the old text standing.
        std::string row = "old text";
        CommandRowText(row, c.command, project.sources);
        // EXPECT and not ASSERT, so that one wrong row does not hide the others of the table.
        EXPECT_EQ(row, c.expected) << c.what;
    }
}

// The tables the lists use: slot 0 empty, item slots 2..21 the formatters of main kinds 17..36.
TEST_F(CommandRows, FormatterTablesShareTheLaterKinds) {
    // Kind 0 has no formatter, so whoever calls through the tables must test for null first.
    // CommandRowText gives an empty row for it.
    EXPECT_EQ(FlowCommandRowFormatters[0], nullptr);
    EXPECT_EQ(ItemCommandRowFormatters[0], nullptr);
    for (int kind = 1; kind < kFlowRowFormatters; ++kind) EXPECT_NE(FlowCommandRowFormatters[kind], nullptr) << kind;
    // Starts at 2 because item kind 1, the flow change, has no twin among the main kinds: main
    // kind 16, which the offset would reach, is the flow operation with another name. From there
    // on the offset is 15, so item kind 2 is main kind 17 and item kind 21 is main kind 36.
    // Inserting a main kind in that span breaks the offset.
    for (int kind = 2; kind < kItemRowFormatters; ++kind)
        EXPECT_EQ(ItemCommandRowFormatters[kind], FlowCommandRowFormatters[kind + 15]) << kind;
}

// Without a database, palettes or names every name is empty and nothing is looked up.
TEST_F(CommandRows, EmptySourcesGiveEmptyNames) {
    // Nothing is filled in, so this is what a row may still show without a project: numbers, fixed
    // words and the brackets. The chara effect keeps "往復実行", which comes from its mode parameter,
    // but its name is empty and its time is 0, since the length belongs to the entry that cannot
    // be found.
    const cRowTextSources none;
    struct {
        cEdCommand command;
        const char* expected;
    } cases[] = {
        {Cmd(27, {1}), "0 ◆ アニメの実行 ◆ "},
        {Cmd(29, {1, 2, 0}), "0 ◆ キャラエフェクトの実行 ◆  往復実行"},
        {Cmd(14, {}, 2, 0, Summon(0, 0, 1)), "2 ◆ キャラ召喚 ◆ 「001 」"},
        {Status(1, 1, 2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0), "0 ◆ ステータスの操作 ◆ 「002 」を ＝ 4"},
        {Cmd(12, {}, 1, 0, Shot([](cEdShot& s) { s.m_Power = 2; })), "1 ◆ ソード ◆  威2"},
    };
    // The row starts empty here, since replacing old text is already covered by the test of the
    // full table.
    for (const auto& c : cases) {
        std::string row;
        CommandRowText(row, c.command, none);
        EXPECT_EQ(row, c.expected);
    }
}

// A command read from a damaged file may hold fewer parameters and no movement or shot.
TEST_F(CommandRows, MissingParametersMovementAndShot) {
    // A real project is given, so whatever is missing in these rows comes from the command itself.
    // An absent parameter reads as 0: the status operation without parameters becomes own chara
    // variable 0, set to the constant 0. An absent movement or shot reads with the values of a new
    // one, hence "速10" for the straight move and a count of 0 for the shot.
    Project project;
    struct {
        cEdCommand command;
        const char* expected;
    } cases[] = {
        {Cmd(2, {}, 30), "30 ◆ 直線移動 ◆ 前 時30 速10"},
        {Cmd(11, {}, 0), "0 ◆ ショット ◆ 直進A 数0(0) 前 速0 威0 直進"},
        {Cmd(22, {}), "0 ◆ ステータスの操作 ◆ 自分 の 「」を ＝ 0"},
        {Cmd(32, {}), "0 ◆ 画面の色を変更 ◆ R0 G0 B0 0%"},
    };
    for (const auto& c : cases) {
        std::string row;
        CommandRowText(row, c.command, project.sources);
        EXPECT_EQ(row, c.expected);
    }
}

// The expected numbers follow one formula: dots × 10 / (6 × speed). A distance in unit 0 counts 16
// dots, so 3 is 48 dots and at speed 10 takes 480 / 60 = 8.0. That is why the next two calls, one
// with 3 and one with 48 dot, must agree.
TEST(CommandRowPieces, Estimates) {
    // Speed 0 would divide by zero; the estimate is defined as 0 instead, and the row prints
    // "0.0?".
    EXPECT_DOUBLE_EQ(EstimateMoveTime(0, 3, 0), 0.0);
    EXPECT_DOUBLE_EQ(EstimateMoveTime(10, 3, 0), 8.0);
    EXPECT_DOUBLE_EQ(EstimateMoveTime(10, 48, 1), 8.0);
    // A negative speed is not clamped, so its sign carries over: 6 is 96 dots, and 960 / -120 is
    // -8.0.
    EXPECT_DOUBLE_EQ(EstimateMoveTime(-20, 6, 0), -8.0);
    EXPECT_DOUBLE_EQ(EstimateCircleTime(360, 0, 0), 0.0);
    // The circle uses the same divisor on degrees, with the second argument subtracted from the
    // first: (360 - 0) × 10 / 36 = 100.0. Swapping the two angles, as the next call does, turns
    // the sign.
    EXPECT_DOUBLE_EQ(EstimateCircleTime(360, 0, 6), 100.0);
    EXPECT_DOUBLE_EQ(EstimateCircleTime(0, 360, 6), -100.0);
}

}  // namespace
