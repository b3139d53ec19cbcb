// The simple kinds: the check box bound to a flag (type code 5), the push button (1) and the
// label (0), which bind nothing and let the page find an item to enable, show or relabel, and the
// preview picture (4) that a page draws into.
#pragma once

#include <windows.h>

#include "common/win/ctrl.h"
#include "common/win/surface.h"

struct cCtrlButtonDesc {
    unsigned id = 0;
    void Init(unsigned id_) { id = id_ & 0xFFFF; }
};
using cCtrlLabelDesc = cCtrlButtonDesc;

class cCtrlButton : public cCtrl {
public:
    cCtrlButton() : cCtrl(kCtrlButton) {}
    void Attach(cDialog* page, const cCtrlButtonDesc& desc) { cCtrl::Attach(page, desc.id); }
};

class cCtrlLabel : public cCtrl {
public:
    cCtrlLabel() : cCtrl(kCtrlLabel) {}
    void Attach(cDialog* page, const cCtrlLabelDesc& desc) { cCtrl::Attach(page, desc.id); }
};

struct cCtrlButtonEntry {
    cCtrlButton m_Ctrl;
    cCtrlButtonDesc m_Desc;
};
struct cCtrlLabelEntry {
    cCtrlLabel m_Ctrl;
    cCtrlLabelDesc m_Desc;
};

template <class T>
struct cCtrlCheckDesc {
    unsigned id = 0;
    T* flag = nullptr;
    void Init(unsigned id_, T* flag_) {
        id = id_ & 0xFFFF;
        flag = flag_;
    }
};

// A check box over a flag of type T (char, unsigned char or int): 0 unchecked, 1 checked,
// 2 indeterminate.
template <class T>
class cCtrlCheck : public cCtrl {
public:
    cCtrlCheck() : cCtrl(kCtrlCheck) {}
    void Attach(cDialog* page, const cCtrlCheckDesc<T>& desc) {
        cCtrl::Attach(page, desc.id);
        m_lpFlag = desc.flag;
    }
    void DataToCtrl() override {
        if (m_lpFlag) SetCheck(static_cast<int>(*m_lpFlag));
    }
    void CtrlToData() override {
        if (m_lpFlag && m_hWnd) *m_lpFlag = static_cast<T>(GetCheck());
    }
    // The state on screen, not the bound flag.
    int GetCheck() const { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)) : 0; }
    // Sets the box without touching the bound flag.
    void SetCheck(int state) {
        if (m_hWnd) SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(state), 0);
    }

    T* m_lpFlag = nullptr;
};

template <class T>
struct cCtrlCheckEntry {
    cCtrlCheck<T> m_Ctrl;
    cCtrlCheckDesc<T> m_Desc;
};

struct cCtrlBitmapDesc {
    unsigned id = 0;
    int width = 0;   // both 0: keep the item's size
    int height = 0;
    void Init(unsigned id_, int width_, int height_) {
        id = id_ & 0xFFFF;
        width = width_;
        height = height_;
    }
};

// A picture area: the page draws into the back surface (32 bits, white at first) and Present
// copies it to the window.
class cCtrlBitmap : public cCtrl {
public:
    cCtrlBitmap() : cCtrl(kCtrlBitmap) {}
    void Attach(cDialog* page, const cCtrlBitmapDesc& desc);
    // Copies the back surface to the window.
    void Present();
    cSurface& Back() { return m_Back; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    cSurface m_Back;
    int m_Width = 0;
    int m_Height = 0;
};

struct cCtrlBitmapEntry {
    cCtrlBitmap m_Ctrl;
    cCtrlBitmapDesc m_Desc;
};
