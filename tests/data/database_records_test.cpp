// The database table records: default bodies byte for byte, every version gate and upgrade of
// each class (old bytes in, fields out, the version-511 body written back), and damaged input.
#include <gtest/gtest.h>

#include "data/database_records.h"
#include "tests/data/data_bytes.h"
#include "tests/data/database_fixtures.h"

namespace {

// --- default bodies ---------------------------------------------------------------------------

TEST(DatabaseRecords, DefaultBodiesAreByteExact) {
    struct Case {
        const char* name;
        std::vector<uint8_t> written;
        Bytes expected;
    };
    // No field is set before BodyOf writes these records, so the bytes below pin down what the
    // constructors put in. A changed default fails here even when reading and writing still agree
    // with each other.
    cEdAnimeFrame frame;
    cEdAnime anime;
    cEdAnimeSet set;
    cEdBmpCharaExc bmp;
    cEdSwordPos pos;
    cEdSwordType sword;
    cEdEffectFrame effectFrame;
    cEdEffect effect;
    cEdCharaEffect charaEffect;
    cEdScrEffect scrEffect;
    cEdPicture picture;
    cEdSound sound;
    cEdBgm bgm;

    Bytes setBody;
    // A body is a count of numeric fields, their values, a count of strings, the strings, then any
    // nested list with its own count. Here that is 3 numbers (4, 8, 0), 1 empty string and 4
    // slots, since a new set already holds its four named slots.
    setBody.i32(3).i32(4).i32(8).i32(0).i32(1).str("").i32(4);
    for (const char* slot : {"立ち", "立ち移動", "飛行", "飛行移動"}) setBody.cat(AnimeBody(0, 1, 0, slot, {FrameBody(0, 1, 0)}));
    Bytes effectBody;
    // The leading 2 counts fields, not values: the kind is one field and the five parameters are
    // one array field, so six integers follow it.
    effectBody.i32(2).i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).i32(1).str("");
    Bytes fileBody;
    fileBody.i32(1).i32(0).i32(2).str("").str("");

    // The two sword rows pass different values to SwordPosBody: 0 for a position on its own, 1 for
    // the one inside a new sword type. The sword type must therefore change its first position
    // instead of leaving that record's own default.
    Case cases[] = {
        {"cEdAnimeFrame", BodyOf(frame), FrameBody(0, 1, 0)},
        {"cEdAnime", BodyOf(anime), AnimeBody(0, 1, 0, "", {FrameBody(0, 1, 0)})},
        {"cEdAnimeSet", BodyOf(set), setBody},
        {"cEdBmpCharaExc", BodyOf(bmp), Bytes().i32(3).i32(0).i32(0).i32(2).i32(2).str("").str("")},
        {"cEdSwordPos", BodyOf(pos), SwordPosBody(0)},
        {"cEdSwordType", BodyOf(sword), Bytes().i32(1).i32(0).i32(3).str("").str("").str("").i32(1).cat(SwordPosBody(1))},
        {"cEdEffectFrame", BodyOf(effectFrame), Bytes().i32(2).i32(0).i32(1).i32(0)},
        {"cEdEffect", BodyOf(effect), Bytes().i32(4).i32(0).i32(32).i32(32).i32(0).i32(2).str("").str("").i32(0)},
        {"cEdCharaEffect", BodyOf(charaEffect), effectBody},
        {"cEdScrEffect", BodyOf(scrEffect), effectBody},
        {"cEdPicture", BodyOf(picture), fileBody},
        {"cEdSound", BodyOf(sound), fileBody},
        {"cEdBgm", BodyOf(bgm), fileBody},
    };
    for (const Case& c : cases) EXPECT_EQ(HexOf(c.written), HexOf(c.expected.v)) << c.name;
    // The slot names are Shift-JIS: "立ち" is 97 a7 82 bf.
    EXPECT_EQ(HexOf(std::vector<uint8_t>(set.m_Slots.At(0).m_Name.begin(), set.m_Slots.At(0).m_Name.end())), "97 a7 82 bf");
    // A chara effect's body holds two numeric fields: the kind (4 bytes) and the five parameters.
    EXPECT_EQ(effectBody.v.size(), 4u + 4 + 20 + 4 + 4);
}

