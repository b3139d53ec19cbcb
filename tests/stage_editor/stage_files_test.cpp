// Stage files through the main editing window under Wine: Ctrl+S over the file with its copy in
// data\work\, the older-version files, save as, the failures that must keep the file and the
// modified flag, the save questions before every discard, the new-stage dialog and the option
// dialogs.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <memory>

#include "common/win/paths.h"
#include "data/stage_option_names.h"
#include "resources/resource.h"
#include "stage_editor/new_stage_dialog.h"
#include "tests/common/screenshot.h"
#include "tests/stage_editor/stage_files_fixture.h"
#include "tests/common/time_factor.h"

using namespace vxtest;

namespace {

TEST_F(StageFiles, CtrlSWritesTheWriterBytesAndKeepsNoCopy) {
    OpenSampleFile();
    // A stale copy from an earlier interrupted save is replaced, then removed.
    ASSERT_TRUE(vx::WriteFileReplacing(kSampleBackup, "old", 3));
    Stage.m_CharaLayer.At(3) = cEdChara();
    StageDoc.m_bModified = 1;
    BoxScript boxes;
    Command(ID_SHORTCUT_SAVE);
    EXPECT_EQ(boxes.calls.size(), 0u) << boxes.Texts();
    const std::vector<unsigned char> bytes = FileBytes(kSample);
    EXPECT_EQ(bytes, WriterBytes(Stage));
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4), (std::vector<unsigned char>{0xFF, 1, 0, 0}));
    EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 4, bytes.end()), (std::vector<unsigned char>{0x15, 0xCD, 0x5B, 7}));
    EXPECT_FALSE(Exists(kSampleBackup));
    EXPECT_FALSE(Exists(std::string(kSample) + ".tmp"));
    EXPECT_EQ(StageDoc.m_bModified, 0);
    EXPECT_EQ(FileBytes(kCommon), WriterBytes(CommonPalette));
    EXPECT_EQ(Title(), std::string("Verdanix4  ") + kSample);

    // Unmodified: nothing is written, not even the time stamp moves.
    SetOldWriteTime(kSample);
    const FILETIME before = WriteTime(kSample);
    Command(ID_STAGE_SAVE);
    EXPECT_EQ(FileBytes(kSample), bytes);
    EXPECT_TRUE(SameTime(WriteTime(kSample), before));
}

TEST_F(StageFiles, OlderVersionSavedUnderTheCurrentOneByTheProjectOption) {
    const std::string x300 = "data\\stg4\\x.stg4_300", x511 = "data\\stg4\\x.stg4_511";
    const std::string moved = "data\\stg4\\old_ver\\x.stg4_300";
    struct Row {
        int policy;
        bool oldStays, movedThere;
    } rows[] = {{0, false, true}, {1, true, false}, {2, false, false}};
    OpenSample();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.policy);
        for (const std::string& f : {x300, x511, moved}) DeleteFileA(f.c_str());
        ASSERT_TRUE(vx::WriteFileReplacing(x300.c_str(), "older", 5));
        PrjOption.m_OldStagePolicy = row.policy;
        StageDoc.m_Path = x300;
        StageDoc.m_bModified = 0;  // an older file is saved anew even without changes
        FileScript files({FullPath(x511)});
        BoxScript boxes;
        Command(ID_SHORTCUT_SAVE);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].kind, FileDialogRequest::Save);
        EXPECT_EQ(files.requests[0].proposedName, x511);
        EXPECT_EQ(files.requests[0].title, "保存先のファイルの選択");
        EXPECT_EQ(files.requests[0].initialFolder, "data\\stg4\\");
        EXPECT_EQ(FileBytes(x511), WriterBytes(Stage));
        std::string expected = FullPath(x511);
        MakeRelativePath(expected);
        EXPECT_EQ(StageDoc.m_Path, expected);
        EXPECT_EQ(Exists(x300), row.oldStays);
        EXPECT_EQ(Exists(moved), row.movedThere);
        if (row.movedThere) EXPECT_EQ(FileBytes(moved), (std::vector<unsigned char>{'o', 'l', 'd', 'e', 'r'}));
    }

    // Save as y.stg4_511 leaves x.stg4_511 as it was.
    SetOldWriteTime(x511);
    const std::vector<unsigned char> x = FileBytes(x511);
    const FILETIME xTime = WriteTime(x511);
    PrjOption.m_OldStagePolicy = 2;
    FileScript files({FullPath("data\\stg4\\y.stg4_511")});
    BoxScript boxes;
    Command(ID_STAGE_SAVE_AS);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].proposedName, "");
    std::string y = FullPath("data\\stg4\\y.stg4_511");
    MakeRelativePath(y);
    EXPECT_EQ(StageDoc.m_Path, y);
    EXPECT_EQ(FileBytes("data\\stg4\\y.stg4_511"), WriterBytes(Stage));
    EXPECT_EQ(FileBytes(x511), x);
    EXPECT_TRUE(SameTime(WriteTime(x511), xTime));
}

