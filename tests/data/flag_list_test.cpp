// The inherit flags held inside an entry: element access, resizing across the inline room, copies
// and moves, and the file form (a vector of bytes) with damaged input.
#include <gtest/gtest.h>

#include <vector>

#include "data/flag_list.h"
#include "tests/data/data_bytes.h"

namespace {

using Flags = cFlagList<11>;

std::vector<int> Values(const Flags& f) { return std::vector<int>(f.begin(), f.end()); }

Flags Made(std::vector<int> values) {
    Flags f;
    f.Resize(static_cast<unsigned>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) f.At(static_cast<int>(i)) = static_cast<uint8_t>(values[i]);
    return f;
}

std::vector<int> Counted(int n, int from) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(from + i);
    return v;
}

// Growing and shrinking within the inline room, onto the heap and back keeps the first flags and
// gives new ones the value asked for; the file form is the count and the bytes, as a vector's.
TEST(FlagList, ResizesAndWritesAsAVectorOfBytes) {
    struct Step {
        unsigned size;
        uint8_t value;
        std::vector<int> expected;
    } steps[] = {
        {3, 1, {1, 1, 1}},
        {11, 0, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {13, 5, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5}},
        {40, 2, {}},
        {12, 0, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
        {2, 0, {1, 1}},
        {0, 0, {}},
    };
    Flags f;
    for (const Step& s : steps) {
        f.Resize(s.size, s.value);
        ASSERT_EQ(f.Size(), s.size);
        if (s.size == 40) {
            EXPECT_EQ(f.At(12), 5);
            EXPECT_EQ(f.At(13), 2);
            EXPECT_EQ(f.At(39), 2);
        } else {
            EXPECT_EQ(Values(f), s.expected) << s.size;
        }
        CheckedVector<uint8_t> same;
        for (uint8_t b : f) same.PushBack(b);
        EXPECT_TRUE(f == same);
        cDataWriter w, wv;
        f.Write(w);
        wv.WriteCount(same.Size());
        for (uint8_t b : same) wv.WriteRaw(&b, 1);
        EXPECT_EQ(w.Data(), wv.Data()) << s.size;
    }
    Flags g = Made({0, 1, 0});
    g.Fill(7);
    EXPECT_EQ(Values(g), (std::vector<int>{7, 7, 7}));
    g.Clear();
    EXPECT_TRUE(g.Empty());
}

TEST(FlagList, CopiesAndMoves) {
    for (int n : {0, 5, 11, 12, 37}) {
        const Flags src = Made(Counted(n, 1));
        Flags copy = src;
        EXPECT_TRUE(copy == src) << n;
        if (n) {
            copy.At(0) = 99;
            EXPECT_EQ(src.At(0), 1) << n;  // a copy owns its bytes, also on the heap
            EXPECT_TRUE(copy != src) << n;
        }
        Flags moved = std::move(copy);
        EXPECT_EQ(moved.Size(), static_cast<unsigned>(n));
        EXPECT_TRUE(copy.Empty());
        // Assignments between every pair of lengths, both ways across the inline room.
        for (int m : {0, 4, 11, 20}) {
            Flags target = Made(Counted(m, 50));
            target = src;
            EXPECT_EQ(Values(target), Counted(n, 1)) << n << " over " << m;
            Flags other = Made(Counted(m, 50));
            target = std::move(other);
            EXPECT_EQ(Values(target), Counted(m, 50)) << m << " over " << n;
            CheckedVector<uint8_t> v;
            for (int x : Counted(n, 3)) v.PushBack(static_cast<uint8_t>(x));
            target = v;
            EXPECT_TRUE(target == v);
        }
    }
}

// A file may hold any count: a short list, the full one or a longer one read whole; a damaged
// count or body leaves the flags as they were.
TEST(FlagList, ReadsAnyCountAndKeepsItsValuesOnDamage) {
    for (int n : {0, 3, 11, 30}) {
        Bytes body;
        body.i32(n);
        for (int x : Counted(n, 1)) body.u8(x);
        Flags f = Made({9, 9});
        ASSERT_TRUE(ReadImage(f, 511, body)) << n;
        EXPECT_EQ(Values(f), Counted(n, 1));
        Flags g = f;
        if (n) g.At(0) = 42;
        for (size_t cut = 0; cut < body.v.size(); ++cut) {
            Bytes part;
            part.v.assign(body.v.begin(), body.v.begin() + static_cast<long>(cut));
            Flags h = g;
            EXPECT_FALSE(ReadImage(h, 511, part)) << n << " cut " << cut;
            EXPECT_TRUE(h == g) << n << " cut " << cut;
        }
    }
    Bytes huge;
    huge.i32(-1).u8(1);
    Flags f = Made({4});
    EXPECT_FALSE(ReadImage(f, 511, huge));
    EXPECT_EQ(Values(f), (std::vector<int>{4}));
}

}  // namespace
