// cCharaAbilityPage: tab "3" of the chara data window (dialog 143): the fighting values (HP, SP,
// body attack, defence, impact resistance, inertia), the action condition and group, the score
// and the carried item; inherit flags 23 to 35.
#pragma once

#include <string>
#include <vector>

#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/page_routines.h"
#include "entry_editors/chara/chara_sub_page.h"

class cCharaAbilityPage : public cCharaSubPage {
public:
    cCharaAbilityPage(cWindow* parent, cWindowManager* manager, cCharaDataWindow* window);

    // Every handler row that is not a button, in table order.
    void RunHandlers();
    // The thirteen boxes enabled only while the chara has an inherit source, then RunHandlers.
    void EnableBoxesBySource();
    // The groups a player chara has nothing to edit in follow the control, unless inherited.
    void UpdateComputerOnlyEnable();

    // Handlers.
    void OnActionArea();
    void OnGroupFlag();
    void OnNothing() {}

    CheckedVector<cCtrlComboEntry<unsigned char>> m_ByteCombos;
    CheckedVector<cCtrlComboEntry<short>> m_ShortCombos;
    CheckedVector<cCtrlCheckEntry<unsigned char>> m_Checks;
    CheckedVector<cCtrlEditValEntry<int>> m_IntEdits;
    CheckedVector<cCtrlEditValEntry<signed char>> m_SignedEdits;
    CheckedVector<cCtrlEditValEntry<unsigned char>> m_ByteEdits;
    CheckedVector<cCtrlEditValEntry<short>> m_ShortEdits;
    CheckedVector<cCtrlHandler<cCharaAbilityPage>> m_Handlers;
    std::vector<std::string> m_EffectNames;

protected:
    void BindPageCtrls() override;
    void AttachPageCtrls() override;
    void RebindPageCtrls() override;
    void InitRules() override;
    void ActiveRules() override;
    void StepRules() override;
    void OnPageCommand(WPARAM wParam) override;
};
