#include "data/stage.h"

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "common/core/report_log.h"
#include "data/common_palette.h"
#include "data/damaged_files.h"
#include "data/database.h"
#include "data/prj_option.h"
#include "data/stage_file.h"

namespace {

void SetStageList(cPaletteRefs& r, const CheckedVector<cEdBlock>* list) { r.blocks = list; }
void SetStageList(cPaletteRefs& r, const CheckedVector<cEdChara>* list) { r.charas = list; }
void SetStageList(cPaletteRefs& r, const CheckedVector<cEdItem>* list) { r.items = list; }

// Reads one stage palette: u32 count, then the entries, each reading itself in place in a list
// already sized to the count (so their source checks see the final size). The list replaces
// `list` only when every entry was read.
template <class E>
bool ReadPalette(cDataReader& file, CheckedVector<E>& list, size_t minBytes, const cDataContext& ctx) {
    uint32_t count;
    if (!file.ReadCount(count, minBytes)) return false;
    CheckedVector<E> fresh;
    fresh.Resize(count);
    cDataContext c = ctx;
    SetStageList(c.stage, &fresh);
    cDataContextScope scope(c);
    for (E& e : fresh)
        if (!e.Read(file)) return false;
    list.Std().swap(fresh.Std());
    return true;
}

template <class E>
void ResetEntry0(CheckedVector<E>& list) {
    if (!list.Empty()) list.At(0).SetDefaults();
}

// A palette of fewer than two entries gets two; entry 1 is the project's default entry with the
// inheritance a new stage palette entry receives.
template <class E>
void PadPalette(CheckedVector<E>& list, const E& def, int kind, const cDataContext& ctx) {
    if (list.Size() >= 2) return;
    list.Resize(2);
    list.At(1) = def;
    const cEdPrjOption& options = ctx.Options();
    list.At(1).SetInheritSource(options.Source(kInheritNewStageEntry, kind), 1,
                                options.DefaultFlags(kInheritNewStageEntry, kind), ctx);
}

void CheckRefs(cEdBlock& e, const cDataContext& ctx) { e.ValidateItemRef(ctx); }
void CheckRefs(cEdChara& e, const cDataContext& ctx) { e.ValidateFlowRefs(ctx); }
void CheckRefs(cEdItem& e, const cDataContext& ctx) { e.ValidateCommandRefs(ctx); }

template <class E>
void ValidateWithRefs(CheckedVector<E>& list, const cDataContext& ctx) {
    for (E& e : list) {
        e.Validate(ctx);
        CheckRefs(e, ctx);
    }
}

// After a read: a cell read from the file validated itself as it was read (against the palettes
// as read; padding them only adds entries), so only its references are checked here. A cell the
// file did not hold is a new default record and is validated here too (an empty block, for one,
// is not solid); validating an empty cell that was read changes nothing.
template <class E>
void ValidateReadLayer(CheckedVector<E>& layer, const cDataContext& ctx) {
    for (E& e : layer) {
        if (e.IsEmpty()) e.Validate(ctx);
        CheckRefs(e, ctx);
    }
}

template <class E>
bool ListsEqual(const CheckedVector<E>& a, const CheckedVector<E>& b) {
    if (a.Size() != b.Size()) return false;
    for (unsigned i = 0; i < a.Size(); ++i)
        if (a.Std()[i] != b.Std()[i]) return false;
    return true;
}

template <class E>
bool LayersEqual(const CheckedVector<E>& a, const CheckedVector<E>& b, const cStageGridShape& g) {
    if (a.Size() != b.Size()) return false;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const size_t i = static_cast<size_t>(g.Index(x, y));
            if (i < a.Std().size() && a.Std()[i] != b.Std()[i]) return false;
        }
    return true;
}

