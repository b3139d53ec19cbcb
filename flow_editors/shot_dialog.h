// The dialog of the command "ショット": what the user of the flow fires, in which formation, how
// the shots move and what they do. The formation and the move type relabel their three parameter
// slots and set their ranges; a change from a known previous choice puts the new one's defaults
// in. The graphic number has a 16 x 16 preview of its cell of the shot graphics and a picker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/ctrl_simple.h"
#include "data/name_table.h"
#include "flow_editors/field_command_dialog.h"

// The source rect of shot graphic g in the shot graphics (16 x 16 at ((g / 30) * 32,
// (g mod 30) * 16)); false for a number outside 0..119 or a cell past a sheet of the given size.
bool ShotCellRect(int g, int sheetWidth, int sheetHeight, int* x, int* y);

class cCmdShotDlg : public cCmdFieldDlg {
public:
    cCmdShotDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                cCtrl* ownerCtrl, int centre);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnChange() override;
    void OnLoaded() override;

    // Labels, ranges and (after a change) defaults of the formation's slots, with the aim and
    // launch-position boxes; the same for the move type's slots.
    void FormationUpdate();
    void MoveTypeUpdate();
    // Black, then the cell of the number the graphic edit shows.
    void DrawPreview();

    cCtrlBitmapEntry m_Preview;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
    std::vector<std::string> m_EffectRows;
    std::vector<std::string> m_ItemRows;
    cShotParamSlots m_Formation;
    cShotParamSlots m_MoveType;
    int m_ItemSourceShown = -1;  // the palette the item rows were last filled from
};

// Fills `rows` with the numbered items of the palette an item source names (1 common, 2 the
// stage's; anything else none).
void MakeItemSourceRows(std::vector<std::string>& rows, int source);

// The rule of an item source combo over its entry combo ("取得アイテム" and "の" of the shot and
// sword dialogs): none disables the entry, a palette enables it and refills it from that palette.
void ItemSourceRule(cCmdFieldDlg& dialog, unsigned sourceId, unsigned itemId, std::vector<std::string>& rows,
                    int& shownSource);
