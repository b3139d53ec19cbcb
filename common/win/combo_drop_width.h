// The drop-down list of a combo box as wide as its widest row, so that no row is cut off (two
// long rows that differ only at their ends would read the same), and whole on the screen. The
// closed box keeps its size. Every dialog and page calls it when one of its combos drops down
// (CBN_DROPDOWN).
#pragma once

#include <windows.h>

// The width the drop-down list needs for every row of the combo, scroll bar and frame included;
// never less than the combo's own width. 0 when the window is no combo with text rows.
int ComboDropDownWidth(HWND combo);

// Widens the drop-down list to ComboDropDownWidth when it is narrower (CB_SETDROPPEDWIDTH), at
// most to the width of the work area, and keeps the list inside the work area wherever it opens:
// a list wider than its combo that would run off the right edge opens further left.
void FitComboDropDown(HWND combo);
