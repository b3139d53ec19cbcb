// The project part of the start-up sequence, run in-process on the program's own global objects
// in fresh program folders: data\ filled from default\, a damaged data\ file kept aside and named
// once, a missing palette bitmap ending the start with its two messages, the last stage reopened
// or replaced by an empty 32 x 32 stage.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/win/message_box.h"
#include "data/common_palette.h"
#include "data/damaged_files.h"
#include "data/database.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "data/system.h"
#include "data/world_map.h"
#include "shell/damaged_file_saves.h"
#include "shell/globals.h"
#include "shell/project_folders.h"
#include "shell/project_loading.h"
#include "tests/common/held_file.h"
#include "tests/common/real_box.h"
#include "tests/data/damaged_stage_fixture.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"

using namespace vxtest;

namespace {

class InFolder {
public:
    explicit InFolder(const std::string& dir) {
        char buf[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, buf);
        m_old = buf;
        SetCurrentDirectoryA(dir.c_str());
    }
    ~InFolder() { SetCurrentDirectoryA(m_old.c_str()); }

private:
    std::string m_old;
};

struct Boxes {
    std::vector<MessageBoxCall> calls;
    int answer;
    explicit Boxes(int a = IDOK) : answer(a) { Listen(); }
    ~Boxes() { SetMessageBoxHandler(nullptr); }
    // Takes the program's boxes again (after a box shown for real).
    void Listen() {
        SetMessageBoxHandler([this](const MessageBoxCall& c) {
            calls.push_back(c);
            return answer;
        });
    }
};

std::string Read(const std::string& path) {
    std::string bytes;
    ReadFile(path, &bytes);
    return bytes;
}

// A program folder as a start finds it after the folder tree was made: the pictures, a complete
// default\ and the empty data\ tree.
std::string MakeProject(const std::string& name) {
    const std::string dir = MakeTestFolder(name);
    WriteProjectPictures(dir);
    WriteDefaultFolder(dir);
    for (const char* sub : {"\\data", "\\data\\database", "\\data\\stg4", "\\data\\work", "\\e_data"})
        CreateDirectoryA((dir + sub).c_str(), nullptr);
    return dir;
}

void CopyDefaultToData(const std::string& dir) {
    for (const std::string& f : FixedProjectFiles()) CopyFileTo(dir + "\\default\\" + f, dir + "\\data\\" + f);
}

TEST(ProjectStart, EmptyDataIsFilledFromDefault) {
    const std::string dir = MakeProject("start_from_default");
    InFolder in(dir);
    Boxes boxes;
    EditConfig.m_LastStage.clear();
    ASSERT_TRUE(StartUpProject());
    EXPECT_TRUE(boxes.calls.empty());
    for (const std::string& f : FixedProjectFiles()) {
        ASSERT_TRUE(FileExists("data\\" + f)) << f;
        EXPECT_EQ(Read("data\\" + f), Read("default\\" + f)) << f;
    }
    EXPECT_EQ(CommonVarNames.Size(), 256u);
    EXPECT_EQ(StageDoc.m_bOpen, 0);
    EXPECT_EQ(StageDoc.m_Path, "");
    // The pictures and the sheets are there.
    for (int i = 1; i < kCommonGraphicsCount; ++i) {
        if (i != 22) {
            EXPECT_FALSE(CommonGraphics[i].IsEmpty()) << i;
        }
    }
    EXPECT_EQ(CharaBitmaps.Size(), 2 * Database.m_BmpCharaExc.Size());
}

TEST(ProjectStart, DamagedSystemFileIsKeptAsideAndNamedOnce) {
    const std::string dir = MakeProject("start_damaged_system");
    CopyDefaultToData(dir);
    std::string damaged = Read(dir + "\\data\\System.dat");
    damaged.resize(damaged.size() / 3);
    WriteFile(dir + "\\data\\System.dat", damaged);
    InFolder in(dir);
    Boxes boxes;
    ASSERT_TRUE(StartUpProject());
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "警告");
    EXPECT_NE(boxes.calls[0].text.find("data\\System.dat → data\\System.dat.bad"), std::string::npos)
        << boxes.calls[0].text;
    EXPECT_EQ(Read("data\\System.dat.bad"), damaged);
    EXPECT_EQ(Read("data\\System.dat"), Read("default\\System.dat"));
}

