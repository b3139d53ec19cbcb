// The numeric edit bound to a number of type T (type code 2): char, unsigned char, short,
// unsigned short, int, unsigned int, float or double, with a range, a step, an optional up-down
// partner (cCtrlSpin, type code 9) and the filters of keys and input-method results. What the
// text means and shows is cNumericEditModel's; this class moves it between the window and data.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/win/dialog.h"
#include "controls/ctrl_edit.h"
#include "controls/logic/numeric_edit.h"

// The part of every numeric edit that does not depend on T: the subclassed window.
class cCtrlEditValBase : public cCtrlEditBase {
public:
    cCtrlEditValBase() : cCtrlEditBase(kCtrlEditVal, 1) {}
    cCtrlEditValBase(const cCtrlEditValBase& o) : cCtrlEditBase(o), m_bFloat(o.m_bFloat) {
        m_SavedProc = nullptr;  // a copy never owns the original's subclassing
    }
    ~cCtrlEditValBase() override;

    // The window procedure of every numeric edit (window property "CTRL_EDITVAL_CLASS").
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    int m_bFloat = 0;

protected:
    void Subclass();
    void Unsubclass();
    std::string WindowText() const;
    // Writes the text when it differs from what the window shows, keeping the selection.
    void ShowText(const std::string& text, bool keepSelection);
};

template <class T>
struct cCtrlSpinDesc {
    unsigned id = 0;
    HWND buddy = nullptr;
    T* value = nullptr;
    T step = T(0);
    T min = T(0);
    T max = T(0);
    int isSigned = 0;
    void Init(unsigned id_, HWND buddy_, T* value_, T step_, T min_, T max_, int signed_) {
        id = id_ & 0xFFFF;
        buddy = buddy_;
        value = value_;
        step = step_;
        min = min_;
        max = max_;
        isSigned = signed_;
    }
};

// Sends UDM_SETRANGE32 with the range as ints (values beyond int are held at its ends).
void SpinSetRange(HWND spin, long long min, long long max);

template <class T>
class cCtrlSpin : public cCtrl {
public:
    cCtrlSpin() : cCtrl(kCtrlSpin) {}
    void Attach(cDialog* page, const cCtrlSpinDesc<T>& desc) {
        cCtrl::Attach(page, desc.id);
        m_lpValue = desc.value;
        m_hBuddy = desc.buddy;
        m_Step = desc.step;
        m_Min = desc.min;
        m_Max = desc.max;
        m_bSigned = desc.isSigned;
        if (m_hWnd) SpinSetRange(m_hWnd, static_cast<long long>(m_Min), static_cast<long long>(m_Max));
    }
    void SetRange(T min, T max) {
        m_Min = min;
        m_Max = max;
        m_bSigned = min < T(0);
        if (m_hWnd) SpinSetRange(m_hWnd, static_cast<long long>(m_Min), static_cast<long long>(m_Max));
    }

    T* m_lpValue = nullptr;
    HWND m_hBuddy = nullptr;
    T m_Step = T(0);
    T m_Min = T(0);
    T m_Max = T(0);
    int m_bSigned = 0;
};

template <class T>
struct cCtrlEditValDesc {
    unsigned id = 0;
    T* value = nullptr;
    T min = T(0);
    T max = T(0);
    unsigned short spinId = 0;  // 0: no up-down
    T step = T(0);
    void Init(unsigned id_, T* value_, T min_, T max_, unsigned spinId_, T step_) {
        id = id_;
        value = value_;
        min = min_;
        max = max_;
        spinId = static_cast<unsigned short>(spinId_ & 0xFFFF);
        step = step_;
    }
};

template <class T>
class cCtrlEditVal : public cCtrlEditValBase {
public:
    cCtrlEditVal() = default;

