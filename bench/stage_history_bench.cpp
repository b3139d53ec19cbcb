// The undo history on a filled stage: a pen press (a push of one layer, then one cell noted and
// written) with the undo stack full, so that every push drops the oldest level, against stamping
// the cell alone; the undo and redo of such a press; and what the history keeps per changed cell
// after nine presses and after a clear of all three layers. Prints the best of several rounds and
// the ratios to the stamping measured in the same run.
//
//   stage_history_bench [side = 512] [levels = 9] [presses = 20000]
#include <cstdio>
#include <cstdlib>

#include "bench/bench_timing.h"
#include "data/stage.h"
#include "stage_editor/logic/stage_doc.h"

namespace {

using bench::Best;

// Every cell of the three layers holds a record with a graphic and a name.
void Fill(cEdStage& s, int side) {
    s.SetSize(side, side, 0, 0);
    cEdBlock b;
    b.m_Graphic = 3;
    b.m_Name = "ブロック";
    cEdChara c;
    c.m_Graphic = 5;
    c.m_Control = 1;
    c.m_Name = "キャラ";
    cEdItem it;
    it.m_Graphic = 7;
    it.m_Name = "アイテム";
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int i = (y << s.m_Shift) + x;
            s.m_BlockLayer.At(i) = b;
            s.m_CharaLayer.At(i) = c;
            s.m_ItemLayer.At(i) = it;
        }
}

// The cell of press k: spread over the stage so no two presses in a row share a cell.
int CellOf(const cEdStage& s, int side, int k) {
    const int x = (k * 37) % side, y = (k * 101 / side + k * 13) % side;
    return (y << s.m_Shift) + x;
}

// One press of the pen on the chara layer as the editor makes it: push, redo emptied, the cell
// stamped with its old record kept for undo.
void Press(cStageDoc& doc, cEdStage& s, int index, const cEdChara& brush) {
    doc.PushLevel(kMaskChara);
    doc.ClearRedo();
    doc.WriteCell(s.m_CharaLayer, index, brush);
}

}  // namespace