// Makes a layer ready to be written, in one pass over its records: each one validated with its
// references (the spare columns too, as Validate does), then each non-empty cell of the grid takes
// its source's current values. Returns the cells then not empty, in row order: those written.
template <class E>
std::vector<uint32_t> PrepareLayer(CheckedVector<E>& layer, const cStageGridShape& g, const cDataContext& ctx) {
    std::vector<E>& cells = layer.Std();
    std::vector<uint32_t> written;
    written.reserve(cells.size() < g.Cells() ? cells.size() : g.Cells());
    for (size_t i = 0; i < cells.size(); ++i) {
        E& e = cells[i];
        e.Validate(ctx);
        CheckRefs(e, ctx);
        if (!g.IsCell(static_cast<uint32_t>(i)) || e.IsEmpty()) continue;
        e.ApplyInherit(ctx);
        if (!e.IsEmpty()) written.push_back(static_cast<uint32_t>(i));
    }
    return written;
}

// A placed chara's flows are its own (validated by PrepareLayer, not replaced since) unless it
// inherits them.
bool InheritsFlows(const cEdChara& e) {
    const auto& flags = e.m_bbInherit;
    return e.m_InheritKind != 0 && e.m_InheritIndex != 0 && flags.Size() >= cEdChara::kInheritFlags &&
           flags.At(cEdChara::kInheritFlags - 1) != 0;
}

void ReleaseStageNow(cEdStage* replaced) { FreeReplacedStage(replaced); }

std::atomic<StageReleaseFn> g_StageReleaser{&ReleaseStageNow};
std::atomic<uint64_t> g_ReplacedBytes{0};

template <class E>
uint64_t ArrayBytes(const CheckedVector<E>& v) {
    return static_cast<uint64_t>(v.Std().capacity()) * sizeof(E);
}

}  // namespace

cEdStage::cEdStage() { SetDefaults(); }

void cEdStage::SetDefaults() {
    m_BlockLayer.Clear();
    m_CharaLayer.Clear();
    m_ItemLayer.Clear();
    m_BlockPalette.Clear();
    m_BlockPalette.PushBack(cEdBlock());
    m_CharaPalette.Clear();
    m_CharaPalette.PushBack(cEdChara());
    m_ItemPalette.Clear();
    m_ItemPalette.PushBack(cEdItem());
    SetSettingsDefaults();
    SetSize(20, 15, 0, 0);
}

cStageGridShape cEdStage::Grid() const {
    cStageGridShape g;
    g.width = m_Width;
    g.height = m_Height;
    int32_t pitch;
    CalcPitch(m_Width, &pitch, &g.shift);
    return g;
}

int cEdStage::SetSize(int w, int h, int extendLeft, int extendUp) {
    TracePrintf("SetSize In");
    if (w < 1 || h < 1 || w > kStageMaxSide || h > kStageMaxSide) {
        TracePrintf("SetSize()で 0 を指定しました！");
        return 0;
    }
    const cStageGridShape from = Grid();
    cStageGridShape to;
    to.width = w;
    to.height = h;
    int32_t pitch;
    CalcPitch(w, &pitch, &to.shift);

    // A hero in the part that is cut away is kept in the new cell (0, 0).
    std::unique_ptr<cEdChara> hero;
    int hx, hy, nx, ny;
    if (!m_CharaLayer.Empty() && FindHero(&hx, &hy) && !MapCell(from, to, extendLeft, extendUp, hx, hy, &nx, &ny))
        hero.reset(new cEdChara(m_CharaLayer.At(from.Index(hx, hy))));

    SetGridSize(w, h);
    RebuildLayer(m_BlockLayer, from, to, extendLeft, extendUp);
    RebuildLayer(m_CharaLayer, from, to, extendLeft, extendUp);
    RebuildLayer(m_ItemLayer, from, to, extendLeft, extendUp);
    if (hero) m_CharaLayer.At(0) = *hero;
    ClampScrollLimits();
    return 1;
}

cDataContext cEdStage::AsStage(const cDataContext& ctx) const {
    cDataContext c = ctx;
    c.stage.blocks = &m_BlockPalette;
    c.stage.charas = &m_CharaPalette;
    c.stage.items = &m_ItemPalette;
    return c;
}

void cEdStage::Validate(const cDataContext& ctx) {
    ValidateSettingsAndPalettes(ctx);
    const cDataContext c = AsStage(ctx);
    ValidateWithRefs(m_BlockLayer, c);
    ValidateWithRefs(m_CharaLayer, c);
    ValidateWithRefs(m_ItemLayer, c);
}

