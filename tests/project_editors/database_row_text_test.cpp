// The row texts of the database pages' inner lists and the preview table of an animation,
// without windows: the texts byte for byte (Shift-JIS), a direction without a name, and the
// player's values over ticks for a table built from frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/database_records.h"
#include "project_editors/database/logic/database_row_text.h"

namespace {

TEST(DatabaseRowText, RowsOfSlotsFramesPositionsAndEffectFrames) {
    std::string text;
    cEdAnime slot;
    slot.m_Name = "飛行";
    slot.m_Frames.PushBack(cEdAnimeFrame());
    AnimeSlotRowText(&text, 2, &slot);
    EXPECT_EQ(text, "飛行 ×2");

    cEdAnimeFrame frame;
    frame.m_Frame = 8;
    frame.m_Time = 2;
    AnimeFrameRowText(&text, 0, &frame);
    EXPECT_EQ(text, "8-2");
    frame.m_bCommand = 1;
    AnimeFrameRowText(&text, 0, &frame);
    EXPECT_EQ(text, "実行 8-2");

    struct Case {
        int direction, x, y, w, h, time;
        const char* row;
    } cases[] = {
        {0, 10, -4, 32, 16, 3, "前(10,-4) 横32 縦16 時間3"},  {1, -8, 4, 32, 16, 3, "後(-8,4) 横32 縦16 時間3"},
        {2, 0, 0, 0, 0, 1, "上(0,0) 横0 縦0 時間1"},         {3, 1, 2, 3, 4, 5, "下(1,2) 横3 縦4 時間5"},
        {4, 0, 0, 0, 0, 0, "?(0,0) 横0 縦0 時間0"},          {-1, -2147483647 - 1, 0, 0, 0, 0, "?(-2147483648,0) 横0 縦0 時間0"},
    };
    for (const Case& c : cases) {
        cEdSwordPos pos;
        pos.m_Direction = c.direction;
        pos.m_OffsetX = c.x;
        pos.m_OffsetY = c.y;
        pos.m_Width = c.w;
        pos.m_Height = c.h;
        pos.m_Time = c.time;
        SwordPosRowText(&text, 0, &pos);
        EXPECT_EQ(text, c.row) << c.direction;
    }

    cEdEffectFrame cell;
    cell.m_Cell = 3;
    cell.m_Time = 5;
    EffectFrameRowText(&text, 0, &cell);
    EXPECT_EQ(text, "3-5");
}

TEST(DatabaseRowText, ThePreviewTableLoopsFramesAtSixTicksATenth) {
    cEdAnime anime;
    anime.m_Frames.Clear();
    EXPECT_TRUE(AnimPreviewTable(anime).Empty()) << "no frames, no sequence";
    cAnimPlayer empty;
    empty.Load(AnimPreviewTable(anime));
    EXPECT_EQ(empty.Tick(), 0);

    for (auto f : {std::pair<int, int>{3, 2}, {5, 1}}) {
        cEdAnimeFrame frame;
        frame.m_Frame = f.first;
        frame.m_Time = f.second;
        anime.m_Frames.PushBack(frame);
    }
    cAnimPlayer player;
    player.Load(AnimPreviewTable(anime));
    EXPECT_EQ(player.Current(), 3);
    std::vector<int> values;
    for (int i = 0; i < 36; ++i) values.push_back(player.Tick());
    std::vector<int> expected;
    for (auto run : {std::pair<int, int>{3, 11}, {5, 6}, {3, 12}, {5, 6}, {3, 1}})
        expected.insert(expected.end(), static_cast<size_t>(run.second), run.first);
    EXPECT_EQ(values, expected);

    // Times from a damaged file: at least one tenth, at most 9999 tenths; negative patterns show 0.
    anime.m_Frames.At(0).m_Time = 0;
    anime.m_Frames.At(1).m_Time = 1 << 30;
    anime.m_Frames.At(1).m_Frame = -2;
    const AnimTable table = AnimPreviewTable(anime);
    ASSERT_EQ(table.Size(), 1u);
    EXPECT_EQ(table.At(0).At(0).duration, 6);
    EXPECT_EQ(table.At(0).At(1).duration, 9999 * 6);
    EXPECT_EQ(table.At(0).At(1).value, 0);
    EXPECT_EQ(table.At(0).At(2).value, kAnimLoop);
}

}  // namespace
