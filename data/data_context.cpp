#include "data/data_context.h"

#include <climits>

#include "data/block.h"
#include "data/chara.h"
#include "data/database.h"
#include "data/flow.h"
#include "data/item.h"
#include "data/prj_option.h"

namespace {

cDataContext g_ProjectContext;
thread_local const cDataContext* t_lpCurrent = nullptr;

template <class T>
unsigned CountOf(const CheckedVector<T>* list) {
    // With UINT_MAX as the size, OutsideTable rejects negative indexes only: 500 passes, -1 does
    // not.
    return list ? list->Size() : UINT_MAX;
}

}  // namespace

const cEdDatabase& cDataContext::Database() const { return database ? *database : ProjectDatabase(); }

const cEdPrjOption& cDataContext::Options() const { return options ? *options : BuiltInPrjOption(); }

static_assert(kStandInCommonPalette == kDatabaseTables, "the database tables come first");

unsigned cDataContext::TableBound(int table) const { return StandsIn(table) ? UINT_MAX : Database().TableSize(table); }

cPaletteCounts cDataContext::Counts() const {
    const bool commonKnown = !StandsIn(kStandInCommonPalette);
    cPaletteCounts c;
    c.block[0] = commonKnown ? CountOf(common.blocks) : UINT_MAX;
    c.block[1] = CountOf(stage.blocks);
    c.chara[0] = commonKnown ? CountOf(common.charas) : UINT_MAX;
    c.chara[1] = CountOf(stage.charas);
    c.item[0] = commonKnown ? CountOf(common.items) : UINT_MAX;
    c.item[1] = CountOf(stage.items);
    return c;
}

const cDataContext& CurrentDataContext() { return t_lpCurrent ? *t_lpCurrent : g_ProjectContext; }

void SetProjectDataContext(const cDataContext& context) { g_ProjectContext = context; }

const cDataContext& ProjectDataContext() { return g_ProjectContext; }

void SetProjectStandIn(int file, bool standsIn) {
    if (standsIn)
        g_ProjectContext.standIns |= StandInBit(file);
    else
        g_ProjectContext.standIns &= ~StandInBit(file);
}

// Remembers the outer scope before taking over. The context is copied, but the lists and objects
// it points to must outlive the scope.
cDataContextScope::cDataContextScope(const cDataContext& context) : m_lpPrevious(t_lpCurrent), m_Context(context) {
    t_lpCurrent = &m_Context;
}

cDataContextScope::~cDataContextScope() { t_lpCurrent = m_lpPrevious; }
