/*
 * Asks the user for a number or a text, and shows a message window while the caller goes on
 * working. The two prompts are modal: the constructor describes one edit bound to the caller's
 * variable, OnInitDialog attaches and fills it, and OK stores it and returns 1. The message window
 * is opened with Create instead of DoModal, so its opener gets control back and later calls
 * CloseMessageWindow. Each kind has a global slot that owns its current object.
 */
#include "controls/input_dialogs.h"

#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "resources/resource.h"

namespace {
// One slot per kind, null until first used. The slots own their objects, so a pointer from one of
// the Current functions is not the caller's to delete.
cValueInputDialog* g_ValueInput = nullptr;
cStringInputDialog* g_StringInput = nullptr;
cMessageWindow* g_MessageWindow = nullptr;

// Runs a freshly made modal dialog held in its slot and drops it again.
template <class T>
int RunModal(T*& slot, T* dialog) {
    // The new dialog was constructed before this call, so one left in the slot is deleted only
    // now. Filling the slot before DoModal lets code that runs during the modal loop reach the
    // dialog.
    DeleteAndNull(slot);
    slot = dialog;
    if (!slot) {
        OutOfMemory();
        return 0;
    }
    int result = slot->DoModal(0);
    DeleteAndNull(slot);
    return result;
}

// The whole text of the dialog's edit selected, so that typing replaces it.
void SelectEditText(HWND dialog) {
    HWND edit = GetDlgItem(dialog, IDC_INPUT_EDIT);
    if (!edit) return;
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, 99);
}
}  // namespace

// --- value input ---

cValueInputDialog::cValueInputDialog(cWindow* parent, cWindowManager* manager, int* value, int min, int max,
                                     const char* caption, cCtrl* anchor, int centre)
    : cDialog(IDD_INPUT_VALUE, parent, kWindowKindDialog, manager, anchor, centre) {
    Setup(value, min, max, caption);
}

cValueInputDialog::cValueInputDialog(cWindow* parent, cWindowManager* manager, int* value, int min, int max,
                                     const char* caption, int x, int y)
    : cDialog(IDD_INPUT_VALUE, parent, kWindowKindDialog, manager) {
    m_RememberX = x;
    m_RememberY = y;
    Setup(value, min, max, caption);
}

void cValueInputDialog::Setup(int* value, int min, int max, const char* caption) {
    m_lpValue = value;
    // A std::string may not be built from a null pointer, so a missing caption becomes an empty
    // one.
    m_Caption = caption ? caption : "";
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
    m_Edits.Resize(1, cCtrlEditValEntry<int>());
    // Only the description is filled here; the edit has no window until OnInitDialog, where
    // AttachCtrls joins the two. The int behind m_lpValue must outlive the dialog.
    m_Edits.At(0).m_Desc.Init(IDC_INPUT_EDIT, m_lpValue, min, max, IDC_INPUT_SPIN, 1);
}

void cValueInputDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, m_Caption.c_str());
    // The order matters: the edit must be attached before it can be filled, and selected after
    // that, because setting its text drops the selection.
    AttachCtrls(m_Edits);
    UpdateCtrls();
    SelectEditText(m_hWnd);
    m_bReady = 1;
}

void cValueInputDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_INPUT_OK:
        // Stored before Close, so the new number is in place when InputValue returns 1. The cancel
        // branch goes straight to Close.
        StoreCtrls();
        Close(1);
        break;
    case IDC_INPUT_CANCEL:
    case IDCANCEL:  // Escape
        Close(0);
        break;
    default:
        break;
    }
}

LRESULT cValueInputDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // OnMessage sees WM_CLOSE too, before the test below. The close box then ends the dialog like
    // Cancel, with 0 and no StoreCtrls here.
    int handled = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    return handled;
}

int InputValue(cWindow* parent, cWindowManager* manager, int* value, int min, int max, const char* caption,
               cCtrl* anchor, int centre) {
    // A null target gives 0 without a dialog, the same result as Cancel or a failed allocation;
    // callers cannot tell these apart.
    if (!value) return 0;
    return RunModal(g_ValueInput, new (std::nothrow)
                                      cValueInputDialog(parent, manager, value, min, max, caption, anchor, centre));
}

