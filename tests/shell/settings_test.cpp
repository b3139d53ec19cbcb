// The editor settings (e_data\EditConfig.dat) and the common variable names (data\GValInfo.dat)
// through a real start and shutdown of the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/common/real_box.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"

using namespace vxtest;

namespace {

const DWORD kWait = 20000;
// The editing window (a dialog) is titled "Verdanix4", then the stage path when there is one;
// the frame window, also titled "Verdanix4", is of its own class.
const char kEditorCaption[] = "Verdanix4*";

struct Le {
    std::string v;
    Le& i32(int32_t x) {
        for (int k = 0; k < 4; ++k) v += static_cast<char>(static_cast<uint32_t>(x) >> (8 * k));
        return *this;
    }
    Le& str(const std::string& s) {
        i32(static_cast<int32_t>(s.size() + 1));
        if (!s.empty()) {
            v += s;
            v += '\0';
        }
        return *this;
    }
};

// The placement of a window as the settings file keeps it.
struct Placement {
    int32_t valid = 0, x = 0, y = 0, w = 0, h = 0, shown = 1;
};

// The settings file as this program writes it. Placements 0-9 are taken from `stored` (the
// editing window's is 0, the palette windows' and bars' follow); placement 10 is valid when
// pos10Valid is set, at x = pos10x.
std::string EditConfigFile(const std::string& lastStage, const std::string& outputFolder, int toolbar, int pos10Valid,
                           int pos10x, const std::vector<Placement>& stored = {}) {
    Le f;
    f.i32(511).i32(17);
    const int32_t numbers[17] = {20, toolbar, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 15, 0};
    for (int32_t n : numbers) f.i32(n);
    f.i32(4).str(lastStage).str("data\\stg4\\Default.stg4_***").str("").str(outputFolder);
    for (int i = 0; i < 11; ++i) {
        Placement p = i < static_cast<int>(stored.size()) && i < 10 ? stored[i] : Placement();
        if (i == 10) {
            p.valid = pos10Valid;
            p.x = pos10x;
        }
        f.i32(6).i32(p.valid).i32(p.x).i32(p.y).i32(p.w).i32(p.h).i32(p.shown).i32(0);
    }
    return f.v;
}

// The eleven window placements a run stored, read from the end of the file.
std::vector<Placement> StoredPlacements(const std::string& config) {
    std::vector<Placement> all;
    if (config.size() < 11 * 32) return all;
    for (int i = 0; i < 11; ++i) {
        int32_t v[6];
        memcpy(v, config.data() + config.size() - (11 - i) * 32 + 4, sizeof v);
        Placement p;
        p.valid = v[0], p.x = v[1], p.y = v[2], p.w = v[3], p.h = v[4], p.shown = v[5];
        all.push_back(p);
    }
    return all;
}

// Checks the placements of a first run: the editing window at (50, 50) with a plausible client
// size; the windows it opens with it (palettes, bars) each on the screen with a size.
void ExpectFirstRunPlacements(const std::vector<Placement>& stored) {
    ASSERT_EQ(stored.size(), 11u);
    const Placement& editor = stored[0];
    EXPECT_EQ(editor.valid, 1);
    EXPECT_EQ(editor.x, 50);
    EXPECT_EQ(editor.y, 50);
    EXPECT_GT(editor.w, 100);
    EXPECT_GT(editor.h, 100);
    EXPECT_EQ(editor.shown, 1);
    for (int i = 1; i < 10; ++i) {
        if (!stored[i].valid) continue;
        EXPECT_GE(stored[i].x, 0) << "placement " << i;
        EXPECT_GE(stored[i].y, 0) << "placement " << i;
        EXPECT_GT(stored[i].w, 0) << "placement " << i;
        EXPECT_GT(stored[i].h, 0) << "placement " << i;
    }
}

std::string NamesFile(const std::vector<std::string>& names) {
    Le f;
    f.i32(511).i32(static_cast<int32_t>(names.size()));
    for (const std::string& n : names) f.i32(0).i32(1).str(n);
    return f.v;
}

std::string MakeProgramFolder(const std::string& name) {
    std::string dir = MakeTestFolder(name);
    InstallEditor(dir);
    CreateDirectoryA((dir + "\\data").c_str(), nullptr);
    WriteProjectPictures(dir);
    return dir;
}

void RunAndClose(const std::string& dir) {
    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    ASSERT_NE(editor.WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);
    CloseEditor(editor, kWait);
}

}  // namespace