void cEdStage::ValidateSettingsAndPalettes(const cDataContext& ctx) {
    const cDataContext c = AsStage(ctx);
    ClampScrollLimits();
    SetCollisionLevel(m_CollisionLevel);
    if (OutsideTable(m_Bgm, c.TableBound(kTableBgm))) m_Bgm = 0;
    const cEdPrjOption& options = c.Options();
    PadPalette(m_BlockPalette, options.m_DefBlock, kEntryBlock, c);
    PadPalette(m_CharaPalette, options.m_DefChara, kEntryChara, c);
    PadPalette(m_ItemPalette, options.m_DefItem, kEntryItem, c);
    ValidateWithRefs(m_BlockPalette, c);
    ValidateWithRefs(m_CharaPalette, c);
    ValidateWithRefs(m_ItemPalette, c);
}

bool cEdStage::ReadInto(cDataReader& file, cEdStage& tmp) {
    // What an older file lacks keeps the open stage's value.
    tmp.CopyFrom(*this);
    for (int i = 0; i < kVanishAreaCount; ++i) tmp.m_Vanish[i] = m_Vanish[i];
    tmp.m_WheelOrientation = m_WheelOrientation;

    const cDataContext outer = CurrentDataContext();
    if (!tmp.ReadHead(file)) return false;
    {
        cDataContext c = tmp.AsStage(outer);
        if (!ReadPalette(file, tmp.m_BlockPalette, kMinStoredBlock, c)) return false;
        if (!ReadPalette(file, tmp.m_CharaPalette, kMinStoredChara, c)) return false;
        if (!ReadPalette(file, tmp.m_ItemPalette, kMinStoredItem, c)) return false;
    }
    ResetEntry0(tmp.m_BlockPalette);
    ResetEntry0(tmp.m_CharaPalette);
    ResetEntry0(tmp.m_ItemPalette);

    // The grid the file's size gives; a size outside 1..512 is damage. The layers grow as their
    // cells are read and are completed only once the whole file has been read.
    const int w = tmp.m_Width, h = tmp.m_Height;
    if (w < 1 || h < 1 || w > kStageMaxSide || h > kStageMaxSide) return file.Fail();
    tmp.SetGridSize(w, h);
    tmp.ClampScrollLimits();
    const cStageGridShape g = tmp.Grid();
    tmp.m_BlockLayer.Clear();
    tmp.m_CharaLayer.Clear();
    tmp.m_ItemLayer.Clear();
    {
        // Placed cells that inherit from the stage palette see the palettes just read.
        cDataContextScope scope(tmp.AsStage(outer));
        if (!ReadCellList(file, tmp.m_BlockLayer, g, kMinStoredBlock, m_lpCancel)) return false;
        if (!ReadCellList(file, tmp.m_CharaLayer, g, kMinStoredChara, m_lpCancel)) return false;
        if (!ReadCellList(file, tmp.m_ItemLayer, g, kMinStoredItem, m_lpCancel)) return false;
    }
    if (!tmp.ReadTail(file)) return false;

    if (FileVersion >= kStageCheckedVersion) {
        // The file must end with its end code (the damaged-file check looks at the last four
        // bytes; a file that fails here had no whole copy to put back).
        uint32_t code;
        if (!file.ReadUInt32(code) || code != kStageEndCode || !file.AtEnd()) return file.Fail();
    } else if (FileVersion >= kStageEndCodeVersion && file.Remaining() >= 4) {
        uint32_t code;
        file.ReadUInt32(code);
    }
    if (StageCancelled(m_lpCancel)) return file.Fail();

    CompleteLayer(tmp.m_BlockLayer, g);
    CompleteLayer(tmp.m_CharaLayer, g);
    CompleteLayer(tmp.m_ItemLayer, g);
    tmp.UpgradeSettings(FileVersion);
    tmp.ValidateSettingsAndPalettes(outer);
    const cDataContext c = tmp.AsStage(outer);
    ValidateReadLayer(tmp.m_BlockLayer, c);
    ValidateReadLayer(tmp.m_CharaLayer, c);
    ValidateReadLayer(tmp.m_ItemLayer, c);
    return !file.Failed();
}

