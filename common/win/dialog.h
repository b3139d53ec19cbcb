// cDialog: every dialog and property-sheet page of the editor. It is built from a dialog
// resource, owns the list of its attached data-bound controls (cCtrl) and routes commands,
// notifications, keys and scrolling to them, supplies the two scroll bars of its view, registers
// with the keyboard hook, and opens modal (DoModal) or modeless (Create).
//
// A derived dialog follows one pattern:
//   - its constructor fills the descriptors of its controls and calls SetLayout;
//   - its OnInitDialog calls cDialog::OnInitDialog, attaches its controls (AttachCtrls, AddCtrl),
//     calls UpdateCtrls and at the end sets m_bReady = 1;
//   - its OnCommand calls AcceptCommand, then cDialog::OnCommand, then handles its own ids by
//     LOWORD(wParam), and closes with Close(result);
//   - a modeless dialog's destructor calls Destroy() first.
// Any number of objects of a class may be open at once: the object is found from its window.
#pragma once

#include <windows.h>

#include "common/core/checked_vector.h"
#include "common/win/ctrl.h"
#include "common/win/ctrl_scroll.h"
#include "common/win/keyboard_hook.h"
#include "common/win/window.h"
#include "common/win/window_hold.h"

class cPropertySheet;

// The control ids of the view scroll bars of every dialog (1008 and 1009, set at start-up).
extern int HScrollId;
extern int VScrollId;
void SetScrollBarIds(int horizontal, int vertical);

// Open flags of DoModal and Create.
enum {
    kOpenHideOthers = 2,     // hide the window manager's windows and sheets while open
    kOpenDisableOthers = 4,  // disable them while open
};

class cDialog : public cWindow {
public:
    // kind: 1 dialog, 2 property-sheet page.
    cDialog(int resourceId, cWindow* parent, int kind, cWindowManager* manager);
    // A dialog opened from a list row or a button: placed on that control, centred when centre is 1.
    cDialog(int resourceId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* ownerCtrl, int centre);
    // A dialog placed on an owner window.
    cDialog(int resourceId, cWindow* parent, int kind, cWindowManager* manager, cWindow* ownerWindow, int centre);
    ~cDialog() override;

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void RedrawList() override;
    // The framework's part of WM_INITDIALOG (see the class comment).
    virtual void OnInitDialog(WPARAM wParam, LPARAM lParam);

    void Init(int resourceId, cWindow* parent, int kind, cWindowManager* manager);
    void SetParent(int resourceId, cWindow* parent, cWindowManager* manager);

    // Runs the dialog modally and returns the result given to Close; 0 at once when the dialog
    // already has a window.
    int DoModal(int flags);
    // Opens the dialog modeless (an open one is destroyed and opened anew) and shows it when
    // show is non-zero; 1 when the window exists afterwards.
    int Create(int flags, int show);
    // Empties the control list and ends the dialog: a modeless window is destroyed, a modal one
    // ends with the result.
    void Close(int result);
    // The id of the enabled item of this dialog that has the keyboard focus; 0 when none has it.
    // A dialog without a default button gets Enter as IDOK: this is the button it meant.
    int FocusedItemId() const;
    // At the start of a destructor: closes a modeless window and leaves the window manager.
    void Destroy();

