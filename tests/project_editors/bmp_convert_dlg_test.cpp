// The bitmap conversion tool in-process under Wine: the dialog created from its resource, driven
// with the messages a user's clicks, typing and drops give, the file dialogs answered through
// their test seam, and the files it writes checked byte for byte.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/win/app_handles.h"
#include "common/win/file_dialogs.h"
#include "common/win/surface.h"
#include "project_editors/bitmap_tool/bmp_convert_dlg.h"
#include "project_editors/bitmap_tool/logic/bmp_convert.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_graphics.h"
#include "tests/common/bmp_fixture.h"
#include "tests/common/full_disk.h"
#include "tests/common/real_box.h"
#include "tests/common/screenshot.h"
#include "tests/common/win_test_support.h"
#include "tests/shell/editor_process.h"
#include "tests/common/process_tag.h"

namespace {

using vxtest::BoxRecorder;

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// The matching palette: blue = index, so every entry is its own colour; the editor palette
// differs from it everywhere.
void SetPalettes() {
    for (int i = 0; i < 256; ++i) {
        ProjectPalette[i] = RGBQUAD{BYTE(i), BYTE(i * 3 + 1), BYTE(255 - i), 0};
        m_Pal[i] = RGBQUAD{BYTE(255 - i), BYTE(i), BYTE(0x80), 0};
    }
}

// A 3 x 2 bitmap whose colour numbers 0..5 have the colours of matching entries 7, 0, 255, 100,
// 12 and 230.
std::vector<uint8_t> Fixture() {
    vxtest::BmpSpec s;
    s.width = 3;
    s.height = 2;
    s.pixels = {3, 4, 5, 0, 1, 2};  // top row first
    const int chosen[6] = {7, 0, 255, 100, 12, 230};
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD& q = ProjectPalette[i < 6 ? chosen[i] : 50];
        const uint8_t e[4] = {q.rgbBlue, q.rgbGreen, q.rgbRed, 0};
        s.table.insert(s.table.end(), e, e + 4);
    }
    return vxtest::MakeBmp(s);
}

// What the tool must write for the fixture with the given options.
std::string Converted(const std::vector<uint8_t>& in, const vx::BmpConvertOptions& o) {
    const uint8_t* matching = reinterpret_cast<const uint8_t*>(ProjectPalette);
    std::vector<uint8_t> out;
    vx::ConvertBitmapImage(in.data(), in.size(), o, matching, reinterpret_cast<const uint8_t*>(m_Pal),
                           [&](uint8_t r, uint8_t g, uint8_t b) { return vx::NearestTableEntry(matching, r, g, b); },
                           out);
    return Bytes(out);
}

// A shell drop of the given paths, as the system hands it to a window.
HDROP MakeDrop(const std::vector<std::string>& paths) {
    size_t chars = 1;
    for (const std::string& p : paths) chars += p.size() + 1;
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars);
    DROPFILES* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    char* text = reinterpret_cast<char*>(drop + 1);
    for (const std::string& p : paths) {
        std::memcpy(text, p.c_str(), p.size() + 1);
        text += p.size() + 1;
    }
    *text = 0;
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

class BmpConvertDlgTest : public ::testing::Test {
protected:
    static std::string s_Dir;

    static void SetUpTestSuite() {
        s_Dir = vxtest::MakeTestFolder("bmp_convert_dlg_" + vxtest::ProcessTag());
        SetCurrentDirectoryA(s_Dir.c_str());
        CreateDirectoryA("bmp", nullptr);
        CreateDirectoryA("bmp\\convert", nullptr);
        SetPalettes();
    }

    cBmpConvertDlg* m_Dlg = nullptr;
    HWND m_hWnd = nullptr;

    void SetUp() override {
        EditConfig.SetDefaults();
        SetFileDialogHandler(nullptr);
    }
    void TearDown() override {
        Close();
        SetFileDialogHandler(nullptr);
    }

