// The project part of the start-up sequence, run in-process on the program's own global objects
// in fresh program folders: data\ filled from default\, a damaged data\ file kept aside and named
// once, a missing palette bitmap ending the start with its two messages, the last stage reopened
// or replaced by an empty 32 x 32 stage.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/win/message_box.h"
#include "data/stage.h"
#include "shell/globals.h"
#include "shell/project_loading.h"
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
    Boxes() {
        SetMessageBoxHandler([this](const MessageBoxCall& c) {
            calls.push_back(c);
            return IDOK;
        });
    }
    ~Boxes() { SetMessageBoxHandler(nullptr); }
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
    const struct {
        const char* what;
        std::string file;  // empty: no file
        bool copy;
        int loaded, width, boxes;
    } cases[] = {
        {"a whole file", whole, false, 1, 40, 0},
        {"a damaged file", whole.substr(0, whole.size() - 3), false, 0, 32, 0},
        {"a damaged file with its copy", whole.substr(0, whole.size() - 3), true, 1, 12, 1},
        {"no file", "", false, 0, 32, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(path);
        if (!c.file.empty()) WriteFile(path, c.file);
        if (c.copy) {
            cEdStage s;
            s.SetSize(12, 9, 0, 0);
            ASSERT_EQ(s.Save("data\\work\\mine.stg4_511"), 1);
        }
        Stage.SetSize(7, 7, 0, 0);
        Boxes boxes;
        EXPECT_EQ(ReopenLastStage(path), c.loaded);
        EXPECT_EQ(boxes.calls.size(), static_cast<size_t>(c.boxes));
        EXPECT_EQ(StageDoc.m_bOpen, c.loaded);
        EXPECT_EQ(StageDoc.m_Path, c.loaded ? path : "");
        EXPECT_EQ(Stage.m_Width, c.width);
        if (!c.loaded) {
            EXPECT_EQ(Stage.m_Height, 32);
            EXPECT_EQ(Stage.m_TimeLimit, 200);  // the new-stage settings
        }
    }
    // Without a path nothing is loaded and the stage is left as it is.
    Stage.SetSize(9, 9, 0, 0);
    EXPECT_EQ(ReopenLastStage(""), 0);
    EXPECT_EQ(Stage.m_Width, 9);
    EXPECT_EQ(StageDoc.m_bOpen, 0);
}

}  // namespace
