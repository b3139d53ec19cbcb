// The placeholder art of the sample project: every graphics sheet the editor loads at start-up,
// drawn procedurally in the project palette, and the editor's toolbar strips.
//
// Sheet layouts (graphic number n of the 32 x 32 sheets lies at column n / 15, row n % 15):
//   bmp\Block.bmp          256 x 480  8 x 15 blocks; n = 0 is the empty block (black)
//   bmp\Character1..8.bmp  640 x 480  15 charas per sheet, one per 32-pixel row, 20 frames of
//                                     32 pixels each, drawn facing left (the editor mirrors
//                                     the sheet for the other facing); sheet 1 row 0 is the
//                                     empty graphic and stays transparent. Frames: 0 stand,
//                                     1-3 walk, 4 jump, 5 fall, 6-7 attack, 8 hurt, 9 crouch,
//                                     10-11 climb, 12-13 fly, 14 shoot, 15 cheer, 16 sleep,
//                                     17 invincible, 18 guard, 19 defeated
//   bmp\Item.bmp           512 x 480  15 per column, columns 64 apart: two frames per item
//   bmp\Item_Mini.bmp      256 x 240  the items at 16 x 16: columns 32 apart, rows 16, two
//                                     frames per item
//   bmp\Shot.bmp           128 x 480  16 x 16 shots, 30 per column, columns 32 apart: cell g at
//                                     ((g / 30) x 32, (g % 30) x 16), its second frame 16 to
//                                     the right
//   bmp\Mark.bmp           256 x 480  120 marks, numbered badges in the cell's top-left corner
//   bmp\WorldMapChip.bmp   160 x 96   world-map chips, 5 per row: 0..4 impassable (mountain,
//                                     sea, rock, forest, wall), 5..9 passable (grass, sand,
//                                     road, bridge, flowers), 10..14 more ground
//   bmp\WorldEvent.bmp     64 x 256   one row per event graphic: column 0 with a plate for the
//                                     world number, column 1 plain
//   bmp\Symbol.bmp         832 x 32   the pictures of the letters a .. z, 32 x 32 each, in order
//   bmp\Accessory.bmp      256 x 480  120 accessories (hats, crowns, glasses...) in 32 x 32
//                                     cells, drawn in the upper part of the cell
//   bmp\plt\Palette.bmp,   128 x 128  the palette as 16 x 16 swatches of 8 x 8 pixels, index i
//   bmp\plt\Palette2.bmp              at ((i % 16) x 8, (i / 16) x 8); both carry the project
//                                     palette as their colour table
// Index 0 is transparent in every masked sheet; blocks are drawn opaque.
#pragma once

#include "tools/sample_project/image.h"

namespace sample {

Canvas DrawPaletteSwatches();
Canvas DrawBlockSheet();
Canvas DrawCharaSheet(int sheet);  // 1..8
Canvas DrawItemSheet();
Canvas DrawItemMiniSheet();
Canvas DrawShotSheet();
Canvas DrawMarkSheet();
Canvas DrawWorldMapChipSheet();
Canvas DrawWorldEventSheet();
Canvas DrawSymbolSheet();
Canvas DrawAccessorySheet();

// Toolbar strips of 16 x 15 images side by side, on the button-face grey.
RgbImage DrawToolbarPalette();      // block, chara and item palette buttons
RgbImage DrawToolbarTestPlay();     // test play of the stage, of the whole game
RgbImage DrawToolbarPen();          // pen, line, rectangle, fill, entry edit
RgbImage DrawToolbarPaletteEdit();  // right click edits the entry, right click opens the menu
RgbImage DrawToolbarWorldPalette(); // map chips, events

}  // namespace sample