    void Attach(cDialog* page, const cCtrlEditValDesc<T>& desc) {
        m_EditKind = 1;
        cCtrl::Attach(page, desc.id & 0xFFFF);
        RemoveStyle(ES_NUMBER);  // the control filters itself; ES_NUMBER would refuse '-' and '.'
        m_lpValue = desc.value;
        m_Model.Setup(desc.min, desc.max, desc.step);
        if (desc.spinId) {
            cCtrlSpinDesc<T> spin;
            spin.Init(desc.spinId, m_hWnd, desc.value, desc.step, desc.min, desc.max, desc.min < T(0));
            m_Spin.Attach(page, spin);
            m_Spin.RemoveStyle(UDS_SETBUDDYINT);  // the up-down never writes the text itself
        }
        m_bFloat = cNumericEditModel<T>::IsFloat() ? 1 : 0;
        Subclass();
        SetValue(m_lpValue ? *m_lpValue : T(0));
    }

    // Shows v as a settled value.
    void SetValue(T v) {
        m_Model.ClearEmpty();
        Display(v, 1);
    }
    // The value the field stands for: its text's value inside the range. While the author types,
    // the text may still show a number below the minimum (more digits may follow); what the page
    // reads and stores is already the minimum then.
    T GetValue() { return m_Model.StoreValue(WindowText()); }
    void Display(T v, int force) {
        std::string text;
        if (m_Model.Display(v, force != 0, &text)) ShowText(text, false);
    }
    void SetRange(T min, T max) {
        m_Model.SetRange(min, max);
        if (m_Spin.m_hWnd) m_Spin.SetRange(min, max);
    }
    // Shows the value again inside the range (after SetRange): the one way a page brings a field
    // into a new range. While the author is typing in the field it is shown as typing shows it, so
    // a page that renews its ranges on every keystroke neither raises the first digit of a number
    // to the minimum nor fills a field the author has just emptied; an emptied field is left
    // alone until it is left.
    void ShowInRange() {
        if (HasFocus()) {
            ShowTyped();
            return;
        }
        const T v = GetValue();
        if (!m_Model.EmptyText()) SetValue(v);
    }
    T Min() const { return m_Model.Min(); }
    T Max() const { return m_Model.Max(); }

    BOOL Enable(int flag) override {
        BOOL r = cCtrl::Enable(flag);
        if (m_Spin.m_hWnd) m_Spin.Enable(flag);
        return r;
    }
    void DataToCtrl() override { SetValue(m_lpValue ? *m_lpValue : T(0)); }
    // What is stored always lies inside the range (an emptied field included).
    void CtrlToData() override {
        if (m_lpValue && m_hWnd) *m_lpValue = m_Model.StoreValue(WindowText());
    }
    void OnChange() override {
        if (m_bBusy) {
            m_Model.GetValue(WindowText());
            return;
        }
        m_bBusy = 1;
        ShowTyped();
        m_bBusy = 0;
    }
    // Leaving the field shows the value it stores.
    void OnKillFocus() override {
        if (m_bBusy) return;
        m_bBusy = 1;
        ShowText(m_Model.Left(WindowText()), false);
        m_bBusy = 0;
    }
    int OnNotify(WPARAM id, NMHDR* header) override {
        if (!header || !m_Spin.m_hWnd || static_cast<unsigned short>(id) != m_Spin.m_Id) return 0;
        if (static_cast<int>(header->code) != static_cast<int>(UDN_DELTAPOS)) return 0;
        int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
        SetValue(m_Model.Stepped(WindowText(), delta));
        return 1;
    }

    T* m_lpValue = nullptr;
    cCtrlSpin<T> m_Spin;
    cNumericEditModel<T> m_Model;

private:
    // What a change of the text shows: the text, filtered, inside the range; while the author
    // types into the field (it has the focus), a number below the minimum stays as typed.
    void ShowTyped() {
        T v = m_Model.GetValue(WindowText());
        if (m_Model.EmptyText()) return;
        std::string shown;
        if (m_Model.Display(v, false, &shown, HasFocus())) ShowText(shown, true);
    }
    bool HasFocus() const { return m_hWnd && GetFocus() == m_hWnd; }
};

template <class T>
struct cCtrlEditValEntry {
    cCtrlEditVal<T> m_Ctrl;
    cCtrlEditValDesc<T> m_Desc;
};
