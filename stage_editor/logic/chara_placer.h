// cCharaPlacer: places charas on the stage's chara layer one after another (a pen stroke, a line,
// a rectangle) with exactly the result of cEdStage::PutChara for each, keeping one hero, but
// without searching the layer for each cell: it finds the heroes and the first empty cell once
// and then keeps both up to date with its own writes. Every write is noted in the history first.
//
// Only the placer may write the chara layer while it is in use. Win32-free.
#pragma once

#include <vector>

#include "data/stage.h"

class cStageHistory;

class cCharaPlacer {
public:
    // history: the undo history that notes each write (null: none).
    cCharaPlacer(cEdStage& stage, cStageHistory* history);

    // PutChara: the hero that a non-hero replaces moves to the first empty cell (else (0, 0));
    // a new hero removes the first hero in row order (it becomes stage palette entry 0). The
    // placed chara keeps its own control (inherit flag 1 cleared). 0 for an index that is not a
    // cell of the grid.
    int Put(int cellIndex, const cEdChara& chara);
    // A plain write of one cell, noted and accounted.
    void Write(int cellIndex, const cEdChara& chara);
    void Write(int cellIndex, cEdChara&& chara);

private:
    void FindHeroes();
    // The bookkeeping and the history's note before cell `cellIndex` becomes `chara`.
    cEdChara& Account(int cellIndex, const cEdChara& chara);
    int FirstEmpty();
    static void Insert(std::vector<int>& v, int i);
    static void Erase(std::vector<int>& v, int i);

    cEdStage& m_Stage;
    cStageHistory* m_lpHistory;
    bool m_bHeroesKnown = false;
    std::vector<int> m_Heroes;  // the hero cells, sorted (row order); usually one
    int m_EmptyScan = 0;       // every grid cell before it is filled, except those in m_Emptied
    std::vector<int> m_Emptied; // cells before m_EmptyScan emptied since, sorted
};