    // The controls.
    void AddCtrl(cCtrl* ctrl);
    void ClearCtrls() { m_Ctrls.Clear(); }
    int CtrlCount() const { return static_cast<int>(m_Ctrls.Size()); }
    cCtrl* CtrlAt(int index) { return m_Ctrls.InRange(index) ? m_Ctrls.At(index) : nullptr; }
    // Attaches every entry (control m_Ctrl, descriptor m_Desc) and appends its control; the
    // number of entries attached.
    template <class Entries>
    int AttachCtrls(Entries& entries) {
        int n = 0;
        for (auto& entry : entries) {
            entry.m_Ctrl.Attach(this, entry.m_Desc);
            AddCtrl(&entry.m_Ctrl);
            ++n;
        }
        return n;
    }
    template <class Entry>
    void AttachList(Entry& entry) {
        entry.m_Ctrl.Attach(this, entry.m_Desc);
        AddCtrl(&entry.m_Ctrl);
    }
    // Attaches again after the descriptors were pointed at another record (the previous and
    // next buttons of the entry editors, a reload): the controls show the new record, the
    // control list stays as it is.
    template <class Entries>
    int RebindCtrls(Entries& entries) {
        int n = 0;
        for (auto& entry : entries) {
            entry.m_Ctrl.Attach(this, entry.m_Desc);
            ++n;
        }
        return n;
    }
    template <class Entry>
    void RebindList(Entry& entry) {
        entry.m_Ctrl.Attach(this, entry.m_Desc);
    }
    // Attaches the client canvas (the picture item of the view) and makes it the focus anchor.
    template <class Entry>
    void AttachCanvas(Entry& entry) {
        entry.m_Ctrl.Attach(this, entry.m_Desc);
        AddCtrl(&entry.m_Ctrl);
        SetPreview(&entry.m_Ctrl);
    }
    void UpdateCtrls();
    void UpdateCtrlsExcept(const cCtrl* ctrl);
    void RefreshCtrls();
    void RefreshCtrlsExcept(const cCtrl* ctrl);
    void RefreshCtrlsExcept(WPARAM wParam, const cCtrl* ctrl) { (void)wParam; RefreshCtrlsExcept(ctrl); }
    void StoreCtrls();
    // The id of the control a WM_COMMAND reports as changed, else 0.
    int CommandCtrlId(WPARAM wParam);
    int AcceptCommand(WPARAM wParam);
    // While the mouse drags beyond the view: moves the view's bars towards it (each call when
    // more than 32 pixels beyond a side, else every eighth call) and stores the new positions.
    void AutoScrollAtEdge(int* horizontal, int* vertical);
    // The view's preview control: while the dialog is ready, the keyboard focus never stays on a
    // view scroll bar but moves to it.
    void SetPreview(cCtrl* preview) { m_lpPreview = preview; }

    cCtrlScroll& HBar() { return m_HBar.m_Ctrl; }
    cCtrlScroll& VBar() { return m_VBar.m_Ctrl; }
    int Result() const { return m_Result; }
    bool IsModeless() const { return m_bModeless != 0; }

    // The procedures that reach the object: dialogs get it as the creation parameter, pages from
    // their page record; afterwards it is found under the window property "DLG_CLASS".
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static cDialog* FromWindow(HWND hwnd);

    int m_bModeless = 0;
    int m_OpenFlags = 0;
    WNDPROC m_SavedProc = nullptr;
    cHook m_Hook;
    cWindow* m_lpParentClass = nullptr;  // the window object that opened this one
    cPropertySheet* m_lpSheet = nullptr;
    cCtrl* m_lpPreview = nullptr;
    cCtrlScrollEntry m_HBar;
    cCtrlScrollEntry m_VBar;
    CheckedVector<cCtrl*> m_Ctrls;
    int m_Result = 0;
    // What the open flags took from the window manager's other windows, and the window that was
    // active when this one opened.
    cWindowHold m_Others;

private:
    static INT_PTR Dispatch(cDialog* dialog, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The open flags: hide or disable the window manager's windows and sheets.
    void HoldOthers(int flags);
    // Gives them back: called before this window goes, so that the window system hands the
    // activation to an enabled window; then the window active before this one opened gets it.
    void ReleaseOthers();
    void ReturnActivation();
    // A modeless window goes: the others come back first, then the activation. While the author is
    // in another program, no window of ours takes the activation or the keys when it goes.
    void DestroyModeless(HWND hwnd);
    void PlaceBars();
    void ScrollView(cCtrlScroll& bar, WPARAM request);
    void Detach();
};
