// The row texts of the database pages' inner lists and the preview table of an animation: pure
// functions of the records, built natively as well.
#pragma once

#include <string>

#include "common/core/anim_player.h"

class cEdAnime;
class cEdAnimeFrame;
class cEdSwordPos;
class cEdEffectFrame;

// A slot of a basic animation set: "%s ×%d" (slot name, number of frames).
void AnimeSlotRowText(std::string* text, int index, cEdAnime* slot);
// A frame of an animation: "実行 %d-%d" when it runs the command, else "%d-%d" (pattern number,
// display time).
void AnimeFrameRowText(std::string* text, int index, cEdAnimeFrame* frame);
// A sword position: "%s(%d,%d) 横%d 縦%d 時間%d" (direction name, offset x, offset y, width,
// height, display time); a direction outside the four names shows "?".
void SwordPosRowText(std::string* text, int index, cEdSwordPos* pos);
// An effect frame: "%d-%d" (cell number, display time).
void EffectFrameRowText(std::string* text, int index, cEdEffectFrame* frame);

// Longest display time a frame can have (1/10 s); a preview tick is 1/60 s.
constexpr int kAnimFrameTimeMax = 9999;
constexpr int kAnimTicksPerTenth = 6;

// The preview player's table of an animation: one step per frame (the pattern number, below 0
// taken as 0, for the display time x 6 ticks, times read from a file brought into 1..9999 first),
// then the loop back to the first step. An animation without frames gives an empty table.
AnimTable AnimPreviewTable(const cEdAnime& anime);