// A damaged file that another program holds open at start cannot be moved aside. It is named as
// left in place, and no automatic save (at exit, after a rename) writes over it for the rest of the
// session; a save the author asks for moves it aside under a free name first and says so.
TEST(ProjectStart, ADamagedFileLeftInPlaceIsWrittenOnlyByASaveTheAuthorAsksFor) {
    const std::string dir = MakeProject("start_damaged_in_place");
    CopyDefaultToData(dir);
    InFolder in(dir);
    const char* file = "data\\GValInfo.dat";
    std::string damaged = Read(file);
    damaged.resize(1000);
    WriteFile(file, damaged);
    WriteFile(std::string(file) + ".bad", "an older damaged copy");
    SetFileAttributesA((std::string(file) + ".bad").c_str(), FILE_ATTRIBUTE_READONLY);
    HANDLE held = CreateFileA(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    DamagedFiles().Clear();
    EditConfig.m_LastStage.clear();
    Boxes boxes;
    const bool started = StartUpProject();
    CloseHandle(held);
    ASSERT_TRUE(started);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_NE(boxes.calls[0].text.find("data\\GValInfo.dat（別名にできなかったため、そのまま残しています）"), std::string::npos)
        << boxes.calls[0].text;

    EXPECT_EQ(SaveVarNames(), -1);  // at exit: nothing written, nothing said
    EXPECT_EQ(boxes.calls.size(), 1u);
    CommonVarNames.At(3).m_Name = "renamed";
    EXPECT_EQ(SaveVarNames("変数名の変更"), -1);  // after a rename: said once
    EXPECT_EQ(SaveVarNames("変数名の変更"), -1);
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[1].text,
              "data\\GValInfo.dat は壊れたまま残しているため、上書きしません。\n変数名の変更はこのファイルに保存されません。");
    EXPECT_EQ(Read(file), damaged);

    const auto save = [](const char* p) { return SaveVarNameFile(CommonVarNames, p); };
    EXPECT_EQ(SaveAskedFor(file, save), 1);
    ASSERT_EQ(boxes.calls.size(), 3u);
    EXPECT_EQ(boxes.calls[2].text, "壊れていた data\\GValInfo.dat は data\\GValInfo.dat.bad2 として残しました。\n"
                                   "data\\GValInfo.dat には新しい内容を保存しました。");
    EXPECT_EQ(Read(std::string(file) + ".bad2"), damaged);
    EXPECT_EQ(Read(std::string(file) + ".bad"), "an older damaged copy");
    CheckedVector<cEdVarName> names;
    ASSERT_EQ(LoadVarNameFile(names, file), 1);
    EXPECT_EQ(names.At(3).m_Name, "renamed");
    EXPECT_EQ(SaveVarNames(), 1);  // an ordinary file again
    EXPECT_EQ(boxes.calls.size(), 3u);
}

// The session's list of files nothing may write is the program's own: a case leaves it empty.
class ProjectStartHeld : public ::testing::Test {
protected:
    void TearDown() override { DamagedFiles().Clear(); }
};

