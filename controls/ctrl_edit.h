// The text edit bound to a std::string (type code 3), with its byte budget, characters per line
// and number of lines, and the base shared with the numeric edit.
#pragma once

#include <windows.h>

#include <string>

#include "common/win/ctrl.h"
#include "controls/logic/text_limit.h"

// The two edit kinds share one word after the control fields: 1 numeric edit, 2 text edit.
class cCtrlEditBase : public cCtrl {
public:
    cCtrlEditBase(int typeCode, int editKind) : cCtrl(typeCode), m_EditKind(editKind) {}
    int m_EditKind;
};

// A dialog item's text, read whole; `limit` counts the terminating NUL, so at most limit - 1
// bytes are kept, cut at a character boundary.
void GetDlgItemString(HWND dialog, int id, std::string& out, int limit);
// "" for an empty string.
BOOL SetDlgItemString(HWND dialog, int id, const std::string& text);
// Edit controls report caret positions in bytes on some systems and in characters on others;
// true when this one reports bytes (decided once, on a scratch edit).
bool EditPositionsInBytes();
// The selection of an edit, as byte offsets into its text; and back.
void GetEditSelection(HWND edit, const std::string& text, int* start, int* end);
void SetEditSelection(HWND edit, const std::string& text, int start, int end);

struct cCtrlEditDesc {
    unsigned id = 0;
    std::string* text = nullptr;
    int bufferSize = 0;     // maximum length + 1 (0: 4096)
    int charsPerLine = 0;   // 0: 1024
    int lines = 0;          // 0: 32
    int doubleByte = 0;
    // A one-line field of at most maxLength bytes, or characters with the double-byte flag.
    void Init(unsigned id, std::string* text, int maxLength, int doubleByte);
};

class cCtrlEdit : public cCtrlEditBase {
public:
    cCtrlEdit() : cCtrlEditBase(kCtrlEdit, 2) {}

    void Attach(cDialog* page, const cCtrlEditDesc& desc);
    // Shows the bound text (through the limits, as a text the program sets).
    void DataToCtrl() override;
    // The bound text := the edit's text, within the byte budget.
    void CtrlToData() override;
    void OnChange() override;
    // Puts a text into the edit as the program's own: the limits apply, nothing is refused.
    void SetText(const std::string& text);
    void GetText(std::string& out) const;
    cTextLimits Limits() const { return cTextLimits::Make(m_BufferSize, m_CharsPerLine, m_Lines, m_bDoubleByte); }

    std::string* m_lpText = nullptr;
    int m_BufferSize = 4096;
    int m_bDoubleByte = 0;
    int m_CharsPerLine = 1024;
    int m_Lines = 32;
    int m_bSetting = 0;
    std::string m_Previous;
    int m_SelStart = 0;
    int m_SelEnd = 0;

private:
    void Apply(bool setting);
};

struct cCtrlEditEntry {
    cCtrlEdit m_Ctrl;
    cCtrlEditDesc m_Desc;
};
