/* Host-side helper of the sound tests: writes test tones as WAV files, and decodes Ogg Vorbis
   files with the native build of the same stb_vorbis that Vox.dll uses, so the samples the DLL
   gives under Wine can be compared with them.
     vox_ref_decode wav OUT.wav SECONDS RATE CHANNELS
     vox_ref_decode decode IN.ogg OUT.raw   (int32 channels, int32 rate, int32 count, samples) */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <stb/stb_vorbis.h>

static void put(FILE* f, unsigned v, int n) {
    for (int i = 0; i < n; ++i) fputc((int)((v >> (8 * i)) & 0xFF), f);
}

static int write_wav(const char* path, double seconds, int rate, int channels) {
    FILE* f = fopen(path, "wb");
    if (!f) return 1;
    unsigned frames = (unsigned)(seconds * rate);
    unsigned bytes = frames * channels * 2;
    fwrite("RIFF", 1, 4, f);
    put(f, 36 + bytes, 4);
    fwrite("WAVEfmt ", 1, 8, f);
    put(f, 16, 4);
    put(f, 1, 2);
    put(f, (unsigned)channels, 2);
    put(f, (unsigned)rate, 4);
    put(f, (unsigned)(rate * channels * 2), 4);
    put(f, (unsigned)(channels * 2), 2);
    put(f, 16, 2);
    fwrite("data", 1, 4, f);
    put(f, bytes, 4);
    for (unsigned i = 0; i < frames; ++i) {
        double t = (double)i / rate;
        for (int c = 0; c < channels; ++c) {
            double freq = 220.0 * (c + 1) + 200.0 * t;  /* a rising tone per channel */
            double v = 0.5 * sin(2.0 * 3.14159265358979 * freq * t);
            put(f, (unsigned)(short)(v * 32000.0) & 0xFFFF, 2);
        }
    }
    return fclose(f) != 0;
}

static int decode(const char* in, const char* out) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_filename(in, &error, NULL);
    if (!v) return 1;
    stb_vorbis_info info = stb_vorbis_get_info(v);
    int channels = info.channels >= 2 ? 2 : 1;
    size_t cap = 1 << 20, count = 0;
    short* all = malloc(cap * sizeof(short));
    short chunk[4096 * 2];
    for (;;) {
        int n = stb_vorbis_get_samples_short_interleaved(v, channels, chunk, 4096 * channels);
        if (n <= 0) break;
        if (count + (size_t)n * channels > cap) {
            cap *= 2;
            all = realloc(all, cap * sizeof(short));
        }
        memcpy(all + count, chunk, (size_t)n * channels * sizeof(short));
        count += (size_t)n * channels;
    }
    stb_vorbis_close(v);
    FILE* f = fopen(out, "wb");
    if (!f) return 1;
    put(f, (unsigned)channels, 4);
    put(f, info.sample_rate, 4);
    put(f, (unsigned)count, 4);
    fwrite(all, sizeof(short), count, f);
    free(all);
    return fclose(f) != 0;
}

int main(int argc, char** argv) {
    if (argc == 6 && strcmp(argv[1], "wav") == 0) return write_wav(argv[2], atof(argv[3]), atoi(argv[4]), atoi(argv[5]));
    if (argc == 4 && strcmp(argv[1], "decode") == 0) return decode(argv[2], argv[3]);
    fprintf(stderr, "usage: vox_ref_decode wav OUT SECONDS RATE CHANNELS | decode IN OUT\n");
    return 2;
}
