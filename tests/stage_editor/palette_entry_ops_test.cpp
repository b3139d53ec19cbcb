// The palette entry operations without windows: the clipboard's cut, copy and paste, inserting a
// new or the copied entry, deleting, the data count and the data move's range operations, with
// the clipboard's source and the picked entry following the entries they named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_editor/logic/palette_entry_ops.h"

namespace {

// Entries are told apart by their frame number (the block's "コマ"): entry i of a fresh
// palette has frame i.
cEdBlock Numbered(int i) {
    cEdBlock b;
    b.m_Graphic = 5;
    b.m_Frame = static_cast<int16_t>(i);
    return b;
}

// Entry i gets frame first + i, so Palette(10, 100) holds frames 100 to 109 and entry 0 is frame
// 100. Different ranges for two palettes show in a result which one an entry came from.
CheckedVector<cEdBlock> Palette(int count, int first = 0) {
    CheckedVector<cEdBlock> v;
    for (int i = 0; i < count; ++i) v.PushBack(Numbered(first + i));
    return v;
}

std::vector<int> Frames(const CheckedVector<cEdBlock>& v) {
    std::vector<int> out;
    for (const cEdBlock& b : v) out.push_back(b.m_Frame);
    return out;
}

// A project whose new stage entries inherit from the common palette with the first two flags.
struct Project {
    // Frames 100 to 109 are common entries and 200 to 209 stage ones, so a frame such as 204 in
    // the common list can only have come from the stage palette.
    CheckedVector<cEdBlock> common = Palette(10, 100);
    CheckedVector<cEdBlock> stage = Palette(10, 200);
    cEdPrjOption options;
    cDataContext ctx;
    cStageDoc doc;

