// The flow row text and the trigger notes.
#include <gtest/gtest.h>

#include "data/flow.h"
#include "entry_editors/logic/flow_row_text.h"

// Group 1 to 26 reads as a to z and id 1 to 26 as A to Z, so group 1 with id 26 gives "a Z"; 0
// reads as "-" and anything above 26 as "?".
TEST(FlowRowText, CountGroupAndIdOfTheFlow) {
    struct Case {
        int commands;
        int group;
        int id;
        const char* text;
    } cases[] = {
        {0, 0, 0, "×0 - -"},
        {3, 1, 26, "×3 a Z"},
        {12, 26, 1, "×12 z A"},
        {1, 27, -1, "×1 ? ?"},  // a damaged value shows, never reads past the tables
    };
    for (const Case& c : cases) {
        cEdFlow flow;
        flow.m_Commands.Resize(static_cast<unsigned>(c.commands));
        flow.m_Group = static_cast<uint8_t>(c.group);
        // The cast turns id -1 into 255, the largest value the byte can hold.
        flow.m_Id = static_cast<uint8_t>(c.id);
        // Starting from old text shows that the row is replaced, not appended to.
        std::string text = "old";
        FlowRowText(&text, 0, &flow);
        EXPECT_EQ(text, c.text) << c.commands << " " << c.group << " " << c.id;
    }
    std::string text = "old";
    FlowRowText(&text, 0, nullptr);
    EXPECT_EQ(text, "");
}

TEST(FlowRowText, TriggerNotes) {
    EXPECT_STREQ(TriggerNote(3), "※実行時間0の並列実行コマンド（P-0）のみ実行可");
    EXPECT_STREQ(TriggerNote(18), "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可");
    for (int t : {0, 1, 2, 4, 17, 19, 200}) EXPECT_STREQ(TriggerNote(t), " ") << t;
}
