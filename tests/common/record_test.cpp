#include "common/core/record.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "common/core/read_failure.h"
#include "tests/common/record_samples.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace samples;

namespace {

using Bytes = std::vector<unsigned char>;

// Builds expected file contents from the layout.
struct B {
    Bytes v;
    B& i32(int32_t x) {
        for (int k = 0; k < 4; ++k) v.push_back(static_cast<unsigned char>(static_cast<uint32_t>(x) >> (8 * k)));
        return *this;
    }
    B& i16(int16_t x) {
        v.push_back(static_cast<unsigned char>(x & 0xFF));
        v.push_back(static_cast<unsigned char>((static_cast<uint16_t>(x) >> 8) & 0xFF));
        return *this;
    }
    B& i8(int8_t x) {
        v.push_back(static_cast<unsigned char>(x));
        return *this;
    }
    B& f64(double d) {
        unsigned char b[8];
        std::memcpy(b, &d, 8);
        v.insert(v.end(), b, b + 8);
        return *this;
    }
    B& str(const std::string& s) {  // a length-prefixed string
        i32(static_cast<int32_t>(s.size() + 1));
        if (!s.empty()) {
            v.insert(v.end(), s.begin(), s.end());
            v.push_back(0);
        }
        return *this;
    }
    B& raw(std::initializer_list<int> bytes) {
        for (int b : bytes) v.push_back(static_cast<unsigned char>(b));
        return *this;
    }
    B& add(const Bytes& more) {
        v.insert(v.end(), more.begin(), more.end());
        return *this;
    }
};

std::string TempPath(const char* name) { return ::testing::TempDir() + name; }

void WriteFile(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    ASSERT_EQ(written, bytes.size());
}

Bytes ReadFile(const std::string& path) {
    Bytes out;
    vx::ReadWholeFile(path.c_str(), out);
    return out;
}

// A file image: the version word, then the content.
Bytes FileOf(int version, const Bytes& content) { return B().i32(version).add(content).v; }

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataVersion(511, 0);
        FileVersion = 0;
    }
    void TearDown() override { SetDataVersion(511, 0); }
};

// ---------------------------------------------------------------------------------------------
// The layout

TEST_F(RecordTest, ExampleBodyIsByteExact) {
    cExample r;
    Bytes expected = B().raw({0x02, 0, 0, 0, 0x07, 0, 0, 0, 0x01, 0, 0x02, 0, 0x03, 0, 0x01, 0, 0, 0, 0x04, 0, 0, 0,
                              0x61, 0x62, 0x63, 0x00})
                         .v;
    EXPECT_EQ(BodyBytes(r), expected);

    std::string path = TempPath("example.dat");
    ASSERT_EQ(r.Save(path.c_str()), 1);
    EXPECT_EQ(ReadFile(path), B().raw({0xFF, 0x01, 0, 0}).add(expected).v);

    cExample back;
    back.m_Value = 0;
    back.m_Triple[1] = 0;
    back.m_Text.clear();
    ASSERT_EQ(back.Load(path.c_str()), 1);
    EXPECT_EQ(back.m_Value, 7);
    EXPECT_EQ(back.m_Triple[1], 2);
    EXPECT_EQ(back.m_Text, "abc");
    EXPECT_EQ(FileVersion, 511);
}

TEST_F(RecordTest, StringsAndEmptyRecordLayouts) {
    struct Case {
        std::string text;
        Bytes stored;  // what the string field writes
        std::string kept;
    } cases[] = {
        {"", B().raw({1, 0, 0, 0}).v, ""},
        {"a", B().raw({2, 0, 0, 0, 0x61, 0}).v, "a"},
        {std::string("ab\0cd", 5), B().raw({3, 0, 0, 0, 0x61, 0x62, 0}).v, "ab"},
        {"\x82\xa0", B().raw({3, 0, 0, 0, 0x82, 0xa0, 0}).v, "\x82\xa0"},  // Shift-JIS bytes kept
        {std::string(6000, 'x'), B().str(std::string(6000, 'x')).v, std::string(6000, 'x')},  // kept whole
    };
    struct cOneString : cRecord {
        std::string s;
        void DeclareFields(int) override {
            ClearFields();
            AddString(&s);
        }
    };
    for (const Case& c : cases) {
        cOneString r;
        r.s = c.text;
        Bytes body = BodyBytes(r);
        EXPECT_EQ(body, B().i32(0).i32(1).add(c.stored).v) << c.kept.size();
        EXPECT_EQ(r.s, c.kept);  // the member keeps what the file holds
        cOneString back;
        back.s = "old";
        ASSERT_EQ(LoadDataImage(FileOf(511, body).data(), body.size() + 4, [&](cDataReader& f) { return back.Read(f); }), 1);
        EXPECT_EQ(back.s, c.kept);
    }

    struct cNothing : cRecord {};
    cNothing none;
    EXPECT_EQ(BodyBytes(none), Bytes(8, 0));
}

