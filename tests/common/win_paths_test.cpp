// Paths and file dialogs on Windows (under Wine): relative and full paths against the real
// current folder, numbered copies and folder listings on disk with Shift-JIS names, the routed
// open, save and folder dialogs, and the real save dialog taking a new name.
#include <windows.h>
#include <commdlg.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/core/sjis_path.h"
#include "common/win/file_dialogs.h"
#include "common/win/paths.h"
#include "tests/common/win_test_support.h"
#include "tests/common/time_factor.h"

namespace {

// Both names end in byte 0x5C, which is also the ASCII backslash. Code that looks for separators
// byte by byte would cut "\x83\x5C.dat" into a folder and ".dat", so these names appear throughout
// the cases below.
const std::string kSo = "\x83\x5C";   // ソ
const std::string kHyo = "\x95\x5C";  // 表

// Creates an empty file, or empties one that is there. A failed ASSERT leaves just this helper, so
// the calling test still runs on after recording the failure.
void WriteFile(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    CloseHandle(h);
}

// A fresh folder with a Shift-JIS name, made the current folder for the test.
class WinPaths : public ::testing::Test {
protected:
    // The order matters: the old current folder is saved before the switch, so TearDown can go
    // back to it. The process id in the name keeps test programs running at the same time apart.
    // An existing folder is accepted, since success is judged by entering it.
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root_ = std::string(temp) + "vx" + kSo + kHyo + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(root_.c_str(), nullptr);
        GetCurrentDirectoryA(MAX_PATH, saved_);
        ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
        // Read back from the system, so expected paths are built on the same spelling of the
        // folder that the path functions work against.
        root_ = GetCurrentFolder();
    }
    void TearDown() override {
        // Leave the folder first: Windows does not remove a folder that is the current one of a
        // running process.
        SetCurrentDirectoryA(saved_);
        std::vector<char> from(root_.begin(), root_.end());
        // pFrom is a list of names closed by an empty one, so the path needs two null bytes at its
        // end. With one, the shell would read on past the vector.
        from.push_back(0);
        from.push_back(0);
        SHFILEOPSTRUCTA op = {};
        op.wFunc = FO_DELETE;
        op.pFrom = from.data();
        // These flags suppress progress, confirmation and error windows, which would otherwise
        // hold up an unattended run.
        op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
        SHFileOperationA(&op);
    }
    std::string root_;
    char saved_[MAX_PATH] = {0};
};

TEST(WinPathsLeadBytes, CodePage932LeadBytesAgreeWithTheSystem) {
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(IsSjisLeadByte(static_cast<unsigned char>(c)), IsDBCSLeadByteEx(932, static_cast<BYTE>(c)) != 0)
            << c;
}

TEST_F(WinPaths, RelativePathsAgainstTheProgramFolder) {
    // A path on another drive cannot be written relative to root_. The last case expects result 0
    // and the path unchanged, so this letter has to differ from the drive the temporary folder is
    // on.
    const char otherDrive = (root_[0] == 'Z' || root_[0] == 'z') ? 'C' : 'Z';
    struct Case {
        std::string path;
        int result;
        std::string expected;
    } cases[] = {
        {"data\\a.dat", 1, "data\\a.dat"},                                   // relative: unchanged
        {root_ + "\\data\\stg4\\" + kSo + ".stg4_511", 1, ".\\data\\stg4\\" + kSo + ".stg4_511"},
        {root_ + "\\x.bmp", 1, ".\\x.bmp"},
        {std::string(1, otherDrive) + ":\\elsewhere\\x.bmp", 0, std::string(1, otherDrive) + ":\\elsewhere\\x.bmp"},
    };
    for (const Case& c : cases) {
        std::string s = c.path;
        EXPECT_EQ(MakeRelativePath(s), c.result) << c.path;
        EXPECT_EQ(s, c.expected) << c.path;
        // The char buffer overload has to agree with the std::string one on each case. The length
        // check before the copy leaves room for the closing null.
        char buffer[kPathBufferSize];
        ASSERT_LT(c.path.size(), sizeof buffer);
        std::strcpy(buffer, c.path.c_str());
        EXPECT_EQ(MakeRelativePath(buffer), c.result) << c.path;
        EXPECT_EQ(std::string(buffer), c.expected) << c.path;
    }
    // The same results as the system's own function, where it has one.
    for (const std::string& p : {root_ + "\\bmp\\b.bmp", root_.substr(0, root_.rfind('\\')) + "\\sibling\\c.txt"}) {
        char system[MAX_PATH] = {0};
        ASSERT_TRUE(PathRelativePathToA(system, root_.c_str(), FILE_ATTRIBUTE_DIRECTORY, p.c_str(), FILE_ATTRIBUTE_NORMAL));
        std::string ours = p;
        EXPECT_EQ(MakeRelativePath(ours), 1);
        EXPECT_EQ(ours, system) << p;
    }
    // A result that would not fit 260 bytes leaves the buffer as it was.
    std::string nearRoot = root_.substr(0, 3) + std::string(250, 'n');
    // nearRoot has 253 bytes and fits. Its relative form swaps the 3-byte drive root for one "..\"
    // per level of root_: at four levels that is 12 + 250 = 262 bytes, too long. The case
    // therefore relies on a temporary folder at least three levels deep.
    char buffer[kPathBufferSize];
    std::strcpy(buffer, nearRoot.c_str());
    EXPECT_EQ(MakeRelativePath(buffer), 0);
    EXPECT_EQ(std::string(buffer), nearRoot);
    std::string unlimited = nearRoot;
    // The std::string overload has no such limit. Just the last 250 bytes are compared, because
    // the number of "..\" steps depends on where the temporary folder lies.
    EXPECT_EQ(MakeRelativePath(unlimited), 1);
    EXPECT_EQ(unlimited.substr(unlimited.size() - 250), std::string(250, 'n'));
}

