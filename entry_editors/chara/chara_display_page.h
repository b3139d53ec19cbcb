// cCharaDisplayPage: tab "2" of the chara data window (dialog 200): how the chara looks and its
// states: graphic (with the graphic cell picker), anime set, depth, transparency, the chara
// effects at start and at death, mark, fixed facing, flight, invincibility, block collision,
// enlargement, autoscroll synchronisation and sight; inherit flags 9 to 22.
#pragma once

#include <string>
#include <vector>

#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/page_routines.h"
#include "entry_editors/chara/chara_sub_page.h"

class cCharaDisplayPage : public cCharaSubPage {
public:
    cCharaDisplayPage(cWindow* parent, cWindowManager* manager, cCharaDataWindow* window);

    // Both previews: the working chara with the look on screen (graphic, anime set, flight,
    // invincibility, block collision and mark as the controls show them).
    void Draw() override;

    // Every handler row that is not a button, in table order.
    void RunHandlers();
    // The fourteen boxes enabled only while the chara has an inherit source, then RunHandlers.
    void EnableBoxesBySource();
    // Unless inherited, block collision is for computer-controlled charas only.
    void UpdateBlockEnable();

    // Handlers.
    void OnGraphicKind();
    void OnRedraw();
    void OnGraphicPicker();
    void OnMarkMode();
    void OnMarkPicker();
    void OnSight();

    CheckedVector<cCtrlComboEntry<unsigned char>> m_ByteCombos;
    CheckedVector<cCtrlComboEntry<signed char>> m_SignedCombos;
    CheckedVector<cCtrlComboEntry<short>> m_ShortCombos;
    CheckedVector<cCtrlCheckEntry<unsigned char>> m_Checks;
    CheckedVector<cCtrlEditValEntry<short>> m_ShortEdits;
    CheckedVector<cCtrlEditValEntry<unsigned char>> m_ByteEdits;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
    cCtrlBitmapEntry m_Preview2;
    CheckedVector<cCtrlHandler<cCharaDisplayPage>> m_Handlers;
    std::vector<std::string> m_AnimeSetNames;
    std::vector<std::string> m_EffectNames;

protected:
    void BindPageCtrls() override;
    void AttachPageCtrls() override;
    void RebindPageCtrls() override;
    void InitRules() override;
    void ActiveRules() override;
    void StepRules() override;
    void OnPageCommand(WPARAM wParam) override;

private:
    void FillRows();
    cCtrlCombo<unsigned char>& ByteCombo(unsigned id);
    cCtrlEditVal<short>& ShortEdit(unsigned id);
    cCtrlButton& Button(unsigned id);
};