TEST_F(RecordTest, OlderVersionsReadTheirFieldsAndWriteTheNewestSet) {
    // Version 54: kind, dropped short, old 8-bit wide, name, obsolete string.
    cVersioned r;
    r.m_Speed = 2.25;
    r.m_Note = "kept";
    Bytes v54 = B().i32(3).i32(11).i16(-2).i8(100).i32(2).str("nm").str("gone").v;
    std::string path = TempPath("versioned.dat");
    WriteFile(path, FileOf(54, v54));
    ScratchString = "untouched?";
    ASSERT_EQ(r.Load(path.c_str()), 1);
    EXPECT_EQ(FileVersion, 54);
    EXPECT_EQ(r.m_Kind, 11);
    EXPECT_EQ(r.m_Speed, 2.25);  // not in version 54: keeps its value
    EXPECT_EQ(r.m_Wide, 100);    // converted from the old 8-bit form
    EXPECT_EQ(r.m_Name, "nm");
    EXPECT_EQ(r.m_Note, "kept");

    // Written back: version 511 with the newest set (kind, speed, wide; name, note).
    ASSERT_EQ(r.Save(path.c_str()), 1);
    EXPECT_EQ(ReadFile(path), FileOf(511, B().i32(3).i32(11).f64(2.25).i32(100).i32(2).str("nm").str("kept").v));

    // A dropped field is consumed without touching any member.
    cVersioned a, b;
    Bytes v119 = B().i32(4).i32(1).i16(0x7777).f64(9.0).i32(5).i32(1).str("z").v;
    ASSERT_EQ(LoadDataImage(FileOf(119, v119).data(), v119.size() + 4, [&](cDataReader& f) { return a.Read(f); }), 1);
    b.m_Kind = 1;
    b.m_Speed = 9.0;
    b.m_Wide = 5;
    b.m_Name = "z";
    EXPECT_EQ(RecordEquals(a, b), 1);
    EXPECT_EQ(a.m_OldWide, 0);

    // After any read the record is registered for the current version again.
    cFieldList fields;
    a.GetFields(fields, CurrentVersion);
    EXPECT_EQ(fields.m_Num.Size(), 3u);
    EXPECT_EQ(fields.m_Str.Size(), 2u);
}

TEST_F(RecordTest, FewerFieldsInTheFileKeepTheRest) {
    cExample r;
    r.m_Value = 1;
    r.m_Text = "keep";
    Bytes body = B().i32(1).i32(99).i32(0).v;  // only the first field, no strings
    ASSERT_EQ(LoadDataImage(FileOf(511, body).data(), body.size() + 4, [&](cDataReader& f) { return r.Read(f); }), 1);
    EXPECT_EQ(r.m_Value, 99);
    EXPECT_EQ(r.m_Triple[2], 3);
    EXPECT_EQ(r.m_Text, "keep");
}

TEST_F(RecordTest, ContainersAreByteExact) {
    cHolder h = MakeFullHolder();
    Bytes part1 = B().i32(2).i32(1).i8(2).i32(1).str("one").v;
    Bytes part2 = B().i32(2).i32(3).i8(2).i32(1).str("").v;
    Bytes sub = B().i32(2).i32(77).i8(9).i32(1).str("def").v;
    Bytes fixed0 = B().i32(2).i32(10).i8(9).i32(1).str("def").v;
    Bytes fixed1 = B().i32(2).i32(5).i8(9).i32(1).str("fixed").v;
    Bytes expected = B().i32(1).i32(42).i32(1).str("holder")
                         .i32(2).add(part1).add(part2)           // vector of records
                         .i32(2).i32(-1).i32(0x12345678)         // vector of int32
                         .i32(1).raw({0xAB})                     // vector of bytes
                         .i32(1).add(sub)                        // present sub-record
                         .i32(2).str("x").str("")                // vector of strings
                         .add(fixed0).add(fixed1)
                         .v;
    EXPECT_EQ(BodyBytes(h), expected);

    cHolder empty;
    Bytes emptyBody = B().i32(1).i32(0).i32(1).str("").i32(0).i32(0).i32(0).i32(0).i32(0)
                          .add(B().i32(2).i32(5).i8(9).i32(1).str("def").v)
                          .add(B().i32(2).i32(5).i8(9).i32(1).str("def").v)
                          .v;
    EXPECT_EQ(BodyBytes(empty), emptyBody);

    // Read back: every container replaced, an absent sub-record empties the holder.
    cHolder back = MakeFullHolder();
    back.m_Parts.Resize(5);
    ASSERT_EQ(LoadDataImage(FileOf(511, emptyBody).data(), emptyBody.size() + 4, [&](cDataReader& f) { return back.Read(f); }), 1);
    EXPECT_EQ(back.m_Parts.Size(), 0u);
    EXPECT_EQ(back.m_Ints.Size(), 0u);
    EXPECT_EQ(back.m_Bytes.Size(), 0u);
    EXPECT_FALSE(back.m_lpSub);
    EXPECT_EQ(back.m_Strings.Size(), 0u);

    cHolder full;
    ASSERT_EQ(LoadDataImage(FileOf(511, expected).data(), expected.size() + 4, [&](cDataReader& f) { return full.Read(f); }), 1);
    EXPECT_EQ(BodyBytes(full), expected);
    ASSERT_TRUE(full.m_lpSub);
    EXPECT_EQ(full.m_lpSub->m_X, 77);
}

