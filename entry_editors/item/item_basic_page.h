// cItemBasicPage: tab "1" of the item data window (dialog 202). It edits one item: the
// inheritance source and the eight "継承→" groups of this page, the name, the appearance
// conditions, the start offset, the graphic (with the graphic cell picker), Z, transparency and
// the mark. As the first page it keeps the palette copy the ←/→ buttons of both pages step
// through (modes 1 and 2), writes the item back on OK or Apply by the data-window mode and tells
// the stage editor when the window goes.
#pragma once

#include <string>
#include <vector>

#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "controls/page_routines.h"
#include "data/item.h"
#include "entry_editors/entry_page.h"

class cItemDataWindow;

class cItemBasicPage : public cEntryPageOf<cEdItem> {
public:
    cItemBasicPage(cWindow* parent, cWindowManager* manager, cItemDataWindow* window);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Both previews: the item as the values on screen draw it.
    void Draw() override;

    void OnSetActive() override;
    void OnKillActive() override;
    void OnApply() override;
    void OnPageDestroy() override;
    void LoadRecord(const cEdItem* record) override;

    // Every handler row that is not a button, in table order (`except`: one to leave out).
    void RunHandlers(unsigned short except = 0);
    // The rows of 1269 from the palette the working record's source kind names.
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

    // The palette copy of modes 1 and 2 (the effect page steps through it too).
    CheckedVector<cEdItem> m_PaletteCopy;

    CheckedVector<cCtrlComboEntry<unsigned char>> m_ByteCombos;
    CheckedVector<cCtrlComboEntry<short>> m_ShortCombos;
    CheckedVector<cCtrlCheckEntry<unsigned char>> m_Checks;
    CheckedVector<cCtrlEditEntry> m_Texts;
    CheckedVector<cCtrlEditValEntry<short>> m_ShortEdits;
    CheckedVector<cCtrlEditValEntry<unsigned char>> m_ByteEdits;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
    CheckedVector<cCtrlLabelEntry> m_Labels;
    cCtrlBitmapEntry m_Previews[2];
    cCtrlListEntry<cEdCondition> m_Conds;
    CheckedVector<cCtrlHandler<cItemBasicPage>> m_Handlers;
    std::vector<std::string> m_EntryNames;

private:
    void Bind();
    void Step(int step);
    cCtrlCombo<unsigned char>& ByteCombo(unsigned id);
    cCtrlEditVal<short>& ShortEdit(unsigned id);
    cCtrlButton& Button(unsigned id);
};