bool cEdStage::Read(cDataReader& file) {
    // The open stage is not touched until the whole file has been read: nothing to log.
    cDataReader::NoLog pause(file);
    std::unique_ptr<cEdStage> tmp(new cEdStage(Bare()));
    if (!ReadInto(file, *tmp)) return file.Fail();
    SwapContents(*tmp);
    // The contents replaced: counted as about to be free until the releaser has freed them.
    g_ReplacedBytes += tmp->RecordArrayBytes();
    g_StageReleaser.load()(tmp.release());
    return true;
}

vx::ReadFailure LoadStageFile(cEdStage& stage, const char* path, const std::atomic<int>* cancel) {
    const std::atomic<int>* before = stage.m_lpCancel;
    stage.m_lpCancel = cancel;
    vx::ReadFailure why = vx::ReadFailure::kNone;
    LoadAndTellWhy([&stage](const char* p) { return stage.Load(p); }, path ? path : "", &why);
    stage.m_lpCancel = before;
    return why;
}

vx::ReadFailure ReadStageFileWhole(const char* path, const std::atomic<int>* cancel) {
    std::unique_ptr<cEdStage> read(new cEdStage);
    return LoadStageFile(*read, path, cancel);
}

void SetStageReleaser(StageReleaseFn fn) { g_StageReleaser = fn ? fn : &ReleaseStageNow; }

void ReleaseStageOnThread(cEdStage* replaced) {
    if (!replaced) return;
    try {
        std::thread([replaced] { FreeReplacedStage(replaced); }).detach();
    } catch (...) {
        FreeReplacedStage(replaced);  // no thread: freed here
    }
}

void FreeReplacedStage(cEdStage* replaced) {
    if (!replaced) return;
    const uint64_t bytes = replaced->RecordArrayBytes();
    delete replaced;
    // Only now, so that a measure taken meanwhile counts the memory once at least.
    uint64_t held = g_ReplacedBytes.load();
    while (!g_ReplacedBytes.compare_exchange_weak(held, held > bytes ? held - bytes : 0)) {
    }
}

uint64_t ReplacedStageBytes() { return g_ReplacedBytes.load(); }

uint64_t cEdStage::RecordArrayBytes() const {
    return ArrayBytes(m_BlockLayer) + ArrayBytes(m_CharaLayer) + ArrayBytes(m_ItemLayer) + ArrayBytes(m_BlockPalette) +
           ArrayBytes(m_CharaPalette) + ArrayBytes(m_ItemPalette);
}

void cEdStage::SwapContents(cEdStage& other) {
    // The load path, the worker's flag and the cancel flag belong to the object, not the file.
    std::string path = std::move(m_LoadPath);
    const int32_t succeeded = m_bLoadSucceeded;
    const std::atomic<int>* cancel = m_lpCancel;
    // An exchange, not an assignment: `other` takes the replaced contents whole, to be freed
    // where the releaser decides (an assignment would free them here).
    using std::swap;
    swap(*this, other);
    m_LoadPath = std::move(path);
    m_bLoadSucceeded = succeeded;
    m_lpCancel = cancel;
}

