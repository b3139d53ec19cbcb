// The file, options and test-play commands of the main editing window: open, save (over the file
// with a copy kept in data\work\ meanwhile, or under a new name), the stage palette files, the
// save questions before anything is discarded, the new-stage and options dialogs, and starting the
// game program.
#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <new>
#include <string>

#include "common/core/delete_and_null.h"
#include "common/core/record_io.h"
#include "common/win/file_dialogs.h"
#include "common/win/keyboard_hook.h"
#include "common/win/message_box.h"
#include "common/win/paths.h"
#include "common/win/save_failure.h"
#include "common/win/window_hold.h"
#include "controls/input_dialogs.h"
#include "common/win/app_handles.h"
#include "data/damaged_files.h"
#include "data/stage_file.h"
#include "resources/resource.h"
#include "shell/damaged_file_saves.h"
#include "shell/game_finder.h"
#include "shell/globals.h"
#include "shell/project_folders.h"
#include "stage_editor/new_stage_dialog.h"
#include "stage_editor/palette_window.h"
#include "stage_editor/stage_edit_window.h"
#include "stage_editor/stage_loading.h"
#include "stage_editor/stage_options_dialog.h"
#include "stage_editor/stage_save_guards.h"
#include "stage_editor/test_play_watch.h"

namespace {

const char kDriveMessage[] =
    "Verdanix4本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
    "Verdanix4における全てのデータファイルは同一ドライブに保存することを推奨します。";
const char kPaletteFilter[] = "StagePaletteFile ( *.plt4 )\0*.plt4\0";

// "stg4_511": the extension of stage files written now.
std::string CurrentStageExtension() {
    char text[32];
    wsprintfA(text, "%s_%d", StageFileExtension, CurrentVersion);
    return text;
}

// A path compared as the system sees it: absolute, without its extension.
std::string ComparablePath(const std::string& path) {
    std::string full = path;
    MakeFullPath(full);
    RemoveExtension(full);
    return full;
}

// The common palette written to data\CommonPalette.cplt4; 1 written, or read again from the file
// the start could not read (its modified flag cleared either way); 0 reported (the flag kept).
int SaveCommonPaletteFile() {
    const std::string& path = Names.commonPalette[0];
    switch (SaveAskedFor(path, [](const char* p) { return CommonPalette.Save(p); })) {
    case kAskedSaveFailed:
        ReportSaveFailure(path);
        return 0;
    case kAskedSaveRefused:
        return 0;
    case kAskedSaveReloaded:
        // The author's palette replaces the stand-in: the stage inherits from it again, and the
        // palette windows take its size.
        for (int kind = 0; kind < 3; ++kind) RefreshKindInherit(kind);
        if (g_CurrentEditor)
            for (int slot : {kCommonBlockPalette, kCommonCharaPalette, kCommonItemPalette})
                if (cPaletteWindow* palette = g_CurrentEditor->m_lpPalettes[slot]) palette->Refresh();
        break;
    default:
        break;
    }
    StageDoc.m_bCommonModified = 0;
    return 1;
}

// Applies the project option for stage files of an older version to `oldPath`, once the stage
// was written under the current version's name.
void DisposeOldVersion(const std::string& oldPath) {
    switch (PrjOption.m_OldStagePolicy) {
    case kOldStageMove: {
        std::string name = oldPath;
        StripDirectory(name);
        CreateProjectFolders();  // the old-version folder, made again when it was deleted
        MoveFileExA(oldPath.c_str(), (Names.oldVerDir + name).c_str(), MOVEFILE_COPY_ALLOWED);
        break;
    }
    case kOldStageDelete:
        DeleteFileA(oldPath.c_str());
        break;
    default:
        break;
    }
}

}  // namespace

// --- Stage files ---

int cStageEditWindow::OpenStage() {
    char buffer[MAX_PATH] = "";
    if (!OpenFileDialog(m_hWnd, buffer, MAX_PATH, "data\\stg4", "読み込むファイルの選択", StageFileFilter, "stg4_*", 0,
                        nullptr))
        return 0;
    ShowMessageWindow(this, &WindowManager, "ステージを読み込んでいます...", "ステージの読み込み",
                      static_cast<cWindow*>(this), 1, 1);
    std::string path = buffer;
    if (!MakeRelativePath(path)) ErrorMessagef("%s", kDriveMessage);
    // The load replaces the stage only when the whole file was read; a failure leaves the stage,
    // its path and its history as they were.
    const bool loaded = LoadStageThreaded(Stage, StageLoadThread, path.c_str()) != 0;
    // The author may have gone to another program while the stage loaded: it keeps the keys.
    cOpenInBackground background(OtherProgramInFront());
    if (!loaded) {
        CloseMessageWindow();
        return 0;
    }
    ResetHistory();
    StageDoc.m_bOpen = 1;
    StageDoc.m_Path = path;
    CloseMessageWindow();
    return 1;
}

