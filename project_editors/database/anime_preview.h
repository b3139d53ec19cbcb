// The animation preview of the database window: the frames of one animation become the looping
// sequence of the shared preview player, and the sample graphic is drawn with the player's
// current value added to its frame. The anime set page, the anime page and the anime pattern
// dialog draw their 32 x 32 pictures this way.
#pragma once

#include "common/core/anim_player.h"
#include "project_editors/database/logic/database_row_text.h"

class cEdAnime;
class cCtrlBitmap;

// The preview pictures are one cell square.
constexpr int kPreviewSize = 32;
// The anime rows whose preview rises by the flying offset: "飛行" and "飛行移動".
constexpr int kFlyingSlot = 2;
constexpr int kFlyingMovingSlot = 3;

// Loads the animation's preview table (AnimPreviewTable) into the preview player (sequence 0,
// step 0, tick 0). Without frames the table is empty: the preview then shows its start frame and
// never moves.
void LoadAnimPreview(const cEdAnime& anime);

// Draws graphic `number` of graphic kind `kind` at `frame` into the picture (black first), as a
// default chara facing left with no state offsets and no mark, and shows it. Nothing while the
// picture has no window or no surface.
void DrawSampleCell(cCtrlBitmap& picture, int kind, int number, int frame);
// The preview player's value: 0 while it holds no sequence; with advance it moves one tick first.
int PreviewValue(int advance);
