/*
 * Runs a range operation on one palette, chosen by the constructor used: it sets one of the three
 * vector pointers, and the others stay null. PaletteSize and Apply test these pointers to find the
 * record type. The controls are bound to members of the dialog, and Apply stores the controls
 * before it reads those members. When the operation succeeds, Apply also brings the document's
 * pick, inheritance, clipboard and modified flag into line before the dialog closes.
 */
#include "stage_editor/data_move_dialog.h"

#include "resources/resource.h"
#include "shell/globals.h"
#include "stage_editor/logic/palette_entry_ops.h"
#include "stage_editor/palette_window.h"

namespace {
enum { kFromEdit = 0, kToEdit = 1, kDestinationEdit = 2 };
}  // namespace

// Any nonzero stage is stored as 1, because Apply compares m_bStage directly with the document's
// active palette.
cDataMoveDialog::cDataMoveDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager,
                                 CheckedVector<cEdBlock>* palette, int stage, int kind, int x, int y)
    : cDialog(dialogId, parent, mode, manager), m_lpBlocks(palette), m_bStage(stage ? 1 : 0), m_Kind(kind) {
    Construct(x, y);
}

cDataMoveDialog::cDataMoveDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager,
                                 CheckedVector<cEdChara>* palette, int stage, int kind, int x, int y)
    : cDialog(dialogId, parent, mode, manager), m_lpCharas(palette), m_bStage(stage ? 1 : 0), m_Kind(kind) {
    Construct(x, y);
}

cDataMoveDialog::cDataMoveDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager,
                                 CheckedVector<cEdItem>* palette, int stage, int kind, int x, int y)
    : cDialog(dialogId, parent, mode, manager), m_lpItems(palette), m_bStage(stage ? 1 : 0), m_Kind(kind) {
    Construct(x, y);
}

// The palette pointer must be set before this runs, since the limits of the number fields come
// from its size.
void cDataMoveDialog::Construct(int x, int y) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
    m_RememberX = x;
    m_RememberY = y;
    m_Count = PaletteSize();
    m_From = m_To = m_Destination = 1;
    m_Operation = kRangeMove;
    m_OperationNames = {"移動", "コピー＆挿入", "削除"};
    // With 10 entries, from and to take 1..9, while the destination below takes 1..10 and so can
    // name the place after the last entry. A palette of one entry or none still gets the valid
    // limits 1..1.
    const int last = m_Count - 1 > 1 ? m_Count - 1 : 1;
    m_Edits.Resize(3, cCtrlEditValEntry<int>());
    m_Edits.At(kFromEdit).m_Desc.Init(IDC_DATA_MOVE_FROM, &m_From, 1, last, IDC_DATA_MOVE_FROM_SPIN, 1);
    m_Edits.At(kToEdit).m_Desc.Init(IDC_DATA_MOVE_TO, &m_To, 1, last, IDC_DATA_MOVE_TO_SPIN, 1);
    m_Edits.At(kDestinationEdit).m_Desc.Init(IDC_DATA_MOVE_DEST, &m_Destination, 1, m_Count > 1 ? m_Count : 1,
                                             IDC_DATA_MOVE_DEST_SPIN, 1);
    m_Combos.Resize(1, cCtrlComboEntry<int>());
    m_Combos.At(0).m_Desc.Init(IDC_DATA_MOVE_OPERATION, &m_Operation, &m_OperationNames, 0);
}

cDataMoveDialog::~cDataMoveDialog() { Destroy(); }

// Reads the vector at each call, whereas m_Count keeps the size the palette had when the dialog
// was built.
int cDataMoveDialog::PaletteSize() const {
    if (m_lpBlocks) return static_cast<int>(m_lpBlocks->Size());
    if (m_lpCharas) return static_cast<int>(m_lpCharas->Size());
    if (m_lpItems) return static_cast<int>(m_lpItems->Size());
    return 0;
}

void cDataMoveDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Edits);
    AttachCtrls(m_Combos);
    UpdateCtrls();
    // Needs the combo filled, as it reads the current choice from the control. m_bReady comes
    // last, so commands arriving during the set-up do not get this far in OnCommand.
    UpdateDestination();
    m_bReady = 1;
}

LRESULT cDataMoveDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const int handled = OnMessage(hwnd, message, wParam, lParam);
    // Closing the window gives the same result 0 as Cancel.
    if (message == WM_CLOSE) {
        Close(0);
        return 1;
    }
    if (message == WM_DESTROY) return 1;
    return handled ? 1 : 0;
}

void cDataMoveDialog::UpdateDestination() {
    const long long operation = m_Combos.At(0).m_Ctrl.GetCurData();
    // A value that is none of the operations leaves the field as it was.
    if (operation < kRangeMove || operation > kRangeDelete) return;
    m_Edits.At(kDestinationEdit).m_Ctrl.Enable(operation != kRangeDelete);
}

int cDataMoveDialog::Apply() {
    StoreCtrls();
    int done = 0;
    if (m_lpBlocks) done = RunRangeOperation(*m_lpBlocks, m_From, m_To, m_Destination, m_Operation);
    else if (m_lpCharas) done = RunRangeOperation(*m_lpCharas, m_From, m_To, m_Destination, m_Operation);
    else if (m_lpItems) done = RunRangeOperation(*m_lpItems, m_From, m_To, m_Destination, m_Operation);
    // A refused operation ends here, before the document's pick, clipboard or flags are touched.
    if (!done) {
        MessageBeep(0);
        return 0;
    }
    cStageDoc& doc = StageDoc;
    // Taken after the run, when the size may have changed. The unsigned comparison below catches
    // -1 as well as a number past the end: with 8 entries left, both 9 and -1 become 7.
    const int size = PaletteSize();
    // The picked entry of this palette stays a number of it (no picked entry: the last one).
    if (doc.m_ActivePalette == m_bStage && static_cast<unsigned>(doc.m_Picked) >= static_cast<unsigned>(size))
        doc.m_Picked = size - 1;
    RefreshPaletteInherit(m_bStage, m_Kind);
    doc.ClearPaletteClipboard();
    // The stage and the common palettes have separate modified flags; only the owner of this
    // palette is marked.
    if (m_bStage) doc.m_bModified = 1;
    else doc.m_bCommonModified = 1;
    return 1;
}

void cDataMoveDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!AcceptCommand(wParam)) return;
    cDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_DIALOG_OK:
        if (Apply()) {
            Close(1);
            return;
        }
        break;
    case IDC_DIALOG_CANCEL:
    case IDCANCEL:
        Close(0);
        return;
    default:
        break;
    }
    // A refused OK also comes through here, with the dialog still open.
    if (m_bReady && CommandCtrlId(wParam)) UpdateDestination();
}
