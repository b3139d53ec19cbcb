// Stage files that meet something in the way, as the author meets them through the main editing
// window: a damaged stage beside another folder's work copy of its name, a name too long for a
// file of the project typed into the real save dialog, a save blocked by what stands where it
// writes, a damaged stage template. Each box is the real one, read from the screen and
// photographed.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "resources/resource.h"
#include "tests/common/full_disk.h"
#include "tests/stage_editor/stage_files_fixture.h"
#include "tests/common/time_factor.h"

using namespace vxtest;

namespace {

class StageSaveRefusals : public StageFiles {};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What the author does in the real save dialog: `text` typed into its file name box, then 保存.
// `typed` is set once the text is in. A dialog still open afterwards is cancelled, so that a case
// fails (no box) rather than waits for a person.
std::function<void(HWND)> TypeAndSave(const std::string& text, bool& typed) {
    return [text, &typed](HWND dialog) {
        // The file name box: the dialog's edit field that shows (it fills in as the dialog
        // starts: wait for it within the dialog's own loop).
        HWND edit = nullptr;
        for (DWORD start = GetTickCount(); !edit && GetTickCount() - start < vxtest::Scaled(10000);) {
            EnumChildWindows(
                dialog,
                [](HWND w, LPARAM p) {
                    char cls[32] = "";
                    GetClassNameA(w, cls, sizeof cls);
                    if (lstrcmpiA(cls, "Edit") != 0 || !IsWindowVisible(w)) return TRUE;
                    *reinterpret_cast<HWND*>(p) = w;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&edit));
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            if (!edit) Sleep(20);
        }
        if (!edit) {
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        typed = true;
        // The 保存 button pressed: what the button sends its dialog. A dialog still open after
        // it is cancelled, so that the case fails (no box) rather than waiting for a person.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        for (DWORD start = GetTickCount(); IsWindowVisible(dialog) && GetTickCount() - start < vxtest::Scaled(5000);) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (!IsDialogMessageA(dialog, &msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                }
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        if (IsWindowVisible(dialog)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    };
}

// A damaged stage in a sub-folder is never replaced by the work copy that a stopped save of the
// stage folder's file of the same name left; its own copy restores it, and its damaged bytes stay.
TEST_F(StageSaveRefusals, ADamagedStageIsRestoredOnlyFromItsOwnCopy) {
    const std::string sub = "data\\stg4\\sub\\Sample.stg4_511", opened = ".\\" + sub, kept = sub + ".bad";
    const std::string ownCopy = "data\\work\\sub%5CSample.stg4_511";
    CreateDirectoryA("data\\stg4\\sub", nullptr);
    for (const std::string& f : {sub, kept, ownCopy}) DeleteFileA(f.c_str());
    OpenSampleFile();
    cEdStage other;
    other.SetDefaults();
    other.SetSize(25, 11, 0, 0);
    ASSERT_EQ(other.Save(sub.c_str()), 1);
    const std::vector<unsigned char> whole = FileBytes(sub);
    const std::vector<unsigned char> damaged(whole.begin(), whole.end() - 6);
    ASSERT_TRUE(vx::WriteFileReplacing(sub.c_str(), damaged.data(), damaged.size()));
    // What a stopped save of data\stg4\Sample.stg4_511 leaves in data\work\.
    ASSERT_TRUE(vx::WriteFileReplacing(kSampleBackup, original.data(), original.size()));
    cEdStage before;
    before = Stage;
    {
        FileScript files({FullPath(sub)});
        RealBoxes boxes({}, {"stage_open_damaged_without_own_copy_box"});
        Command(ID_SHORTCUT_OPEN);
        ASSERT_EQ(boxes.seen.size(), 1u) << boxes.Texts();
        EXPECT_EQ(boxes.seen[0].caption, "エラー");
        EXPECT_EQ(boxes.seen[0].text, "ステージファイル " + opened +
                                          " の読み込みに失敗しました！\nファイルは読み取れましたが、内容が壊れています。");
    }
    EXPECT_EQ(FileBytes(sub), damaged);
    EXPECT_EQ(FileBytes(kSampleBackup), original);
    EXPECT_EQ(FileBytes(kSample), original);
    EXPECT_FALSE(Exists(kept));
    EXPECT_TRUE(Stage.StageEquals(before));
    EXPECT_EQ(StageDoc.m_Path, kSample);

    // Its own copy, as a stopped save of the sub-folder's stage leaves it.
    ASSERT_TRUE(vx::WriteFileReplacing(ownCopy.c_str(), whole.data(), whole.size()));
    {
        // Another program reads the damaged file and lets nobody move it: the copy cannot take its
        // place. Both stay as they were, and the box names them.
        HANDLE held = CreateFileA(sub.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        FileScript files({FullPath(sub)});
        RealBoxes boxes({}, {"stage_recovery_failed_box", ""});
        Command(ID_SHORTCUT_OPEN);
        CloseHandle(held);
        ASSERT_EQ(boxes.seen.size(), 2u) << boxes.Texts();
        EXPECT_EQ(boxes.seen[0].caption, "エラー");
        EXPECT_EQ(boxes.seen[0].text, "破損ファイルの削除に失敗しました！\n破損ファイル " + opened + " を作業用のコピー " + ownCopy +
                                          " と置き換えられませんでした。\n壊れたファイルも作業用のコピーも、そのまま残しています。");
        EXPECT_EQ(boxes.seen[1].text, "ステージファイル " + opened +
                                          " の読み込みに失敗しました！\nファイルは読み取れましたが、内容が壊れています。");
    }
    EXPECT_EQ(FileBytes(sub), damaged);
    EXPECT_EQ(FileBytes(ownCopy), whole);
    EXPECT_FALSE(Exists(kept));
    EXPECT_TRUE(Stage.StageEquals(before));
    EXPECT_EQ(StageDoc.m_Path, kSample);
    {
        FileScript files({FullPath(sub)});
        RealBoxes boxes({}, {"stage_recovered_box"});
        Command(ID_SHORTCUT_OPEN);
        ASSERT_EQ(boxes.seen.size(), 1u) << boxes.Texts();
        EXPECT_EQ(boxes.seen[0].caption, "ファイルの復旧");
        EXPECT_EQ(boxes.seen[0].text, "破損ファイル " + opened +
                                          " を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…\n"
                                          "壊れていたファイルは " + opened + ".bad として残しました。");
    }
    PumpUntil(WindowManager, [] { return g_CurrentEditor && g_CurrentEditor->m_bReady; });
    EXPECT_EQ(FileBytes(sub), whole);
    EXPECT_EQ(FileBytes(kept), damaged);
    EXPECT_FALSE(Exists(ownCopy));
    EXPECT_EQ(FileBytes(kSampleBackup), original);
    EXPECT_EQ(StageDoc.m_Path, opened);
    EXPECT_EQ(Stage.m_Width, 25);
    for (const std::string& f : {sub, kept, ownCopy, std::string(kSampleBackup)}) DeleteFileA(f.c_str());
}

// The real save dialog given a full path of 256 characters or more: one box that says the name is
// too long, the same box whatever the dialog does with a name longer than the system's paths (it
// gives it back, closes as if cancelled, or ignores its button). The name typed without its
// extension is as long as the dialog makes it.
TEST_F(StageSaveRefusals, SaveAsNameTooLongGetsOneBoxWhateverTheDialogDoes) {
    const std::string folder = FullPath("data\\stg4") + "\\";
    OpenSampleFile();
    const struct {
        size_t length;
        bool typedWithExtension;
    } cases[] = {{256, true}, {259, true}, {260, true}, {300, true}, {264, false}};
    for (const auto& c : cases) {
        const size_t length = c.length;
        SCOPED_TRACE(testing::Message() << length << (c.typedWithExtension ? "" : " typed without extension"));
        ASSERT_LT(folder.size() + 12, length) << "the test folder is too deep for this test";
        const std::string name = std::string(length - folder.size() - 9, 'b') + ".stg4_511";
        const std::string path = folder + name;
        ASSERT_EQ(path.size(), length);
        const std::string typedText = c.typedWithExtension ? path : path.substr(0, path.size() - 9);
        StageDoc.m_bModified = 1;
        bool typed = false;
        ModalDriver type("保存先のファイルの選択", TypeAndSave(typedText, typed));
        RealBoxes boxes({}, {length == 260 ? "stage_save_as_name_too_long_box" : ""});
        Command(ID_STAGE_SAVE_AS);
        ASSERT_TRUE(typed);
        ASSERT_EQ(boxes.seen.size(), 1u) << boxes.Texts();
        EXPECT_EQ(boxes.seen[0].caption, "エラー");
        // The box breaks the long path into lines that fit the screen: read without the breaks.
        std::string shown = boxes.seen[0].text;
        shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
        EXPECT_TRUE(EndsWith(shown, " の保存に失敗しました！ファイル名が長すぎます（フォルダを含めて半角255文字まで）。"))
            << boxes.Texts();
        EXPECT_NE(shown.find(name), std::string::npos) << boxes.Texts();
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((folder + "bbbb*").c_str(), &found);
        EXPECT_EQ(h, INVALID_HANDLE_VALUE) << found.cFileName;
        if (h != INVALID_HANDLE_VALUE) FindClose(h);
        EXPECT_EQ(StageDoc.m_bModified, 1);
        EXPECT_EQ(StageDoc.m_Path, kSample);
    }
}

// A name in a sub-folder of the stage folder is accepted by save-as only when the next save over
// it can keep its work copy ("sub%5C<name>" in data\work\, two characters longer): a longer one
// gets the box that names the copy, and nothing is written; the longest that fits is taken, and
// the Ctrl+S after it saves.
TEST_F(StageSaveRefusals, SaveAsTakesOnlyANameWhoseWorkCopyFits) {
    CreateDirectoryA("data\\stg4\\sub", nullptr);
    const std::string folder = FullPath("data\\stg4\\sub") + "\\";
    OpenSampleFile();
    for (const size_t length : {255u, 254u, 253u}) {
        SCOPED_TRACE(length);
        ASSERT_LT(folder.size() + 12, length) << "the test folder is too deep for this test";
        const std::string name = std::string(length - folder.size() - 9, 'c') + ".stg4_511";
        const std::string path = folder + name, copy = "data\\work\\sub%5C" + name;
        ASSERT_EQ(path.size(), length);
        StageDoc.m_bModified = 1;
        bool typed = false;
        ModalDriver type("保存先のファイルの選択", TypeAndSave(path, typed));
        {
            RealBoxes boxes({}, {length == 254 ? "stage_save_as_copy_name_too_long_box" : ""});
            Command(ID_STAGE_SAVE_AS);
            ASSERT_TRUE(typed);
            if (length > 253) {
                ASSERT_EQ(boxes.seen.size(), 1u) << boxes.Texts();
                EXPECT_EQ(boxes.seen[0].caption, "エラー");
                std::string shown = boxes.seen[0].text;
                shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
                EXPECT_TRUE(EndsWith(shown, " の保存に失敗しました！保存前のコピー " + copy +
                                                " のファイル名が長すぎます（フォルダを含めて半角255文字まで）。"))
                    << boxes.Texts();
                EXPECT_NE(shown.find(name), std::string::npos) << boxes.Texts();
                EXPECT_FALSE(Exists(path));
                EXPECT_EQ(StageDoc.m_bModified, 1);
                EXPECT_EQ(StageDoc.m_Path, kSample);
                continue;
            }
            EXPECT_EQ(boxes.seen.size(), 0u) << boxes.Texts();
        }
        EXPECT_EQ(FileBytes(path), WriterBytes(Stage));
        EXPECT_EQ(StageDoc.m_bModified, 0);
        // The next change saved over it, its copy kept meanwhile.
        cEdBlock block;
        block.m_Graphic = 9;
        Stage.m_BlockLayer.At(1) = block;
        StageDoc.m_bModified = 1;
        RealBoxes none;
        Command(ID_SHORTCUT_SAVE);
        EXPECT_EQ(none.seen.size(), 0u) << none.Texts();
        EXPECT_EQ(FileBytes(path), WriterBytes(Stage));
        EXPECT_EQ(StageDoc.m_bModified, 0);
        EXPECT_FALSE(Exists(copy));
        DeleteFileA(path.c_str());
    }
}

// A save blocked by something where it writes says what is in the way; once that is gone the same
// Ctrl+S saves.
TEST_F(StageSaveRefusals, ABlockedSaveNamesWhatIsInTheWay) {
    const std::string other = "data\\stg4\\other.stg4_511";
    HANDLE held = INVALID_HANDLE_VALUE;
    std::unique_ptr<SmallDisk> small;
    std::unique_ptr<UnwritableTree> unwritable;
    struct Row {
        const char* what;
        std::function<void()> arrange;
        std::string line;
        std::function<void()> undo;
        const char* screenshot;
        // The box of the common palette, saved first by the same Ctrl+S, when it fails too.
        std::string paletteLine;
    } rows[] = {
        {"data\\work replaced by a file named work",
         [] {
             ASSERT_TRUE(MoveFileA("data\\work", "data\\work aside"));
             ASSERT_TRUE(vx::WriteFileReplacing("data\\work", "x", 1));
         },
         "作業用フォルダ data\\work の場所に同じ名前のファイルがあります。",
         [] {
             DeleteFileA("data\\work");
             MoveFileA("data\\work aside", "data\\work");
         },
         "stage_save_blocked_work_file_box"},
        {"a folder named as the stage's temporary", [] { ASSERT_TRUE(CreateDirectoryA(kSampleTemp, nullptr)); },
         std::string(kSampleTemp) + " という名前のフォルダがあるため保存できません。",
         [] { RemoveDirectoryA(kSampleTemp); }, "stage_save_blocked_temporary_folder_box"},
        // As a backup program or a virus scanner holds a file it reads: others may read and write
        // it, but not replace it.
        {"the stage file open in another program",
         [&] {
             held = CreateFileA(kSample, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
             ASSERT_NE(held, INVALID_HANDLE_VALUE);
         },
         "ほかのプログラムがファイルを使用しているため保存できません。", [&] { CloseHandle(held); },
         "stage_save_blocked_in_use_box"},
        // A leftover work copy that is also another file's name: its read-only attribute belongs to
        // that file and stays.
        {"a read-only work copy that has another name",
         [&] {
             ASSERT_TRUE(vx::WriteFileReplacing(other.c_str(), "other", 5));
             ASSERT_TRUE(CreateHardLinkA(kSampleBackup, other.c_str(), nullptr));
             ASSERT_TRUE(SetFileAttributesA(other.c_str(), FILE_ATTRIBUTE_READONLY));
         },
         std::string("保存前のコピー ") + kSampleBackup + " は読み取り専用です。",
         [&] {
             SetFileAttributesA(other.c_str(), FILE_ATTRIBUTE_NORMAL);
             DeleteFileA(kSampleBackup);
             DeleteFileA(other.c_str());
         },
         "stage_save_blocked_read_only_copy_box"},
        // The stage folder on a disk with 8 KB left: some of the new file is written before the disk
        // is full.
        {"a disk that fills part way through the stage",
         [&] {
             const std::vector<unsigned char> bytes = FileBytes(kSample);
             ASSERT_GT(bytes.size(), 12u * 1024) << "the stage must be larger than the room left";
             small.reset(new SmallDisk(FullPath("data\\stg4"), (bytes.size() + 4095) / 4096 * 4096 + 8 * 1024));
             ASSERT_TRUE(small->Made()) << "a small disk cannot be mounted here";
             ASSERT_TRUE(vx::WriteFileReplacing(kSample, bytes.data(), bytes.size()));
         },
         "ディスクの空き容量が足りません。", [&] { small.reset(); }, "stage_save_disk_filled_part_way_box"},
        // The whole data folder made unwritable: the copy kept in data\work\ cannot be made, so the
        // save stops before the stage file; the reason is the one the common palette's box gives.
        {"a data folder that cannot be written",
         [&] {
             unwritable.reset(new UnwritableTree(FullPath("data")));
             ASSERT_TRUE(unwritable->Made());
         },
         "保存先のフォルダに書き込む権限がありません。", [&] { unwritable.reset(); },
         "stage_save_unwritable_folder_box",
         std::string(kCommon) + " の保存に失敗しました！\n保存先のフォルダに書き込む権限がありません。"},
        // Only the work folder: the stage's own folder would take the file, its copy cannot be kept.
        {"a work folder that cannot be written",
         [&] {
             unwritable.reset(new UnwritableTree(FullPath("data\\work")));
             ASSERT_TRUE(unwritable->Made());
         },
         "作業用フォルダ data\\work に書き込む権限がありません。", [&] { unwritable.reset(); },
         "stage_save_unwritable_work_folder_box"},
    };
    OpenSampleFile();
    int16_t graphic = 3;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.arrange();
        if (HasFatalFailure()) return;
        cEdBlock block;
        block.m_Graphic = ++graphic;
        Stage.m_BlockLayer.At(1) = block;
        StageDoc.m_bModified = 1;
        const std::vector<unsigned char> before = FileBytes(kSample);
        {
            const bool palette = !row.paletteLine.empty();
            RealBoxes boxes({}, palette ? std::vector<std::string>{std::string(row.screenshot) + "_palette", row.screenshot}
                                        : std::vector<std::string>{row.screenshot});
            Command(ID_SHORTCUT_SAVE);
            EXPECT_EQ(boxes.seen.size(), palette ? 2u : 1u) << boxes.Texts();
            if (palette && !boxes.seen.empty()) EXPECT_EQ(boxes.seen[0].text, row.paletteLine);
            if (boxes.seen.size() == (palette ? 2u : 1u)) {
                EXPECT_EQ(boxes.seen.back().caption, "エラー");
                EXPECT_EQ(boxes.seen.back().text, std::string(kSample) + " の保存に失敗しました！\n" + row.line);
            }
        }
        EXPECT_EQ(FileBytes(kSample), before);
        EXPECT_EQ(StageDoc.m_bModified, 1);
        row.undo();
        BoxScript none;
        Command(ID_SHORTCUT_SAVE);
        EXPECT_EQ(none.calls.size(), 0u) << none.Texts();
        EXPECT_EQ(FileBytes(kSample), WriterBytes(Stage));
        EXPECT_EQ(StageDoc.m_bModified, 0);
        EXPECT_FALSE(Exists(kSampleBackup));
    }
}

// A stage template that is there but cannot be read (data\stg4\Default.stg4_511 cut short) is
// named as the file that could not be read, not as missing; the stage stays.
TEST_F(StageSaveRefusals, AnUnreadableTemplateIsNotCalledMissing) {
    const std::string tmpl = "data\\stg4\\Default.stg4_511";
    OpenSampleFile();
    ASSERT_TRUE(vx::WriteFileReplacing(tmpl.c_str(), original.data(), original.size() / 2));
    const std::vector<unsigned char> cut = FileBytes(tmpl);
    EditConfig.m_NewStageTemplate = "data\\stg4\\Default.stg4_***";
    EditConfig.m_NewStagePaletteMode = 1;
    cEdStage before;
    before = Stage;
    {
        ModalDriver ok("ステージの新規作成", [](HWND w) { SendMessageA(w, WM_COMMAND, IDC_DIALOG_OK, 0); });
        RealBoxes boxes({IDYES}, {"", "new_stage_template_unreadable_box"});
        Command(ID_SHORTCUT_NEW);
        ASSERT_TRUE(ok.Ran());
        ASSERT_EQ(boxes.seen.size(), 2u) << boxes.Texts();
        EXPECT_EQ(boxes.seen[0].caption, "新規作成の確認");
        EXPECT_EQ(boxes.seen[1].caption, "エラー");
        EXPECT_EQ(boxes.seen[1].text, "ステージファイル " + tmpl +
                                          " の読み込みに失敗しました！\nファイルは読み取れましたが、内容が壊れています。");
    }
    EXPECT_TRUE(Stage.StageEquals(before));
    EXPECT_EQ(StageDoc.m_Path, kSample);
    EXPECT_EQ(FileBytes(tmpl), cut);
    DeleteFileA(tmpl.c_str());
}

}  // namespace
