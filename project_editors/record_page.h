// cRecordPage: a property-sheet page whose items are bound straight to the fields of a global
// record (the system settings, the project options). The record changes only when the sheet
// applies (each page's Store); Cancel leaves it alone. A page reloads its controls when its
// refresh flag is set and it comes to the front, runs its enable rules after initialisation and
// after every change of a bound control, and tells the sheet after every command, which enables
// 適用.
//
// A page fills its control entries in its constructor with the Add* helpers, names its enable
// rules in ApplyRules and its buttons in OnPageCommand. A page that sets m_bAnswersApply runs
// the sheet's Apply (OnApply) on OK and 適用, and is told when its window goes (OnClosed).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"

class cRecordPage : public cDialog {
public:
    cRecordPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
    ~cRecordPage() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The sheet's store step: every attached control writes what it shows into the record.
    // Nothing while the page has no window (its controls are not attached then).
    void Store();
    // When set, the page reloads every control from the record the next time it comes to the
    // front.
    int m_bRefresh = 0;
    // OK and 適用 reach OnApply, the window going OnClosed.
    int m_bAnswersApply = 0;

    // The box with this id shows a check (the screen, not the record).
    int Checked(unsigned id) const;
    // The attached control with this id is enabled or disabled (a numeric edit with its spin).
    void EnableItem(unsigned id, int flag);
    // The attached control with this id, or null.
    cCtrl* FindItem(unsigned id);

protected:
    // The page's enable rules, from what the controls show.
    virtual void ApplyRules() {}
    // A command of the page, after the framework's routing and before the enable rules; 0 ends
    // the command at once (no rules, 適用 not enabled).
    virtual int OnPageCommand(WPARAM wParam) { return 1; }
    // The sheet's Apply; 0 when it failed (the sheet then stays open).
    virtual int OnApply() { return 1; }
    // The page's window is going.
    virtual void OnClosed() {}
    // Attaches anything beyond the entry vectors (called after them, before the controls load).
    virtual void AttachMore() {}

    // Reloads the controls when the refresh flag is set, then runs the enable rules.
    void Refresh();

    void AddText(unsigned id, std::string* text, int maxLength, int doubleByte);
    void AddInt(unsigned id, int32_t* value, int min, int max, unsigned spinId);
    void AddByte(unsigned id, uint8_t* value, int min, int max, unsigned spinId);
    void AddCheck(unsigned id, int32_t* flag);
    void AddByteCheck(unsigned id, uint8_t* flag);
    // A combo whose position is the value, over a name table ended by an empty string, or over
    // a vector of rows.
    // With a conversion table, position i stands for conversion[i].
    void AddCombo(unsigned id, int32_t* value, const std::string* table,
                  const CheckedVector<int32_t>* conversion = nullptr);
    void AddCombo(unsigned id, int32_t* value, const std::vector<std::string>* rows);
    void AddButton(unsigned id);

    CheckedVector<cCtrlEditEntry> m_Texts;
    CheckedVector<cCtrlEditValEntry<int32_t>> m_Ints;
    CheckedVector<cCtrlEditValEntry<uint8_t>> m_Bytes;
    CheckedVector<cCtrlCheckEntry<int32_t>> m_Checks;
    CheckedVector<cCtrlCheckEntry<uint8_t>> m_ByteChecks;
    CheckedVector<cCtrlComboEntry<int32_t>> m_Combos;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
};

// The icon item of every page, hidden at initialisation.
constexpr unsigned kPageIconItem = 1075;
