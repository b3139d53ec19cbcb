// The common part of the three summon dialogs ("ブロック召喚", "キャラ召喚", "アイテム召喚"): the
// palette and entry summoned, the formation with its three slots, the count, direction and
// offsets, and the run, animation and sound items. Each kind adds its own items and rules.
#pragma once

#include <string>
#include <vector>

#include "flow_editors/field_command_dialog.h"

// The numbered rows of a summon's entry combo: entries from 1 of the palette a source names
// (0 the common palette, 1 the current stage's; anything else none), one function per layer.
void MakeSummonBlockRows(std::vector<std::string>& rows, int source);
void MakeSummonCharaRows(std::vector<std::string>& rows, int source);
void MakeSummonItemRows(std::vector<std::string>& rows, int source);

class cCmdSummonDlg : public cCmdFieldDlg {
public:
    cCmdSummonDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager,
                  cCtrl* ownerCtrl, int centre, SourceRowsMaker makeRows);
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLoaded() override;
    // Labels, ranges and (after a change) defaults of the formation's slots.
    void FormationUpdate();

    cShotParamSlots m_Formation;
    std::vector<std::string> m_EntryRows;
    int m_SourceShown = -1;  // the palette the entry rows were last made from

protected:
    // The entry combo follows the palette shown in the palette combo.
    void PaletteRule();

private:
    SourceRowsMaker m_MakeRows;
};
