// Indexed (8-bit) and true-colour (24-bit) pictures with the few drawing primitives the
// placeholder art needs. Win32-free; pictures are top-down (row 0 is the top row).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sample {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    constexpr Rgb() = default;
    constexpr Rgb(int red, int green, int blue)
        : r(static_cast<uint8_t>(red)), g(static_cast<uint8_t>(green)), b(static_cast<uint8_t>(blue)) {}
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// Scales each channel by percent (100 = unchanged), clamped to 0..255.
Rgb Shade(Rgb c, int percent);
// Mixes a and b: weight 0 gives a, 100 gives b.
Rgb Mix(Rgb a, Rgb b, int weight);

// An 8-bit picture of palette indexes. Writes outside the picture are ignored, so shapes may
// run over the edges of their cells' pictures.
class Canvas {
public:
    Canvas(int width, int height, uint8_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    uint8_t At(int x, int y) const;
    void Set(int x, int y, uint8_t c);
    void FillRect(int x, int y, int w, int h, uint8_t c);
    void FrameRect(int x, int y, int w, int h, uint8_t c);
    void Line(int x0, int y0, int x1, int y1, uint8_t c);
    // Filled and outlined ellipses inside the box (x, y, w, h).
    void FillEllipse(int x, int y, int w, int h, uint8_t c);
    void FrameEllipse(int x, int y, int w, int h, uint8_t c);
    // A filled triangle.
    void FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, uint8_t c);
    // Copies src (all pixels, or only those other than `skip` when skipTransparent) to (x, y).
    void Blit(const Canvas& src, int x, int y, bool skipTransparent = false, uint8_t skip = 0);
    // Copies the rectangle (sx, sy, w, h) of src, mirrored left to right when mirror is set.
    void BlitRect(const Canvas& src, int sx, int sy, int w, int h, int x, int y, bool mirror = false);
    // Halves the picture (nearest pixel of each 2 x 2 block, preferring opaque pixels).
    Canvas Half(uint8_t transparent = 0) const;
    // Draws a line of text in the built-in 3 x 5 font at the given pixel scale.
    void Text(int x, int y, const char* text, uint8_t c, int scale = 1);
    // Outlines every opaque shape: transparent pixels next to an opaque one take `outline`.
    void Outline(uint8_t transparent, uint8_t outline);
    // Replaces every pixel of index from by index to.
    void Replace(uint8_t from, uint8_t to);

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

// A 24-bit picture (used for the toolbar strips, which carry their own colours).
class RgbImage {
public:
    RgbImage(int width, int height, Rgb fill);
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void Set(int x, int y, Rgb c);
    void FillRect(int x, int y, int w, int h, Rgb c);
    void Line(int x0, int y0, int x1, int y1, Rgb c);

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

// Width in pixels of a text in the 3 x 5 font at the given scale.
int TextWidth(const char* text, int scale = 1);

}  // namespace sample