TEST_F(RecordTest, SubRecordFlagAnyNonZeroIsPresentAndWrittenAsOne) {
    cHolder h;
    Bytes body = B().i32(1).i32(0).i32(1).str("").i32(0).i32(0).i32(0)
                     .i32(-7).add(B().i32(1).i32(31).i32(0).v)  // flag -7: present
                     .i32(0)
                     .add(B().i32(0).i32(0).v).add(B().i32(0).i32(0).v)
                     .v;
    ASSERT_EQ(LoadDataImage(FileOf(511, body).data(), body.size() + 4, [&](cDataReader& f) { return h.Read(f); }), 1);
    ASSERT_TRUE(h.m_lpSub);
    EXPECT_EQ(h.m_lpSub->m_X, 31);
    EXPECT_EQ(h.m_lpSub->m_Label, "def");
    Bytes out = BodyBytes(h);
    // The flag sits after title, three empty vectors.
    size_t flagAt = 4 + 4 + 4 + 4 + 4 + 4 + 4;
    EXPECT_EQ(out[flagAt], 1);
    EXPECT_EQ(out[flagAt + 1] | out[flagAt + 2] | out[flagAt + 3], 0);
}

TEST_F(RecordTest, VectorElementsStartFromDefaults) {
    // Version 250 parts lack the 8-bit flag: elements keep the class default 9, not a stale value.
    CheckedVector<cPart> parts;
    cPart stale;
    stale.m_Flag = 1;
    parts.PushBack(stale);
    Bytes content = B().i32(2).add(B().i32(1).i32(8).i32(0).v).add(B().i32(1).i32(6).i32(1).str("b").v).v;
    std::string path = TempPath("parts.dat");
    WriteFile(path, FileOf(250, content));
    ASSERT_EQ(LoadRecordVector(parts, path.c_str()), 1);
    ASSERT_EQ(parts.Size(), 2u);
    EXPECT_EQ(parts.At(0).m_X, 8);
    EXPECT_EQ(parts.At(0).m_Flag, 9);
    EXPECT_EQ(parts.At(0).m_Label, "def");
    EXPECT_EQ(parts.At(1).m_Label, "b");

    ASSERT_EQ(SaveRecordVector(parts, path.c_str()), 1);
    EXPECT_EQ(ReadFile(path), FileOf(511, B().i32(2).add(B().i32(2).i32(8).i8(9).i32(1).str("def").v)
                                          .add(B().i32(2).i32(6).i8(9).i32(1).str("b").v).v));
}

// ---------------------------------------------------------------------------------------------
// Damaged files

// Loads `file` into a full holder and checks it failed and left the holder exactly as it was.
void ExpectRejected(const Bytes& file, const std::string& what) {
    cHolder h = MakeFullHolder();
    const Bytes before = BodyBytes(h);
    FileVersion = 77;
    int r = LoadDataImage(file.data(), file.size(), [&](cDataReader& f) { return h.Read(f); });
    EXPECT_EQ(r, 0) << what;
    EXPECT_EQ(BodyBytes(h), before) << what;
    EXPECT_EQ(FileVersion, 77) << what;
}

TEST_F(RecordTest, DamagedFilesLoadAsZeroAndLeaveTheRecordUnchanged) {
    cHolder source = MakeFullHolder();
    source.m_Id = 5;
    source.m_Title = "other";
    source.m_Parts.At(0).m_X = 123;
    const Bytes body = BodyBytes(source);
    const Bytes good = FileOf(511, body);
    {
        cHolder h = MakeFullHolder();
        ASSERT_EQ(LoadDataImage(good.data(), good.size(), [&](cDataReader& f) { return h.Read(f); }), 1);
        ASSERT_EQ(BodyBytes(h), body);
    }
    // Every truncation point.
    for (size_t n = 0; n < good.size(); ++n) ExpectRejected(Bytes(good.begin(), good.begin() + n), "cut at " + std::to_string(n));

    // Corrupted counts and lengths (offsets into the body).
    struct Patch {
        const char* what;
        size_t at;
        int32_t value;
    } patches[] = {
        {"numeric count above the registration", 0, 2},
        {"negative numeric count", 0, -1},
        {"string count above the registration", 8, 2},
        {"negative string count", 8, -5},
        {"string length 0", 12, 0},
        {"string length negative", 12, -1},
        {"string length beyond the file", 12, 1000000},
        {"huge record count", 22, 0x7FFFFFFF},
        {"record count 0xFFFFFFFF", 22, -1},
        {"record count one too many", 22, 3},
    };
    for (const Patch& p : patches) {
        Bytes bad = good;
        for (int k = 0; k < 4; ++k) bad[4 + p.at + k] = static_cast<unsigned char>(static_cast<uint32_t>(p.value) >> (8 * k));
        ExpectRejected(bad, p.what);
    }

    // Bad versions and files shorter than their version word.
    for (int version : {512, 1000, -1, 0x7FFFFFFF}) {
        Bytes bad = good;
        std::memcpy(bad.data(), &version, 4);
        ExpectRejected(bad, "version " + std::to_string(version));
    }
}

