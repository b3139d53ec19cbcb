// cEdStage: one stage: its settings (cEdStageSettings), its own block, chara and item palettes,
// and three layers of placed cells, one record per cell (data/stage_grid.h for the grid).
//
// The editor holds one stage at a time in one global object, cleared and refilled. Reading a
// stage file (cRecord::Load on the path) reads everything into a temporary stage first and
// replaces this stage's contents only when the whole file was read and checked; a damaged file
// leaves the stage exactly as it was.
//
// Stage file layout (little-endian), after the version word:
//   settings body (98 fields, the name), ranking flags (u32 count, int32 each), five vanish
//   area bodies, the block, chara and item palettes (u32 count, the records), the block, chara
//   and item cells (u32 n, then n x (u32 cell index, record)), backgrounds (u32 count, bodies),
//   variable names (u32 count, bodies), and from version 173 the end code 123456789.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "common/core/read_failure.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/data_context.h"
#include "data/item.h"
#include "data/stage_grid.h"
#include "data/stage_settings.h"

class cEdStage : public cEdStageSettings {
public:
    CheckedVector<cEdBlock> m_BlockLayer;   // pitch x height cells
    CheckedVector<cEdChara> m_CharaLayer;
    CheckedVector<cEdItem> m_ItemLayer;
    CheckedVector<cEdBlock> m_BlockPalette;  // the stage's own palettes; entry 0 reserved
    CheckedVector<cEdChara> m_CharaPalette;
    CheckedVector<cEdItem> m_ItemPalette;

    // Not stored: the path being loaded on the worker and the worker's result.
    std::string m_LoadPath;
    int32_t m_bLoadSucceeded = 0;
    // While set, a read in progress checks it and gives up when it becomes non-zero.
    const std::atomic<int>* m_lpCancel = nullptr;

    // A new stage (SetDefaults).
    cEdStage();

    // A new empty 20 x 15 stage; each palette holds entry 0 only, the derived collision values
    // stay 0 until the next Validate.
    void SetDefaults();

    // Rebuilds the grid for w x h cells (each 1..512; 0 otherwise and nothing changes).
    // extendLeft: columns come and go on the left, else on the right; extendUp: rows at the top,
    // else at the bottom. A hero that the cut would remove is kept in cell (0, 0).
    int SetSize(int w, int h, int extendLeft, int extendUp);
    cStageGridShape Grid() const;
    bool IsCell(int index) const { return index >= 0 && Grid().IsCell(static_cast<uint32_t>(index)); }

    // The stage consistent: scroll limits, the collision values, the BGM index, two entries in
    // each palette, every palette entry and cell validated with its references.
    void Validate() { Validate(CurrentDataContext()); }
    void Validate(const cDataContext& ctx);
    // The stage file. Read fills a temporary and swaps it in at the end; Write validates and
    // re-inherits first and writes only the non-empty cells.
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;

    // `ctx` with this stage's palettes as the stage palettes.
    cDataContext AsStage(const cDataContext& ctx) const;

    // --- Heroes (placed charas with control 0, "プレイヤー") ---
    // The first hero in row order: true with its cell, else false and (-1, -1).
    bool FindHero(int* x, int* y) const;
    bool HasHero() const;
    // Places a chara keeping at most one hero; 0 for an index that is not a cell of the grid.
    int PutChara(int cellIndex, const cEdChara& chara);
    // Clears every hero but the last in row order (the editor calls it before saving).
    void RemoveExtraHeroes();

    // --- Stage palette file (data\plt4\<name>.plt4) and the re-inheritance passes ---
    // 1 loaded (the placed cells then take the new entries' values), 0 when the file cannot be
    // opened or is damaged (the palettes are then unchanged).
    int LoadPalettes(const char* path, int stripCR);
    int SavePalettes(const char* path);
    // Validate of every palette entry and every cell; with refs then their reference checks.
    void ValidateAll(int withRefs);
    // After a common palette entry changed: the stage entries inheriting from the common palette,
    // then the cells inheriting from it, then the cells inheriting from the stage palette.
    void RefreshBlockInherit();
    void RefreshCharaInherit();
    void RefreshItemInherit();
    // After a stage palette entry changed: the cells inheriting from the stage palette.
    void RefreshStageBlockInherit();
    void RefreshStageCharaInherit();
    void RefreshStageItemInherit();

    // The bytes of the record arrays of the three layers and the three palettes (what the system
    // gets back when the stage is freed; the records' own strings and lists are not counted).
    uint64_t RecordArrayBytes() const;

    // Every stored part equal: the settings, the palettes and the placed cells of the grid
    // (records compared with their equality, so two empty cells are equal).
    bool StageEquals(const cEdStage& other) const;

private:
    // An object without contents, for the stage file to be read into: everything it holds is
    // replaced by the read (no grid of default cells is built first).
    struct Bare {};
    explicit cEdStage(Bare) {}
    bool ReadInto(cDataReader& file, cEdStage& tmp);
    // Validate without the cells of the grid.
    void ValidateSettingsAndPalettes(const cDataContext& ctx);
    void SwapContents(cEdStage& other);
};

// Loads a stage file into `stage` (cRecord::Load, the read stopped when `cancel` becomes non-zero):
// vx::ReadFailure::kNone when it loaded, else why not; the stage is then unchanged.
vx::ReadFailure LoadStageFile(cEdStage& stage, const char* path, const std::atomic<int>* cancel = nullptr);
// The same into a stage of its own, only to learn whether the file reads whole.
vx::ReadFailure ReadStageFileWhole(const char* path, const std::atomic<int>* cancel = nullptr);

// What becomes of the contents that a successful load replaced (a whole stage of records): by
// default they are freed at once, within the load. The program frees them on a thread of their
// own instead (ReleaseStageOnThread), so the author does not wait for them. A releaser ends with
// FreeReplacedStage.
using StageReleaseFn = void (*)(cEdStage* replaced);
void SetStageReleaser(StageReleaseFn fn);
// Frees the stage on a new thread that ends when it is done (at once when no thread starts).
void ReleaseStageOnThread(cEdStage* replaced);
// Deletes a stage that a load replaced. From the load until then, its records count in
// ReplacedStageBytes.
void FreeReplacedStage(cEdStage* replaced);
// The bytes of the record arrays (layers and palettes) of replaced stages not yet freed: memory
// about to become free, which a measure of the free memory counts as free. It goes down only
// after the stage's memory has gone back.
uint64_t ReplacedStageBytes();

// The least bytes of a stored block, chara and item (their counts and cell position).
constexpr size_t kMinStoredBlock = 20;
constexpr size_t kMinStoredChara = 28;
constexpr size_t kMinStoredItem = 24;

// A placed chara that is the hero: not empty and controlled by the player.
inline bool IsHero(const cEdChara& c) { return !c.IsEmpty() && c.m_Control == 0; }