// Files another program holds open while the project loads are not damaged: one box names each
// with why, nothing is moved aside or written over them, no automatic save touches them, and a save
// the author asks for reads them again (loading what they hold) or refuses while they stay held.
TEST_F(ProjectStartHeld, FilesInUseAtStartAreNamedAndLeftAlone) {
    const std::string dir = MakeProject("start_files_in_use");
    CopyDefaultToData(dir);
    InFolder in(dir);
    // The author's own files, each unlike default\'s.
    {
        cEdCommonPalette palette;
        palette.m_Blocks.Resize(5);
        palette.m_Blocks.At(4).m_Name = "作者のブロック";
        ASSERT_EQ(palette.Save("data\\CommonPalette.cplt4"), 1);
        cEdSystem system;
        system.m_Title = "作者のタイトル";
        ASSERT_EQ(system.Save("data\\System.dat"), 1);
        cEdPrjOption options;
        options.m_OldStagePolicy = 2;
        ASSERT_EQ(options.Save("data\\PrjOption.dat"), 1);
        cEdWorldMap world;
        world.SetSize(31, 17);
        ASSERT_EQ(world.Save("data\\WorldMap.dat"), 1);
        CheckedVector<cEdVarName> names;
        names.Resize(256);
        names.At(7).m_Name = "作者の変数";
        ASSERT_EQ(SaveVarNameFile(names, "data\\GValInfo.dat"), 1);
        cEdDatabase database;
        database.m_Sound.Resize(4);
        database.m_Sound.At(3).m_Name = "作者の音";
        ASSERT_EQ(SaveTable(database.m_Sound, "data\\database\\Sound.dat"), 1);
        cEditConfig config;
        config.m_ToolbarHeight = 31;
        ASSERT_EQ(config.Save("e_data\\EditConfig.dat"), 1);
    }
    const struct {
        const char* file;
        DWORD share;
    } held[] = {
        {"e_data\\EditConfig.dat", FILE_SHARE_DELETE}, {"data\\GValInfo.dat", FILE_SHARE_DELETE},
        {"data\\database\\Sound.dat", 0},               {"data\\System.dat", FILE_SHARE_DELETE},
        {"data\\CommonPalette.cplt4", 0},                {"data\\PrjOption.dat", 0},
        {"data\\WorldMap.dat", FILE_SHARE_DELETE},
    };
    std::vector<std::string> before;
    std::vector<std::unique_ptr<HeldFile>> holds;
    for (const auto& h : held) {
        before.push_back(Read(h.file));
        holds.emplace_back(new HeldFile(h.file, h.share));
        ASSERT_TRUE(holds.back()->Held()) << h.file;
    }
    // (Their bytes can be compared only once they are let go.)
    const auto unchanged = [&](bool compare) {
        for (size_t i = 0; i < before.size(); ++i) {
            if (compare) EXPECT_TRUE(Read(held[i].file) == before[i]) << held[i].file << " was written";
            EXPECT_FALSE(FileExists(std::string(held[i].file) + ".bad")) << held[i].file;
        }
    };

    EditConfig.m_LastStage.clear();
    EditConfig.m_ToolbarHeight = 28;
    Boxes boxes;
    LoadEditConfig();
    ASSERT_TRUE(StartUpProject());
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "警告");
    EXPECT_EQ(boxes.calls[0].text,
              "次のファイルは開けなかったため、読み込めませんでした（壊れているとは限りません）。\n"
              "代わりにデフォルトのデータを使います。これらのファイルには、読み込めるようになるまで何も保存しません。\n"
              "\ne_data\\EditConfig.dat（他のプログラムが使用中です）"
              "\ndata\\GValInfo.dat（他のプログラムが使用中です）"
              "\ndata\\database\\Sound.dat（他のプログラムが使用中です）"
              "\ndata\\System.dat（他のプログラムが使用中です）"
              "\ndata\\CommonPalette.cplt4（他のプログラムが使用中です）"
              "\ndata\\PrjOption.dat（他のプログラムが使用中です）"
              "\ndata\\WorldMap.dat（他のプログラムが使用中です）");
    EXPECT_EQ(System.m_Title, "");  // the built-in settings stand in
    EXPECT_NE(CommonPalette.m_Blocks.Size(), 5u);
    unchanged(false);

    // The automatic saves (at exit, when the main window closes) leave every one alone, in silence.
    CommonVarNames.At(7).m_Name = "代わり";
    EXPECT_EQ(SaveVarNames(), -1);
    EXPECT_EQ(SaveEditConfig(), 0);
    EXPECT_EQ(SaveUnlessDamaged("data\\PrjOption.dat", [](const char* p) { return PrjOption.Save(p); }), -1);
    EXPECT_EQ(boxes.calls.size(), 1u);
    // A rename says once what stays unsaved (the box shown for real, for its picture).
    {
        const std::vector<RealBoxSeen> shown = ShowRealBoxes(
            [] { EXPECT_EQ(SaveVarNames("変数名の変更"), -1); },
            [](HWND box) { SaveSettledBoxShot(box, "file_in_use_rename_not_saved"); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "data\\GValInfo.dat は読み込めていないため（他のプログラムが使用中です）、上書きしません。\n"
                                 "変数名の変更はこのファイルに保存されません。");
    }
    boxes.Listen();
    EXPECT_EQ(SaveVarNames("変数名の変更"), -1);
    EXPECT_EQ(boxes.calls.size(), 1u);
    // A save the author asks for while the file is still held: refused, and said why.
    EXPECT_EQ(SaveAskedFor("data\\System.dat", [](const char* p) { return System.Save(p); }), kAskedSaveRefused);
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[1].text, "data\\System.dat は読み込めないため（他のプログラムが使用中です）、保存しませんでした。\n"
                                   "上書きすると元の内容が失われます。読み込めるようにしてから、もう一度保存してください。");
    unchanged(false);

    // Let go: an asked save reads the file now and holds what it holds; the file is not written.
    for (auto& h : holds) h->Release();
    unchanged(true);
    EXPECT_EQ(SaveAskedFor("data\\CommonPalette.cplt4", [](const char* p) { return CommonPalette.Save(p); }),
              kAskedSaveReloaded);
    ASSERT_EQ(boxes.calls.size(), 3u);
    EXPECT_EQ(boxes.calls[2].text,
              "起動時に読み込めなかった data\\CommonPalette.cplt4 が読み込めるようになったため、読み込み直しました。\n"
              "それまでの代わりのデータに行った変更は保存していません。");
    ASSERT_EQ(CommonPalette.m_Blocks.Size(), 5u);
    EXPECT_EQ(CommonPalette.m_Blocks.At(4).m_Name, "作者のブロック");
    EXPECT_EQ(SaveAskedFor("data\\System.dat", [](const char* p) { return System.Save(p); }), kAskedSaveReloaded);
    EXPECT_EQ(System.m_Title, "作者のタイトル");
    EXPECT_EQ(SaveAskedFor("data\\GValInfo.dat", [](const char* p) { return SaveVarNameFile(CommonVarNames, p); }),
              kAskedSaveReloaded);
    EXPECT_EQ(CommonVarNames.At(7).m_Name, "作者の変数");
    EXPECT_EQ(CommonVarNames.Size(), 256u);
    cAskedSave database({"data\\database\\Sound.dat"});
    EXPECT_TRUE(database.Reloaded("data\\database\\Sound.dat"));
    database.Done({});
    ASSERT_EQ(Database.m_Sound.Size(), 4u);
    EXPECT_EQ(Database.m_Sound.At(3).m_Name, "作者の音");
    EXPECT_EQ(SaveAskedFor("data\\WorldMap.dat", [](const char* p) { return WorldMap.Save(p); }), kAskedSaveReloaded);
    EXPECT_EQ(WorldMap.m_Width, 31);
    EXPECT_EQ(SaveAskedFor("data\\PrjOption.dat", [](const char* p) { return PrjOption.Save(p); }), kAskedSaveReloaded);
    EXPECT_EQ(PrjOption.m_OldStagePolicy, 2);
    EXPECT_EQ(boxes.calls.size(), 8u);
    unchanged(true);
    // Read now: they are ordinary files again. The editor's settings, never read, stay untouched.
    EXPECT_EQ(SaveVarNames(), 1);
    EXPECT_EQ(SaveAskedFor("data\\System.dat", [](const char* p) { return System.Save(p); }), kAskedSaveWritten);
    EXPECT_EQ(SaveEditConfig(), 0);
    EXPECT_TRUE(Read("e_data\\EditConfig.dat") == before[0]);
}