TEST_F(WinPaths, FullPathsAndTheNewestNumberedCopyOnDisk) {
    std::string full = "data\\" + kSo + ".dat";
    ASSERT_TRUE(MakeFullPath(full));
    EXPECT_EQ(full, root_ + "\\data\\" + kSo + ".dat");
    // A path that is already full counts as success and comes back unchanged.
    char buffer[kPathBufferSize] = "C:\\absolute\\stays";
    EXPECT_EQ(MakeFullPath(buffer), 1);
    EXPECT_STREQ(buffer, "C:\\absolute\\stays");

    std::string out;
    EXPECT_EQ(FindNewestNumbered(out, kSo + ".stg4_***", "stg4"), 0);
    WriteFile(kSo + ".stg4_007");
    WriteFile(kSo + ".stg4_120");
    // Its number is higher than 120, and its name also ends in 0x5C, so it would win if names were
    // matched loosely.
    WriteFile(kHyo + ".stg4_999");  // another name
    EXPECT_EQ(FindNewestNumbered(out, kSo + ".stg4_***", "stg4"), 1);
    EXPECT_EQ(out, kSo + ".stg4_120");
    // 300 beats 120, so the folder becomes the newest copy, this time through the char buffer
    // overload.
    CreateDirectoryA((kSo + ".stg4_300").c_str(), nullptr);  // a folder counts as well
    char found[kPathBufferSize];
    EXPECT_EQ(FindNewestNumbered(found, (kSo + ".stg4_***").c_str(), "stg4"), 1);
    EXPECT_EQ(std::string(found), kSo + ".stg4_300");
}

TEST_F(WinPaths, ListFilesGivesFolderAndName) {
    std::vector<std::string> files;
    EXPECT_EQ(ListFiles(files, ".", "bmp"), 0);
    WriteFile(kSo + ".bmp");
    WriteFile("b.bmp");
    WriteFile("c.png");
    EXPECT_EQ(ListFiles(files, ".", "bmp"), 1);
    ASSERT_EQ(files.size(), 2u);
    // The listing order is not part of the contract, so either name may come first.
    for (const std::string& f : files) EXPECT_TRUE(f == ".\\" + kSo + ".bmp" || f == ".\\b.bmp") << f;
}

// --- the routed dialogs -------------------------------------------------------------------------

struct DialogScript {
    // What the code under test asked for, in call order. The answer is read at the time of each
    // call, so a test can change it between two dialogs.
    std::vector<FileDialogRequest> requests;
    FileDialogAnswer answer;
    DialogScript() {
        // The handler holds a pointer to this object, so the destructor has to take it out before
        // the object goes away.
        SetFileDialogHandler([this](const FileDialogRequest& r) {
            requests.push_back(r);
            return answer;
        });
    }
    ~DialogScript() { SetFileDialogHandler(nullptr); }
};

