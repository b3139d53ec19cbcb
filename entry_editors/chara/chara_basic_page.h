// cCharaBasicPage: tab "1" of the chara data window (dialog 140): the inheritance source, name,
// control, faction and id, appearance conditions, facing, clones and initial offsets. As the
// first page it keeps the palette copy the ←/→ buttons step through, writes the chara back on
// OK or Apply and tells the stage editor when the window goes.
#pragma once

#include <string>
#include <vector>

#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "controls/page_routines.h"
#include "data/chara.h"
#include "entry_editors/entry_page.h"

class cCharaDataWindow;

class cCharaBasicPage : public cEntryPageOf<cEdChara> {
public:
    cCharaBasicPage(cWindow* parent, cWindowManager* manager, cCharaDataWindow* window);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Draw() override;

    void OnSetActive() override;
    void OnKillActive() override;
    void OnApply() override;
    void OnPageDestroy() override;
    void LoadRecord(const cEdChara* record) override;
    // Modes 0 and 3 keep the control group disabled whatever its box says.
    void EnableInheritGroup(int group) override;

    // Player or computer: the computer-only groups follow the control combo on screen, unless
    // their box is ticked.
    void UpdateControlEnable();
    // Every handler row that is not a button, in table order (`except`: one to leave out).
    void RunHandlers(unsigned short except = 0);
    // The rows of 1269 from the source palette of the working record's source kind.
    void FillEntryNames();

    // Handlers.
    void OnPrev();
    void OnNext();
    void OnSourceKind();
    void OnSourceEntry();
    void OnControl();
    void OnFacing();
    void OnNothing() {}

    // The palette copy of modes 1 and 2.
    CheckedVector<cEdChara> m_PaletteCopy;

    CheckedVector<cCtrlComboEntry<unsigned char>> m_ByteCombos;
    CheckedVector<cCtrlComboEntry<short>> m_ShortCombos;
    CheckedVector<cCtrlCheckEntry<unsigned char>> m_Checks;
    CheckedVector<cCtrlCheckEntry<signed char>> m_SignedChecks;
    CheckedVector<cCtrlEditEntry> m_Texts;
    CheckedVector<cCtrlEditValEntry<unsigned char>> m_ByteEdits;
    CheckedVector<cCtrlEditValEntry<short>> m_ShortEdits;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
    CheckedVector<cCtrlLabelEntry> m_Labels;
    cCtrlBitmapEntry m_Preview;
    cCtrlListEntry<cEdCondition> m_Conds;
    CheckedVector<cCtrlHandler<cCharaBasicPage>> m_Handlers;
    std::vector<std::string> m_EntryNames;

private:
    void Bind();
    void DeleteSelectedConditions();
};
