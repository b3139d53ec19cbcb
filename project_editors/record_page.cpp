/*
 * Runs a property-sheet page whose controls are bound to fields of a record. The Add* helpers only
 * describe the controls, in the page's constructor; OnInitDialog attaches them once the window
 * exists, loads them and runs the enable rules. From then on OnCommand passes the author's actions
 * to the derived page and tells the sheet of the change, while WndProc turns the sheet's
 * notifications into Refresh and OnApply. Nothing here but Store makes the controls write to the
 * record.
 */
#include "project_editors/record_page.h"

#include <commctrl.h>
#include <prsht.h>

#include "common/win/window_class.h"
#include "controls/page_routines.h"

cRecordPage::cRecordPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager)
    : cDialog(dialogId, parent, kind, manager) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
}

// The derived page is already destroyed at this point, so a WM_DESTROY raised here would reach
// only the empty base OnClosed. A sheet that needs the callback destroys its window before it
// deletes its pages.
cRecordPage::~cRecordPage() { Destroy(); }

void cRecordPage::Store() {
    if (m_hWnd && IsWindow(m_hWnd)) StoreCtrls();
}

int cRecordPage::Checked(unsigned id) const {
    // A box in the indeterminate state counts as 0, as does a page without a window.
    return m_hWnd && IsDlgButtonChecked(m_hWnd, static_cast<int>(id)) == BST_CHECKED ? 1 : 0;
}

cCtrl* cRecordPage::FindItem(unsigned id) {
    // Only the low 16 bits count: 66863 (65536 + 1327) finds the control 1327.
    const unsigned short want = static_cast<unsigned short>(id & 0xFFFF);
    for (int i = 0; i < CtrlCount(); ++i)
        if (cCtrl* ctrl = CtrlAt(i))
            if (ctrl->m_Id == want) return ctrl;
    return nullptr;
}

void cRecordPage::EnableItem(unsigned id, int flag) {
    if (cCtrl* ctrl = FindItem(id)) ctrl->Enable(flag);
}

void cRecordPage::Refresh() {
    if (m_bRefresh) {
        UpdateCtrls();
        m_bRefresh = 0;
    }
    // The rules run even when nothing was reloaded.
    ApplyRules();
}

void cRecordPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    if (HWND icon = GetDlgItem(m_hWnd, kPageIconItem)) ShowWindow(icon, SW_HIDE);
    AttachCtrls(m_Texts);
    AttachCtrls(m_Ints);
    AttachCtrls(m_Bytes);
    AttachCtrls(m_Checks);
    AttachCtrls(m_ByteChecks);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Buttons);
    AttachMore();
    // Clears a refresh flag set earlier, so the first activation does not reload the controls; the
    // load below runs whatever the flag was.
    Refresh();
    UpdateCtrls();
    ApplyRules();
    m_bReady = 1;
}

void cRecordPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    // The page filling its own controls while it initialises, or the focus moving: nothing the
    // author did.
    if (!m_bReady || !m_hWnd || IsFocusNotification(lParam, HIWORD(wParam))) return;
    // The handler may have closed the page, hence the second look at m_hWnd.
    if (!OnPageCommand(wParam) || !m_hWnd) return;
    if (CommandCtrlId(wParam)) ApplyRules();
    if (m_hSheet) SendMessageA(m_hSheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT cRecordPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int handled = OnMessage(hwnd, message, wParam, lParam);
    switch (message) {
    // A disabled edit asks for its colours with this message, not WM_CTLCOLOREDIT. The brush is
    // the direct return value, and 0 leaves the default colours. The system owns the brush, so
    // nobody deletes it.
    case WM_CTLCOLORSTATIC: {
        // A disabled edit is drawn grey as in the other dialogs; the page itself would give it
        // its own (white) background, which reads as a field to type into.
        const HWND item = reinterpret_cast<HWND>(lParam);
        if (item && !IsWindowEnabled(item) && IsWindowOfClass(item, "Edit")) {
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_3DFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
        }
        return 0;
    }
    case WM_DESTROY:
        if (m_bAnswersApply) OnClosed();
        return 1;
    case WM_CLOSE:
        Close(0);
        handled = 1;
        break;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        LONG_PTR result = 0;
        // The PSN_ codes are negative while NMHDR::code is unsigned, hence the casts.
        if (header && header->code == static_cast<UINT>(PSN_SETACTIVE)) {
            Refresh();
        } else if (header && header->code == static_cast<UINT>(PSN_APPLY) && m_bAnswersApply) {
            // A file that could not be written keeps the sheet open, 適用 still enabled.
            if (!OnApply()) result = PSNRET_INVALID_NOCHANGEPAGE;
        }
        // A dialog procedure hands a notification's result over in DWLP_MSGRESULT; its return
        // value only says that the message was handled. The 0 set by default accepts both
        // activation and apply.
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
        handled = 1;
        break;
    }
    default:
        break;
    }
    if (!handled) return 0;
    Draw();
    return 1;
}

void cRecordPage::AddText(unsigned id, std::string* text, int maxLength, int doubleByte) {
    cCtrlEditEntry e;
    // Only the description is filled in here; the control is attached in OnInitDialog.
    e.m_Desc.Init(id, text, maxLength, doubleByte);
    m_Texts.PushBack(e);
}

void cRecordPage::AddInt(unsigned id, int32_t* value, int min, int max, unsigned spinId) {
    cCtrlEditValEntry<int32_t> e;
    e.m_Desc.Init(id, value, min, max, spinId, 1);
    m_Ints.PushBack(e);
}

void cRecordPage::AddByte(unsigned id, uint8_t* value, int min, int max, unsigned spinId) {
    cCtrlEditValEntry<uint8_t> e;
    // The limits must lie in 0 to 255, as the cast would turn 256 into 0.
    e.m_Desc.Init(id, value, static_cast<uint8_t>(min), static_cast<uint8_t>(max), spinId, 1);
    m_Bytes.PushBack(e);
}

void cRecordPage::AddCheck(unsigned id, int32_t* flag) {
    cCtrlCheckEntry<int32_t> e;
    e.m_Desc.Init(id, flag);
    m_Checks.PushBack(e);
}

void cRecordPage::AddByteCheck(unsigned id, uint8_t* flag) {
    cCtrlCheckEntry<uint8_t> e;
    e.m_Desc.Init(id, flag);
    m_ByteChecks.PushBack(e);
}

void cRecordPage::AddCombo(unsigned id, int32_t* value, const std::string* table,
                           const CheckedVector<int32_t>* conversion) {
    cCtrlComboEntry<int32_t> e;
    e.m_Desc.Init(id, value, table, 0);
    // The pointer is kept, not the table, so the table must outlive the page. With {2, 0, 1}, the
    // first position stands for 2.
    e.m_Desc.conversion = conversion;
    m_Combos.PushBack(e);
}

void cRecordPage::AddCombo(unsigned id, int32_t* value, const std::vector<std::string>* rows) {
    cCtrlComboEntry<int32_t> e;
    e.m_Desc.Init(id, value, rows, 0);
    m_Combos.PushBack(e);
}

void cRecordPage::AddButton(unsigned id) {
    cCtrlButtonEntry e;
    e.m_Desc.Init(id);
    m_Buttons.PushBack(e);
}