TEST_F(RecordTest, HugeContainerCountsAllocateNothing) {
    // Each container kind with a count far beyond the file: rejected before any allocation (a
    // count of 2^32-1 elements would need gigabytes).
    struct Case {
        const char* what;
        std::function<bool(cDataReader&)> read;
    };
    CheckedVector<int32_t> ints;
    CheckedVector<uint8_t> bytes;
    CheckedVector<std::string> strings;
    CheckedVector<cPart> parts;
    Case cases[] = {
        {"int32", [&](cDataReader& f) { return ints.Read(f); }},
        {"bytes", [&](cDataReader& f) { return bytes.Read(f); }},
        {"strings", [&](cDataReader& f) { return strings.Read(f); }},
        {"records", [&](cDataReader& f) { return parts.Read(f); }},
    };
    for (const Case& c : cases) {
        Bytes file = B().i32(511).i32(-1).raw({1, 2, 3, 4, 5, 6, 7}).v;
        EXPECT_EQ(LoadDataImage(file.data(), file.size(), c.read), 0) << c.what;
    }
    EXPECT_EQ(ints.Size() + bytes.Size() + strings.Size() + parts.Size(), 0u);
}

TEST_F(RecordTest, FailedLoadUndoesUpgradesAndInPlaceReads) {
    // A holder whose in-place member records read fine but whose last element is cut off.
    cHolder source = MakeFullHolder();
    source.m_Fixed[0].m_X = -9;
    Bytes body = BodyBytes(source);
    body.resize(body.size() - 2);
    ExpectRejected(FileOf(511, body), "cut in the last member record");

    // The versioned record converts after its read; a failure after it is undone too.
    struct cTwo : cRecord {
        cVersioned first;
        cVersioned second;
        bool Read(cDataReader& f) override { return cRecord::Read(f) && first.Read(f) && second.Read(f); }
    };
    cTwo two;
    two.first.m_Wide = 1234;
    Bytes v54 = B().i32(3).i32(11).i16(-2).i8(100).i32(2).str("nm").str("gone").v;
    Bytes file = FileOf(54, B().i32(0).i32(0).add(v54).add(Bytes(v54.begin(), v54.end() - 1)).v);
    EXPECT_EQ(two.Load(nullptr), 0);
    EXPECT_EQ(LoadDataImage(file.data(), file.size(), [&](cDataReader& f) { return two.Read(f); }), 0);
    EXPECT_EQ(two.first.m_Wide, 1234);
    EXPECT_EQ(two.first.m_Name, "");
}

TEST_F(RecordTest, FilesReadInSmallPiecesGiveTheSameResults) {
    // Files are read in pieces; values and strings that straddle two pieces read the same, and a
    // file cut anywhere still fails cleanly.
    cHolder source = MakeFullHolder();
    source.m_Title = std::string(40, 't');
    const Bytes body = BodyBytes(source);
    const Bytes image = FileOf(511, body);
    const std::string path = TempPath("pieces.dat");
    for (size_t piece : {1, 3, 7, 64}) {
        vx::SetDataReadPiece(piece);
        WriteFile(path, image);
        cHolder h;
        EXPECT_EQ(h.Load(path.c_str()), 1) << piece;
        EXPECT_EQ(BodyBytes(h), body) << piece;
        for (size_t cut : {size_t(5), size_t(20), body.size() / 2, body.size() - 1}) {
            WriteFile(path, Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(4 + cut)));
            cHolder g = MakeFullHolder();
            const Bytes before = BodyBytes(g);
            EXPECT_EQ(g.Load(path.c_str()), 0) << piece << " " << cut;
            EXPECT_EQ(BodyBytes(g), before) << piece << " " << cut;
        }
    }
    vx::SetDataReadPiece(1 << 18);
    // Short files and bad versions through the file path as well.
    for (const Bytes& bad : {Bytes{}, Bytes{0xFF, 0x01}, B().i32(512).add(body).v, B().i32(-3).add(body).v}) {
        WriteFile(path, bad);
        cHolder g = MakeFullHolder();
        const Bytes before = BodyBytes(g);
        FileVersion = 9;
        EXPECT_EQ(g.Load(path.c_str()), 0);
        EXPECT_EQ(FileVersion, 9);
        EXPECT_EQ(BodyBytes(g), before);
    }
}

