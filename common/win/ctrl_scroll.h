// cCtrlScroll: a scroll bar, either a SCROLLBAR dialog item of its own or the bar built into
// another window. Every dialog owns two, the bars of its view (items HScrollId and VScrollId);
// pages may attach more. It keeps the range and page it was given, reads and moves the position
// and keeps the right button from opening the system's scroll-bar menu.
#pragma once

#include <windows.h>

#include "common/win/ctrl.h"

struct cCtrlScrollDesc {
    unsigned id = 0;
    HWND* target = nullptr;  // null: the item itself is the bar
    int bar = SB_HORZ;       // SB_HORZ or SB_VERT, with a target window
    int min = 0;
    int max = 0;
    int page = 0;
    int redraw = 0;
    void Init(unsigned id, HWND* target, int bar, int min, int max, int page, int redraw);
};

class cCtrlScroll : public cCtrl {
public:
    cCtrlScroll() : cCtrl(kCtrlScroll) {}
    cCtrlScroll(const cCtrlScroll& o) = default;
    // A bar still subclassed gets its own procedure back, so no message reaches a deleted control.
    ~cCtrlScroll() override;

    void Attach(cDialog* page, const cCtrlScrollDesc& desc);
    int GetPos() const;
    void SetPos(int pos);
    void SetRange(int min, int max);
    void SetPage(int page);
    // Moves the position by delta and returns the position the bar then reports (limited to
    // the range by the system).
    int ScrollBy(int delta);

    HWND* m_lpTarget = nullptr;
    int m_Bar = SB_HORZ;
    int m_Min = 0;
    int m_Max = 0;
    int m_Page = 0;
    int m_bRedraw = 0;

private:
    HWND BarWindow() const;
    int BarKind() const;
    void Unsubclass();
    static LRESULT CALLBACK ScrollProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

struct cCtrlScrollEntry {
    cCtrlScroll m_Ctrl;
    cCtrlScrollDesc m_Desc;
};
