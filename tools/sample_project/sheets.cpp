/*
 * Paints the sample project's picture sheets and toolbar strips from rectangles, ellipses,
 * triangles and lines, with no source images. A sheet function walks its grid of cells, turns the
 * graphic number into a design and a colour variant, lets a design painter draw into a small
 * transparent canvas, and copies that canvas to its place. Painters name plain RGB colours; the
 * Paint function they receive recolours them for the variant and then turns them into palette
 * indexes with Ix. Index 0 passed straight to a fill cuts a piece away again, so shapes depend on
 * paint order and on kTransparent being 0. The toolbar strips skip the palette and draw RGB
 * directly. Scatter patterns are computed from the cell number instead of random values, so
 * repeated runs paint the same picture and the generator can recognise its own files by their
 * hash.
 */
#include "tools/sample_project/sheets.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "tools/sample_project/palette.h"

namespace sample {

namespace {

const Rgb kWhiteRgb{255, 255, 255};
const Rgb kBlackRgb{0, 0, 0};

// Colour schemes that turn one design into the eight variants of a sheet's columns.
Rgb SchemeColour(Rgb c, int scheme) {
    // The scheme is the column of the block sheet. Scheme 0 takes the default branch and keeps the
    // design's own colours; the others mix towards a tone instead of replacing the colour, so the
    // light and dark parts of a design stay apart.
    switch (scheme) {
        case 1: return Mix(c, kWhiteRgb, 45);                         // snow
        case 2: return Mix(Shade(c, 55), Rgb(40, 40, 140), 25);        // night
        case 3: return Mix(c, Rgb(230, 190, 110), 45);                 // desert
        case 4: return Mix(c, Rgb(220, 60, 20), 45);                   // fire
        case 5: return Mix(c, Rgb(120, 200, 255), 45);                 // ice
        case 6: {                                                      // castle grey
            // The weights add up to 10, so the grey stays within the range of the channels: white
            // gives 2550 / 10 = 255, and the grass colour (64, 184, 64) gives (192 + 920 + 128) /
            // 10 = 124.
            int v = (c.r * 3 + c.g * 5 + c.b * 2) / 10;
            return Mix(c, Rgb(v, v, v), 80);
        }
        case 7: return Mix(c, Rgb(255, 120, 200), 40);                 // candy
        default: return c;
    }
}

// Tints of the item, shot and accessory variants.
Rgb TintColour(Rgb c, int tint) {
    // The index is the tint number. Tints 0 and 1 return before the lookup, so the mixed tints
    // start at entry 2, the blue one. A change in the number of entries must go along with the
    // modulus below.
    static const Rgb kTints[] = {Rgb(255, 255, 255), Rgb(200, 200, 215), Rgb(60, 110, 255), Rgb(240, 50, 50),
                                 Rgb(50, 200, 70),   Rgb(170, 70, 230),  Rgb(60, 60, 60),   Rgb(255, 170, 210),
                                 Rgb(255, 150, 30),  Rgb(40, 210, 220),  Rgb(250, 230, 60), Rgb(140, 90, 50)};
    // Keeps the index inside the twelve entries. A negative tint would stay negative here, so
    // callers must pass zero or more, as the sheet functions do with their column numbers.
    tint %= 12;
    if (tint == 0) return c;
    if (tint == 1) {  // silver: grey and light
        // The colour is reduced to its brightness first, with the same weights as the castle grey,
        // so that silver items lose their hue completely before they are lightened.
        int v = (c.r * 3 + c.g * 5 + c.b * 2) / 10;
        return Mix(Rgb(v, v, v), kWhiteRgb, 25);
    }
    return Mix(c, kTints[tint], 50);
}

using Paint = std::function<uint8_t(Rgb)>;

// ---------------------------------------------------------------------------------------------
// Blocks

void DrawBevel(Canvas& cv, const Paint& P, Rgb face) {
    // The face goes down first and the edges over it. The dark bottom and right edges come last
    // and win the shared corners, so the 2 x 2 squares at the top right and bottom left end up
    // dark and the light seems to come from the top left.
    cv.FillRect(0, 0, 32, 32, P(face));
    cv.FillRect(0, 0, 32, 2, P(Mix(face, kWhiteRgb, 45)));
    cv.FillRect(0, 0, 2, 32, P(Mix(face, kWhiteRgb, 30)));
    cv.FillRect(0, 30, 32, 2, P(Shade(face, 55)));
    cv.FillRect(30, 0, 2, 32, P(Shade(face, 65)));
}

void DrawBlock(Canvas& cv, int design, const Paint& P, int seed) {
    // The design is the row of the sheet and the seed is the graphic number. The seed moves specks
    // and streaks about, so the same design does not repeat its pattern exactly from column to
    // column. Designs 0 to 14 cover the whole 32 x 32 cell, which is why the block sheet needs no
    // outline.
    const Rgb dirt(150, 96, 48), dirtDark(104, 64, 30), grass(64, 184, 64), grassLight(136, 224, 96);
    switch (design) {
        case 0: {  // plain panel with a bevel
            DrawBevel(cv, P, Rgb(120, 140, 200));
            cv.FrameRect(6, 6, 20, 20, P(Rgb(80, 96, 150)));
            break;
        }
        case 1:  // grass-topped ground
        case 2: {  // soil
            cv.FillRect(0, 0, 32, 32, P(dirt));
            for (int i = 0; i < 14; ++i) {
                // The modulus of 30 leaves room for a speck two pixels wide. Below grass the rows
                // start at 10 so the grass band does not hide them. For graphic 1 (seed 1) the
                // first speck lands at x = 7, y = 10 + 1 = 11, the second at x = 20, y = 10 + 12 =
                // 22.
                int x = (seed * 7 + i * 13) % 30, y = (design == 1 ? 10 : 2) + (i * 11 + seed) % 20;
                cv.FillRect(x, y, 2, 2, P(dirtDark));
            }
            if (design == 1) {
                cv.FillRect(0, 0, 32, 9, P(grass));
                cv.FillRect(0, 0, 32, 3, P(grassLight));
                // Blades hang from the grass band every four pixels, alternately 2 and 4 pixels
                // long: x = 0 gives 2 + 0, x = 4 gives 2 + 1 * 2. They are drawn after the specks,
                // so they cover those they meet.
                for (int x = 0; x < 32; x += 4) cv.FillRect(x, 9, 2, 2 + (x / 4) % 2 * 2, P(grass));
            }
            break;
        }
        case 3: {  // bricks
            const Rgb brick(184, 72, 40), mortar(220, 200, 170);
            cv.FillRect(0, 0, 32, 32, P(mortar));
            for (int row = 0; row < 4; ++row) {
                // Odd rows shift by half a brick. Starting at -16 + 8 = -8 puts the right half of
                // a brick at the left edge, and the brick at x = 24 leaves its left half at the
                // right edge, so neighbouring blocks join into whole bricks. The canvas has to
                // drop the parts that lie outside.
                int off = (row % 2) ? 8 : 0;
                for (int x = -16 + off; x < 32; x += 16) {
                    // Bricks of 14 x 6 in steps of 16 x 8 leave one pixel of mortar on every side,
                    // which makes joints two pixels wide where bricks meet.
                    cv.FillRect(x + 1, row * 8 + 1, 14, 6, P(brick));
                    cv.FillRect(x + 1, row * 8 + 1, 14, 1, P(Mix(brick, kWhiteRgb, 35)));
                }
            }
            break;
        }
        case 4: {  // stone block
            DrawBevel(cv, P, Rgb(150, 150, 160));
            cv.Line(8, 10, 14, 16, P(Rgb(100, 100, 110)));
            cv.Line(14, 16, 12, 24, P(Rgb(100, 100, 110)));
            break;
        }
        case 5: {  // bonus block
            DrawBevel(cv, P, Rgb(240, 184, 40));
            // The dark copy, one pixel to the right and down, must come before the white one to
            // act as its shadow.
            cv.Text(10, 7, "?", P(Rgb(120, 60, 10)), 4);
            cv.Text(9, 6, "?", P(kWhiteRgb), 4);
            cv.FillRect(3, 3, 2, 2, P(Rgb(120, 60, 10)));
            cv.FillRect(27, 3, 2, 2, P(Rgb(120, 60, 10)));
            cv.FillRect(3, 27, 2, 2, P(Rgb(120, 60, 10)));
            cv.FillRect(27, 27, 2, 2, P(Rgb(120, 60, 10)));
            break;
        }
        case 6: {  // wooden crate
            const Rgb wood(196, 140, 72), dark(120, 80, 36);
            cv.FillRect(0, 0, 32, 32, P(wood));
            for (int y = 0; y < 32; y += 8) cv.FillRect(0, y, 32, 1, P(dark));
            cv.FrameRect(0, 0, 32, 32, P(dark));
            cv.FrameRect(1, 1, 30, 30, P(dark));
            cv.Line(2, 2, 29, 29, P(dark));
            // A second line one pixel lower gives the brace its thickness.
            cv.Line(2, 3, 28, 29, P(dark));
            break;
        }
        case 7: {  // ice
            DrawBevel(cv, P, Rgb(150, 210, 250));
            cv.Line(6, 24, 14, 8, P(kWhiteRgb));
            cv.Line(10, 26, 20, 6, P(kWhiteRgb));
            break;
        }
        case 8:  // water surface
        case 9: {  // deep water
            const Rgb water(40, 100, 220), deep(24, 64, 170);
            cv.FillRect(0, 0, 32, 32, P(design == 8 ? water : deep));
            if (design == 8) {
                cv.FillRect(0, 0, 32, 6, P(Rgb(0, 0, 0)));
                for (int x = 0; x < 32; ++x) {
                    // The wave has a period of 16 pixels, so two fit into the cell and the crest
                    // meets the next block without a step. It swings between rows 4 and 8: x = 4
                    // gives 6 + 2 = 8, x = 12 gives 6 - 2 = 4. Everything above the crest becomes
                    // dark background, the crest itself white, with a pale row under it.
                    int y = 6 + static_cast<int>(std::lround(2 * std::sin(x * 3.14159 / 8)));
                    cv.FillRect(x, 0, 1, y, P(Rgb(20, 20, 60)));
                    cv.Set(x, y, P(kWhiteRgb));
                    cv.Set(x, y + 1, P(Rgb(160, 210, 255)));
                }
            }
            // Ripples are six pixels wide, so a start below 26 keeps them inside the cell. They
            // lie on rows 12, 17, 22 and 27, clear of the wave, and are shared by both kinds of
            // water.
            for (int i = 0; i < 4; ++i) cv.FillRect((i * 9 + seed) % 26, 12 + i * 5, 6, 1, P(Mix(water, kWhiteRgb, 40)));
            break;
        }
        case 10: {  // lava
            cv.FillRect(0, 0, 32, 32, P(Rgb(220, 60, 16)));
            for (int i = 0; i < 6; ++i) {
                // A start of at most 27 lets a blob 5 pixels wide and 4 high still fit into the
                // cell. The bright top edge is painted after the blobs so that they cannot break
                // it.
                int x = (i * 11 + seed * 3) % 28, y = (i * 7 + seed) % 28;
                cv.FillEllipse(x, y, 5, 4, P(Rgb(255, 200, 40)));
            }
            cv.FillRect(0, 0, 32, 2, P(Rgb(255, 160, 40)));
            break;
        }
        case 11: {  // sand
            cv.FillRect(0, 0, 32, 32, P(Rgb(232, 208, 140)));
            // Because 17 shares no factor with 32, the 18 grains fall into 18 different columns
            // and never on top of each other, whatever the seed is.
            for (int i = 0; i < 18; ++i) cv.Set((i * 17 + seed) % 32, (i * 23 + seed * 5) % 32, P(Rgb(180, 150, 90)));
            for (int x = 0; x < 32; x += 8) cv.Line(x, 20, x + 6, 18, P(Rgb(200, 176, 110)));
            break;
        }
        case 12: {  // metal plate
            DrawBevel(cv, P, Rgb(120, 130, 140));
            const int rivets[4][2] = {{5, 5}, {25, 5}, {5, 25}, {25, 25}};
            for (const auto& r : rivets) {
                cv.FillEllipse(r[0], r[1], 3, 3, P(Rgb(200, 210, 220)));
                // The pixel at + 2 is the lower right corner of the 3 x 3 rivet, its shaded side.
                cv.Set(r[0] + 2, r[1] + 2, P(Rgb(60, 60, 70)));
            }
            break;
        }
        case 13: {  // spikes on a base
            cv.FillRect(0, 0, 32, 32, P(Rgb(20, 20, 40)));
            cv.FillRect(0, 24, 32, 8, P(Rgb(110, 110, 120)));
            // Four spikes, each in a strip of 8 pixels: the base runs from x to x + 7 on the top
            // row of the plate and the tip stands at x + 3. The step divides 32, so a row of these
            // blocks shows an even line of spikes.
            for (int x = 0; x < 32; x += 8) {
                cv.FillTriangle(x, 24, x + 7, 24, x + 3, 6, P(Rgb(200, 200, 210)));
                cv.Line(x + 3, 7, x + 3, 23, P(kWhiteRgb));
            }
            break;
        }
        case 14: {  // ladder on a dark wall
            cv.FillRect(0, 0, 32, 32, P(Rgb(40, 30, 60)));
            const Rgb wood(200, 150, 80);
            cv.FillRect(6, 0, 3, 32, P(wood));
            cv.FillRect(23, 0, 3, 32, P(wood));
            // Rungs start at rows 3, 11, 19 and 27. The next one would be at 35, which is row 3 of
            // the block below, so stacked ladders keep an even spacing.
            for (int y = 3; y < 32; y += 8) cv.FillRect(6, y, 20, 3, P(Mix(wood, kWhiteRgb, 20)));
            break;
        }
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Charas

struct Pose {
    // Added to y coordinates, which grow downwards, so a negative value raises the figure.
    int dy = 0;       // the body's lift (negative = up)
    int leg = 0;      // -1, 0, 1: stride; 2 tucked; 3 apart
    int arm = 0;      // 0 down, 1 forward, 2 up, 3 one up one down
    int eyes = 0;     // 0 open, 1 closed, 2 crossed, 3 happy
    // The painters shift their tops down or reduce their heights by this amount, in their own
    // ways. A new pose with a larger value than the 6 of crouching should be checked against each
    // of them, since heights are computed by subtraction.
    int squash = 0;   // pixels taken from the height
    // The first two recolour every colour through the Paint function of DrawChara. The third
    // changes nothing in the painters: DrawChara turns the finished cell upside down.
    bool flash = false, hurt = false, dead = false;
    // DrawExtras draws these after the body. The value 2 also makes the flower open its mouth.
    int extra = 0;    // 1 swipe, 2 shot, 3 shield, 4 sleep mark, 5 sparkle
    // Read by DrawFlyer, which also raises the wings for some leg and arm values.
    bool wingsUp = false;
};

Pose FramePose(int f) {
    // The frame number is the column of the chara sheet. Fields that a case does not set keep
    // their defaults, so an unknown frame gives the standing pose. Walking runs through frames 1
    // to 3: two opposite strides, both lifted by a pixel, with the neutral stance between them.
    Pose p;
    switch (f) {
        case 0: break;                                                // standing
        case 1: p.dy = -1; p.leg = 1; p.arm = 3; break;               // walking
        case 2: p.leg = 0; break;
        case 3: p.dy = -1; p.leg = -1; p.arm = 3; break;
        case 4: p.dy = -3; p.leg = 2; p.arm = 2; p.wingsUp = true; break;  // jumping
        case 5: p.dy = -2; p.leg = 3; p.arm = 2; break;               // falling
        case 6: p.arm = 1; break;                                     // attack
        case 7: p.arm = 1; p.extra = 1; break;
        case 8: p.eyes = 2; p.hurt = true; p.dy = -1; break;          // hurt
        case 9: p.squash = 6; p.leg = 3; break;                       // crouching
        case 10: p.arm = 2; p.leg = 1; break;                         // climbing
        case 11: p.arm = 2; p.leg = -1; p.dy = -1; break;
        case 12: p.arm = 2; p.wingsUp = true; p.dy = -2; break;       // flying
        case 13: p.arm = 0; p.dy = -1; break;
        case 14: p.arm = 1; p.extra = 2; break;                       // shooting
        case 15: p.arm = 2; p.eyes = 3; p.dy = -2; p.extra = 5; break;  // cheering
        case 16: p.eyes = 1; p.squash = 2; p.extra = 4; break;        // asleep
        case 17: p.flash = true; break;                               // invincible
        case 18: p.extra = 3; break;                                  // blocking
        case 19: p.eyes = 2; p.dead = true; break;                    // defeated
        default: break;
    }
    return p;
}

struct Figure {
    // The canvas and the pose are held by reference, so both must outlive the figure; DrawChara
    // keeps them in its parameters and on its stack for the length of one call.
    Canvas& cv;
    const Pose& pose;
    Rgb body;
    Paint P;
};

void DrawEyes(Canvas& cv, const Pose& pose, int x, int y, uint8_t ink, uint8_t white, bool big = false) {
    // The position is the middle of the eye. Closed eyes are a short line one pixel below it; a
    // happy eye adds a raised pixel at both ends, which turns the line into a smile.
    if (pose.eyes == 1 || pose.eyes == 3) {  // closed or smiling
        cv.FillRect(x - 1, y + 1, 3, 1, ink);
        if (pose.eyes == 3) { cv.Set(x - 2, y, ink); cv.Set(x + 2, y, ink); }
        return;
    }
    if (pose.eyes == 2) {  // crossed
        cv.Line(x - 1, y - 1, x + 1, y + 1, ink);
        cv.Line(x - 1, y + 1, x + 1, y - 1, ink);
        return;
    }
    if (big) {
        // The pupil fills columns x - 1 and x of a white that spans x - 2 to x + 2. It sits left
        // of the middle, so the eye looks the way the figure faces. Small eyes are the pupil alone
        // and leave the white colour unused.
        cv.FillEllipse(x - 2, y - 2, 5, 5, white);
        cv.FillRect(x - 1, y - 1, 2, 3, ink);
    } else {
        cv.FillRect(x - 1, y - 1, 2, 3, ink);
    }
}

void DrawExtras(Figure& f, int frontY) {
    // Called last by the body painters, so that these things lie over the body. Charas face left,
    // so the swipe, shot and shield stand at the left edge at the height of frontY; the sleep
    // marks and the sparkle have a fixed place at the top right and ignore it.
    Canvas& cv = f.cv;
    switch (f.pose.extra) {
        case 1:  // sword swipe in front
            cv.Line(1, frontY - 8, 1, frontY + 6, f.P(Rgb(230, 230, 240)));
            cv.Line(2, frontY - 9, 2, frontY + 7, f.P(Rgb(180, 180, 200)));
            cv.FillRect(3, frontY - 1, 3, 3, f.P(Rgb(140, 90, 40)));
            break;
        case 2:  // a small shot leaving
            cv.FillEllipse(0, frontY - 2, 5, 5, f.P(Rgb(255, 230, 80)));
            cv.Set(2, frontY, f.P(kWhiteRgb));
            break;
        case 3:  // shield held in front
            cv.FillRect(1, frontY - 7, 6, 13, f.P(Rgb(90, 110, 200)));
            cv.FrameRect(1, frontY - 7, 6, 13, f.P(Rgb(230, 200, 60)));
            cv.Set(3, frontY - 1, f.P(Rgb(230, 200, 60)));
            break;
        case 4:  // asleep
            cv.Text(25, 1, "Z", f.P(kWhiteRgb));
            cv.Text(21, 5, "Z", f.P(kWhiteRgb));
            break;
        case 5:  // sparkle
            cv.Line(27, 1, 27, 7, f.P(Rgb(255, 240, 120)));
            cv.Line(24, 4, 30, 4, f.P(Rgb(255, 240, 120)));
            break;
        default: break;
    }
}

// Humanoids: 0 cap, 1 helmet with sword, 2 robot, 3 wizard hat.
void DrawHumanoid(Figure& f, int style) {
    Canvas& cv = f.cv;
    const Pose& p = f.pose;
    // A robot has metal in place of skin; its head and arms therefore keep one colour on every
    // sheet, while the body part takes the sheet's colour.
    const Rgb skin = style == 2 ? Rgb(170, 180, 190) : Rgb(250, 200, 150);
    const Rgb pants = Shade(f.body, 60), boot(90, 60, 30);
    // The first row of the head without its hat. Standing, the head starts at row 4, the body
    // covers rows 15 to 24 and the legs 23 to 29, so the body hides the tops of the legs.
    // Crouching, with a squash of 6, the head starts at row 10 and the body covers rows 21 to 27.
    int top = 4 + p.dy + p.squash;
    // Legs.
    int lx = 12, rx = 17, ly = 23, lh = 7 - p.squash / 2;
    // The strides differ in width: 1 spreads the legs to columns 10 and 19 and, below, lifts the
    // right one by a pixel, while -1 draws them together to columns 13 and 16. Alternating them
    // reads as a walk.
    if (p.leg == 1) { lx -= 2; rx += 2; }
    if (p.leg == -1) { lx += 1; rx -= 1; }
    if (p.leg == 3) { lx -= 3; rx += 3; }
    // In the jumping frame this puts the legs on rows 17 to 21, behind a body that covers rows 12
    // to 21, so they disappear from view.
    if (p.leg == 2) { ly -= 3; lh = 5; }
    cv.FillRect(lx, ly + p.dy, 4, lh, f.P(pants));
    cv.FillRect(rx, ly + p.dy + (p.leg == 1 ? -1 : 0), 4, lh, f.P(pants));
    cv.FillRect(lx - 1, ly + p.dy + lh - 2, 5, 2, f.P(boot));
    cv.FillRect(rx - 1, ly + p.dy + lh - 2 + (p.leg == 1 ? -1 : 0), 5, 2, f.P(boot));
    // Body.
    int by = top + 11;
    cv.FillRect(11, by, 11, 10 - p.squash / 2, f.P(f.body));
    cv.FillRect(11, by + 6 - p.squash / 2, 11, 2, f.P(Shade(f.body, 70)));
    if (style == 2) cv.FillRect(14, by + 2, 4, 3, f.P(Rgb(255, 220, 60)));  // robot lamp
    // Arms.
    const uint8_t arm = f.P(style == 2 ? skin : Mix(f.body, kWhiteRgb, 15));
    switch (p.arm) {
        case 1: cv.FillRect(3, by + 2, 9, 3, arm); cv.FillRect(2, by + 1, 3, 4, f.P(skin)); break;
        case 2: cv.FillRect(8, by - 7, 3, 9, arm); cv.FillRect(22, by - 7, 3, 9, arm); break;
        case 3: cv.FillRect(8, by + 1, 3, 7, arm); cv.FillRect(22, by - 1, 3, 6, arm); break;
        default: cv.FillRect(8, by + 1, 3, 8, arm); cv.FillRect(22, by + 1, 3, 8, arm); break;
    }
    // Head, facing left.
    if (style == 2) cv.FillRect(10, top, 13, 11, f.P(skin));
    else cv.FillEllipse(10, top, 13, 12, f.P(skin));
    // The head is seen from the side, so a single eye sits left of its middle.
    DrawEyes(cv, p, 13, top + 5, f.P(kBlackRgb), f.P(kWhiteRgb));
    if (style != 2) cv.FillRect(11, top + 9, 3, 1, f.P(Rgb(160, 80, 60)));
    // Headgear.
    switch (style) {
        case 0:  // cap with the brim to the front
            cv.FillEllipse(10, top - 2, 13, 7, f.P(f.body));
            cv.FillRect(6, top + 2, 8, 2, f.P(Shade(f.body, 75)));
            break;
        case 1:  // helmet with a plume
            cv.FillEllipse(9, top - 2, 15, 9, f.P(Rgb(170, 170, 185)));
            cv.FillRect(10, top + 3, 2, 4, f.P(Rgb(170, 170, 185)));
            cv.FillRect(16, top - 5, 3, 4, f.P(f.body));
            break;
        case 2:  // antenna
            cv.Line(17, top - 1, 17, top - 4, f.P(Rgb(120, 120, 130)));
            cv.FillRect(16, top - 6, 3, 3, f.P(Rgb(255, 60, 60)));
            break;
        case 3:  // pointed hat
            // The tip is six rows above the head. Even standing, with the head at row 4, it lies
            // at row -2, so the canvas must cut off what rises above the cell. The antenna's lamp
            // reaches just as high.
            cv.FillTriangle(8, top + 3, 25, top + 3, 19, top - 6, f.P(Shade(f.body, 80)));
            cv.FillRect(7, top + 2, 19, 2, f.P(Shade(f.body, 60)));
            cv.Set(19, top - 6, f.P(Rgb(255, 230, 80)));
            break;
        default: break;
    }
    DrawExtras(f, by + 3);
}

// Round bodies: 0 slime, 1 mushroom, 2 ghost, 3 frog, 4 flower.
void DrawBlob(Figure& f, int style) {
    Canvas& cv = f.cv;
    const Pose& p = f.pose;
    // Both strides flatten the body by 2 pixels, so legless bodies walk by squeezing themselves.
    int squash = p.squash + (p.leg == 1 || p.leg == -1 ? 2 : 0);
    // Height lost is partly given back as width. A walking slime is 16 high and 23 wide instead of
    // 18 and 22.
    int h = 18 - squash, w = 22 + squash / 2;
    // The top is measured up from row 30, so a flattened body sinks from above and its lower edge
    // stays where it was, apart from the pose's lift.
    int x = 16 - w / 2, y = 30 - h + p.dy;
    if (style == 4) {  // flower: stem and leaves, bobbing head
        const Rgb stem(40, 150, 50);
        // The stem moves with the lift but the leaves do not, so the flower bobs as if rooted.
        cv.FillRect(15, 16 + p.dy, 3, 16, f.P(stem));
        cv.FillEllipse(6, 22, 9, 5, f.P(stem));
        cv.FillEllipse(18, 20, 9, 5, f.P(stem));
        int cx = 16, cy = 10 + p.dy + p.squash / 2;
        // Eight petals at 45 degree steps, six pixels from the middle. Ellipses are placed by
        // their top left corner, so subtracting 3 centres a petal of 7 x 7 on its point. The
        // yellow middle is painted afterwards and covers the inner ends of the petals.
        for (int i = 0; i < 8; ++i) {
            double a = i * 3.14159 / 4;
            cv.FillEllipse(cx - 3 + static_cast<int>(std::lround(6 * std::cos(a))),
                           cy - 3 + static_cast<int>(std::lround(6 * std::sin(a))), 7, 7, f.P(f.body));
        }
        cv.FillEllipse(cx - 5, cy - 5, 11, 11, f.P(Rgb(250, 220, 80)));
        DrawEyes(cv, p, cx - 2, cy - 1, f.P(kBlackRgb), f.P(kWhiteRgb));
        if (p.arm == 1 || p.extra == 2) cv.FillRect(cx - 7, cy + 1, 3, 2, f.P(Rgb(200, 40, 40)));
        DrawExtras(f, cy);
        return;
    }
    if (style == 1) {  // mushroom: stalk and feet below a spotted cap
        int cy = 4 + p.dy + p.squash;
        cv.FillEllipse(4, cy, 25, 16, f.P(f.body));
        // Cuts the lower part off the ellipse to leave a dome of ten rows. The stalk and feet are
        // drawn into the cleared rows, so this must stay ahead of them.
        cv.FillRect(4, cy + 10, 25, 6, 0);
        cv.FillRect(10, 26 + p.dy, 5, 4, f.P(Rgb(90, 60, 30)));
        cv.FillRect(18, 26 + p.dy + (p.leg == 1 ? -1 : 0), 5, 4, f.P(Rgb(90, 60, 30)));
        // The stalk fills the gap between the dome and the feet. Standing, it starts at row 14 and
        // is 26 - 4 - 10 = 12 high; the lift cancels out, and crouching leaves 6.
        cv.FillRect(10, cy + 10, 13, 26 + p.dy - cy - 10, f.P(Rgb(245, 225, 190)));
        DrawEyes(cv, p, 13, cy + 14, f.P(kBlackRgb), f.P(kWhiteRgb));
        cv.FillEllipse(9, cy + 2, 5, 4, f.P(kWhiteRgb));
        cv.FillEllipse(19, cy + 3, 5, 4, f.P(kWhiteRgb));
        cv.FillEllipse(14, cy + 6, 4, 3, f.P(kWhiteRgb));
        DrawExtras(f, 20 + p.dy);
        return;
    }
    Rgb col = style == 2 ? Mix(f.body, kWhiteRgb, 65) : f.body;
    // All but the ghost get an ellipse 6 rows taller than the body; the next line cuts it off at
    // row 30, adjusted by the lift. That gives a wide flat base where a plain ellipse would taper
    // to a point.
    cv.FillEllipse(x, y, w, h + (style == 2 ? 0 : 6), f.P(col));
    if (style != 2) cv.FillRect(x, 30 + p.dy, w, 8, 0);  // flat bottom
    if (style == 2) {                                   // ghost: wavy hem and a tail upwards
        // Small notches every four pixels turn the lower edge into a wavy hem. They are cut before
        // the outline is added, so the outline follows the waves.
        for (int i = 0; i < w; i += 4) cv.FillRect(x + i, y + h - 2, 2, 3, 0);
        cv.FillTriangle(x + w - 4, y + 4, x + w + 4, y - 2, x + w - 1, y + 10, f.P(col));
    } else {
        cv.FillEllipse(x + 3, y + 2, 6, 4, f.P(Mix(col, kWhiteRgb, 60)));  // shine
    }
    int ex = x + 5, ey = y + h / 2;
    if (style == 3) {  // frog: eyes on bumps, wide mouth
        // The bumps rise four rows above the body, and the eyes are centred on them instead of on
        // the face.
        cv.FillEllipse(x + 1, y - 4, 8, 8, f.P(col));
        cv.FillEllipse(x + 9, y - 4, 8, 8, f.P(col));
        DrawEyes(cv, p, x + 5, y, f.P(kBlackRgb), f.P(kWhiteRgb), true);
        DrawEyes(cv, p, x + 13, y, f.P(kBlackRgb), f.P(kWhiteRgb), true);
        cv.Line(x + 2, ey + 3, x + 12, ey + 4, f.P(Shade(col, 50)));
        if (p.arm == 1) cv.Line(0, ey + 3, x + 2, ey + 3, f.P(Rgb(240, 90, 120)));  // tongue
    } else {
        // The first eye stands five pixels from the left side and the second seven further on,
        // which leaves the face turned to the left.
        DrawEyes(cv, p, ex, ey, f.P(kBlackRgb), f.P(kWhiteRgb), true);
        DrawEyes(cv, p, ex + 7, ey, f.P(kBlackRgb), f.P(kWhiteRgb), true);
    }
    DrawExtras(f, ey + 2);
}

// Flyers: 0 bird, 1 bat, 2 bee.
void DrawFlyer(Figure& f, int style) {
    Canvas& cv = f.cv;
    const Pose& p = f.pose;
    int cy = 14 + p.dy;
    // Raised wings follow from several poses, so that poses made for legs and arms animate flyers
    // too: walking frame 1 has them up and frames 2 and 3 down, flying frame 12 up and 13 down.
    bool up = p.wingsUp || p.leg == 1 || p.arm == 2;
    // The bat is darkened towards violet but still follows the sheet's colour. The bee has fixed
    // colours for its body and wings, so it looks the same on every sheet.
    Rgb col = style == 1 ? Mix(f.body, Rgb(50, 30, 60), 60) : (style == 2 ? Rgb(250, 200, 40) : f.body);
    uint8_t wing = f.P(style == 2 ? Rgb(220, 240, 255) : Shade(col, 75));
    if (style == 1) {  // bat wings: jagged
        // The wings go down before the body, which then covers their roots.
        if (up) { cv.FillTriangle(10, cy, 2, cy - 10, 14, cy - 2, wing); cv.FillTriangle(22, cy, 30, cy - 10, 18, cy - 2, wing); }
        else { cv.FillTriangle(10, cy, 0, cy + 8, 14, cy + 4, wing); cv.FillTriangle(22, cy, 31, cy + 8, 18, cy + 4, wing); }
    } else {
        if (up) cv.FillTriangle(12, cy, 24, cy, 22, cy - 12, wing);
        else cv.FillTriangle(12, cy + 2, 24, cy + 2, 22, cy + 12, wing);
    }
    // Taking the squash from the height and half of it from the top keeps the body centred:
    // normally it covers cy - 5 to cy + 7, crouching cy - 2 to cy + 4, with cy + 1 in the middle
    // both times.
    cv.FillEllipse(8, cy - 5 + p.squash / 2, 17, 13 - p.squash, f.P(col));
    if (style == 2)
        for (int x = 13; x < 25; x += 4) cv.FillRect(x, cy - 4, 2, 11, f.P(Rgb(40, 30, 20)));
    if (style == 2) cv.FillTriangle(24, cy, 29, cy + 1, 24, cy + 3, f.P(Rgb(40, 30, 20)));  // sting
    if (style == 0) {  // beak and tail
        cv.FillTriangle(8, cy - 1, 2, cy + 1, 8, cy + 3, f.P(Rgb(250, 170, 40)));
        cv.FillTriangle(24, cy - 2, 30, cy - 6, 29, cy + 2, f.P(Shade(col, 70)));
        cv.FillRect(14, cy + 7, 2, 4, f.P(Rgb(250, 170, 40)));
        cv.FillRect(18, cy + 7, 2, 4, f.P(Rgb(250, 170, 40)));
    }
    if (style == 1) {  // ears
        cv.FillTriangle(10, cy - 4, 12, cy - 10, 14, cy - 4, f.P(col));
        cv.FillTriangle(16, cy - 4, 18, cy - 10, 20, cy - 4, f.P(col));
    }
    DrawEyes(cv, p, 12, cy - 1, f.P(style == 1 ? Rgb(255, 60, 60) : kBlackRgb), f.P(kWhiteRgb));
    DrawExtras(f, cy);
}

// Four-legged and swimming shapes: 0 fish, 1 cat, 2 turtle, 3 dragon.
void DrawBeast(Figure& f, int style) {
    Canvas& cv = f.cv;
    const Pose& p = f.pose;
    // The row just below the feet. Positions of the four-legged shapes are counted upwards from
    // it, so the lift moves the whole animal.
    int base = 30 + p.dy;
    if (style == 0) {  // fish
        int cy = 16 + p.dy;
        // In one stride the tail fin closes by two pixels at the top and the bottom, which makes
        // the fish beat its tail.
        cv.FillTriangle(22, cy, 31, cy - 7 + (p.leg == 1 ? 2 : 0), 31, cy + 7 - (p.leg == 1 ? 2 : 0), f.P(Shade(f.body, 80)));
        cv.FillEllipse(3, cy - 7 + p.squash / 2, 22, 14 - p.squash, f.P(f.body));
        cv.FillTriangle(11, cy - 6, 18, cy - 6, 16, cy - 11, f.P(Shade(f.body, 80)));
        cv.FillEllipse(5, cy - 1, 12, 6, f.P(Mix(f.body, kWhiteRgb, 50)));
        DrawEyes(cv, p, 8, cy - 2, f.P(kBlackRgb), f.P(kWhiteRgb), true);
        DrawExtras(f, cy);
        return;
    }
    Rgb col = style == 2 ? Rgb(90, 170, 80) : f.body;
    auto legs = [&]() {
        // The front and hind legs swing against each other: a stride of 1 puts them at columns 10
        // and 18, a stride of -1 at 6 and 22. The height shrinks by as much as the top moves down,
        // so the feet end at base even when crouching.
        int swing = p.leg == 1 ? 2 : (p.leg == -1 ? -2 : 0);
        for (int i = 0; i < 2; ++i) {
            int lx = (i == 0 ? 8 : 20) + (i == 0 ? swing : -swing);
            cv.FillRect(lx, base - 7 + p.squash / 2, 4, 7 - p.squash / 2, f.P(Shade(col, 80)));
        }
    };
    if (style == 2) {  // turtle: shell with a pattern, head in front
        cv.FillEllipse(7, base - 20 + p.squash, 22, 18 - p.squash, f.P(f.body));
        // Clears the space under the shell. It must come before legs(), because the legs stand in
        // the same rows and would be cut through.
        cv.FillRect(7, base - 7, 22, 4, 0);
        legs();
        cv.FrameEllipse(11, base - 17 + p.squash, 14, 10 - p.squash / 2, f.P(Shade(f.body, 60)));
        cv.FillEllipse(1, base - 16 + p.squash, 10, 9, f.P(col));
        DrawEyes(cv, p, 4, base - 13 + p.squash, f.P(kBlackRgb), f.P(kWhiteRgb));
        DrawExtras(f, base - 12);
        return;
    }
    // Legs, body and tail.
    legs();
    // Painted after the legs so that the body covers their upper ends.
    cv.FillEllipse(8, base - 17 + p.squash, 20, 12 - p.squash / 2, f.P(col));
    if (style == 1) {
        cv.Line(27, base - 12, 30, base - 22 + (p.leg == 1 ? 2 : 0), f.P(col));
        cv.Line(28, base - 12, 31, base - 22 + (p.leg == 1 ? 2 : 0), f.P(col));
    } else {  // dragon: spiked tail and back
        cv.FillTriangle(26, base - 14, 31, base - 18, 30, base - 9, f.P(col));
        for (int x = 12; x < 26; x += 5) cv.FillTriangle(x, base - 16, x + 4, base - 16, x + 2, base - 20, f.P(Rgb(250, 210, 60)));
    }
    // Head with ears or horns, facing left.
    int hy = base - 24 + p.squash + (p.arm == 1 ? 2 : 0);
    // The attack pose lowers the head by two pixels, and the ears, horns and eye follow because
    // they are placed from hy.
    cv.FillEllipse(1, hy, 14, 13, f.P(col));
    if (style == 1) {
        cv.FillTriangle(2, hy + 3, 4, hy - 3, 7, hy + 2, f.P(col));
        cv.FillTriangle(9, hy + 2, 12, hy - 3, 14, hy + 3, f.P(col));
        cv.Line(0, hy + 8, 3, hy + 8, f.P(Shade(col, 50)));  // whiskers
    } else {
        cv.FillTriangle(8, hy + 2, 12, hy - 4, 13, hy + 3, f.P(Rgb(250, 240, 200)));
        if (p.arm == 1 || p.extra == 2) cv.FillTriangle(0, hy + 8, -6, hy + 4, -6, hy + 12, f.P(Rgb(255, 140, 30)));
    }
    DrawEyes(cv, p, 5, hy + 5, f.P(kBlackRgb), f.P(kWhiteRgb));
    DrawExtras(f, hy + 7);
}

void DrawChara(Canvas& cell, int kind, int frame, Rgb body) {
    const Pose pose = FramePose(frame);
    Paint P = [&](Rgb c) {
        // The pose recolours the RGB value before Ix looks it up. Doing it in this one place keeps
        // the body painters free of colour cases and affects hats, eyes and extras alike.
        if (pose.flash) c = Mix(c, Rgb(255, 255, 200), 55);
        if (pose.hurt) c = Mix(c, Rgb(255, 60, 60), 35);
        return Ix(c);
    };
    Figure f{cell, pose, body, P};
    switch (kind) {
        case 0: DrawHumanoid(f, 0); break;   // hero with a cap
        case 1: DrawBlob(f, 0); break;       // slime
        case 2: DrawFlyer(f, 0); break;      // bird
        case 3: DrawBlob(f, 1); break;       // mushroom
        case 4: DrawHumanoid(f, 1); break;   // knight
        case 5: DrawBlob(f, 2); break;       // ghost
        case 6: DrawFlyer(f, 1); break;      // bat
        case 7: DrawBlob(f, 3); break;       // frog
        case 8: DrawHumanoid(f, 2); break;   // robot
        case 9: DrawBeast(f, 0); break;      // fish
        case 10: DrawBeast(f, 1); break;     // cat
        case 11: DrawBeast(f, 2); break;     // turtle
        case 12: DrawHumanoid(f, 3); break;  // wizard
        case 13: DrawFlyer(f, 2); break;     // bee
        case 14: DrawBlob(f, 4); break;      // flower
        default: DrawBeast(f, 3); break;     // dragon
    }
    // The outline has to wait until the painter is done, because shapes are cut as well as added
    // and the line must follow the finished silhouette. It comes before the turning below, so a
    // defeated figure carries its outline along.
    cell.Outline(kTransparent, kBlack);
    if (pose.dead) {  // upside down, resting on the ground
        // A second canvas is needed because mirroring in place would overwrite rows that are still
        // to be read.
        Canvas flipped(32, 32, kTransparent);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) flipped.Set(x, y, cell.At(x, 31 - y));
        cell = Canvas(32, 32, kTransparent);
        // Moves the mirrored figure four rows down: row 12 of the upright figure is mirrored to
        // row 19 and ends on row 23. Mirrored rows 28 to 31 fall off the lower edge.
        cell.Blit(flipped, 0, 4, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Items

void DrawItem(Canvas& cv, int design, int frame, const Paint& P) {
    // The design is the row of the item sheet and the frame is 0 or 1. The outline is left to the
    // callers, because the small sheet has to add it at another moment than the large one.
    const Rgb gold(250, 200, 40), red(230, 40, 60), ink(60, 40, 20);
    switch (design) {
        case 0: {  // gift box
            cv.FillRect(6, 12, 20, 16, P(Rgb(80, 140, 230)));
            cv.FillRect(4, 8, 24, 6, P(Rgb(100, 160, 250)));
            cv.FillRect(14, 8, 4, 20, P(red));
            cv.FillEllipse(9, 2, 8, 7, P(red));
            cv.FillEllipse(15, 2, 8, 7, P(red));
            break;
        }
        case 1: {  // coin, turning
            // Halving the width around column 16 makes the coin seem to turn: columns 6 to 25 in
            // the first frame, 11 to 20 in the second. The mark in the middle is shown on the
            // broad view alone.
            int w = frame ? 10 : 20;
            cv.FillEllipse(16 - w / 2, 6, w, 22, P(gold));
            cv.FillEllipse(16 - w / 2 + 2, 8, w - 4, 18, P(Rgb(255, 230, 110)));
            if (!frame) cv.FillRect(15, 11, 2, 12, P(Rgb(200, 150, 20)));
            break;
        }
        case 2: {  // heart, beating
            // The second frame shrinks the heart by two pixels. The lobes go from columns 5 to 16
            // and 15 to 26 to columns 7 to 16 and 15 to 24, so they keep overlapping in the middle
            // and no gap opens.
            int s = frame ? 2 : 0;
            cv.FillEllipse(5 + s, 7 + s, 12 - s, 12 - s, P(red));
            cv.FillEllipse(15, 7 + s, 12 - s, 12 - s, P(red));
            cv.FillTriangle(6 + s, 15, 26 - s, 15, 16, 27 - s, P(red));
            cv.FillEllipse(8 + s, 9 + s, 4, 3, P(Rgb(255, 200, 210)));
            break;
        }
        case 3: {  // key
            // Two rings, one inside the other, make the bow of the key thicker.
            cv.FrameEllipse(3, 10, 12, 12, P(gold));
            cv.FrameEllipse(4, 11, 10, 10, P(gold));
            cv.FillRect(14, 15, 15, 3, P(gold));
            cv.FillRect(23, 18, 3, 5, P(gold));
            cv.FillRect(27, 18, 2, 4, P(gold));
            break;
        }
        case 4: {  // gem
            const Rgb gem(60, 220, 200);
            cv.FillTriangle(6, 12, 26, 12, 16, 28, P(gem));
            // The upper part is a trapezium made of two triangles that share the edge from (6, 12)
            // to (22, 5).
            cv.FillTriangle(6, 12, 10, 5, 22, 5, P(Mix(gem, kWhiteRgb, 40)));
            cv.FillTriangle(6, 12, 22, 5, 26, 12, P(Mix(gem, kWhiteRgb, 40)));
            cv.Line(6, 12, 26, 12, P(Shade(gem, 60)));
            break;
        }
        case 5: {  // star
            // Ten corners at 36 degree steps alternate between the outer and the inner radius,
            // beginning straight up. The first is (16, 17 - 13) = (16, 4), the second (16 + 3, 17
            // - 4) = (19, 13).
            const double r1 = 13, r2 = 5.5;
            int px[10], py[10];
            for (int i = 0; i < 10; ++i) {
                double a = -3.14159 / 2 + i * 3.14159 / 5;
                double r = i % 2 ? r2 : r1;
                px[i] = 16 + static_cast<int>(std::lround(r * std::cos(a)));
                py[i] = 17 + static_cast<int>(std::lround(r * std::sin(a)));
            }
            // A star is not convex, so it is filled as ten triangles around its centre. The
            // modulus joins the last corner to the first.
            for (int i = 0; i < 10; ++i) cv.FillTriangle(16, 17, px[i], py[i], px[(i + 1) % 10], py[(i + 1) % 10], P(gold));
            cv.FillRect(13, 14, 2, 4, P(ink));
            cv.FillRect(18, 14, 2, 4, P(ink));
            break;
        }
        case 6: {  // mushroom power-up
            cv.FillEllipse(4, 4, 24, 18, P(red));
            // Leaves a dome of the upper twelve rows; the stem is drawn into the cleared space
            // afterwards.
            cv.FillRect(4, 16, 24, 6, 0);
            cv.FillRect(10, 16, 12, 12, P(Rgb(250, 230, 200)));
            cv.FillEllipse(8, 7, 6, 5, P(kWhiteRgb));
            cv.FillEllipse(19, 7, 6, 5, P(kWhiteRgb));
            cv.FillRect(13, 21, 2, 4, P(ink));
            cv.FillRect(17, 21, 2, 4, P(ink));
            break;
        }
        case 7: {  // potion
            cv.FillRect(13, 4, 6, 4, P(Rgb(160, 110, 60)));
            cv.FillRect(12, 8, 8, 5, P(Rgb(200, 220, 240)));
            cv.FillEllipse(6, 11, 20, 18, P(Rgb(200, 220, 240)));
            cv.FillEllipse(8, 17, 16, 11, P(Rgb(200, 50, 200)));
            cv.FillRect(10, 14, 2, 6, P(kWhiteRgb));
            break;
        }
        case 8: {  // apple
            cv.FillEllipse(5, 9, 22, 20, P(red));
            cv.FillRect(15, 4, 2, 7, P(Rgb(100, 60, 20)));
            cv.FillEllipse(17, 4, 8, 5, P(Rgb(60, 180, 60)));
            cv.FillEllipse(9, 12, 5, 4, P(Rgb(255, 170, 170)));
            break;
        }
        case 9: {  // sword
            cv.Line(7, 25, 25, 7, P(Rgb(220, 225, 235)));
            cv.Line(8, 25, 26, 7, P(Rgb(220, 225, 235)));
            cv.Line(7, 24, 25, 6, P(Rgb(160, 165, 180)));
            cv.Line(5, 19, 13, 27, P(gold));
            cv.Line(5, 20, 12, 27, P(gold));
            cv.FillRect(3, 26, 4, 4, P(Rgb(120, 70, 30)));
            break;
        }
        case 10: {  // shield
            cv.FillRect(7, 5, 18, 13, P(Rgb(60, 90, 200)));
            cv.FillTriangle(7, 17, 25, 17, 16, 28, P(Rgb(60, 90, 200)));
            cv.FillRect(15, 7, 2, 16, P(gold));
            cv.FillRect(10, 11, 12, 2, P(gold));
            break;
        }
        case 11: {  // bell
            cv.FillEllipse(8, 5, 16, 16, P(gold));
            cv.FillRect(8, 13, 16, 10, P(gold));
            cv.FillRect(5, 22, 22, 3, P(Shade(gold, 80)));
            cv.FillEllipse(14, 24, 5, 5, P(Rgb(150, 100, 20)));
            cv.FillRect(15, 2, 2, 4, P(Rgb(150, 100, 20)));
            break;
        }
        case 12: {  // clock
            cv.FillEllipse(4, 5, 24, 24, P(Rgb(230, 90, 60)));
            cv.FillEllipse(7, 8, 18, 18, P(kWhiteRgb));
            cv.Line(16, 17, 16, 10, P(ink));
            cv.Line(16, 17, 21, 17, P(ink));
            cv.FillRect(14, 2, 4, 3, P(Rgb(230, 90, 60)));
            break;
        }
        case 13: {  // bomb
            cv.FillEllipse(5, 9, 21, 21, P(Rgb(50, 50, 70)));
            cv.FillEllipse(9, 13, 5, 4, P(Rgb(150, 150, 170)));
            cv.FillRect(17, 6, 4, 4, P(Rgb(120, 120, 130)));
            cv.Line(20, 6, 24, 2, P(Rgb(200, 160, 100)));
            // The spark changes its colour between the frames, which makes the fuse seem to burn.
            cv.FillEllipse(23, 0, 5, 5, P(frame ? Rgb(255, 240, 80) : Rgb(255, 120, 30)));
            break;
        }
        case 14: {  // goal flag
            cv.FillRect(8, 3, 2, 26, P(Rgb(140, 140, 150)));
            cv.FillTriangle(10, 4, 10, 16, frame ? 24 : 26, 10, P(Rgb(60, 200, 80)));
            cv.FillRect(5, 28, 8, 3, P(Rgb(140, 140, 150)));
            break;
        }
        default: break;
    }
    // The second frame of most items twinkles.
    if (frame && design != 1 && design != 2 && design != 13 && design != 14) {
        // The coin, heart, bomb and flag are left out because their own drawing already differs
        // between the frames. The other designs would look the same twice without this sparkle.
        cv.Line(26, 1, 26, 7, P(kWhiteRgb));
        cv.Line(23, 4, 29, 4, P(kWhiteRgb));
    }
}

Canvas ItemCell(int n, int frame) {
    Canvas cell(32, 32, kTransparent);
    // Items are numbered down the columns: the column is the tint and the row is the design.
    // Number 16 is column 1, row 1, a silver coin.
    int col = n / 15, row = n % 15;
    Paint P = [col](Rgb c) { return Ix(TintColour(c, col)); };
    DrawItem(cell, row, frame, P);
    cell.Outline(kTransparent, kBlack);
    return cell;
}

// ---------------------------------------------------------------------------------------------
// Shots

void DrawShot(Canvas& cv, int design, int frame, const Paint& P) {
    // Shots are drawn into cells of 16 x 16, and those with a direction point left like the
    // charas. No outline is added to them, so a design must stand out by its own colours.
    const Rgb hot(255, 200, 60);
    switch (design) {
        case 0: cv.FillEllipse(4, 4, 8, 8, P(hot)); cv.FillEllipse(5, 5, 3, 3, P(kWhiteRgb)); break;  // bullet
        case 1:  // fireball with a flickering tail
            cv.FillEllipse(2, 4, 9, 9, P(Rgb(255, 120, 30)));
            cv.FillTriangle(8, 4, 15, frame ? 6 : 8, 8, 12, P(Rgb(255, 80, 20)));
            cv.FillEllipse(4, 6, 4, 4, P(Rgb(255, 240, 120)));
            break;
        case 2:  // energy ring
            cv.FrameEllipse(1, 1, 14, 14, P(Rgb(120, 220, 255)));
            // The inner ring shrinks from 10 to 8 pixels while its corner moves from 3 to 4, so it
            // stays centred on 8 and seems to pulse.
            cv.FrameEllipse(frame ? 4 : 3, frame ? 4 : 3, frame ? 8 : 10, frame ? 8 : 10, P(kWhiteRgb));
            break;
        case 3:  // arrow flying left
            cv.Line(2, 8, 14, 8, P(Rgb(180, 120, 60)));
            cv.FillTriangle(0, 8, 4, 5, 4, 11, P(Rgb(200, 200, 210)));
            cv.Line(12, 6, 15, 5, P(kWhiteRgb));
            cv.Line(12, 10, 15, 11, P(kWhiteRgb));
            break;
        case 4:  // spinning star
            // Two opposed triangles make a six-pointed star. The first frame has them pointing
            // sideways and the second up and down, so switching between them looks like spinning.
            if (frame) { cv.FillTriangle(8, 1, 3, 14, 13, 14, P(hot)); cv.FillTriangle(8, 15, 3, 3, 13, 3, P(hot)); }
            else { cv.FillTriangle(1, 8, 14, 3, 14, 13, P(hot)); cv.FillTriangle(15, 8, 3, 3, 3, 13, P(hot)); }
            break;
        case 5:  // bubble
            cv.FrameEllipse(2, 2, 12, 12, P(Rgb(150, 210, 255)));
            cv.FillRect(5, 5, 2, 2, P(kWhiteRgb));
            break;
        case 6:  // laser bar
            cv.FillRect(0, 6, 16, 4, P(Rgb(255, 80, 200)));
            cv.FillRect(0, 7, 16, 2, P(kWhiteRgb));
            break;
        case 7:  // shuriken
            // An upright and a diagonal cross stand for a turn of 45 degrees. The hub is drawn
            // over both.
            if (frame) { cv.Line(2, 2, 13, 13, P(Rgb(180, 180, 200))); cv.Line(13, 2, 2, 13, P(Rgb(180, 180, 200))); }
            else { cv.Line(8, 1, 8, 14, P(Rgb(180, 180, 200))); cv.Line(1, 8, 14, 8, P(Rgb(180, 180, 200))); }
            cv.FillEllipse(6, 6, 4, 4, P(Rgb(120, 120, 140)));
            break;
        case 8:  // needle of ice
            cv.FillTriangle(0, 8, 15, 5, 15, 11, P(Rgb(170, 230, 255)));
            cv.Line(2, 8, 14, 7, P(kWhiteRgb));
            break;
        case 9:  // rock
            cv.FillEllipse(3, 4, 11, 9, P(Rgb(150, 120, 90)));
            cv.FillRect(6, 6, 2, 2, P(Rgb(210, 190, 160)));
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Accessories

void DrawAccessory(Canvas& cv, int design, const Paint& P) {
    const Rgb gold(250, 200, 40);
    // These are worn on the head, so they lie in the upper part of a 32 x 32 cell and the rest
    // stays transparent. They have no second frame.
    switch (design) {
        case 0:  // top hat
            cv.FillRect(10, 0, 12, 10, P(Rgb(60, 60, 70)));
            cv.FillRect(6, 10, 20, 3, P(Rgb(60, 60, 70)));
            cv.FillRect(10, 7, 12, 2, P(Rgb(200, 40, 40)));
            break;
        case 1:  // crown
            cv.FillRect(8, 6, 16, 7, P(gold));
            cv.FillTriangle(8, 6, 11, 6, 8, 0, P(gold));
            cv.FillTriangle(14, 6, 18, 6, 16, 0, P(gold));
            cv.FillTriangle(21, 6, 24, 6, 24, 0, P(gold));
            cv.FillRect(15, 8, 2, 2, P(Rgb(230, 40, 60)));
            break;
        case 2:  // ribbon
            cv.FillTriangle(16, 6, 6, 1, 6, 11, P(Rgb(240, 80, 140)));
            cv.FillTriangle(16, 6, 26, 1, 26, 11, P(Rgb(240, 80, 140)));
            cv.FillEllipse(13, 3, 6, 6, P(Rgb(255, 140, 190)));
            break;
        case 3:  // glasses
            cv.FrameRect(5, 6, 9, 6, P(Rgb(40, 40, 50)));
            cv.FrameRect(18, 6, 9, 6, P(Rgb(40, 40, 50)));
            cv.FillRect(6, 7, 7, 4, P(Rgb(160, 220, 255)));
            cv.FillRect(19, 7, 7, 4, P(Rgb(160, 220, 255)));
            cv.Line(14, 8, 17, 8, P(Rgb(40, 40, 50)));
            break;
        case 4:  // halo
            cv.FrameEllipse(7, 1, 18, 7, P(gold));
            cv.FrameEllipse(8, 2, 16, 5, P(Rgb(255, 240, 150)));
            break;
        case 5:  // horned helmet
            cv.FillEllipse(8, 3, 16, 14, P(Rgb(170, 170, 185)));
            // Clears the lower half of the ellipse to open the helmet at the bottom. The horns
            // come later, so the cut cannot touch them.
            cv.FillRect(8, 10, 16, 7, 0);
            cv.FillTriangle(8, 8, 3, 0, 10, 5, P(Rgb(240, 230, 200)));
            cv.FillTriangle(24, 8, 29, 0, 22, 5, P(Rgb(240, 230, 200)));
            break;
        case 6:  // cap
            cv.FillEllipse(9, 2, 15, 11, P(Rgb(220, 50, 50)));
            // The dome is cut at row 8 first; the brim on rows 7 and 8 is then painted across the
            // cut.
            cv.FillRect(9, 8, 15, 5, 0);
            cv.FillRect(3, 7, 10, 2, P(Rgb(180, 30, 30)));
            break;
        case 7:  // flower hairpin
            for (int i = 0; i < 5; ++i) {
                double a = i * 2 * 3.14159 / 5;
                cv.FillEllipse(21 + static_cast<int>(std::lround(4 * std::cos(a))), 3 + static_cast<int>(std::lround(4 * std::sin(a))), 5, 5,
                               P(Rgb(255, 170, 200)));
            }
            cv.FillEllipse(22, 4, 4, 4, P(gold));
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// World map

void DrawChip(Canvas& cv, int chip, int seed) {
    // World map pictures have no colour variants, so colours go straight to the palette.
    auto P = [](Rgb c) { return Ix(c); };
    const Rgb grass(80, 180, 70);
    switch (chip) {
        case 0:  // mountain
            // Like the other chips, this one fills the whole cell before adding details. Chips
            // therefore leave no transparent holes in the map and are not outlined.
            cv.FillRect(0, 0, 32, 32, P(grass));
            cv.FillTriangle(1, 29, 31, 29, 16, 3, P(Rgb(140, 110, 80)));
            cv.FillTriangle(11, 12, 21, 12, 16, 3, P(kWhiteRgb));
            break;
        case 1:  // sea
            cv.FillRect(0, 0, 32, 32, P(Rgb(30, 80, 200)));
            // The start depends on the row, so the wave lines are staggered. With seed 1, rows 5,
            // 14 and 23 start at columns 6, 3 and 0.
            for (int y = 5; y < 32; y += 9) cv.Line((y * 3 + seed) % 10, y, (y * 3 + seed) % 10 + 10, y, P(Rgb(150, 200, 255)));
            break;
        case 2:  // rocks
            cv.FillRect(0, 0, 32, 32, P(Rgb(120, 110, 100)));
            cv.FillEllipse(2, 4, 14, 12, P(Rgb(160, 150, 140)));
            cv.FillEllipse(15, 14, 15, 14, P(Rgb(150, 140, 130)));
            break;
        case 3:  // forest
            cv.FillRect(0, 0, 32, 32, P(Rgb(40, 120, 50)));
            for (int i = 0; i < 4; ++i) {
                // The remainder and the quotient of i place the trees in two columns and two rows:
                // x is 2 or 18, y is 1 or 16.
                int x = (i % 2) * 16 + 2, y = (i / 2) * 15 + 1;
                cv.FillTriangle(x, y + 12, x + 12, y + 12, x + 6, y, P(Rgb(20, 90, 40)));
                cv.FillRect(x + 5, y + 12, 2, 3, P(Rgb(100, 60, 30)));
            }
            break;
        case 4:  // wall
            cv.FillRect(0, 0, 32, 32, P(Rgb(170, 160, 150)));
            for (int y = 0; y < 32; y += 8) {
                cv.FillRect(0, y, 32, 1, P(Rgb(90, 80, 70)));
                // Every other course starts its joints at column 8 instead of 0, so they do not
                // line up with the course above.
                for (int x = (y / 8 % 2) * 8; x < 32; x += 16) cv.FillRect(x, y, 1, 8, P(Rgb(90, 80, 70)));
            }
            break;
        case 5:  // grass
            cv.FillRect(0, 0, 32, 32, P(grass));
            for (int i = 0; i < 6; ++i) {
                int x = (i * 11 + seed) % 28, y = (i * 7 + seed * 3) % 28;
                cv.Line(x, y + 3, x + 1, y, P(Rgb(40, 140, 40)));
                cv.Line(x + 2, y + 3, x + 3, y + 1, P(Rgb(40, 140, 40)));
            }
            break;
        case 6:  // sand
            cv.FillRect(0, 0, 32, 32, P(Rgb(230, 210, 150)));
            for (int i = 0; i < 10; ++i) cv.Set((i * 13 + seed) % 32, (i * 7 + seed) % 32, P(Rgb(190, 160, 100)));
            break;
        case 7:  // road
            cv.FillRect(0, 0, 32, 32, P(grass));
            // The road touches both side edges, so chips set side by side form an unbroken road.
            cv.FillRect(0, 10, 32, 12, P(Rgb(210, 180, 120)));
            cv.FillRect(0, 10, 32, 1, P(Rgb(160, 130, 80)));
            cv.FillRect(0, 21, 32, 1, P(Rgb(160, 130, 80)));
            break;
        case 8:  // bridge
            cv.FillRect(0, 0, 32, 32, P(Rgb(30, 80, 200)));
            cv.FillRect(0, 8, 32, 16, P(Rgb(170, 120, 60)));
            for (int x = 0; x < 32; x += 4) cv.FillRect(x, 8, 1, 16, P(Rgb(110, 70, 30)));
            break;
        case 9:  // flowers
            cv.FillRect(0, 0, 32, 32, P(grass));
            for (int i = 0; i < 5; ++i) {
                int x = (i * 13 + seed) % 26 + 2, y = (i * 9 + seed * 2) % 26 + 2;
                cv.FillEllipse(x, y, 5, 5, P(i % 2 ? Rgb(255, 120, 160) : Rgb(255, 230, 80)));
            }
            break;
        case 10:  // snow
            cv.FillRect(0, 0, 32, 32, P(Rgb(240, 245, 255)));
            for (int i = 0; i < 6; ++i) cv.Set((i * 11 + seed) % 32, (i * 5 + seed) % 32, P(Rgb(170, 190, 230)));
            break;
        case 11:  // lava
            cv.FillRect(0, 0, 32, 32, P(Rgb(200, 50, 20)));
            cv.FillEllipse(4, 6, 10, 7, P(Rgb(255, 180, 40)));
            cv.FillEllipse(16, 18, 12, 8, P(Rgb(255, 150, 30)));
            break;
        case 12:  // swamp
            cv.FillRect(0, 0, 32, 32, P(Rgb(80, 100, 60)));
            cv.FillEllipse(3, 5, 14, 8, P(Rgb(60, 80, 90)));
            cv.FillEllipse(14, 18, 15, 9, P(Rgb(60, 80, 90)));
            break;
        case 13:  // paving
            cv.FillRect(0, 0, 32, 32, P(Rgb(190, 190, 180)));
            // Odd rows start four pixels in, so the slabs are offset. The last slab of such a row
            // begins at column 28 and runs past the right edge, where it is cut.
            for (int y = 0; y < 32; y += 8)
                for (int x = (y / 8 % 2) * 4; x < 32; x += 8) cv.FrameRect(x, y, 8, 8, P(Rgb(140, 140, 130)));
            break;
        case 14:  // cave floor
            cv.FillRect(0, 0, 32, 32, P(Rgb(70, 60, 60)));
            cv.FillEllipse(6, 8, 20, 16, P(Rgb(30, 25, 25)));
            break;
        default: break;
    }
}

void DrawEventIcon(Canvas& cv, int g) {
    // Unlike the chips, these icons leave their background transparent, so that the map can show
    // around them. The caller adds the outline.
    auto P = [](Rgb c) { return Ix(c); };
    switch (g) {
        case 0:  // castle
            cv.FillRect(6, 12, 20, 16, P(Rgb(200, 200, 210)));
            for (int x = 6; x < 26; x += 6) cv.FillRect(x, 8, 4, 4, P(Rgb(200, 200, 210)));
            cv.FillRect(13, 19, 6, 9, P(Rgb(80, 50, 30)));
            cv.FillRect(15, 1, 1, 8, P(Rgb(90, 90, 90)));
            cv.FillTriangle(16, 1, 16, 5, 22, 3, P(Rgb(230, 50, 50)));
            break;
        case 1:  // house
            cv.FillRect(8, 15, 16, 13, P(Rgb(240, 220, 180)));
            cv.FillTriangle(5, 16, 27, 16, 16, 5, P(Rgb(200, 60, 50)));
            cv.FillRect(14, 20, 5, 8, P(Rgb(120, 80, 40)));
            break;
        case 2:  // cave
            cv.FillEllipse(3, 8, 26, 24, P(Rgb(130, 110, 90)));
            cv.FillEllipse(9, 15, 14, 16, P(Rgb(20, 15, 15)));
            // Cuts the ellipses off at row 28 so that the cave stands on a flat floor.
            cv.FillRect(3, 28, 26, 4, 0);
            break;
        case 3:  // tower
            cv.FillRect(11, 8, 10, 21, P(Rgb(160, 130, 200)));
            cv.FillTriangle(9, 9, 23, 9, 16, 1, P(Rgb(90, 60, 160)));
            cv.FillRect(14, 13, 4, 5, P(Rgb(255, 240, 150)));
            break;
        case 4:  // flag
            cv.FillRect(10, 3, 2, 26, P(Rgb(120, 120, 130)));
            cv.FillTriangle(12, 4, 12, 15, 26, 9, P(Rgb(60, 200, 80)));
            break;
        case 5:  // stepping stone of a road
            cv.FillEllipse(9, 11, 14, 10, P(Rgb(230, 200, 120)));
            cv.FrameEllipse(9, 11, 14, 10, P(Rgb(150, 120, 60)));
            break;
        case 6:  // gate
            cv.FillRect(5, 6, 22, 22, P(Rgb(120, 110, 100)));
            cv.FillRect(10, 12, 12, 16, P(Rgb(90, 60, 30)));
            cv.Line(16, 12, 16, 27, P(Rgb(60, 40, 20)));
            break;
        case 7:  // star
            // A triangle pointing up and one pointing down overlap to form the star.
            cv.FillTriangle(16, 3, 6, 27, 26, 27, P(Rgb(255, 220, 60)));
            cv.FillTriangle(3, 12, 29, 12, 16, 24, P(Rgb(255, 220, 60)));
            break;
        default: break;
    }
}

// Cuts a picture into cells by calling draw for each, then places it.
template <typename F>
void EachCell(Canvas& sheet, int cellW, int cellH, int cols, int rows, F draw) {
    // Cells are visited column by column. The painter receives its column and row and works out
    // the graphic number itself, since the sheets do not all count in the same direction.
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            // A canvas of its own for each cell keeps strokes that run over the edge, and the
            // outline, from spilling into neighbouring cells.
            Canvas cell(cellW, cellH, kTransparent);
            // A painter returns false to leave its cell as transparent as the new sheet.
            if (!draw(cell, c, r)) continue;
            sheet.BlitRect(cell, 0, 0, cellW, cellH, c * cellW, r * cellH);
        }
}

// Body colours of the charas, chosen by the sheet number in DrawCharaSheet.
const Rgb kSheetColours[8] = {Rgb(220, 50, 50),   Rgb(50, 100, 230), Rgb(40, 170, 60),  Rgb(230, 190, 30),
                              Rgb(150, 70, 200),  Rgb(240, 130, 30), Rgb(40, 190, 200), Rgb(140, 140, 150)};

// Toolbar helpers.
const Rgb kFace(192, 192, 192);

}  // namespace

Canvas DrawPaletteSwatches() {
    Canvas cv(128, 128, kTransparent);
    // Writes the raw palette indexes without Ix, 16 to a row in squares of 8 pixels. Index 37 is
    // column 5, row 2, and so starts at (40, 16).
    for (int i = 0; i < 256; ++i) cv.FillRect((i % 16) * 8, (i / 16) * 8, 8, 8, static_cast<uint8_t>(i));
    return cv;
}

Canvas DrawBlockSheet() {
    Canvas sheet(256, 480, kTransparent);
    EachCell(sheet, 32, 32, 8, 15, [](Canvas& cell, int col, int row) {
        // Graphics count down the columns, 15 to each. Graphic 20 is column 1, row 5: the bonus
        // block in snow colours at (32, 160). The plain panel is design 0, so it first appears as
        // graphic 15.
        int n = col * 15 + row;
        if (n == 0) return false;  // graphic 0 is the empty block
        Paint P = [col](Rgb c) { return Ix(SchemeColour(c, col)); };
        DrawBlock(cell, row, P, n);
        return true;
    });
    return sheet;
}

Canvas DrawCharaSheet(int sheetNumber) {
    Canvas sheet(640, 480, kTransparent);
    // Sheets count from 1. The mask repeats the eight colours, so sheet 9 has the colour of sheet
    // 1 again.
    const Rgb body = kSheetColours[(sheetNumber - 1) & 7];
    for (int row = 0; row < 15; ++row) {
        if (sheetNumber == 1 && row == 0) continue;  // graphic 0: no chara
        // The sixteen kinds shift by the sheet so each sheet starts with a different figure;
        // the hero is graphic 1, the first chara of the first sheet.
        int kind = (row + 15 + (sheetNumber - 1) * 2) % 16;
        // Worked out, sheet 1 has row 1 as (1 + 15) % 16 = 0, the hero, and row 2 as 1, the slime;
        // sheet 2 starts at row 0 with (15 + 2) % 16 = 1, the slime. Adding 15 steps back by one
        // without a negative remainder. Each row then holds the 20 frames from left to right.
        for (int frame = 0; frame < 20; ++frame) {
            Canvas cell(32, 32, kTransparent);
            DrawChara(cell, kind, frame, body);
            sheet.BlitRect(cell, 0, 0, 32, 32, frame * 32, row * 32);
        }
    }
    return sheet;
}

Canvas DrawItemSheet() {
    Canvas sheet(512, 480, kTransparent);
    // Item 0 is left blank, which means no item. The last number is 119, because 8 columns of 15
    // make 120 places.
    for (int n = 1; n < 120; ++n) {
        int col = n / 15, row = n % 15;
        // A column is 64 pixels wide because it holds both frames side by side. The second frame
        // of item 16 stands at x = 64 + 32 = 96, y = 32.
        for (int frame = 0; frame < 2; ++frame) sheet.BlitRect(ItemCell(n, frame), 0, 0, 32, 32, col * 64 + frame * 32, row * 32);
    }
    return sheet;
}

Canvas DrawItemMiniSheet() {
    Canvas sheet(256, 240, kTransparent);
    for (int n = 1; n < 120; ++n) {
        int col = n / 15, row = n % 15;
        for (int frame = 0; frame < 2; ++frame) {
            Canvas cell(32, 32, kTransparent);
            Paint P = [col](Rgb c) { return Ix(TintColour(c, col)); };
            // Draws the plain design instead of taking it from ItemCell, which would already carry
            // an outline.
            DrawItem(cell, row, frame, P);
            // The outline is added after halving so that it is a full pixel wide in the small
            // picture; one drawn before would be reduced along with the rest.
            Canvas small = cell.Half(kTransparent);
            small.Outline(kTransparent, kBlack);
            sheet.BlitRect(small, 0, 0, 16, 16, col * 32 + frame * 16, row * 16);
        }
    }
    return sheet;
}

Canvas DrawShotSheet() {
    Canvas sheet(128, 480, kTransparent);
    for (int g = 0; g < 120; ++g) {
        int col = g / 30, row = g % 30;
        // The tint moves on every ten rows and by three for each column. This gives 0 to 11 over
        // the sheet, so each of the ten designs appears once in each of the twelve tints. Shot 45
        // is column 1, row 15: tint 3 + 1 = 4, green, with design 5, the bubble. Shot 0 is drawn
        // too, unlike item 0.
        int tint = (col * 3 + row / 10) % 12;
        Paint P = [tint](Rgb c) { return Ix(TintColour(c, tint)); };
        for (int frame = 0; frame < 2; ++frame) {
            Canvas cell(16, 16, kTransparent);
            DrawShot(cell, row % 10, frame, P);
            sheet.BlitRect(cell, 0, 0, 16, 16, col * 32 + frame * 16, row * 16);
        }
    }
    return sheet;
}

Canvas DrawMarkSheet() {
    Canvas sheet(256, 480, kTransparent);
    const uint8_t badges[8] = {kRed, kBlue, kGreen, kOrange, kPurple, kCyan, kPink, kLineGrey};
    EachCell(sheet, 32, 32, 8, 15, [&](Canvas& cell, int col, int row) {
        int m = col * 15 + row;
        char text[8];
        std::snprintf(text, sizeof text, "%d", m);
        // Two pixels on either side of the number, so the badge grows with its digits. The numbers
        // end at 119, well within the text buffer.
        int w = TextWidth(text) + 4;
        // Going down adds 1 to the number and going right adds 15, which is 7 modulo 8, so badges
        // next to each other differ in colour.
        cell.FillRect(0, 0, w, 9, badges[m % 8]);
        cell.Text(2, 2, text, kPureWhite);
        cell.Outline(kTransparent, kBlack);
        return true;
    });
    return sheet;
}

Canvas DrawWorldMapChipSheet() {
    Canvas sheet(160, 96, kTransparent);
    EachCell(sheet, 32, 32, 5, 3, [](Canvas& cell, int col, int row) {
        // Chips count along the rows, not down the columns as blocks and items do. Chip 7, the
        // road, is column 2, row 1 and stands at (64, 32). The number also serves as the seed of
        // the pattern.
        DrawChip(cell, row * 5 + col, row * 5 + col);
        return true;
    });
    return sheet;
}

Canvas DrawWorldEventSheet() {
    Canvas sheet(64, 256, kTransparent);
    EachCell(sheet, 32, 32, 2, 8, [](Canvas& cell, int col, int row) {
        // Both columns show the same icon for a row; they differ in the number plate of the left
        // one.
        DrawEventIcon(cell, row);
        if (col == 0) {  // the plate that carries the world number
            cell.FillRect(19, 21, 12, 10, kPureWhite);
            cell.FrameRect(19, 21, 12, 10, kLineBlue);
        }
        // After the plate, so that a plate reaching past the icon is outlined with it.
        cell.Outline(kTransparent, kBlack);
        return true;
    });
    return sheet;
}

Canvas DrawSymbolSheet() {
    Canvas sheet(26 * 32, 32, kTransparent);
    const uint8_t colours[6] = {kRed, kBlue, kGreen, kOrange, kPurple, kCyan};
    for (int i = 0; i < 26; ++i) {
        Canvas cell(32, 32, kTransparent);
        cell.FillEllipse(2, 2, 28, 28, colours[i % 6]);
        cell.FillEllipse(5, 4, 10, 6, kWhite);
        // A string of one letter with its terminating zero, as Text takes a string. The six disc
        // colours repeat through the alphabet.
        char letter[2] = {static_cast<char>('A' + i), 0};
        // The dark letter one pixel to the right and down is the shadow of the white one and must
        // be drawn first.
        cell.Text(11, 9, letter, kLineBlue, 3);
        cell.Text(10, 8, letter, kPureWhite, 3);
        cell.Outline(kTransparent, kBlack);
        sheet.BlitRect(cell, 0, 0, 32, 32, i * 32, 0);
    }
    return sheet;
}

Canvas DrawAccessorySheet() {
    Canvas sheet(256, 480, kTransparent);
    EachCell(sheet, 32, 32, 8, 15, [](Canvas& cell, int col, int row) {
        int n = col * 15 + row;
        // Designs repeat after eight numbers, so a column of 15 shows seven of them twice. From
        // row 8 on the tint moves by 5 to tell the two apart: in column 2, rows 1 and 9 are both
        // design 7, the hairpin, with tints 2 and 7.
        int tint = (col + row / 8 * 5) % 12;
        Paint P = [tint](Rgb c) { return Ix(TintColour(c, tint)); };
        DrawAccessory(cell, n % 8, P);
        cell.Outline(kTransparent, kBlack);
        return true;
    });
    return sheet;
}

RgbImage DrawToolbarPalette() {
    // One strip for three buttons of 16 x 15 pixels, so the pictures start at columns 0, 16 and
    // 32. The button face colour fills what the pictures leave free.
    RgbImage im(48, 15, kFace);
    // Block: a brick square.
    im.FillRect(1, 1, 14, 13, Rgb(184, 72, 40));
    for (int y = 4; y < 14; y += 4) im.Line(1, y, 14, y, Rgb(230, 210, 180));
    im.Line(7, 1, 7, 4, Rgb(230, 210, 180));
    im.Line(4, 5, 4, 8, Rgb(230, 210, 180));
    im.Line(10, 5, 10, 8, Rgb(230, 210, 180));
    im.Line(7, 9, 7, 12, Rgb(230, 210, 180));
    // Chara: a small figure.
    im.FillRect(20, 1, 8, 6, Rgb(250, 200, 150));
    im.FillRect(19, 0, 10, 2, Rgb(220, 50, 50));
    im.Set(21, 3, Rgb(0, 0, 0));
    im.FillRect(20, 7, 8, 5, Rgb(220, 50, 50));
    im.FillRect(20, 12, 3, 3, Rgb(60, 60, 150));
    im.FillRect(25, 12, 3, 3, Rgb(60, 60, 150));
    // Item: a coin.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x) {
            // Coordinates are doubled because the middle of 16 columns lies between two pixels, at
            // 7.5. The factors 4 and 3 correct the shape: at row 7 the coin covers columns 2 to 13
            // of its button, and it reaches from row 1 to row 13.
            int dx = 2 * x - 15, dy = 2 * y - 14;
            if (dx * dx * 4 + dy * dy * 3 <= 14 * 14 * 3) im.Set(32 + x, y, Rgb(250, 200, 40));
        }
    im.Line(39, 4, 39, 10, Rgb(190, 140, 20));
    return im;
}

RgbImage DrawToolbarTestPlay() {
    RgbImage im(32, 15, kFace);
    // The triangle is made of upright lines that lose a pixel at both ends every two columns, from
    // rows 2 to 12 at the left to rows 6 to 8 at the right.
    for (int x = 0; x < 10; ++x) im.Line(3 + x, 2 + x / 2, 3 + x, 12 - x / 2, Rgb(30, 160, 40));
    // Two smaller triangles one behind the other, seven columns each, built in the same way.
    for (int x = 0; x < 7; ++x) {
        im.Line(17 + x, 3 + x / 2, 17 + x, 11 - x / 2, Rgb(30, 120, 200));
        im.Line(24 + x, 3 + x / 2, 24 + x, 11 - x / 2, Rgb(30, 120, 200));
    }
    return im;
}

RgbImage DrawToolbarPen() {
    // Five buttons of 16 pixels: pen, line, rectangle, fill and entry edit. Each picture must stay
    // within its own 16 columns, as nothing here separates the buttons.
    RgbImage im(80, 15, kFace);
    const Rgb ink(20, 20, 20);
    // Pen: a pencil.
    for (int i = 0; i < 9; ++i) {
        im.Line(4 + i, 10 - i, 6 + i, 12 - i, Rgb(240, 190, 60));
    }
    im.Line(2, 12, 4, 12, ink);
    im.Line(2, 12, 2, 10, ink);
    // Line.
    im.Line(18, 13, 29, 2, ink);
    im.Line(19, 13, 30, 2, ink);
    // Rectangle.
    im.FillRect(34, 3, 12, 1, ink);
    im.FillRect(34, 11, 12, 1, ink);
    im.FillRect(34, 3, 1, 9, ink);
    im.FillRect(45, 3, 1, 9, ink);
    // Fill: a bucket pouring.
    im.FillRect(50, 5, 9, 8, Rgb(90, 90, 100));
    im.FillRect(51, 6, 7, 3, Rgb(40, 110, 230));
    im.FillRect(59, 7, 3, 6, Rgb(40, 110, 230));
    // Entry edit: a hand-written "P" on a card.
    im.FillRect(66, 1, 11, 13, Rgb(255, 255, 240));
    im.FillRect(69, 3, 2, 9, ink);
    im.FillRect(71, 3, 3, 2, ink);
    im.FillRect(71, 7, 3, 2, ink);
    im.FillRect(73, 4, 2, 4, ink);
    return im;
}

RgbImage DrawToolbarPaletteEdit() {
    RgbImage im(32, 15, kFace);
    for (int k = 0; k < 2; ++k) {
        // Both buttons show the same mouse with its right button marked; the second is 16 pixels
        // further on. What follows the mouse tells them apart: a pencil on the first, the lines of
        // a list on the second.
        int x0 = k * 16 + 2;
        im.FillRect(x0, 1, 9, 13, Rgb(240, 240, 240));
        im.Line(x0 + 4, 1, x0 + 4, 5, Rgb(80, 80, 80));
        im.Line(x0, 6, x0 + 8, 6, Rgb(80, 80, 80));
        im.FillRect(x0 + 5, 2, 3, 4, Rgb(230, 50, 50));  // the right button
        if (k == 0) {
            im.Line(x0 + 9, 13, x0 + 13, 8, Rgb(40, 40, 40));
            im.Line(x0 + 10, 13, x0 + 14, 8, Rgb(240, 190, 60));
        } else {
            for (int y = 8; y < 14; y += 2) im.Line(x0 + 10, y, x0 + 13, y, Rgb(40, 40, 40));
        }
    }
    return im;
}

RgbImage DrawToolbarWorldPalette() {
    RgbImage im(32, 15, kFace);
    // The four squares repeat the colours of the grass, sea, mountain and sand chips in DrawChip.
    // Those are written out there separately, so a change of one should be made in both places.
    im.FillRect(1, 1, 6, 6, Rgb(80, 180, 70));
    im.FillRect(8, 1, 6, 6, Rgb(30, 80, 200));
    im.FillRect(1, 8, 6, 6, Rgb(140, 110, 80));
    im.FillRect(8, 8, 6, 6, Rgb(230, 210, 150));
    im.FillRect(20, 1, 2, 13, Rgb(100, 100, 110));
    // The pennant narrows from rows 2 to 8 at the pole to the single row 5 at its tip.
    for (int x = 0; x < 8; ++x) im.Line(22 + x, 2 + x / 2, 22 + x, 8 - x / 2, Rgb(230, 50, 50));
    return im;
}

}  // namespace sample
