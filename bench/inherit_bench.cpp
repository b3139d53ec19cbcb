// Palette inheritance and validation over a common palette of 999 charas with flows: a stage
// palette of 999 charas inheriting every group from them (ApplyInherit), and the palette-wide
// validation pass (Validate and the flows' palette references of every entry), each against
// copying the same 999 records in the same run. Prints the best round per entry and the ratios.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_timing.h"
#include "data/chara.h"
#include "data/common_palette.h"

namespace {

using bench::Best;

// A chara as an author builds one: three flows, each with conditions, a key condition and a few
// commands (a move, a shot and a wait).
cEdChara MakeChara(int i) {
    cEdChara c;
    c.m_Graphic = static_cast<int16_t>(1 + i % 119);
    c.m_Name = "chara";
    c.m_Hp = 10 + i;
    c.m_Conds.Resize(1);
    c.m_Conds.At(0).m_Kind = 1;
    for (int f = 0; f < 3; ++f) {
        cEdFlow flow;
        flow.m_Trigger = static_cast<uint8_t>(f);
        flow.m_Conds.Resize(2);
        flow.m_KeyConds.Resize(1);
        cEdCommand move, shot, wait;
        move.InitNew(0, 2);
        shot.InitNew(0, 11);
        wait.InitNew(0, 1);
        flow.m_Commands.PushBack(move);
        flow.m_Commands.PushBack(shot);
        flow.m_Commands.PushBack(wait);
        c.m_Flows.PushBack(flow);
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 999;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;

    cEdCommonPalette common;
    common.m_Charas.Resize(1);
    for (int i = 1; i <= count; ++i) common.m_Charas.PushBack(MakeChara(i));

    CheckedVector<cEdChara> stage;
    stage.Resize(static_cast<unsigned>(count + 1));
    for (int i = 1; i <= count; ++i) {
        cEdChara& e = stage.At(i);
        e.m_Graphic = 1;
        e.m_InheritKind = 1;
        e.m_InheritIndex = static_cast<int16_t>(i);
        e.m_bbInherit.Fill(1);
    }
    cDataContext ctx;
    ctx.common.charas = &common.m_Charas;
    ctx.stage.charas = &stage;
    const cDataContext asCommon = common.AsCommon(ctx);

    CheckedVector<cEdChara> copies;
    copies.Resize(static_cast<unsigned>(count + 1));
    const double copyMs = Best(rounds, [&] {
        for (int i = 1; i <= count; ++i) copies.At(i) = common.m_Charas.At(i);
    });
    const double inheritMs = Best(rounds, [&] { ApplyInheritAll(stage, 1, ctx); });
    const double validateMs = Best(rounds, [&] { ValidateEntries(common.m_Charas, true, asCommon); });

    // The inherited entries hold the source's flows.
    if (stage.At(count).m_Flows.Size() != 3 || stage.At(count).m_Hp != common.m_Charas.At(count).m_Hp) {
        std::printf("inheritance did not copy the source\n");
        return 1;
    }

    const double perCopy = copyMs * 1e6 / count, perInherit = inheritMs * 1e6 / count, perValidate = validateMs * 1e6 / count;
    std::printf("charas: %d, each with 3 flows of 2 conditions, 1 key condition and 3 commands\n", count);
    std::printf("copy of the records (baseline): %10.1f ns per entry\n", perCopy);
    std::printf("ApplyInherit, all 37 groups:    %10.1f ns per entry  (ratio %.2f)\n", perInherit, perInherit / perCopy);
    std::printf("validation pass with refs:      %10.1f ns per entry  (ratio %.2f)\n", perValidate, perValidate / perCopy);
    return 0;
}
