/*
 * Draws shapes, copies and small text into pictures held in memory, either 8-bit palette indexes
 * (Canvas) or Rgb values (RgbImage). Both store their pixels in one row-major vector, so pixel (x,
 * y) sits at y * width + x. Code that does not limit its own loops to the picture writes through
 * Set, which drops outside coordinates. Reading outside a Canvas with At gives 0.
 */
#include "tools/sample_project/image.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace sample {

namespace {

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The 3 x 5 font: five rows per glyph, three bits per row (bit 2 is the left column).
struct Glyph {
    char ch;
    uint8_t rows[5];
};
const Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}}, {'!', {2, 2, 2, 0, 2}}, {'?', {6, 1, 2, 0, 2}},
    {'.', {0, 0, 0, 0, 2}}, {' ', {0, 0, 0, 0, 0}},
};

// Lower case is folded to capitals before the search. The cast to unsigned char matters because
// toupper is undefined for negative char values. A character without a glyph gives null, which
// Text must check.
const Glyph* FindGlyph(char c) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.ch == c) return &g;
    return nullptr;
}

}  // namespace

// Clamping has to come before the Rgb constructor, which keeps just the low 8 bits: 200 at 150
// percent is 300 and becomes 255, where a bare cast would give 44.
Rgb Shade(Rgb c, int percent) {
    return Rgb(Clamp255(c.r * percent / 100), Clamp255(c.g * percent / 100), Clamp255(c.b * percent / 100));
}

// Moves each channel the given percentage of the way from a to b: 100 and 200 at weight 25 give
// 125. Weights outside 0..100 extrapolate and are then clamped.
Rgb Mix(Rgb a, Rgb b, int weight) {
    return Rgb(Clamp255(a.r + (b.r - a.r) * weight / 100), Clamp255(a.g + (b.g - a.g) * weight / 100),
               Clamp255(a.b + (b.b - a.b) * weight / 100));
}

Canvas::Canvas(int width, int height, uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

uint8_t Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::Set(int x, int y, uint8_t c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

// The bounds are clipped once, which is what permits the direct, unchecked write to pixels_. A
// zero or negative size runs no iterations.
void Canvas::FillRect(int x, int y, int w, int h, uint8_t c) {
    for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) pixels_[static_cast<size_t>(j) * width_ + i] = c;
}

void Canvas::FrameRect(int x, int y, int w, int h, uint8_t c) {
    // Without this guard a zero width would still draw the right edge, one column left of x.
    if (w <= 0 || h <= 0) return;
    FillRect(x, y, w, 1, c);
    FillRect(x, y + h - 1, w, 1, c);
    FillRect(x, y, 1, h, c);
    FillRect(x + w - 1, y, 1, h, c);
}

// Bresenham's algorithm for all directions, with both end points drawn. From (0, 0) to (3, 1), err
// starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Taken once so that both tests below see the error from before either step; when both
        // pass, the move is diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// Inside test of the ellipse inscribed in (x, y, w, h), evaluated at pixel centres in
// doubled coordinates so that even and odd sizes stay symmetric.
static bool InEllipse(int px, int py, int x, int y, int w, int h) {
    long cx2 = 2L * x + w, cy2 = 2L * y + h;  // doubled centre
    // For x = 0 and w = 4 the doubled centre is 4 and the pixel centres lie at 1, 3, 5 and 7, so
    // the distances -3, -1, 1 and 3 are symmetric without fractions.
    long dx = 2L * px + 1 - cx2, dy = 2L * py + 1 - cy2;
    long rx = w, ry = h;  // doubled radii
    if (rx <= 0 || ry <= 0) return false;
    // This is dx²/rx² + dy²/ry² <= 1 multiplied out, which avoids division.
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

void Canvas::FillEllipse(int x, int y, int w, int h, uint8_t c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (InEllipse(i, j, x, y, w, h)) Set(i, j, c);
}

void Canvas::FrameEllipse(int x, int y, int w, int h, uint8_t c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (!InEllipse(i, j, x, y, w, h)) continue;
            // An inside pixel belongs to the frame when one of its four neighbours is outside the
            // ellipse. The test is on the geometry, not on the canvas, so a shape cut off by the
            // picture's edge gets no line along the cut.
            if (!InEllipse(i - 1, j, x, y, w, h) || !InEllipse(i + 1, j, x, y, w, h) ||
                !InEllipse(i, j - 1, x, y, w, h) || !InEllipse(i, j + 1, x, y, w, h))
                Set(i, j, c);
        }
}

void Canvas::FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, uint8_t c) {
    int minx = std::min({x0, x1, x2}), maxx = std::max({x0, x1, x2});
    int miny = std::min({y0, y1, y2}), maxy = std::max({y0, y1, y2});
    // The sign tells on which side of the line a-b the point p lies; zero means on it.
    auto edge = [](long ax, long ay, long bx, long by, long px, long py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int j = miny; j <= maxy; ++j)
        for (int i = minx; i <= maxx; ++i) {
            long e0 = edge(x0, y0, x1, y1, i, j), e1 = edge(x1, y1, x2, y2, i, j), e2 = edge(x2, y2, x0, y0, i, j);
            // Accepting all-positive and all-negative lets the corners come in either winding
            // order. Zero counts as inside, so the edges are drawn too.
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) Set(i, j, c);
        }
}

