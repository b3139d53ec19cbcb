// cCmdSelectDlg: the modal dialog "コマンド" that a flow page's command list opens for one
// command: one button per kind of the main command table. A click makes the command that kind
// (of the main table) and runs the kind's dialog; the chooser then ends with that dialog's result
// (1 OK, 0 cancelled). For an existing command the chooser clicks its kind's button itself while
// it initialises, so the kind's dialog opens at once and the chooser never shows. The close box
// ends it with 0.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "controls/logic/edit_ctx.h"
#include "data/flow.h"
#include "flow_editors/command_dialog.h"

// One row of the chooser's button table (row index = command kind).
struct CmdButton {
    uint16_t buttonId = 0;      // 0: no button
    uint16_t dialogId = 0;      // 0: the row opens nothing
    cCmdDlg** slot = nullptr;   // the chooser's slot for the kind's dialog
    int32_t reserved = 0;
    int32_t enabled = 0;        // 1: captioned and shown; 0: hidden
};

class cCmdSelectDlg : public cDialog {
public:
    static constexpr int kRows = 46;
    static constexpr int kButtons = kRows - 1;

    // ownerCtrl is the command list; ownerFlag 1 centres the chooser on it, 0 puts it at the
    // list's corner.
    cCmdSelectDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                  cCtrl* ownerCtrl, int ownerFlag);
    ~cCmdSelectDlg() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Asks the window that opened the chooser to redraw its lists.
    void Draw() override;

    // The command list a kind's dialog is centred over: the stand-alone flow page's while an
    // item's flows are edited there, else the chara data window's flow page's, else the list
    // the chooser was opened from.
    cCtrl* KindDialogOwner() const;

    EditCtx m_Ctx;
    CheckedVector<CmdButton> m_Table;
    CheckedVector<cCtrlButtonEntry> m_ButtonCtrls;
    cCmdDlg* m_Slots[kMainCommandKinds] = {};
};

// The row editor of a flow page's command list: the chooser over ctx's command, at the list's
// corner for a new row and centred on it for an existing one. Non-zero when accepted.
int OpenCommandChooser(cDialog* page, cCtrlList<cEdCommand>& list, const EditCtx& ctx);