TEST(EditorSettings, FirstStartWritesEmptyNamesAndShutdownSavesDefaults) {
    std::string dir = MakeProgramFolder("settings_first");
    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    ASSERT_NE(editor.WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);
    // Written at start-up, before any shutdown: 256 empty names.
    std::string names;
    ASSERT_TRUE(ReadFile(dir + "\\data\\GValInfo.dat", &names));
    EXPECT_EQ(names, NamesFile(std::vector<std::string>(256)));
    EXPECT_FALSE(FileExists(dir + "\\e_data\\EditConfig.dat"));

    HWND frame = editor.Frame(kWait);
    ASSERT_NE(frame, nullptr);
    PostMessageA(frame, WM_CLOSE, 0, 0);
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("終了確認", kWait, &box));
    Press(box.hwnd, IDYES);
    ASSERT_TRUE(editor.WaitExit(kWait));

    std::string config;
    ASSERT_TRUE(ReadFile(dir + "\\e_data\\EditConfig.dat", &config));
    std::vector<Placement> stored = StoredPlacements(config);
    ExpectFirstRunPlacements(stored);
    EXPECT_EQ(config, EditConfigFile("", "bmp\\convert", 28, 0, 0, stored));
    EXPECT_FALSE(FileExists(dir + "\\e_data\\EditConfig.dat.tmp"));
    ASSERT_TRUE(ReadFile(dir + "\\data\\GValInfo.dat", &names));
    EXPECT_EQ(names, NamesFile(std::vector<std::string>(256)));
}

TEST(EditorSettings, SettingsAndNamesSurviveARunAndOffScreenWindowsComeBack) {
    std::string dir = MakeProgramFolder("settings_roundtrip");
    CreateDirectoryA((dir + "\\e_data").c_str(), nullptr);
    CreateDirectoryA((dir + "\\default").c_str(), nullptr);
    // The last stage no longer opens: shutdown stores the stage open now, none.
    WriteFile(dir + "\\e_data\\EditConfig.dat", EditConfigFile("data\\stg4\\gone.stg4_511", "bmp\\mine", 31, 1, -50));
    // data\ lacks the names: the default\ names are taken and written to data\.
    std::vector<std::string> defaults = {"", "\x8e\x9e\x8a\xd4", "hp"};
    WriteFile(dir + "\\default\\GValInfo.dat", NamesFile(defaults));

    RunAndClose(dir);

    std::string config;
    ASSERT_TRUE(ReadFile(dir + "\\e_data\\EditConfig.dat", &config));
    std::vector<Placement> stored = StoredPlacements(config);
    ExpectFirstRunPlacements(stored);
    // The toolbar height is measured again from the editing window's toolbar (28 here).
    EXPECT_EQ(config, EditConfigFile("", "bmp\\mine", 28, 1, 0, stored));
    std::string names;
    ASSERT_TRUE(ReadFile(dir + "\\data\\GValInfo.dat", &names));
    // Shutdown writes the names back padded to the 256 common variables.
    defaults.resize(256);
    EXPECT_EQ(names, NamesFile(defaults));
}

// A damaged settings file keeps its bytes under a free name, as the project's files do, and the
// start names it in the box of the files it could not use; the defaults are written at exit.
TEST(EditorSettings, DamagedSettingsKeepTheDefaultsAndAreRewritten) {
    std::string dir = MakeProgramFolder("settings_damaged");
    CreateDirectoryA((dir + "\\e_data").c_str(), nullptr);
    std::string good = EditConfigFile("x", "bmp\\mine", 31, 1, 5);
    const std::string damaged = good.substr(0, good.size() - 3);
    WriteFile(dir + "\\e_data\\EditConfig.dat", damaged);
    WriteFile(dir + "\\e_data\\EditConfig.dat.bad", "an older damaged copy");
    WriteFile(dir + "\\data\\GValInfo.dat", NamesFile({"a", "b"}));

    {
        EditorProcess editor(dir);
        ASSERT_TRUE(editor.Start());
        BoxInfo box;
        ASSERT_TRUE(editor.WaitBox("警告", kWait, &box));
        EXPECT_EQ(box.text, "次のファイルが壊れていたため読み込めませんでした。\n"
                            "壊れたファイルは別名で残し、代わりにデフォルトのデータを使います。\n"
                            "\ne_data\\EditConfig.dat → e_data\\EditConfig.dat.bad2");
        SaveSettledBoxShot(box.hwnd, "damaged_settings_at_start");
        Press(box.hwnd, IDOK);
        ASSERT_NE(editor.WaitWindow(kEditorCaption, kWait, "#32770"), nullptr);
        CloseEditor(editor, kWait);
    }
    std::string kept;
    ASSERT_TRUE(ReadFile(dir + "\\e_data\\EditConfig.dat.bad2", &kept));
    EXPECT_TRUE(kept == damaged) << "the damaged settings were not kept as they were";
    ASSERT_TRUE(ReadFile(dir + "\\e_data\\EditConfig.dat.bad", &kept));
    EXPECT_EQ(kept, "an older damaged copy");

    std::string config;
    ASSERT_TRUE(ReadFile(dir + "\\e_data\\EditConfig.dat", &config));
    std::vector<Placement> stored = StoredPlacements(config);
    ExpectFirstRunPlacements(stored);
    EXPECT_EQ(config, EditConfigFile("", "bmp\\convert", 28, 0, 0, stored));
    std::string names;
    ASSERT_TRUE(ReadFile(dir + "\\data\\GValInfo.dat", &names));
    // The data\ names are taken as they are, padded to the 256 common variables.
    std::vector<std::string> taken = {"a", "b"};
    taken.resize(256);
    EXPECT_EQ(names, NamesFile(taken));
}