    // The dialog, opened modeless so the test can drive it between messages.
    void Open() {
        Close();
        m_Dlg = new cBmpConvertDlg(IDD_BMP_CONVERT, nullptr, kWindowKindDialog, &WindowManager);
        ASSERT_TRUE(m_Dlg->Create(0, 1));
        m_hWnd = m_Dlg->m_hWnd;
        Pump();
    }
    void Close() {
        if (!m_Dlg) return;
        if (m_hWnd && IsWindow(m_hWnd)) SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
        delete m_Dlg;
        m_Dlg = nullptr;
        m_hWnd = nullptr;
    }
    void Pump() { vxtest::Pump(WindowManager, 20, 2000); }

    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }
    bool Checked(int id) const { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != 0; }
    std::string Text(int id) const { return GetWindowString(Item(id)); }
    // A click as the button sends it.
    void Click(int id) {
        SendMessageA(Item(id), BM_CLICK, 0, 0);
        Pump();
    }
    // Typing a whole new text.
    void Type(int id, const char* text) {
        SendMessageA(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        Pump();
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        HWND list = Item(IDC_BMPC_LIST);
        const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buffer[1024] = {0};
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
            rows.push_back(buffer);
        }
        return rows;
    }
    void Drop(const std::vector<std::string>& paths) {
        PostMessageA(Item(IDC_BMPC_LIST), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
        Pump();
    }
    static std::string Abs(const std::string& relative) { return s_Dir + "\\" + relative; }
    static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        vxtest::WriteFile(path, Bytes(bytes));
    }
    static std::string Read(const std::string& path) {
        std::string bytes;
        vxtest::ReadFile(path, &bytes);
        return bytes;
    }
};
std::string BmpConvertDlgTest::s_Dir;

const std::string kEndRow(64, '-');

TEST_F(BmpConvertDlgTest, OptionsFollowTheBoxesAndSurviveReopening) {
    Open();
    // The editor settings' defaults.
    EXPECT_TRUE(Checked(IDC_BMPC_USE_TRANS));
    EXPECT_EQ(Text(IDC_BMPC_TRANS_INDEX), "0");
    EXPECT_FALSE(Checked(IDC_BMPC_LINE));
    EXPECT_EQ(Text(IDC_BMPC_LINE_IN), "1");
    EXPECT_EQ(Text(IDC_BMPC_LINE_OUT), "15");
    EXPECT_FALSE(Checked(IDC_BMPC_OVERWRITE));
    EXPECT_EQ(Text(IDC_BMPC_FOLDER), "bmp\\convert");
    EXPECT_EQ(Rows(), std::vector<std::string>{kEndRow});
    // The enable rules at the start.
    EXPECT_TRUE(Enabled(IDC_BMPC_TRANS_INDEX));
    EXPECT_FALSE(Enabled(IDC_BMPC_LINE_IN));
    EXPECT_FALSE(Enabled(IDC_BMPC_LINE_OUT));
    EXPECT_TRUE(Enabled(IDC_BMPC_FOLDER));
    EXPECT_FALSE(IsWindowVisible(Item(IDC_BMPC_CANVAS)));
    vxtest::SaveScreenshot(m_hWnd, "bmp_convert_dialog");

    // Each change reaches the settings at once and turns its items on or off.
    Click(IDC_BMPC_LINE);
    EXPECT_EQ(EditConfig.m_bReplaceLineColor, 1);
    EXPECT_TRUE(Enabled(IDC_BMPC_LINE_IN));
    EXPECT_TRUE(Enabled(IDC_BMPC_LINE_OUT));
    Click(IDC_BMPC_USE_TRANS);
    EXPECT_EQ(EditConfig.m_bUseTransparent, 0);
    EXPECT_FALSE(Enabled(IDC_BMPC_TRANS_INDEX));
    Click(IDC_BMPC_OVERWRITE);
    EXPECT_EQ(EditConfig.m_bOutputSameAsInput, 1);
    EXPECT_FALSE(Enabled(IDC_BMPC_FOLDER));
    Click(IDC_BMPC_OVERWRITE);
    EXPECT_EQ(EditConfig.m_bOutputSameAsInput, 0);
    EXPECT_TRUE(Enabled(IDC_BMPC_FOLDER));
    Type(IDC_BMPC_TRANS_INDEX, "9");
    Type(IDC_BMPC_LINE_IN, "7");
    Type(IDC_BMPC_LINE_OUT, "300");  // beyond the range: the bound value is the highest
    Type(IDC_BMPC_FOLDER, "bmp\\out");
    EXPECT_EQ(EditConfig.m_TransparentIndex, 9);
    EXPECT_EQ(EditConfig.m_LineColorIn, 7);
    EXPECT_EQ(EditConfig.m_LineColorOut, 255);
    EXPECT_EQ(EditConfig.m_OutputFolder, "bmp\\out");
    vxtest::SaveScreenshot(m_hWnd, "bmp_convert_dialog_changed");

    // A new opening shows what the settings hold.
    Open();
    EXPECT_FALSE(Checked(IDC_BMPC_USE_TRANS));
    EXPECT_FALSE(Enabled(IDC_BMPC_TRANS_INDEX));
    EXPECT_EQ(Text(IDC_BMPC_TRANS_INDEX), "9");
    EXPECT_TRUE(Checked(IDC_BMPC_LINE));
    EXPECT_TRUE(Enabled(IDC_BMPC_LINE_IN));
    EXPECT_EQ(Text(IDC_BMPC_LINE_IN), "7");
    EXPECT_EQ(Text(IDC_BMPC_LINE_OUT), "255");
    EXPECT_EQ(Text(IDC_BMPC_FOLDER), "bmp\\out");
    EXPECT_EQ(EditConfig.m_OutputFolder, "bmp\\out");  // opening stores nothing
}

