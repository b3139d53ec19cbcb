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
    return list ? list->Size() : UINT_MAX;
}

}  // namespace

const cEdDatabase& cDataContext::Database() const { return database ? *database : ProjectDatabase(); }

const cEdPrjOption& cDataContext::Options() const { return options ? *options : BuiltInPrjOption(); }

cPaletteCounts cDataContext::Counts() const {
    cPaletteCounts c;
    c.block[0] = CountOf(common.blocks);
    c.block[1] = CountOf(stage.blocks);
    c.chara[0] = CountOf(common.charas);
    c.chara[1] = CountOf(stage.charas);
    c.item[0] = CountOf(common.items);
    c.item[1] = CountOf(stage.items);
    return c;
}

const cDataContext& CurrentDataContext() { return t_lpCurrent ? *t_lpCurrent : g_ProjectContext; }

void SetProjectDataContext(const cDataContext& context) { g_ProjectContext = context; }

const cDataContext& ProjectDataContext() { return g_ProjectContext; }

cDataContextScope::cDataContextScope(const cDataContext& context) : m_lpPrevious(t_lpCurrent), m_Context(context) {
    t_lpCurrent = &m_Context;
}

cDataContextScope::~cDataContextScope() { t_lpCurrent = m_lpPrevious; }
