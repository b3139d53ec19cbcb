/*
 * Lets the user choose the kind of an item effect command and runs that kind's dialog over it. The
 * constructor builds a table that ties each kind to a button, a dialog and a slot, and
 * OnInitDialog captions the buttons from it. A user's click and the click sent for an existing
 * command both go through OnCommand, which marks the record, calls OpenItemCommandDialog and
 * closes the picker with its result. ItemCommandKindDialog decides at each stage whether a kind
 * can be opened.
 */
#include "entry_editors/pickers/item_command_picker.h"

#include <new>

#include "common/core/delete_and_null.h"
#include "common/win/message_box.h"
#include "entry_editors/flow/flow_change_dialog.h"
#include "entry_editors/item/item_data_window.h"
#include "entry_editors/item/item_effect_page.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {

// The buttons of the item kinds 1..21 (1267..1287), then the ones never shown.
constexpr uint16_t kFirstButton = 1267;
// These 24 ids fill the table behind rows 0..21: 22 + 24 = 46, which is kRows. A change to this
// list needs kRows to change with it.
constexpr uint16_t kHiddenButtons[] = {1288, 1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297, 1298, 1300,
                                       1301, 1302, 1303, 1304, 1305, 1306, 1307, 1308, 1309, 1310, 1311, 1312};

}  // namespace

cCommandKindDialog ItemCommandKindDialog(int kind) {
    // Kind 1 is handled apart because its dialog does not come from the main kinds' table.
    if (kind == kItemCmdFlowChange)
        return {kFirstButton, IDD_FLOW_CHANGE, &OpenKindDialog<cFlowOperationDialog>};
    if (kind < 2 || kind >= kItemCommandKinds) return {0, 0, nullptr};
    const cCommandKindDialog* main = FindCommandKindDialog(kind + kItemKindToMain);
    if (!main) return {0, 0, nullptr};
    // Only the resource and opener come from the main kind; the button id belongs to this picker.
    // Kind 5 gives 1267 + 5 - 1 = 1271.
    return {static_cast<unsigned short>(kFirstButton + kind - 1), main->dialogId, main->open};
}

int OpenItemCommandDialog(int kind, cWindow* parent, const EditCtx& ctx, cWindowManager* manager, cCmdDlg** slot) {
    cItemDataWindow* window = StageDoc.m_lpItemWindow;
    if (!window) return 0;
    const cCommandKindDialog row = ItemCommandKindDialog(kind);
    if (!row.open) return 0;
    cCmdOpen open;
    open.dialogId = row.dialogId;
    open.parent = parent;
    open.ctx = &ctx;
    open.manager = manager;
    // The list belongs to the effect page, so without that page the dialog is opened with no owner
    // control.
    open.owner = window->m_lpEffect ? &window->m_lpEffect->CommandList() : nullptr;
    open.slot = slot;
    return row.open(open);
}

cItemCommandPicker::cItemCommandPicker(int dialogId, cWindow* parent, int mode, const EditCtx* ctx,
                                       cWindowManager* manager, cCtrl* ownerCtrl, int ownerFlag)
    : cDialog(dialogId, parent, mode, manager, ownerCtrl, ownerFlag) {
    // The context is copied, but its record pointer still leads to the caller's row, so the edits
    // land in the list. That row must stay in place while the picker runs.
    if (ctx) m_Ctx = *ctx;
    m_Table.Resize(kRows);
    for (int kind = 1; kind < kItemCommandKinds; ++kind) {
        CmdButton& row = m_Table.At(kind);
        row.buttonId = static_cast<uint16_t>(kFirstButton + kind - 1);
        row.dialogId = ItemCommandKindDialog(kind).dialogId;
        // Each kind has its own slot in this object, and OpenItemCommandDialog passes its address
        // on to the opener.
        row.slot = &m_Slots[kind];
        row.enabled = 1;
    }
    int index = kItemCommandKinds;
    for (uint16_t id : kHiddenButtons) m_Table.At(index++).buttonId = id;
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_ButtonCtrls.Resize(kButtons);
    // Row 0 has no button, so button i belongs to row i + 1; OnInitDialog uses the same shift.
    for (int i = 0; i < kButtons; ++i) m_ButtonCtrls.At(i).m_Desc.Init(m_Table.At(i + 1).buttonId);
}