TEST(ProjectStart, MissingPaletteBitmapGivesTwoMessagesAndForgetsTheLastStage) {
    const std::string dir = MakeProject("start_no_palette");
    DeleteFileA((dir + "\\bmp\\plt\\Palette.bmp").c_str());
    InFolder in(dir);
    Boxes boxes;
    EditConfig.m_LastStage = "data\\stg4\\somewhere.stg4_511";
    EXPECT_FALSE(StartUpProject());
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[0].caption, "エラー");
    EXPECT_EQ(boxes.calls[0].text, "パレットの生成に失敗！\nbmp\\plt\\Palette.bmp が見つかりません！");
    EXPECT_EQ(boxes.calls[1].caption, "エラー");
    EXPECT_EQ(boxes.calls[1].text, "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
    cEditConfig saved;
    saved.m_LastStage = "(not read)";
    ASSERT_EQ(saved.Load("e_data\\EditConfig.dat"), 1);
    EXPECT_EQ(saved.m_LastStage, "");
}

TEST(ProjectStart, LastStageReopenedOrReplacedByAnEmptyOne) {
    const std::string dir = MakeProject("start_last_stage");
    CopyDefaultToData(dir);
    InFolder in(dir);
    const char* path = "data\\stg4\\mine.stg4_511";
    {
        cEdStage s;
        s.SetSize(40, 25, 0, 0);
        ASSERT_EQ(s.Save(path), 1);
    }
    const std::string whole = Read(path);
    const std::vector<uint8_t> wholeBytes(whole.begin(), whole.end());
    const std::vector<uint8_t> withinBytes = DamagedStage(wholeBytes, StageDamage::kWithin);
    const std::string within(withinBytes.begin(), withinBytes.end());
    const char* copyPath = "data\\work\\mine.stg4_511";
    const std::string unread = std::string("ステージファイル ") + path + " の読み込みに失敗しました！";
    const std::string damaged = unread + "\nファイルは読み取れましたが、内容が壊れています。";
    const std::string copyDamaged = damaged + "\n作業用のコピー " + copyPath +
                                    " も壊れているため、復旧できませんでした。\n壊れたファイルも作業用のコピーも、そのまま残しています。";
    const std::string inUse = unread + "\n他のプログラムが使用中です。";
    const struct {
        const char* what;
        std::string file;  // empty: no file
        int copy;          // 0 none, 1 a whole copy, 2 a copy damaged within
        int loaded, width;
        const char* box;         // the one box, or null
        const char* remembered;  // the last stage saved at exit with no other stage open
        bool held;               // another program holds the file without sharing it
    } cases[] = {
        {"a whole file", whole, 0, 1, 40, nullptr, path, false},
        {"a damaged file", whole.substr(0, whole.size() - 3), 0, 0, 32, damaged.c_str(), path, false},
        {"a damaged file with its copy", whole.substr(0, whole.size() - 3), 1, 1, 12, "ファイルの復旧", path, false},
        {"a file damaged within", within, 0, 0, 32, damaged.c_str(), path, false},
        {"a file damaged within with its copy", within, 1, 1, 12, "ファイルの復旧", path, false},
        {"a file damaged within with a damaged copy", within, 2, 0, 32, copyDamaged.c_str(), path, false},
        {"a damaged file with a damaged copy", whole.substr(0, whole.size() - 3), 2, 0, 32, copyDamaged.c_str(), path,
         false},
        {"no file", "", 0, 0, 32, nullptr, "", false},
        {"a whole file in use", whole, 0, 0, 32, inUse.c_str(), path, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& f : {std::string(path), std::string(path) + ".bad", std::string(copyPath)})
            DeleteFileA(f.c_str());
        if (!c.file.empty()) WriteFile(path, c.file);
        std::string copyBytes;
        if (c.copy) {
            cEdStage s;
            s.SetSize(12, 9, 0, 0);
            ASSERT_EQ(s.Save(copyPath), 1);
            copyBytes = Read(copyPath);
            if (c.copy == 2) {
                const std::vector<uint8_t> bad = DamagedStage(std::vector<uint8_t>(copyBytes.begin(), copyBytes.end()),
                                                              StageDamage::kWithin);
                copyBytes.assign(bad.begin(), bad.end());
                WriteFile(copyPath, copyBytes);
            }
        }
        Stage.SetSize(7, 7, 0, 0);
        Boxes boxes;
        {
            HeldFile hold(path, 0);
            if (!c.held) hold.Release();
            EXPECT_EQ(ReopenLastStage(path), c.loaded);
        }
        ASSERT_EQ(boxes.calls.size(), c.box ? 1u : 0u);
        if (c.box) EXPECT_TRUE(boxes.calls[0].caption == c.box || boxes.calls[0].text == c.box) << boxes.calls[0].text;
        EXPECT_EQ(StageDoc.m_bOpen, c.loaded);
        EXPECT_EQ(StageDoc.m_Path, c.loaded ? path : "");
        EXPECT_EQ(Stage.m_Width, c.width);
        if (c.held) EXPECT_TRUE(Read(path) == c.file);
        // The copy takes the file's place only when it reads whole; the damaged bytes are kept.
        if (c.copy == 1) {
            EXPECT_TRUE(Read(path) == copyBytes);
            EXPECT_TRUE(Read(std::string(path) + ".bad") == c.file);
        } else if (!c.file.empty()) {
            EXPECT_TRUE(Read(path) == c.file);
            EXPECT_FALSE(vx::PathExists((std::string(path) + ".bad").c_str()));
        }
        if (c.copy == 2) EXPECT_TRUE(Read(copyPath) == copyBytes);
        if (!c.loaded) {
            EXPECT_EQ(Stage.m_Height, 32);
            EXPECT_EQ(Stage.m_TimeLimit, 200);  // the new-stage settings
        }
        ASSERT_EQ(SaveEditConfig(), 1);
        EXPECT_EQ(EditConfig.m_LastStage, c.remembered);
    }
    // A damaged last stage is remembered only while its file is there and no other stage is open.
    WriteFile(path, whole.substr(0, whole.size() - 3));
    {
        Boxes boxes;
        EXPECT_EQ(ReopenLastStage(path), 0);
        StageDoc.m_bOpen = 1;  // a new stage, not saved yet
        ASSERT_EQ(SaveEditConfig(), 1);
        EXPECT_EQ(EditConfig.m_LastStage, "");
        StageDoc.m_bOpen = 0;
        DeleteFileA(path);
        ASSERT_EQ(SaveEditConfig(), 1);
        EXPECT_EQ(EditConfig.m_LastStage, "");
    }
    // Without a path nothing is loaded and the stage is left as it is.
    Stage.SetSize(9, 9, 0, 0);
    EXPECT_EQ(ReopenLastStage(""), 0);
    EXPECT_EQ(Stage.m_Width, 9);
    EXPECT_EQ(StageDoc.m_bOpen, 0);
}

