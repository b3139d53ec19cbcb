// cItemEffectPage: tab "2" of the item data window (dialog 203): what happens when the item is
// taken. Take type, the head display, giant size, the sound effect (played when chosen) and the
// effect commands, whose rows the item command picker edits; five "継承→"/"継承↓" boxes on
// inherit flags 8..12. The ←/→ buttons step through the basic page's palette copy.
#pragma once

#include <string>
#include <vector>

#include "controls/ctrl_combo.h"
#include "controls/ctrl_list.h"
#include "controls/ctrl_simple.h"
#include "controls/page_routines.h"
#include "data/item.h"
#include "entry_editors/entry_page.h"

class cItemDataWindow;

class cItemEffectPage : public cEntryPageOf<cEdItem> {
public:
    cItemEffectPage(cWindow* parent, cWindowManager* manager, cItemDataWindow* window);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The preview: the item as the map draws it.
    void Draw() override;

    void OnSetActive() override;
    void OnKillActive() override;
    void OnPageDestroy() override;
    void LoadRecord(const cEdItem* record) override;

    // The five boxes are offered only while the item inherits from somewhere.
    void RunEnableRules();

    cCtrlList<cEdCommand>& CommandList() { return m_Commands.m_Ctrl; }

    CheckedVector<cCtrlComboEntry<unsigned char>> m_ByteCombos;
    CheckedVector<cCtrlComboEntry<int16_t>> m_ShortCombos;
    CheckedVector<cCtrlCheckEntry<unsigned char>> m_Checks;
    CheckedVector<cCtrlButtonEntry> m_Buttons;
    CheckedVector<cCtrlLabelEntry> m_Labels;
    cCtrlBitmapEntry m_Preview;
    cCtrlListEntry<cEdCommand> m_Commands;
    std::vector<std::string> m_SoundNames;

private:
    void Bind();
    void Step(int step);
    // "挿入", its accelerator and "新規挿入": only where a row (the end row included) is selected.
    void InsertCommand();
};
