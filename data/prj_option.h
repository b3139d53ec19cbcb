// cEdPrjOption: the project's editor options (data\PrjOption.dat): the game program and its
// automatic detection, what saving does with stage files of an older version, the project's
// default block, chara and item, and the default inheritance of new and placed entries.
#pragma once

#include <cstdint>
#include <string>

#include "common/core/record.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/item.h"

// The contexts of the default inheritance, in list order.
enum InheritContext {
    kInheritNewStageEntry = 0,  // "ステージ": a new entry of a stage palette
    kInheritCommonPlaced = 1,   // "コモン→配置": a common entry placed on the stage
    kInheritStagePlaced = 2,    // "ステージ→配置": a stage entry placed on the stage
    kInheritContexts = 3
};
// Record kinds, in list order within a context.
enum EntryKind { kEntryBlock = 0, kEntryChara = 1, kEntryItem = 2, kEntryKinds = 3 };

// What saving a stage does with its file of an older version.
enum OldStagePolicy { kOldStageMove = 0, kOldStageKeep = 1, kOldStageDelete = 2 };

class cEdPrjOption : public cRecord {
public:
    static constexpr int kLists = kInheritContexts * kEntryKinds;

    cEdBlock m_DefBlock;
    cEdChara m_DefChara;
    cEdItem m_DefItem;
    // Source per context and kind (index context * 3 + kind): 0 none, 1 common, 2 stage palette.
    int32_t m_InheritSource[kLists];
    // Default inherit flags per context and kind (same index): 11, 37 or 13 flags.
    CheckedVector<uint8_t> m_DefInheritCheck[kLists];
    int32_t m_bAutoDetect = 1;      // "自動で取得"
    std::string m_GamePath;         // relative to the program folder
    int32_t m_OldStagePolicy = 0;   // OldStagePolicy

    // Registers the fields and applies the defaults.
    cEdPrjOption();
    void SetDefaults();

    void DeclareFields(int version) override;
    // The body; from version 120 the default entries; for 71..129 eleven window placements
    // (dropped); the flag lists; the upgrades; the lists padded or cut to their kind's length;
    // and every inherit flag of the default entries cleared.
    bool Read(cDataReader& file) override;
    void Write(cDataWriter& file) override;

    static int ListIndex(int context, int kind) { return context * kEntryKinds + kind; }
    // The flag count of a record kind: 11, 37 or 13.
    static unsigned FlagCount(int kind);
    int Source(int context, int kind) const { return m_InheritSource[ListIndex(context, kind)]; }
    const CheckedVector<uint8_t>& DefaultFlags(int context, int kind) const {
        return m_DefInheritCheck[ListIndex(context, kind)];
    }

private:
    void InsertFlag(int kind, int index);
};

// A project options record with the built-in defaults (never changed).
const cEdPrjOption& BuiltInPrjOption();