// ---------------------------------------------------------------------------------------------
// The folder tree, the fixed names and the first-start copy of the default folder

TEST(ProjectFolders, TreeIsMadeInOrderInOnePassAndAgainWithoutHarm) {
    std::vector<std::string> walked;
    for (const char* const* f = kEditorFolders; *f; ++f) walked.push_back(*f);
    for (const char* const* f = kProjectFolders; *f; ++f) walked.push_back(*f);
    EXPECT_EQ(walked, ProjectFolderTree());

    // Folders are made one level at a time, so one pass over an empty folder makes them all
    // only when every parent comes before its children.
    const std::string dir = MakeTestFolder("folder_tree");
    InFolder in(dir);
    CreateProjectFolders();
    std::vector<std::string> sorted;
    for (const std::string& f : ProjectFolderTree()) sorted.push_back(f + "\\");  // folders are listed with a backslash
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(ListTree(dir), sorted);
    CreateProjectFolders();  // an existing folder is no error
    EXPECT_EQ(ListTree(dir), sorted);

    // A folder that cannot be made (a file holds its name) is passed over; the rest are made.
    const std::string other = MakeTestFolder("folder_tree_blocked");
    WriteFile(other + "\\bmp", "a file");
    InFolder in2(other);
    CreateProjectFolders();
    for (const std::string& f : ProjectFolderTree()) {
        if (f.compare(0, 3, "bmp") == 0) continue;
        EXPECT_TRUE(DirExists(other + "\\" + f)) << f;
    }
    EXPECT_TRUE(FileExists(other + "\\bmp"));
}

