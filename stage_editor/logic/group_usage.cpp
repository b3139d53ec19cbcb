/*
 * Flags group numbers in one pass.
 */
#include "stage_editor/logic/group_usage.h"

std::array<bool, kCharaGroups> UsedGroups(const CheckedVector<cEdChara>& charaLayer) {
    std::array<bool, kCharaGroups> used{};
    for (const cEdChara& c : charaLayer) {
        if (!c.m_bInGroup || c.IsEmpty()) continue;
        // The range test comes first because it guards the array index.
        if (c.m_GroupNo >= 0 && c.m_GroupNo < kCharaGroups) used[static_cast<size_t>(c.m_GroupNo)] = true;
    }
    return used;
}
