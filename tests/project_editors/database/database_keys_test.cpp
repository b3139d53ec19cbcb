// The keys of the sword type page's two lists, typed for real (xdotool) into the database window
// under Wine: the accelerators reach the list that has the focus through the window manager, as
// in the program's message loop. Ctrl+I inserts a position without the dialog; Delete deletes a
// position but clears a sword type.
#include <gtest/gtest.h>

#include "project_editors/database/sword_pos_dialog.h"
#include "tests/common/taken_input.h"
#include "tests/common/xdotool.h"
#include "tests/project_editors/database/database_fixture.h"

using vxtest::DatabaseTest;

namespace {

class DatabaseKeys : public DatabaseTest {
protected:
    // A real click on the first row of the list (the X input focus goes there); once the list has
    // the focus, the keys; then the wait until the release of the last was taken.
    void Keys(HWND list, const char* keys) {
        RECT r;
        SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        auto offer = [](MSG* m) { return WindowManager.PreTranslate(m) != 0; };
        vxtest::HandleUntil(vxtest::TakenInput::PastDoubleClick, offer);
        vxtest::TakenInput::Start();
        ASSERT_TRUE(vxtest::RunXdotool("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1", offer));
        ASSERT_TRUE(vxtest::HandleUntil(
            [list] { return GetFocus() == list && vxtest::TakenInput::Count(WM_LBUTTONUP, 0, list) > 0; }, offer))
            << "the focus on the list after a click on its first row; input taken: " << vxtest::TakenInput::Describe()
            << "; " << vxtest::InFront();
        vxtest::TakenInput::Start();
        ASSERT_TRUE(vxtest::RunXdotool(std::string("key ") + keys, offer));
        ASSERT_TRUE(vxtest::HandleUntil([keys] { return vxtest::KeysTaken(keys); }, offer))
            << "the keys " << keys << " taken; input taken: " << vxtest::TakenInput::Describe() << "; "
            << vxtest::InFront();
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
