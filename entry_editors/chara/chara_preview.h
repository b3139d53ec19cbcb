// The 32 x 32 preview of a chara on its data pages: black, then the chara as the map draws it.
#pragma once

class cCtrlBitmap;
class cEdChara;

void DrawCharaPreview(cCtrlBitmap& preview, const cEdChara& chara);