int InputValue(cWindow* parent, cWindowManager* manager, int* value, int min, int max, const char* caption, int x,
               int y) {
    if (!value) return 0;
    return RunModal(g_ValueInput,
                    new (std::nothrow) cValueInputDialog(parent, manager, value, min, max, caption, x, y));
}

// Useful only while InputValue is running, since RunModal deletes the dialog before returning.
cValueInputDialog* CurrentValueInput() { return g_ValueInput; }

// --- text input ---

cStringInputDialog::cStringInputDialog(cWindow* parent, cWindowManager* manager, std::string* text, int maxLength,
                                       int doubleByte, const char* caption, cCtrl* anchor, int centre)
    : cDialog(IDD_INPUT_STRING, parent, kWindowKindDialog, manager, anchor, centre) {
    Setup(text, maxLength, doubleByte, caption);
}

cStringInputDialog::cStringInputDialog(cWindow* parent, cWindowManager* manager, std::string* text, int maxLength,
                                       int doubleByte, const char* caption, int x, int y)
    : cDialog(IDD_INPUT_STRING, parent, kWindowKindDialog, manager) {
    m_RememberX = x;
    m_RememberY = y;
    Setup(text, maxLength, doubleByte, caption);
}

void cStringInputDialog::Setup(std::string* text, int maxLength, int doubleByte, const char* caption) {
    m_lpText = text;
    m_Caption = caption ? caption : "";
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
    m_Edits.Resize(1, cCtrlEditEntry());
    // The edit is limited by maxLength and doubleByte instead of a range, and has no spin item.
    m_Edits.At(0).m_Desc.Init(IDC_INPUT_EDIT, m_lpText, maxLength, doubleByte);
}

void cStringInputDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, m_Caption.c_str());
    AttachCtrls(m_Edits);
    UpdateCtrls();
    SelectEditText(m_hWnd);
    m_bReady = 1;
}

void cStringInputDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_INPUT_OK:
        StoreCtrls();
        Close(1);
        break;
    case IDC_INPUT_CANCEL:
    case IDCANCEL:
        Close(0);
        break;
    default:
        break;
    }
}

LRESULT cStringInputDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int handled = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    return handled;
}

int InputString(cWindow* parent, cWindowManager* manager, std::string* text, int maxLength, int doubleByte,
                const char* caption, cCtrl* anchor, int centre) {
    // Checked before the dialog is made, because its edit is bound to this pointer.
    if (!text) return 0;
    return RunModal(g_StringInput, new (std::nothrow) cStringInputDialog(parent, manager, text, maxLength, doubleByte,
                                                                         caption, anchor, centre));
}

int InputString(cWindow* parent, cWindowManager* manager, std::string* text, int maxLength, int doubleByte,
                const char* caption, int x, int y) {
    if (!text) return 0;
    return RunModal(g_StringInput, new (std::nothrow) cStringInputDialog(parent, manager, text, maxLength, doubleByte,
                                                                         caption, x, y));
}

cStringInputDialog* CurrentStringInput() { return g_StringInput; }

// --- message window ---

cMessageWindow::cMessageWindow(cWindow* parent, cWindowManager* manager, const char* message, const char* caption,
                               cWindow* owner, int centre, int waitCursor)
    : cDialog(IDD_MESSAGE_WINDOW, parent, kWindowKindDialog, manager, owner, centre) {
    Setup(message, caption, waitCursor);
}

cMessageWindow::cMessageWindow(cWindow* parent, cWindowManager* manager, const char* message, const char* caption,
                               int x, int y, int waitCursor)
    : cDialog(IDD_MESSAGE_WINDOW, parent, kWindowKindDialog, manager) {
    m_RememberX = x;
    m_RememberY = y;
    Setup(message, caption, waitCursor);
}

