/*
 * Puts controls of many kinds on one dialog page, binds them to a HarnessData, and drives them
 * with real mouse and key input from a shell script. The page's constructor only fills
 * descriptors; OnInitDialog attaches them to the windows, and OnCommand and WndProc then record
 * what the tests look at. The script runs as a separate program, so the two sides meet through
 * marker files: one written here when a dialog or menu can take keys, one touched by the script at
 * its end. Messages must be pumped meanwhile, or neither the input nor the ready timer is handled.
 */
#include "harness.h"

#include <cstring>

#include "controls/input_dialogs.h"
#include "controls/page_routines.h"
#include "harness_ids.h"
#include "tests/common/taken_input.h"
#include "tests/common/xdotool.h"
#include "resources/resource.h"

namespace {

const std::string kComboNames[] = {"一番", "二番", "三番", ""};

void PictureRow(std::string* text, int, cEdPicture* record) { *text = record->m_Name; }

std::string UnixDir() { return std::string(VX_TEST_BINARY_DIR) + "/tests/controls"; }
std::string MarkerUnix() { return UnixDir() + "/input_done.marker"; }
// The shell and the Win32 calls name the same file differently: /tmp/a.marker becomes
// Z:\tmp\a.marker.
std::string WindowsPath(const std::string& unix) {
    std::string p = "Z:" + unix;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}
std::string MarkerWindows() { return WindowsPath(MarkerUnix()); }
std::string ReadyUnix() { return UnixDir() + "/dialog_ready.marker"; }

// The buffer holds 15 characters and the terminator, enough for the system class names compared
// here; a longer class name is cut and would not match in full.
bool HasClass(HWND hwnd, const char* name) {
    char cls[16] = {0};
    return GetClassNameA(hwnd, cls, sizeof cls) && strcmp(cls, name) == 0;
}

BOOL CALLBACK FindShownMenu(HWND hwnd, LPARAM found) {
    if (!IsWindowVisible(hwnd) || !HasClass(hwnd, "#32768")) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    // FALSE ends the enumeration at the first shown menu; TRUE above moves on to the next window.
    return FALSE;
}

// Until a popup menu of the test is shown, or a dialog of the test other than the window that was
// in front when the script started is the foreground window with the keyboard focus on one of its
// controls: then the ready marker tells the script that its keys will reach that menu or control.
HWND g_FrontAtStart = nullptr;
UINT_PTR g_ReadyTimer = 0;
// Runs from whichever message loop on this thread dispatches the timer, including a popup menu's
// own loop, so it still works while PumpUntil is blocked inside a handler.
void CALLBACK CheckFrontReady(HWND, UINT, UINT_PTR, DWORD) {
    HWND front = GetForegroundWindow();
    HWND focus = GetFocus();
    bool dialog = front && front != g_FrontAtStart && IsWindowVisible(front) && HasClass(front, "#32770") &&
                  GetWindowThreadProcessId(front, nullptr) == GetCurrentThreadId() && focus &&
                  (focus == front || IsChild(front, focus));
    bool menu = false;
    if (!dialog) EnumThreadWindows(GetCurrentThreadId(), FindShownMenu, reinterpret_cast<LPARAM>(&menu));
    if (!dialog && !menu) return;
    // One signal per StartInput: the timer stops before the marker is written.
    KillTimer(nullptr, g_ReadyTimer);
    g_ReadyTimer = 0;
    // The file stays empty, since the script tests only that it exists.
    HANDLE f = CreateFileA(WindowsPath(ReadyUnix()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
}

}  // namespace

// The descriptors are given addresses inside data and inside the page's own edit buffers, so data
// must outlive the page. Each collection is resized before its entries are filled.
cHarnessPage::cHarnessPage(cWindow* parent, cWindowManager* manager, HarnessData* data)
    : cDialog(IDD_CONTROLS_HARNESS, parent, kWindowKindDialog, manager), m_lpData(data) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
    m_Ints.Resize(1, cCtrlEditValEntry<int>());
    m_Ints.At(0).m_Desc.Init(IDC_H_INT, &data->iv, 1, 100, IDC_H_INT_SPIN, 1);
    m_Doubles.Resize(1, cCtrlEditValEntry<double>());
    m_Doubles.At(0).m_Desc.Init(IDC_H_DOUBLE, &data->dv, 0.0, 10.0, IDC_H_DOUBLE_SPIN, 0.25);
    m_Chars.Resize(1, cCtrlEditValEntry<char>());
    m_Chars.At(0).m_Desc.Init(IDC_H_CHAR, &data->cv, -10, 10, IDC_H_CHAR_SPIN, 1);
    m_UChars.Resize(1, cCtrlEditValEntry<unsigned char>());
    m_UChars.At(0).m_Desc.Init(IDC_H_UCHAR, &data->uv, 0, 255, IDC_H_UCHAR_SPIN, 1);
    m_Combos.Resize(1, cCtrlComboEntry<short>());
    m_Combos.At(0).m_Desc.Init(IDC_H_COMBO, &data->sv, kComboNames, 1);
    m_Checks.Resize(1, cCtrlCheckEntry<int>());
    m_Checks.At(0).m_Desc.Init(IDC_H_CHECK, &data->check);
    m_Texts.Resize(2, cCtrlEditEntry());
    m_Texts.At(0).m_Desc.Init(IDC_H_TEXT, &m_Edit.m_Name, 12, 1);  // the list's edit buffer
    cCtrlEditDesc& memo = m_Texts.At(1).m_Desc;
    memo.id = IDC_H_MEMO;
    memo.text = &data->memo;
    memo.bufferSize = 100;
    memo.charsPerLine = 10;
    memo.lines = 3;
    m_Tracks.Resize(1, cCtrlTrackbarEntry());
    m_Tracks.At(0).m_Desc.Init(IDC_H_TRACK, &data->track, 0, 100, 10, 1, IDC_H_TRACK_EDIT);
    m_Buttons.Resize(1, cCtrlButtonEntry());
    m_Buttons.At(0).m_Desc.Init(IDC_H_COUNT);
    m_Bitmaps.Resize(2, cCtrlBitmapEntry());
    m_Bitmaps.At(0).m_Desc.Init(IDC_H_PREVIEW, 32, 32);
    m_Bitmaps.At(1).m_Desc.Init(IDC_H_PREVIEW_FIT, 0, 0);
    m_Scrolls.Resize(1, cCtrlScrollEntry());
    m_Scrolls.At(0).m_Desc.Init(IDC_H_SCROLL, nullptr, SB_HORZ, 0, 0, 0, 0);  // an empty range
    m_List.m_Desc.Init(IDC_H_LIST, &data->pictures, &m_Work, &m_Edit, 0, &PictureRow, 1, 1, 999, 1, 1, 0);
    // As a database page has it: several rows selectable, numbered, record 0 reserved, end row.
    m_List2.m_Desc.Init(IDC_H_LIST2, &data->sounds, &m_Work2, &m_Edit2, 1, &PictureRow, 1, 1, 999, 1, 1, 0);
}

// Attaching needs the dialog's windows, which is why it happens here. InitEditCommands follows the
// attachment of its list, and m_bReady is set only after UpdateCtrls has run.
void cHarnessPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Ints);
    AttachCtrls(m_Doubles);
    AttachCtrls(m_Chars);
    AttachCtrls(m_UChars);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Texts);
    AttachCtrls(m_Tracks);
    AttachCtrls(m_Buttons);
    AttachCtrls(m_Bitmaps);
    AttachCtrls(m_Scrolls);
    AttachList(m_List);
    m_List.m_Ctrl.InitEditCommands(IDA_LIST1_VARIABLE, IDM_LIST1_VARIABLE, 1, 1);
    AttachList(m_List2);
    m_List2.m_Ctrl.InitEditCommands(IDA_LIST2_FIXED, IDM_LIST2_FIXED, 0, 2);
    UpdateCtrls();
    m_bReady = 1;
}

void cHarnessPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A refused command goes no further, not even to the base class.
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    cCtrlList<cEdPicture>& list = m_List.m_Ctrl;
    switch (LOWORD(wParam)) {
    case IDC_H_LIST:
        if (HIWORD(wParam) == LBN_SELCHANGE) {
            list.OnSelChange();
            // The text control edits m_Edit, this list's buffer, so a new current row has to show
            // in the other controls too. The second list's buffer has no such control, hence no
            // refresh there.
            RefreshCtrlsExcept(&list);
        }
        break;
    case IDC_H_LIST2:
        if (HIWORD(wParam) == LBN_SELCHANGE) m_List2.m_Ctrl.OnSelChange();
        break;
    case IDC_H_COUNT: {
        // The work vector holds one record more than the count offered: with 6 records the dialog
        // starts at 5. If InputValue returns false, neither the list nor m_CountAnswers changes.
        int n = static_cast<int>(m_Work.Size()) - 1;
        if (InputValue(this, m_lpManager, &n, 1, 999, "データ数", &m_Buttons.At(0).m_Ctrl, 1)) {
            ++m_CountAnswers;
            list.SetCount(n);
            RefreshCtrlsExcept(&list);
        }
        break;
    }
    case IDCANCEL:
        Close(0);
        // Returns at once so that no list command or page ending is processed after Close.
        return;
    default:
        break;
    }
    // Only commands that OfferListCommands reports as taken are recorded.
    if (OfferListCommands(this, wParam)) m_ListCommands.push_back(LOWORD(wParam));
    EndPageCommand(this, wParam);
}

