// What the first page of the block and item data windows and the chara display page share: the
// inheritance source rows by data-window mode, and the graphic and mark fields. The graphic sheet
// decides the range of the second edit (frames for blocks and items, a frame shift for charas)
// and of the number, and whether "一覧" can open; the mark mode whether the mark number and its
// "一覧" can be used.
#pragma once

#include <string>

#include "controls/ctrl_combo.h"
#include "controls/ctrl_edit_val.h"
#include "controls/ctrl_simple.h"

class cDialog;
class cEntryPage;

// The source kind's rows: a placed record may inherit from either palette, a stage entry from the
// common palette, a common entry or the project's default from none.
const std::string* InheritSourceRows(int mode);
// The keeping of a combo that picks an entry of the palette of source kind `kind` (1 common,
// 2 stage): while the common palette stands in, the entry as it was read.
cKeepRule KeepPaletteEntry(int kind);
// The combo of `entry` picks from the palette of source kind `kind`, whose rows are `rows`: its
// keeping follows the kind, and once attached it shows the rows and the bound value.
void FillPaletteEntryCombo(cCtrlComboEntry<short>& entry, int kind, const std::vector<std::string>* rows, bool attached);

// One range per graphic sheet; a sheet without frames has none (max < min).
struct cGraphicRange {
    short min, max;
};
extern const cGraphicRange kFrameRanges[5];  // blocks and items: the frame
extern const cGraphicRange kShiftRanges[5];  // charas: the frame shift

// The sheet chosen: the page's note IDC_GRAPHIC_UNREAD shows while the own-bitmap sheet is chosen
// and its table stands in for its file, whether or not the fields can be edited; when they can
// (`editable`), the second edit's and the number's ranges (values clamped into them) and "一覧"
// (none for the own-bitmap sheet) follow the sheet.
void FollowGraphicKind(cCtrlCombo<unsigned char>& sheet, cCtrlEditVal<short>& second, cCtrlEditVal<short>& number,
                       cCtrlButton& list, const cGraphicRange (&ranges)[5], bool editable);
// "一覧" of the graphic number: the cell picker of the chosen sheet; a picked cell into the number.
void PickGraphicNumber(cDialog* page, cCtrlCombo<unsigned char>& sheet, cCtrlEditVal<short>& number, cCtrlButton& list);
// The mark mode chosen: the mark number and its "一覧" only with a mark.
void FollowMarkMode(cEntryPage* page, cCtrlCombo<unsigned char>& mode, unsigned numberId, unsigned listId);
// "一覧" of the mark number: the picker of the mark sheet; a picked mark into the number.
void PickMarkNumber(cDialog* page, cCtrlEditVal<short>& number, cCtrlButton& list);
