#include "shell/startup.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <string>

#include "common/core/record_io.h"
#include "common/core/report_log.h"
#include "common/win/app_handles.h"
#include "common/win/dialog.h"
#include "common/win/frame_timing.h"
#include "common/win/keyboard_hook.h"
#include "common/win/mci_player.h"
#include "common/win/message_box.h"
#include "common/win/paths.h"
#include "common/win/property_sheet.h"
#include "common/win/system_report.h"
#include "common/win/window_hold.h"
#include "data/flow_names.h"
#include "entry_editors/entry_data_window.h"
#include "flow_editors/logic/expr_checker.h"
#include "project_editors/database/database_sheet.h"
#include "project_editors/world_map/world_map_wnd.h"
#include "resources/resource.h"
#include "shell/globals.h"
#include "shell/project_loading.h"
#include "shell/row_texts.h"
#include "stage_editor/palette_window.h"
#include "stage_editor/stage_edit_window.h"

extern int g_QuitCode;

namespace {

const char kVersionText[] = "511";
const char kFrameClass[] = "Verdanix4";

// The music manager's slot tables (one slot), written by its SetSlot for every preview.
char g_BgmOggSlots[1][kOggPathSize] = {"bgm\\Free.ogg"};
char g_BgmMidiSlots[1][kMidiPathSize] = {"bgm\\Free.mid"};

bool RegisterFrameClass() {
    WNDCLASSEXA wc;
    ZeroMemory(&wc, sizeof wc);
    wc.cbSize = sizeof wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
    wc.lpfnWndProc = FrameWndProc;
    wc.hInstance = g_Instance;
    wc.hIcon = LoadIconA(g_Instance, MAKEINTRESOURCEA(IDI_APP));
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = kFrameClass;
    return RegisterClassExA(&wc) != 0;
}

// The frame wait of the idle step: one pass every 16 ms while an animation page of the
// database sheet is in front.
bool AnimationPageInFront() {
    if (!g_CurrentEditor || !g_CurrentEditor->m_lpDatabase) return false;
    int page = g_CurrentEditor->m_lpDatabase->GetCurPage();
    return page == 0 || page == 1;
}

void MessageLoop() {
    MSG msg;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            if (WindowManager.PreTranslate(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (g_bActive) {
            IdleStep();
        } else {
            WaitMessage();
        }
    }
    g_QuitCode = static_cast<int>(msg.wParam);
}

}  // namespace

int g_QuitCode = 0;

bool StartUp() {
    SetDataVersion(511, 0);  // files are written at 511; carriage returns in strings are kept
    InitScrollAxisTable();
    CodeChecker().SetReporter([](const std::string& message) { ErrorMessagef("%s", message.c_str()); });
    InstallRowTexts();
    InstallRowEditors();
    if (!EnsureProjectData(g_MainWnd)) return false;
    CreateProjectFolders();

    // Music previews (a missing Vox.dll has been reported and leaves the manager inert) and the
    // sound-effect device.
    BgmManager.Init(1, g_BgmOggSlots, g_BgmMidiSlots, 1);
    MciPlayer.Init();
    const char* const waveElements[] = {"wave\\free.wav", nullptr};
    if (!MciPlayer.Open("waveaudio", waveElements)) return false;

    LoadEditConfig();  // a failure keeps the defaults; the bar heights follow the settings
    if (!StartUpProject()) return false;  // the records, the pictures and the last stage

    InitCommonControls();

    // The project may have taken a while to load: when the author went to another program
    // meanwhile (not the one the editor was started from), the windows show behind it.
    cOpenInBackground background(AuthorInOtherProgram());

    // The frame: 1 x 1 and far outside every screen; it is the task-bar button and message target.
    Frame.SetLayout(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0);
    HWND frame = CreateWindowExA(0, kFrameClass, kFrameClass, 0, 9999, 9999, Frame.m_WindowRect.right,
                                 Frame.m_WindowRect.bottom, nullptr, nullptr, g_Instance, nullptr);
    if (!frame) {
        OutOfMemory();
        return false;
    }
    g_MainWnd = frame;
    Frame.m_hWnd = frame;
    ShowWindow(frame, ShowCommandNow(SW_SHOW));
    UpdateWindow(frame);
    Frame.Init(0, nullptr, &WindowManager);
    Frame.CreateEditor();
    g_CurrentEditor = Frame.m_lpEditor;
    if (g_CurrentEditor) {
        g_CurrentEditor->CreatePaletteWindows();
        GiveKeysTo(g_CurrentEditor->m_hWnd);
    }
    g_bStarted = true;
    SetStartedFrom(nullptr);
    return true;
}

int IdleStep() {
    if (!g_CurrentEditor) return 1;
    // With an animation page in front, one pass every 16 ms (sleeping between polls). Otherwise
    // the pass runs at once and the wait for a message comes after it: the message just handled
    // (a right button released, say) is answered now, not when the next message happens to come.
    if (AnimationPageInFront()) PaceFrame(60);
    RECT desk;
    if (g_bActive && GetClientRect(GetDesktopWindow(), &desk) && desk.right == 640 && desk.bottom == 480) {
        g_bActive = 0;
        return 1;
    }
    if (g_bFocusRestore) {
        g_bFocusRestore = 0;
        if (g_FrontEditor == 0 && g_CurrentEditor->m_hWnd)
            GiveKeysTo(g_CurrentEditor->m_hWnd);
        else if (g_FrontEditor == 1 && g_CurrentEditor->m_lpWorldMap && g_CurrentEditor->m_lpWorldMap->m_hWnd)
            GiveKeysTo(g_CurrentEditor->m_lpWorldMap->m_hWnd);
    }
    g_Fps = CountFps();
    ++g_IdleCount;
    WindowManager.IdleAll();
    // The open entry data windows redraw their pages, then the database previews tick, then the
    // palette windows redraw, so their pictures follow every change at once.
    cPaletteWindow* const* palettes = g_CurrentEditor->m_lpPalettes;
    for (int slot : {kStageBlockPalette, kStageCharaPalette, kStageItemPalette, kCommonBlockPalette,
                     kCommonCharaPalette, kCommonItemPalette}) {
        if (palettes[slot] && palettes[slot]->DataWindow()) palettes[slot]->DataWindow()->DrawCurPage();
    }
    if (g_CurrentEditor->m_lpDatabase) g_CurrentEditor->m_lpDatabase->Update(1);
    for (int slot : {kStageBlockPalette, kCommonBlockPalette, kStageCharaPalette, kCommonCharaPalette,
                     kStageItemPalette, kCommonItemPalette}) {
        if (palettes[slot]) palettes[slot]->Draw();
    }
    if (!AnimationPageInFront()) WaitMessage();
    return 1;
}

void ShutDown() {
    timeEndPeriod(1);
    if (g_bStarted) SaveEditConfig();  // the last stage is the one open now (or none)
    SaveVarNames();
    MciPlayer.Shutdown();
    BgmManager.Shutdown();
    RemoveKeyboardHook();
}

int RunEditor(HINSTANCE instance) {
    SetStartedFrom(GetForegroundWindow());
    timeBeginPeriod(1);
    StartClock();
    SetScrollBarIds(1008, 1009);
    TraceSetup(0, "EC_Editor.txt");

    std::string reportPath = "Report_Editor.txt";
    MakeFullPath(reportPath);
    if (!ReportOpen(reportPath.c_str())) return 0;
    ReportPrintf("App : ver %s", kVersionText);
    WriteSystemReport();

    HANDLE mutex = CreateMutexA(nullptr, FALSE, "エディター");
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        MessageBoxRouted(nullptr, "既に起動しています", "二重起動", MB_OK);
        if (mutex) {
            ReleaseMutex(mutex);
            CloseHandle(mutex);
        }
        return 0;
    }

    g_Instance = instance;
    InstallIndexFailAction();
    if (!RegisterFrameClass() || !StartUp()) {
        if (mutex) CloseHandle(mutex);
        return 0;
    }
    MessageLoop();
    ShutDown();
    if (mutex) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
    return g_QuitCode;
}