TEST_F(StageFiles, FailuresKeepTheFileTheEditorAndTheFlag) {
    struct Row {
        const char* what;
        std::function<void()> arrange;
        int command;
        std::deque<std::string> files;
        const char* message;
        std::function<void()> undo;
    };
    HANDLE held = INVALID_HANDLE_VALUE;
    std::vector<unsigned char> palette;
    const std::string cut = "data\\plt4\\cut.plt4", damaged = "data\\stg4\\damaged.stg4_511";
    const std::string tmpl = "data\\stg4\\broken.stg4_400";
    std::vector<Row> rows = {
        {"the stage file held open without sharing",
         [&] { held = CreateFileA(kSample, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr); },
         ID_SHORTCUT_SAVE, {}, "Sample.stg4_511 の保存に失敗しました！", [&] { CloseHandle(held); }},
        {"a write failing part way", [] { vx::SetWriteFailAfter(300); }, ID_SHORTCUT_SAVE, {},
         "Sample.stg4_511 の保存に失敗しました！", [] { vx::SetWriteFailAfter(-1); }},
        {"a stale backup that cannot be replaced", [] { CreateDirectoryA(kSampleBackup, nullptr); }, ID_STAGE_SAVE, {},
         "Sample.stg4_511 の保存に失敗しました！", [] { RemoveDirectoryA(kSampleBackup); }},
        {"a truncated stage palette file",
         [&] {
             ASSERT_EQ(Stage.SavePalettes("data\\plt4\\whole.plt4"), 1);
             palette = FileBytes("data\\plt4\\whole.plt4");
             ASSERT_TRUE(vx::WriteFileReplacing(cut.c_str(), palette.data(), palette.size() - 7));
         },
         ID_STAGE_PALETTE_LOAD, {FullPath(cut)}, "cut.plt4 の読み込みに失敗しました！", [] {}},
        {"a damaged stage file opened",
         [&] {
             std::vector<unsigned char> b = FileBytes(kSample);
             b.resize(b.size() / 2);
             ASSERT_TRUE(vx::WriteFileReplacing(damaged.c_str(), b.data(), b.size()));
         },
         ID_SHORTCUT_OPEN, {FullPath(damaged)}, "damaged.stg4_511 の読み込みに失敗しました！", [] {}},
        {"a damaged template",
         [&] {
             ASSERT_TRUE(vx::WriteFileReplacing(tmpl.c_str(), "\xff\x01\x00\x00\x07\x00", 6));
             EditConfig.m_NewStageTemplate = tmpl;
             EditConfig.m_NewStagePaletteMode = 1;
         },
         ID_SHORTCUT_NEW, {}, "ステージファイル data\\stg4\\broken.stg4_400 の読み込みに失敗しました！", [] {}},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.what);
        OpenSampleFile();
        // One undo level, so a kept history shows.
        editor()->PushHistory(kMaskBlock);
        StageDoc.NoteCell(Stage.m_BlockLayer, 0);
        Stage.m_BlockLayer.At(0) = cEdBlock();
        StageDoc.m_bModified = 1;
        cEdStage before;
        before = Stage;
        cStageEditWindow* const window = editor();
        row.arrange();
        {
            FileScript files(row.files);
            BoxScript boxes({IDNO, IDYES});  // no save first; yes to the new stage's question
            std::unique_ptr<ModalDriver> ok;
            if (row.command == ID_SHORTCUT_NEW)
                ok.reset(new ModalDriver("ステージの新規作成", [](HWND w) { SendMessageA(w, WM_COMMAND, IDC_DIALOG_OK, 0); }));
            Command(row.command);
            EXPECT_TRUE(boxes.Saw(row.message)) << boxes.Texts();
            for (const MessageBoxCall& c : boxes.calls)
                if (c.text.find(row.message) != std::string::npos) EXPECT_EQ(c.caption, "エラー");
        }
        row.undo();
        EXPECT_EQ(FileBytes(kSample), original);
        EXPECT_FALSE(Exists(std::string(kSample) + ".tmp"));
        EXPECT_EQ(StageDoc.m_bModified, 1);
        EXPECT_TRUE(IsWindow(g_MainWnd));
        EXPECT_EQ(editor(), window);
        EXPECT_TRUE(Stage.StageEquals(before));
        EXPECT_EQ(StageDoc.m_Path, kSample);
        EXPECT_EQ(StageDoc.UndoDepth(), 1);
        EXPECT_EQ(StageDoc.m_bOpen, 1);
        TearDown();
        SetUp();
    }
}