TEST(ProjectFolders, FixedNamesAreTheProjectsFileNames) {
    const FixedNames names;
    std::vector<std::string> all = {names.dataDir, names.defaultDir, names.oldVerDir, names.workDir, names.editConfig};
    for (const std::string* pair : {names.prjOption, names.commonPalette, names.gvalInfo, names.stageTemplate,
                                    names.worldMap}) {
        all.push_back(pair[0]);
        all.push_back(pair[1]);
    }
    for (const auto& pair : names.database) {
        all.push_back(pair[0]);
        all.push_back(pair[1]);
    }
    all.push_back(names.system[0]);
    all.push_back(names.system[1]);
    const std::vector<std::string> expected = {
        "data\\", "default\\", "data\\stg4\\old_ver\\", "data\\work\\", "e_data\\EditConfig.dat",
        "data\\PrjOption.dat", "default\\PrjOption.dat", "data\\CommonPalette.cplt4", "default\\CommonPalette.cplt4",
        "data\\GValInfo.dat", "default\\GValInfo.dat", "data\\stg4\\Default.stg4_***", "default\\stg4\\Default.stg4_***",
        "data\\WorldMap.dat", "default\\WorldMap.dat",
        "data\\database\\AnimeSet.dat", "default\\database\\AnimeSet.dat", "data\\database\\Anime.dat",
        "default\\database\\Anime.dat", "data\\database\\Bmp_CharaExc.dat", "default\\database\\Bmp_CharaExc.dat",
        "data\\database\\SwordType.dat", "default\\database\\SwordType.dat", "data\\database\\Effect.dat",
        "default\\database\\Effect.dat", "data\\database\\CharaEffect.dat", "default\\database\\CharaEffect.dat",
        "data\\database\\ScrEffect.dat", "default\\database\\ScrEffect.dat", "data\\database\\Picture.dat",
        "default\\database\\Picture.dat", "data\\database\\Sound.dat", "default\\database\\Sound.dat",
        "data\\database\\Bgm.dat", "default\\database\\Bgm.dat", "data\\System.dat", "default\\System.dat"};
    EXPECT_EQ(all, expected);
    EXPECT_EQ(StageExt, "stg4");
    std::vector<std::string> colours;
    for (const char* const* c = InvincibleColorNames; **c; ++c) colours.push_back(*c);
    EXPECT_EQ(colours, (std::vector<std::string>{"なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色"}));
}