TEST_F(BmpConvertDlgTest, AddsFromTheOpenDialogWithoutDuplicatesAndClears) {
    std::vector<FileDialogRequest> requests;
    std::vector<std::string> answer;
    SetFileDialogHandler([&](const FileDialogRequest& r) {
        requests.push_back(r);
        FileDialogAnswer a;
        a.chosen = !answer.empty();
        a.paths = answer;
        return a;
    });
    Open();
    answer = {Abs("bmp\\a.bmp"), Abs("bmp\\b.bmp")};
    Click(IDC_BMPC_ADD);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, FileDialogRequest::Open);
    EXPECT_TRUE(requests[0].multiSelect);
    EXPECT_EQ(requests[0].initialFolder, "bmp\\");
    EXPECT_EQ(requests[0].title, "bmpの選択");
    EXPECT_EQ(requests[0].filter, (std::vector<std::string>{"BitmapFile ( *.bmp )", "*.bmp"}));
    EXPECT_EQ(requests[0].defaultExtension, "bmp");
    EXPECT_EQ(Rows(), (std::vector<std::string>{".\\bmp\\a.bmp", ".\\bmp\\b.bmp", kEndRow}));
    EXPECT_EQ(SendMessageA(Item(IDC_BMPC_LIST), LB_GETCURSEL, 0, 0), 0);

    // The same paths again give no new rows; a path that differs in case is another row.
    answer = {Abs("bmp\\b.bmp"), Abs("bmp\\a.bmp"), Abs("bmp\\A.bmp")};
    Click(IDC_BMPC_ADD);
    EXPECT_EQ(Rows(), (std::vector<std::string>{".\\bmp\\a.bmp", ".\\bmp\\b.bmp", ".\\bmp\\A.bmp", kEndRow}));
    // Cancelled: nothing changes.
    answer.clear();
    Click(IDC_BMPC_ADD);
    EXPECT_EQ(Rows().size(), 4u);

    Click(IDC_BMPC_CLEAR);
    EXPECT_EQ(Rows(), std::vector<std::string>{kEndRow});
    EXPECT_TRUE(m_Dlg->Paths().Empty());
    Click(IDC_BMPC_CLEAR);  // on an empty list
    EXPECT_EQ(Rows(), std::vector<std::string>{kEndRow});
}

TEST_F(BmpConvertDlgTest, DroppedFoldersAndFilesAddTheirBitmapsOnce) {
    CreateDirectoryA("bmp\\drop", nullptr);
    CreateDirectoryA("bmp\\drop\\inner.bmp", nullptr);  // a folder named like a bitmap
    for (const char* name : {"bmp\\drop\\one.bmp", "bmp\\drop\\two.BMP", "bmp\\drop\\note.txt",
                             "bmp\\drop\\inner.bmp\\deep.bmp", "bmp\\x.Bmp", "bmp\\y.txt"})
        vxtest::WriteFile(name, "x");
    Open();
    Drop({Abs("bmp\\drop")});
    std::vector<std::string> rows = Rows();
    std::sort(rows.begin(), rows.end() - 1);
    EXPECT_EQ(rows, (std::vector<std::string>{".\\bmp\\drop\\one.bmp", ".\\bmp\\drop\\two.BMP", kEndRow}));
    Drop({Abs("bmp\\drop")});
    EXPECT_EQ(Rows().size(), 3u);
    // Files by their extension in any case; other files and the same file twice are passed over.
    Drop({Abs("bmp\\y.txt"), Abs("bmp\\x.Bmp"), Abs("bmp\\x.Bmp")});
    rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2], ".\\bmp\\x.Bmp");
}