// A stage kept in data\work\ itself, under the name that is also the work copy of
// data\stg4\Sample.stg4_511: its own copy has another name, so the save writes it, and the file
// is never taken for its own copy (written over by the copy, or deleted with it).
TEST_F(StageFiles, StageInTheWorkFolderHasACopyOfItsOwn) {
    OpenSampleFile();
    ASSERT_TRUE(vx::WriteFileReplacing(kSampleBackup, original.data(), original.size()));
    StageDoc.m_Path = kSampleBackup;
    Stage.m_CharaLayer.At(3) = cEdChara();
    StageDoc.m_bModified = 1;
    BoxScript boxes;
    Command(ID_SHORTCUT_SAVE);
    EXPECT_EQ(boxes.calls.size(), 0u) << boxes.Texts();
    EXPECT_EQ(FileBytes(kSampleBackup), WriterBytes(Stage));
    EXPECT_EQ(FileBytes(kSample), original);
    const std::string ownCopy = "data\\work\\..%5Cwork%5CSample.stg4_511";
    for (const std::string& left : {std::string(kSampleBackup) + ".tmp", ownCopy}) EXPECT_FALSE(Exists(left)) << left;
    EXPECT_EQ(StageDoc.m_bModified, 0);
    StageDoc.m_Path = kSample;
}

// What a failed or killed save leaves behind never blocks the next Ctrl+S: the copy in
// data\work\ may be a second name of the stage file itself (the copy is made as a hard link, and
// the save was stopped or failed before it could remove it), an older copy made read-only, the
// link under its own temporary name, the stage's half-written temporary; or data\work\ was
// deleted meanwhile. Each row saves an edit of its own.
TEST_F(StageFiles, LeftoversOfAFailedOrKilledSaveNeverBlockTheNext) {
    struct Row {
        const char* what;
        std::function<void()> arrange;
    } rows[] = {
        {"the work copy is the stage file under a second name",
         [] { ASSERT_TRUE(CreateHardLinkA(kSampleBackup, kSample, nullptr)); }},
        {"the link for the work copy is left under its temporary name",
         [] { ASSERT_TRUE(CreateHardLinkA(kBackupTemp, kSample, nullptr)); }},
        {"a read-only work copy of older bytes",
         [] {
             ASSERT_TRUE(vx::WriteFileReplacing(kSampleBackup, "old", 3));
             ASSERT_TRUE(SetFileAttributesA(kSampleBackup, FILE_ATTRIBUTE_READONLY));
         }},
        {"the half-written temporary of the stage", [] { ASSERT_TRUE(vx::WriteFileReplacing(kSampleTemp, "half", 4)); }},
        {"data\\work deleted while the editor runs", [] { ASSERT_TRUE(RemoveDirectoryA("data\\work")); }},
    };
    OpenSampleFile();
    int16_t graphic = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.arrange();
        // An edit of its own, so the file holds what only this row's save can have written.
        const std::vector<unsigned char> before = FileBytes(kSample);
        cEdBlock block;
        block.m_Graphic = ++graphic;
        Stage.m_BlockLayer.At(1) = block;
        StageDoc.m_bModified = 1;
        const std::vector<unsigned char> edited = WriterBytes(Stage);
        ASSERT_NE(edited, before);
        BoxScript boxes;
        Command(ID_SHORTCUT_SAVE);
        EXPECT_EQ(boxes.calls.size(), 0u) << boxes.Texts();
        EXPECT_EQ(FileBytes(kSample), edited);
        EXPECT_EQ(StageDoc.m_bModified, 0);
        for (const char* left : {kSampleBackup, kBackupTemp, kSampleTemp}) EXPECT_FALSE(Exists(left)) << left;
        EXPECT_EQ(GetFileAttributesA(kSample) & FILE_ATTRIBUTE_READONLY, 0u);
        SetUp();
        ASSERT_EQ(Stage.Save(kSample), 1);
    }
}

