/*
 * Holds the project's default entries and, for each pair of context and record kind, an
 * inheritance source and a list of default flags. Read takes the registered fields, the default
 * entries and the lists in the order Write stores them, then upgrades older versions step by step.
 * It ends by bringing each list to its kind's length, which code indexing the lists relies on.
 */
#include "data/prj_option.h"

#include "data/data_context.h"
#include "data/edit_config.h"

cEdPrjOption::cEdPrjOption() { SetDefaults(); }

unsigned cEdPrjOption::FlagCount(int kind) {
    switch (kind) {
    case kEntryBlock: return cEdBlock::kInheritFlags;
    case kEntryChara: return cEdChara::kInheritFlags;
    default: return cEdItem::kInheritFlags;
    }
}

void cEdPrjOption::SetDefaults() {
    Clear();
    m_bAutoDetect = 1;
    m_GamePath.clear();
    m_OldStagePolicy = kOldStageMove;
    m_DefBlock = cEdBlock();
    m_DefChara = cEdChara();
    m_DefItem = cEdItem();
    m_DefBlock.m_Graphic = 1;
    m_DefChara.m_Graphic = 1;
    // An item with graphic 0 counts as empty, so the default item needs another value.
    m_DefItem.m_Graphic = 1;
    for (int context = 0; context < kInheritContexts; ++context)
        for (int kind = 0; kind < kEntryKinds; ++kind) {
            const int i = ListIndex(context, kind);
            // This works because context and source numbers agree: kInheritCommonPlaced is 1, and
            // source 1 is the common palette.
            m_InheritSource[i] = context;  // none, common palette, stage palette
            CheckedVector<uint8_t>& list = m_DefInheritCheck[i];
            // Resize keeps entries already held, so without Clear a second call would leave old
            // flags in place.
            list.Clear();
            list.Resize(FlagCount(kind), context == kInheritNewStageEntry ? 0 : 1);
        }
    // Where an entry is placed, its appearance conditions, facing, group and held item are its
    // own by default.
    for (int context : {kInheritCommonPlaced, kInheritStagePlaced}) {
        m_DefInheritCheck[ListIndex(context, kEntryBlock)].At(1) = 0;
        CheckedVector<uint8_t>& chara = m_DefInheritCheck[ListIndex(context, kEntryChara)];
        // Positions in the present 37-flag list: a flag inserted before one of them means
        // renumbering here.
        for (int flag : {4, 5, 33, 35}) chara.At(flag) = 0;
        m_DefInheritCheck[ListIndex(context, kEntryItem)].At(1) = 0;
    }
}

void cEdPrjOption::DeclareFields(int version) {
    ClearFields();
    // Older files hold a value here that has no member; reading it into scratch keeps the fields
    // after it in step.
    if (version < 130) AddInt(&ScratchInt);
    if (version >= 51)
        for (int i = 0; i < 3; ++i) AddInt(&m_InheritSource[i]);
    // Indices 3 to 5 are the common placement context, present from 70. Files of versions 51 to 69
    // hold sources 0 to 2 followed directly by 6 to 8.
    if (version >= 70)
        for (int i = 3; i < 6; ++i) AddInt(&m_InheritSource[i]);
    if (version >= 51)
        for (int i = 6; i < 9; ++i) AddInt(&m_InheritSource[i]);
    AddInt(&m_bAutoDetect);
    if (version >= 142) AddInt(&m_OldStagePolicy);
    if (version < 130)
        for (int i = 0; i < 3; ++i) AddString(&ScratchString);
    AddString(&m_GamePath);
}

