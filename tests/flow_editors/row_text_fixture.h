// A small project for the row-text tests: named database entries with frame times, common and
// stage palettes, common and stage variable names. Any index error during a test is counted, so
// a test can check that no lookup went outside its table.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "common/core/checked_vector.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/database.h"
#include "data/item.h"
#include "data/var_name.h"
#include "flow_editors/logic/row_text_sources.h"

namespace rowtest {

// Builds a small project in memory and offers it to row-text code as a cRowTextSources, while a
// shared counter catches lookups outside a table. Project fills its own tables and points its
// sources at them, so it has to outlive whatever reads through those pointers. IndexErrorWatch
// installs the counting action before a test body runs and fails the test afterwards if the count
// is not 0.
inline int& IndexErrors() {
    static int count = 0;
    return count;
}
inline void CountIndexError(vx::IndexFailMode) { ++IndexErrors(); }

template <class R>
void Named(CheckedVector<R>& table, std::initializer_list<const char*> names) {
    // Emptied first, so that a name's place in the list is its index in the table.
    table.Clear();
    for (const char* n : names) {
        R r;
        r.m_Name = n;
        table.PushBack(r);
    }
}

// The sources point into this same object, so use a Project in place: a copy's sources would still
// refer to the tables of the one it was copied from.
struct Project {
    cEdDatabase db;
    CheckedVector<cEdBlock> commonBlocks, stageBlocks;
    CheckedVector<cEdChara> commonCharas, stageCharas;
    CheckedVector<cEdItem> commonItems, stageItems;
    CheckedVector<cEdVarName> commonVars, stageVars;
    cRowTextSources sources;

    Project() {
        Named(db.m_AnimeSet, {"標準", "通常"});
        Named(db.m_Anime, {"なし", "歩き", "長い"});
        // Drops any frames a new record brings, so the total is just 3 + 4 = 7.
        db.m_Anime.At(1).m_Frames.Clear();
        for (int t : {3, 4}) AddFrame(db.m_Anime.At(1), t);
        db.m_Anime.At(2).m_Frames.Clear();
        for (int t : {9000, 2000, 5}) AddFrame(db.m_Anime.At(2), t);
        Named(db.m_SwordType, {"短剣", "大剣"});
        Named(db.m_Effect, {"なし", "爆発", "長い爆発"});
        db.m_Effect.At(1).m_Frames.Clear();
        for (int t : {2, 3}) AddFrame(db.m_Effect.At(1), t);
        db.m_Effect.At(2).m_Frames.Clear();
        // Each time fits a signed 16-bit number, but their sum, 60000, does not.
        for (int t : {30000, 30000}) AddFrame(db.m_Effect.At(2), t);
        Named(db.m_CharaEffect, {"なし", "破裂"});
        db.m_CharaEffect.At(0).m_Param[0] = 0;
        db.m_CharaEffect.At(1).m_Param[0] = 5;
        Named(db.m_ScrEffect, {"なし", "揺れ"});
        db.m_ScrEffect.At(0).m_Param[0] = 0;
        db.m_ScrEffect.At(1).m_Param[0] = 12;
        Named(db.m_Picture, {"なし", "看板"});
        Named(db.m_Sound, {"なし", "ジャンプ音"});
        Named(db.m_Bgm, {"なし", "ステージ1"});
        Named(commonBlocks, {"", "土", "レンガ"});
        Named(stageBlocks, {"", "氷"});
        Named(commonCharas, {"", "主人公", "スライム"});
        Named(stageCharas, {"", "ボス"});
        Named(commonItems, {"", "回復薬", "鍵", "コイン袋"});
        Named(stageItems, {"", "王冠"});
        // Variables 2 to 4 have empty names, which leaves a gap between the named 1 and 5.
        Named(commonVars, {"", "所持金", "", "", "", "コイン"});
        Named(stageVars, {"", "扉", "スイッチ"});
        sources.database = &db;
        sources.common.blocks = &commonBlocks;
        sources.common.charas = &commonCharas;
        sources.common.items = &commonItems;
        sources.stage.blocks = &stageBlocks;
        sources.stage.charas = &stageCharas;
        sources.stage.items = &stageItems;
        sources.commonVars = &commonVars;
        sources.stageVars = &stageVars;
    }

    template <class R>
    static void AddFrame(R& record, int time) {
        // Takes the frame type from the record's own list, so one helper serves animes and
        // effects; decltype does not evaluate the [0], so the list may be empty.
        typename std::decay<decltype(record.m_Frames.Std()[0])>::type frame;
        frame.m_Time = time;
        record.m_Frames.PushBack(frame);
    }
};

// Counts index errors for the duration of a test.
class IndexErrorWatch : public ::testing::Test {
protected:
    void SetUp() override {
        // The count is static and outlives a test, so it starts again from 0 here.
        IndexErrors() = 0;
        vx::SetIndexFailAction(&CountIndexError);
    }
    void TearDown() override {
        vx::SetIndexFailAction(nullptr);
        EXPECT_EQ(IndexErrors(), 0) << "a row text looked outside a table";
    }
};

}  // namespace rowtest
