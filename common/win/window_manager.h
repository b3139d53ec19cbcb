// cWindowManager: the registry of the open modeless windows and property sheets. The main loop
// offers it every message first (PreTranslate): it applies the accelerator tables of the active
// window, removes the property sheets the user has closed, and lets each modeless window and
// sheet handle its dialog navigation. The idle step calls OnIdle of every registered window.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class cWindow;
class cWindowHold;
class cPropertySheet;

class cWindowManager {
public:
    cWindowManager();
    // The holds still taken give their windows back.
    ~cWindowManager();
    cWindowManager(const cWindowManager&) = delete;
    cWindowManager& operator=(const cWindowManager&) = delete;

    // Appends the window (a modeless dialog registers from its OnInitDialog); a window already
    // registered keeps its place.
    void Register(cWindow* window);
    // Removes the window; false when it was not registered.
    bool Unregister(cWindow* window);
    bool IsRegistered(const cWindow* window) const;
    const std::vector<cWindow*>& Windows() const { return m_Windows; }

    // Every sheet registers with the member of its owner that holds it; the manager empties that
    // slot when it deletes the sheet. The slot may be null (no owner slot).
    template <class T>
    void RegisterSheet(cPropertySheet* sheet, T** ownerSlot) {
        std::function<void()> clear;
        if (ownerSlot)
            clear = [ownerSlot, sheet] {
                if (*ownerSlot && static_cast<cPropertySheet*>(*ownerSlot) == sheet) *ownerSlot = nullptr;
            };
        AddSheet(sheet, std::move(clear));
    }
    void RegisterSheet(cPropertySheet* sheet, std::nullptr_t) { AddSheet(sheet, nullptr); }
    // Removes the sheet's entry; false when there is none.
    bool UnregisterSheet(cPropertySheet* sheet);
    bool IsSheetRegistered(const cPropertySheet* sheet) const;
    int SheetCount() const { return static_cast<int>(m_Sheets.size()); }

    // 1 when the message has been consumed; the main loop then neither translates nor dispatches it.
    int PreTranslate(MSG* msg);
    // Deletes every sheet that the user has closed (or that could not be created) and empties
    // its owner's slot; returns how many went. The window that opened a closed sheet is active
    // again afterwards. PreTranslate does this for every message.
    int RemoveClosedSheets();

    // Hides (flag 0) every registered window and every sheet that has a window, as a hold of
    // `holder` (the window that is opening, or the slot of the window that is opening); or gives
    // back (flag non-zero) what the hold of `holder` hid: a window shows again once no other hold
    // keeps it hidden. A holder that hid nothing gives back nothing. Any key will do as long as
    // the one that gives back is the one that took (see cWindowHold).
    void ShowAll(int flag, const void* holder);
    // The same with disabling (through the window styles) and enabling.
    void EnableAll(int flag, const void* holder);
    // The windows of the registered windows (pages left to their sheets) and of the sheets.
    std::vector<HWND> WindowHandles() const;
    // OnIdle of every registered window, in registration order. A window unregistered by an
    // earlier one's OnIdle is skipped.
    void IdleAll();

private:
    struct SheetEntry {
        cPropertySheet* sheet;
        std::function<void()> clearSlot;
    };
    void AddSheet(cPropertySheet* sheet, std::function<void()> clearSlot);
    // The dialog check of a character message for the window or sheet that holds its window
    // (none: `dialog` null); the result as PreTranslate's.
    int OfferCharacter(HWND dialog, bool isSheet, MSG* msg);

    // The hold of `holder`; made when `make`, else null when it has none.
    cWindowHold* HoldOf(const void* holder, bool make);
    // ShowAll and EnableAll: `take` (giveBack 0) every window into the hold of `holder`, or
    // `release` what that hold keeps and drop the holds that keep nothing.
    void HoldAll(int giveBack, const void* holder, void (cWindowHold::*take)(const std::vector<HWND>&),
                 void (cWindowHold::*release)());

    std::vector<cWindow*> m_Windows;
    std::vector<SheetEntry> m_Sheets;
    std::vector<std::pair<const void*, std::unique_ptr<cWindowHold>>> m_Holds;
    // The lead byte of a double-byte character whose trail byte is still to come, and the window
    // both go to.
    BYTE m_LeadByte = 0;
    HWND m_LeadTarget = nullptr;
};
