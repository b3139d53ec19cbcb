// The keys of the sword type page's two lists, typed for real (xdotool) into the database window
// under Wine: the accelerators reach the list that has the focus through the window manager, as
// in the program's message loop. Ctrl+I inserts a position without the dialog; Delete deletes a
// position but clears a sword type.
#include <gtest/gtest.h>

#include "project_editors/database/sword_pos_dialog.h"
#include "tests/common/xdotool.h"
#include "tests/project_editors/database/database_fixture.h"

using vxtest::DatabaseTest;

namespace {

class DatabaseKeys : public DatabaseTest {
protected:
    // A real click on the first row of the list (the X input focus goes there), then the keys.
    void Keys(HWND list, const char* keys) {
        RECT r;
        SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        const std::string input = "mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) +
                                  " click 1 sleep 0.2 key " + keys;
        ASSERT_TRUE(vxtest::RunXdotool(input, [](MSG* m) { return WindowManager.PreTranslate(m) != 0; }));
    }
};

TEST_F(DatabaseKeys, SwordListsTakeCtrlIAndDeleteByTheirOwnTables) {
    cEdSwordType sword;
    sword.m_Name = "一";
    sword.m_Positions.At(0).m_Time = 3;
    Database.m_SwordType.Clear();
    Database.m_SwordType.PushBack(sword);
    Database.m_SwordType.PushBack(sword);
    cDatabaseSheet* s = Open();
    ASSERT_NE(s, nullptr);
    SelectTab(3);
    cSwordTypePage* page = s->m_lpSwordType;
    HWND positions = GetDlgItem(page->m_hWnd, IDC_DB_SWORD_POS_LIST);
    HWND types = GetDlgItem(page->m_hWnd, IDC_DB_SWORD_TYPE_LIST);

    Keys(positions, "ctrl+i");
    EXPECT_EQ(page->m_lpPosDlg, nullptr);
    ASSERT_EQ(page->Working().At(0).m_Positions.Size(), 2u) << "inserted and stored at once";
    EXPECT_EQ(Row(page, IDC_DB_SWORD_POS_LIST, 0), "前(0,0) 横0 縦0 時間0");
    Keys(positions, "Delete");
    ASSERT_EQ(page->Working().At(0).m_Positions.Size(), 1u);
    EXPECT_EQ(page->Working().At(0).m_Positions.At(0).m_Time, 3);

    Keys(types, "Delete");
    ASSERT_EQ(page->Working().Size(), 2u) << "a sword type is cleared, not deleted";
    EXPECT_TRUE(page->Working().At(0) == cEdSwordType());
}

}  // namespace