cItemCommandPicker::~cItemCommandPicker() {
    // The picker owns whatever dialog objects are still held in its slots.
    for (cCmdDlg*& slot : m_Slots) DeleteAndNull(slot);
}

void cItemCommandPicker::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_ButtonCtrls);
    for (int i = 0; i < kButtons; ++i) {
        const int kind = i + 1;
        const CmdButton& row = m_Table.At(kind);
        cCtrlButton& button = m_ButtonCtrls.At(i).m_Ctrl;
        if (!button.m_hWnd) continue;
        if (row.enabled && kind < kItemCommandKinds) {
            SetWindowTextA(button.m_hWnd, ItemCommandKindTable[kind].name.c_str());
            // A kind whose dialog is not there yet cannot be chosen.
            button.Enable(ItemCommandKindDialog(kind).open ? 1 : 0);
        } else {
            button.Show(0);
        }
    }
    UpdateCtrls();
    cEdCommand* command = static_cast<cEdCommand*>(m_Ctx.record);
    // A new record waits for the user's choice; only an existing one goes straight to its dialog.
    if (!m_Ctx.isNew && command) {
        // A kind outside the item table shows the picker, as kind 0 does.
        const int kind = command->m_Kind;
        if (kind > 0 && kind < kItemCommandKinds) {
            if (ItemCommandKindDialog(kind).open) {
                // SendMessage is synchronous: the kind's dialog runs to its end inside this call,
                // and OnCommand has called Close before it returns.
                SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(m_Table.At(kind).buttonId, BN_CLICKED), 0);
            } else {
                // Its dialog is not there yet: nothing to edit it with.
                Close(0);
            }
        }
    }
    m_bReady = 1;
}

void cItemCommandPicker::OnCommand(WPARAM wParam, LPARAM lParam) {
    cDialog::OnCommand(wParam, lParam);
    if (HIWORD(wParam) != BN_CLICKED) return;
    unsigned id = LOWORD(wParam);
    if (id == IDOK) id = static_cast<unsigned>(FocusedItemId());  // Enter: the focused kind button
    if (id == IDCANCEL) {  // Escape
        Close(0);
        return;
    }
    cEdCommand* command = static_cast<cEdCommand*>(m_Ctx.record);
    for (int i = 1; i < kItemCommandKinds; ++i) {
        const CmdButton& row = m_Table.At(i);
        // A kind without a dialog has dialogId 0 in its row, so its button id is never matched.
        if (!row.buttonId || !row.dialogId || row.buttonId != id) continue;
        if (!command || !ItemCommandKindDialog(i).open) return;
        // The table flag and kind are set first, so the dialog opens over a record that already is
        // of the chosen item kind.
        command->m_bItemTable = 1;
        command->m_Kind = static_cast<uint8_t>(i);
        Close(OpenItemCommandDialog(i, this, m_Ctx, m_lpManager, row.slot));
        return;
    }
}

LRESULT cItemCommandPicker::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const int handled = OnMessage(hwnd, message, wParam, lParam);
    // WM_CLOSE ends the picker and counts as handled, whatever OnMessage returned.
    if (message == WM_CLOSE) Close(0);
    else if (!handled) return 0;
    return 1;
}

int OpenItemCommandPicker(cDialog* page, cCtrlList<cEdCommand>& list, const EditCtx& ctx) {
    if (!page) return 0;
    cItemCommandPicker* picker =
        new (std::nothrow) cItemCommandPicker(IDD_ITEM_CMD_PICKER, page, 1, &ctx, page->m_lpManager, &list, 1);
    if (!picker) {
        OutOfMemory();
        return 0;
    }
    const int result = picker->DoModal(0);
    DeleteAndNull(picker);
    return result ? 1 : 0;
}
