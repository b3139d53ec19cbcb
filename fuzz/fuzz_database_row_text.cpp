// libFuzzer harness of the database pages' row texts and the preview table: any record values;
// never a crash or undefined behaviour, a sword row names its direction or "?", and the preview
// player fed the table never shows a control value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/core/anim_player.h"
#include "data/database_records.h"
#include "project_editors/database/logic/database_row_text.h"

namespace {

// Turns the input into record fields one after another and hands each filled record to its row
// function. The animation's frames are used twice, for row texts and for the table that a player
// loads and ticks. A failed Check traps, so libFuzzer keeps the input as a crash.
void Check(bool ok) {
    if (!ok) __builtin_trap();
}

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_p(data), m_end(data + size) {}
    bool More() const { return m_p < m_end; }
    uint8_t U8() { return m_p < m_end ? *m_p++ : 0; }
    // A first byte below 0xF0 gives -4 to 11: 0x17 is 23, 23 % 16 = 7, so 3. Higher bytes take
    // four more for a full-range value. Past the end U8 gives 0, so this gives -4.
    int32_t I32() {
        const uint8_t b = U8();
        if (b < 0xF0) return static_cast<int32_t>(b % 16) - 4;  // small values mostly
        return static_cast<int32_t>(static_cast<uint32_t>(U8()) | static_cast<uint32_t>(U8()) << 8 |
                                    static_cast<uint32_t>(U8()) << 16 | static_cast<uint32_t>(U8()) << 24);
    }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    std::string text;

    cEdSwordPos pos;
    pos.m_Direction = in.I32();
    pos.m_OffsetX = in.I32();
    pos.m_OffsetY = in.I32();
    pos.m_Width = in.I32();
    pos.m_Height = in.I32();
    pos.m_Time = in.I32();
    SwordPosRowText(&text, 0, &pos);
    const bool named = pos.m_Direction >= 0 && pos.m_Direction < 4;
    Check(named ? text.compare(0, SwordDirectionNames[pos.m_Direction].size(), SwordDirectionNames[pos.m_Direction]) == 0
                : text[0] == '?');

    cEdEffectFrame cell;
    cell.m_Cell = in.I32();
    cell.m_Time = in.I32();
    EffectFrameRowText(&text, 0, &cell);
    Check(!text.empty());

    cEdAnime anime;
    anime.m_Frames.Clear();
    // At most 7 frames; More() ends the list with the input, so short inputs also reach the empty
    // animation.
    for (int n = in.U8() % 8; n > 0 && in.More(); --n) {
        cEdAnimeFrame frame;
        frame.m_Frame = in.I32();
        frame.m_Time = in.I32();
        frame.m_bCommand = in.I32();
        AnimeFrameRowText(&text, 0, &frame);
        Check(!text.empty());
        anime.m_Frames.PushBack(frame);
    }
    AnimeSlotRowText(&text, 0, &anime);
    const AnimTable table = AnimPreviewTable(anime);
    Check(table.Empty() == anime.m_Frames.Empty());
    cAnimPlayer player;
    player.Load(table);
    // Frame numbers may be negative here, yet no tick may return a negative value, even from an
    // empty table.
    for (int i = 0; i < 64; ++i) {
        const int v = player.Tick();
        Check(v >= 0);
    }
    return 0;
}
