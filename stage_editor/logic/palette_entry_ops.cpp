/*
 * Holds the non-template part of the palette operations: overloads that tie a record type to its
 * clipboard holder and default entry, and the check RunRangeOperation makes before it touches a
 * vector.
 */
#include "stage_editor/logic/palette_entry_ops.h"

// The unnamed pointer only selects the overload, so callers pass a typed null.
boost::shared_ptr<cEdBlock>& ClipHolder(cStageDoc& doc, const cEdBlock*) { return doc.m_ClipBlock; }
boost::shared_ptr<cEdChara>& ClipHolder(cStageDoc& doc, const cEdChara*) { return doc.m_ClipChara; }
boost::shared_ptr<cEdItem>& ClipHolder(cStageDoc& doc, const cEdItem*) { return doc.m_ClipItem; }

const cEdBlock& DefaultEntry(const cEdPrjOption& options, const cEdBlock*) { return options.m_DefBlock; }
const cEdChara& DefaultEntry(const cEdPrjOption& options, const cEdChara*) { return options.m_DefChara; }
const cEdItem& DefaultEntry(const cEdPrjOption& options, const cEdItem*) { return options.m_DefItem; }

bool ClipHoldsKind(const cStageDoc& doc, int kind) {
    switch (kind) {
    case kEntryBlock: return doc.m_ClipBlock != nullptr;
    case kEntryChara: return doc.m_ClipChara != nullptr;
    case kEntryItem: return doc.m_ClipItem != nullptr;
    default: return false;
    }
}

bool RangeOperationAllowed(unsigned size, int from, int to, int destination, int operation) {
    // Widened before subtracting, so extreme arguments cannot overflow int.
    const long long n = static_cast<long long>(to) - from + 1;
    const long long count = size;
    if (from < 1 || from > count - 1 || to > count - 1 || n < 0) return false;
    switch (operation) {
    case kRangeMove:
        if (destination < 1 || destination > count) return false;
        // For the range 3..6, destinations 5 and 6 are refused; 3 and 4 pass but leave the order
        // unchanged.
        return !(destination >= static_cast<long long>(from) + 2 && destination <= to);
    case kRangeCopyInsert:
        return destination >= 1 && destination <= count;
    case kRangeDelete:
        return count - n >= 2;
    default:
        return false;
    }
}
