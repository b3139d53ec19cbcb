// Drawing a full editing view: 21 x 16 cells of 32 x 32 pixels, three layers (blocks, charas,
// items) of masked blits from 8-bit graphics sheets, then the white cell grid, into the view's
// back buffer. Baseline, measured in the same run: one plain BitBlt of the same view size.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "common/core/bmp_file.h"
#include "common/win/surface.h"

namespace {

// The view is 21 * 32 = 672 pixels wide and 16 * 32 = 512 high.
constexpr int kCols = 21, kRows = 16, kCell = 32;
constexpr int kViewW = kCols * kCell, kViewH = kRows * kCell;

// A 256 x 480 sheet of 8 x 15 cells; every cell has a transparent border and a pattern inside.
bool MakeSheet(cSurface& s, int seed) {
    if (!s.Create(256, 480, 8, 1)) return false;
    // GDI may still hold batched drawing for this bitmap, so it is flushed before the pixels are
    // written directly.
    GdiFlush();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 256; ++x) {
            const int cx = x % kCell, cy = y % kCell;
            // Leaves a 4-pixel transparent border, so 24 x 24 of each cell's 32 x 32 pixels are
            // opaque.
            const bool clear = cx < 4 || cx >= 28 || cy < 4 || cy >= 28;
            // Pattern values run from 16 to 215, so they never hit index 0 or 15, which main
            // reserves. With seed 0, pixel (4, 4) gets 16 + 40 = 56.
            s.Pixels()[s.Stride() * y + x] = clear ? 0 : static_cast<BYTE>(16 + (x * 7 + y * 3 + seed) % 200);
        }
    vx::BuildMask8(s.Pixels(), s.MaskPixels(), static_cast<size_t>(s.Stride()), 256, 480, GetTransparentIndex(),
                   GetMaskIndex());
    return true;
}

// Repeats whole batches of ten until 1.5 s have passed, so the last batch may overrun; dividing by
// the real elapsed time keeps the rate right. The warm-up draws are not counted.
double PerSecond(const std::function<void()>& draw, int& count) {
    using clock = std::chrono::steady_clock;
    for (int i = 0; i < 5; ++i) draw();  // warm up
    count = 0;
    const auto start = clock::now();
    double elapsed = 0;
    while (elapsed < 1.5) {
        for (int i = 0; i < 10; ++i) draw();
        count += 10;
        // Waits for the batched GDI calls, so their cost falls inside the measured time.
        GdiFlush();
        elapsed = std::chrono::duration<double>(clock::now() - start).count();
    }
    return count / elapsed;
}

}  // namespace

int main() {
    for (int i = 0; i < 256; ++i) m_Pal[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
    // Entries 0 and 15 replace the ramp's colours, and no other entry shares either one. Both must
    // be set before MakeSheet, which reads the two indexes to build its masks.
    m_Pal[0] = RGBQUAD{0, 177, 0, 0};
    m_Pal[15] = RGBQUAD{0, 0, 0, 0};
    SetTransparentIndexColor(m_Pal[0]);
    SetMaskIndexColor(m_Pal[15]);

    cSurface sheets[3];
    for (int i = 0; i < 3; ++i)
        if (!MakeSheet(sheets[i], i * 50)) {
            std::printf("view_draw_bench: cannot make the graphics sheets\n");
            return 1;
        }

    for (int bits : {32, 24}) {
        cSurface back, source;
        if (!back.Create(kViewW, kViewH, bits, 0) || !source.Create(kViewW, kViewH, bits, 0)) return 1;
        source.Fill(RGB(40, 80, 120));
        int frames = 0, blits = 0;
        const double view = PerSecond(
            [&] {
                // Without this fill, the pixels that stay transparent in all three layers would
                // keep the previous view.
                back.Fill(RGB(0, 0, 0));
                for (int layer = 0; layer < 3; ++layer)
                    for (int r = 0; r < kRows; ++r)
                        for (int c = 0; c < kCols; ++c) {
                            // Wraps over the sheet's 8 * 15 = 120 cells, shifted by 5 per layer.
                            // Row 6, column 0, layer 1 gives 131 % 120 = 11, read from (96, 32).
                            const int cell = (r * kCols + c + layer * 5) % 120;
                            back.Blt(c * kCell, r * kCell, kCell, kCell, sheets[layer], (cell % 8) * kCell,
                                     (cell / 8) * kCell, 0);
                        }
                back.Grid(0, 0, kViewW, kViewH, kCell, kCell, RGB(255, 255, 255));
            },
            frames);
        const double plain = PerSecond([&] { back.Blt(0, 0, kViewW, kViewH, source, 0, 0, 1); }, blits);
        std::printf("view_draw_bench (%d-bit back buffer, %d x %d view, %d masked blits per view):\n", bits, kViewW,
                    kViewH, kCols * kRows * 3);
        std::printf("  full view:  %9.1f views/s  (%d views)\n", view, frames);
        std::printf("  plain blit: %9.1f blits/s  (%d blits)\n", plain, blits);
        // Both figures come from rates: 100 views/s against 2000 blits/s would print 0.0500 and
        // 20.0.
        std::printf("  ratio view/plain: %.4f  (one view costs %.1f plain blits)\n", view / plain, plain / view);
    }
    return 0;
}
