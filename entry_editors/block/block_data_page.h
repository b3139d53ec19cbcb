// cBlockDataPage: the only page of the block data window (dialog 137, tab "1"). It edits one
// block: the inheritance source and the eleven "継承→" groups, the name, the appearance
// conditions, the graphic and the mark (with the graphic cell picker), and the collision and
// action settings. It keeps the palette copy the ←/→ buttons step through (modes 1 and 2) and
// writes the block back on OK or Apply by the data-window mode.
#pragma once

#include <string>
#include <vector>

#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "controls/page_routines.h"
#include "data/block.h"
#include "entry_editors/entry_page.h"

class cBlockDataWindow;

// X of a block action: its range and the value a newly chosen action starts with. An action
// whose range is 0..0 takes no X.
struct cBlockActionX {
    int min, max, def;
};
extern const cBlockActionX BlockActionX[6];

class cBlockDataPage : public cEntryPageOf<cEdBlock> {
public:
    cBlockDataPage(cWindow* parent, cWindowManager* manager, cBlockDataWindow* window);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Both previews: the block as the values on screen draw it.
    void Draw() override;

    void OnSetActive() override;
    void OnKillActive() override;
    void OnApply() override;
    void OnPageDestroy() override;
    void LoadRecord(const cEdBlock* record) override;

    // Every handler row that is not a button, in table order (`except`: one to leave out).
    void RunHandlers(unsigned short except = 0);
    // The rows of 1269 and 12640 from the palettes the working record names.
    void FillEntryNames();

    // Handlers.
    void OnPrev();
    void OnNext();
    void OnSourceKind();
    void OnSourceEntry();
    void OnGraphicKind();
    void OnRedraw();
    void OnGraphicPicker();
    void OnMarkMode();
    void OnMarkPicker();
    void OnAction();
    void OnItemSource();
    void OnNothing() {}

    // The palette copy of modes 1 and 2.
    CheckedVector<cEdBlock> m_PaletteCopy;
    // The action the action handler saw last; -1 after loading an entry.
    int m_RememberedAction = -1;

    CheckedVector<cCtrlComboEntry<unsigned char>> m_ByteCombos;
    CheckedVector<cCtrlComboEntry<short>> m_ShortCombos;
    CheckedVector<cCtrlCheckEntry<unsigned char>> m_Checks;
    CheckedVector<cCtrlEditEntry> m_Texts;
    CheckedVector<cCtrlEditValEntry<short>> m_ShortEdits;
    CheckedVector<cCtrlEditValEntry<int>> m_IntEdits;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
    CheckedVector<cCtrlLabelEntry> m_Labels;
    cCtrlBitmapEntry m_Previews[2];
    cCtrlListEntry<cEdCondition> m_Conds;
    CheckedVector<cCtrlHandler<cBlockDataPage>> m_Handlers;
    std::vector<std::string> m_EntryNames;
    std::vector<std::string> m_ItemNames;

private:
    void Bind();
    void Step(int step);
    cCtrlCombo<unsigned char>& ByteCombo(unsigned id);
    cCtrlEditVal<short>& ShortEdit(unsigned id);
    cCtrlButton& Button(unsigned id);
};
