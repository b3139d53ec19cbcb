// Damaged project files through one session of the real Editor.exe, closed with Alt+F4 typed on
// its editing window as an author closes it: files that could not be moved aside at start come
// out of the session byte for byte as they went in, a file damaged a second time keeps both
// damaged copies, and a damaged last stage is named at start and still remembered after the exit.
// SERIAL: the keys go to the window in front.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "data/edit_config.h"
#include "data/stage.h"
#include "tests/common/screenshot.h"
#include "tests/common/xdotool.h"
#include "tests/shell/editor_process.h"
#include "tests/shell/program_folder.h"

using namespace vxtest;

namespace {

const DWORD kWait = 30000;
const char kEditorCaption[] = "Verdanix4*";

std::string Read(const std::string& path) {
    std::string bytes;
    ReadFile(path, &bytes);
    return bytes;
}

std::string Cut(const std::string& path, size_t size) {
    std::string bytes = Read(path);
    bytes.resize(size);
    WriteFile(path, bytes);
    return bytes;
}

void ReadOnlyCopy(const std::string& path, const std::string& bytes) {
    WriteFile(path, bytes);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
}

// Runs xdotool to its end (a Unix program started from Wine leaves a marker file when done).
bool Xdotool(const std::string& arguments) {
    const std::string marker = "/tmp/vx_damaged_" + ProcessTag() + ".done";
    std::string dos = "Z:" + marker;
    for (char& c : dos)
        if (c == '/') c = '\\';
    DeleteFileA(dos.c_str());
    if (!StartUnixProgram("Z:\\bin\\sh -c \"xdotool " + arguments + " ; echo > " + marker + "\"")) return false;
    bool done = false;
    for (DWORD t = GetTickCount(); !(done = GetFileAttributesA(dos.c_str()) != INVALID_FILE_ATTRIBUTES) &&
                                   GetTickCount() - t < 15000;)
        Sleep(10);
    DeleteFileA(dos.c_str());
    return done;
}

TEST(DamagedFiles, ASessionClosedWithAltF4LeavesEveryDamagedFileAsItWas) {
    const std::string dir = MakeTestFolder("damaged_session");
    InstallEditor(dir);
    WriteProjectPictures(dir);
    WriteDefaultFolder(dir);
    CopyDefaultIntoData(dir);
    const std::string data = dir + "\\data\\";

    // The last stage, cut short.
    const char* stage = "data\\stg4\\Sample.stg4_511";
    {
        cEdStage s;
        s.SetSize(64, 40, 0, 0);
        ASSERT_EQ(s.Save((dir + "\\" + stage).c_str()), 1);
        cEditConfig config;
        config.m_LastStage = stage;
        ASSERT_EQ(config.Save((dir + "\\e_data\\EditConfig.dat").c_str()), 1);
    }
    const std::string stageBytes = Cut(dir + "\\" + stage, Read(dir + "\\" + stage).size() / 2);

    // Two damaged files beside read-only copies of an earlier damage, held open by another
    // program while the editor starts, so that they cannot be moved aside.
    const std::string options = Cut(data + "PrjOption.dat", 300);
    const std::string names = Cut(data + "GValInfo.dat", 1000);
    ReadOnlyCopy(data + "PrjOption.dat.bad", "older options");
    ReadOnlyCopy(data + "GValInfo.dat.bad", "older names");
    // A table damaged the second time: its first damaged copy is there already.
    const std::string anime = data + "database\\AnimeSet.dat";
    const std::string firstAnime = Cut(anime, 9);
    ASSERT_TRUE(MoveFileA(anime.c_str(), (anime + ".bad").c_str()));
    CopyFileTo(dir + "\\default\\database\\AnimeSet.dat", anime);
    const std::string secondAnime = Cut(anime, 5);

    std::vector<HANDLE> held;
    for (const char* f : {"PrjOption.dat", "GValInfo.dat"}) {
        held.push_back(CreateFileA((data + f).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
        ASSERT_NE(held.back(), INVALID_HANDLE_VALUE) << f;
    }

    EditorProcess editor(dir);
    ASSERT_TRUE(editor.Start());
    BoxInfo box;
    ASSERT_TRUE(editor.WaitBox("警告", kWait, &box));
    for (HANDLE h : held) CloseHandle(h);
    EXPECT_NE(box.text.find("data\\PrjOption.dat（別名にできなかったため、そのまま残しています）"), std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("data\\GValInfo.dat（別名にできなかったため、そのまま残しています）"), std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("data\\database\\AnimeSet.dat → data\\database\\AnimeSet.dat.bad2"), std::string::npos)
        << box.text;
    SaveScreenshot(box.hwnd, "damaged_files_at_start");
    Press(box.hwnd, IDOK);
    ASSERT_TRUE(editor.WaitBox("エラー", kWait, &box));
    EXPECT_EQ(box.text, std::string("ステージファイル ") + stage + " の読み込みに失敗しました！");
    SaveScreenshot(box.hwnd, "damaged_last_stage_at_start");
    Press(box.hwnd, IDOK);
    HWND window = editor.WaitWindow(kEditorCaption, kWait, "#32770");
    ASSERT_NE(window, nullptr);
    for (DWORD t = GetTickCount(); !editor.Boxes().empty() && GetTickCount() - t < 2000;) Sleep(50);
    for (const BoxInfo& b : editor.Boxes()) ADD_FAILURE() << "a further box: " << b.caption << " / " << b.text;

    // Alt+F4 on the editing window, made active by a click on its caption. On a loaded machine the
    // keys can come before the click has made the window active: then they are typed again.
    RECT r;
    ASSERT_TRUE(GetWindowRect(window, &r));
    const int y = r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    DWORD code = 1;
    bool ended = false;
    for (int attempt = 0; attempt < 3 && !ended; ++attempt) {
        ASSERT_TRUE(Xdotool("mousemove " + std::to_string((r.left + r.right) / 2) + " " + std::to_string(y) +
                            " click 1 sleep 0.3 key alt+F4"));
        ended = editor.WaitExit(kWait / 3, &code);
    }
    ASSERT_TRUE(ended) << "Alt+F4 did not end the editor";
    EXPECT_EQ(code, 0u);

    // Compared whole; a difference is named by the file rather than shown byte by byte.
    const struct {
        std::string file, bytes;
    } kept[] = {
        {data + "PrjOption.dat", options},          {data + "GValInfo.dat", names},
        {data + "PrjOption.dat.bad", "older options"}, {data + "GValInfo.dat.bad", "older names"},
        {anime + ".bad", firstAnime},               {anime + ".bad2", secondAnime},
        {anime, Read(dir + "\\default\\database\\AnimeSet.dat")}, {dir + "\\" + stage, stageBytes},
    };
    for (const auto& k : kept) EXPECT_TRUE(Read(k.file) == k.bytes) << k.file << " is not as it was";
    cEditConfig config;
    config.m_LastStage = "(not read)";
    ASSERT_EQ(config.Load((dir + "\\e_data\\EditConfig.dat").c_str()), 1);
    EXPECT_EQ(config.m_LastStage, stage);
}

}  // namespace
