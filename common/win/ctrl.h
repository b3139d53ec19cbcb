// cCtrl: the base of the data-bound controls. A control wraps one dialog item, knows its kind by
// a type code and moves data between the item and the program only through DataToCtrl and
// CtrlToData. cDialog keeps the attached controls in a list and routes commands, notifications,
// keys and scrolling to them through the virtual operations below, in this order. The kinds
// themselves (edits, lists, combo boxes, ...) derive from it.
#pragma once

#include <windows.h>

#include <string>

#include "common/core/str_format.h"

class cDialog;

// The kinds of control. Code 6 is not used.
enum ControlTypeCode {
    kCtrlLabel = 0,
    kCtrlButton = 1,
    kCtrlEditVal = 2,
    kCtrlEdit = 3,
    kCtrlBitmap = 4,
    kCtrlCheck = 5,
    kCtrlCombo = 7,
    kCtrlList = 8,
    kCtrlSpin = 9,
    kCtrlTrackbar = 10,
    kCtrlScroll = 11,
};

class cCtrl {
public:
    explicit cCtrl(int typeCode = kCtrlLabel);
    virtual ~cCtrl();

    // The virtual operations, in this order.
    virtual BOOL Enable(int flag);                       // EnableWindow
    virtual void DataToCtrl();                           // data -> window
    virtual void CtrlToData();                           // window -> data
    virtual void OnChange();                             // EN_UPDATE, CBN_SELCHANGE, LBN_SELCHANGE
    virtual int OnNotify(WPARAM id, NMHDR* header);      // WM_NOTIFY; non-zero: handled
    virtual int OnScroll(WPARAM request, LPARAM bar);    // WM_HSCROLL / WM_VSCROLL; non-zero: handled
    virtual void Reserved();
    virtual void RestoreSelection();                     // lists: selection back, redraw on
    virtual void OnKillFocus();                          // EN_KILLFOCUS, LBN_KILLFOCUS
    virtual void BeforeUpdate();                         // every list, after each command
    virtual void OnKeyDown(WPARAM key, LPARAM keyData, int ctrlHeld);  // dialogs that are not modeless

    // Binds the control to the page's item with this id (low 16 bits) and records its position.
    void Attach(cDialog* parent, unsigned id);
    void UpdatePos();
    BOOL Resize(int cx, int cy);
    // Moves the window to (x, y) of the parent's client area, keeping its size.
    BOOL MoveTo(int x, int y);
    // The point lies in the window rectangle, edges included.
    bool HitTest(POINT screen) const;
    BOOL SetItemText(const std::string& text);
    void Show(int flag);
    void RemoveStyle(DWORD bits);
    bool HasStyle(DWORD bits) const;
    bool IsEnabled() const { return !HasStyle(WS_DISABLED); }

    // Window text.
    void SetText(const char* text);
    // Formats and appends the result to the control's current text (row labels carry their
    // default values after the text of the template this way).
    void SetTextf(const char* format, ...) VX_PRINTF(2, 3);
    // Sets the whole text.
    void SetTextString(const char* text);
    // The whole window text, however long.
    void GetText(std::string& out) const;

    HWND m_hWnd = nullptr;
    WNDPROC m_SavedProc = nullptr;
    cDialog* m_lpParent = nullptr;
    HWND m_hParent = nullptr;
    int m_Type = kCtrlLabel;
    unsigned short m_Id = 0;
    HMENU m_hPopupMenu = nullptr;
    int m_ScreenLeft = 0;
    int m_ScreenTop = 0;
    int m_Left = 0;
    int m_Top = 0;
    int m_bBusy = 0;
    std::string m_ToolTip;  // emptied by Attach
};

// The whole text of any window, however long.
std::string GetWindowString(HWND hwnd);
