// Condition rows of every kind, left and right type, both subject sets and the percent flag; key
// condition rows for the three judges, "1～∞", time ranges and no key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow_editors/logic/condition_row_text.h"
#include "flow_editors/logic/key_cond_row_text.h"
#include "row_text_fixture.h"

namespace {

using rowtest::Project;

// Every field but the kind defaults to 0, so a case lists just what differs. Zero is itself a
// meaningful choice: subject 0, a constant on the right, comparison である, no percent.
struct CondFields {
    int kind;
    // With leftKind 0 the left side is a status of the subject, and status 0 means the chara
    // variable numbered var. With leftKind 1 it is a variable from scope 0 (common) or 1 (stage).
    // Kind 5 reuses var as the state's value: status 5 with var 2 reads 巨大化 が ×4.
    int leftKind = 0, scope = 0, subject = 0, status = 0, var = 0;
    // rightKind picks which of these count: 0 takes value, 1 the range from～to, 2 rSubject with
    // rStatus (or rVar when rStatus is 0), 3 rScope with rVar.
    int rightKind = 0, value = 0, from = 0, to = 0, rSubject = 0, rStatus = 0, rScope = 0, rVar = 0;
    // Comparisons 0 to 5 read である, でない, 以上, 以下, より上, より下, and 6 adds no word. Kinds 6 and 7 word 0
    // and 1 their own way: なら and でないなら, 以内 and 外. Direction matters to the distance kind.
    int comparison = 0, percent = 0, direction = 0;
};

// The casts narrow without a check, so case values must fit: 0 to 255 for the codes, 16 signed
// bits for the variable indexes. A larger code would wrap and test a different one.
cEdCondition Cond(const CondFields& f) {
    cEdCondition c;
    c.m_Kind = static_cast<uint8_t>(f.kind);
    c.m_LeftKind = static_cast<uint8_t>(f.leftKind);
    c.m_VarScope = static_cast<uint8_t>(f.scope);
    c.m_Subject = static_cast<uint8_t>(f.subject);
    c.m_Status = static_cast<uint8_t>(f.status);
    c.m_VarIndex = static_cast<int16_t>(f.var);
    c.m_RightKind = static_cast<uint8_t>(f.rightKind);
    c.m_Value = f.value;
    c.m_RandomLow = f.from;
    c.m_RandomHigh = f.to;
    c.m_RightSubject = static_cast<uint8_t>(f.rSubject);
    c.m_RightStatus = static_cast<uint8_t>(f.rStatus);
    c.m_RightScope = static_cast<uint8_t>(f.rScope);
    c.m_RightVarIndex = static_cast<int16_t>(f.rVar);
    c.m_Comparison = static_cast<uint8_t>(f.comparison);
    c.m_bPercent = static_cast<uint8_t>(f.percent);
    c.m_Direction = static_cast<uint8_t>(f.direction);
    return c;
}

// Builds fields with designated-style lambdas: kind first, then the fields a case needs.
template <class F>
CondFields With(int kind, F set) {
    // The braces set the first member alone and the rest take their default initializers, so kind
    // must stay first in CondFields.
    CondFields f{kind};
    set(f);
    return f;
}

struct CondCase {
    const char* what;
    CondFields fields;
    // Two expected texts are kept because subject 0 reads 主人公 in a block's list and 自分 in a
    // chara's. Rows that don't name subject 0 are the same in both.
    const char* block;  // in a block's list
    const char* chara;  // in a chara's list
};

std::vector<CondCase> CondCases() {
    // Bad input shortens a row in two ways. An unknown subject, side type or scope drops that
    // whole side with its particles, leaving "ステータス条件 ： 以上". A status outside the tables loses
    // just its word, so の and が stay with doubled blanks. A deleted variable keeps its three-digit
    // number, as in 「040 」, and kinds 0 and 8 give an empty row.
    return {
        {"kind 0", With(0, [](CondFields&) {}), "", ""},
        {"common variable", With(1, [](CondFields& f) { f.var = 1; f.value = 100; f.comparison = 2; }),
         "コモン変数条件 ： 「001 所持金」 が 100 以上", "コモン変数条件 ： 「001 所持金」 が 100 以上"},
        {"stage variable, negative value", With(2, [](CondFields& f) { f.var = 2; f.value = -3; f.comparison = 5; }),
         "ステージ変数条件 ： 「002 スイッチ」 が -3 より下", "ステージ変数条件 ： 「002 スイッチ」 が -3 より下"},
        {"deleted stage variable", With(2, [](CondFields& f) { f.var = 40; f.comparison = 1; }),
         "ステージ変数条件 ： 「040 」 が 0 でない", "ステージ変数条件 ： 「040 」 が 0 でない"},
        {"chara variable", With(3, [](CondFields& f) { f.var = 8; f.value = 2; f.comparison = 0; }),
         "キャラ変数条件 ： キャラ変数 「8 キャラ変数-8」が 2 である", "キャラ変数条件 ： キャラ変数 「8 キャラ変数-8」が 2 である"},
        {"chara variable 0, bad comparison", With(3, [](CondFields& f) { f.var = 0; f.value = 2; f.comparison = 6; }),
         "キャラ変数条件 ： キャラ変数 「」が 2 ", "キャラ変数条件 ： キャラ変数 「」が 2 "},
        {"status: HP against a constant", With(4, [](CondFields& f) { f.status = 1; f.value = 50; f.comparison = 2; }),
         "ステータス条件 ： 主人公 の HP が 50 以上", "ステータス条件 ： 自分 の HP が 50 以上"},
        {"status: chara variable against a random range",
         With(4, [](CondFields& f) { f.subject = 1; f.var = 3; f.rightKind = 1; f.from = 1; f.to = 6; f.comparison = 3; }),
         "ステータス条件 ： ターゲット の 「3 キャラ変数-3」 が 1～6 以下", "ステータス条件 ： ターゲット の 「3 キャラ変数-3」 が 1～6 以下"},
        {"status: system against a status, percent",
         With(4, [](CondFields& f) { f.subject = 2; f.status = 3; f.rightKind = 2; f.rStatus = 2; f.percent = 1; f.comparison = 4; }),
         "ステータス条件 ： スコア が 主人公 の SP% より上", "ステータス条件 ： スコア が 自分 の SP% より上"},
        {"status: against a chara variable of the target",
         With(4, [](CondFields& f) { f.status = 2; f.rightKind = 2; f.rSubject = 1; f.rVar = 2; }),
         "ステータス条件 ： 主人公 の SP が ターゲット の 「2 キャラ変数-2」 である", "ステータス条件 ： 自分 の SP が ターゲット の 「2 キャラ変数-2」 である"},
        {"status: against a system status",
         With(4, [](CondFields& f) { f.status = 1; f.rightKind = 2; f.rSubject = 2; f.rStatus = 4; f.percent = 1; }),
         "ステータス条件 ： 主人公 の HP が 残り人数% である", "ステータス条件 ： 自分 の HP が 残り人数% である"},
        {"status: common variable against a stage variable",
         With(4, [](CondFields& f) { f.leftKind = 1; f.var = 5; f.rightKind = 3; f.rScope = 1; f.rVar = 1; f.comparison = 1; }),
         "ステータス条件 ： 「005 コイン」が 「001 扉」 でない", "ステータス条件 ： 「005 コイン」が 「001 扉」 でない"},
        {"status: stage variable against a common variable, percent",
         With(4, [](CondFields& f) { f.leftKind = 1; f.scope = 1; f.var = 2; f.rightKind = 3; f.rVar = 1; f.percent = 1; }),
         "ステータス条件 ： 「002 スイッチ」が 「001 所持金」% である", "ステータス条件 ： 「002 スイッチ」が 「001 所持金」% である"},
        {"status: unknown left type, scope, right type",
         With(4, [](CondFields& f) { f.leftKind = 2; f.rightKind = 4; f.comparison = 2; }),
         "ステータス条件 ： 以上", "ステータス条件 ： 以上"},
        {"status: unknown subjects",
         With(4, [](CondFields& f) { f.subject = 3; f.rightKind = 2; f.rSubject = 3; f.comparison = 2; }),
         "ステータス条件 ： 以上", "ステータス条件 ： 以上"},
        {"status: unknown variable scopes",
         With(4, [](CondFields& f) { f.leftKind = 1; f.scope = 2; f.rightKind = 3; f.rScope = 2; }),
         "ステータス条件 ： である", "ステータス条件 ： である"},
        {"status: status outside the tables",
         With(4, [](CondFields& f) { f.status = 99; f.rightKind = 2; f.rSubject = 2; f.rStatus = 9; }),
         "ステータス条件 ： 主人公 の  が  である", "ステータス条件 ： 自分 の  が  である"},
        {"state: flying", With(5, [](CondFields& f) { f.status = 3; f.var = 2; f.comparison = 1; }),
         "ステータス条件2 ： 主人公 の 飛行 が ON (ブロックに当たる) でない", "ステータス条件2 ： 自分 の 飛行 が ON (ブロックに当たる) でない"},
        {"state: enlargement 2", With(5, [](CondFields& f) { f.subject = 1; f.status = 5; f.var = 2; }),
         "ステータス条件2 ： ターゲット の 巨大化 が ×4 である", "ステータス条件2 ： ターゲット の 巨大化 が ×4 である"},
        {"state: enlargement 0", With(5, [](CondFields& f) { f.subject = 1; f.status = 5; f.var = 0; }),
         "ステータス条件2 ： ターゲット の 巨大化 が  である", "ステータス条件2 ： ターゲット の 巨大化 が  である"},
        {"state: system scroll", With(5, [](CondFields& f) { f.subject = 2; f.status = 0; f.var = 1; }),
         "ステータス条件2 ： 横スクロール が オートスクロール である", "ステータス条件2 ： 横スクロール が オートスクロール である"},
        {"state: unknown states and subject", With(5, [](CondFields& f) { f.status = 9; f.var = 1; }),
         "ステータス条件2 ： 主人公 の  が  である", "ステータス条件2 ： 自分 の  が  である"},
        {"state: unknown system state", With(5, [](CondFields& f) { f.subject = 2; f.status = 2; }),
         "ステータス条件2 ：  が  である", "ステータス条件2 ：  が  である"},
        {"state: unknown subject", With(5, [](CondFields& f) { f.subject = 3; f.comparison = 1; }),
         "ステータス条件2 ： でない", "ステータス条件2 ： でない"},
        {"facing", With(6, [](CondFields& f) { f.status = 2; }),
         "ステータス条件3 ： 主人公 が ブロックに乗っている(ブロックキャラも含む) なら",
         "ステータス条件3 ： 自分 が ブロックに乗っている(ブロックキャラも含む) なら"},
        {"facing of the target, negated", With(6, [](CondFields& f) { f.subject = 1; f.status = 0; f.comparison = 1; }),
         "ステータス条件3 ： ターゲット が 左向き でないなら", "ステータス条件3 ： ターゲット が 左向き でないなら"},
        {"distance", With(7, [](CondFields& f) { f.direction = 6; f.value = 5; }), "距離条件 ： 円 5 以内", "距離条件 ： 円 5 以内"},
        {"distance outside", With(7, [](CondFields& f) { f.direction = 4; f.value = 12; f.comparison = 1; }),
         "距離条件 ： 前Y 12 外", "距離条件 ： 前Y 12 外"},
        {"kind beyond the table", With(8, [](CondFields& f) { f.value = 5; }), "", ""},
    };
}

class ConditionRows : public rowtest::IndexErrorWatch {};

TEST_F(ConditionRows, EveryKindInBlockAndCharaLists) {
    // Must outlive both word sets below, which are given the addresses of its variable lists.
    Project project;
    cConditionRowWords block{BlockConditionSubjects, &project.commonVars, &project.stageVars};
    cConditionRowWords chara{CharaConditionSubjects, &project.commonVars, &project.stageVars};
    for (const CondCase& c : CondCases()) {
        const cEdCondition cond = Cond(c.fields);
        // Starting from leftover text shows that the row is replaced, not appended to. It matters
        // most for kinds 0 and 8, where the result must be empty.
        std::string row = "old";
        ConditionRowText(row, 0, cond, block);
        EXPECT_EQ(row, c.block) << c.what;
        // Passes another second argument, 7 instead of 0, and reuses the row that still holds the
        // block text; neither may show in the result.
        ConditionRowText(row, 7, cond, chara);
        EXPECT_EQ(row, c.chara) << c.what;
    }
}

TEST_F(ConditionRows, NoSubjectWordsOrNames) {
    const cConditionRowWords none;
    std::string row;
    // With default words the subject comes out empty but its の stays, hence the two blanks after
    // the colon. The variable keeps its number 001 without a name, while HP needs nothing from the
    // words.
    ConditionRowText(row, 0, Cond(With(4, [](CondFields& f) { f.status = 1; f.rightKind = 3; f.rVar = 1; })), none);
    EXPECT_EQ(row, "ステータス条件 ：  の HP が 「001 」 である");
}

struct KeyCase {
    const char* what;
    // When unlimited is set, from and to are ignored: 2 and 8 still give "1～∞". Judges 0, 1 and 2
    // join the keys with +, ･ and /.
    int unlimited, from, to, judge;
    std::vector<int> pressed;  // key indexes in state 1
    std::vector<int> released; // key indexes in state 2
    const char* expected;
};

cEdKeyCond Key(const KeyCase& k) {
    cEdKeyCond c;
    c.m_bUnlimited = static_cast<uint8_t>(k.unlimited);
    c.m_TimeFrom = static_cast<int16_t>(k.from);
    c.m_TimeTo = static_cast<int16_t>(k.to);
    c.m_Judge = static_cast<uint8_t>(k.judge);
    // Writes up to index 18 without resizing first, so this relies on a default record already
    // having that many key states.
    for (int i : k.pressed) c.m_Keys.At(i) = 1;
    // Runs after the pressed keys, so an index in both lists would end as 2 and be left out of the
    // row.
    for (int i : k.released) c.m_Keys.At(i) = 2;
    return c;
}

class KeyCondRows : public rowtest::IndexErrorWatch {};

TEST_F(KeyCondRows, JudgesRangesAndKeys) {
    // Keys 2 and 11 with judge 0 give "→ + Z ": the symbol after the last key is gone, its blank
    // stays. An unknown judge has no symbol, which leaves two blanks between the keys. Without
    // keys the range and colon must survive whole.
    const KeyCase cases[] = {
        {"all keys", 1, 0, 0, 0, {2, 11}, {}, "1～∞ ： → + Z "},
        {"at least one key", 1, 0, 0, 1, {2, 11}, {}, "1～∞ ： → ･ Z "},
        {"exactly one key", 1, 0, 0, 2, {2, 11}, {}, "1～∞ ： → / Z "},
        {"time range, released keys left out", 0, 1, 30, 0, {0, 9, 10}, {3, 12}, "1～30 ： 方n + 方向 + アn "},
        {"every key", 0, -5, 600, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {},
         "-5～600 ： 方n ･ ← ･ → ･ ↑ ･ ↓ ･ ←↑ ･ ←↓ ･ →↑ ･ →↓ ･ 方向 ･ アn ･ Z ･ X ･ C ･ V ･ A ･ S ･ D ･ F "},
        {"no key", 0, 2, 8, 2, {}, {4}, "2～8 ： "},
        {"no key, unlimited", 1, 2, 8, 0, {}, {}, "1～∞ ： "},
        {"unknown judge", 1, 0, 0, 3, {15, 16}, {}, "1～∞ ： A  S "},
    };
    for (const KeyCase& k : cases) {
        std::string row = "old";
        KeyCondRowText(row, 0, Key(k));
        EXPECT_EQ(row, k.expected) << k.what;
    }
}

// A record read with fewer key states shows the keys it has.
TEST_F(KeyCondRows, ShortKeyList) {
    cEdKeyCond k;
    k.m_bUnlimited = 1;
    // Leaves indexes 0 to 2, so the row has to follow the list's own length rather than the full
    // set of keys.
    k.m_Keys.Resize(3);
    k.m_Keys.At(2) = 1;
    // Set after key 2 yet expected before it, since the row follows index order. The + between
    // them comes from the judge's default.
    k.m_Keys.At(1) = 1;
    std::string row;
    KeyCondRowText(row, 0, k);
    EXPECT_EQ(row, "1～∞ ： ← + → ");
}

// The judge symbol and its blank go from the end of the row, the blank after the last key stays.
TEST_F(KeyCondRows, TrailingSymbolDropped) {
    cEdKeyCond k;
    k.m_TimeFrom = 1;
    k.m_TimeTo = 2;
    // The highest index used in these tests, so the symbol has to go even when no further entry
    // follows the pressed key.
    k.m_Keys.At(18) = 1;
    // Declared outside the loop, so the second and third passes also have to replace the previous
    // text.
    std::string row;
    for (int judge = 0; judge < 3; ++judge) {
        k.m_Judge = static_cast<uint8_t>(judge);
        KeyCondRowText(row, 0, k);
        // The same text is expected for each judge because a single key leaves no place for a
        // joining symbol.
        EXPECT_EQ(row, "1～2 ： F ") << judge;
    }
}

}  // namespace
