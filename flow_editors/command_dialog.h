// cCmdDlg: the base of every dialog that edits one flow command (a row of a flow page's command
// list, or of an item's effect list). It holds the edit context naming the command, gives a new
// command its kind's initial values, sizes the parameter list to the kind, ends the dialog on
// OK, "ｷｬﾝｾﾙ" or the close box, and re-runs the kind's enable rules after every change of a
// bound control.
//
// The controls of a kind's dialog bind to Work(), a copy of the command: OK stores the controls
// into it and writes it over the command, so "ｷｬﾝｾﾙ" and the close box leave every field of an
// existing command as it was. Opening does write two things into the command itself: a new
// command's initial values (the list takes a cancelled new row out again), and a parameter
// list shorter than the kind's count grows to it. A longer list is cut only when OK stores.
//
// A kind's dialog: its constructor takes the arguments of this one and binds its entries to
// Work() (and Move() or Shot()); its OnInitDialog calls cCmdDlg::OnInitDialog, attaches its
// entries, calls UpdateCtrls and OnChange and sets m_bReady = 1 (FinishInit does the last three);
// it puts its enable rules into OnChange and a refusal of OK into CanStore.
#pragma once

#include <windows.h>

#include "common/win/dialog.h"
#include "controls/logic/edit_ctx.h"
#include "data/flow.h"

class cCmdDlg : public cDialog {
public:
    // ctx.record is the cEdCommand edited (the dialog does nothing to a null one); parent is the
    // window that opens the dialog; ownerCtrl and centre place it over the command list.
    cCmdDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager, cCtrl* ownerCtrl,
            int centre);
    ~cCmdDlg() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The kind's enable rules, from the controls' state on screen.
    virtual void OnChange() {}
    // Asked on OK before anything is stored; false keeps the dialog open (the kind has told the
    // user why).
    virtual bool CanStore() { return true; }

    cEdCommand& Work() { return m_Work; }
    // The copy's movement or shot parameters (created with their defaults when the command
    // held none).
    cEdMove& Move() { return m_Work.EnsureMove(); }
    cEdShot& Shot() { return m_Work.EnsureShot(); }
    cEdCommand* Command() const { return m_lpCommand; }

    // Enables or disables an item: its attached control (with an up-down partner) or the plain
    // dialog item.
    void EnableItem(unsigned id, int flag);
    // The check state of a box as shown.
    bool IsChecked(unsigned id) const;
    // The position of a combo's current choice as shown (-1 without a choice); the word-table
    // combos of the command dialogs show value p at position p.
    int ComboPos(unsigned id) const;

    EditCtx m_Ctx;

protected:
    // UpdateCtrls, one run of OnChange, and the dialog counts as initialised.
    void FinishInit();
    // The kind's parameter count from the command's table (0 for an unknown kind).
    static int ParamCount(const cEdCommand& command);

private:
    cEdCommand* m_lpCommand = nullptr;
    cEdCommand m_Work;
};
