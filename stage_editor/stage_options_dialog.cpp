/*
 * Two option dialogs built on shared message and command handling in cOptionsDialog. The stage
 * dialog's constructor ties its controls to fields of the global Stage by pointer; OnInitDialog
 * attaches them and shows their values, and OK runs Apply, which stores them back. Its Apply also
 * rebuilds the undo history when the level count has changed, while the edit dialog keeps the
 * inherited Apply.
 */
#include "stage_editor/stage_options_dialog.h"

#include "common/win/message_box.h"
#include "data/stage_option_names.h"
#include "resources/resource.h"
#include "shell/globals.h"

namespace {

// Ends a plain dialog with 0 on WM_CLOSE; the framework's handling otherwise.
LRESULT PlainDialogProc(cDialog& dialog, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The dialog sees the message first, WM_CLOSE included; whatever the framework answers, a
    // close then ends with 0.
    const int handled = dialog.OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_CLOSE) {
        dialog.Close(0);
        return 1;
    }
    if (!handled) return 0;
    dialog.Draw();
    return 1;
}

}  // namespace

cStageOptionsDialog::cStageOptionsDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cOptionsDialog(dialogId, parent, mode, manager) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
    m_Values.Resize(1, cCtrlEditValEntry<int32_t>());
    m_Values.At(0).m_Desc.Init(IDC_STAGE_UNDO_LEVELS, &Stage.m_UndoLevels, 0, 9, IDC_STAGE_UNDO_SPIN, 1);
    m_Combos.Resize(1, cCtrlComboEntry<int32_t>());
    m_Combos.At(0).m_Desc.Init(IDC_STAGE_WHEEL, &Stage.m_WheelOrientation, OrientationNames, 0);
}

// Destroy runs here while m_Values and m_Combos still exist; members go only after this body.
cStageOptionsDialog::~cStageOptionsDialog() { Destroy(); }

void cStageOptionsDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Values);
    AttachCtrls(m_Combos);
    UpdateCtrls();
    m_bReady = 1;
}

LRESULT cOptionsDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return PlainDialogProc(*this, hwnd, message, wParam, lParam);
}

void cOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A command refused here reaches neither the framework nor the OK and Cancel cases.
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_DIALOG_OK:
        Apply();
        Close(1);
        break;
    case IDC_DIALOG_CANCEL:
    case IDCANCEL:
        Close(0);
        break;
    default:
        break;
    }
}

void cStageOptionsDialog::Apply() {
    // Must be read before StoreCtrls, which writes the new count into this same field.
    const int32_t old = Stage.m_UndoLevels;
    StoreCtrls();
    StageDoc.m_bModified = 1;
    const int32_t levels = Stage.m_UndoLevels;
    if (levels == old) return;
    // Going from 3 to 5 levels asks for (5 - 3) * 2 = 4 snapshots of free memory; a lower count
    // needs no check.
    if (levels > old) {
        // The extra levels must fit in free memory: two copies of the layers per level (64-bit,
        // so a 512 x 512 stage never wraps the figure).
        const uint64_t need = cStageDoc::SnapshotBytes(Stage.m_Pitch, Stage.m_Height) *
                              static_cast<uint64_t>(levels - old) * 2u;
        if (cStageDoc::FreeMemory() < need) {
            // Only the count goes back: the wheel direction stays stored, the existing history is
            // untouched, and OnCommand still closes the dialog with 1.
            Stage.m_UndoLevels = old;
            ErrorMessagef("メモリ不足により、「元に戻せる回数」が変更できませんでした！");
            return;
        }
    }
    StageDoc.SetupHistory(Stage.m_UndoLevels, Stage.m_Pitch, Stage.m_Height);
}

cEditOptionsDialog::cEditOptionsDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager)
    : cOptionsDialog(dialogId, parent, mode, manager) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
}

cEditOptionsDialog::~cEditOptionsDialog() { Destroy(); }

void cEditOptionsDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    UpdateCtrls();
    m_bReady = 1;
}