// --- cEdAnime and its frames ------------------------------------------------------------------

TEST(DatabaseRecords, AnimeSampleFieldsCameWithVersion55) {
    // At version 55 the sample fields take 2, 1 and 2 bytes: 12, 4 and 200 fill the 5 bytes after
    // the field count of 3. A wrong width would shift the name and the frames behind them.
    struct Case {
        int version;
        Bytes body;
        int sampleNo, sampleKind, sampleStart;
    } cases[] = {
        // Version 54: only the name and the frames; the sample fields keep what the record held.
        {54, Bytes().i32(0).i32(1).str("x").i32(1).cat(FrameBody(5, 7, 1)), 9, 3, 2},
        {55, Bytes().i32(3).i16(12).u8(4).i16(200).i32(1).str("x").i32(1).cat(FrameBody(5, 7, 1)), 12, 4, 200},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.version);
        cEdAnime a;
        // 9, 3 and 2 differ from a new record's 0, 1 and 0, so the version 54 row can tell a kept
        // field from one reset to its default.
        a.m_SampleNo = 9;
        a.m_SampleKind = 3;
        a.m_SampleStart = 2;
        ASSERT_TRUE(ReadImage(a, c.version, c.body));
        EXPECT_EQ(a.m_Name, "x");
        EXPECT_EQ(a.m_SampleNo, c.sampleNo);
        EXPECT_EQ(a.m_SampleKind, c.sampleKind);
        EXPECT_EQ(a.m_SampleStart, c.sampleStart);
        // A new cEdAnime already holds one frame. Size 1 after the read shows that the file's
        // frames replace it instead of being added behind it.
        ASSERT_EQ(a.m_Frames.Size(), 1u);
        EXPECT_EQ(a.m_Frames.At(0).m_Frame, 5);
        EXPECT_EQ(a.m_Frames.At(0).m_Time, 7);
        EXPECT_EQ(a.m_Frames.At(0).m_bCommand, 1);
        // The newest layout is written whatever was read: the version 54 record goes out with
        // sample fields 9, 3 and 2, which its input never had.
        EXPECT_EQ(HexOf(BodyOf(a)), HexOf(AnimeBody(c.sampleNo, c.sampleKind, c.sampleStart, "x", {FrameBody(5, 7, 1)}).v));
    }
}

