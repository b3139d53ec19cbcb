// cEdCommonPalette: the block, chara and item definitions that every stage shares
// (data\CommonPalette.cplt4). Entry 0 of each list is reserved; each list keeps at least two
// entries; common entries inherit nothing.
#pragma once

#include "common/core/record.h"
#include "data/block.h"
#include "data/chara.h"
#include "data/data_context.h"
#include "data/item.h"

class cEdCommonPalette : public cRecord {
public:
    CheckedVector<cEdBlock> m_Blocks;
    CheckedVector<cEdChara> m_Charas;
    CheckedVector<cEdItem> m_Items;

    // One default entry per list.
    cEdCommonPalette();
    void SetDefaults();

    void DeclareFields(int version) override { ClearFields(); }
    // The three lists; entry 0 of each reset to the defaults (its conditions, flows and effect
    // commands stay as read), every inherit flag cleared, then Normalize.
    bool Read(cDataReader& file) override;
    // Normalize, then the empty body and the three lists.
    void Write(cDataWriter& file) override;

    // Pads a list of fewer than two entries to two, entry 1 a copy of the project's default
    // entry of its kind (the context's project options); then validates every entry with its
    // references against this palette.
    void Normalize() { Normalize(CurrentDataContext()); }
    void Normalize(const cDataContext& ctx);
    // Validate of every block, chara and item; with refs also the obtained items, the flows'
    // and the effect commands' palette references.
    void ValidateAll(bool refs) { ValidateAll(refs, CurrentDataContext()); }
    void ValidateAll(bool refs, const cDataContext& ctx);

    // `ctx` with this palette as the common palette.
    cDataContext AsCommon(const cDataContext& ctx) const;
};

// The palette passes over one list, shared with the stage's palettes: Validate of every entry,
// and with refs the reference check of its kind.
void ValidateEntries(CheckedVector<cEdBlock>& list, bool refs, const cDataContext& ctx);
void ValidateEntries(CheckedVector<cEdChara>& list, bool refs, const cDataContext& ctx);
void ValidateEntries(CheckedVector<cEdItem>& list, bool refs, const cDataContext& ctx);
// A re-inheritance pass: ApplyInherit of every entry of a list that has a graphic and whose
// source kind is `sourceKind` (1 common, 2 stage palette; 0 any).
void ApplyInheritAll(CheckedVector<cEdBlock>& list, int sourceKind, const cDataContext& ctx);
void ApplyInheritAll(CheckedVector<cEdChara>& list, int sourceKind, const cDataContext& ctx);
void ApplyInheritAll(CheckedVector<cEdItem>& list, int sourceKind, const cDataContext& ctx);
