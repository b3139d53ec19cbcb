#include "common/core/midi_file.h"

#include <algorithm>
#include <cstring>

#include "common/core/file_bytes.h"
#include "common/core/report_log.h"

int DecodeVarLen(const unsigned char* bytes, uint32_t* value, size_t available) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        if (static_cast<size_t>(i) >= available || !bytes) return 0;
        v = (v << 7) | (bytes[i] & 0x7F);
        if (!(bytes[i] & 0x80)) {
            if (value) *value = v;
            return i + 1;
        }
    }
    return 0;
}

int EncodeVarLen(unsigned char* out, uint32_t value) {
    int count;
    if (value < 0x80) count = 1;
    else if (value < 0x4000) count = 2;
    else if (value < 0x200000) count = 3;
    else if (value <= 0x0FFFFFFF) count = 4;
    else return 0;
    for (int i = 0; i < count; ++i) {
        unsigned char b = static_cast<unsigned char>((value >> (7 * (count - 1 - i))) & 0x7F);
        if (i != count - 1) b |= 0x80;
        out[i] = b;
    }
    return count;
}

namespace vx {

namespace {

uint32_t BE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t BE16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }

const char* Safe(const char* name) { return name ? name : ""; }

// One event of a track: its absolute time, its status (running status expanded) and the bytes
// that follow the status in the file.
struct Event {
    uint32_t time;
    uint32_t track;
    uint8_t status;
    size_t offset;  // into the file; ignored for the appended end of track
    size_t length;
    bool endOfTrack;
};

constexpr uint32_t kMaxTime = 0x0FFFFFFF;  // the largest time a delta can carry

// The byte count after the status of the event at data[pos] (pos just past the status).
// False when the event runs past `end`.
bool EventLength(const uint8_t* data, size_t pos, size_t end, uint8_t status, size_t& length) {
    if (status >= 0xC0 && status <= 0xDF) {
        length = 1;
    } else if (status == 0xF0 || status == 0xF7) {
        uint32_t n = 0;
        int used = DecodeVarLen(data + pos, &n, end - pos);
        if (!used) return false;
        length = static_cast<size_t>(used) + n;
    } else if (status == 0xFF) {
        if (pos >= end) return false;
        uint32_t n = 0;
        int used = DecodeVarLen(data + pos + 1, &n, end - pos - 1);
        if (!used) return false;
        length = 1 + static_cast<size_t>(used) + n;
    } else {
        length = 2;
    }
    return length <= end - pos;
}

// Reads one track chunk's events [pos, end). False when the data is malformed.
bool ReadTrack(const uint8_t* data, size_t pos, size_t end, uint32_t track, std::vector<Event>& events,
               uint32_t& endTime) {
    uint64_t time = 0;
    uint8_t running = 0;
    while (pos < end) {
        uint32_t delta = 0;
        int used = DecodeVarLen(data + pos, &delta, end - pos);
        if (!used) return false;
        pos += static_cast<size_t>(used);
        time += delta;
        if (time > kMaxTime) return false;
        if (pos >= end) return false;
        uint8_t status = data[pos];
        if (status & 0x80) {
            running = status;
            ++pos;
        } else if (running == 0) {
            return false;  // a data byte with no status to run on
        }
        status = running;
        size_t length = 0;
        if (!EventLength(data, pos, end, status, length)) return false;
        if (status == 0xFF && data[pos] == 0x2F) {
            endTime = static_cast<uint32_t>(time);
            return true;
        }
        events.push_back(Event{static_cast<uint32_t>(time), track, status, pos, length, false});
        pos += length;
    }
    // A chunk that ends on an event boundary without an end-of-track event ends there.
    endTime = static_cast<uint32_t>(time);
    return true;
}

}  // namespace