// A save refused on a read-only stage file leaves no copy behind (the copy would share the file's
// read-only attribute and could not be deleted), and succeeds once the file is writable again.
TEST_F(StageFiles, ReadOnlyStageFileRefusedThenSavedWhenWritable) {
    OpenSampleFile();
    ASSERT_TRUE(SetFileAttributesA(kSample, FILE_ATTRIBUTE_READONLY));
    cEdBlock block;
    block.m_Graphic = 9;
    Stage.m_BlockLayer.At(1) = block;
    StageDoc.m_bModified = 1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        BoxScript boxes;
        Command(ID_SHORTCUT_SAVE);
        ASSERT_EQ(boxes.calls.size(), 1u) << boxes.Texts();
        EXPECT_EQ(boxes.calls[0].caption, "エラー");
        EXPECT_EQ(boxes.calls[0].text.find("data\\stg4\\Sample.stg4_511 の保存に失敗しました！"), 0u) << boxes.Texts();
        EXPECT_NE(boxes.calls[0].text.find("読み取り専用"), std::string::npos) << boxes.Texts();
        EXPECT_EQ(FileBytes(kSample), original);
        EXPECT_NE(GetFileAttributesA(kSample) & FILE_ATTRIBUTE_READONLY, 0u);
        for (const char* left : {kSampleBackup, kBackupTemp, kSampleTemp}) EXPECT_FALSE(Exists(left)) << left;
        EXPECT_EQ(StageDoc.m_bModified, 1);
    }
    ASSERT_TRUE(SetFileAttributesA(kSample, FILE_ATTRIBUTE_NORMAL));
    BoxScript boxes;
    Command(ID_SHORTCUT_SAVE);
    EXPECT_EQ(boxes.calls.size(), 0u) << boxes.Texts();
    EXPECT_EQ(FileBytes(kSample), WriterBytes(Stage));
    EXPECT_NE(FileBytes(kSample), original);
    for (const char* left : {kSampleBackup, kBackupTemp, kSampleTemp}) EXPECT_FALSE(Exists(left)) << left;
    EXPECT_EQ(StageDoc.m_bModified, 0);
}