int cStageEditWindow::SaveStage(int overwrite, bool* reported) {
    bool told = false;
    bool& refused = reported ? *reported : told;
    refused = false;
    if (!Stage.HasHero())
        MessageBoxOwned(m_hWnd, "まだプレイヤーが配置されていないので遊ぶことはできません！", "警告", MB_OK);
    Stage.RemoveExtraHeroes();

    const std::string extension = CurrentStageExtension();
    std::string current;
    GetExtension(current, StageDoc.m_Path);
    if (!StageDoc.m_Path.empty() && current == extension && overwrite == 1) {
        if (!StageDoc.m_bModified) return 1;
        const std::string path = StageDoc.m_Path;
        // A copy of the file stays in data\work\ while the new one is written (through a temporary
        // file that replaces the old one in one step); the damaged-file check of the next open
        // puts the copy back should the program stop in between.
        const std::string backup = StageWorkCopy(path);
        const bool hadFile = vx::PathExists(path.c_str());
        refused = true;  // every return below until the save is done has told the author why
        // Refused before anything is written: a name too long for its temporary or its copy, and
        // a read-only file (its copy would be read-only as well, and stay behind).
        if (!FitsWithTemporary(path)) {
            ReportNameTooLong(path);
            return 0;
        }
        if (hadFile && !FitsWithTemporary(backup)) {
            ReportNameTooLong(path, backup);
            return 0;
        }
        if (hadFile && vx::IsReadOnlyFile(path.c_str())) {
            ErrorMessagef("%s の保存に失敗しました！\n%s", path.c_str(), kReadOnlySaveReason);
            return 0;
        }
        ShowMessageWindow(this, &WindowManager, "ステージを保存しています...", "ステージの保存",
                          static_cast<cWindow*>(this), 1, 1);
        if (hadFile && !KeepWorkCopy(path, backup)) {
            CloseMessageWindow();
            ReportSaveFailure(path, backup, vx::WriteFailure());  // nothing written yet
            return 0;
        }
        if (!Stage.Save(path.c_str())) {
            // The file is as it was: the copy is not needed.
            if (hadFile && ExamineStageFile(path.c_str()) == kStageFileGood) DeleteFileA(backup.c_str());
            CloseMessageWindow();
            ReportSaveFailure(path, backup, vx::LastWriteFailure());
            return 0;
        }
        refused = false;
        if (hadFile && !DeleteFileA(backup.c_str())) DebugMessagef("バックアップファイルの削除に失敗しました！");
        CloseMessageWindow();
        StageDoc.m_bModified = 0;
        return 1;
    }

    // Under a name: a stage never saved, a file of another version, or "save as".
    const std::string oldPath = StageDoc.m_Path;
    std::string chosen;
    if (!oldPath.empty() && overwrite == 1) ReplaceExtension(chosen, oldPath, extension.c_str());
    // "StageFile ( *.stg4_511 )", NUL, "*.stg4_511", NUL, NUL.
    std::string filter = "StageFile ( *." + extension + " )";
    filter.push_back('\0');
    filter += "*." + extension;
    filter.push_back('\0');
    if (!SaveFileDialog(m_hWnd, chosen, "data\\stg4\\", "保存先のファイルの選択", filter.c_str(), extension.c_str(), 1))
        return 0;
    refused = true;
    // However long the name the dialog gave back, the author hears why it cannot be used.
    if (!FitsWithTemporary(chosen)) {
        ReportNameTooLong(chosen);
        return 0;
    }
    // Every later save over the file keeps its copy in data\work\ first: a name whose copy's name
    // would not fit is refused now, not at each of those saves.
    const std::string copy = StageWorkCopy(chosen);
    if (!FitsWithTemporary(copy)) {
        ReportNameTooLong(chosen, copy);
        return 0;
    }
    ShowMessageWindow(this, &WindowManager, "ステージを保存しています...", "ステージの保存",
                      static_cast<cWindow*>(this), 1, 1);
    if (!Stage.Save(chosen.c_str())) {
        CloseMessageWindow();
        ReportSaveFailure(chosen);
        return 0;
    }
    refused = false;
    const std::string written = chosen;
    if (!MakeRelativePath(chosen)) ErrorMessagef("%s", kDriveMessage);
    StageDoc.m_Path = chosen;
    // The same stage saved under the current version: the older file goes as the project says.
    // Never the file just written (a name typed with the old extension again).
    if (!oldPath.empty() && overwrite == 1) {
        const std::string oldStem = ComparablePath(oldPath), newStem = ComparablePath(written);
        std::string oldFull = oldPath, newFull = written;
        MakeFullPath(oldFull);
        MakeFullPath(newFull);
        if (SamePathText(oldStem, newStem) && !SamePathText(oldFull, newFull)) DisposeOldVersion(oldPath);
    }
    StageDoc.m_bModified = 0;
    CloseMessageWindow();
    return 1;
}

