// Services that the command dialogs share with the pages that show sound effects: playing the
// sound effect a sound combo has chosen.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/core/checked_vector.h"
#include "controls/ctrl_combo.h"

// Plays the sound effect of the combo's chosen Sound table entry on channel 0 at once. Entry 0
// ("なし"), no choice, an entry beyond the table or the row of an entry kept while the table
// stands in for its file (kept_row.h) plays nothing (0); an entry without a file
// plays nothing either (1). A file that does not play shows "読み込み失敗！" (0); else 1. The
// 16-bit instance reads the combo's value as a signed 16-bit value.
int PlaySelectedSound(HWND window, CheckedVector<cCtrlComboEntry<int16_t>>& combos, unsigned comboId);
int PlaySelectedSound(HWND window, CheckedVector<cCtrlComboEntry<int32_t>>& combos, unsigned comboId);
// The same for a Sound table entry already known.
int PlaySoundEntry(HWND window, long long entry);