int main(int argc, char** argv) {
    const int side = argc > 1 ? std::atoi(argv[1]) : 512;
    int32_t levels = argc > 2 ? std::atoi(argv[2]) : 9;
    const int presses = argc > 3 ? std::atoi(argv[3]) : 20000;
    if (side < 1 || side > 512 || levels < 1 || presses < 1) {
        std::fprintf(stderr, "usage: stage_history_bench [side 1..512] [levels >= 1] [presses >= 1]\n");
        return 2;
    }
    cEdStage stage;
    Fill(stage, side);
    cStageDoc doc;
    const int n = doc.SetupHistory(levels, stage.m_Pitch, stage.m_Height);
    std::printf("stage %d x %d, filled; levels %d; snapshot estimate %.1f MiB (a copy of the three layers)\n", side,
                side, n, cStageDoc::SnapshotBytes(stage.m_Pitch, stage.m_Height) / 1048576.0);

    cEdChara brush;
    brush.m_Graphic = 9;
    brush.m_Control = 1;
    brush.m_Name = "筆";
    cEdChara other = brush;
    other.m_Graphic = 10;

    // Baseline: the stamp alone, the record assigned to the cell.
    const double stampMs = Best(5, [&] {
        for (int k = 0; k < presses; ++k)
            stage.m_CharaLayer.At(CellOf(stage, side, k)) = (k & 1) ? brush : other;
    });

    // The stack full before timing: every timed push drops the oldest level.
    for (int k = 0; k < n; ++k) Press(doc, stage, CellOf(stage, side, k), brush);
    const double pressMs = Best(5, [&] {
        for (int k = 0; k < presses; ++k) Press(doc, stage, CellOf(stage, side, k), (k & 1) ? brush : other);
    });
    const int depthAfterPresses = doc.UndoDepth();

    // Undo and redo of single presses, the whole stack each way.
    int undone = 0, redone = 0;
    const double undoMs = Best(5, [&] {
        double ms = 0;
        for (int r = 0; r < presses / n; ++r) {
            const auto t0 = bench::Clock::now();
            while (doc.UndoDepth() > 0) undone += doc.Undo(stage);
            const auto t1 = bench::Clock::now();
            while (doc.RedoDepth() > 0) redone += doc.Redo(stage);
            ms += bench::Ms(t0, t1);
        }
        return ms;
    });
    const double redoMs = Best(5, [&] {
        double ms = 0;
        for (int r = 0; r < presses / n; ++r) {
            while (doc.UndoDepth() > 0) doc.Undo(stage);
            const auto t0 = bench::Clock::now();
            while (doc.RedoDepth() > 0) doc.Redo(stage);
            ms += bench::Ms(t0, bench::Clock::now());
        }
        return ms;
    });
    const int cycles = (presses / n) * n;

    const double stampNs = stampMs * 1e6 / presses;
    const double pressNs = pressMs * 1e6 / presses;
    const double undoNs = undoMs * 1e6 / cycles;
    const double redoNs = redoMs * 1e6 / cycles;
    std::printf("stamp the cell alone:       %8.1f ns a cell (baseline)\n", stampNs);
    std::printf("pen press, stack full (%d): %8.1f ns a press   ratio %.2f\n", depthAfterPresses, pressNs,
                pressNs / stampNs);
    std::printf("undo of a press:            %8.1f ns           ratio %.2f\n", undoNs, undoNs / stampNs);
    std::printf("redo of a press:            %8.1f ns           ratio %.2f\n", redoNs, redoNs / stampNs);

    // What the history keeps: after n presses (one cell each), then after a clear of all three
    // layers on top of them.
    int32_t again = levels;
    doc.SetupHistory(again, stage.m_Pitch, stage.m_Height);
    Fill(stage, side);
    for (int k = 0; k < n; ++k) Press(doc, stage, CellOf(stage, side, k), (k & 1) ? brush : other);
    const uint64_t pressBytes = doc.m_History.Bytes();
    const size_t pressCells = doc.m_History.KeptCells();
    std::printf("after %d presses: %zu cells kept, %llu bytes, %.1f bytes a changed cell (%zu the largest record)\n",
                n, pressCells, static_cast<unsigned long long>(pressBytes),
                pressCells ? static_cast<double>(pressBytes) / pressCells : 0.0, sizeof(cEdChara));

    // Baseline of the clear: the three layers cleared without a history.
    cEdStage plain;
    Fill(plain, side);
    const auto p0 = bench::Clock::now();
    plain.m_BlockLayer.Fill(cEdBlock());
    plain.m_CharaLayer.Fill(cEdChara());
    plain.m_ItemLayer.Fill(cEdItem());
    const double plainClearMs = bench::Ms(p0, bench::Clock::now());

    const auto c0 = bench::Clock::now();
    doc.PushLevel(kMaskAll);
    doc.ClearRedo();
    doc.ClearLayers(stage, kMaskAll);
    const double clearMs = bench::Ms(c0, bench::Clock::now());
    const uint64_t clearBytes = doc.m_History.UndoLevel(0).bytes;
    const size_t clearCells = doc.m_History.UndoLevel(0).Cells();
    const uint64_t snapshot = cStageDoc::SnapshotBytes(stage.m_Pitch, stage.m_Height);
    std::printf("full clear: %zu cells kept, %.1f MiB, %.1f bytes a changed cell; %.1f ms against %.1f ms without a "
                "history (ratio %.1f)\n",
                clearCells, clearBytes / 1048576.0, clearCells ? static_cast<double>(clearBytes) / clearCells : 0.0,
                clearMs, plainClearMs, clearMs / plainClearMs);
    std::printf("whole-layer copies for %d levels (2N + the stage): %.2f GiB by the estimate; kept now %.1f MiB\n", n,
                static_cast<double>(snapshot) * (2 * n + 1) / (1024.0 * 1048576.0),
                doc.m_History.Bytes() / 1048576.0);

    const auto u0 = bench::Clock::now();
    doc.Undo(stage);
    const double undoClearMs = bench::Ms(u0, bench::Clock::now());
    const auto r0 = bench::Clock::now();
    doc.Redo(stage);
    const double redoClearMs = bench::Ms(r0, bench::Clock::now());
    std::printf("undo of the full clear %.1f ms, redo %.1f ms\n", undoClearMs, redoClearMs);
    if (undone == 0 || redone == 0) return 1;
    return 0;
}