int cStageEditWindow::LoadStagePalette() {
    char buffer[MAX_PATH] = "";
    if (!OpenFileDialog(m_hWnd, buffer, MAX_PATH, "data\\plt4", "読み込むファイルの選択", kPaletteFilter, "plt4", 0,
                        nullptr))
        return 0;
    // A file that cannot be read leaves the palettes as they were.
    if (!Stage.LoadPalettes(buffer, 0)) {
        ErrorMessagef("ステージパレットファイル %s の読み込みに失敗しました！%s", buffer,
                      ReadFailureLine(vx::LastReadFailure()).c_str());
        return 0;
    }
    StageDoc.m_bModified = 0;
    return 1;
}

int cStageEditWindow::SaveStagePalette() {
    std::string chosen;
    if (!SaveFileDialog(m_hWnd, chosen, "data\\plt4\\", "保存先のファイルの選択", kPaletteFilter, "plt4", 0)) return 0;
    if (!FitsWithTemporary(chosen)) {
        ReportNameTooLong(chosen);
        return 0;
    }
    if (!Stage.SavePalettes(chosen.c_str())) {
        ReportSaveFailure(chosen);
        return 0;
    }
    return 1;
}

int cStageEditWindow::ConfirmSave() {
    if (StageDoc.m_bOpen && StageDoc.m_bModified) {
        const int answer = MessageBoxOwned(m_hWnd, "ステージが変更された可能性があります。\n保存しますか？", "保存確認",
                                           MB_YESNOCANCEL);
        if (answer == IDCANCEL) return 0;
        if (answer == IDYES) {
            // A cancelled or failed save keeps everything open.
            if (!SaveStage(1)) return 0;
            StageDoc.m_bModified = 0;
            UpdateTitle();
        }
    }
    if (StageDoc.m_bCommonModified) {
        const int answer = MessageBoxOwned(m_hWnd, "コモンパレットが変更された可能性があります。\n保存しますか？",
                                           "保存確認", MB_YESNOCANCEL);
        if (answer == IDCANCEL) return 0;
        if (answer == IDYES && !SaveCommonPaletteFile()) return 0;
    }
    return 1;
}

// --- Test play ---

namespace {

// The test-play commands that a key press gives. One press of F5 in the main window asks twice, by
// its accelerator and by the key the window takes from the keyboard hook; a click asks once.
bool AskedByKey(WPARAM command) {
    switch (LOWORD(command)) {
    case ID_SHORTCUT_F5:
    case ID_SHORTCUT_TESTPLAY:
    case ID_SHORTCUT_TESTGAME:
        return true;
    default:
        return false;
    }
}

}  // namespace

// A request by the key press that made the last request by a key is that request again: it does
// nothing. Every other request, however soon it comes, either starts the game or says why not.
void cStageEditWindow::TestPlay(int wholeGame, WPARAM command) {
    if (AskedByKey(command)) {
        const unsigned press = KeyPressCount();
        if (g_bTestPlayKeyAsked && press == g_TestPlayKeyPress) return;
        g_bTestPlayKeyAsked = 1;
        g_TestPlayKeyPress = press;
    }
    LaunchTestPlay(wholeGame);
}