// Inserts a flag at `index` in the three lists of a kind: 0 in the "ステージ" list, 1 in the two
// placement lists.
void cEdPrjOption::InsertFlag(int kind, int index) {
    const unsigned n = FlagCount(kind);
    for (int context = 0; context < kInheritContexts; ++context) {
        CheckedVector<uint8_t>& list = m_DefInheritCheck[ListIndex(context, kind)];
        list.Resize(n, 0);
        // Runs from the top down so that each flag is copied before it is overwritten. For an item
        // list (n = 13) and index 7, flags 7..11 move to 8..12 and slot 7 is free; what stood in
        // slot 12 is dropped.
        for (int k = static_cast<int>(n) - 1; k > index; --k) list.At(k) = list.At(k - 1);
        list.At(index) = context == kInheritNewStageEntry ? 0 : 1;
    }
}

bool cEdPrjOption::Read(cDataReader& file) {
    file.Keep(*this);
    cDataReader::NoLog pause(file);
    // The default entries never inherit: reading them copies nothing from any palette.
    cDataContext ctx = CurrentDataContext();
    ctx.inherit = false;
    cDataContextScope scope(ctx);

    const int v = FileVersion;
    if (!cRecord::Read(file)) return false;
    if (v >= 120) {
        if (!m_DefBlock.Read(file) || !m_DefChara.Read(file) || !m_DefItem.Read(file)) return false;
    }
    if (v >= 71 && v < 130) {
        // Files of these versions kept the window placements here; they are dropped.
        cEditWindowPos scratch;
        // Each placement is read in full only to bring the file position to the flag lists.
        for (int i = 0; i < 11; ++i)
            if (!scratch.Read(file)) return false;
    }
    if (v >= 50) {
        for (int i = 0; i < 3; ++i)
            if (!m_DefInheritCheck[i].Read(file)) return false;
        if (v >= 70)
            for (int i = 3; i < 6; ++i)
                if (!m_DefInheritCheck[i].Read(file)) return false;
        for (int i = 6; i < 9; ++i)
            if (!m_DefInheritCheck[i].Read(file)) return false;
    }

    if (v < 511) {
        if (v < 81)
            for (int context = 0; context < kInheritContexts; ++context)
                m_DefInheritCheck[ListIndex(context, kEntryChara)].Resize(cEdChara::kInheritFlags, 0);
        if (v < 88) {
            InsertFlag(kEntryBlock, 5);
            InsertFlag(kEntryChara, 14);
            InsertFlag(kEntryItem, 7);
        }
        if (v < 92)
            for (int context = 0; context < kInheritContexts; ++context)
                m_DefInheritCheck[ListIndex(context, kEntryBlock)].Resize(cEdBlock::kInheritFlags, 0);
        // The insertions must stay in ascending version order, because each index assumes the
        // earlier ones are done. A version 167 file gets chara flags at 27, 24 and 21 in turn, so
        // the flag put at 27 ends at 29.
        if (v < 105) InsertFlag(kEntryChara, 3);
        if (v < 142) m_OldStagePolicy = kOldStageMove;
        if (v < 168) InsertFlag(kEntryChara, 27);
        if (v < 201) InsertFlag(kEntryChara, 24);
        if (v < 210) InsertFlag(kEntryChara, 21);
    }
    // Every page and SetInheritSource index the lists by their kind's flag count.
    for (int context = 0; context < kInheritContexts; ++context)
        for (int kind = 0; kind < kEntryKinds; ++kind)
            m_DefInheritCheck[ListIndex(context, kind)].Resize(FlagCount(kind), 0);
    // Switching inheritance off for the read only prevents copying; flags stored with the default
    // entries are still loaded and must be cleared.
    m_DefBlock.m_bbInherit.Fill(0);
    m_DefChara.m_bbInherit.Fill(0);
    m_DefItem.m_bbInherit.Fill(0);
    return true;
}

void cEdPrjOption::Write(cDataWriter& file) {
    cRecord::Write(file);
    m_DefBlock.Write(file);
    m_DefChara.Write(file);
    m_DefItem.Write(file);
    // Writes the lists in index order, which the three loops in Read follow.
    for (CheckedVector<uint8_t>& list : m_DefInheritCheck) list.Write(file);
}

const cEdPrjOption& BuiltInPrjOption() {
    static const cEdPrjOption options;
    return options;
}
