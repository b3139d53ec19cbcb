// The bitmap conversion: the nearest-colour search done for every pixel (the straightforward
// way) against the tool's one search per colour-table entry, on 100 pictures of 640 x 480 and one
// of 2048 x 2048 with colours spread over the whole table. The outputs are compared byte for
// byte; the figures and the ratio are printed. Times are the process's CPU time, so other work
// on the machine does not stretch one side more than the other.
//
//   bmp_convert_bench [pictures = 100] [rounds = 1]   (the per-entry side runs rounds + 2 times, best taken)
#include <cstdint>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_timing.h"
#include "project_editors/bitmap_tool/logic/bmp_convert.h"

namespace {

using bench::Best;

// CPU milliseconds spent in f.
template <class F>
double CpuMs(F f) {
    const std::clock_t t0 = std::clock();
    f();
    return 1000.0 * static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
}

struct Picture {
    std::vector<uint8_t> file;
    int width = 0, height = 0;
};

uint32_t g_Seed = 12345;
uint8_t Next() {
    g_Seed = g_Seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(g_Seed >> 16);
}

void Put(std::vector<uint8_t>& f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Picture Make(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    const uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
    std::vector<uint8_t>& f = p.file;
    f = {'B', 'M'};
    Put(f, 1078 + stride * height, 4);
    Put(f, 0, 4);
    Put(f, 1078, 4);
    Put(f, 40, 4);
    Put(f, width, 4);
    Put(f, height, 4);
    Put(f, 1, 2);
    Put(f, 8, 2);
    Put(f, 0, 4);
    Put(f, stride * height, 4);
    Put(f, 0, 4);
    Put(f, 0, 4);
    Put(f, 0, 4);
    Put(f, 0, 4);
    for (int i = 0; i < 1024; ++i) f.push_back(i % 4 == 3 ? 0 : Next());
    f.resize(f.size() + stride * height);
    uint8_t* px = f.data() + 1078;
    for (uint32_t i = 0; i < stride * height; ++i) px[i] = Next();
    return p;
}

// The per-pixel form: for every pixel the transparent test, the line test, else a search of the
// matching palette for the pixel's colour.
std::vector<uint8_t> PerPixel(const Picture& p, const vx::BmpConvertOptions& o, const uint8_t* matching,
                              const uint8_t* editor) {
    std::vector<uint8_t> out = p.file;
    vx::BuildConvertedTable(matching, editor, out.data() + 54);
    const uint8_t* table = p.file.data() + 54;
    const size_t stride = (static_cast<size_t>(p.width) + 3) & ~size_t(3);
    for (int y = 0; y < p.height; ++y) {
        uint8_t* row = out.data() + 1078 + stride * y;
        for (int x = 0; x < p.width; ++x) {
            const int v = row[x];
            if (o.useTransparent && v == o.transparentIndex) row[x] = 0;
            else if (o.replaceLine && v == o.lineIn) row[x] = static_cast<uint8_t>(o.lineOut);
            else {
                const uint8_t* c = table + v * 4;
                row[x] = static_cast<uint8_t>(vx::RemapMatchedEntry(vx::NearestTableEntry(matching, c[2], c[1], c[0])));
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 1;
    uint8_t matching[1024], editor[1024];
    for (int i = 0; i < 1024; ++i) matching[i] = i % 4 == 3 ? 0 : Next();
    for (int i = 0; i < 1024; ++i) editor[i] = i % 4 == 3 ? 0 : Next();
    vx::BmpConvertOptions o;
    o.useTransparent = 1;
    o.transparentIndex = 0;
    o.replaceLine = 1;
    o.lineIn = 1;
    o.lineOut = 15;
    vx::NearestColourFn nearest = [&](uint8_t r, uint8_t g, uint8_t b) {
        return vx::NearestTableEntry(matching, r, g, b);
    };

    struct Set {
        const char* name;
        std::vector<Picture> pictures;
    } sets[2];
    sets[0].name = "640 x 480";
    for (int i = 0; i < count; ++i) sets[0].pictures.push_back(Make(640, 480));
    sets[1].name = "2048 x 2048";
    sets[1].pictures.push_back(Make(2048, 2048));

    double totalSlow = 0, totalFast = 0;
    bool same = true;
    for (Set& s : sets) {
        std::vector<std::vector<uint8_t>> slow(s.pictures.size()), fast(s.pictures.size());
        const double slowMs = Best(rounds, [&] {
            return CpuMs([&] {
                for (size_t i = 0; i < s.pictures.size(); ++i) slow[i] = PerPixel(s.pictures[i], o, matching, editor);
            });
        });
        // The first round allocates every output; the later ones reuse them, which shows the part
        // of the time that goes to allocating and first touching the output memory.
        double fastFirstMs = 0;
        const double fastMs = Best(rounds + 2, [&] {
            const double ms = CpuMs([&] {
                for (size_t i = 0; i < s.pictures.size(); ++i) {
                    const std::vector<uint8_t>& f = s.pictures[i].file;
                    vx::ConvertBitmapImage(f.data(), f.size(), o, matching, editor, nearest, fast[i]);
                }
            });
            if (fastFirstMs == 0) fastFirstMs = ms;
            return ms;
        });
        std::printf("%zu x %s: per-entry lookup, first round with new output buffers %.1f ms\n", s.pictures.size(),
                    s.name, fastFirstMs);
        for (size_t i = 0; i < s.pictures.size(); ++i) same = same && slow[i] == fast[i];
        std::printf("%zu x %s: per-pixel search %.1f ms, per-entry lookup %.1f ms, ratio %.1fx\n", s.pictures.size(),
                    s.name, slowMs, fastMs, slowMs / fastMs);
        totalSlow += slowMs;
        totalFast += fastMs;
    }
    std::printf("all: per-pixel %.1f ms, per-entry %.1f ms, ratio %.1fx; outputs %s\n", totalSlow, totalFast,
                totalSlow / totalFast, same ? "identical byte for byte" : "DIFFER");
    return same ? 0 : 1;
}
