/*
 * Keeps a std::string and a dialog's edit control in step and holds the text to the limits. Text
 * set by the program and text typed by the author both pass through OnChange, which gives the
 * window's text, the selection and the last accepted text to LimitTextChange and writes back what
 * it altered. m_Previous carries the accepted text to the next change; m_bBusy stops the control's
 * own writes from re-entering. SetText does nothing while m_hParent is null.
 */
#include "controls/ctrl_edit.h"

#include <vector>

#include "common/win/dialog.h"
#include "controls/logic/text_chars.h"

void GetDlgItemString(HWND dialog, int id, std::string& out, int limit) {
    out = GetWindowString(GetDlgItem(dialog, id));
    // Without this a limit of 0 would wrap to a huge size_t below; held at 1 it empties the
    // string, and a limit of 5 keeps at most 4 bytes.
    if (limit < 1) limit = 1;
    CutToBytes(out, static_cast<size_t>(limit - 1));
}

BOOL SetDlgItemString(HWND dialog, int id, const std::string& text) {
    return SetDlgItemTextA(dialog, id, text.empty() ? "" : text.c_str());
}

bool EditPositionsInBytes() {
    static int answer = -1;
    if (answer < 0) {
        // Bytes are assumed if the scratch edit cannot be created.
        answer = 1;
        HWND probe = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        if (probe) {
            SetWindowTextA(probe, "\x82\xA0");  // one double-byte character
            SendMessageA(probe, EM_SETSEL, 0, -1);
            // With everything selected, end is the text's length: 2 when counted in bytes, 1 in
            // characters.
            DWORD start = 0, end = 0;
            SendMessageA(probe, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            answer = end == 2 ? 1 : 0;
            DestroyWindow(probe);
        }
    }
    return answer == 1;
}

void GetEditSelection(HWND edit, const std::string& text, int* start, int* end) {
    DWORD s = 0, e = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    if (EditPositionsInBytes()) {
        *start = static_cast<int>(s);
        *end = static_cast<int>(e);
    } else {
        *start = static_cast<int>(ByteOffsetOfChar(text, s));
        *end = static_cast<int>(ByteOffsetOfChar(text, e));
    }
}

void SetEditSelection(HWND edit, const std::string& text, int start, int end) {
    if (!EditPositionsInBytes()) {
        // A negative offset is held at 0 before the cast, which would make it a huge size_t.
        start = static_cast<int>(CharIndexOfByte(text, static_cast<size_t>(start < 0 ? 0 : start)));
        end = static_cast<int>(CharIndexOfByte(text, static_cast<size_t>(end < 0 ? 0 : end)));
    }
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void cCtrlEditDesc::Init(unsigned id_, std::string* text_, int maxLength, int doubleByte_) {
    id = id_ & 0xFFFF;
    text = text_;
    bufferSize = maxLength + 1;
    charsPerLine = doubleByte_ ? maxLength : 0;
    lines = 1;
    doubleByte = doubleByte_;
}

void cCtrlEdit::Attach(cDialog* page, const cCtrlEditDesc& desc) {
    m_EditKind = 2;
    cCtrl::Attach(page, desc.id);
    m_lpText = desc.text;
    m_BufferSize = desc.bufferSize > 0 ? desc.bufferSize : 4096;
    m_CharsPerLine = desc.charsPerLine > 0 ? desc.charsPerLine : 1024;
    m_Lines = desc.lines > 0 ? desc.lines : 32;
    m_bDoubleByte = desc.doubleByte ? 1 : 0;
    SetText(m_lpText ? *m_lpText : std::string());
}

void cCtrlEdit::SetText(const std::string& text) {
    if (!m_hParent) return;
    // Set first, so that Apply compares the new text with itself and not with the former content.
    m_Previous = text;
    m_bBusy = 1;  // the notification of our own text is not a change of the author's
    SetDlgItemString(m_hParent, m_Id, text);
    m_bBusy = 0;
    // OnChange returns at once while m_bBusy is set, so it is called by hand after the flag drops,
    // marked as the program's change.
    m_bSetting = 1;
    OnChange();
    m_bSetting = 0;
}

void cCtrlEdit::DataToCtrl() { SetText(m_lpText ? *m_lpText : std::string()); }

void cCtrlEdit::CtrlToData() {
    if (m_lpText && m_hParent) GetDlgItemString(m_hParent, m_Id, *m_lpText, Limits().ReadLimit());
}

void cCtrlEdit::GetText(std::string& out) const {
    if (m_hParent) GetDlgItemString(m_hParent, m_Id, out, Limits().ReadLimit());
    else out.clear();
}

void cCtrlEdit::OnChange() {
    if (m_bBusy || !m_hWnd) return;
    Apply(m_bSetting != 0);
}

void cCtrlEdit::Apply(bool setting) {
    m_bBusy = 1;
    std::string raw = GetWindowString(m_hWnd);
    int start = 0, end = 0;
    GetEditSelection(m_hWnd, raw, &start, &end);
    m_SelStart = start;
    m_SelEnd = end;
    bool backspace = (GetAsyncKeyState(VK_BACK) & 0x8000) != 0;
    cTextChange r = LimitTextChange(Limits(), m_Previous, raw, start, end, backspace, setting);
    // m_bBusy is still set, so the change notification this raises ends in OnChange; the caret,
    // which the write resets, is put back next.
    if (r.text != raw) SetWindowTextA(m_hWnd, r.text.c_str());
    if (r.restoreSelection) SetEditSelection(m_hWnd, r.text, r.selStart, r.selEnd);
    m_Previous = r.text;
    m_bBusy = 0;
}
