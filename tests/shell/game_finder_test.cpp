// The game program finder over real executables in a temporary program folder: the stand-in
// game, the editor itself, executables whose string 1 is close to "GAME" but not it, a module
// that would leave a file behind if any of its code ran, and things that are no programs.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/game_finder.h"
#include "tests/shell/editor_process.h"

namespace {

using vxtest::BuildPath;

// Runs the finder with a folder as the current folder, then goes back.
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

// The programs a folder may hold, by the name they get there.
std::string SourceOf(const std::string& name) {
    if (name == "Game.exe") return BuildPath("bin/Game.exe");
    if (name == "Editor.exe") return BuildPath("bin/Editor.exe");
    return BuildPath("bin/finder_fakes/" + name);
}

std::string MakeFolder(const std::string& test, const std::vector<std::string>& programs) {
    const std::string dir = vxtest::MakeTestFolder("game_finder_" + test);
    for (const std::string& p : programs) vxtest::CopyFileTo(SourceOf(p), dir + "\\" + p);
    return dir;
}

std::string Find(const std::string& dir, int* result) {
    InFolder in(dir);
    char out[MAX_PATH];
    strcpy(out, "unchanged");
    *result = FindGameByResource(out);
    return out;
}

TEST(GameFinder, OnlyExactlyGameIsAGame) {
    const struct {
        const char* name;
        std::vector<std::string> programs;
        int result;
        const char* found;
    } cases[] = {
        {"stand_in", {"fake_lower.exe", "Game.exe", "fake_blank.exe"}, 1, "Game.exe"},
        {"near_misses", {"fake_lower.exe", "fake_blank.exe", "fake_padded.exe", "fake_fullwidth.exe", "fake_other_id.exe"},
         0, "unchanged"},
        {"editor_alone", {"Editor.exe"}, 0, "unchanged"},
        {"editor_and_game", {"Editor.exe", "Game.exe"}, 1, "Game.exe"},
        {"japanese_resources", {"game_japanese.exe"}, 1, "game_japanese.exe"},
        {"empty", {}, 0, "unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int result = -1;
        const std::string found = Find(MakeFolder(c.name, c.programs), &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(found, c.found);
    }
}

TEST(GameFinder, CandidatesNeverRun) {
    const std::string dir = MakeFolder("trap", {"trap.exe"});
    // Things named *.exe that are no programs are passed over.
    vxtest::WriteFile(dir + "\\text.exe", "GAME GAME GAME");
    vxtest::WriteFile(dir + "\\empty.exe", "");
    CreateDirectoryA((dir + "\\folder.exe").c_str(), nullptr);
    int result = -1;
    EXPECT_EQ(Find(dir, &result), "trap.exe");
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(vxtest::FileExists(dir + "\\ran.txt")) << "the candidate's code ran";
}

TEST(GameFinder, TwoGamesGiveTheFirstTheSearchReturns) {
    const std::string dir = MakeFolder("two_games", {"Game.exe", "game_japanese.exe", "fake_lower.exe"});
    std::vector<std::string> names;
    {
        InFolder in(dir);
        ASSERT_EQ(ListExeFiles(names), 1);
    }
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Game.exe", "fake_lower.exe", "game_japanese.exe"}));
    std::string first;
    for (const std::string& n : names)
        if (n == "Game.exe" || n == "game_japanese.exe") {
            first = n;
            break;
        }
    int result = -1;
    EXPECT_EQ(Find(dir, &result), first);
}

TEST(GameFinder, ConfiguredPath) {
    const std::string dir = MakeFolder("configured", {"Game.exe"});
    CreateDirectoryA((dir + "\\tools").c_str(), nullptr);
    const std::string longPath(300, 'a');
    const struct {
        int autoDetect;
        std::string path;
        int result;
        const char* out;
    } cases[] = {
        {0, "Game.exe", 1, "Game.exe"},
        {0, "Missing.exe", 0, ""},
        {0, "", 0, ""},
        {0, "tools", 0, ""},  // a folder is no program
        {0, longPath, 0, ""},
        {1, "Missing.exe", 1, "Game.exe"},  // detection ignores the configured path
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 20));
        InFolder in(dir);
        char out[MAX_PATH];
        strcpy(out, "unchanged");
        EXPECT_EQ(FindGameProgramWith(c.autoDetect, c.path.c_str(), out), c.result);
        EXPECT_STREQ(out, c.out);
    }
    // Detection in a folder without a game empties the path.
    const std::string none = MakeFolder("configured_none", {"fake_lower.exe"});
    InFolder in(none);
    char out[MAX_PATH];
    strcpy(out, "unchanged");
    EXPECT_EQ(FindGameProgramWith(1, "Game.exe", out), 0);
    EXPECT_STREQ(out, "");
}

TEST(GameFinder, ResourceStringsByIdAndBlock) {
    HMODULE m = LoadLibraryExA(SourceOf("fake_other_id.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(m);
    std::wstring text;
    EXPECT_FALSE(LoadResourceString(m, 1, &text));   // absent in a block that exists
    EXPECT_TRUE(LoadResourceString(m, 2, &text));
    EXPECT_EQ(text, L"GAME");
    EXPECT_TRUE(LoadResourceString(m, 17, &text));   // the second block
    EXPECT_FALSE(LoadResourceString(m, 40, &text));  // no such block
    FreeLibrary(m);
    EXPECT_FALSE(LoadResourceString(nullptr, 1, &text));
}

}  // namespace
