// Inheritance sources given while the common palette stands in (it could not be read at start): a
// new stage palette entry whose project default source is the common palette (a palette padded to
// two entries, an inserted entry, a raised data count) takes that source, its entry number and the
// project's flags, and copies nothing from what stands in, be the entry past the stand-in's end or
// inside it; a brush picked from the common palette keeps its source too.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data/common_palette.h"
#include "data/data_context.h"
#include "data/prj_option.h"
#include "data/stage.h"
#include "stage_editor/logic/brush_pick.h"
#include "stage_editor/logic/palette_entry_ops.h"
#include "stage_editor/logic/stage_doc.h"
#include "tests/data/stand_in_fixture.h"

namespace {

constexpr int kDefaultGraphic = 7;  // the project's default entries
constexpr int kStandInGraphic = 1;  // entry 1 of the stand-in

// The stand-in common palette (2 entries of each kind), project options whose new stage entries
// inherit every group from the common entry of their own number, and a stage.
struct StandInProject {
    cEdCommonPalette standIn;
    cEdPrjOption options;
    cEdStage stage;
    cStageDoc doc;

    StandInProject() {
        vxtest::MakeStandInCommon(standIn, kStandInGraphic);
        options.m_DefBlock.m_Graphic = kDefaultGraphic;
        options.m_DefChara.m_Graphic = kDefaultGraphic;
        options.m_DefItem.m_Graphic = kDefaultGraphic;
        for (int kind = 0; kind < kEntryKinds; ++kind) {
            const int i = cEdPrjOption::ListIndex(kInheritNewStageEntry, kind);
            options.m_InheritSource[i] = 1;
            options.m_DefInheritCheck[i].Fill(1);
        }
        doc.m_Picked = 0;
    }
    // The project's context; `marked`: the common palette stands in.
    cDataContext Context(bool marked) const {
        cDataContext ctx;
        ctx.common = {&standIn.m_Blocks, &standIn.m_Charas, &standIn.m_Items};
        ctx.stage = {&stage.m_BlockPalette, &stage.m_CharaPalette, &stage.m_ItemPalette};
        ctx.options = &options;
        ctx.standIns = marked ? StandInBit(kStandInCommonPalette) : 0;
        return ctx;
    }
};

// An entry's source and what it holds: source kind and index, its graphic, and whether its flags
// are the project's for the context that gave the source.
struct Source {
    int kind, index, graphic;
    bool projectFlags;
};
bool operator==(const Source& a, const Source& b) {
    return a.kind == b.kind && a.index == b.index && a.graphic == b.graphic && a.projectFlags == b.projectFlags;
}
std::ostream& operator<<(std::ostream& os, const Source& s) {
    return os << "{kind " << s.kind << ", index " << s.index << ", graphic " << s.graphic
              << (s.projectFlags ? ", the project's flags}" : ", other flags}");
}

template <class E>
Source SourceOf(const E& e, const cEdPrjOption& options, int context) {
    const CheckedVector<uint8_t>& flags = options.DefaultFlags(context, EntryKindOf(&e));
    bool same = e.m_bbInherit.Size() == flags.Size();
    for (unsigned i = 0; same && i < flags.Size(); ++i) same = e.m_bbInherit.At(static_cast<int>(i)) == flags.At(static_cast<int>(i));
    return {e.m_InheritKind, e.m_InheritIndex, e.m_Graphic, same};
}

// The stage palette of a kind.
CheckedVector<cEdBlock>& StagePaletteOf(cEdStage& s, const cEdBlock*) { return s.m_BlockPalette; }
CheckedVector<cEdChara>& StagePaletteOf(cEdStage& s, const cEdChara*) { return s.m_CharaPalette; }
CheckedVector<cEdItem>& StagePaletteOf(cEdStage& s, const cEdItem*) { return s.m_ItemPalette; }

// A stage palette of `count` entries, entries from 1 with graphic 3.
template <class E>
CheckedVector<E>& PaletteOf(StandInProject& p, unsigned count) {
    CheckedVector<E>& list = StagePaletteOf(p.stage, static_cast<const E*>(nullptr));
    list.Resize(count);
    for (unsigned i = 1; i < count; ++i) list.At(static_cast<int>(i)).m_Graphic = 3;
    return list;
}

// One way an entry gets its source: what it does (in the project's context), the sources of the
// entries it made, and those expected while the common palette stands in. `reachesCheck`: with the
// stand-in known the result differs (the source is checked against it or copied from it).
struct SourceRow {
    std::string name;
    std::function<std::vector<Source>(StandInProject&, const cDataContext&)> run;
    std::vector<Source> expected;
    bool reachesCheck = true;
};

template <class E>
void AddRows(std::vector<SourceRow>& rows, const std::string& kind) {
    const Source entry1{1, 1, kDefaultGraphic, true};
    rows.push_back({kind + " palette padded to two entries",
                    [](StandInProject& p, const cDataContext& ctx) {
                        CheckedVector<E>& list = PaletteOf<E>(p, 1);
                        p.stage.Validate(ctx);
                        return std::vector<Source>{SourceOf(list.At(1), p.options, kInheritNewStageEntry)};
                    },
                    {entry1}});
    for (int at : {5, 1})
        rows.push_back({kind + " entry inserted at " + std::to_string(at),
                        [at](StandInProject& p, const cDataContext& ctx) {
                            CheckedVector<E>& list = PaletteOf<E>(p, 5);
                            const int made = InsertNewEntry(p.doc, cPaletteRef<E>{&list, 1}, at, ctx);
                            return std::vector<Source>{SourceOf(list.At(made), p.options, kInheritNewStageEntry)};
                        },
                        {{1, at, kDefaultGraphic, true}}});
    rows.push_back({kind + " data count raised to 3",
                    [](StandInProject& p, const cDataContext& ctx) {
                        CheckedVector<E>& list = PaletteOf<E>(p, 1);
                        SetEntryCount(cPaletteRef<E>{&list, 1}, 3, ctx);
                        std::vector<Source> made;
                        for (int i = 1; i < static_cast<int>(list.Size()); ++i)
                            made.push_back(SourceOf(list.At(i), p.options, kInheritNewStageEntry));
                        return made;
                    },
                    {entry1, {1, 2, kDefaultGraphic, true}, {1, 3, kDefaultGraphic, true}}});
}

const std::vector<SourceRow>& Rows() {
    static const std::vector<SourceRow> rows = [] {
        std::vector<SourceRow> r;
        AddRows<cEdBlock>(r, "block");
        AddRows<cEdChara>(r, "chara");
        AddRows<cEdItem>(r, "item");
        // A brush picked from the common palette window: a copy of the stand-in's entry (all it
        // shows), tied to that entry with the project's flags for a common entry placed.
        r.push_back({"brush picked from the common palette",
                     [](StandInProject& p, const cDataContext&) {
                         p.doc.m_ActivePalette = 0;
                         p.doc.m_Picked = 1;
                         PickBrush(p.doc, p.standIn.m_Charas, kEntryChara, p.options);
                         return std::vector<Source>{SourceOf(p.doc.m_BrushCharas.At(0), p.options, kInheritCommonPlaced)};
                     },
                     {{1, 1, kStandInGraphic, true}},
                     false});
        return r;
    }();
    return rows;
}

std::vector<Source> RunIn(const SourceRow& row, bool marked) {
    StandInProject p;
    const cDataContext ctx = p.Context(marked);
    cDataContextScope scope(ctx);
    return row.run(p, ctx);
}

class StandInEntrySource : public ::testing::TestWithParam<size_t> {};

TEST_P(StandInEntrySource, IsTheProjectsDefaultAndCopiesNothingFromTheStandIn) {
    const SourceRow& row = Rows()[GetParam()];
    EXPECT_EQ(RunIn(row, true), row.expected);
    if (row.reachesCheck) {
        EXPECT_NE(RunIn(row, false), row.expected) << "the stand-in known: the same";
    }
}

INSTANTIATE_TEST_SUITE_P(EachWay, StandInEntrySource, ::testing::Range<size_t>(0, Rows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (char ch : Rows()[info.param].name) name += ch == ' ' ? '_' : ch;
                             return name;
                         });

}  // namespace
