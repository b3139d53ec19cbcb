// The controls test harness: a dialog binding an int, a double, a char, an unsigned char, a
// short combo, a check box, a one-line and a multi-line text, a trackbar, a single-select record
// list with a data-count button, a multi-select record list (as on the database pages) and a
// scroll bar; the page follows the end-of-command sequence every editor page follows.
// Real input comes from xdotool (started as a Unix process from inside Wine).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "common/win/window_manager.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "controls/ctrl_trackbar.h"
#include "data/database_records.h"

struct HarnessData {
    int iv = 50;
    int iv2 = -7;  // a second int the int edit is rebound to
    double dv = 1.5;
    char cv = 0;
    unsigned char uv = 200;
    short sv = 2;
    int check = 0;
    std::string memo;
    int track = 10;
    CheckedVector<cEdPicture> pictures;
    CheckedVector<cEdPicture> sounds;  // the multi-select list's records
};

class cHarnessPage : public cDialog {
public:
    cHarnessPage(cWindow* parent, cWindowManager* manager, HarnessData* data);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }
    std::string Text(int id) const;
    cCtrlList<cEdPicture>& List() { return m_List.m_Ctrl; }
    cCtrlList<cEdPicture>& List2() { return m_List2.m_Ctrl; }

    HarnessData* m_lpData;
    CheckedVector<cCtrlEditValEntry<int>> m_Ints;
    CheckedVector<cCtrlEditValEntry<double>> m_Doubles;
    CheckedVector<cCtrlEditValEntry<char>> m_Chars;
    CheckedVector<cCtrlEditValEntry<unsigned char>> m_UChars;
    CheckedVector<cCtrlComboEntry<short>> m_Combos;
    CheckedVector<cCtrlCheckEntry<int>> m_Checks;
    CheckedVector<cCtrlEditEntry> m_Texts;
    CheckedVector<cCtrlTrackbarEntry> m_Tracks;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
    CheckedVector<cCtrlBitmapEntry> m_Bitmaps;
    CheckedVector<cCtrlScrollEntry> m_Scrolls;
    cCtrlListEntry<cEdPicture> m_List;
    CheckedVector<cEdPicture> m_Work;
    cEdPicture m_Edit;
    cCtrlListEntry<cEdPicture> m_List2;
    CheckedVector<cEdPicture> m_Work2;
    cEdPicture m_Edit2;
    std::vector<HWND> m_ContextMenus;      // the windows WM_CONTEXTMENU came from
    std::vector<unsigned> m_ListCommands;  // command ids that ran a list command
    int m_CountAnswers = 0;                // data-count dialogs confirmed
};

// Real input: the script (xdotool commands for /bin/sh) runs while the messages are pumped, until
// it has ended (false when it did not). Its end says only that the display was handed the input:
// the test then waits for what the input shows (vxtest::TakenInput records what was taken).
bool RunInput(cWindowManager* manager, const std::string& script);
// Pumps the thread's messages (through the window manager first) until pred holds or ms pass.
bool PumpUntil(cWindowManager* manager, const std::function<bool()>& pred, int ms);
void Pump(cWindowManager* manager, int ms);
// "mousemove X Y click 1" at the centre of a window, or at a point inside it.
std::string ClickAt(HWND hwnd, int button = 1);
std::string ClickAtPoint(int x, int y, int button = 1);
// Starts a script without waiting (for input into modal loops); WaitInput waits for its end.
void StartInput(const std::string& script);
// A step of a script that waits until a popup menu or a dialog that the script's earlier steps (or
// the test) opened is in front, so that the keys after it reach that menu or dialog.
std::string WaitForFront();
bool InputDone();