TEST_F(BmpConvertDlgTest, ConvertsEveryFileReportsTheRefusedAndIgnoresASecondClick) {
    const std::vector<uint8_t> good = Fixture();
    std::vector<uint8_t> deep = good;
    deep[28] = 24;
    Write("bmp\\good.bmp", good);
    Write("bmp\\deep.bmp", deep);
    Write("bmp\\cut.bmp", std::vector<uint8_t>(good.begin(), good.begin() + 600));
    Write("bmp\\good2.bmp", good);
    DeleteFileA("bmp\\convert\\good.bmp");
    DeleteFileA("bmp\\convert\\good2.bmp");
    Open();
    SetFileDialogHandler([&](const FileDialogRequest&) {
        FileDialogAnswer a;
        a.chosen = true;
        a.paths = {Abs("bmp\\good.bmp"), Abs("bmp\\deep.bmp"), Abs("bmp\\cut.bmp"), Abs("bmp\\good2.bmp")};
        return a;
    });
    Click(IDC_BMPC_ADD);

    BoxRecorder boxes;
    int clicksDuringRun = 0;
    SetMessageBoxHandler([&](const MessageBoxCall& c) {
        boxes.calls.push_back(c);
        if (boxes.calls.size() == 1) {
            // A second click while the run waits on its first error box.
            EXPECT_TRUE(m_Dlg->IsConverting());
            SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_BMPC_CONVERT, BN_CLICKED),
                         reinterpret_cast<LPARAM>(Item(IDC_BMPC_CONVERT)));
            ++clicksDuringRun;
        }
        return IDOK;
    });
    Click(IDC_BMPC_CONVERT);
    EXPECT_EQ(clicksDuringRun, 1);
    ASSERT_EQ(boxes.calls.size(), 3u);
    EXPECT_EQ(boxes.calls[0].text, ".\\bmp\\deep.bmp は256色ではありません！");
    EXPECT_EQ(boxes.calls[0].caption, "エラー");
    EXPECT_EQ(boxes.calls[1].text, ".\\bmp\\cut.bmp のロードに失敗！");
    EXPECT_EQ(boxes.calls[2].text, "変換完了");
    EXPECT_EQ(boxes.calls[2].caption, "変換完了！");
    EXPECT_FALSE(m_Dlg->IsConverting());

    vx::BmpConvertOptions o;  // the defaults: transparent colour 0, no line colour
    const std::string want = Converted(good, o);
    ASSERT_EQ(want.size(), 1078u + 8);
    EXPECT_EQ(static_cast<uint8_t>(want[1078]), 0);    // colour 0 transparent
    EXPECT_EQ(static_cast<uint8_t>(want[1079]), 52);   // matching entry 0
    EXPECT_EQ(static_cast<uint8_t>(want[1080]), 31);   // matching entry 255
    EXPECT_EQ(Read("bmp\\convert\\good.bmp"), want);
    EXPECT_EQ(Read("bmp\\convert\\good2.bmp"), want);
    EXPECT_FALSE(vxtest::FileExists(Abs("bmp\\convert\\deep.bmp")));
    EXPECT_FALSE(vxtest::FileExists(Abs("bmp\\convert\\cut.bmp")));
    EXPECT_EQ(Read("bmp\\good.bmp"), Bytes(good));

    // An empty list: nothing happens, not even the completion box.
    Click(IDC_BMPC_CLEAR);
    boxes.calls.clear();
    Click(IDC_BMPC_CONVERT);
    EXPECT_TRUE(boxes.calls.empty());
}