void Canvas::Blit(const Canvas& src, int x, int y, bool skipTransparent, uint8_t skip) {
    for (int j = 0; j < src.height_; ++j)
        for (int i = 0; i < src.width_; ++i) {
            uint8_t c = src.pixels_[static_cast<size_t>(j) * src.width_ + i];
            if (skipTransparent && c == skip) continue;
            Set(x + i, y + j, c);
        }
}

// Mirroring reverses the target column: with w = 4, source column 0 lands at x + 3. Source
// positions outside src read as 0 and are still written, as there is no transparency test here.
void Canvas::BlitRect(const Canvas& src, int sx, int sy, int w, int h, int x, int y, bool mirror) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) Set(x + (mirror ? w - 1 - i : i), y + j, src.At(sx + i, sy + j));
}

Canvas Canvas::Half(uint8_t transparent) const {
    // Odd sizes round down, so a 5-pixel width becomes 2 and the last column is dropped.
    Canvas out(width_ / 2, height_ / 2, transparent);
    for (int j = 0; j < out.height_; ++j)
        for (int i = 0; i < out.width_; ++i) {
            // Prefer an opaque pixel of the block so thin outlines survive the halving.
            uint8_t pick = transparent;
            // The first opaque pixel in this order wins: top left, bottom right, top right, bottom
            // left.
            const int order[4][2] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
            for (const auto& o : order) {
                uint8_t c = At(2 * i + o[0], 2 * j + o[1]);
                if (c != transparent) { pick = c; break; }
            }
            out.Set(i, j, pick);
        }
    return out;
}

// The text must be zero-terminated. The mask 4 >> col tests the left column first, and a set bit
// becomes a square of scale pixels.
void Canvas::Text(int x, int y, const char* text, uint8_t c, int scale) {
    for (const char* p = text; *p; ++p) {
        const Glyph* g = FindGlyph(*p);
        if (g)
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g->rows[row] & (4 >> col)) FillRect(x + col * scale, y + row * scale, scale, scale, c);
        // Three glyph columns and one blank. Characters without a glyph advance too, which keeps
        // the result in step with TextWidth.
        x += 4 * scale;
    }
}

int TextWidth(const char* text, int scale) {
    int n = 0;
    for (const char* p = text; *p; ++p) ++n;
    // The blank column after the last character is not counted: three characters at scale 2 take
    // (12 - 1) * 2 = 22 pixels.
    return n == 0 ? 0 : (4 * n - 1) * scale;
}

void Canvas::Outline(uint8_t transparent, uint8_t outline) {
    // Neighbours are judged on this snapshot. Reading pixels_ instead would make fresh outline
    // pixels count as opaque and spread the outline across the picture.
    std::vector<uint8_t> copy = pixels_;
    auto opaque = [&](int i, int j) {
        // Positions beyond the picture count as transparent, so its border causes no outline by
        // itself.
        if (i < 0 || j < 0 || i >= width_ || j >= height_) return false;
        return copy[static_cast<size_t>(j) * width_ + i] != transparent;
    };
    for (int j = 0; j < height_; ++j)
        for (int i = 0; i < width_; ++i) {
            if (copy[static_cast<size_t>(j) * width_ + i] != transparent) continue;
            if (opaque(i - 1, j) || opaque(i + 1, j) || opaque(i, j - 1) || opaque(i, j + 1))
                pixels_[static_cast<size_t>(j) * width_ + i] = outline;
        }
}

void Canvas::Replace(uint8_t from, uint8_t to) {
    for (uint8_t& p : pixels_)
        if (p == from) p = to;
}

RgbImage::RgbImage(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void RgbImage::Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void RgbImage::FillRect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Set(i, j, c);
}

// Same stepping as Canvas::Line, with colours in place of indexes.
void RgbImage::Line(int x0, int y0, int x1, int y1, Rgb c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

}  // namespace sample