LRESULT cHarnessPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int result = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CONTEXTMENU) m_ContextMenus.push_back(reinterpret_cast<HWND>(wParam));
    // Tested after OnMessage, because handling the message may leave the page without a window.
    if (m_hWnd && RightClickReleased()) {
        // The second list is asked only when the first did not show its menu.
        if (!m_List.m_Ctrl.PopupAtCursor(this)) m_List2.m_Ctrl.PopupAtCursor(this);
    }
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    return result;
}

std::string cHarnessPage::Text(int id) const { return GetWindowString(Item(id)); }

// Builds a step to place inside a script. It polls every 0.05 seconds and gives up after the
// scaled 30 seconds. Its quotes are single because StartInput wraps the whole script in double
// ones.
std::string WaitForFront() {
    return "timeout " + std::to_string(vxtest::Scaled(30)) + " sh -c 'until [ -e " + ReadyUnix() +
           " ]; do sleep 0.05; done'";
}

// Both markers are deleted before the launch, since one left from an earlier run would count as an
// answer at once. The front window is also noted first, so that a dialog opened by the script can
// be told from it. A timer still running from an earlier script is replaced.
void StartInput(const std::string& script) {
    vxtest::TakenInput::Start();
    DeleteFileA(MarkerWindows().c_str());
    DeleteFileA(WindowsPath(ReadyUnix()).c_str());
    g_FrontAtStart = GetForegroundWindow();
    if (g_ReadyTimer) KillTimer(nullptr, g_ReadyTimer);
    g_ReadyTimer = SetTimer(nullptr, 0, 30, CheckFrontReady);
    // The semicolon makes touch run even if the last step failed, so the marker means the script
    // ended, not that it succeeded. The script itself must contain no unescaped double quotes.
    std::string command = "/bin/sh -c \"" + script + "; touch " + MarkerUnix() + "\"";
    vxtest::StartUnixProgram(command);
}

bool InputDone() { return GetFileAttributesA(MarkerWindows().c_str()) != INVALID_FILE_ATTRIBUTES; }

// Empties the queue before each test of pred, so the condition sees the effect of messages already
// waiting. A message taken by PreTranslate is not dispatched again, and manager may be null. The
// time limit is looked at only between rounds, so a handler with its own loop can overrun it.
bool PumpUntil(cWindowManager* manager, const std::function<bool()>& pred, int ms) {
    DWORD end = GetTickCount() + static_cast<DWORD>(vxtest::Scaled(static_cast<unsigned long>(ms)));
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (manager && manager->PreTranslate(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (pred()) return true;
        // The signed difference survives the tick counter's wrap: with end at 16 and the counter
        // still 16 below the wrap, it is -32, so waiting continues.
        if (static_cast<int>(GetTickCount() - end) >= 0) return pred();
        Sleep(5);
    }
}

void Pump(cWindowManager* manager, int ms) {
    // A condition that is never true makes this run for the full scaled time.
    PumpUntil(manager, [] { return false; }, ms);
}

// False means the time ran out; the script may then still be running.
bool RunInput(cWindowManager* manager, const std::string& script) {
    StartInput(script);
    return PumpUntil(manager, InputDone, 40000);  // longer than a WaitForFront step waits
}

std::string ClickAtPoint(int x, int y, int button) {
    return "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " + std::to_string(button);
}

// Aims at the window's centre in screen coordinates: edges 100 and 180 give x = 140. The position
// is fixed when the string is built, so a window moved later is missed.
std::string ClickAt(HWND hwnd, int button) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return ClickAtPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2, button);
}
