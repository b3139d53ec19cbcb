// The system settings sheet and the project options sheet in-process under Wine, opened through
// the main window's commands as the user's menu choice opens them, over the editing-window
// fixture. Helpers drive the pages with the messages a user's clicks and typing give, answer the
// message boxes and file dialogs, and read the files the sheets write.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/core/delete_and_null.h"
#include "common/win/file_dialogs.h"
#include "common/win/mci_player.h"
#include "common/win/paths.h"
#include "project_editors/project_options/prj_option_pages.h"
#include "project_editors/project_options/prj_option_sheet.h"
#include "project_editors/system/system_pages.h"
#include "project_editors/system/system_sheet.h"
#include "resources/resource.h"
#include "shell/project_loading.h"
#include "tests/common/real_box.h"
#include "tests/common/screenshot.h"
#include "tests/stage_editor/editor_fixture.h"
#include "tests/common/time_factor.h"

namespace vxtest {

constexpr int kApplyButton = 0x3021;  // the sheet's 適用

inline std::string BuildTreePath(std::string p) {
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}
// A piece of music that plays (the sound tests' tone) and a sound effect that plays.
inline std::string PlayableMusic() { return BuildTreePath(VX_SOUND_MEDIA_DIR) + "\\tone.ogg"; }

// A path the program made relative, with or without the leading ".\\" the system gives it.
inline std::string WithoutDotSlash(std::string path) { return path.rfind(".\\", 0) == 0 ? path.substr(2) : path; }

inline std::string FileBytes(const std::string& path) {
    std::string bytes;
    ReadFile(path, &bytes);
    return bytes;
}

// Answers every open-file dialog with one path (or a cancel) and keeps the requests.
struct FileDialogAnswers {
    std::vector<FileDialogRequest> requests;
    std::string path;
    bool chosen = true;
    FileDialogAnswers() {
        SetFileDialogHandler([this](const FileDialogRequest& r) {
            requests.push_back(r);
            FileDialogAnswer a;
            a.chosen = chosen;
            if (chosen) a.paths.push_back(path);
            return a;
        });
    }
    ~FileDialogAnswers() { SetFileDialogHandler(nullptr); }
};

// The main loop's message step until nothing but the caret's blink timer (WM_SYSTIMER, which an
// edit with the focus posts all the time) has come for 30 ms, or 3 s (grown by the time factor)
// have passed.
inline void PumpSheets() {
    DWORD start = GetTickCount(), last = start;
    MSG msg;
    for (;;) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != 0x0118) last = GetTickCount();
            if (msg.message == WM_QUIT) continue;
            if (WindowManager.PreTranslate(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        const DWORD now = GetTickCount();
        if (now - last >= 30 || now - start >= vxtest::Scaled(3000)) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

class SettingsSheetTest : public EditorWindowTest {
protected:
    void SetUp() override {
        static char ogg[1][kOggPathSize];
        static char midi[1][kMidiPathSize];
        if (!BgmManager.IsInitialised()) {
            SetDllDirectoryA(BuildTreePath(VX_BIN_DIR).c_str());
            ASSERT_EQ(BgmManager.Init(1, ogg, midi, 1), 1);
        }
        if (!MciPlayer.IsInitialised()) MciPlayer.Init();
        SetFileDialogHandler(nullptr);
        SetGlobalDataContext();
        Database.SetDefaults();
        System.SetDefaults();
        PrjOption.SetDefaults();
        ASSERT_EQ(System.Save(Names.system[0].c_str()), 1);
        ASSERT_EQ(PrjOption.Save(Names.prjOption[0].c_str()), 1);
        OpenSample();
    }
    void TearDown() override {
        SetFileDialogHandler(nullptr);
        BgmManager.Stop();
        if (editor()) {
            DeleteAndNull(editor()->m_lpSystem);
            DeleteAndNull(editor()->m_lpPrjOption);
            PumpSheets();
        }
        EditorWindowTest::TearDown();
    }

    cSystemSheet* systemSheet() const { return editor() ? editor()->m_lpSystem : nullptr; }
    cPrjOptionSheet* optionSheet() const { return editor() ? editor()->m_lpPrjOption : nullptr; }

    // The main window's menu commands.
    cSystemSheet* OpenSystem() {
        SendMessageA(hwnd(), WM_COMMAND, ID_SYSTEM, 0);
        PumpSheets();
        return systemSheet();
    }
    cPrjOptionSheet* OpenOptions() {
        SendMessageA(hwnd(), WM_COMMAND, ID_PRJ_OPTION, 0);
        PumpSheets();
        return optionSheet();
    }

    static void SelectTab(HWND sheet, int tab) {
        SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        PumpSheets();
    }
    // A click on a sheet button: IDOK, IDCANCEL or kApplyButton.
    static void PressSheet(HWND sheet, int id) {
        SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(sheet, id)));
        PumpSheets();
    }
    static void CloseBox(HWND sheet) {
        SendMessageA(sheet, WM_SYSCOMMAND, SC_CLOSE, 0);
        PumpSheets();
    }
    static bool ApplyEnabled(HWND sheet) { return IsWindowEnabled(GetDlgItem(sheet, kApplyButton)) != 0; }
    // OK while the file cannot be written: one error box saying `want`, and the sheet stays open
    // with 適用 enabled. OK once more shows the real box, whose picture goes to `shot`.
    static void ExpectOkRefused(HWND sheet, const std::string& want, const std::string& shot) {
        {
            BoxRecorder boxes;
            PressSheet(sheet, IDOK);
            ASSERT_EQ(boxes.calls.size(), 1u);
            EXPECT_EQ(boxes.calls[0].text, want);
            EXPECT_EQ(boxes.calls[0].caption, "エラー");
        }
        ASSERT_TRUE(IsWindow(sheet));
        EXPECT_TRUE(ApplyEnabled(sheet));
        const std::vector<RealBoxSeen> shown =
            ShowRealBoxes([&] { PressSheet(sheet, IDOK); }, [&](HWND box) { SaveScreenshot(box, shot); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, want);
    }
    // Takes back the enabled 適用 (as after an apply), so the next command shows whether it
    // enables it again.
    static void ResetApply(HWND sheet, cDialog* page) {
        SendMessageA(sheet, PSM_UNCHANGED, reinterpret_cast<WPARAM>(page->m_hWnd), 0);
    }

    static HWND Item(cDialog* page, int id) { return GetDlgItem(page->m_hWnd, id); }
    static void Command(cDialog* page, int id, int code) {
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(page, id)));
    }
    static void Click(cDialog* page, int id) { Command(page, id, BN_CLICKED); }
    // Types into an edit as the user would: the edit reports the change itself.
    static void Type(cDialog* page, int id, const char* text) { SetDlgItemTextA(page->m_hWnd, id, text); }
    static void Tick(cDialog* page, int id, bool on) {
        SendMessageA(Item(page, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        Click(page, id);
    }
    static void Choose(cDialog* page, int id, int position) {
        SendMessageA(Item(page, id), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        Command(page, id, CBN_SELCHANGE);
    }
    static std::string Text(cDialog* page, int id) { return GetWindowString(Item(page, id)); }
    static bool Enabled(cDialog* page, int id) { return IsWindowEnabled(Item(page, id)) != 0; }
    static bool Ticked(cDialog* page, int id) { return IsDlgButtonChecked(page->m_hWnd, id) == BST_CHECKED; }
    static int Selected(cDialog* page, int id) {
        return static_cast<int>(SendMessageA(Item(page, id), CB_GETCURSEL, 0, 0));
    }
    static std::string ComboRow(cDialog* page, int id, int row) {
        char text[512] = "";
        SendMessageA(Item(page, id), CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The sheet as the screen shows it, once it has painted. The sheet is moved to the top of the
    // screen first; a sheet taller than the test screen (1280 x 800) is taken as far as it shows.
    static void Shot(HWND sheet, const std::string& name) {
        SetWindowPos(sheet, HWND_TOP, 20, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        RedrawWindow(sheet, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpSheets();
        RECT r;
        ASSERT_TRUE(GetWindowRect(sheet, &r));
        const int bottom = std::min<int>(r.bottom, GetSystemMetrics(SM_CYSCREEN));
        const int right = std::min<int>(r.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_TRUE(SaveScreenRect(r.left, r.top, right - r.left, bottom - r.top, ScreenshotDir() + "/" + name + ".bmp"));
    }
};

}  // namespace vxtest