TEST(FileDialogs, OpenDialogGivesFullPathsForOneOrSeveralFiles) {
    DialogScript script;
    // Pairs of label and pattern, each closed by a null. The literal's own closing null after the
    // last "\0" makes the empty entry that ends the list.
    const char filter[] = "ビットマップ\0*.bmp\0すべて\0*.*\0";
    char buffer[kPathBufferSize];
    std::vector<std::string> out;

    script.answer = {true, {"C:\\p\\bmp\\" + kSo + ".bmp"}};
    // Filled with junk so that a missing closing null shows up in the comparison.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(OpenFileDialog(nullptr, buffer, sizeof buffer, "bmp", "開く", filter, "bmp", 0, &out), 1);
    EXPECT_EQ(std::string(buffer), "C:\\p\\bmp\\" + kSo + ".bmp");
    EXPECT_EQ(out, (std::vector<std::string>{"C:\\p\\bmp\\" + kSo + ".bmp"}));
    ASSERT_EQ(script.requests.size(), 1u);
    EXPECT_EQ(script.requests[0].kind, FileDialogRequest::Open);
    EXPECT_EQ(script.requests[0].title, "開く");
    EXPECT_EQ(script.requests[0].filter, (std::vector<std::string>{"ビットマップ", "*.bmp", "すべて", "*.*"}));
    EXPECT_FALSE(script.requests[0].multiSelect);

    // Three files of one folder: the buffer holds the folder and the names, out the full paths.
    out.clear();
    // The folder itself ends in 0x5C. Joining it with a name must still add a separator, giving
    // "C:\ソ\a.bmp".
    script.answer = {true, {"C:\\" + kSo + "\\a.bmp", "C:\\" + kSo + "\\b.bmp", "C:\\" + kSo + "\\" + kHyo + ".bmp"}};
    EXPECT_EQ(OpenFileDialog(nullptr, buffer, sizeof buffer, "", "開く", filter, "bmp", 1, &out), 1);
    EXPECT_EQ(out, script.answer.paths);
    const std::string packed = "C:\\" + kSo + std::string(1, '\0') + "a.bmp" + std::string(1, '\0') + "b.bmp" +
                               std::string(1, '\0') + kHyo + ".bmp" + std::string(2, '\0');
    // Compared by length, since a plain C string would stop after the folder at the first null.
    EXPECT_EQ(std::string(buffer, packed.size()), packed);
    EXPECT_TRUE(script.requests.back().multiSelect);

    // Files at the root of a drive.
    out.clear();
    // Here the folder part already ends in a real backslash, so joining must not give "C:\\a.bmp"
    // with two of them.
    script.answer = {true, {"C:\\a.bmp", "C:\\b.bmp"}};
    EXPECT_EQ(OpenFileDialog(nullptr, buffer, sizeof buffer, "", "", filter, "bmp", 1, &out), 1);
    EXPECT_EQ(out, (std::vector<std::string>{"C:\\a.bmp", "C:\\b.bmp"}));

    // Cancel: 0, the buffer cleared, nothing appended.
    out.clear();
    script.answer = {false, {}};
    EXPECT_EQ(OpenFileDialog(nullptr, buffer, sizeof buffer, "", "", filter, "bmp", 0, &out), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_TRUE(out.empty());

    // A path longer than the caller's buffer is refused, never cut.
    char small[16];
    // 23 characters and a null need 24 bytes, against 16 in the buffer. The call reports 0 like a
    // cancel and leaves an empty string. The list of paths may be null.
    script.answer = {true, {"C:\\a\\very\\long\\path.bmp"}};
    EXPECT_EQ(OpenFileDialog(nullptr, small, sizeof small, "", "", filter, "bmp", 0, nullptr), 0);
    EXPECT_EQ(small[0], 0);
}

TEST(FileDialogs, SaveDialogProposesTheKeptNameOnly) {
    DialogScript script;
    char buffer[kPathBufferSize] = "Stage1.stg4_511";
    script.answer = {true, {"C:\\p\\data\\stg4\\" + kSo + ".stg4_511"}};
    // The buffer goes both ways: with a last argument of 1 its text is offered as the name, and on
    // success it receives the chosen path.
    EXPECT_EQ(SaveFileDialog(nullptr, buffer, "data\\stg4", "保存", "ステージ\0*.stg4_511\0", "stg4_511", 1), 1);
    EXPECT_EQ(script.requests.back().kind, FileDialogRequest::Save);
    EXPECT_EQ(script.requests.back().proposedName, "Stage1.stg4_511");
    EXPECT_EQ(std::string(buffer), "C:\\p\\data\\stg4\\" + kSo + ".stg4_511");
    // The buffer still holds the path from the call before, yet with 0 the proposed name is empty.
    EXPECT_EQ(SaveFileDialog(nullptr, buffer, "data\\stg4", "保存", "ステージ\0*.stg4_511\0", "stg4_511", 0), 1);
    EXPECT_EQ(script.requests.back().proposedName, "");
    script.answer = {false, {}};
    EXPECT_EQ(SaveFileDialog(nullptr, buffer, "", "", "", "", 0), 0);
}

TEST(FileDialogs, FolderBrowserStartsAtTheFullInitialFolder) {
    DialogScript script;
    char out[kPathBufferSize];
    script.answer = {true, {"C:\\bmp\\" + kSo}};
    EXPECT_EQ(BrowseFolder(nullptr, out, "bmp", "フォルダ"), 1);
    EXPECT_EQ(std::string(out), "C:\\bmp\\" + kSo);
    // This test has no folder of its own, so the expected start is worked out from whatever the
    // current folder is.
    std::string start = "bmp";
    MakeFullPath(start);
    EXPECT_EQ(script.requests.back().initialFolder, start);
    EXPECT_EQ(script.requests.back().kind, FileDialogRequest::Folder);
}

TEST(FileDialogs, SaveDialogNeverDemandsAnExistingFile) {
    // With this flag the dialog would refuse the name of a file still to be made.
    EXPECT_EQ(SaveFileDialogFlags() & OFN_FILEMUSTEXIST, 0u);
    EXPECT_EQ(SaveFileDialogFlags() & OFN_ALLOWMULTISELECT, 0u);
    EXPECT_NE(SaveFileDialogFlags() & OFN_OVERWRITEPROMPT, 0u);
    EXPECT_NE(OpenFileDialogFlags(0) & OFN_FILEMUSTEXIST, 0u);
    EXPECT_NE(OpenFileDialogFlags(1) & OFN_ALLOWMULTISELECT, 0u);
    // Asks the dialog to restore the current folder, which relative paths are resolved against.
    EXPECT_NE(OpenFileDialogFlags(1) & OFN_NOCHANGEDIR, 0u);
}

// The real save dialog: the user types the name of a file that does not exist yet.
TEST_F(WinPaths, RealSaveDialogAcceptsANewName) {
    // Shared by both threads: the user thread sets it once it has typed, the main thread once the
    // dialog has returned. Either one ends the search loop.
    std::atomic<bool> typed{false};
    // SaveFileDialog blocks its caller until the dialog closes, so the typing has to come from a
    // second thread.
    std::thread user([&] {
        for (DWORD start = GetTickCount(); !typed && GetTickCount() - start < vxtest::Scaled(10000);) {
            Sleep(25);
            // "#32770" is the window class of Windows dialogs. The title must match the one passed
            // to SaveFileDialog below.
            HWND dialog = FindWindowA("#32770", "新しいファイルの保存");
            if (!dialog || !IsWindowVisible(dialog)) continue;
            // The file-name box: the first edit field of the dialog that accepts text.
            HWND edit = nullptr;
            EnumChildWindows(
                dialog,
                [](HWND child, LPARAM found) -> BOOL {
                    char cls[32] = {0};
                    GetClassNameA(child, cls, sizeof cls);
                    if (lstrcmpiA(cls, "Edit") == 0 && IsWindowVisible(child)) {
                        *reinterpret_cast<HWND*>(found) = child;
                        // FALSE stops the enumeration, which keeps the first visible edit field.
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&edit));
            if (!edit) continue;
            Sleep(100);
            SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>((kSo + "新規.dat").c_str()));
            // Posted, not sent: if OK opens a message box, a sent message would not return until
            // someone closed it.
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            typed = true;
            // A dialog that refuses the name stays open (behind a message box): give up on it,
            // so the test fails instead of waiting for a person.
            for (DWORD t = GetTickCount(); IsWindow(dialog) && GetTickCount() - t < vxtest::Scaled(3000);) Sleep(25);
            if (IsWindow(dialog)) {
                HWND box;
                // Searches top-level windows from the front, answering OK to each dialog that lies
                // before the save dialog.
                while ((box = FindWindowExA(nullptr, nullptr, "#32770", nullptr)) && box != dialog) {
                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                    Sleep(200);
                    // The same box is still in front after 200 ms, so it did not react. Without
                    // this exit the loop could go on forever.
                    if (FindWindowExA(nullptr, nullptr, "#32770", nullptr) == box) break;
                }
                // Cancelling makes SaveFileDialog return, so the checks on its result fail and the
                // test ends.
                PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            }
        }
    });
    char buffer[kPathBufferSize] = {0};
    int result = SaveFileDialog(nullptr, buffer, root_.c_str(), "新しいファイルの保存", "データ\0*.dat\0", "dat", 0);
    // If the dialog came back without being typed into, this ends the search early. Otherwise the
    // join would wait out the scaled ten seconds.
    typed = true;
    user.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::string(buffer), root_ + "\\" + kSo + "新規.dat");
    EXPECT_FALSE(PathExistsOnDisk(buffer)) << "the dialog only names the file";
}

}  // namespace