TEST(DatabaseRecords, AnimeSetAlwaysEndsWithFourSlots) {
    // Gives the slot count followed by n animations that are default except for the names s0, s1
    // and so on, so the name alone shows which slot of the file ended up where.
    auto slots = [](int n) {
        Bytes b;
        b.i32(n);
        for (int i = 0; i < n; ++i) b.cat(AnimeBody(0, 1, 0, "s" + std::to_string(i), {FrameBody(0, 1, 0)}));
        return b;
    };
    struct Case {
        int version;
        Bytes body;
        int fly;  // the flying offset after the read
        // These are compared byte for byte with the names in the record, so the Japanese literals
        // here must be encoded like those the record uses itself.
        std::vector<std::string> names;
    } cases[] = {
        // 118: no flying offset (the record's value stays); two slots grow to four.
        {118, Bytes().i32(2).i32(5).i32(6).i32(1).str("set").cat(slots(2)), 77, {"s0", "s1", "飛行", "飛行移動"}},
        // 127: six slots drop to four; slots 2 and 3 are renamed whatever they were called.
        {127, Bytes().i32(3).i32(5).i32(6).i32(3).i32(1).str("set").cat(slots(6)), 3, {"s0", "s1", "飛行", "飛行移動"}},
        // 128 and later keep the names as read.
        {128, Bytes().i32(3).i32(5).i32(6).i32(3).i32(1).str("set").cat(slots(4)), 3, {"s0", "s1", "s2", "s3"}},
        // A damaged file with the wrong number of slots still ends with four: nothing indexes
        // past the list.
        {511, Bytes().i32(3).i32(5).i32(6).i32(3).i32(1).str("set").cat(slots(1)), 3, {"s0", "", "", ""}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.version);
        cEdAnimeSet s;
        // No row's file contains 77. It must survive version 118, whose body has only two numeric
        // fields, and give way to 3 in the other rows.
        s.m_FlyOffset = 77;
        ASSERT_TRUE(ReadImage(s, c.version, c.body));
        EXPECT_EQ(s.m_Name, "set");
        EXPECT_EQ(s.m_InvincibleOffset, 5);
        EXPECT_EQ(s.m_BlockOffset, 6);
        EXPECT_EQ(s.m_FlyOffset, c.fly);
        // ASSERT, not EXPECT, because the loops below index slots 0 to 3 whatever the size turned
        // out to be.
        ASSERT_EQ(s.m_Slots.Size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(s.m_Slots.At(i).m_Name, c.names[i]) << i;
        Bytes back;
        // Slots added by the read must go out as complete default animations with one frame. In
        // the version 118 row the output has 3 numeric fields (5, 6 and the kept 77) where the
        // input had 2.
        back.i32(3).i32(5).i32(6).i32(c.fly).i32(1).str("set").i32(4);
        for (int i = 0; i < 4; ++i) back.cat(AnimeBody(0, 1, 0, c.names[i], {FrameBody(0, 1, 0)}));
        EXPECT_EQ(HexOf(BodyOf(s)), HexOf(back.v));
    }
}

// --- files named after their entries ----------------------------------------------------------

TEST(DatabaseRecords, NameIsFileNameFlagCountsFromVersion153) {
    struct Case {
        int version;
        bool flagInFile;
        int expected;
    } cases[] = {{150, false, 0}, {151, true, 0}, {152, true, 0}, {153, true, 1}, {511, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes in;
        // The flag is 1 wherever the body has one, so the 0 expected for versions 151 and 152 can
        // only come from the reader clearing it. The field must still be consumed, or the string
        // count would be read from the wrong place.
        if (c.flagInFile) in.i32(1).i32(1);
        else in.i32(0);
        in.i32(2).str("name").str("bmp\\picture\\a.bmp");
        cEdPicture p;
        ASSERT_TRUE(ReadImage(p, c.version, in));
        EXPECT_EQ(p.m_bNameIsFile, c.expected);
        EXPECT_EQ(p.m_Name, "name");
        EXPECT_EQ(p.m_Path, "bmp\\picture\\a.bmp");
        EXPECT_EQ(HexOf(BodyOf(p)), HexOf(Bytes().i32(1).i32(c.expected).i32(2).str("name").str("bmp\\picture\\a.bmp").v));
        // The sound and music records share the layout.
        cEdSound s;
        ASSERT_TRUE(ReadImage(s, c.version, in));
        EXPECT_EQ(s.m_bNameIsFile, c.expected);
        cEdBgm m;
        ASSERT_TRUE(ReadImage(m, c.version, in));
        EXPECT_EQ(m.m_bNameIsFile, c.expected);
    }
}

TEST(DatabaseRecords, CharaBitmapGates) {
    // The flag enters this record later than the picture record: version 151 still has no numeric
    // field here. In the last row the size 5 differs from the default 2, so it must have come from
    // the file.
    struct Case {
        int version;
        Bytes body;
        int flag, giant, size;
    } cases[] = {
        {151, Bytes().i32(0).i32(2).str("c").str("p"), 0, 0, 2},                     // no flag, no giant
        {152, Bytes().i32(1).i32(1).i32(2).str("c").str("p"), 0, 0, 2},              // flag read, then 0
        {171, Bytes().i32(1).i32(1).i32(2).str("c").str("p"), 1, 0, 2},              // giant fields absent
        {172, Bytes().i32(3).i32(1).i32(1).i32(5).i32(2).str("c").str("p"), 1, 1, 5},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.version);
        cEdBmpCharaExc b;
        ASSERT_TRUE(ReadImage(b, c.version, c.body));
        EXPECT_EQ(b.m_bNameIsFile, c.flag);
        EXPECT_EQ(b.m_bGiant, c.giant);
        EXPECT_EQ(b.m_GiantSize, c.size);
        EXPECT_EQ(HexOf(BodyOf(b)), HexOf(Bytes().i32(3).i32(c.flag).i32(c.giant).i32(c.size).i32(2).str("c").str("p").v));
    }
}

TEST(DatabaseRecords, SwordTypeAndPositionGates) {
    // 137: a position without flip flags keeps the new position's flags (x 1, y 0).
    Bytes pos137;
    // Eight numeric fields, from the x offset -3 to the time 6, then a string count of 0. The
    // eight values all differ, so a field read out of order gives a wrong value.
    pos137.i32(8).i32(-3).i32(4).i32(2).i32(10).i32(20).i32(30).i32(40).i32(6).i32(0);
    Bytes pos138;
    // Ten fields: the flip flags 0 and 1 now stand before the direction 2. They are the opposite
    // of a new position's 1 and 0, so keeping the defaults by mistake would fail.
    pos138.i32(10).i32(-3).i32(4).i32(0).i32(1).i32(2).i32(10).i32(20).i32(30).i32(40).i32(6).i32(0);
    struct Case {
        int version;
        Bytes body;
        // The sword type's flag and its position's flip flags change at different versions: the
        // flag is absent at 137 and 138, cleared at 152 and kept at 153. The nested position has
        // no version of its own and follows the one given for the whole image.
        int flag, flipX, flipY;
    } cases[] = {
        {137, Bytes().i32(0).i32(3).str("s").str("l").str("r").i32(1).cat(pos137), 0, 1, 0},
        {138, Bytes().i32(0).i32(3).str("s").str("l").str("r").i32(1).cat(pos138), 0, 0, 1},
        {152, Bytes().i32(1).i32(1).i32(3).str("s").str("l").str("r").i32(1).cat(pos138), 0, 0, 1},
        {153, Bytes().i32(1).i32(1).i32(3).str("s").str("l").str("r").i32(1).cat(pos138), 1, 0, 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.version);
        cEdSwordType t;
        ASSERT_TRUE(ReadImage(t, c.version, c.body));
        EXPECT_EQ(t.m_bNameIsFile, c.flag);
        EXPECT_EQ(t.m_LeftPath, "l");
        EXPECT_EQ(t.m_RightPath, "r");
        ASSERT_EQ(t.m_Positions.Size(), 1u);
        const cEdSwordPos& p = t.m_Positions.At(0);
        EXPECT_EQ(p.m_OffsetX, -3);
        EXPECT_EQ(p.m_bFlipX, c.flipX);
        EXPECT_EQ(p.m_bFlipY, c.flipY);
        EXPECT_EQ(p.m_Direction, 2);
        EXPECT_EQ(p.m_Height, 40);
        EXPECT_EQ(p.m_Time, 6);
        Bytes back;
        back.i32(1).i32(c.flag).i32(3).str("s").str("l").str("r").i32(1);
        // For version 137 the kept flags 1 and 0 are written out, so its eight-field position
        // grows to ten fields.
        back.i32(10).i32(-3).i32(4).i32(c.flipX).i32(c.flipY).i32(2).i32(10).i32(20).i32(30).i32(40).i32(6).i32(0);
        EXPECT_EQ(HexOf(BodyOf(t)), HexOf(back.v));
    }
}

TEST(DatabaseRecords, EffectGates) {
    Bytes frames;
    // The first 2 counts the frames. Each frame is then a field count of 2, its cell and time, and
    // a string count of 0, which makes the second frame cell 5, time 6.
    frames.i32(2).i32(2).i32(3).i32(4).i32(0).i32(2).i32(5).i32(6).i32(0);
    struct Case {
        int version;
        Bytes body;
        int flag;
    } cases[] = {
        {150, Bytes().i32(3).i32(48).i32(16).i32(1).i32(2).str("e").str("p").cat(frames), 0},
        {151, Bytes().i32(4).i32(1).i32(48).i32(16).i32(1).i32(2).str("e").str("p").cat(frames), 0},
        {153, Bytes().i32(4).i32(1).i32(48).i32(16).i32(1).i32(2).str("e").str("p").cat(frames), 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.version);
        cEdEffect e;
        ASSERT_TRUE(ReadImage(e, c.version, c.body));
        EXPECT_EQ(e.m_bNameIsFile, c.flag);
        // 48 by 16 differs from the default 32 by 32, and unequal sides catch a swap of width and
        // height. From version 151 the flag stands before the width, so a reader unaware of it
        // would take 1 as the width.
        EXPECT_EQ(e.m_Width, 48);
        EXPECT_EQ(e.m_Height, 16);
        EXPECT_EQ(e.m_bEnlarge, 1);
        ASSERT_EQ(e.m_Frames.Size(), 2u);
        EXPECT_EQ(e.m_Frames.At(1).m_Cell, 5);
        EXPECT_EQ(e.m_Frames.At(1).m_Time, 6);
        EXPECT_EQ(HexOf(BodyOf(e)),
                  HexOf(Bytes().i32(4).i32(c.flag).i32(48).i32(16).i32(1).i32(2).str("e").str("p").cat(frames).v));
    }
}

TEST(DatabaseRecords, EffectRoughnessParametersCameWithVersion511) {
    // Below version 511 one parameter is overwritten, whatever the file held. Chara kinds 4 and 5
    // get 2 in the fifth, and kind 10 gets 2 in the fourth. Screen kinds 6 and 7 get 8 and 10 in
    // the fifth, and kind 10 gets 8 in the fourth. The other rows pass through unchanged.
    struct Case {
        bool screen;
        int version, kind;
        int params[5];
        int expected[5];
    } cases[] = {
        {false, 510, 4, {1, 2, 3, 4, 7}, {1, 2, 3, 4, 2}},
        {false, 510, 5, {1, 2, 3, 4, 0}, {1, 2, 3, 4, 2}},
        {false, 511, 4, {1, 2, 3, 4, 7}, {1, 2, 3, 4, 7}},
        {false, 200, 10, {1, 2, 3, 9, 9}, {1, 2, 3, 2, 9}},
        {false, 510, 1, {1, 2, 3, 9, 9}, {1, 2, 3, 9, 9}},
        {true, 510, 6, {1, 2, 3, 4, 0}, {1, 2, 3, 4, 8}},
        {true, 300, 7, {1, 2, 3, 4, 0}, {1, 2, 3, 4, 10}},
        {true, 510, 10, {1, 2, 3, 0, 5}, {1, 2, 3, 8, 5}},
        {true, 511, 7, {1, 2, 3, 4, 0}, {1, 2, 3, 4, 0}},
        {true, 510, 4, {1, 2, 3, 4, 0}, {1, 2, 3, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.screen ? "screen " : "chara ") << c.kind << " v" << c.version);
        Bytes in;
        in.i32(2).i32(c.kind);
        for (int p : c.params) in.i32(p);
        in.i32(1).str("fx");
        Bytes out;
        out.i32(2).i32(c.kind);
        for (int p : c.expected) out.i32(p);
        out.i32(1).str("fx");
        // Both records share one layout but not one upgrade rule: kind 4 at version 510 is changed
        // for a chara effect and left alone for a screen effect.
        if (c.screen) {
            cEdScrEffect e;
            ASSERT_TRUE(ReadImage(e, c.version, in));
            for (int i = 0; i < 5; ++i) EXPECT_EQ(e.m_Param[i], c.expected[i]) << i;
            EXPECT_EQ(HexOf(BodyOf(e)), HexOf(out.v));
        } else {
            cEdCharaEffect e;
            ASSERT_TRUE(ReadImage(e, c.version, in));
            for (int i = 0; i < 5; ++i) EXPECT_EQ(e.m_Param[i], c.expected[i]) << i;
            EXPECT_EQ(HexOf(BodyOf(e)), HexOf(out.v));
        }
    }
}

// --- damaged input, copies and equality -------------------------------------------------------

TEST(DatabaseRecords, DamagedBodiesLeaveTheRecordAsItWas) {
    // The name and time differ both from the values in the body below and from a new record's, so
    // a partly applied read and a reset to defaults would each break the equality with this
    // record.
    cEdAnime good;
    good.m_Name = "keep";
    good.m_Frames.At(0).m_Time = 42;
    const Bytes whole = AnimeBody(1, 2, 3, "new", {FrameBody(1, 2, 0), FrameBody(3, 4, 1)});
    // Every cut of a valid body fails cleanly and changes nothing.
    for (size_t cut = 0; cut < whole.v.size(); ++cut) {
        // Cuts run from an empty body to one byte short. A cut inside the second frame comes after
        // the sample fields, the name and the first frame were readable, yet none of them may show
        // in the record.
        cEdAnime a = good;
        Bytes part;
        part.v.assign(whole.v.begin(), whole.v.begin() + static_cast<long>(cut));
        EXPECT_FALSE(ReadImage(a, 511, part)) << cut;
        EXPECT_TRUE(a == good) << cut;
    }
    // More numeric fields or strings than the version registers, a negative string length, a
    // frame count the file cannot hold.
    const Bytes bad[] = {
        Bytes().i32(4).i16(0).u8(0).i16(0).i32(0).i32(1).str("x").i32(0),
        Bytes().i32(3).i16(0).u8(0).i16(0).i32(2).str("x").str("y").i32(0),
        Bytes().i32(3).i16(0).u8(0).i16(0).i32(1).i32(-5).i32(0),
        Bytes().i32(3).i16(0).u8(0).i16(0).i32(1).str("x").i32(0x7fffffff),
    };
    // The first two bodies are consistent with their own counts, so only a comparison with the
    // fields of version 511 can refuse them. The last one claims 2147483647 frames and then ends.
    for (const Bytes& b : bad) {
        cEdAnime a = good;
        EXPECT_FALSE(ReadImage(a, 511, b)) << HexOf(b.v);
        EXPECT_TRUE(a == good);
    }
}

TEST(DatabaseRecords, CopiesAreFullAndEqualityComparesEverything) {
    cEdAnimeSet a;
    a.m_Name = "hero";
    // Slot 1 now has two frames: the default one at index 0 and this one at index 1.
    a.m_Slots.At(1).m_Frames.PushBack(cEdAnimeFrame());
    cEdAnimeSet b = a;
    EXPECT_TRUE(a == b);
    b.m_Slots.At(1).m_Frames.At(1).m_bCommand = 1;  // a nested frame differs
    EXPECT_FALSE(a == b);
    // The copy is deep: a change made through b, inside a list within a list, has not reached a.
    EXPECT_EQ(a.m_Slots.At(1).m_Frames.At(1).m_bCommand, 0);

    cEdCharaEffect x, y;
    y.m_Param[4] = 1;  // the last value of an array field
    EXPECT_FALSE(x == y);
    cEdSwordType s, t;
    // A new sword type already has a position at index 0 with the y flip off, so this is the only
    // difference between s and t.
    t.m_Positions.At(0).m_bFlipY = 1;
    EXPECT_TRUE(s != t);
}

}  // namespace