    Project() {
        options.m_DefBlock.m_Graphic = 7;
        // No numbered palette holds frame -1, so finding it in a result proves that the entry was
        // made from this default and not copied from a neighbour.
        options.m_DefBlock.m_Frame = -1;
        options.m_DefBlock.m_Name = "default";
        options.m_InheritSource[cEdPrjOption::ListIndex(kInheritNewStageEntry, kEntryBlock)] = 1;
        CheckedVector<uint8_t>& flags = options.m_DefInheritCheck[cEdPrjOption::ListIndex(kInheritNewStageEntry, kEntryBlock)];
        // With the flags at 0 a new stage entry records its source but takes over no field from
        // it; a test that wants a field inherited sets that flag itself.
        flags.Resize(cEdBlock::kInheritFlags, 0);
        flags.Fill(0);
        // The context points at this object's own members. A copied Project would still work on
        // the palettes of the one it was copied from, so tests build it in place and change the
        // members instead of replacing them.
        ctx.common.blocks = &common;
        ctx.stage.blocks = &stage;
        ctx.options = &options;
        doc.m_Picked = 0;
    }
    // The second value is the palette number: 0 for common, 1 for stage. It is the same numbering
    // as in m_ActivePalette and m_ClipSourcePalette. The reference holds a pointer, so operations
    // change the project's own list.
    cPaletteRef<cEdBlock> Common() { return cPaletteRef<cEdBlock>{&common, 0}; }
    cPaletteRef<cEdBlock> Stage() { return cPaletteRef<cEdBlock>{&stage, 1}; }
    // The completion of a cut as the window does it: deleting from the source palette.
    std::function<EntryDeleteResult(int)> DeleteIn(cPaletteRef<cEdBlock> p) {
        // The palette reference is captured by value, but it and `this` still point into the
        // project, so the function must not outlive it.
        return [this, p](int index) { return DeleteEntryAt(doc, p, index); };
    }
    // The source palette is read when this is called, not when the returned function runs. Call it
    // after ClipEntry, as the tests do by building it in the argument list of InsertCopiedEntry.
    std::function<EntryDeleteResult(int)> SourceDeleter() {
        return doc.m_ClipSourcePalette ? DeleteIn(Stage()) : DeleteIn(Common());
    }
};

TEST(PaletteEntryOps, ClipboardInsertAndDeleteCases) {
    // insertAt counts positions as they are before the cut's source is deleted, so a source in
    // front of it makes the entry land one lower.
    struct Case {
        const char* what;
        int cut;
        int source;
        int insertAt;
        std::vector<int> expected;  // frames of the common palette after the insert
        int clipAfter;              // has-entry after the insert
    };
    // The insert comes first and the source is deleted after it. Cut 5 at 3 puts 105 at index 3,
    // which pushes the source from 5 to 6, and index 6 is then deleted. Cut 3 at 7 leaves the
    // source at 3; deleting it pulls the new entry from 7 down to 6. Index 999 is taken as the end
    // of the list.
    const Case cases[] = {
        {"cut 5 inserted at 3: entry 5 is the old 4", 1, 5, 3, {100, 101, 102, 105, 103, 104, 106, 107, 108, 109}, 0},
        {"cut 3 inserted before 7 lands at 6", 1, 3, 7, {100, 101, 102, 104, 105, 106, 103, 107, 108, 109}, 0},
        {"cut 5 inserted at itself changes nothing", 1, 5, 5, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, 0},
        {"cut 8 inserted past the end goes last", 1, 8, 999, {100, 101, 102, 103, 104, 105, 106, 107, 109, 108}, 0},
        {"copy 2 inserted at 9 stays held", 0, 2, 9, {100, 101, 102, 103, 104, 105, 106, 107, 108, 102, 109}, 1},
    };
    for (const Case& c : cases) {
        Project p;
        ASSERT_EQ(ClipEntry(p.doc, p.Common(), c.source, c.cut), 1) << c.what;
        const cInsertCopiedResult r = InsertCopiedEntry(p.doc, p.Common(), c.insertAt, p.ctx, p.SourceDeleter());
        EXPECT_EQ(r.inserted, 1) << c.what;
        EXPECT_EQ(Frames(p.common), c.expected) << c.what;
        EXPECT_EQ(p.doc.m_bClipHasEntry, c.clipAfter) << c.what;
        // The cut flag is down in both kinds of case: a completed cut clears it together with the
        // entry, and a copy had not set it.
        EXPECT_EQ(p.doc.m_bClipCut, 0) << c.what;
        EXPECT_EQ(Frames(p.stage), Frames(Palette(10, 200))) << c.what;
    }
}

// The source entry inherits from common entry 3 before the cut. This shows that an insert into
// another palette deletes from the palette the clipboard names, not from the target, and that the
// inheritance kind is dropped on the way.
TEST(PaletteEntryOps, StageCutInsertedInTheCommonPaletteMovesItThereWithoutSource) {
    Project p;
    p.stage.At(4).m_InheritKind = 1;
    p.stage.At(4).m_InheritIndex = 3;
    p.stage.At(4).m_bbInherit.At(0) = 1;
    ASSERT_EQ(ClipEntry(p.doc, p.Stage(), 4, 1), 1);
    const cInsertCopiedResult r = InsertCopiedEntry(p.doc, p.Common(), 2, p.ctx, p.SourceDeleter());
    // Entry 0 is picked here, so the deletion has no brush to rebuild and reports plain success.
    EXPECT_EQ(r.sourceDeleted, kDeleteDone);
    EXPECT_EQ(Frames(p.stage), (std::vector<int>{200, 201, 202, 203, 205, 206, 207, 208, 209}));
    EXPECT_EQ(Frames(p.common), (std::vector<int>{100, 101, 204, 102, 103, 104, 105, 106, 107, 108, 109}));
    EXPECT_EQ(p.common.At(2).m_InheritKind, 0) << "common entries inherit nothing";
    EXPECT_EQ(p.doc.m_bClipHasEntry, 0);
}

TEST(PaletteEntryOps, CopyInsertedThreeTimesGivesThreeEqualEntries) {
    Project p;
    ASSERT_EQ(ClipEntry(p.doc, p.Common(), 6, 0), 1);
    // A copy stays on the clipboard, so the same entry can be inserted again. Each insert at 1
    // lies before the source and shifts it: 6, 7, 8, 9.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(InsertCopiedEntry(p.doc, p.Common(), 1, p.ctx, p.SourceDeleter()).inserted, 1);
    EXPECT_EQ(Frames(p.common), (std::vector<int>{100, 106, 106, 106, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
    EXPECT_EQ(p.doc.m_bClipHasEntry, 1);
    EXPECT_EQ(p.doc.m_ClipSource, 9) << "the source moved up with each insert before it";
    EXPECT_EQ(p.common.At(p.doc.m_ClipSource).m_Frame, 106);
}

TEST(PaletteEntryOps, HeldCopyIsIndependentOfItsSource) {
    Project p;
    ClipEntry(p.doc, p.Common(), 3, 0);
    // The source is changed after the copy was taken. The paste below must still give 103, which
    // shows that the clipboard keeps its own record and does not read the source again.
    p.common.At(3).m_Frame = 999;
    ASSERT_EQ(DeleteEntryAt(p.doc, p.Common(), 4), kDeleteDone);
    // After the deletion nine entries are left and index 7 holds frame 108; the paste overwrites
    // it and does not insert.
    ASSERT_EQ(PasteEntryFromClip(p.doc, p.Common(), 7), 1);
    EXPECT_EQ(p.common.At(7).m_Frame, 103);
    // Another kind's copy replaces it: the block holder goes, so no block operation sees it.
    CheckedVector<cEdItem> items;
    items.Resize(3);
    // Entry 1 is used because entry 0 cannot be put on the clipboard.
    items.At(1).m_Graphic = 4;
    // This reference has palette number 0 just like the common block palette. The number alone
    // would match, so the refusals below depend on the kind of entry held.
    ClipEntry(p.doc, cPaletteRef<cEdItem>{&items, 0}, 1, 0);
    EXPECT_FALSE(p.doc.m_ClipBlock);
    EXPECT_EQ(PasteEntryFromClip(p.doc, p.Common(), 2), 0);
    EXPECT_FALSE(ClipFrom(p.doc, p.Common()));
}

TEST(PaletteEntryOps, DeletingTheSourceOrThePickedEntry) {
    {
        Project p;
        ClipEntry(p.doc, p.Stage(), 6, 0);
        // Deleting entry 2 lies before the source, so its index drops from 6 to 5 and goes on
        // naming the same record.
        EXPECT_EQ(DeleteEntryAt(p.doc, p.Stage(), 2), kDeleteDone);
        EXPECT_EQ(p.doc.m_ClipSource, 5);
        EXPECT_EQ(DeleteEntryAt(p.doc, p.Common(), 1), kDeleteDone) << "the other palette's deletion";
        EXPECT_EQ(p.doc.m_ClipSource, 5);
        EXPECT_EQ(DeleteEntryAt(p.doc, p.Stage(), 5), kDeleteDone);
        EXPECT_EQ(p.doc.m_bClipHasEntry, 0) << "the source went: the clipboard is empty";
    }
    // The deletion is in the stage palette in each case; `active` says which palette the picked
    // number belongs to.
    struct PickCase {
        int active, picked, deleted;
        EntryDeleteResult result;
        int pickedAfter;
    };
    // The picked number changes, and a brush rebuild is asked for, when the active palette is the
    // one deleted from and the number is above 0. A deletion behind the picked entry, as with 3
    // picked and 7 deleted, leaves the number alone but still asks for the rebuild.
    const PickCase picks[] = {
        {1, 4, 4, kDeleteRebuildBrush, 0},  // the picked entry itself: entry 0
        {1, 7, 3, kDeleteRebuildBrush, 6},  // before it: the number follows the record
        {1, 3, 7, kDeleteRebuildBrush, 3},
        {0, 7, 3, kDeleteDone, 7},          // the picked entry is the common palette's
        {1, -1, 3, kDeleteDone, -1},        // a map selection is the brush
        {1, 0, 3, kDeleteDone, 0},
    };
    for (const PickCase& c : picks) {
        Project p;
        p.doc.m_ActivePalette = c.active;
        p.doc.m_Picked = c.picked;
        EXPECT_EQ(DeleteEntryAt(p.doc, p.Stage(), c.deleted), c.result) << c.picked << " " << c.deleted;
        EXPECT_EQ(p.doc.m_Picked, c.pickedAfter) << c.picked << " " << c.deleted;
    }
}

TEST(PaletteEntryOps, CompletedCutBeforeThePickedEntryKeepsThePickedRecord) {
    Project p;
    p.doc.m_ActivePalette = 0;
    ClipEntry(p.doc, p.Common(), 2, 1);
    // The user right-clicks entry 8 (picked) and inserts the cut there.
    p.doc.m_Picked = 8;
    // The insert puts 102 at index 8 and leaves the picked number at 8. Deleting the source at 2
    // then lowers both by one, to 7. Had the insert raised the number to 9, it would end on the
    // old entry 8, frame 108.
    const cInsertCopiedResult r = InsertCopiedEntry(p.doc, p.Common(), 8, p.ctx, p.SourceDeleter());
    EXPECT_EQ(r.sourceDeleted, kDeleteRebuildBrush);
    EXPECT_EQ(p.doc.m_Picked, 7);
    EXPECT_EQ(p.common.At(p.doc.m_Picked).m_Frame, 102) << "the picked number names the inserted record";
}

TEST(PaletteEntryOps, TwoEntriesAreKept) {
    Project p;
    p.stage = Palette(2, 200);
    // Entry 0 and one more entry are the least a palette may hold, so this deletion is refused and
    // the list stays as it was.
    EXPECT_EQ(DeleteEntryAt(p.doc, p.Stage(), 1), kDeleteRefused);
    EXPECT_EQ(Frames(p.stage), (std::vector<int>{200, 201}));
    // A cut from the two-entry stage palette into the common palette ends as a copy.
    ClipEntry(p.doc, p.Stage(), 1, 1);
    // The insert succeeds although the source cannot be deleted, so 201 is now in both palettes.
    // The clipboard keeps the entry but loses its cut flag, and later inserts treat it as a copy.
    const cInsertCopiedResult r = InsertCopiedEntry(p.doc, p.Common(), 3, p.ctx, p.SourceDeleter());
    EXPECT_EQ(r.sourceDeleted, kDeleteRefused);
    EXPECT_EQ(p.common.At(3).m_Frame, 201);
    EXPECT_EQ(Frames(p.stage), (std::vector<int>{200, 201}));
    EXPECT_EQ(p.doc.m_bClipHasEntry, 1);
    EXPECT_EQ(p.doc.m_bClipCut, 0);
    // Into its own palette the insert made three: the cut completes.
    ClipEntry(p.doc, p.Stage(), 1, 1);
    // The list is briefly 200, 201, 201 with the source moved to index 2. Three entries allow the
    // deletion, which brings back the first order.
    InsertCopiedEntry(p.doc, p.Stage(), 1, p.ctx, p.SourceDeleter());
    EXPECT_EQ(Frames(p.stage), (std::vector<int>{200, 201}));
    EXPECT_EQ(p.doc.m_bClipHasEntry, 0);
}

TEST(PaletteEntryOps, EntryZeroIsNeverTouched) {
    Project p;
    EXPECT_EQ(ClipEntry(p.doc, p.Common(), 0, 0), 0);
    EXPECT_EQ(p.doc.m_bClipHasEntry, 0);
    // The clipboard is filled first, so the refused paste that follows is due to the target being
    // entry 0 and not to an empty clipboard.
    ClipEntry(p.doc, p.Common(), 3, 0);
    EXPECT_EQ(PasteEntryFromClip(p.doc, p.Common(), 0), 0);
    // A successful insert returns the new index, so refusal is -1 here, where the clip and paste
    // calls return 0.
    EXPECT_EQ(InsertNewEntry(p.doc, p.Common(), 0, p.ctx), -1);
    EXPECT_EQ(DeleteEntryAt(p.doc, p.Common(), 0), kDeleteNothing);
    // With ten entries, index 10 is the first one past the end. Deleting does not fall back to the
    // last entry as pasting does.
    EXPECT_EQ(DeleteEntryAt(p.doc, p.Common(), 10), kDeleteNothing);
    EXPECT_EQ(Frames(p.common), Frames(Palette(10, 100)));
}

TEST(PaletteEntryOps, PasteDropsSourcesThePaletteCannotKeep) {
    // The kinds are 0 for no source, 1 for a common entry and 2 for a stage entry.
    struct Case {
        int fromStage, kind, toStage, kindAfter;
    };
    const Case cases[] = {
        {1, 2, 1, 0},  // stage-sourced into the stage palette: no source
        {1, 1, 1, 1},  // a common source stays
        {1, 1, 0, 0},  // the common palette inherits nothing
        {0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        Project p;
        cPaletteRef<cEdBlock> from = c.fromStage ? p.Stage() : p.Common();
        from.entries->At(5).m_InheritKind = static_cast<uint8_t>(c.kind);
        // The index is set even when the kind is 0, so the check that it survives the paste holds
        // for the detached cases too.
        from.entries->At(5).m_InheritIndex = 4;
        ClipEntry(p.doc, from, 5, 0);
        ASSERT_EQ(PasteEntryFromClip(p.doc, c.toStage ? p.Stage() : p.Common(), 2), 1);
        const cEdBlock& pasted = (c.toStage ? p.stage : p.common).At(2);
        EXPECT_EQ(pasted.m_InheritKind, c.kindAfter) << c.fromStage << c.kind << c.toStage;
        EXPECT_EQ(pasted.m_InheritIndex, 4) << "the index and the flags stay as they came";
        EXPECT_EQ(pasted.m_Frame, c.fromStage ? 205 : 105);
    }
    // Past the end: the last entry.
    Project p;
    ClipEntry(p.doc, p.Common(), 1, 0);
    // Pasting overwrites, so an index past the end falls on the last entry, 9, and the size stays
    // 10. Inserting at such an index appends instead.
    PasteEntryFromClip(p.doc, p.Common(), 999);
    EXPECT_EQ(p.common.At(9).m_Frame, 101);
    EXPECT_EQ(p.common.Size(), 10u);
}

TEST(PaletteEntryOps, NewStageEntryInheritsFromTheEntryOfItsNumber) {
    Project p;
    p.common.At(4).m_Name = "common 4";
    p.options.m_DefInheritCheck[cEdPrjOption::ListIndex(kInheritNewStageEntry, kEntryBlock)].At(0) = 1;  // the name
    // A pending cut is held during the insert of a new entry. That insert does not complete it; it
    // only moves the source from 6 to 7.
    ClipEntry(p.doc, p.Stage(), 6, 1);
    EXPECT_EQ(InsertNewEntry(p.doc, p.Stage(), 4, p.ctx), 4);
    const cEdBlock& added = p.stage.At(4);
    EXPECT_EQ(added.m_InheritKind, 1);
    EXPECT_EQ(added.m_InheritIndex, 4);
    EXPECT_EQ(added.m_Name, "common 4") << "inherited at once";
    EXPECT_EQ(added.m_Frame, -1) << "otherwise the project's default entry";
    EXPECT_EQ(p.doc.m_ClipSource, 7);
    // Past the end it is appended and points at its own index; the common palette takes the
    // default as it is.
    EXPECT_EQ(InsertNewEntry(p.doc, p.Stage(), 999, p.ctx), 11);
    EXPECT_EQ(p.stage.At(11).m_InheritKind, 0) << "common entry 11 does not exist: detached";
    EXPECT_EQ(p.stage.At(11).m_InheritIndex, 0);
    EXPECT_EQ(InsertNewEntry(p.doc, p.Common(), 10, p.ctx), 10);
    EXPECT_EQ(p.common.At(10).m_Frame, -1);
    EXPECT_EQ(p.common.At(10).m_InheritKind, 0);
}

TEST(PaletteEntryOps, SetInheritSourceDetachesAnIndexPastTheSourcePalette) {
    Project p;
    cEdBlock b = Numbered(3);
    b.m_Name = "own";
    CheckedVector<uint8_t> all;
    all.Resize(cEdBlock::kInheritFlags, 1);
    p.common.At(9).m_Name = "source";
    // The size is 10, so this index is just past the last entry. Detaching clears the flags passed
    // in as well and leaves the block's own fields alone.
    b.SetInheritSource(1, static_cast<int>(p.common.Size()), all, p.ctx);
    EXPECT_EQ(b.m_InheritKind, 0);
    EXPECT_EQ(b.m_InheritIndex, 0);
    ASSERT_EQ(b.m_bbInherit.Size(), static_cast<unsigned>(cEdBlock::kInheritFlags));
    for (uint8_t f : b.m_bbInherit) EXPECT_EQ(f, 0);
    EXPECT_EQ(b.m_Name, "own");
    // Index 9 is the last valid source. A block that was detached can be attached again, and the
    // flagged fields are taken over in the same call.
    b.SetInheritSource(1, 9, all, p.ctx);
    EXPECT_EQ(b.m_InheritIndex, 9);
    EXPECT_EQ(b.m_Name, "source");
}

TEST(PaletteEntryOps, DataCountResizesWithDefaultsAndOwnSources) {
    Project p;
    // The count leaves out entry 0: 12 gives thirteen entries, 0 to 12, and a count of 0 is
    // refused because nothing would remain beside entry 0.
    EXPECT_EQ(SetEntryCount(p.Stage(), 0, p.ctx), 0);
    ASSERT_EQ(SetEntryCount(p.Stage(), 12, p.ctx), 1);
    ASSERT_EQ(p.stage.Size(), 13u);
    EXPECT_EQ(p.stage.At(9).m_Frame, 209) << "the old entries stay";
    for (int i = 10; i <= 12; ++i) {
        EXPECT_EQ(p.stage.At(i).m_Frame, -1) << i;
        // Entries 10..12 of the common palette do not exist: the sources detach.
        EXPECT_EQ(p.stage.At(i).m_InheritIndex, 0) << i;
    }
    // Common entries 10 to 12 now exist. The stage palette is cut back to ten so that the same
    // three entries are created anew, this time with sources they can keep.
    p.common.Resize(13, Numbered(1));
    p.stage.Resize(10);
    SetEntryCount(p.Stage(), 12, p.ctx);
    for (int i = 10; i <= 12; ++i) {
        EXPECT_EQ(p.stage.At(i).m_InheritKind, 1) << i;
        EXPECT_EQ(p.stage.At(i).m_InheritIndex, i) << i;
    }
    ASSERT_EQ(SetEntryCount(p.Common(), 3, p.ctx), 1);
    EXPECT_EQ(Frames(p.common), (std::vector<int>{100, 101, 102, 103}));
}

TEST(PaletteEntryOps, DataMoveRangeOperations) {
    // The range runs from `from` to `to` inclusive, and `destination` is an index in the list
    // before anything is taken out. The result is 1 when the operation is accepted, even if the
    // order does not change, and 0 when it is refused.
    struct Case {
        const char* what;
        int from, to, destination, operation;
        int result;
        std::vector<int> expected;
    };
    // The moved range goes in front of the entry that was at the destination. With 2..4 moved to
    // 8, taking out three entries brings old entry 8 down to index 5, so the range ends up at 5 to
    // 7. A destination of `from` or `to` + 1 therefore changes nothing, and 10, the size, means
    // the end.
    const Case cases[] = {
        {"2..4 moved to 8", 2, 4, 8, kRangeMove, 1, {0, 1, 5, 6, 7, 2, 3, 4, 8, 9}},
        {"6..8 moved to 2", 6, 8, 2, kRangeMove, 1, {0, 1, 6, 7, 8, 2, 3, 4, 5, 9}},
        {"3..3 moved to 3", 3, 3, 3, kRangeMove, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"3..3 moved to 4", 3, 3, 4, kRangeMove, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"2..3 moved to 10", 2, 3, 10, kRangeMove, 1, {0, 1, 4, 5, 6, 7, 8, 9, 2, 3}},
        {"1..9 moved to 10", 1, 9, 10, kRangeMove, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"9..9 moved to 1", 9, 9, 1, kRangeMove, 1, {0, 9, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"1..2 copied to 1", 1, 2, 1, kRangeCopyInsert, 1, {0, 1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"8..9 copied to 10", 8, 9, 10, kRangeCopyInsert, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 9}},
        {"5..9 deleted", 5, 9, 1, kRangeDelete, 1, {0, 1, 2, 3, 4}},
        {"empty range (to = from - 1)", 5, 4, 2, kRangeMove, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // Refused: nothing changes.
        {"reversed range", 6, 3, 1, kRangeMove, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"move into its own range", 2, 6, 4, kRangeMove, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"move to the range's end", 2, 6, 6, kRangeMove, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"deleting all but entry 0", 1, 9, 1, kRangeDelete, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"entry 0 in the range", 0, 2, 5, kRangeMove, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a move before entry 0", 3, 4, 0, kRangeMove, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"range past the end", 8, 10, 2, kRangeMove, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        CheckedVector<cEdBlock> v = Palette(10);
        EXPECT_EQ(RunRangeOperation(v, c.from, c.to, c.destination, c.operation), c.result) << c.what;
        EXPECT_EQ(Frames(v), c.expected) << c.what;
    }
    // Deleting down to two entries is allowed.
    CheckedVector<cEdBlock> v = Palette(10);
    // Entries 0 and 1 remain, the same minimum that DeleteEntryAt keeps.
    EXPECT_EQ(RunRangeOperation(v, 2, 9, 1, kRangeDelete), 1);
    EXPECT_EQ(Frames(v), (std::vector<int>{0, 1}));
}

TEST(PaletteEntryOps, CharaRangeMoveKeepsFlows) {
    CheckedVector<cEdChara> v;
    v.Resize(6);
    for (int i = 0; i < 6; ++i) {
        v.At(i).m_Graphic = static_cast<int16_t>(i + 1);
        // Entry i gets graphic i + 1 and i flows, so after the move the flow count must still be
        // the graphic minus 1. A flow list left behind or swapped with another entry's breaks
        // that.
        v.At(i).m_Flows.Resize(static_cast<unsigned>(i));
    }
    ASSERT_EQ(RunRangeOperation(v, 1, 2, 5, kRangeMove), 1);
    // Entries 1 and 2, graphics 2 and 3, go in front of old entry 5, graphic 6, and old entries 3
    // and 4 close up to indexes 1 and 2.
    const int graphics[] = {1, 4, 5, 2, 3, 6};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v.At(i).m_Graphic, graphics[i]) << i;
        EXPECT_EQ(v.At(i).m_Flows.Size(), static_cast<unsigned>(graphics[i] - 1)) << i;
    }
}

}  // namespace
