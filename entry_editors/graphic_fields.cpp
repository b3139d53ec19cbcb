/*
 * Holds the graphic and mark field logic that several pages share. The caller passes in its own
 * controls, so no state is kept here. A page calls FollowGraphicKind or FollowMarkMode when a
 * combo changes or its state is refreshed, and the Pick functions when a list button is pressed.
 * The palette functions prepare the combo that names an inheritance source.
 */
#include "entry_editors/graphic_fields.h"

#include "data/data_context.h"
#include "data/entry_names.h"
#include "entry_editors/entry_page.h"
#include "entry_editors/pickers/graphic_cell_picker.h"
#include "stage_editor/cell_drawing.h"

const std::string* InheritSourceRows(int mode) {
    switch (mode) {
    case kDataWindowCell: return InheritSourceNames;
    case kDataWindowStagePalette: return InheritSourceNamesCommon;
    default: return InheritSourceNamesNone;
    }
}

cKeepRule KeepPaletteEntry(int kind) {
    return kind == 1 ? KeepWhileStandsIn(kStandInCommonPalette, 3, 0, false) : cKeepRule();
}

// The keep rule goes into the descriptor even before the control exists. Once attached, the
// control gets the rule and the rows before DataToCtrl shows the bound value against them.
void FillPaletteEntryCombo(cCtrlComboEntry<short>& entry, int kind, const std::vector<std::string>* rows, bool attached) {
    entry.m_Desc.keep = KeepPaletteEntry(kind);
    if (!attached || !entry.m_Ctrl.m_hWnd) return;
    entry.m_Ctrl.SetKeep(entry.m_Desc.keep);
    entry.m_Ctrl.SetItemVector(rows);
    entry.m_Ctrl.DataToCtrl();
}

const cGraphicRange kFrameRanges[5] = {{0, -1}, {0, 39}, {0, -1}, {0, -1}, {0, 239}};
const cGraphicRange kShiftRanges[5] = {{0, -1}, {-19, 19}, {0, -1}, {0, -1}, {-239, 239}};

void FollowGraphicKind(cCtrlCombo<unsigned char>& sheet, cCtrlEditVal<short>& second, cCtrlEditVal<short>& number,
                       cCtrlButton& list, const cGraphicRange (&ranges)[5], bool editable) {
    long long kind = sheet.GetCurData();
    // No selection (-1) or an unknown kind falls back to the block sheet, so ranges is not indexed
    // with a negative kind.
    if (kind < 0 || kind > kGraphicKindBmp) kind = kGraphicKindBlock;
    // While the character bitmaps' table stands in, their number is the author's as read: greyed
    // fields (inherited, or not in use) say so too.
    ShowUnreadBitmapNote(list.m_hParent, static_cast<int>(kind));
    if (!editable) return;
    const cGraphicRange& range = ranges[kind];
    // {0, -1} fails this test and greys the edit, while {0, 39} passes and allows 0 to 39.
    const bool hasRange = range.max >= range.min;
    second.Enable(hasRange ? 1 : 0);
    if (hasRange) {
        second.SetRange(range.min, range.max);
        second.ShowInRange();
    }
    number.SetRange(1, static_cast<short>(GraphicNumberMax(static_cast<int>(kind))));
    number.ShowInRange();
    list.Enable(kind != kGraphicKindBmp ? 1 : 0);
}

void PickGraphicNumber(cDialog* page, cCtrlCombo<unsigned char>& sheet, cCtrlEditVal<short>& number, cCtrlButton& list) {
    // The picker works on a local copy, so the edit changes only when it reports a pick.
    int16_t picked = number.GetValue();
    if (PickGraphicCell(&picked, static_cast<int>(sheet.GetCurData()), page, &list)) number.SetValue(picked);
}

void FollowMarkMode(cEntryPage* page, cCtrlCombo<unsigned char>& mode, unsigned numberId, unsigned listId) {
    const bool shown = mode.GetCurData() != 0;
    page->EnableItem(numberId, shown);
    page->EnableItem(listId, shown);
}

void PickMarkNumber(cDialog* page, cCtrlEditVal<short>& number, cCtrlButton& list) {
    int16_t picked = number.GetValue();
    if (OpenGraphicCellPicker(&picked, kPickerSheetMarks, page, &list)) number.SetValue(picked);
}