void cEdStage::Write(cDataWriter& file) {
    const cDataContext outer = CurrentDataContext();
    ValidateSettingsAndPalettes(outer);
    const cDataContext c = AsStage(outer);
    cDataContextScope scope(c);  // the entries' own validation on writing checks against this stage
    const cStageGridShape g = Grid();
    // Every cell validated, then every placed cell takes its source's current values, so the
    // cells counted are exactly those written.
    const std::vector<uint32_t> blocks = PrepareLayer(m_BlockLayer, g, c);
    const std::vector<uint32_t> charas = PrepareLayer(m_CharaLayer, g, c);
    const std::vector<uint32_t> itemCells = PrepareLayer(m_ItemLayer, g, c);

    WriteHead(file);
    m_BlockPalette.Write(file);
    m_CharaPalette.Write(file);
    m_ItemPalette.Write(file);

    WriteCells(file, m_BlockLayer, blocks, g, [](cEdBlock& e, int x, int y, int) {
        e.m_CellX = static_cast<int16_t>(x);
        e.m_CellY = static_cast<int16_t>(y);
    });
    // A computer-controlled chara holding the item of its cell stores that item's position among
    // the item cells written (row order = index order).
    const std::vector<cEdItem>& items = m_ItemLayer.Std();
    int cursor = 0, itemsBefore = 0;
    WriteCells(file, m_CharaLayer, charas, g, [&](cEdChara& e, int x, int y, int index) {
        e.m_CellX = static_cast<int16_t>(x);
        e.m_CellY = static_cast<int16_t>(y);
        e.m_LinkedItem = -1;
        // Flows of its own were validated by PrepareLayer and are written as they are.
        file.SetValidated(!InheritsFlows(e));
        if (e.m_Control == 1 && e.m_bHoldItem && static_cast<size_t>(index) < items.size() &&
            !items[static_cast<size_t>(index)].IsEmpty()) {
            for (; cursor < index; ++cursor)
                if (g.IsCell(static_cast<uint32_t>(cursor)) && !items[static_cast<size_t>(cursor)].IsEmpty())
                    ++itemsBefore;
            e.m_LinkedItem = itemsBefore;
        }
    });
    file.SetValidated(false);
    WriteCells(file, m_ItemLayer, itemCells, g, [](cEdItem& e, int x, int y, int) {
        e.m_CellX = static_cast<int16_t>(x);
        e.m_CellY = static_cast<int16_t>(y);
    });
    WriteTail(file);
    file.WriteUInt32(kStageEndCode);
}

bool cEdStage::FindHero(int* x, int* y) const {
    const cStageGridShape g = Grid();
    const int i = FindCell(m_CharaLayer, g, [](const cEdChara& c) { return IsHero(c); });
    if (x) *x = i < 0 ? -1 : (i & (g.Pitch() - 1));
    if (y) *y = i < 0 ? -1 : (i >> g.shift);
    return i >= 0;
}

bool cEdStage::HasHero() const { return FindHero(nullptr, nullptr); }

int cEdStage::PutChara(int cellIndex, const cEdChara& chara) {
    const cStageGridShape g = Grid();
    if (!IsCell(cellIndex) || m_CharaLayer.Std().size() != g.Cells()) return 0;
    cEdChara placed = chara;
    if (placed.m_bbInherit.Size() > 1) placed.m_bbInherit.At(1) = 0;  // it keeps its own control
    const bool oldHero = IsHero(m_CharaLayer.At(cellIndex));
    const bool newHero = IsHero(placed);
    if (!(oldHero && newHero)) {
        if (oldHero) {
            // The hero moves out of the way: to the first empty cell of the grid, else to (0, 0).
            int target = FindCell(m_CharaLayer, g, [this, cellIndex](const cEdChara& c) {
                return c.IsEmpty() && &c != &m_CharaLayer.Std()[static_cast<size_t>(cellIndex)];
            });
            if (target < 0) target = 0;
            if (target != cellIndex) m_CharaLayer.At(target) = m_CharaLayer.At(cellIndex);
        }
        if (newHero) {
            const int old = FindCell(m_CharaLayer, g, [](const cEdChara& c) { return IsHero(c); });
            if (old >= 0) m_CharaLayer.At(old) = m_CharaPalette.Empty() ? cEdChara() : m_CharaPalette.At(0);
        }
    }
    m_CharaLayer.At(cellIndex) = placed;
    return 1;
}

void cEdStage::RemoveExtraHeroes() {
    std::vector<int> heroes;
    ForEachGridCell(m_CharaLayer, Grid(), [&heroes](cEdChara& c, int i) {
        if (IsHero(c)) heroes.push_back(i);
    });
    for (size_t k = 0; k + 1 < heroes.size(); ++k) m_CharaLayer.At(heroes[k]).SetDefaults();
}

