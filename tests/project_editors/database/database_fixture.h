// The database window in-process under Wine, opened as the main window's command opens it, over
// the editing-window fixture with a data\database folder of its own. Helpers drive the sheet and
// its pages with the messages a user's clicks give and answer the modal windows.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/core/delete_and_null.h"
#include "common/win/file_dialogs.h"
#include "common/win/mci_player.h"
#include "controls/input_dialogs.h"
#include "data/database.h"
#include "project_editors/database/anime_pages.h"
#include "project_editors/database/database_sheet.h"
#include "project_editors/database/effect_kind_pages.h"
#include "project_editors/database/effect_page.h"
#include "project_editors/database/file_pages.h"
#include "project_editors/database/sword_type_page.h"
#include "resources/resource.h"
#include "tests/common/screenshot.h"
#include "tests/stage_editor/editor_fixture.h"

namespace vxtest {

constexpr int kApplyButton = 0x3021;  // the sheet's 適用

// Answers the next value-input window ("データ数") with a typed value, or closes it.
inline int& PendingAnswer() {
    static int value = 0;
    return value;
}
inline void AnswerValueInput(int value) {
    PendingAnswer() = value;
    SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
        cValueInputDialog* d = CurrentValueInput();
        if (!d || !d->m_hWnd || !IsWindowVisible(d->m_hWnd)) return;
        KillTimer(nullptr, id);
        SetDlgItemTextA(d->m_hWnd, IDC_INPUT_EDIT, std::to_string(PendingAnswer()).c_str());
        PostMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_INPUT_OK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(d->m_hWnd, IDC_INPUT_OK)));
    });
}

// A path of the build tree as the program sees it.
inline std::string BuildTreePath(std::string p) {
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}
// A piece of music that plays (the sound tests' tone).
inline std::string PlayableMusic() { return BuildTreePath(VX_SOUND_MEDIA_DIR) + "\\tone.ogg"; }

class DatabaseTest : public EditorWindowTest {
protected:
    void SetUp() override {
        // The music preview plays as at start-up: one channel, one slot.
        static char ogg[1][kOggPathSize];
        static char midi[1][kMidiPathSize];
        if (!BgmManager.IsInitialised()) {
            SetDllDirectoryA(BuildTreePath(VX_BIN_DIR).c_str());
            ASSERT_EQ(BgmManager.Init(1, ogg, midi, 1), 1);
        }
        if (!MciPlayer.IsInitialised()) MciPlayer.Init();
        CreateDirectoryA("data\\database", nullptr);
        SetFileDialogHandler(nullptr);
        Database.SetDefaults();
        OpenSample();
    }
    void TearDown() override {
        SetFileDialogHandler(nullptr);
        if (editor() && editor()->m_lpDatabase) {
            DeleteAndNull(editor()->m_lpDatabase);
            Pump(WindowManager);
        }
        EditorWindowTest::TearDown();
    }

    // Writes the tables as they are now to data\database (the project the sheet opens on).
    void WriteTables() { ASSERT_EQ(Database.SaveAll(), 1); }
    std::vector<std::string> ReadTables() {
        std::vector<std::string> files;
        for (int t = 0; t < kDatabaseTables; ++t) {
            std::string bytes;
            ReadFile(cEdDatabase::TablePath(cEdDatabase::kDataDir, t), &bytes);
            files.push_back(bytes);
        }
        return files;
    }

    cDatabaseSheet* Open() {
        cDatabaseSheet* s = OpenDatabaseSheet(editor());
        Pump(WindowManager);
        return s;
    }
    cDatabaseSheet* sheet() const { return editor() ? editor()->m_lpDatabase : nullptr; }
    HWND SheetWnd() const { return sheet() ? sheet()->m_hWnd : nullptr; }
    void SelectTab(int tab) {
        SendMessageA(SheetWnd(), PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        Pump(WindowManager);
    }
    // The sheet as the screen shows it, once it has painted.
    void Shot(const std::string& name) {
        Pump(WindowManager);
        SaveScreenshot(SheetWnd(), name);
    }
    bool ApplyEnabled() const { return IsWindowEnabled(GetDlgItem(SheetWnd(), kApplyButton)) != 0; }
    // A click on a sheet button: IDOK, IDCANCEL or kApplyButton.
    void PressSheet(int id) {
        SendMessageA(SheetWnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(SheetWnd(), id)));
        Pump(WindowManager);
    }
    void CloseBox() {
        SendMessageA(SheetWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump(WindowManager);
    }
    // The WM_COMMAND a control of a page sends.
    static void Command(cDialog* page, int id, int code) {
        SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(page->m_hWnd, id)));
    }
    static void Click(cDialog* page, int id) { Command(page, id, BN_CLICKED); }
    // Types into an edit as the user would: the text changes and the edit reports it.
    static void Type(cDialog* page, int id, const char* text) {
        SetDlgItemTextA(page->m_hWnd, id, text);  // the edit sends EN_UPDATE and EN_CHANGE itself
    }
    static void Tick(cDialog* page, int id, bool on) {
        SendMessageA(GetDlgItem(page->m_hWnd, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        Click(page, id);
    }
    static void ChooseCombo(cDialog* page, int id, int position) {
        SendMessageA(GetDlgItem(page->m_hWnd, id), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        Command(page, id, CBN_SELCHANGE);
    }
    // Selects exactly the rows given (as the mouse would) and reports the change.
    static void SelectRows(cDialog* page, int listId, const std::vector<int>& rows) {
        HWND list = GetDlgItem(page->m_hWnd, listId);
        SendMessageA(list, LB_SETSEL, FALSE, -1);
        for (int r : rows) SendMessageA(list, LB_SETSEL, TRUE, r);
        if (!rows.empty()) {
            SendMessageA(list, LB_SETANCHORINDEX, static_cast<WPARAM>(rows.front()), 0);
            SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(rows.back()), 0);
        }
        Command(page, listId, LBN_SELCHANGE);
    }
    static std::string Text(cDialog* page, int id) { return GetWindowString(GetDlgItem(page->m_hWnd, id)); }
    static bool Enabled(cDialog* page, int id) { return IsWindowEnabled(GetDlgItem(page->m_hWnd, id)) != 0; }
    static int Rows(cDialog* page, int listId) {
        return static_cast<int>(SendMessageA(GetDlgItem(page->m_hWnd, listId), LB_GETCOUNT, 0, 0));
    }
    static std::string Row(cDialog* page, int listId, int row) {
        HWND list = GetDlgItem(page->m_hWnd, listId);
        int len = static_cast<int>(SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0));
        if (len < 0) return "<none>";
        std::string text(static_cast<size_t>(len) + 1, '\0');
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(static_cast<size_t>(len));
        return text;
    }
};

}  // namespace vxtest