// A name whose temporary ("<name>.tmp") would not fit in a path of 259 characters is refused
// before anything is written, with a box that says so; one that fits is saved.
TEST_F(StageFiles, NamesTooLongForTheTemporaryAreRefusedBeforeWriting) {
    const std::string folder = FullPath("data\\stg4") + "\\";
    // A stage path of `length` characters in data\stg4.
    auto pathOf = [&](size_t length) {
        EXPECT_LT(folder.size() + 12, length) << "the test folder is too deep for this test";
        return folder + std::string(length - folder.size() - 9, 'a') + ".stg4_511";
    };
    struct Row {
        size_t length;
        int command;
        bool saved;
    } rows[] = {
        {255, ID_STAGE_SAVE_AS, true},
        {256, ID_STAGE_SAVE_AS, false},
        {257, ID_STAGE_SAVE_AS, false},
        {257, ID_SHORTCUT_SAVE, false},
        // Longer than a path buffer: the same box, never silence.
        {260, ID_STAGE_SAVE_AS, false},
        {300, ID_STAGE_SAVE_AS, false},
        {300, ID_STAGE_PALETTE_SAVE, false},
    };
    OpenSampleFile();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.length << " " << row.command);
        const std::string path = pathOf(row.length);
        ASSERT_EQ(path.size(), row.length);
        if (row.command == ID_SHORTCUT_SAVE) StageDoc.m_Path = path;
        StageDoc.m_bModified = 1;
        FileScript files({path});
        BoxScript boxes;
        Command(row.command);
        if (row.saved) {
            EXPECT_EQ(boxes.calls.size(), 0u) << boxes.Texts();
            EXPECT_EQ(FileBytes(path), WriterBytes(Stage));
            EXPECT_EQ(StageDoc.m_bModified, 0);
            EXPECT_TRUE(DeleteFileA(path.c_str()));
        } else {
            EXPECT_EQ(boxes.calls.size(), 1u) << boxes.Texts();
            EXPECT_TRUE(boxes.Saw(path + " の保存に失敗しました！\nファイル名が長すぎます（フォルダを含めて半角255文字まで）。"))
                << boxes.Texts();
            EXPECT_FALSE(Exists(path));
            EXPECT_EQ(StageDoc.m_bModified, 1);
        }
        // Nothing else was left in the folder: no temporary of any length.
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((folder + "aaaa*").c_str(), &found);
        EXPECT_EQ(h, INVALID_HANDLE_VALUE) << found.cFileName;
        if (h != INVALID_HANDLE_VALUE) FindClose(h);
        for (const std::string& f : {path, path + ".tmp"}) DeleteFileA(f.c_str());
        StageDoc.m_Path = kSample;
    }
}

