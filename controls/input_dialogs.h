// The small windows every editor uses: a modal dialog asking for one integer (dialog 101), a
// modal dialog asking for one line of text (102), and a modeless message window without buttons
// shown with the wait cursor while a long operation runs (132). Each is opened through one free
// function; at most one window of each kind exists at a time.
#pragma once

#include <windows.h>

#include <string>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"

class cValueInputDialog : public cDialog {
public:
    // Placed on an anchor control (centred on it with centre 1).
    cValueInputDialog(cWindow* parent, cWindowManager* manager, int* value, int min, int max, const char* caption,
                      cCtrl* anchor, int centre);
    // With its top-left corner at a screen position.
    cValueInputDialog(cWindow* parent, cWindowManager* manager, int* value, int min, int max, const char* caption,
                      int x, int y);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    int* m_lpValue;
    std::string m_Caption;
    CheckedVector<cCtrlEditValEntry<int>> m_Edits;

private:
    void Setup(int* value, int min, int max, const char* caption);
};

class cStringInputDialog : public cDialog {
public:
    cStringInputDialog(cWindow* parent, cWindowManager* manager, std::string* text, int maxLength, int doubleByte,
                       const char* caption, cCtrl* anchor, int centre);
    cStringInputDialog(cWindow* parent, cWindowManager* manager, std::string* text, int maxLength, int doubleByte,
                       const char* caption, int x, int y);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    std::string* m_lpText;
    std::string m_Caption;
    CheckedVector<cCtrlEditEntry> m_Edits;

private:
    void Setup(std::string* text, int maxLength, int doubleByte, const char* caption);
};

class cMessageWindow : public cDialog {
public:
    cMessageWindow(cWindow* parent, cWindowManager* manager, const char* message, const char* caption,
                   cWindow* owner, int centre, int waitCursor);
    cMessageWindow(cWindow* parent, cWindowManager* manager, const char* message, const char* caption, int x, int y,
                   int waitCursor);
    cMessageWindow(cWindow* parent, cWindowManager* manager, const char* message, const char* caption,
                   cCtrl* owner, int centre, int waitCursor);
    ~cMessageWindow() override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void SetMessage();

    std::string m_Message;
    std::string m_Caption;
    CheckedVector<cCtrlLabelEntry> m_Labels;

private:
    void Setup(const char* message, const char* caption, int waitCursor);
};

// Asks for a number in [min, max]: 1 and *value set on OK, 0 and *value untouched otherwise.
int InputValue(cWindow* parent, cWindowManager* manager, int* value, int min, int max, const char* caption,
               cCtrl* anchor, int centre);
int InputValue(cWindow* parent, cWindowManager* manager, int* value, int min, int max, const char* caption, int x,
               int y);
// Asks for one line of text of at most maxLength bytes (characters with doubleByte): 1 and
// *text set on OK, 0 and *text untouched otherwise.
int InputString(cWindow* parent, cWindowManager* manager, std::string* text, int maxLength, int doubleByte,
                const char* caption, cCtrl* anchor, int centre);
int InputString(cWindow* parent, cWindowManager* manager, std::string* text, int maxLength, int doubleByte,
                const char* caption, int x, int y);
// Opens the message window (replacing one that is open) and returns at once; the other modeless
// windows are disabled until it closes.
void ShowMessageWindow(cWindow* parent, cWindowManager* manager, const char* message, const char* caption,
                       cWindow* owner, int centre, int waitCursor);
void ShowMessageWindow(cWindow* parent, cWindowManager* manager, const char* message, const char* caption, int x,
                       int y, int waitCursor);
void ShowMessageWindow(cWindow* parent, cWindowManager* manager, const char* message, const char* caption,
                       cCtrl* owner, int centre, int waitCursor);
// Closes the message window if one is open and restores the arrow cursor.
void CloseMessageWindow();
// The open instances (null when none), for the ones that need to look.
cValueInputDialog* CurrentValueInput();
cStringInputDialog* CurrentStringInput();
cMessageWindow* CurrentMessageWindow();