TEST_F(RecordTest, StringWithoutNulIsReadSafely) {
    struct cOneString : cRecord {
        std::string s;
        void DeclareFields(int) override {
            ClearFields();
            AddString(&s);
        }
    } r;
    Bytes file = B().i32(511).i32(0).i32(1).i32(3).raw({'x', 'y', 'z'}).v;
    ASSERT_EQ(LoadDataImage(file.data(), file.size(), [&](cDataReader& f) { return r.Read(f); }), 1);
    EXPECT_EQ(r.s, "xyz");
}

// ---------------------------------------------------------------------------------------------
// Files

TEST_F(RecordTest, LoadAndSaveFailuresLeaveEverythingInPlace) {
    cExample r;
    r.m_Value = 3;
    FileVersion = 200;
    EXPECT_EQ(r.Load(""), 0);  // tries the file "err"
    EXPECT_EQ(r.Load(nullptr), 0);
    EXPECT_EQ(r.Load(TempPath("no_such_file.dat").c_str()), 0);
    EXPECT_EQ(FileVersion, 200);
    EXPECT_EQ(r.m_Value, 3);

    // A save that cannot be written leaves the old file intact and no temporary file behind.
    std::string path = TempPath("kept.dat");
    ASSERT_EQ(r.Save(path.c_str()), 1);
    Bytes old = ReadFile(path);
    EXPECT_EQ(r.Save(TempPath("no_such_folder/x.dat").c_str()), 0);
    EXPECT_EQ(r.Save(""), 0);
    // The target is a folder: the temporary file is written but cannot replace it.
    std::string folderTarget = TempPath("");
    if (!folderTarget.empty() && (folderTarget.back() == '/' || folderTarget.back() == '\\')) folderTarget.pop_back();
    EXPECT_EQ(r.Save(folderTarget.c_str()), 0);
    EXPECT_FALSE(vx::PathExists((folderTarget + ".tmp").c_str()));
    r.m_Value = 4;
    ASSERT_EQ(r.Save(path.c_str()), 1);  // replaces an existing file
    EXPECT_NE(ReadFile(path), old);
    EXPECT_FALSE(vx::PathExists((path + ".tmp").c_str()));
}