int cStageEditWindow::LaunchTestPlay(int wholeGame) {
    char game[MAX_PATH] = "";
    if (!FindGameProgram(game)) {
        ErrorMessagef("ゲームプログラムが見つかりません！");
        return 0;
    }
    if (g_bTestPlayRunning) {
        ErrorMessagef("二重起動はできません！");
        return 0;
    }
    g_bTestPlayRunning = 1;
    if (StageDoc.m_bOpen) {
        if (StageDoc.m_Path.empty()) {
            ErrorMessagef("ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！");
            g_bTestPlayRunning = 0;
            return 0;
        }
        if (!Stage.HasHero()) {
            MessageBoxOwned(m_hWnd, "プレイヤーが配置されていません！", "エラー", MB_OK);
            g_bTestPlayRunning = 0;
            return 0;
        }
        bool refused = false;
        if (!SaveStage(1, &refused)) {
            // A save that failed has said why; only a name never chosen leaves the stage without
            // a file for the game.
            if (!refused) ErrorMessagef("ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！");
            g_bTestPlayRunning = 0;
            return 0;
        }
        if (!SaveCommonPaletteFile()) {
            g_bTestPlayRunning = 0;
            return 0;
        }
        StageDoc.m_bModified = 0;
        // The history's memory goes back to the system while the game runs.
        ResetHistory();
    }

    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = g_MainWnd;
    info.lpVerb = "open";
    info.lpFile = game;
    info.lpParameters = wholeGame ? nullptr : StageDoc.m_Path.c_str();
    info.nShow = SW_SHOW;
    if (!ShellExecuteExA(&info) || reinterpret_cast<INT_PTR>(info.hInstApp) <= 32) {
        g_bTestPlayRunning = 0;
        if (info.hProcess) CloseHandle(info.hProcess);
        // The history cleared for the game is set up again: editing goes on.
        if (StageDoc.m_bOpen && !StageDoc.m_Path.empty()) {
            StageDoc.SetupHistory(Stage.m_UndoLevels, Stage.m_Pitch, Stage.m_Height);
            UpdateUndoButtons();
            UpdateUndoMenu();
        }
        ErrorMessagefOwned(g_MainWnd, "ゲームプログラムが呼び出せません！");
        return 0;
    }
    // A game that ends without telling the editor still ends test play.
    ++g_TestPlaySerial;
    g_TestPlayProcessId = info.hProcess ? GetProcessId(info.hProcess) : 0;
    if (info.hProcess) WatchGameProcess(info.hProcess, g_MainWnd, g_TestPlaySerial);
    g_bActive = 0;
    return 1;
}

// --- Commands ---

void cStageEditWindow::CmdNewStage(WPARAM) {
    if (!ConfirmSave()) return;
    DeleteAndNull(m_lpNewStage);
    m_lpNewStage = new (std::nothrow) cNewStageDialog(IDD_NEW_STAGE, this, 1, &WindowManager);
    if (!m_lpNewStage) {
        OutOfMemory();
        return;
    }
    const int result = m_lpNewStage->DoModal(kOpenDisableOthers);
    DeleteAndNull(m_lpNewStage);
    if (result) Rebuild(0);
}

void cStageEditWindow::CmdOpenStage(WPARAM) {
    if (!ConfirmSave()) return;
    if (OpenStage()) Rebuild(0);
}

void cStageEditWindow::CmdSaveStage(WPARAM) {
    SaveCommonPaletteFile();
    if (SaveStage(1)) StageDoc.m_bModified = 0;
    UpdateTitle();
}

void cStageEditWindow::CmdSaveStageAs(WPARAM) {
    SaveCommonPaletteFile();
    if (SaveStage(0)) StageDoc.m_bModified = 0;
    UpdateTitle();
}

void cStageEditWindow::CmdSaveCommon(WPARAM) { SaveCommonPaletteFile(); }

void cStageEditWindow::CmdLoadStagePalette(WPARAM) {
    if (LoadStagePalette()) Rebuild(1);
}

void cStageEditWindow::CmdSaveStagePalette(WPARAM) { SaveStagePalette(); }

void cStageEditWindow::CmdStageOptions(WPARAM) {
    DeleteAndNull(m_lpStageOptions);
    m_lpStageOptions = new (std::nothrow) cStageOptionsDialog(IDD_STAGE_OPTIONS, this, 1, &WindowManager);
    if (!m_lpStageOptions) {
        OutOfMemory();
        return;
    }
    m_lpStageOptions->DoModal(kOpenDisableOthers);
    DeleteAndNull(m_lpStageOptions);
    UpdateUndoButtons();
    UpdateUndoMenu();
}

void cStageEditWindow::CmdEditOptions(WPARAM) {
    DeleteAndNull(m_lpEditOptions);
    m_lpEditOptions = new (std::nothrow) cEditOptionsDialog(IDD_EDIT_OPTIONS, this, 1, &WindowManager);
    if (!m_lpEditOptions) {
        OutOfMemory();
        return;
    }
    m_lpEditOptions->DoModal(kOpenDisableOthers);
    DeleteAndNull(m_lpEditOptions);
}

void cStageEditWindow::CmdTestPlay(WPARAM wParam) { TestPlay(0, wParam); }
void cStageEditWindow::CmdTestGame(WPARAM wParam) { TestPlay(1, wParam); }
