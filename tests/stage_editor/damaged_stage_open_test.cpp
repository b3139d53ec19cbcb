// Opening a damaged stage through the main editing window (Ctrl+O, the real boxes read from the
// screen): whatever its damage, a stage that cannot be understood is put back from its own work
// copy when that copy reads whole, and the copy is the stage shown; when the copy is damaged too,
// or missing, the box says so, nothing on disk changes and the stage open before, modified, stays
// open as it was.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/common/screenshot.h"
#include "tests/data/damaged_stage_fixture.h"
#include "tests/stage_editor/stage_files_fixture.h"

using namespace vxtest;

namespace {

class DamagedStageOpen : public StageFiles {};

// A stage `width` x 12 cells with a block of graphic 16 (column 1, row 1 of the block sheet) at
// cell (1, 1) when `block` is set.
std::vector<unsigned char> StageBytes(int width, bool block) {
    cEdStage s;
    s.SetSize(width, 12, 0, 0);
    if (block) {
        cEdBlock b;
        b.m_Graphic = 16;
        b.m_GraphicKind = 0;
        s.m_BlockLayer.At(s.Grid().Index(1, 1)) = b;
    }
    return WriterBytes(s);
}

TEST_F(DamagedStageOpen, ADamagedStageIsRestoredOnlyFromItsOwnCopyThatReadsWhole) {
    const std::string file = "data\\stg4\\Damaged.stg4_511", opened = ".\\" + file, kept = file + ".bad";
    const std::string copy = "data\\work\\Damaged.stg4_511";
    const std::vector<unsigned char> whole = StageBytes(21, false), copyWhole = StageBytes(24, true);
    enum class Copy { kWhole, kDamaged, kNone };
    const struct {
        const char* what;
        StageDamage damage;
        Copy copy;
        const char* shot;  // the screenshot of the box, when one is taken
    } cases[] = {
        {"end cut, a whole copy", StageDamage::kCutEnd, Copy::kWhole, nullptr},
        {"end cut, a copy damaged within", StageDamage::kCutEnd, Copy::kDamaged, nullptr},
        {"end cut, no copy", StageDamage::kCutEnd, Copy::kNone, nullptr},
        {"damaged within, a whole copy", StageDamage::kWithin, Copy::kWhole, "damaged_stage_recovered_box"},
        {"damaged within, a copy damaged within", StageDamage::kWithin, Copy::kDamaged, "damaged_stage_copy_damaged_box"},
        {"damaged within, no copy", StageDamage::kWithin, Copy::kNone, nullptr},
        {"damaged in the header, a whole copy", StageDamage::kHeader, Copy::kWhole, nullptr},
        {"damaged in the header, a copy damaged within", StageDamage::kHeader, Copy::kDamaged, nullptr},
        {"damaged in the header, no copy", StageDamage::kHeader, Copy::kNone, nullptr},
    };
    const std::string failed = "ステージファイル " + opened + " の読み込みに失敗しました！\nファイルは読み取れましたが、内容が壊れています。";
    OpenSampleFile();
    const int blockSheet = SheetNumber("bmp\\Block.bmp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& f : {file, kept, copy}) DeleteFileA(f.c_str());
        const std::vector<unsigned char> damaged = DamagedStage(whole, c.damage);
        ASSERT_TRUE(vx::WriteFileReplacing(file.c_str(), damaged.data(), damaged.size()));
        std::vector<unsigned char> copyBytes;
        if (c.copy == Copy::kWhole) copyBytes = copyWhole;
        if (c.copy == Copy::kDamaged) copyBytes = DamagedStage(copyWhole, StageDamage::kWithin);
        if (c.copy != Copy::kNone) ASSERT_TRUE(vx::WriteFileReplacing(copy.c_str(), copyBytes.data(), copyBytes.size()));
        // The stage open now (the sample, or the stage an earlier case restored) has changes the
        // author does not save when asked.
        StageDoc.m_bModified = 1;
        cEdStage before;
        before = Stage;
        const std::string pathBefore = StageDoc.m_Path, titleBefore = Title();
        {
            FileScript files({FullPath(file)});
            RealBoxes boxes({IDNO}, {"", c.shot ? c.shot : ""});
            Command(ID_SHORTCUT_OPEN);
            if (boxes.seen.size() != 2u) {
                ADD_FAILURE() << "boxes:\n" << boxes.Texts();
                continue;
            }
            EXPECT_EQ(boxes.seen[0].caption, "保存確認");
            if (c.copy == Copy::kWhole) {
                EXPECT_EQ(boxes.seen[1].caption, "ファイルの復旧");
                EXPECT_EQ(boxes.seen[1].text, "破損ファイル " + opened +
                                                  " を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…\n"
                                                  "壊れていたファイルは " + opened + ".bad として残しました。");
            } else {
                EXPECT_EQ(boxes.seen[1].caption, "エラー");
                EXPECT_EQ(boxes.seen[1].text,
                          c.copy == Copy::kNone ? failed
                                                : failed + "\n作業用のコピー " + copy +
                                                      " も壊れているため、復旧できませんでした。\n"
                                                      "壊れたファイルも作業用のコピーも、そのまま残しています。");
            }
        }
        if (c.copy == Copy::kWhole) {
            // The copy is the stage file again and the stage shown; the damaged bytes are kept.
            PumpUntil(WindowManager, [] { return g_CurrentEditor && g_CurrentEditor->m_bReady; });
            EXPECT_EQ(FileBytes(file), copyWhole);
            EXPECT_EQ(FileBytes(kept), damaged);
            EXPECT_FALSE(Exists(copy));
            EXPECT_EQ(StageDoc.m_Path, opened);
            EXPECT_EQ(StageDoc.m_bModified, 0);
            EXPECT_EQ(Stage.m_Width, 24);
            EXPECT_EQ(Title(), "Verdanix4  " + opened);
            ScrollTo(0, 0);
            if (c.shot) SaveScreenshot(hwnd(), "damaged_stage_recovered_shown");
            for (int d = 1; d < 32; d += 6) {
                EXPECT_EQ(ViewPixel(32 + d, 32 + d), SheetColour(blockSheet, 32 + d, 32 + d)) << d;
                EXPECT_EQ(ViewPixel(64 + d, 32 + d), RGB(0, 0, 0)) << d;
            }
        } else {
            // Nothing moved, and the stage open before is still open with its changes.
            EXPECT_EQ(FileBytes(file), damaged);
            EXPECT_FALSE(Exists(kept));
            if (c.copy != Copy::kNone) EXPECT_EQ(FileBytes(copy), copyBytes);
            EXPECT_TRUE(Stage.StageEquals(before));
            EXPECT_EQ(StageDoc.m_Path, pathBefore);
            EXPECT_EQ(StageDoc.m_bModified, 1);
            EXPECT_EQ(Title(), titleBefore);
        }
    }
    for (const std::string& f : {file, kept, copy}) DeleteFileA(f.c_str());
}

}  // namespace