// A failed save tells at which step it failed, and why where the system said: the error box
// names a full disk from it.
TEST_F(RecordTest, AFailedSaveTellsWhereItFailed) {
    cExample r;
    const std::string path = TempPath("steps.dat");
    std::remove(path.c_str());
    std::string folderTarget = TempPath("");
    if (!folderTarget.empty() && (folderTarget.back() == '/' || folderTarget.back() == '\\')) folderTarget.pop_back();
    const std::string readOnly = TempPath("steps_read_only.dat");
    std::remove(readOnly.c_str());
    ASSERT_EQ(r.Save(readOnly.c_str()), 1);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    const std::string unwritable = TempPath("steps_full.dat");
    const std::string noFolder = TempPath("no_such_folder/x.dat");
    struct Case {
        const char* what;
        const std::string* target;  // the file the save meant to write
        std::function<int()> save;
        vx::WriteStep step;
        int error;  // -1: any
    } cases[] = {
        {"no folder for the temporary", &noFolder, [&] { return r.Save(noFolder.c_str()); }, vx::WriteStep::kCreate,
         ENOENT},
        {"a folder in the target's place", &folderTarget, [&] { return r.Save(folderTarget.c_str()); },
         vx::WriteStep::kReplace, -1},
        {"a read-only target", &readOnly, [&] { return r.Save(readOnly.c_str()); }, vx::WriteStep::kReplace, -1},
        {"the disk full part way", &path, [&] {
             vx::SetWriteFailAfter(6);
             const int saved = r.Save(path.c_str());
             vx::SetWriteFailAfter(-1);
             return saved;
         }, vx::WriteStep::kWrite, ENOSPC},
        {"raw bytes where the target is a folder", &folderTarget,
         [&] { return vx::WriteFileReplacing(folderTarget.c_str(), "ab", 2) ? 1 : 0; }, vx::WriteStep::kReplace, -1},
        {"raw bytes over a read-only target", &readOnly,
         [&] { return vx::WriteFileReplacing(readOnly.c_str(), "ab", 2) ? 1 : 0; }, vx::WriteStep::kReplace, -1},
#ifndef _WIN32
        // The system's own full disk: the temporary file leads to /dev/full.
        {"a full disk", &unwritable, [&] {
             std::remove((unwritable + ".tmp").c_str());
             std::filesystem::create_symlink("/dev/full", unwritable + ".tmp");
             return r.Save(unwritable.c_str());
         }, vx::WriteStep::kWrite, ENOSPC},
        {"a file larger than the write buffers on a full disk", &unwritable, [&] {
             std::filesystem::create_symlink("/dev/full", unwritable + ".tmp");
             return SaveDataFile(unwritable.c_str(), [](cDataWriter& w) {
                 const std::vector<unsigned char> big(600000, 1);
                 w.WriteRaw(big.data(), big.size());
             });
         }, vx::WriteStep::kWrite, ENOSPC},
        {"raw bytes on a full disk", &unwritable, [&] {
             std::filesystem::create_symlink("/dev/full", unwritable + ".tmp");
             return vx::WriteFileReplacing(unwritable.c_str(), "ab", 2) ? 1 : 0;
         }, vx::WriteStep::kWrite, ENOSPC},
#endif
    };
    const Bytes kept = ReadFile(readOnly);
    for (const Case& c : cases) {
        ASSERT_EQ(r.Save(path.c_str()), 1) << c.what;
        const Bytes before = ReadFile(path);
        EXPECT_EQ(vx::LastWriteFailure().step, vx::WriteStep::kNone) << c.what;
        EXPECT_EQ(c.save(), 0) << c.what;
        EXPECT_EQ(vx::LastWriteFailure().step, c.step) << c.what;
        if (c.error >= 0) {
            EXPECT_EQ(vx::LastWriteFailure().error, c.error) << c.what;
        }
        // The temporary beside the file the save meant to write, whichever that was.
        EXPECT_FALSE(vx::PathExists((*c.target + vx::kTemporarySuffix).c_str())) << c.what << ": the temporary is removed";
        EXPECT_EQ(ReadFile(path), before) << c.what << ": the old file is as it was";
        EXPECT_EQ(ReadFile(readOnly), kept) << c.what;
        EXPECT_FALSE(vx::PathExists(unwritable.c_str())) << c.what;
    }
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// Only bytes that were read and did not parse make a damaged file; a file that could not be
// opened or read says why, and a file another program holds is one of those whatever sharing it
// allows (a backup program's, a virus scanner's).
TEST_F(RecordTest, EveryFailedLoadSaysWhy) {
    cExample r;
    r.m_Value = 7;
    const Bytes good = FileOf(511, BodyBytes(r));
    const std::string file = TempPath("why.dat"), folder = TempPath("why_folder.dat");
    // A file that the system lets nobody read, root and the Windows programs under Wine included
    // (the tests run as root, whom file permissions do not stop): a write-only setting of the
    // kernel.
#ifdef _WIN32
    const std::string denied = "Z:\\proc\\sys\\vm\\drop_caches";
#else
    const std::string denied = "/proc/sys/vm/drop_caches";
#endif
    std::remove(file.c_str());
    std::remove(folder.c_str());
#ifdef _WIN32
    CreateDirectoryA(folder.c_str(), nullptr);
#else
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
#endif
    const struct {
        const char* what;
        const std::string* path;
        Bytes bytes;          // written to `file` first (empty: none)
        unsigned long share;  // held by another program with this sharing (~0: not held)
        vx::ReadFailure why;
    } cases[] = {
        {"a whole file", &file, good, ~0ul, vx::ReadFailure::kNone},
        {"no file", &file, {}, ~0ul, vx::ReadFailure::kMissing},
        {"cut short", &file, Bytes(good.begin(), good.end() - 1), ~0ul, vx::ReadFailure::kDamaged},
        {"no version word", &file, Bytes{1, 0}, ~0ul, vx::ReadFailure::kDamaged},
        {"a folder in its place", &folder, {}, ~0ul, vx::ReadFailure::kFolder},
        {"access denied", &denied, {}, ~0ul, vx::ReadFailure::kDenied},
#ifdef _WIN32
        {"held without sharing", &file, good, 0, vx::ReadFailure::kInUse},
        {"held sharing deletion only", &file, good, FILE_SHARE_DELETE, vx::ReadFailure::kInUse},
        {"held sharing writes", &file, good, FILE_SHARE_WRITE | FILE_SHARE_DELETE, vx::ReadFailure::kInUse},
        {"held sharing reads", &file, good, FILE_SHARE_READ, vx::ReadFailure::kNone},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.path == &denied && !vx::PathExists(denied.c_str())) {
            std::cout << "no " << denied << " here: access denied is not tried" << std::endl;
            continue;
        }
        std::remove(file.c_str());
        if (!c.bytes.empty()) WriteFile(file, c.bytes);
#ifdef _WIN32
        HANDLE held = c.share == ~0ul ? INVALID_HANDLE_VALUE
                                      : CreateFileA(c.path->c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
        if (c.share != ~0ul) {
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
#endif
        vx::SetLastReadFailure(vx::ReadFailure::kDamaged);  // a load says for itself
        cExample back;
        EXPECT_EQ(back.Load(c.path->c_str()), c.why == vx::ReadFailure::kNone ? 1 : 0);
        EXPECT_EQ(vx::LastReadFailure(), c.why);
#ifdef _WIN32
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
#endif
    }
    std::remove(file.c_str());
}

// A file the program refuses to write (one it could not read) is left as it is by every writer.
TEST_F(RecordTest, TheWriteCheckStopsEveryWriter) {
    const std::string kept = TempPath("refused.dat"), other = TempPath("written.dat");
    cExample r;
    ASSERT_EQ(r.Save(kept.c_str()), 1);
    const Bytes before = ReadFile(kept);
    static std::string refused;
    refused = kept;
    vx::SetWriteCheck([](const char* path) { return refused != path; });
    r.m_Value = 99;
    EXPECT_EQ(r.Save(kept.c_str()), 0);
    EXPECT_EQ(vx::LastWriteFailure().step, vx::WriteStep::kRefused);
    EXPECT_FALSE(vx::WriteFileReplacing(kept.c_str(), "x", 1));
    EXPECT_EQ(vx::LastWriteFailure().step, vx::WriteStep::kRefused);
    EXPECT_EQ(r.Save(other.c_str()), 1);
    vx::SetWriteCheck(nullptr);
    EXPECT_EQ(ReadFile(kept), before);
    EXPECT_FALSE(vx::PathExists((kept + ".tmp").c_str()));
    EXPECT_EQ(r.Save(kept.c_str()), 1);
    EXPECT_NE(ReadFile(kept), before);
}

TEST_F(RecordTest, LoadNewestPicksTheHighestSuffix) {
    std::string base = TempPath("newest.stg4");
    for (const char* s : {"_007", "_120", "_999x"}) std::remove((base + s).c_str());
    cExample r;
    EXPECT_EQ(r.LoadNewest((base.substr(0, base.size() - 5) + ".stg4_***").c_str(), "stg4"), 0);
    r.m_Value = 7;
    ASSERT_EQ(r.Save((base + "_007").c_str()), 1);
    r.m_Value = 120;
    ASSERT_EQ(r.Save((base + "_120").c_str()), 1);
    r.m_Value = 0;
    ASSERT_EQ(r.LoadNewest((base.substr(0, base.size() - 5) + ".stg4_***").c_str(), "stg4"), 1);
    EXPECT_EQ(r.m_Value, 120);
    std::string found;
    ASSERT_TRUE(vx::FindNewestNumbered(found, (base.substr(0, base.size() - 5) + ".xyz").c_str(), "stg4"));
    EXPECT_EQ(found, base + "_120");
}

// ---------------------------------------------------------------------------------------------
// Values

TEST_F(RecordTest, ClearCopyFromAndEquality) {
    cHolder a = MakeFullHolder();
    cHolder b;
    b.CopyFrom(a);  // registered values only
    EXPECT_EQ(b.m_Id, 42);
    EXPECT_EQ(b.m_Title, "holder");
    EXPECT_EQ(b.m_Parts.Size(), 0u);
    EXPECT_EQ(RecordEquals(a, b), 1);

    a.Clear();
    EXPECT_EQ(a.m_Id, 0);
    EXPECT_EQ(a.m_Title, "");
    EXPECT_EQ(a.m_Parts.Size(), 2u);  // containers untouched

    struct Case {
        const char* what;
        void (*change)(cExample&);
        int equal;
    } cases[] = {
        {"same", [](cExample&) {}, 1},
        {"first value", [](cExample& r) { r.m_Value = 8; }, 0},
        {"second array value", [](cExample& r) { r.m_Triple[1] = 9; }, 0},
        {"third array value", [](cExample& r) { r.m_Triple[2] = 9; }, 0},
        {"string", [](cExample& r) { r.m_Text = "abd"; }, 0},
        {"longer string", [](cExample& r) { r.m_Text = "abcd"; }, 0},
        {"shorter string", [](cExample& r) { r.m_Text = "ab"; }, 0},
        // Strings count whole: an equal record can stand for the other one.
        {"string with a NUL after the text", [](cExample& r) { r.m_Text = std::string("abc\0x", 5); }, 0},
    };
    for (const Case& c : cases) {
        cExample x, y;
        c.change(y);
        EXPECT_EQ(RecordEquals(x, y), c.equal) << c.what;
        EXPECT_EQ(RecordEquals(y, x), c.equal) << c.what;
    }

    // Doubles compare as numbers, also inside a run of fields with integers (speed and wide lie
    // side by side).
    // With an exact match asked for (the undo history's), bit for bit.
    struct DoubleCase {
        const char* what;
        double p, q;
        int32_t wideP, wideQ;
        int equal, exact;
    } doubles[] = {
        {"same", 2.5, 2.5, 1, 1, 1, 1},
        {"zero and minus zero", 0.0, -0.0, 1, 1, 1, 0},
        {"the last bit", 1.0, 1.0000000000000002, 1, 1, 0, 0},
        {"not a number", std::nan(""), std::nan(""), 1, 1, 0, 1},
        {"the integer beside the double", 2.5, 2.5, 1, 2, 0, 0},
    };
    for (const DoubleCase& c : doubles) {
        cVersioned p, q;
        p.m_Speed = c.p;
        q.m_Speed = c.q;
        p.m_Wide = c.wideP;
        q.m_Wide = c.wideQ;
        EXPECT_EQ(RecordEquals(p, q), c.equal) << c.what;
        {
            const cExactRecordMatch exact;
            EXPECT_EQ(RecordEquals(p, q), c.exact) << c.what << ", exact";
        }
        EXPECT_EQ(RecordEquals(p, q), c.equal) << c.what << ", after the exact match";
    }

    // Records of two classes compare field by field: equal with the same fields and values.
    struct cTwin : cRecord {
        int32_t m_Value = 7;
        int8_t m_Gap = 0;  // not registered: the twin's fields lie apart
        int16_t m_Triple[3] = {1, 2, 3};
        std::string m_Text = "abc";
        void DeclareFields(int) override {
            ClearFields();
            AddInt(&m_Value);
            AddShort(m_Triple, 3);
            AddString(&m_Text);
        }
    };
    cExample example;
    cTwin twin;
    EXPECT_EQ(RecordEquals(example, twin), 1);
    twin.m_Triple[2] = 4;
    EXPECT_EQ(RecordEquals(example, twin), 0);
    cVersioned other;
    EXPECT_EQ(RecordEquals(example, other), 0);
}

TEST_F(RecordTest, CopiesDesignateTheirOwnMembers) {
    cHolder a = MakeFullHolder();
    cHolder copy(a);
    cHolder assigned;
    assigned = a;
    cFieldList fields;
    copy.GetFields(fields, CurrentVersion);
    ASSERT_EQ(fields.m_Num.Size(), 1u);
    EXPECT_EQ(fields.m_Num.At(0).data, reinterpret_cast<unsigned char*>(&copy.m_Id));
    EXPECT_EQ(fields.m_Num.At(0).owner, &copy);
    copy.m_Id = 1;
    EXPECT_EQ(a.m_Id, 42);
    EXPECT_EQ(BodyBytes(assigned), BodyBytes(a));
}

// The fields are registered once per class and version and found again in every record of the
// class; a class that registers something outside itself is declared afresh each time.
int32_t g_OutsideValue = 0;
TEST_F(RecordTest, FieldsAreFoundInEachRecordOfAClass) {
    std::vector<cHolder> many(3, MakeFullHolder());
    for (int i = 0; i < 3; ++i) many[static_cast<size_t>(i)].m_Id = 100 + i;
    for (int i = 0; i < 3; ++i) {
        cFieldList fields;
        many[static_cast<size_t>(i)].GetFields(fields, CurrentVersion);
        ASSERT_EQ(fields.m_Num.Size(), 1u);
        EXPECT_EQ(fields.m_Num.At(0).data, reinterpret_cast<unsigned char*>(&many[static_cast<size_t>(i)].m_Id));
        EXPECT_EQ(BodyBytes(many[static_cast<size_t>(i)])[4], 100 + i);
    }
    struct cOutside : cRecord {
        int16_t m_Own = 0;
        void DeclareFields(int) override {
            ClearFields();
            AddShort(&m_Own);
            AddInt(&g_OutsideValue);
        }
    };
    cOutside a, b;
    a.m_Own = 1;
    b.m_Own = 2;
    g_OutsideValue = 7;
    EXPECT_EQ(BodyBytes(a), B().i32(2).raw({1, 0}).i32(7).i32(0).v);
    g_OutsideValue = 8;
    EXPECT_EQ(BodyBytes(b), B().i32(2).raw({2, 0}).i32(8).i32(0).v);
}

TEST_F(RecordTest, StripCRRemovesCarriageReturnsOnlyWhenEnabled) {
    cExample r;
    r.m_Text = "a\r\nb\r";
    Bytes body = BodyBytes(r);
    for (int strip : {0, 1}) {
        SetDataVersion(511, strip);
        cExample back;
        ASSERT_EQ(LoadDataImage(FileOf(511, body).data(), body.size() + 4, [&](cDataReader& f) { return back.Read(f); }), 1);
        EXPECT_EQ(back.m_Text, strip ? "a\nb" : "a\r\nb\r");
    }
    r.StripCR();
    EXPECT_EQ(r.m_Text, "a\nb");
}

}  // namespace