// The open dialog lists stage files, never the temporary a killed save leaves beside one.
TEST_F(StageFiles, OpenDialogListsNoTemporary) {
    OpenSampleFile();
    ASSERT_TRUE(vx::WriteFileReplacing(kSampleTemp, "half", 4));
    std::vector<std::string> listed;
    ModalDriver look("読み込むファイルの選択", [&](HWND dialog) {
        HWND list = nullptr;
        // The list fills as the dialog starts: wait for it within the dialog's own loop.
        for (DWORD start = GetTickCount(); GetTickCount() - start < vxtest::Scaled(10000);) {
            EnumChildWindows(
                dialog,
                [](HWND w, LPARAM p) {
                    char cls[64] = "";
                    GetClassNameA(w, cls, sizeof cls);
                    if (std::string(cls) != "SysListView32") return TRUE;
                    *reinterpret_cast<HWND*>(p) = w;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&list));
            if (list && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 0) break;
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            Sleep(20);
        }
        const int count = list ? static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
        for (int i = 0; i < count; ++i) {
            char text[MAX_PATH] = "";
            LVITEMA item = {};
            item.iSubItem = 0;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
            listed.push_back(text);
        }
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    BoxScript boxes;
    Command(ID_SHORTCUT_OPEN);
    ASSERT_TRUE(look.Ran());
    std::string names;
    for (const std::string& n : listed) names += n + "\n";
    bool sample = false;
    for (const std::string& n : listed) {
        EXPECT_EQ(n.find(".tmp"), std::string::npos) << names;
        if (n.find("Sample") == 0) sample = true;
    }
    EXPECT_TRUE(sample) << names;
    EXPECT_EQ(StageDoc.m_Path, kSample);
}

// The two save questions before each way of discarding the stage.
TEST_F(StageFiles, SaveQuestionsBeforeEveryDiscard) {
    enum Trigger { kWindowClose, kFrameClose, kOpen, kNew, kCloseStage };
    const char* names[] = {"window close", "frame close", "open", "new", "close"};
    struct Answers {
        std::deque<int> answers;
        bool failSave;
        bool stageSaved, commonSaved, proceeds;
        int questions;
    } table[] = {
        {{IDCANCEL}, false, false, false, false, 1},
        {{IDNO, IDCANCEL}, false, false, false, false, 2},
        {{IDNO, IDNO}, false, false, false, true, 2},
        {{IDYES, IDYES}, false, true, true, true, 2},
        {{IDYES, IDNO}, false, true, false, true, 2},
        {{IDYES}, true, false, false, false, 1},  // the save fails: everything stays
    };
    for (int trigger = kWindowClose; trigger <= kCloseStage; ++trigger) {
        for (const Answers& a : table) {
            SCOPED_TRACE(std::string(names[trigger]) + " answers " + std::to_string(a.answers.front()) + "," +
                         std::to_string(a.answers.size() > 1 ? a.answers.back() : 0) + (a.failSave ? " failing" : ""));
            OpenSampleFile();
            Stage.m_Name = "changed";
            StageDoc.m_bModified = 1;
            StageDoc.m_bCommonModified = 1;
            std::deque<int> answers = a.answers;
            if (trigger == kFrameClose) answers.push_front(IDYES);  // "終了確認"
            if (a.failSave) vx::SetWriteFailAfter(100);
            bool proceeded = false;
            {
                BoxScript boxes(answers);
                boxes.fallback = IDOK;
                FileScript files;  // the open dialog is cancelled
                std::unique_ptr<ModalDriver> cancel;
                if (trigger == kNew)
                    cancel.reset(new ModalDriver("ステージの新規作成", [&](HWND w) {
                        proceeded = true;
                        SendMessageA(w, WM_COMMAND, IDC_DIALOG_CANCEL, 0);
                    }));
                switch (trigger) {
                case kWindowClose:
                    SendMessageA(hwnd(), WM_CLOSE, 0, 0);
                    proceeded = !IsWindow(g_MainWnd);
                    break;
                case kFrameClose:
                    SendMessageA(g_MainWnd, WM_CLOSE, 0, 0);
                    proceeded = !IsWindow(g_MainWnd);
                    break;
                case kOpen:
                    Command(ID_SHORTCUT_OPEN);
                    proceeded = files.requests.size() == 1;
                    break;
                case kNew:
                    Command(ID_STAGE_NEW);
                    break;
                case kCloseStage:
                    Command(ID_STAGE_CLOSE);
                    proceeded = StageDoc.m_bOpen == 0;
                    break;
                }
                int questions = 0;
                for (const MessageBoxCall& c : boxes.calls) questions += c.caption == "保存確認";
                EXPECT_EQ(questions, a.questions) << boxes.Texts();
                if (a.failSave) EXPECT_TRUE(boxes.Saw("の保存に失敗しました！")) << boxes.Texts();
            }
            vx::SetWriteFailAfter(-1);
            EXPECT_EQ(proceeded, a.proceeds);
            EXPECT_EQ(FileBytes(kSample) != original, a.stageSaved);
            EXPECT_EQ(Exists(kCommon), a.commonSaved);
            if (!a.proceeds) {
                EXPECT_EQ(StageDoc.m_bModified, 1);
                EXPECT_EQ(StageDoc.m_bCommonModified, 1);
            }
            TearDown();
            SetUp();
        }
    }
}

TEST_F(StageFiles, NewStageDialog) {
    OpenSampleFile();
    const std::string tmpl = "data\\stg4\\Tmpl.stg4_300";
    cEdStage t;
    t.SetDefaults();
    t.SetSize(30, 12, 0, 0);
    ASSERT_EQ(t.Save(tmpl.c_str()), 1);
    t.SetSize(44, 13, 0, 0);
    ASSERT_EQ(t.Save("data\\stg4\\Tmpl.stg4_302"), 1);
    EditConfig.m_NewStageTemplate = tmpl;
    EditConfig.m_NewStagePaletteMode = 0;
    EditConfig.m_NewStagePaletteFile = "data\\plt4\\none.plt4";
    DeleteFileA("e_data\\EditConfig.dat");

    // The palette path and its browse button follow the combo at once; No to the question
    // changes nothing.
    {
        BoxScript boxes({IDNO});
        bool enabledIn3 = false, disabledIn0 = false, disabledAtFirst = false;
        ModalDriver drive("ステージの新規作成", [&](HWND w) {
            SaveScreenshot(w, "new_stage_dialog");
            HWND combo = GetDlgItem(w, IDC_NEW_STAGE_PALETTE_MODE);
            disabledAtFirst = !IsWindowEnabled(GetDlgItem(w, IDC_NEW_STAGE_PALETTE_FILE));
            SendMessageA(combo, CB_SETCURSEL, 3, 0);
            SendMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_NEW_STAGE_PALETTE_MODE, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo));
            enabledIn3 = IsWindowEnabled(GetDlgItem(w, IDC_NEW_STAGE_PALETTE_FILE)) &&
                         IsWindowEnabled(GetDlgItem(w, IDC_NEW_STAGE_PALETTE_BROWSE));
            SendMessageA(combo, CB_SETCURSEL, 0, 0);
            SendMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_NEW_STAGE_PALETTE_MODE, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo));
            disabledIn0 = !IsWindowEnabled(GetDlgItem(w, IDC_NEW_STAGE_PALETTE_FILE)) &&
                          !IsWindowEnabled(GetDlgItem(w, IDC_NEW_STAGE_PALETTE_BROWSE));
            SendMessageA(w, WM_COMMAND, IDC_DIALOG_OK, 0);
        });
        Command(ID_STAGE_NEW);
        ASSERT_TRUE(drive.Ran());
        EXPECT_TRUE(disabledAtFirst);
        EXPECT_TRUE(enabledIn3);
        EXPECT_TRUE(disabledIn0);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, "現在のステージは破棄されます。\n新規作成しますか？\n");
        EXPECT_EQ(boxes.calls[0].caption, "新規作成の確認");
        EXPECT_EQ(StageDoc.m_Path, kSample);
        EXPECT_EQ(Stage.m_Width, 40);
    }

    // Mode 3 with a missing file: the message, nothing changes.
    {
        BoxScript boxes({IDYES});
        ModalDriver drive("ステージの新規作成", [&](HWND w) {
            HWND combo = GetDlgItem(w, IDC_NEW_STAGE_PALETTE_MODE);
            SendMessageA(combo, CB_SETCURSEL, 3, 0);
            SendMessageA(w, WM_COMMAND, IDC_DIALOG_OK, 0);
        });
        Command(ID_SHORTCUT_NEW);
        EXPECT_TRUE(boxes.Saw("ステージパレットファイル data\\plt4\\none.plt4 が見つかりません！")) << boxes.Texts();
        EXPECT_EQ(StageDoc.m_Path, kSample);
        EXPECT_EQ(Stage.m_Width, 40);
    }

    // OK in mode 0 with the template typed as _300: the newest file (_302) is the new stage; the
    // settings are saved; the rebuilt window shows it without a path.
    {
        BoxScript boxes({IDYES});
        ModalDriver drive("ステージの新規作成", [&](HWND w) {
            HWND combo = GetDlgItem(w, IDC_NEW_STAGE_PALETTE_MODE);
            SendMessageA(combo, CB_SETCURSEL, 0, 0);
            SendMessageA(w, WM_COMMAND, IDC_DIALOG_OK, 0);
        });
        Command(ID_SHORTCUT_NEW);
        PumpUntil(WindowManager, [] { return g_CurrentEditor && g_CurrentEditor->m_bReady; });
        EXPECT_EQ(Stage.m_Width, 44);
        EXPECT_EQ(StageDoc.m_Path, "");
        EXPECT_EQ(StageDoc.m_bOpen, 1);
        EXPECT_EQ(StageDoc.m_bModified, 0);
        EXPECT_EQ(Title(), "Verdanix4");
        EXPECT_TRUE(Exists("e_data\\EditConfig.dat"));
        EXPECT_EQ(EditConfig.m_NewStagePaletteMode, 0);
    }

    // An empty template: the built-in 20 x 15 stage; the first save asks for a name.
    {
        EditConfig.m_NewStageTemplate.clear();
        BoxScript boxes({IDYES});
        ModalDriver drive("ステージの新規作成", [&](HWND w) {
            SetDlgItemTextA(w, IDC_NEW_STAGE_TEMPLATE, "");
            SendMessageA(w, WM_COMMAND, IDC_DIALOG_OK, 0);
        });
        Command(ID_SHORTCUT_NEW);
        PumpUntil(WindowManager, [] { return g_CurrentEditor && g_CurrentEditor->m_bReady; });
        EXPECT_EQ(Stage.m_Width, 20);
        EXPECT_EQ(Stage.m_Height, 15);
        StageDoc.m_bModified = 1;
        FileScript files;  // cancelled
        Command(ID_SHORTCUT_SAVE);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].kind, FileDialogRequest::Save);
        EXPECT_EQ(files.requests[0].proposedName, "");
        EXPECT_EQ(StageDoc.m_bModified, 1);
    }
}

