// Hand-built bodies of database records and table files, shared by the database tests and the
// fuzz seed writer.
#pragma once

#include <string>
#include <vector>

#include "tests/data/data_bytes.h"

inline Bytes FrameBody(int frame, int time, int command) {
    Bytes b;
    b.i32(3).i32(frame).i32(time).i32(command).i32(0);
    return b;
}

inline Bytes AnimeBody(int sampleNo, int sampleKind, int sampleStart, const std::string& name,
                       const std::vector<Bytes>& frames) {
    Bytes b;
    b.i32(3).i16(sampleNo).u8(sampleKind).i16(sampleStart).i32(1).str(name).i32(static_cast<int64_t>(frames.size()));
    for (const Bytes& f : frames) b.cat(f);
    return b;
}

inline Bytes SwordPosBody(int time, int flipX = 1, int flipY = 0) {
    Bytes b;
    b.i32(10).i32(0).i32(0).i32(flipX).i32(flipY);
    for (int i = 0; i < 5; ++i) b.i32(0);
    b.i32(time).i32(0);
    return b;
}

inline Bytes DefaultAnimeSetBody() {
    Bytes b;
    b.i32(3).i32(4).i32(8).i32(0).i32(1).str("").i32(4);
    for (const char* slot : {"立ち", "立ち移動", "飛行", "飛行移動"}) b.cat(AnimeBody(0, 1, 0, slot, {FrameBody(0, 1, 0)}));
    return b;
}
inline Bytes DefaultBmpCharaExcBody() { return Bytes().i32(3).i32(0).i32(0).i32(2).i32(2).str("").str(""); }
inline Bytes DefaultSwordTypeBody() { return Bytes().i32(1).i32(0).i32(3).str("").str("").str("").i32(1).cat(SwordPosBody(1)); }
inline Bytes DefaultEffectBody() { return Bytes().i32(4).i32(0).i32(32).i32(32).i32(0).i32(2).str("").str("").i32(0); }
inline Bytes EffectKindBody(int kind) {
    return Bytes().i32(2).i32(kind).i32(0).i32(0).i32(0).i32(0).i32(0).i32(1).str("");
}
inline Bytes DefaultFileEntryBody() { return Bytes().i32(1).i32(0).i32(2).str("").str(""); }

// The ten table files that the built-in defaults produce, in table order.
inline std::vector<Bytes> DefaultTableFiles() {
    auto file = [](const std::vector<Bytes>& entries) {
        Bytes b;
        b.i32(511).i32(static_cast<int64_t>(entries.size()));
        for (const Bytes& e : entries) b.cat(e);
        return b;
    };
    return {
        file({DefaultAnimeSetBody()}),
        file({AnimeBody(0, 1, 0, "なし", {FrameBody(0, 1, 0)}), AnimeBody(0, 1, 0, "アクションA", {FrameBody(0, 1, 0)})}),
        file({DefaultBmpCharaExcBody(), DefaultBmpCharaExcBody()}),
        file({DefaultSwordTypeBody()}),
        file({DefaultEffectBody(), DefaultEffectBody()}),
        file({EffectKindBody(0), EffectKindBody(1)}),  // entry 0 is "none": kind 0
        file({EffectKindBody(0), EffectKindBody(1)}),
        file({DefaultFileEntryBody(), DefaultFileEntryBody()}),
        file({DefaultFileEntryBody(), DefaultFileEntryBody()}),
        file({DefaultFileEntryBody(), DefaultFileEntryBody()}),
    };
}