int cEdStage::LoadPalettes(const char* path, int stripCR) {
    const cDataContext outer = AsStage(CurrentDataContext());
    CheckedVector<cEdBlock> blocks;
    CheckedVector<cEdChara> charas;
    CheckedVector<cEdItem> items;
    const int ok = LoadDataFile(path, [&](cDataReader& file) {
        cDataReader::NoLog pause(file);  // the stage takes the lists only when all were read
        return ReadPalette(file, blocks, kMinStoredBlock, outer) && ReadPalette(file, charas, kMinStoredChara, outer) &&
               ReadPalette(file, items, kMinStoredItem, outer);
    });
    if (!ok) return 0;
    if (stripCR) {
        for (cEdBlock& e : blocks) e.StripCR();
        for (cEdChara& e : charas) e.StripCR();
        for (cEdItem& e : items) e.StripCR();
    }
    m_BlockPalette.Std().swap(blocks.Std());
    m_CharaPalette.Std().swap(charas.Std());
    m_ItemPalette.Std().swap(items.Std());
    RefreshStageBlockInherit();
    RefreshStageCharaInherit();
    RefreshStageItemInherit();
    return 1;
}

int cEdStage::SavePalettes(const char* path) {
    cDataContextScope scope(AsStage(CurrentDataContext()));
    return SaveDataFile(path, [this](cDataWriter& file) {
        m_BlockPalette.Write(file);
        m_CharaPalette.Write(file);
        m_ItemPalette.Write(file);
    });
}

void cEdStage::ValidateAll(int withRefs) {
    const cDataContext c = AsStage(CurrentDataContext());
    auto validate = [&c](auto& list) {
        for (auto& e : list) e.Validate(c);
    };
    validate(m_BlockPalette);
    validate(m_CharaPalette);
    validate(m_ItemPalette);
    validate(m_BlockLayer);
    validate(m_CharaLayer);
    validate(m_ItemLayer);
    if (!withRefs) return;
    auto refs = [&c](auto& list) {
        for (auto& e : list) CheckRefs(e, c);
    };
    refs(m_BlockPalette);
    refs(m_CharaPalette);
    refs(m_ItemPalette);
    refs(m_BlockLayer);
    refs(m_CharaLayer);
    refs(m_ItemLayer);
}

void cEdStage::RefreshBlockInherit() {
    const cDataContext c = AsStage(CurrentDataContext());
    ApplyInheritAll(m_BlockPalette, 1, c);
    ApplyInheritAll(m_BlockLayer, 1, c);
    ApplyInheritAll(m_BlockLayer, 2, c);
}

void cEdStage::RefreshCharaInherit() {
    const cDataContext c = AsStage(CurrentDataContext());
    ApplyInheritAll(m_CharaPalette, 1, c);
    ApplyInheritAll(m_CharaLayer, 1, c);
    ApplyInheritAll(m_CharaLayer, 2, c);
}

void cEdStage::RefreshItemInherit() {
    const cDataContext c = AsStage(CurrentDataContext());
    ApplyInheritAll(m_ItemPalette, 1, c);
    ApplyInheritAll(m_ItemLayer, 1, c);
    ApplyInheritAll(m_ItemLayer, 2, c);
}

void cEdStage::RefreshStageBlockInherit() { ApplyInheritAll(m_BlockLayer, 2, AsStage(CurrentDataContext())); }
void cEdStage::RefreshStageCharaInherit() { ApplyInheritAll(m_CharaLayer, 2, AsStage(CurrentDataContext())); }
void cEdStage::RefreshStageItemInherit() { ApplyInheritAll(m_ItemLayer, 2, AsStage(CurrentDataContext())); }

bool cEdStage::StageEquals(const cEdStage& other) const {
    if (!SettingsEqual(other)) return false;
    if (!ListsEqual(m_BlockPalette, other.m_BlockPalette) || !ListsEqual(m_CharaPalette, other.m_CharaPalette) ||
        !ListsEqual(m_ItemPalette, other.m_ItemPalette))
        return false;
    const cStageGridShape g = Grid();
    return LayersEqual(m_BlockLayer, other.m_BlockLayer, g) && LayersEqual(m_CharaLayer, other.m_CharaLayer, g) &&
           LayersEqual(m_ItemLayer, other.m_ItemLayer, g);
}
