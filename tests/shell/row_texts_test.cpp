// The entry pages' row texts as the program installs them: commands read the program's database,
// palettes and variable names; conditions take the subject words of the open data window.
#include <gtest/gtest.h>

#include <string>

#include "entry_editors/row_editors.h"
#include "shell/globals.h"
#include "shell/row_texts.h"

namespace {

// Fills a global table so that entry i has name i and every other field keeps its default.
// Commands and conditions refer to entries by index, so the order of the list matters.
template <class R>
void Named(CheckedVector<R>& table, std::initializer_list<const char*> names) {
    // The tables are globals that outlive a test, so old entries must go or the new names would
    // land at higher indices.
    table.Clear();
    for (const char* n : names) {
        R r;
        r.m_Name = n;
        table.PushBack(r);
    }
}

class ProgramRowTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // The names are set after the install, so the row texts must look them up when a row is
        // built.
        InstallRowTexts();
        Named(Database.m_Sound, {"なし", "ジャンプ音"});
        Named(CommonPalette.m_Items, {"", "回復薬"});
        Named(Stage.m_CharaPalette, {"", "ボス"});
        Named(CommonVarNames, {"", "所持金"});
        Named(Stage.m_VarNames, {"", "扉"});
    }
    void TearDown() override {
        // The window pointers are global too; one left set would change the subject word in a
        // later test.
        StageDoc.m_lpBlockWindow = nullptr;
        StageDoc.m_lpItemWindow = nullptr;
        StageDoc.m_lpCharaWindow = nullptr;
        StageDoc.m_lpFlowEditTarget = nullptr;
    }
};

TEST_F(ProgramRowTexts, CommandsReadTheProject) {
    // Index 1 has a different name in each table, so a lookup in the wrong one shows: variable 1
    // is 扉 in the stage but 所持金 in the common names. In the status row, the 3 at params index 7 is
    // the operand after ＝.
    struct {
        int kind;
        std::vector<int> params;
        const char* expected;
    } cases[] = {
        {34, {1}, "0 ◆ 効果音の再生 ◆ ジャンプ音"},
        {24, {0, 1}, "0 ◆ アイテムの取得 ◆ 「001 回復薬」"},
        {22, {1, 1, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "0 ◆ ステータスの操作 ◆ 「001 扉」を ＝ 3"},
        {0, {}, ""},
    };
    for (const auto& c : cases) {
        cEdCommand cmd;
        cmd.m_Kind = static_cast<uint8_t>(c.kind);
        for (int p : c.params) cmd.m_Params.PushBack(p);
        // Text left from before must be replaced, even by nothing: kind 0 has to turn "old" into
        // an empty row.
        std::string row = "old";
        // Ends the test here instead of calling through a null pointer.
        ASSERT_NE(EntryRowEditors.commandText, nullptr);
        EntryRowEditors.commandText(&row, 0, &cmd);
        EXPECT_EQ(row, c.expected);
    }
    cEdCommand summon;
    summon.m_Kind = 14;
    // Palette 1 with index 1 reaches ボス in the stage's chara palette.
    summon.EnsureShot().m_SummonPalette = 1;
    summon.EnsureShot().m_SummonIndex = 1;
    std::string row;
    EntryRowEditors.commandText(&row, 0, &summon);
    EXPECT_EQ(row, "0 ◆ キャラ召喚 ◆ 「001 ボス」");
}

TEST_F(ProgramRowTexts, ConditionSubjectsFollowTheOpenWindow) {
    cEdCondition cond;
    cond.m_Kind = cEdCondition::kStatus;
    cond.m_Status = 1;
    cond.m_Value = 50;
    cond.m_Comparison = 2;
    // Its address also stands in for the three windows, so the condition text may test those
    // pointers for null but must not read through them.
    static CheckedVector<cEdFlow> flows;
    struct {
        const char* what;
        bool block, item, chara, flowPage;
        const char* expected;
    } cases[] = {
        {"block window", true, false, false, false, "ステータス条件 ： 主人公 の HP が 50 以上"},
        {"item window", false, true, false, false, "ステータス条件 ： 主人公 の HP が 50 以上"},
        {"item's stand-alone flow page", false, true, false, true, "ステータス条件 ： 自分 の HP が 50 以上"},
        {"chara window", false, false, true, false, "ステータス条件 ： 自分 の HP が 50 以上"},
    };
    for (const auto& c : cases) {
        StageDoc.m_lpBlockWindow = c.block ? reinterpret_cast<cBlockDataWindow*>(&flows) : nullptr;
        StageDoc.m_lpItemWindow = c.item ? reinterpret_cast<cItemDataWindow*>(&flows) : nullptr;
        StageDoc.m_lpCharaWindow = c.chara ? reinterpret_cast<cCharaDataWindow*>(&flows) : nullptr;
        // With the item window open, this pointer alone turns 主人公 into 自分.
        StageDoc.m_lpFlowEditTarget = c.flowPage ? &flows : nullptr;
        std::string row;
        ASSERT_NE(EntryRowEditors.conditionText, nullptr);
        EntryRowEditors.conditionText(&row, 0, &cond);
        EXPECT_EQ(row, c.expected) << c.what;
    }
    cEdKeyCond key;
    // Unlimited gives the ∞ end of the range; key flags 2 and 11 give "→ + Z " with its trailing
    // space.
    key.m_bUnlimited = 1;
    key.m_Keys.At(2) = 1;
    key.m_Keys.At(11) = 1;
    std::string row;
    ASSERT_NE(EntryRowEditors.keyCondText, nullptr);
    EntryRowEditors.keyCondText(&row, 0, &key);
    EXPECT_EQ(row, "1～∞ ： → + Z ");
}

TEST_F(ProgramRowTexts, ItemEffectRowsUseTheItemKinds) {
    ASSERT_NE(EntryRowEditors.itemCommandText, nullptr);
    // Item kinds have their own numbering: 19 and 9 give the rows that 34 and 24 give in the
    // ordinary table.
    struct {
        int table, kind;
        std::vector<int> params;
        const char* expected;
    } cases[] = {
        {1, 19, {1}, "0 ◆ 効果音の再生 ◆ ジャンプ音"},
        {1, 9, {0, 1}, "0 ◆ アイテムの取得 ◆ 「001 回復薬」"},
        {1, 1, {0, 0}, "0 ◆ フローの変更 ◆"},
        {1, 22, {}, ""},   // past the item table
        {1, 200, {}, ""},
        {0, 0, {}, ""},    // a new row before its kind is chosen
    };
    for (const auto& c : cases) {
        cEdCommand cmd;
        cmd.m_bItemTable = static_cast<uint8_t>(c.table);
        cmd.m_Kind = static_cast<uint8_t>(c.kind);
        for (int p : c.params) cmd.m_Params.PushBack(p);
        std::string row = "old";
        ItemCommandRow(&row, 0, &cmd);
        EXPECT_EQ(row, c.expected) << c.kind;
    }
}

}  // namespace