TEST(ProjectFolders, DataFromDefaultOnlyWhenTheUserAgrees) {
    const char* question = "データが存在しません！デフォルトデータを作成しますか？\n";
    // A default folder with nested files and an empty subfolder.
    auto makeDefault = [](const std::string& dir) {
        CreateDirectoryA((dir + "\\default").c_str(), nullptr);
        CreateDirectoryA((dir + "\\default\\stg4").c_str(), nullptr);
        CreateDirectoryA((dir + "\\default\\stg4\\old_ver").c_str(), nullptr);
        CreateDirectoryA((dir + "\\default\\plt4").c_str(), nullptr);
        WriteFile(dir + "\\default\\System.dat", "system");
        WriteFile(dir + "\\default\\stg4\\Default.stg4_511", "stage");
        WriteFile(dir + "\\default\\stg4\\old_ver\\a.stg4_300", "old");
    };
    {
        SCOPED_TRACE("neither folder");
        const std::string dir = MakeTestFolder("ensure_none");
        InFolder in(dir);
        Boxes boxes(IDYES);
        EXPECT_EQ(EnsureProjectData(nullptr), 0);
        EXPECT_TRUE(boxes.calls.empty());
        EXPECT_TRUE(ListTree(dir).empty());
    }
    {
        SCOPED_TRACE("an empty data folder counts as present");
        const std::string dir = MakeTestFolder("ensure_empty_data");
        CreateDirectoryA((dir + "\\data").c_str(), nullptr);
        makeDefault(dir);
        InFolder in(dir);
        Boxes boxes(IDYES);
        EXPECT_EQ(EnsureProjectData(nullptr), 1);
        EXPECT_TRUE(boxes.calls.empty());
        EXPECT_FALSE(FileExists(dir + "\\data\\System.dat"));
    }
    {
        SCOPED_TRACE("the user declines");
        const std::string dir = MakeTestFolder("ensure_no");
        makeDefault(dir);
        InFolder in(dir);
        Boxes boxes(IDNO);
        EXPECT_EQ(EnsureProjectData(nullptr), 0);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, question);
        EXPECT_EQ(boxes.calls[0].caption, "デフォルトデータ作成の確認");
        EXPECT_EQ(boxes.calls[0].type, static_cast<UINT>(MB_YESNO));
        EXPECT_FALSE(DirExists(dir + "\\data"));
    }
    {
        SCOPED_TRACE("the user agrees");
        const std::string dir = MakeTestFolder("ensure_yes");
        makeDefault(dir);
        InFolder in(dir);
        Boxes boxes(IDYES);
        EXPECT_EQ(EnsureProjectData(nullptr), 1);
        EXPECT_EQ(boxes.calls.size(), 1u);
        std::vector<std::string> copied, original;
        for (const std::string& f : ListTree(dir))
            if (f.compare(0, 5, "data\\") == 0) copied.push_back(f.substr(5));
            else if (f.compare(0, 8, "default\\") == 0) original.push_back(f.substr(8));
        EXPECT_EQ(copied, original);
        EXPECT_EQ(copied.size(), 7u);  // the folder itself, three subfolders (one empty), three files
        EXPECT_EQ(Read(dir + "\\data\\stg4\\old_ver\\a.stg4_300"), "old");
        EXPECT_EQ(EnsureProjectData(nullptr), 1);  // asked once: data\ is there now
        EXPECT_EQ(boxes.calls.size(), 1u);
    }
}

}  // namespace
