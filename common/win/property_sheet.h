// cPropertySheet: the base of the editor's modeless property sheets (the database window, the
// entry data windows, the settings sheets). A derived sheet constructs its pages (cDialogs of
// kind 2), lists them in tab order with AddPage, registers with the window manager under the
// member of its owner that holds it, and calls Create; then it sets its caption and tab:
//
//   cMySheet::cMySheet(cWindow* owner, cWindowManager* manager, cMySheet** slot)
//       : cPropertySheet(1, owner, manager) {
//       manager->RegisterSheet(this, slot);
//       AddPage(&m_PageA);  AddPage(&m_PageB);     // pages are members or owned by the sheet
//   }
//   if (sheet->Create()) SetWindowTextA(sheet->m_hWnd, "...");
//
// When the user closes the sheet (OK, Cancel or the close box) the window manager destroys its
// window, deletes the object and empties the owner's slot, on the next message. A sheet whose
// window could not be created goes the same way.
//
// A page brought to the front paints at once, the tab strip first, then the page with all its
// items in one go (PaintShownPage), before the queue would hand out its items' paints one by one.
//
// The keyboard focus always stays on the page shown: a page change (a tab clicked, Ctrl+Tab,
// Ctrl+Shift+Tab, Ctrl+PageUp/PageDown, SetCurPage) that would leave it inside the page now
// hidden moves it to the new page's first tab stop; the tab strip keeps it. A key that still finds
// the focus on an item nobody can see or use is sent to the page shown instead (RescueKey, which
// the window manager calls before it routes a key): the dialog manager would otherwise loop for
// good looking for an access key from inside a hidden page.
#pragma once

#include <windows.h>
#include <prsht.h>

#include <vector>

#include "common/core/checked_vector.h"

class cDialog;
class cWindow;
class cWindowManager;

class cPropertySheet {
public:
    cPropertySheet(int modeless, cWindow* parent, cWindowManager* manager);
    cPropertySheet(const cPropertySheet&) = delete;
    cPropertySheet& operator=(const cPropertySheet&) = delete;
    // Leaves the window manager ("ウインドウの破棄に失敗！" when it was not registered) and
    // destroys a window still open. The pages belong to the derived sheet, which deletes them.
    virtual ~cPropertySheet();

    void AddPage(cDialog* page);
    // Builds the sheet from the pages; 1 with the sheet window, 0 after "ウインドウの生成に失敗！".
    int Create();
    void SetCurPage(int index);
    // The selected tab, or -1 without a window.
    int GetCurPage() const;
    // Draw of the page in front.
    void DrawCurPage();
    void DestroySheetWindow();
    void AddStyle(DWORD bits);
    void RemoveStyle(DWORD bits);
    // The user has closed the sheet: it reports no current page any more.
    bool IsClosed() const;

    // The window of the page shown, and the tab strip; null without a window.
    HWND CurrentPageWindow() const;
    HWND TabStrip() const;
    // While the sheet is the active window, moves the focus to the first tab stop of the page
    // shown (to the tab strip when the page has none) when it rests nowhere or on an item that is
    // hidden, disabled or inside a hidden page; with `always` (after a page change) also when it
    // rests anywhere else but on the page shown. The tab strip keeps the focus.
    void FocusShownPage(bool always);
    // A key on its way to an item of the sheet that cannot be seen or used (inside a hidden page,
    // disabled): the focus goes to the page shown and the key with it. False when the key is not
    // the sheet's or goes where it should.
    bool RescueKey(MSG* msg);
    // The item can take keys: it lies inside the sheet and neither it nor any window between it
    // and the sheet is hidden or disabled.
    bool CanTakeKeys(HWND item) const;
    bool CreateFailed() const { return m_bCreateFailed != 0; }
    // Paints what waits to be painted of the tab strip, then of the page shown and its items, at
    // once (after a page change the queue would hand out the items' paints one at a time).
    void PaintShownPage();

    int m_bModeless = 1;
    HWND m_hParent = nullptr;
    cWindow* m_lpParent = nullptr;
    cWindowManager* m_lpManager = nullptr;
    CheckedVector<cDialog*> m_Pages;
    std::vector<HPROPSHEETPAGE> m_PageHandles;
    HWND m_hWnd = nullptr;
    int m_bCreateFailed = 0;

    static int CALLBACK SheetCallback(HWND hwnd, UINT message, LPARAM lParam);

private:
    // Installed on the sheet window: follows the page changes and the activation.
    static LRESULT CALLBACK SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR data);
    void Subclass();
    void Unsubclass();
};
