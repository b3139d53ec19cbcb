/*
 * Checks the path of a song from file bytes to play buffers: variable-length numbers, the merge of
 * a format 0 or 1 file into a single-track image, and the packing of that image into stream
 * records. Inputs and expected images are built byte by byte with the fixture helpers, so a test
 * compares whole byte strings. The build tests also read back the report log, which has to be
 * opened before the build that writes to it. The pack tests start at the first event of an image
 * and advance by the consumed count of each call, then decode the buffers into records to compare
 * them.
 */
#include "common/core/midi_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "common/core/report_log.h"
#include "tests/common/midi_fixture.h"

using namespace vxtest;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream f(path);  // text mode: the report log is a text file (CR LF on Windows)
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Builds the image of `file` with a fresh report log; returns the log's text.
std::string BuildLogged(const Bytes& file, Bytes& image, bool& ok) {
    // The same path serves each call, so ReportOpen has to start the log empty: the refusal test
    // compares the whole text with a single line. The log is read while still open, so a line must
    // have reached the file by the time the build returns.
    const std::string log = ::testing::TempDir() + "midi_report.txt";
    ReportOpen(log.c_str());
    ok = vx::BuildMidiImage(file.data(), file.size(), "song.mid", image);
    return ReadText(log);
}

// Each byte is widened before its shift: as a plain int, a top byte of 0x80, which long records
// have, would not fit after a shift by 24.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

struct Record {
    uint32_t delta, stream, event;
    Bytes longBytes;
    bool operator==(const Record& o) const {
        return delta == o.delta && stream == o.stream && event == o.event && longBytes == o.longBytes;
    }
};
// Lets a failed comparison print its records readably. It stands in the namespace of Record so
// that the test library finds it by argument lookup. The switch back to decimal is needed, or the
// byte count would come out in hex.
std::ostream& operator<<(std::ostream& os, const Record& r) {
    return os << "{" << r.delta << "," << r.stream << ",0x" << std::hex << r.event << std::dec << "," << r.longBytes.size()
              << "}";
}

// Walks the buffer by the size of each record: 12 bytes of delta, stream and event word, then the
// data of a long message. The size must end on a record boundary; a size of 0 gives an empty list.
std::vector<Record> Records(const uint8_t* buffer, size_t size) {
    std::vector<Record> out;
    size_t p = 0;
    while (p + 12 <= size) {
        Record r{Le32(buffer + p), Le32(buffer + p + 4), Le32(buffer + p + 8), {}};
        size_t next = p + 12;
        if (r.event & vx::kMevtLongMsg) {
            // The low 24 bits of a long event hold its true byte count, while the data takes up
            // the next multiple of four: 6 bytes occupy 8. The padding is kept in longBytes, so
            // expected records must list the zeros too.
            size_t n = r.event & 0xFFFFFF;
            r.longBytes.assign(buffer + p + 12, buffer + p + 12 + ((n + 3) & ~size_t(3)));
            next += (n + 3) & ~size_t(3);
        }
        out.push_back(r);
        p = next;
    }
    return out;
}

}  // namespace

