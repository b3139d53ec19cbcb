/*
 * Formats rows for the inner lists of the database pages and turns an animation into steps for the
 * preview player. The functions only read the records and write to the given text or the returned
 * table.
 */
#include "project_editors/database/logic/database_row_text.h"

#include "common/core/str_format.h"
#include "data/database_records.h"

void AnimeSlotRowText(std::string* text, int, cEdAnime* slot) {
    // The cast matches the argument to %d, which expects an int.
    StrFormat(*text, "%s ×%d", slot->m_Name.c_str(), static_cast<int>(slot->m_Frames.Size()));
}

void AnimeFrameRowText(std::string* text, int, cEdAnimeFrame* frame) {
    if (frame->m_bCommand)
        StrFormat(*text, "実行 %d-%d", frame->m_Frame, frame->m_Time);
    else
        StrFormat(*text, "%d-%d", frame->m_Frame, frame->m_Time);
}

void SwordPosRowText(std::string* text, int, cEdSwordPos* pos) {
    const int d = pos->m_Direction;
    // Only the four directions have names; a damaged file's other values show "?" and are kept.
    const char* name = d >= 0 && d < 4 ? SwordDirectionNames[d].c_str() : "?";
    StrFormat(*text, "%s(%d,%d) 横%d 縦%d 時間%d", name, pos->m_OffsetX, pos->m_OffsetY, pos->m_Width, pos->m_Height,
              pos->m_Time);
}

void EffectFrameRowText(std::string* text, int, cEdEffectFrame* frame) {
    StrFormat(*text, "%d-%d", frame->m_Cell, frame->m_Time);
}

// Times are clamped before they are multiplied: 0 becomes 1 and gives 6 ticks, 3 gives 18, and
// 12000 becomes 9999 and gives 59994. The record itself keeps its values.
AnimTable AnimPreviewTable(const cEdAnime& anime) {
    AnimTable table;
    // Returning early keeps a table with nothing but a loop step from being built.
    if (anime.m_Frames.Empty()) return table;
    AnimSequence steps;
    for (const cEdAnimeFrame& frame : anime.m_Frames) {
        AnimStep step;
        // A pattern number below 0 would read as a control step of the player.
        step.value = frame.m_Frame < 0 ? 0 : frame.m_Frame;
        int time = frame.m_Time;
        if (time < 1) time = 1;
        if (time > kAnimFrameTimeMax) time = kAnimFrameTimeMax;
        step.duration = time * kAnimTicksPerTenth;
        steps.PushBack(step);
    }
    // Goes in after the last frame, so the player shows them all before starting again.
    AnimStep loop;
    loop.value = kAnimLoop;
    steps.PushBack(loop);
    table.PushBack(steps);
    return table;
}
