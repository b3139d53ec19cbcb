// A full stage for the benchmarks: every cell of the three layers filled, every chara with flows,
// every cell inheriting from a stage palette entry that inherits from the common palette.
#pragma once

#include <initializer_list>

#include "data/data_context.h"
#include "data/stage.h"

namespace bench {

inline CheckedVector<uint8_t> Flags(int n, std::initializer_list<int> set) {
    CheckedVector<uint8_t> f;
    f.Resize(static_cast<unsigned>(n), 0);
    for (int i : set) f.At(i) = 1;
    return f;
}

inline void Fill(cEdStage& s, int side, const cDataContext& ctx) {
    s.SetSize(side, side, 0, 0);
    s.m_BlockPalette.Resize(3);
    s.m_CharaPalette.Resize(3);
    s.m_ItemPalette.Resize(3);
    for (int i = 1; i < 3; ++i) {
        s.m_BlockPalette.At(i).m_Graphic = static_cast<int16_t>(i);
        s.m_BlockPalette.At(i).m_Name = "ブロック";
        s.m_CharaPalette.At(i).m_Graphic = static_cast<int16_t>(i);
        s.m_CharaPalette.At(i).m_Name = "キャラ";
        s.m_ItemPalette.At(i).m_Graphic = static_cast<int16_t>(i);
    }
    // Stage entries inherit some groups from the common palette.
    s.m_BlockPalette.At(2).SetInheritSource(1, 1, Flags(cEdBlock::kInheritFlags, {2, 6}), s.AsStage(ctx));
    s.m_CharaPalette.At(2).SetInheritSource(1, 1, Flags(cEdChara::kInheritFlags, {23, 24}), s.AsStage(ctx));
    // Every chara of the palette behaves: two flows of a few commands each.
    cEdChara& c = s.m_CharaPalette.At(1);
    c.m_Flows.Resize(2);
    for (int f = 0; f < 2; ++f) {
        c.m_Flows.At(f).m_Trigger = 1;
        c.m_Flows.At(f).m_Commands.Resize(3);
        for (int k = 0; k < 3; ++k) c.m_Flows.At(f).m_Commands.At(k).InitNew(0, 1 + k);
    }
    cEdBlock block = s.m_BlockPalette.At(1);
    block.SetInheritSource(2, 2, Flags(cEdBlock::kInheritFlags, {0, 2}), s.AsStage(ctx));
    cEdChara chara = s.m_CharaPalette.At(1);
    chara.SetInheritSource(2, 2, Flags(cEdChara::kInheritFlags, {0, 23}), s.AsStage(ctx));
    cEdItem item = s.m_ItemPalette.At(1);
    item.SetInheritSource(2, 2, Flags(cEdItem::kInheritFlags, {0}), s.AsStage(ctx));
    const cStageGridShape g = s.Grid();
    ForEachGridCell(s.m_BlockLayer, g, [&](cEdBlock& e, int) { e = block; });
    ForEachGridCell(s.m_CharaLayer, g, [&](cEdChara& e, int) { e = chara; });
    ForEachGridCell(s.m_ItemLayer, g, [&](cEdItem& e, int) { e = item; });
}

}  // namespace bench