bool BuildMidiImage(const uint8_t* data, size_t size, const char* name, std::vector<uint8_t>& image) {
    image.clear();
    const char* n = Safe(name);
    if (!data || size < 4 || std::memcmp(data, "MThd", 4) != 0) {
        ReportTracePrintf("Midi %s Init 標準MIDIでない(4)", n);
        return false;
    }
    if (size < 14 || BE32(data + 4) != 6) {
        ReportTracePrintf("Midi %s Init 標準MIDIでない(6)", n);
        return false;
    }
    const uint32_t format = BE16(data + 8);
    if (format == 2) {
        ReportTracePrintf("Midi %s Init 対応フォーマットが2でない", n);
        return false;
    }
    if (format > 2) {
        ReportTracePrintf("Midi %s Init 対応フォーマットが0または1でない", n);
        return false;
    }
    const uint32_t trackCount = BE16(data + 10);
    const uint8_t division[2] = {data[12], data[13]};

    // Walk the chunks after the header: track chunks are read, any other chunk is skipped.
    std::vector<Event> events;
    uint32_t found = 0;
    uint32_t endTime = 0;
    size_t pos = 14;
    while (found < trackCount) {
        if (size - pos < 8) break;
        const uint32_t length = BE32(data + pos + 4);
        const bool isTrack = std::memcmp(data + pos, "MTrk", 4) == 0;
        const size_t body = pos + 8;
        if (!isTrack) {
            if (length > size - body) break;
            pos = body + length;
            continue;
        }
        // A track chunk whose stored length runs past the file is read up to the file's end.
        const size_t end = length > size - body ? size : body + length;
        uint32_t trackEnd = 0;
        if (!ReadTrack(data, body, end, found, events, trackEnd)) {
            ReportTracePrintf("Midi %s Init 標準MIDIでない(4)", n);
            return false;
        }
        endTime = std::max(endTime, trackEnd);
        ++found;
        pos = end;
    }
    if (found == 0 || found < trackCount) {
        ReportTracePrintf("Midi %s Init 標準MIDIでない(4)", n);
        return false;
    }

    // The single end of track, at the latest end time, belongs to the last track; a stable sort
    // by time and then track merges the time-ordered tracks with ties going to the lowest track.
    events.push_back(Event{endTime, found - 1, 0xFF, 0, 2, true});
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        if (a.time != b.time) return a.time < b.time;
        return a.track < b.track;
    });

    std::vector<uint8_t> out;
    out.reserve(22 + events.size() * 4);
    const uint8_t head[14] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, division[0], division[1]};
    out.insert(out.end(), head, head + 14);
    const uint8_t track[8] = {'M', 'T', 'r', 'k', 0, 0, 0, 0};
    out.insert(out.end(), track, track + 8);
    static const uint8_t kEnd[2] = {0x2F, 0x00};
    uint32_t previous = 0;
    for (const Event& e : events) {
        unsigned char vlq[4];
        int used = EncodeVarLen(vlq, e.time - previous);
        previous = e.time;
        out.insert(out.end(), vlq, vlq + used);
        out.push_back(e.status);
        const uint8_t* bytes = e.endOfTrack ? kEnd : data + e.offset;
        out.insert(out.end(), bytes, bytes + e.length);
    }
    const size_t length = out.size() - kMidiFirstEvent;
    if (length > 0xFFFFFFFFu) {
        ReportTracePrintf("Midi %s Init 標準MIDIでない(4)", n);
        return false;
    }
    out[18] = static_cast<uint8_t>(length >> 24);
    out[19] = static_cast<uint8_t>(length >> 16);
    out[20] = static_cast<uint8_t>(length >> 8);
    out[21] = static_cast<uint8_t>(length);
    image.swap(out);
    return true;
}

bool LoadMidiImage(const char* path, std::vector<uint8_t>& image) {
    image.clear();
    std::vector<uint8_t> file;
    if (!ReadWholeFile(path, file, kMidiMaxFileBytes)) {
        ReportTracePrintf("Midi %s Create ファイルが開けません", Safe(path));
        return false;
    }
    return BuildMidiImage(file.data(), file.size(), path, image);
}

namespace {

void Put32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

MidiPackResult PackMidiEvents(const uint8_t* image, size_t imageSize, size_t position, uint8_t* buffer,
                              size_t bufferSize) {
    MidiPackResult r;
    if (!image || !buffer || position >= imageSize) return r;
    size_t pos = position;
    size_t last = SIZE_MAX;  // offset of the last packed record
    uint32_t carried = 0;    // delta times of events that were not packed
    while (pos < imageSize) {
        uint32_t delta = 0;
        int used = DecodeVarLen(image + pos, &delta, imageSize - pos);
        size_t p = pos + static_cast<size_t>(used);
        if (!used || p >= imageSize) {
            pos = imageSize;  // a damaged tail: nothing more to play
            break;
        }
        const uint8_t status = image[p++];
        size_t length = 0;
        if (!EventLength(image, p, imageSize, status, length)) {
            pos = imageSize;
            break;
        }
        const uint8_t* d = image + p;
        const size_t next = p + length;
        const uint32_t time = carried + delta;

        uint32_t event = 0;
        size_t longBytes = 0;  // message bytes of a long event
        bool pack = true;
        bool end = false;
        if (status == 0xFF) {
            uint32_t metaLength = 0;
            int n = DecodeVarLen(d + 1, &metaLength, length - 1);
            const uint8_t* body = d + 1 + n;
            if (d[0] == 0x2F) {
                event = kMidiEndOfTrackEvent | kMevtCallback;
                end = true;
            } else if (d[0] == 0x51 && metaLength == 3) {
                event = kMevtTempo | (uint32_t(body[0]) << 16) | (uint32_t(body[1]) << 8) | body[2];
            } else {
                pack = false;
            }
        } else if (status == 0xF0 || status == 0xF7) {
            uint32_t dataLength = 0;
            int n = DecodeVarLen(d, &dataLength, length);
            longBytes = 1 + dataLength;
            event = kMevtLongMsg | static_cast<uint32_t>(longBytes);
            d += n;
        } else {
            event = kMevtShortMsg | status | (uint32_t(d[0]) << 8);
            if (length == 2) event |= uint32_t(d[1]) << 16;
        }

        if (!pack) {
            carried = time;
            pos = next;
            continue;
        }
        const size_t record = 12 + ((longBytes + 3) & ~size_t(3));
        if (record > bufferSize - r.packed) {
            if (r.packed == 0) {
                // Larger than a whole buffer: it can never be sent, so it is passed over.
                carried = time;
                pos = next;
                continue;
            }
            break;
        }
        uint8_t* out = buffer + r.packed;
        Put32(out, time);
        Put32(out + 4, 0);
        Put32(out + 8, event);
        if (longBytes) {
            std::memset(out + 12, 0, record - 12);
            out[12] = status;
            std::memcpy(out + 13, d, longBytes - 1);
        }
        last = r.packed;
        r.packed += record;
        carried = 0;
        pos = next;
        if (end) {
            r.endOfTrack = true;
            break;
        }
    }
    if (last != SIZE_MAX) Put32(buffer + last + 8, Get32(buffer + last + 8) | kMevtCallback);
    r.consumed = pos - position;
    return r;
}

}  // namespace vx