cMessageWindow::cMessageWindow(cWindow* parent, cWindowManager* manager, const char* message, const char* caption,
                               cCtrl* owner, int centre, int waitCursor)
    : cDialog(IDD_MESSAGE_WINDOW, parent, kWindowKindDialog, manager, owner, centre) {
    Setup(message, caption, waitCursor);
}

// The window can still be open when CloseMessageWindow deletes the object. Destroying it here
// keeps this class's overrides and m_Labels available meanwhile; in the base destructor both would
// already be gone.
cMessageWindow::~cMessageWindow() { Destroy(); }

void cMessageWindow::Setup(const char* message, const char* caption, int waitCursor) {
    m_Message = message ? message : "";
    m_Caption = caption ? caption : "";
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
    m_Labels.Resize(1, cCtrlLabelEntry());
    m_Labels.At(0).m_Desc.Init(IDC_MESSAGE_TEXT);
    if (waitCursor) SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

void cMessageWindow::SetMessage() {
    // Until AttachCtrls has found the label there is no window to write to, and the text simply
    // waits in m_Message.
    if (m_Labels.Size() && m_Labels.At(0).m_Ctrl.m_hWnd) m_Labels.At(0).m_Ctrl.SetText(m_Message.c_str());
}

void cMessageWindow::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, m_Caption.c_str());
    AttachCtrls(m_Labels);
    UpdateCtrls();
    // The label is bound to no data, so UpdateCtrls has nothing to fill it from; the text is set
    // directly.
    SetMessage();
    m_bReady = 1;
}

void cMessageWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    // ShowMessageWindow returns nothing, so the 0 or 1 does not reach its caller. g_MessageWindow
    // is not cleared here.
    if (LOWORD(wParam) == IDC_INPUT_CANCEL || LOWORD(wParam) == IDCANCEL) Close(0);
    else if (LOWORD(wParam) == IDC_INPUT_OK) Close(1);
}

LRESULT cMessageWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int handled = OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    return handled;
}

namespace {
void OpenMessageWindow(cMessageWindow* window) {
    DeleteAndNull(g_MessageWindow);
    g_MessageWindow = window;
    if (!g_MessageWindow) {
        OutOfMemory();
        return;
    }
    g_MessageWindow->Create(kOpenDisableOthers, SW_SHOWNORMAL);
    g_MessageWindow->SetMessage();
    // Paints at once instead of waiting for the message queue, so the text can be read even if the
    // caller starts long work without handling messages.
    if (g_MessageWindow->m_hWnd) UpdateWindow(g_MessageWindow->m_hWnd);
}
}  // namespace

void ShowMessageWindow(cWindow* parent, cWindowManager* manager, const char* message, const char* caption,
                       cWindow* owner, int centre, int waitCursor) {
    // Must come before the new: arguments are evaluated before OpenMessageWindow starts, so its
    // own delete would remove the old window only after the new object was constructed.
    DeleteAndNull(g_MessageWindow);
    OpenMessageWindow(new (std::nothrow)
                          cMessageWindow(parent, manager, message, caption, owner, centre, waitCursor));
}

void ShowMessageWindow(cWindow* parent, cWindowManager* manager, const char* message, const char* caption, int x,
                       int y, int waitCursor) {
    DeleteAndNull(g_MessageWindow);
    OpenMessageWindow(new (std::nothrow) cMessageWindow(parent, manager, message, caption, x, y, waitCursor));
}

void ShowMessageWindow(cWindow* parent, cWindowManager* manager, const char* message, const char* caption,
                       cCtrl* owner, int centre, int waitCursor) {
    DeleteAndNull(g_MessageWindow);
    OpenMessageWindow(new (std::nothrow)
                          cMessageWindow(parent, manager, message, caption, owner, centre, waitCursor));
}

void CloseMessageWindow() {
    DeleteAndNull(g_MessageWindow);
    // Set every time, also when the window was shown without the wait cursor.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

// The pointer holds until the next ShowMessageWindow or CloseMessageWindow, which delete the
// object.
cMessageWindow* CurrentMessageWindow() { return g_MessageWindow; }
