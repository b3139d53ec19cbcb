/*
 * Writes charas into the stage's chara layer while keeping track of heroes. Put moves a hero out
 * of a cell that is about to take something else, and removes an earlier hero when a new one
 * arrives. Each write goes through Account, which updates the lists of heroes and emptied cells
 * and notes the old record in the history before the cell is replaced. The lists live on between
 * calls, so the layer must not be changed by other means while a placer is in use.
 */
#include "stage_editor/logic/chara_placer.h"

#include <algorithm>
#include <utility>

#include "stage_editor/logic/stage_history.h"

cCharaPlacer::cCharaPlacer(cEdStage& stage, cStageHistory* history) : m_Stage(stage), m_lpHistory(history) {}

// The lists are kept sorted and free of duplicates, so front() is the lowest cell index.
void cCharaPlacer::Insert(std::vector<int>& v, int i) {
    auto at = std::lower_bound(v.begin(), v.end(), i);
    if (at == v.end() || *at != i) v.insert(at, i);
}

void cCharaPlacer::Erase(std::vector<int>& v, int i) {
    auto at = std::lower_bound(v.begin(), v.end(), i);
    if (at != v.end() && *at == i) v.erase(at);
}

void cCharaPlacer::FindHeroes() {
    if (m_bHeroesKnown) return;
    m_bHeroesKnown = true;
    const cStageGridShape g = m_Stage.Grid();
    const std::vector<cEdChara>& cells = m_Stage.m_CharaLayer.Std();
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            // The indexes have to be appended in ascending order, as Insert and Erase search by
            // halves.
            const int i = g.Index(x, y);
            if (IsHero(cells[static_cast<size_t>(i)])) m_Heroes.push_back(i);
        }
}

// Cells before m_EmptyScan have been found filled, and those emptied since are in m_Emptied. With
// the scan at 50 and cell 12 emptied later, the answer is 12.
int cCharaPlacer::FirstEmpty() {
    const std::vector<cEdChara>& cells = m_Stage.m_CharaLayer.Std();
    while (!m_Emptied.empty()) {
        const int i = m_Emptied.front();
        if (cells[static_cast<size_t>(i)].IsEmpty()) return i;
        // This cell was filled again after it was listed, so it is dropped.
        m_Emptied.erase(m_Emptied.begin());
    }
    const cStageGridShape g = m_Stage.Grid();
    const int total = static_cast<int>(g.Cells());
    for (; m_EmptyScan < total; ++m_EmptyScan) {
        if (!g.IsCell(static_cast<uint32_t>(m_EmptyScan))) continue;
        // The scan stays on the cell it returns, which is offered again until something fills it.
        if (cells[static_cast<size_t>(m_EmptyScan)].IsEmpty()) return m_EmptyScan;
    }
    return -1;
}

void cCharaPlacer::Write(int cellIndex, const cEdChara& chara) {
    cEdChara& cell = Account(cellIndex, chara);
    cell = chara;
}

void cCharaPlacer::Write(int cellIndex, cEdChara&& chara) {
    cEdChara& cell = Account(cellIndex, chara);
    cell = std::move(chara);
}

cEdChara& cCharaPlacer::Account(int cellIndex, const cEdChara& chara) {
    cEdChara& cell = m_Stage.m_CharaLayer.At(cellIndex);
    // Before FindHeroes has run there is no list to maintain; its scan will see the layer as it is
    // then.
    if (m_bHeroesKnown) {
        if (IsHero(cell)) Erase(m_Heroes, cellIndex);
        if (IsHero(chara)) Insert(m_Heroes, cellIndex);
    }
    // An emptied cell at or beyond the scan position needs no entry, since the scan will still
    // come to it.
    if (chara.IsEmpty() && cellIndex < m_EmptyScan) Insert(m_Emptied, cellIndex);
    if (m_lpHistory) {
        // The cell is replaced whole right after: its record moves into the history, unless it
        // is the record being written.
        if (&chara == &cell)
            m_lpHistory->Note(m_Stage.m_CharaLayer, cellIndex);
        else
            m_lpHistory->NoteReplaced(m_Stage.m_CharaLayer, cellIndex);
    }
    return cell;
}

int cCharaPlacer::Put(int cellIndex, const cEdChara& chara) {
    const cStageGridShape g = m_Stage.Grid();
    if (!m_Stage.IsCell(cellIndex) || m_Stage.m_CharaLayer.Std().size() != g.Cells()) return 0;
    const bool oldHero = IsHero(m_Stage.m_CharaLayer.At(cellIndex));
    const bool newHero = IsHero(chara);
    // A hero placed on a hero leaves their number unchanged, so nothing has to move.
    if (!(oldHero && newHero)) {
        if (oldHero) {
            // The hero moves out of the way (the cell itself is not empty, so it is never chosen).
            int target = FirstEmpty();
            // With no empty cell left the hero goes to cell 0, replacing what is there; if cell 0
            // is the one being written, the hero is simply overwritten.
            if (target < 0) target = 0;
            if (target != cellIndex) {
                const cEdChara hero = m_Stage.m_CharaLayer.At(cellIndex);
                Write(target, hero);
            }
        }
        if (newHero) {
            FindHeroes();
            if (!m_Heroes.empty()) {
                // Held as a number of its own because Write takes this entry out of m_Heroes.
                const int old = m_Heroes.front();
                // Copied straight into the cell, whose buffers it reuses: no temporary record.
                if (m_Stage.m_CharaPalette.Empty())
                    Write(old, cEdChara());
                else
                    Write(old, m_Stage.m_CharaPalette.At(0));
            }
        }
    }
    // The placed chara keeps its own control.
    if (chara.m_bbInherit.Size() > 1 && chara.m_bbInherit.At(1) != 0) {
        // The flag is cleared on a copy, so the caller's record keeps it; other charas are written
        // without this extra copy.
        cEdChara placed = chara;
        placed.m_bbInherit.At(1) = 0;
        Write(cellIndex, std::move(placed));
    } else {
        Write(cellIndex, chara);
    }
    return 1;
}
