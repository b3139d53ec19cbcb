// cDataContext: what the validation and the inheritance of palette entries check against: the
// common palette, the current stage's palettes, the database and the project options.
//
// The shell fills the project's context from its global objects at start-up
// (SetProjectDataContext). A reader that must check records against other objects (a stage read
// into a temporary before it replaces the open one) opens a cDataContextScope on its thread;
// every record read, validated or inherited on that thread meanwhile uses the scope's context.
#pragma once

#include <cstdint>

#include "common/core/checked_vector.h"

class cEdBlock;
class cEdChara;
class cEdItem;
class cEdDatabase;
class cEdPrjOption;
struct cPaletteCounts;

// One palette of each record kind. A null list is unknown: entries that refer to it are
// neither checked nor inherited from.
struct cPaletteRefs {
    const CheckedVector<cEdBlock>* blocks = nullptr;
    const CheckedVector<cEdChara>* charas = nullptr;
    const CheckedVector<cEdItem>* items = nullptr;

    const CheckedVector<cEdBlock>* Of(const cEdBlock*) const { return blocks; }
    const CheckedVector<cEdChara>* Of(const cEdChara*) const { return charas; }
    const CheckedVector<cEdItem>* Of(const cEdItem*) const { return items; }
};

// The project files whose records may hold a stand-in: the database tables by their own index
// (DatabaseTable, 0..9), then these.
enum StandInFile {
    kStandInCommonPalette = 10,
    kStandInSystem,
    kStandInPrjOption,
    kStandInWorldMap,
    kStandInFiles
};
constexpr uint32_t StandInBit(int file) { return 1u << file; }

struct cDataContext {
    cPaletteRefs common;                    // inherit source kind 1, item palette 1
    cPaletteRefs stage;                     // inherit source kind 2, item palette 2
    const cEdDatabase* database = nullptr;  // null: ProjectDatabase()
    const cEdPrjOption* options = nullptr;  // null: the built-in project options
    bool inherit = true;                    // false: ApplyInherit copies nothing
    // The files (StandInBit) that could not be read: their records hold stand-in contents until
    // they are read. A reference into one is kept exactly as it is: the common palette counts as
    // unknown, a database table as unbounded (only a negative index is repaired in it).
    uint32_t standIns = 0;

    const cEdDatabase& Database() const;
    const cEdPrjOption& Options() const;
    bool StandsIn(int file) const { return (standIns & StandInBit(file)) != 0; }
    // What a reference into a database table is checked against: the table's size, or no bound
    // while the table stands in for its file.
    unsigned TableBound(int table) const;
    // The palette of a source kind (1 common, 2 stage) for the record kind of `tag`; null for
    // any other kind or an unknown palette (the common palette while it stands in).
    template <class T>
    const CheckedVector<T>* Palette(int sourceKind, const T* tag = nullptr) const {
        if (sourceKind == 1) return StandsIn(kStandInCommonPalette) ? nullptr : common.Of(tag);
        if (sourceKind == 2) return stage.Of(tag);
        return nullptr;
    }
    // Entry counts for the palette checks of flows and commands; an unknown palette counts as
    // unbounded, so only negative indexes are repaired in it.
    cPaletteCounts Counts() const;
};

// The context of the calling thread: its innermost scope, else the project's context.
const cDataContext& CurrentDataContext();
// The project's context (the shell's global objects). Until it is set it is empty: unknown
// palettes, ProjectDatabase() and the built-in options.
void SetProjectDataContext(const cDataContext& context);
const cDataContext& ProjectDataContext();
// Marks a file of the project's context as standing in (it could not be read), or as read.
void SetProjectStandIn(int file, bool standsIn);

// Makes `context` the current one of this thread until the scope ends. Scopes nest.
class cDataContextScope {
public:
    explicit cDataContextScope(const cDataContext& context);
    ~cDataContextScope();
    cDataContextScope(const cDataContextScope&) = delete;
    cDataContextScope& operator=(const cDataContextScope&) = delete;

private:
    const cDataContext* m_lpPrevious;
    cDataContext m_Context;
};

// True when `index` (taken as signed) lies outside a table of `size` entries.
inline bool OutsideTable(int index, unsigned size) { return index < 0 || static_cast<unsigned>(index) >= size; }
// The repair value "1" of a reference into a table, which is 0 when the table holds fewer than
// two entries (entry 1 would be outside it too).
inline int RepairToOne(unsigned size) { return size >= 2 ? 1 : 0; }
