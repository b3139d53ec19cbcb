// cDataMoveDialog: the modal dialog "データの移動" (138) of a palette window: moves, copies or deletes
// a range of the window's palette entries in one step ("from ～ to 番を destination 番へ" and the
// operation). Numbers are entry numbers (vector indexes); entry 0 is outside every range.
//
// OK runs the operation; a range the operation cannot take (reversed, a move into its own range,
// a deletion leaving fewer than two entries) is refused with a beep and the dialog stays open.
// After a run: the picked entry of this palette clamped to the new end, the inheritance
// re-applied, the palette clipboard emptied and the modified flag set; the result is 1.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/core/checked_vector.h"
#include "common/win/dialog.h"
#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"

class cDataMoveDialog : public cDialog {
public:
    // Placed with its top-left corner at screen point (x, y); stage 0 the common palette, 1 the
    // stage's; kind 0 block, 1 chara, 2 item (the constructor taking that kind's vector).
    cDataMoveDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager, CheckedVector<cEdBlock>* palette,
                    int stage, int kind, int x, int y);
    cDataMoveDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager, CheckedVector<cEdChara>* palette,
                    int stage, int kind, int x, int y);
    cDataMoveDialog(int dialogId, cWindow* parent, int mode, cWindowManager* manager, CheckedVector<cEdItem>* palette,
                    int stage, int kind, int x, int y);
    ~cDataMoveDialog() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The destination is enabled for "移動" and "コピー＆挿入", disabled for "削除".
    void UpdateDestination();
    // OK: the operation on the palette and what follows it; 0 when the range was refused.
    int Apply();

    CheckedVector<cEdBlock>* m_lpBlocks = nullptr;
    CheckedVector<cEdChara>* m_lpCharas = nullptr;
    CheckedVector<cEdItem>* m_lpItems = nullptr;
    int m_bStage = 0;
    int m_Kind = 0;
    int m_Count = 0;
    int m_From = 1;
    int m_To = 1;
    int m_Destination = 1;
    int m_Operation = 0;
    std::vector<std::string> m_OperationNames;
    CheckedVector<cCtrlEditValEntry<int>> m_Edits;
    CheckedVector<cCtrlComboEntry<int>> m_Combos;

private:
    void Construct(int x, int y);
    int PaletteSize() const;
};