TEST_F(StageFiles, StageOptions) {
    OpenSampleFile();
    auto setOptions = [&](const char* levels, int wheel) {
        ModalDriver drive("ステージオプション", [&](HWND w) {
            SaveScreenshot(w, "stage_options_dialog");
            SetDlgItemTextA(w, IDC_STAGE_UNDO_LEVELS, levels);
            SendMessageA(GetDlgItem(w, IDC_STAGE_WHEEL), CB_SETCURSEL, static_cast<WPARAM>(wheel), 0);
            SendMessageA(w, WM_COMMAND, IDC_DIALOG_OK, 0);
        });
        Command(ID_STAGE_OPTIONS);
        EXPECT_TRUE(drive.Ran());
    };
    auto oneEdit = [&] {
        editor()->PushHistory(kMaskBlock);
        StageDoc.NoteCell(Stage.m_BlockLayer, 1);
        Stage.m_BlockLayer.At(1) = cEdBlock();
    };
    Stage.m_UndoLevels = 9;
    StageDoc.SetupHistory(Stage.m_UndoLevels, Stage.m_Pitch, Stage.m_Height);
    oneEdit();
    ASSERT_EQ(StageDoc.UndoDepth(), 1);

    // Only the wheel: the history stays, the stage counts as modified.
    StageDoc.m_bModified = 0;
    setOptions("9", 1);
    EXPECT_EQ(Stage.m_WheelOrientation, 1);
    EXPECT_EQ(StageDoc.UndoDepth(), 1);
    EXPECT_EQ(StageDoc.m_bModified, 1);

    // 9 -> 3: the history is emptied and allows 3 levels.
    setOptions("3", 1);
    EXPECT_EQ(Stage.m_UndoLevels, 3);
    EXPECT_EQ(StageDoc.UndoDepth(), 0);
    EXPECT_TRUE(MenuGrayed(ID_STAGE_UNDO));
    oneEdit();
    EXPECT_EQ(StageDoc.UndoDepth(), 1);

    // A rise that free memory cannot hold is refused; the wheel chosen with it stays.
    static uint64_t fakeFree = 0;
    fakeFree = cStageDoc::SnapshotBytes(Stage.m_Pitch, Stage.m_Height) * 4;
    cStageDoc::SetFreeMemoryProvider([]() -> uint64_t { return fakeFree; });
    {
        BoxScript boxes;
        setOptions("8", 0);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, "メモリ不足により、「元に戻せる回数」が変更できませんでした！");
        EXPECT_EQ(boxes.calls[0].caption, "エラー");
    }
    cStageDoc::SetFreeMemoryProvider(nullptr);
    EXPECT_EQ(Stage.m_UndoLevels, 3);
    EXPECT_EQ(Stage.m_WheelOrientation, 0);
    EXPECT_EQ(StageDoc.UndoDepth(), 1);

    // The edit options: OK changes nothing.
    cEdStage before;
    before = Stage;
    ModalDriver ok("エディットオプション", [](HWND w) {
        SaveScreenshot(w, "edit_options_dialog");
        SendMessageA(w, WM_COMMAND, IDC_DIALOG_OK, 0);
    });
    Command(ID_EDIT_OPTIONS);
    EXPECT_TRUE(ok.Ran());
    EXPECT_TRUE(Stage.StageEquals(before));
    EXPECT_EQ(StageDoc.UndoDepth(), 1);
}

// After a stage was read on the loading worker, the process can stall in the threads library's
// key clean-up at exit (behind the test framework's thread-local watcher). The results are
// printed by then: end the process with them.
class QuickExit : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
        std::fflush(stdout);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), unit.Passed() ? 0 : 1);
    }
};
const bool kQuickExit = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new QuickExit);
    return true;
}();

}  // namespace
