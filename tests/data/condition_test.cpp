// Conditions and key conditions: default bodies, every version gate and upgrade step (old bytes
// in, fields out, the version-511 body back), equality.
#include <gtest/gtest.h>

#include "data/condition.h"
#include "data/key_cond.h"
#include "tests/data/data_bytes.h"
#include "tests/data/layout_fixture.h"

namespace {

// Fixture field numbers of the condition layout.
enum { K = 1, VALUE = 2, LOW = 5, HIGH = 6, SUBJ = 7, STATUS = 8, LEFT = 9, SCOPE = 10, VAR = 11, RIGHT = 12,
       // Numbers 3 and 4 have no name here. They are the two 16-bit values that newer versions
       // drop, and the v42 and v109 cases set them by number.
       RSUBJ = 13, RSTATUS = 14, RSCOPE = 15, RVAR = 16, CMP = 17, PCT = 18, DIR = 19 };

// Gives a value for each field of the layout; those not listed are zero, as the default body test
// confirms.
FieldValues ConditionValues(const std::map<int, std::vector<double>>& set) { return MakeValues(ConditionLayout(), set); }

TEST(Condition, DefaultBodyIsSeventeenFieldsInTwentyEightBytes) {
    cEdCondition c;
    Bytes expected;
    // The body starts with the number of fields, then come their 28 bytes and a closing zero
    // integer, 36 bytes in all.
    expected.i32(17);
    for (int i = 0; i < 28; ++i) expected.u8(0);
    expected.i32(0);
    EXPECT_EQ(HexOf(BodyOf(c)), HexOf(expected.v));
    // The same bytes are also built from the fixture's layout table, which ties that table to the
    // real writer before the other tests use it as their reference.
    EXPECT_EQ(HexOf(BodyOf(c)), HexOf(LayoutBody(ConditionLayout(), ConditionValues({}), 511).v));
}

// Each case goes from old bytes to fields and back to version 511 bytes, so one comparison covers
// all fields. The upgrades add up: a version 167 file with chara status 12 passes the rule with
// threshold 10, giving 13, and then the one with threshold 5, giving 14. Status 7 meets only the
// second and becomes 8. The left status moves only if the left side is a status of the chara
// (subject 0, left kind 0), the right one only with right kind 2.
TEST(Condition, VersionGatesAndUpgrades) {
    struct Case {
        const char* what;
        int version;
        // A case may set values its version does not store; they never reach the bytes, so they
        // must not appear in the result either.
        FieldValues in;   // the file's values (fields the version lacks are not written)
        FieldValues out;  // every field after the read
    } cases[] = {
        {"v42: no percent byte; the byte after the comparison is the direction", 42,
         ConditionValues({{K, {1}}, {VALUE, {7}}, {3, {111}}, {4, {222}}, {CMP, {2}}, {DIR, {5}}}),
         ConditionValues({{K, {1}}, {VALUE, {7}}, {LOW, {-5}}, {HIGH, {9}}, {SUBJ, {1}}, {LEFT, {1}}, {RIGHT, {3}},
                          {CMP, {2}}, {DIR, {5}}})},
        {"v109: two dropped 16-bit values; the newer fields keep their values", 109,
         ConditionValues({{K, {2}}, {VALUE, {-1}}, {3, {1}}, {4, {2}}, {CMP, {1}}, {PCT, {1}}, {DIR, {3}}}),
         ConditionValues({{K, {2}}, {VALUE, {-1}}, {LOW, {-5}}, {HIGH, {9}}, {SUBJ, {1}}, {LEFT, {1}}, {RIGHT, {3}},
                          {CMP, {1}}, {PCT, {1}}, {DIR, {3}}})},
        {"v159: kind 5 becomes the distance kind 7", 159, ConditionValues({{K, {5}}, {VALUE, {4}}, {DIR, {6}}}),
         ConditionValues({{K, {7}}, {VALUE, {4}}, {DIR, {6}}})},
        {"v159: kind 4 stays", 159, ConditionValues({{K, {4}}, {STATUS, {1}}}), ConditionValues({{K, {4}}, {STATUS, {1}}})},
        {"v160: status-3 test of item 2 flips its comparison", 160, ConditionValues({{K, {6}}, {STATUS, {2}}, {CMP, {0}}}),
         ConditionValues({{K, {6}}, {STATUS, {2}}, {CMP, {1}}})},
        {"v160: status-3 test of item 1 keeps it", 160, ConditionValues({{K, {6}}, {STATUS, {1}}, {CMP, {0}}}),
         ConditionValues({{K, {6}}, {STATUS, {1}}})},
        {"v161: no flip", 161, ConditionValues({{K, {6}}, {STATUS, {2}}}), ConditionValues({{K, {6}}, {STATUS, {2}}})},
        {"v167: status 12 of the chara moves up twice", 167, ConditionValues({{K, {4}}, {STATUS, {12}}}),
         ConditionValues({{K, {4}}, {STATUS, {14}}})},
        {"v167: the system's statuses stay", 167, ConditionValues({{K, {4}}, {SUBJ, {2}}, {STATUS, {12}}}),
         ConditionValues({{K, {4}}, {SUBJ, {2}}, {STATUS, {12}}})},
        {"v167: a variable on the left stays", 167, ConditionValues({{K, {4}}, {LEFT, {1}}, {STATUS, {12}}}),
         ConditionValues({{K, {4}}, {LEFT, {1}}, {STATUS, {12}}})},
        {"v167: a status on the right moves once below 10", 167,
         ConditionValues({{K, {4}}, {RIGHT, {2}}, {RSTATUS, {7}}}), ConditionValues({{K, {4}}, {RIGHT, {2}}, {RSTATUS, {8}}})},
        {"v167: a constant on the right leaves the right status alone", 167,
         ConditionValues({{K, {4}}, {RIGHT, {0}}, {RSTATUS, {7}}}), ConditionValues({{K, {4}}, {RSTATUS, {7}}})},
        {"v202: only the threshold-5 rule", 202, ConditionValues({{K, {4}}, {STATUS, {12}}, {RIGHT, {2}}, {RSTATUS, {5}}}),
         ConditionValues({{K, {4}}, {STATUS, {13}}, {RIGHT, {2}}, {RSTATUS, {6}}})},
        {"v202: status 4 stays", 202, ConditionValues({{K, {4}}, {STATUS, {4}}}), ConditionValues({{K, {4}}, {STATUS, {4}}})},
        {"v209: state 6 of the chara moves up", 209, ConditionValues({{K, {5}}, {STATUS, {6}}}),
         ConditionValues({{K, {5}}, {STATUS, {7}}})},
        {"v209: states of the system stay", 209, ConditionValues({{K, {5}}, {SUBJ, {2}}, {STATUS, {6}}}),
         ConditionValues({{K, {5}}, {SUBJ, {2}}, {STATUS, {6}}})},
        {"v510: nothing left to upgrade", 510, ConditionValues({{K, {5}}, {STATUS, {9}}}), ConditionValues({{K, {5}}, {STATUS, {9}}})},
        {"v511: every field as stored", 511,
         ConditionValues({{K, {4}}, {VALUE, {-7}}, {LOW, {1}}, {HIGH, {2}}, {SUBJ, {1}}, {STATUS, {12}}, {LEFT, {1}}, {SCOPE, {1}},
                          {VAR, {-300}}, {RIGHT, {3}}, {RSUBJ, {2}}, {RSTATUS, {14}}, {RSCOPE, {1}}, {RVAR, {255}},
                          {CMP, {5}}, {PCT, {1}}, {DIR, {6}}}),
         ConditionValues({{K, {4}}, {VALUE, {-7}}, {LOW, {1}}, {HIGH, {2}}, {SUBJ, {1}}, {STATUS, {12}}, {LEFT, {1}}, {SCOPE, {1}},
                          {VAR, {-300}}, {RIGHT, {3}}, {RSUBJ, {2}}, {RSTATUS, {14}}, {RSCOPE, {1}}, {RVAR, {255}},
                          {CMP, {5}}, {PCT, {1}}, {DIR, {6}}})},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEdCondition cond;  // values an old file does not reach
        // These presets differ from the zeros of a new condition, so a field the read skips can be
        // told from one it sets to zero. The v42 and v109 cases expect them back. From v159 on the
        // file stores these fields, and its zeros replace the presets.
        cond.m_RandomLow = -5;
        cond.m_RandomHigh = 9;
        cond.m_Subject = 1;
        cond.m_LeftKind = 1;
        cond.m_RightKind = 3;
        ASSERT_TRUE(ReadImage(cond, c.version, LayoutBody(ConditionLayout(), c.in, c.version)));
        // Fields the old version lacks keep the values set before the read (listed in `out`);
        // the dropped 16-bit values are never written.
        FieldValues expected = c.out;
        // FieldValues counts from zero while the field numbers start at 1, so fields 3 and 4 are
        // at indexes 2 and 3.
        expected[2][0] = expected[3][0] = 0;  // the dropped values are never written
        // The comparison is made on hex text, so a failure shows which bytes differ.
        EXPECT_EQ(HexOf(BodyOf(cond)), HexOf(LayoutBody(ConditionLayout(), expected, 511).v));
    }
}

TEST(Condition, KindSixUpgradeRunsAfterTheKindShift) {
    // A kind-6 condition of a file before 160 is moved to kind 8 first, so the comparison flip
    // that follows no longer applies to it.
    cEdCondition c;
    // Before version 160, kinds from 5 upwards move by two, so 6 becomes 8. With the steps
    // swapped, the comparison would be flipped to 1, as it is for a real kind 6 in the v160 case.
    ASSERT_TRUE(ReadImage(c, 150, LayoutBody(ConditionLayout(), ConditionValues({{K, {6}}, {STATUS, {2}}}), 150)));
    EXPECT_EQ(c.m_Kind, 8);
    EXPECT_EQ(c.m_Comparison, 0);
    // Byte fields are tested as signed: a status of 200 is negative and stays.
    cEdCondition d;
    // As a signed byte, 200 is -56 and lies below both status thresholds. A test on the unsigned
    // value would move it up twice, to 202.
    ASSERT_TRUE(ReadImage(d, 167, LayoutBody(ConditionLayout(), ConditionValues({{K, {4}}, {STATUS, {200}}}), 167)));
    EXPECT_EQ(d.m_Status, 200);
}

TEST(Condition, EqualityComparesEveryField) {
    cEdCondition a, b;
    a.m_Kind = b.m_Kind = 1;
    EXPECT_TRUE(a == b);
    // Equality is about stored values, not about effect, so two conditions that test the same
    // thing can still differ.
    b.m_RightVarIndex = 3;  // a field kind 1 does not use
    EXPECT_TRUE(a != b);
}

TEST(KeyCondition, NewKeyConditionAndItsBody) {
    cEdKeyCond k;
    ASSERT_EQ(k.m_Keys.Size(), 19u);
    for (uint8_t s : k.m_Keys) EXPECT_EQ(s, 0);
    Bytes expected;
    // Five fields take 7 bytes, between the field count and a zero integer; the number of key
    // states follows. That makes 19 bytes, and 19 states of one byte each bring the body to 38.
    expected.i32(5).u8(0).i16(0).i16(0).u8(0).u8(0).i32(0).i32(19);
    for (int i = 0; i < 19; ++i) expected.u8(0);
    const std::vector<uint8_t> body = BodyOf(k);
    EXPECT_EQ(HexOf(body), HexOf(expected.v));
    EXPECT_EQ(body.size(), 38u);
}

TEST(KeyCondition, KeepsExactlyTheKeyStatesTheFileGives) {
    // The counts lie below, at and above the usual 19. The read must replace the 19 states a new
    // key condition starts with, so a count of 0 leaves none and 25 leaves all 25.
    for (int count : {0, 3, 19, 25}) {
        SCOPED_TRACE(count);
        Bytes in;
        in.i32(5).u8(1).i16(10).i16(-2).u8(1).u8(2).i32(0).i32(count);
        // The states repeat 0, 1, 2, so index 2 holds a non-zero state that can be recognised
        // after resizing.
        for (int i = 0; i < count; ++i) in.u8(i % 3);
        cEdKeyCond k;
        ASSERT_TRUE(ReadImage(k, 300, in));
        EXPECT_EQ(k.m_Keys.Size(), static_cast<unsigned>(count));
        EXPECT_EQ(k.m_bFrontBack, 1);
        EXPECT_EQ(k.m_TimeFrom, 10);
        EXPECT_EQ(k.m_TimeTo, -2);
        EXPECT_EQ(k.m_bUnlimited, 1);
        EXPECT_EQ(k.m_Judge, 2);
        // The input was read as version 300 and comes back byte for byte, so the key condition's
        // layout is the same in both versions.
        EXPECT_EQ(HexOf(BodyOf(k)), HexOf(in.v));
        // SetDefaults sizes the states to 19, keeping those it has.
        k.SetDefaults();
        EXPECT_EQ(k.m_Keys.Size(), 19u);
        // With a count of 0 the file gave no state at index 2, so there is nothing kept to check.
        if (count > 2) {
            EXPECT_EQ(k.m_Keys.At(2), 2);
        }
    }
}

TEST(KeyCondition, EqualityComparesEveryKeyState) {
    cEdKeyCond a, b;
    EXPECT_TRUE(a == b);
    // Index 18 is the last of the 19 states, so a comparison that stops early would miss it.
    b.m_Keys.At(18) = 1;  // "F"
    EXPECT_TRUE(a != b);
    cEdKeyCond c;
    // The additional state is 0 like the others, so only the differing length can make the two
    // unequal.
    c.m_Keys.PushBack(0);  // one more key state
    EXPECT_TRUE(a != c);
}

}  // namespace