// A read-only output cannot be opened for writing: "のオープンに失敗！"; an output that was opened but
// could not be written whole (a full disk) is a save that failed, with the reason.
TEST_F(BmpConvertDlgTest, OverwritesInPlaceAndLeavesAReadOnlyFileOrAFullDiskAlone) {
    const std::vector<uint8_t> good = Fixture();
    Write("bmp\\over.bmp", good);
    Write("bmp\\locked.bmp", good);
    Write("bmp\\full.bmp", good);
    SetFileAttributesA("bmp\\locked.bmp", FILE_ATTRIBUTE_READONLY);
    vxtest::FullDiskFile full("bmp\\full.bmp.tmp");
    ASSERT_TRUE(full.Made());
    EditConfig.m_bOutputSameAsInput = 1;
    EditConfig.m_bReplaceLineColor = 1;
    EditConfig.m_LineColorIn = 4;
    EditConfig.m_LineColorOut = 13;
    Open();
    SetFileDialogHandler([&](const FileDialogRequest&) {
        FileDialogAnswer a;
        a.chosen = true;
        a.paths = {Abs("bmp\\locked.bmp"), Abs("bmp\\over.bmp"), Abs("bmp\\full.bmp")};
        return a;
    });
    Click(IDC_BMPC_ADD);
    const std::string notOpened = ".\\bmp\\locked.bmp のオープンに失敗！";
    const std::string notWritten = ".\\bmp\\full.bmp の保存に失敗しました！\nディスクの空き容量が足りません。";
    {
        BoxRecorder boxes;
        Click(IDC_BMPC_CONVERT);
        ASSERT_EQ(boxes.calls.size(), 3u);
        EXPECT_EQ(boxes.calls[0].text, notOpened);
        EXPECT_EQ(boxes.calls[1].text, notWritten);
        EXPECT_EQ(boxes.calls[1].caption, "エラー");
        EXPECT_EQ(boxes.calls[2].text, "変換完了");
    }
    EXPECT_EQ(Read("bmp\\full.bmp"), Bytes(good));
    vx::BmpConvertOptions o;
    o.replaceLine = 1;
    o.lineIn = 4;
    o.lineOut = 13;
    EXPECT_EQ(Read("bmp\\over.bmp"), Converted(good, o));
    EXPECT_EQ(Read("bmp\\locked.bmp"), Bytes(good));
    EXPECT_FALSE(vxtest::FileExists(Abs("bmp\\locked.bmp.tmp")));
    // The two boxes as the author sees them.
    int shot = 0;
    const std::vector<vxtest::RealBoxSeen> shown = vxtest::ShowRealBoxes([&] { Click(IDC_BMPC_CONVERT); }, [&](HWND box) {
        if (shot < 2) vxtest::SaveScreenshot(box, shot++ ? "bmp_convert_not_written" : "bmp_convert_not_opened");
    });
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, notOpened);
    EXPECT_EQ(shown[1].text, notWritten);
    full.Release();
    EXPECT_EQ(Read("bmp\\full.bmp"), Bytes(good));
    SetFileAttributesA("bmp\\locked.bmp", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(BmpConvertDlgTest, OutputFolderFromTheFolderBrowser) {
    std::vector<FileDialogRequest> requests;
    std::string chosen;
    SetFileDialogHandler([&](const FileDialogRequest& r) {
        requests.push_back(r);
        FileDialogAnswer a;
        a.chosen = !chosen.empty();
        if (a.chosen) a.paths = {chosen};
        return a;
    });
    CreateDirectoryA("bmp\\picked", nullptr);
    Open();
    chosen = Abs("bmp\\picked");
    Click(IDC_BMPC_BROWSE);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, FileDialogRequest::Folder);
    EXPECT_EQ(requests[0].initialFolder, Abs("bmp\\convert"));  // the edit's folder, as a full path
    EXPECT_EQ(requests[0].title, "出力先のパス指定");
    EXPECT_EQ(Text(IDC_BMPC_FOLDER), ".\\bmp\\picked");
    EXPECT_EQ(EditConfig.m_OutputFolder, ".\\bmp\\picked");
    // A folder with no relative form (another drive) changes nothing.
    chosen = "Q:\\elsewhere";
    Click(IDC_BMPC_BROWSE);
    EXPECT_EQ(EditConfig.m_OutputFolder, ".\\bmp\\picked");

    // The browser starts at the folder the edit shows; without one that exists, at bmp\convert\.
    chosen.clear();
    const struct {
        std::string typed, start;
    } cases[] = {
        {".\\bmp\\picked", Abs("bmp\\picked")},
        {Abs("bmp"), Abs("bmp")},
        {"bmp\\nowhere", Abs("bmp\\convert\\")},
        {"", Abs("bmp\\convert\\")},
    };
    for (const auto& c : cases) {
        requests.clear();
        Type(IDC_BMPC_FOLDER, c.typed.c_str());
        Click(IDC_BMPC_BROWSE);
        ASSERT_EQ(requests.size(), 1u) << c.typed;
        EXPECT_EQ(requests[0].initialFolder, c.start) << c.typed;
        EXPECT_EQ(Text(IDC_BMPC_FOLDER), c.typed) << "a cancel changes nothing";
    }
    RemoveDirectoryA("bmp\\picked");
}

// The main window's command: the dialog runs modally and closes with its close box.
TEST_F(BmpConvertDlgTest, OpensModallyAndClosesWithTheCloseBox) {
    static HWND seen = nullptr;
    static bool visible = false;
    seen = nullptr;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND hwnd = FindWindowA(nullptr, "ビットマップ変換ツール");
        if (!hwnd || seen || !IsWindowVisible(hwnd)) return;
        seen = hwnd;
        visible = true;
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
    });
    OpenBmpConvertTool(nullptr, &WindowManager);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(seen != nullptr);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(IsWindow(seen));
}

}  // namespace
