// Fuzzes the world-map chip tools on any map the reader accepts: the first eight bytes give two
// cells (four signed 16-bit values), the rest is a WorldMap.dat image. A rectangle pick between
// the cells and a stamp at the second one must stay inside the map and the brush (ASan), and an
// undo step followed by undo must give the cells back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/core/record_io.h"
#include "data/world_map.h"
#include "project_editors/world_map/logic/world_map_edit_state.h"
#include "project_editors/world_map/logic/world_map_tools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    int16_t v[4];
    std::memcpy(v, data, sizeof v);
    static cEdWorldMap map;
    if (!LoadDataImage(data + 8, size - 8, [](cDataReader& f) { return map.Read(f); })) return 0;
    static cWorldMapEditState state;
    state.Reset(map);
    PickChipRect(map, state, v[0], v[1], v[2], v[3]);
    if (state.m_BrushWidth < 0 || state.m_BrushWidth > cWorldMapEditState::kBrushCols || state.m_BrushHeight < 0 ||
        state.m_BrushHeight > cWorldMapEditState::kBrushRows)
        std::abort();
    const std::vector<int32_t> before = map.m_Cells.Std();
    state.PushState(state.m_UndoCells, state.m_UndoEvents, map.m_Cells, map.m_Events);
    StampChipBrush(map, state, v[2], v[3]);
    for (int32_t c : map.m_Cells)
        if (c < 0 || static_cast<unsigned>(c) >= map.m_Chips.Size()) std::abort();
    state.Undo(map.m_Cells, map.m_Events);
    if (map.m_Cells.Std() != before) std::abort();
    return 0;
}
