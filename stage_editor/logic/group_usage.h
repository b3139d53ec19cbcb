// The chara groups a stage uses: a group counts when at least one placed chara (a cell with a
// graphic) has its group flag set and that group number. Numbers outside 0..59 count for no
// group. Win32-free.
#pragma once

#include <array>

#include "common/core/checked_vector.h"
#include "data/chara.h"

constexpr int kCharaGroups = 60;

std::array<bool, kCharaGroups> UsedGroups(const CheckedVector<cEdChara>& charaLayer);