TEST(MidiVarLen, EncodesAndDecodesEveryLength) {
    struct Case {
        uint32_t value;
        Bytes bytes;
    };
    // The values sit on both sides of each step in length, seven bits to a byte: 0x7F is the last
    // to fit one byte, and 0x80 is 1 * 128 + 0, hence 0x81 0x00.
    const Case cases[] = {
        {0x00, {0x00}},
        {0x40, {0x40}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x2000, {0xC0, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
        {0x200000, {0x81, 0x80, 0x80, 0x00}},
        {0x8000000, {0xC0, 0x80, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        unsigned char out[4] = {};
        int n = EncodeVarLen(out, c.value);
        ASSERT_EQ(n, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(Bytes(out, out + n), c.bytes);
        // A value that no case uses, so a decoder that leaves its output untouched is noticed.
        uint32_t back = 0xDEAD;
        EXPECT_EQ(DecodeVarLen(c.bytes.data(), &back, c.bytes.size()), n);
        EXPECT_EQ(back, c.value);
        // One byte short of the quantity: refused, not read past.
        EXPECT_EQ(DecodeVarLen(c.bytes.data(), &back, c.bytes.size() - 1), 0);
    }
    // Four bytes carry 28 bits, so 0x10000000 is the first value that does not fit. The filler
    // shows that a refusal leaves the first output byte alone.
    unsigned char out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(EncodeVarLen(out, 0x10000000), 0);
    EXPECT_EQ(out[0], 0xAA);
    const unsigned char endless[5] = {0x81, 0x82, 0x83, 0x84, 0x05};
    uint32_t v = 0;
    EXPECT_EQ(DecodeVarLen(endless, &v), 0);  // the fourth byte still continues
    EXPECT_EQ(DecodeVarLen(endless, &v, 5), 0);
}

// The image repeats the status bytes that the file leaves out: 0x60 0x3C 0x00 becomes 0x60 0x90
// 0x3C 0x00, and 0x10 0x06 becomes 0x10 0xC0 0x06.
TEST(MidiImage, FormatZeroWithRunningStatusExpanded) {
    Bytes image;
    bool ok = false;
    BuildLogged(SongFormat0(), image, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(image, SongFormat0Image());
}

TEST(MidiImage, FormatOneTracksMergeWithEqualTicksInTrackOrder) {
    const Bytes t0{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo at 0
                   0x83, 0x60, 0xFF, 0x06, 0x01, 'A',         // marker at 480
                   0x00, 0xFF, 0x2F, 0x00};                   // ends at 480
    // Deltas count from the previous event of the same track: 0x81 0x70 is 128 + 112 = 240, and
    // 0x83 0x60 is 3 * 128 + 96 = 480, which puts the note off at 720. The 0x81 after that second
    // delta is a status byte, not part of a length.
    const Bytes t1{0x81, 0x70, 0x91, 0x40, 0x50,              // note on at 240
                   0x83, 0x60, 0x81, 0x40, 0x00,              // note off at 720
                   0x00, 0xFF, 0x2F, 0x00};                   // ends at 720
    const Bytes t2{0x83, 0x60, 0x92, 0x30, 0x60,              // note on at 480, the marker's tick
                   0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,  // system exclusive at 480
                   0x00, 0xFF, 0x2F, 0x00};
    // Merging recomputes each delta from the previous event of any track: the marker, 480 after
    // the tempo in its own track, is now 240 after the note on. The three end events become one.
    const Bytes expected = Image(96, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 0
                                      0x81, 0x70, 0x91, 0x40, 0x50,              // 240
                                      0x81, 0x70, 0xFF, 0x06, 0x01, 'A',         // 480, track 0 first
                                      0x00, 0x92, 0x30, 0x60,                    // 480, track 2
                                      0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,
                                      0x81, 0x70, 0x81, 0x40, 0x00,              // 720
                                      0x00, 0xFF, 0x2F, 0x00});                  // the latest end
    struct Case {
        const char* name;
        Bytes file;
    };
    // All three files must give the same image. The track count in the header stays 3 with the
    // foreign chunks present, as it counts track chunks only.
    const Case cases[] = {
        {"three tracks", Smf(1, 3, 96, {Track(t0), Track(t1), Track(t2)})},
        {"unknown chunks are skipped",
         Smf(1, 3, 96, {Chunk("XFIH", {1, 2, 3}), Track(t0), Chunk("junk", {}), Track(t1), Track(t2)})},
        {"bytes after the end of track are skipped", Smf(1, 3, 96, {Track(t0), Track([&] {
                                                                        Bytes b = t1;
                                                                        // A complete note on behind the end event: were it
                                                                        // read, it would show up in the merged image.
                                                                        b.insert(b.end(), {0x00, 0x90, 1, 2});
                                                                        return b;
                                                                    }()),
                                                                    Track(t2)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes image;
        bool ok = false;
        BuildLogged(c.file, image, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(image, expected);
    }
}

TEST(MidiImage, TrackEndsAndLongDeltas) {
    // A track whose chunk ends without an end-of-track event ends there; a track chunk whose stored
    // length runs past the file is read to the end of the file.
    Bytes noEnd = Smf(0, 1, 480, {Track({0x00, 0x90, 0x3C, 0x40, 0x8F, 0xFF, 0xFF, 0x7F, 0x80, 0x3C, 0x00})});
    Bytes image;
    bool ok = false;
    BuildLogged(noEnd, image, ok);
    ASSERT_TRUE(ok);
    // The added end event has delta 0, so the song ends on the tick of its last event. The
    // four-byte delta, 0x1FFFFFF ticks, passes through unchanged.
    EXPECT_EQ(image, Image(480, {0x00, 0x90, 0x3C, 0x40, 0x8F, 0xFF, 0xFF, 0x7F, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}));

    Bytes longLength = SongFormat0();
    // The header takes 14 bytes and the chunk id 4, so the big-endian length lies at 18 to 21 and
    // this is its low byte: 23 becomes 127.
    longLength[21] = 0x7F;  // stored length far beyond the file
    BuildLogged(longLength, image, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(image, SongFormat0Image());
}

TEST(MidiImage, RefusesMalformedFilesWithALogLine) {
    const Bytes good = SongFormat0();
    // Overwrites bytes in place, so the size stays that of the good file and the patch must lie
    // inside it. Offsets 7, 9 and 11 are the low bytes of header length, format and track count;
    // 14 starts the track chunk's id.
    auto patched = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = good;
        size_t i = at;
        for (uint8_t v : bytes) b[i++] = v;
        return b;
    };
    struct Case {
        const char* name;
        Bytes file;
        const char* line;
    };
    // Most cases break one thing only. In the case of time beyond a delta, both deltas are valid
    // alone, but 0x0FFFFFFF + 1 puts the second event at 0x10000000, more than four bytes can
    // express. In the broken second track, the length byte 0x85 asks for another byte that the
    // chunk does not have.
    const Case cases[] = {
        {"not a MIDI file", patched(0, {'R', 'I', 'F', 'F'}), "Midi song.mid Init 標準MIDIでない(4)\n"},
        {"empty", {}, "Midi song.mid Init 標準MIDIでない(4)\n"},
        {"header length 8", patched(7, {8}), "Midi song.mid Init 標準MIDIでない(6)\n"},
        {"header cut short", Bytes(good.begin(), good.begin() + 10), "Midi song.mid Init 標準MIDIでない(6)\n"},
        {"format 2", patched(9, {2}), "Midi song.mid Init 対応フォーマットが2でない\n"},
        {"format 3", patched(9, {3}), "Midi song.mid Init 対応フォーマットが0または1でない\n"},
        {"no track", patched(11, {0}), "Midi song.mid Init 標準MIDIでない(4)\n"},
        {"fewer tracks than the header says", patched(11, {2}), "Midi song.mid Init 標準MIDIでない(4)\n"},
        {"no track chunk at all", patched(14, {'X', 'T', 'r', 'k'}), "Midi song.mid Init 標準MIDIでない(4)\n"},
        {"data byte without a status", Smf(0, 1, 480, {Track({0x00, 0x3C, 0x40})}),
         "Midi song.mid Init 標準MIDIでない(4)\n"},
        {"event cut by the chunk", Smf(0, 1, 480, {Track({0x00, 0x90, 0x3C})}),
         "Midi song.mid Init 標準MIDIでない(4)\n"},
        {"meta length past the chunk", Smf(0, 1, 480, {Track({0x00, 0xFF, 0x01, 0x7F, 'a'})}),
         "Midi song.mid Init 標準MIDIでない(4)\n"},
        {"delta of five bytes", Smf(0, 1, 480, {Track({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 1, 2})}),
         "Midi song.mid Init 標準MIDIでない(4)\n"},
        {"time beyond what a delta can carry",
         Smf(0, 1, 480, {Track({0xFF, 0xFF, 0xFF, 0x7F, 0x90, 1, 2, 0x01, 0x90, 1, 2})}),
         "Midi song.mid Init 標準MIDIでない(4)\n"},
        {"second track broken", Smf(1, 2, 480, {Track({0x00, 0xFF, 0x2F, 0x00}), Track({0x00, 0xF0, 0x85})}),
         "Midi song.mid Init 標準MIDIでない(4)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts filled, and ok starts true, so the checks prove that a refusal empties the image
        // and reports failure rather than leaving both as they were.
        Bytes image{1, 2, 3};
        bool ok = true;
        std::string log = BuildLogged(c.file, image, ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(log, c.line);
    }
    // Every cut of a good file is read without going past its end.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        // Each part is a vector of exactly the cut size, so a memory checker can see a read past
        // its end. The result is left unchecked, because a cut between two events may still build.
        Bytes part(good.begin(), good.begin() + static_cast<long>(cut));
        Bytes image;
        vx::BuildMidiImage(part.data(), part.size(), "cut", image);
    }
}

TEST(MidiImage, LoadLogsAFileThatCannotBeOpened) {
    const std::string log = ::testing::TempDir() + "midi_report_load.txt";
    ReportOpen(log.c_str());
    Bytes image;
    std::string missing = ::testing::TempDir() + "no_such_song.mid";
    EXPECT_FALSE(vx::LoadMidiImage(missing.c_str(), image));
    EXPECT_EQ(ReadText(log), "Midi " + missing + " Create ファイルが開けません\n");

    std::string path = ::testing::TempDir() + "song0.mid";
    {
        Bytes f = SongFormat0();
        // Binary mode keeps Windows from altering line feed bytes. The stream is a temporary, so
        // the file is flushed and closed at the end of this statement, before it is loaded.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), static_cast<long>(f.size()));
    }
    EXPECT_TRUE(vx::LoadMidiImage(path.c_str(), image));
    EXPECT_EQ(image, SongFormat0Image());
    std::remove(path.c_str());
}

TEST(MidiPack, PacksShortTempoLongAndEndEvents) {
    const Bytes image = Image(96, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,         // tempo
                                   0x10, 0x90, 0x3C, 0x40,                           // note on
                                   0x20, 0xFF, 0x06, 0x01, 'A',                      // marker: not packed
                                   0x05, 0xC1, 0x07,                                 // program change
                                   0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,   // system exclusive
                                   0x30, 0xFF, 0x2F, 0x00});
    uint8_t buffer[24000];
    vx::MidiPackResult r = vx::PackMidiEvents(image.data(), image.size(), vx::kMidiFirstEvent, buffer, sizeof buffer);
    EXPECT_TRUE(r.endOfTrack);
    // The consumed count is relative to the start position passed in, not to the start of the
    // image.
    EXPECT_EQ(r.consumed, image.size() - vx::kMidiFirstEvent);
    // A short event word holds the status in its lowest byte and the data above it: 0x90 0x3C 0x40
    // becomes 0x00403C90. The tempo's three bytes, 0x07A120, sit under a type byte of 0x01. The
    // exclusive message loses its length byte but keeps 0xF0, giving 6 bytes and two of padding.
    // The marker yields no record, so 0x20 + 0x05 = 0x25 falls to the program change.
    const std::vector<Record> expected = {
        {0x00, 0, 0x0107A120, {}},
        {0x10, 0, 0x00403C90, {}},
        {0x25, 0, 0x000007C1, {}},  // the marker's delta is carried over
        {0x00, 0, 0x80000006, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0, 0}},
        {0x30, 0, 0x40002FFF, {}},
    };
    ASSERT_EQ(r.packed, 12u * 5 + 8);
    EXPECT_EQ(Records(buffer, r.packed), expected);
}

TEST(MidiPack, FullBufferEndsWithACallbackAndTheNextGoesOn) {
    const Bytes image = SongFormat0Image();
    struct Case {
        size_t bufferSize;
        std::vector<size_t> perBuffer;  // records per buffer
    };
    // A short record takes 12 bytes: 36 holds three exactly, 30 holds two with 6 bytes left
    // unused, and 12 holds one. Each row adds up to the song's six events.
    const Case cases[] = {{24000, {6}}, {36, {3, 3}}, {30, {2, 2, 2}}, {12, {1, 1, 1, 1, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bufferSize);
        size_t pos = vx::kMidiFirstEvent;
        std::vector<Record> all;
        for (size_t n : c.perBuffer) {
            std::vector<uint8_t> buffer(c.bufferSize);
            vx::MidiPackResult r = vx::PackMidiEvents(image.data(), image.size(), pos, buffer.data(), buffer.size());
            std::vector<Record> recs = Records(buffer.data(), r.packed);
            ASSERT_EQ(recs.size(), n);
            // The callback flag marks the last record of each buffer and no earlier one, wherever
            // the buffer size happens to split the song.
            EXPECT_TRUE(recs.back().event & vx::kMevtCallback);
            for (size_t i = 0; i + 1 < recs.size(); ++i) EXPECT_FALSE(recs[i].event & vx::kMevtCallback);
            all.insert(all.end(), recs.begin(), recs.end());
            pos += r.consumed;
        }
        EXPECT_EQ(pos, image.size());
        ASSERT_EQ(all.size(), 6u);
        EXPECT_EQ(all[2].delta, 0x60u);
        // Masked because this record closes the first 36-byte buffer and carries the callback flag
        // there, but not in the 24000-byte one. The end event below needs no mask, as it comes
        // last in every row.
        EXPECT_EQ(all[2].event & 0xFFFFFF, 0x003C90u);
        EXPECT_EQ(all[5].event, 0x40002FFFu);
        // At the end of the image there is nothing left to pack, so even a null buffer of size 0
        // is accepted.
        vx::MidiPackResult done = vx::PackMidiEvents(image.data(), image.size(), pos, nullptr, 0);
        EXPECT_EQ(done.packed, 0u);
    }
}

TEST(MidiPack, AMessageLargerThanABufferIsPassedOver) {
    Bytes events{0x00, 0x90, 0x3C, 0x40, 0x07, 0xF0, 0x20};
    // With its 0xF0 the message is 33 bytes, padded to 36; with the 12 bytes before it, it needs
    // 48, twice the whole buffer.
    events.insert(events.end(), 0x20, 0x11);
    events.insert(events.end(), {0x01, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00});
    const Bytes image = Image(96, events);
    uint8_t buffer[24];
    size_t pos = vx::kMidiFirstEvent;
    std::vector<Record> all;
    // The limit of four calls, with the check that each consumes something, makes a packer stuck
    // on the large message fail instead of looping forever.
    for (int i = 0; i < 4 && pos < image.size(); ++i) {
        vx::MidiPackResult r = vx::PackMidiEvents(image.data(), image.size(), pos, buffer, sizeof buffer);
        ASSERT_GT(r.consumed, 0u);
        std::vector<Record> recs = Records(buffer, r.packed);
        all.insert(all.end(), recs.begin(), recs.end());
        pos += r.consumed;
    }
    EXPECT_EQ(pos, image.size());
    ASSERT_EQ(all.size(), 3u);
    // 0x07 from the skipped message plus the note off's own 0x01, so later events keep their time.
    EXPECT_EQ(all[1].delta, 0x08u);  // the skipped message's delta is kept
    EXPECT_EQ(all[1].event & 0xFFFFFF, 0x003C80u);
}
