// Vox.dll: decodes Ogg Vorbis files with stb_vorbis and plays them through waveOut, each player
// on a thread of its own that refills the device's buffers as they come back.
#include "common/vox/vox.h"

#include <mmsystem.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {

// This limit also keeps the size within the int and DWORD that the decoder and the Win32 read
// take.
constexpr size_t kMaxFileBytes = size_t(512) << 20;
constexpr int kBufferCount = 4;
constexpr int kBufferFrames = 4096;

// Loads the whole file or nothing: an empty, oversized or partly read file gives false and leaves
// `out` empty.
bool ReadFile(const char* path, std::vector<unsigned char>& out) {
    out.clear();
    if (!path || !*path) return false;
    HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(h, &size) && size.QuadPart > 0 && static_cast<unsigned long long>(size.QuadPart) <= kMaxFileBytes;
    if (ok) {
        out.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        // The :: reaches the Win32 function, which the function defined here would otherwise hide.
        ok = ::ReadFile(h, out.data(), static_cast<DWORD>(out.size()), &got, nullptr) && got == out.size();
    }
    CloseHandle(h);
    if (!ok) out.clear();
    return ok;
}

// An opened file and the decoding position, repeating the file as the loop count asks.
class Decoder {
public:
    ~Decoder() { Close(); }

    bool Open(std::vector<unsigned char>&& file) {
        Close();
        // stb_vorbis reads straight from this memory and makes no copy, so m_File must stay
        // unchanged for as long as m_Vorbis is open.
        m_File = std::move(file);
        int error = 0;
        m_Vorbis = stb_vorbis_open_memory(m_File.data(), static_cast<int>(m_File.size()), &error, nullptr);
        if (!m_Vorbis) {
            m_File.clear();
            return false;
        }
        stb_vorbis_info info = stb_vorbis_get_info(m_Vorbis);
        // The output is mono or stereo; stb_vorbis mixes a file with more channels down to the
        // number asked for in Read.
        m_Channels = info.channels >= 2 ? 2 : 1;
        m_Rate = static_cast<int>(info.sample_rate);
        if (m_Rate <= 0) {
            Close();
            return false;
        }
        return true;
    }
    void Close() {
        // The decoder goes before the bytes it reads from.
        if (m_Vorbis) stb_vorbis_close(m_Vorbis);
        m_Vorbis = nullptr;
        m_File.clear();
    }
    bool IsOpen() const { return m_Vorbis != nullptr; }
    int Channels() const { return m_Channels; }
    int Rate() const { return m_Rate; }

    // From the start, with `loops` repeats to come (negative: forever).
    void Rewind(int loops) {
        m_LoopsLeft = loops;
        m_PassFrames = 0;
        if (m_Vorbis) stb_vorbis_seek_start(m_Vorbis);
    }

    // Fills up to `frames` frames; fewer only at the very end.
    int Read(short* out, int frames) {
        int done = 0;
        while (m_Vorbis && done < frames) {
            // The last argument counts shorts, while the result counts frames. With 4096 stereo
            // frames wanted and 1000 done, it writes at out + 2000 and offers room for 6192
            // shorts.
            int n = stb_vorbis_get_samples_short_interleaved(m_Vorbis, m_Channels, out + done * m_Channels,
                                                             (frames - done) * m_Channels);
            if (n > 0) {
                done += n;
                m_PassFrames += n;
                continue;
            }
            // End of the file: repeat it, unless it is used up or gives no sound at all.
            if (m_LoopsLeft == 0 || m_PassFrames == 0) break;
            // A negative count is never lowered and so repeats without end. With 1, the end of the
            // first pass lowers it to 0 and the end of the second leaves the loop.
            if (m_LoopsLeft > 0) --m_LoopsLeft;
            // Counting afresh for each pass is what lets a pass without a single frame end the
            // loop instead of seeking to the start forever.
            m_PassFrames = 0;
            stb_vorbis_seek_start(m_Vorbis);
        }
        return done;
    }

private:
    std::vector<unsigned char> m_File;
    stb_vorbis* m_Vorbis = nullptr;
    int m_Channels = 0;
    int m_Rate = 0;
    int m_LoopsLeft = 0;
    long long m_PassFrames = 0;
};

int LoopsFromCount(int count) { return (count < 0 || count >= VOX_LOOP_FOREVER) ? -1 : count; }

// The caller's thread opens the device and queues the first buffers; from then on the worker
// thread alone decodes and refills, until Stop has joined it. The decoder, headers and frame count
// have no lock, so the caller may change them only while no worker runs. The one event wakes the
// worker both for returned buffers and for Stop.
class VoxPlayer final : public IVox {
public:
    VoxPlayer() {
        m_Event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        // Sized for stereo, two shorts a frame; a mono file uses the first half.
        for (auto& b : m_Samples) b.resize(kBufferFrames * 2);
    }
    ~VoxPlayer() {
        Unload();
        if (m_Event) CloseHandle(m_Event);
    }

    unsigned char VOX_CALL Load(const char* path) override {
        // The old file goes first, so after a failed Load the player holds no file at all.
        Unload();
        std::vector<unsigned char> file;
        if (!ReadFile(path, file)) return 0;
        return m_Decoder.Open(std::move(file)) ? 1 : 0;
    }

    int VOX_CALL Play() override {
        // A paused device only needs restarting: its queued buffers, position and worker are still
        // in place.
        if (m_Out && m_Paused) {
            m_Paused = false;
            waveOutRestart(m_Out);
            return 1;
        }
        // Joins the worker of an earlier Play, even one that ended by itself, before the decoder
        // is rewound.
        Stop();
        if (!m_Decoder.IsOpen() || !m_Event) return 0;
        m_Decoder.Rewind(LoopsFromCount(m_LoopCount));

        WAVEFORMATEX fmt = {};
        fmt.wFormatTag = WAVE_FORMAT_PCM;
        fmt.nChannels = static_cast<WORD>(m_Decoder.Channels());
        fmt.nSamplesPerSec = static_cast<DWORD>(m_Decoder.Rate());
        fmt.wBitsPerSample = 16;
        fmt.nBlockAlign = static_cast<WORD>(fmt.nChannels * 2);
        fmt.nAvgBytesPerSec = fmt.nSamplesPerSec * fmt.nBlockAlign;
        // Drops a signal left over from the previous playback.
        ResetEvent(m_Event);
        if (waveOutOpen(&m_Out, WAVE_MAPPER, &fmt, reinterpret_cast<DWORD_PTR>(m_Event), 0, CALLBACK_EVENT) !=
            MMSYSERR_NOERROR) {
            m_Out = nullptr;
            return 0;
        }
        ApplyVolume();
        std::memset(m_Headers, 0, sizeof m_Headers);
        m_Exhausted = false;
        m_FramesWritten = 0;
        m_Playing = true;
        for (int i = 0; i < kBufferCount; ++i) {
            WAVEHDR& h = m_Headers[i];
            h.lpData = reinterpret_cast<LPSTR>(m_Samples[i].data());
            h.dwBufferLength = static_cast<DWORD>(m_Samples[i].size() * sizeof(short));
            waveOutPrepareHeader(m_Out, &h, sizeof h);
            h.dwFlags |= WHDR_DONE;  // an empty buffer, ready to be filled
        }
        // Queues the first four buffers on the caller's thread, which is allowed because the
        // worker does not exist yet.
        Refill();
        // Must be cleared before the thread starts: an earlier Stop may have left it true, and the
        // worker would leave at its first wake-up.
        m_Quit = false;
        m_Thread = CreateThread(nullptr, 0, &VoxPlayer::ThreadMain, this, 0, nullptr);
        if (!m_Thread) {
            Stop();
            return 0;
        }
        return 1;
    }

    // The worker is joined first, so that it cannot write to a device being closed. The worker
    // itself must never call this, as it would wait for its own end.
    int VOX_CALL Stop() override {
        if (m_Thread) {
            m_Quit = true;
            SetEvent(m_Event);
            WaitForSingleObject(m_Thread, INFINITE);
            CloseHandle(m_Thread);
            m_Thread = nullptr;
        }
        if (m_Out) {
            // Makes the device give back every queued buffer; a header still in its queue could
            // not be unprepared.
            waveOutReset(m_Out);
            for (WAVEHDR& h : m_Headers)
                if (h.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(m_Out, &h, sizeof h);
            waveOutClose(m_Out);
            m_Out = nullptr;
        }
        m_Playing = false;
        m_Paused = false;
        return 1;
    }

    void VOX_CALL Unload() override {
        Stop();
        m_Decoder.Close();
    }

    // Takes effect at the next Play, which passes the count to Rewind; a sound already playing
    // keeps its old count.
    void VOX_CALL SetLoop(int count) override { m_LoopCount = count; }

    void VOX_CALL Pause() override {
        if (m_Out && m_Playing && !m_Paused) {
            waveOutPause(m_Out);
            m_Paused = true;
        }
    }

    void VOX_CALL SetVolume(int percent) override {
        // The clamped value is kept without a device too, and Play applies it once one is open.
        m_Volume = percent < 0 ? 0 : percent > 100 ? 100 : percent;
        ApplyVolume();
    }

    int VOX_CALL IsPlaying() override { return m_Playing ? 1 : 0; }

    // A driver may answer in another unit than the one asked for, so the type is checked again. A
    // byte count is divided by the frame size: 16384 bytes of stereo are 4096 frames.
    unsigned VOX_CALL PlayedFrames() override {
        if (!m_Out) return 0;
        MMTIME t = {};
        t.wType = TIME_SAMPLES;
        if (waveOutGetPosition(m_Out, &t, sizeof t) != MMSYSERR_NOERROR) return 0;
        if (t.wType == TIME_SAMPLES) return t.u.sample;
        if (t.wType == TIME_BYTES) return t.u.cb / static_cast<unsigned>(m_Decoder.Channels() * 2);
        return 0;
    }

    // The destructor stops the worker and closes the device, so the pointer is dead once this
    // returns.
    void VOX_CALL Release() override { delete this; }

private:
    static DWORD WINAPI ThreadMain(void* self) {
        static_cast<VoxPlayer*>(self)->Run();
        return 0;
    }

    void Run() {
        for (;;) {
            // Several returned buffers can merge into one signal; Refill looks at every header, so
            // none is missed. The 50 ms limit makes the worker look even without a signal.
            WaitForSingleObject(m_Event, 50);
            if (m_Quit) return;
            Refill();
            // Decoding ends while earlier buffers are still queued, so the worker stays until each
            // header is marked done.
            if (m_Exhausted) {
                bool allDone = true;
                for (const WAVEHDR& h : m_Headers)
                    if (!(h.dwFlags & WHDR_DONE)) allDone = false;
                if (allDone) {
                    // The device has taken every buffer; the sound ends when it has played them.
                    WaitForDrain();
                    // Only the flag changes here: the device and the thread handle stay open until
                    // the next Stop, which Play, Load and Release all reach.
                    m_Playing = false;
                    return;
                }
            }
        }
    }

    void WaitForDrain() {
        const DWORD rate = static_cast<DWORD>(m_Decoder.Rate());
        // One second more than the four buffers last, in case the position never reaches the
        // total: at 44100 Hz, 16384 frames take 371 ms, so 1371 ms. Open refuses a rate of 0, so
        // the division holds.
        const DWORD deadline = GetTickCount() + 1000 + static_cast<DWORD>(1000ull * kBufferFrames * kBufferCount / rate);
        // The signed difference stays right when the tick count wraps around.
        while (!m_Quit && PlayedFrames() < m_FramesWritten && static_cast<int>(deadline - GetTickCount()) > 0)
            WaitForSingleObject(m_Event, 5);
    }

    // Decodes into every buffer the device has given back and sends it again.
    void Refill() {
        // Each buffer is sent as soon as it is decoded, so the sound keeps its order whichever
        // buffer came back first.
        for (WAVEHDR& h : m_Headers) {
            if (m_Exhausted || !(h.dwFlags & WHDR_DONE)) continue;
            short* samples = reinterpret_cast<short*>(h.lpData);
            const int frames = m_Decoder.Read(samples, kBufferFrames);
            if (frames < kBufferFrames) m_Exhausted = true;
            // The header keeps its done mark, so Run does not wait for a buffer that was never
            // sent.
            if (frames == 0) continue;
            h.dwBufferLength = static_cast<DWORD>(frames * m_Decoder.Channels() * sizeof(short));
            // Cleared before the write, because the device may set the mark again at any moment
            // afterwards.
            h.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            if (waveOutWrite(m_Out, &h, sizeof h) != MMSYSERR_NOERROR) {
                // A refused buffer will never come back, so it is marked done by hand and the
                // playback winds down.
                h.dwFlags |= WHDR_DONE;
                m_Exhausted = true;
            } else {
                m_FramesWritten += static_cast<unsigned>(frames);
            }
        }
    }

    void ApplyVolume() {
        if (!m_Out) return;
        // The low word is the left channel and the high word the right. 50 percent gives 32767
        // (0x7FFF), sent as 0x7FFF7FFF.
        const DWORD level = static_cast<DWORD>(0xFFFF * m_Volume / 100);
        waveOutSetVolume(m_Out, level | (level << 16));
    }

    Decoder m_Decoder;
    int m_LoopCount = 0;
    int m_Volume = 100;
    HWAVEOUT m_Out = nullptr;
    HANDLE m_Event = nullptr;
    HANDLE m_Thread = nullptr;
    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_Playing{false};
    bool m_Paused = false;
    bool m_Exhausted = false;
    unsigned m_FramesWritten = 0;  // frames handed to the device since Play
    // The device holds pointers to these headers and their samples while they are queued, so
    // neither may move or be resized before Stop.
    WAVEHDR m_Headers[kBufferCount] = {};
    std::vector<short> m_Samples[kBufferCount];
};

}  // namespace

extern "C" IVox* VOX_CALL CreateVox(void) { return new (std::nothrow) VoxPlayer(); }

extern "C" int VOX_CALL VoxDecodeFile(const char* path, int loops, short* out, int capacity, int* channels, int* rate) {
    std::vector<unsigned char> file;
    Decoder d;
    if (!ReadFile(path, file) || !d.Open(std::move(file))) return -1;
    if (channels) *channels = d.Channels();
    if (rate) *rate = d.Rate();
    d.Rewind(loops < 0 ? 0 : loops);  // a diagnostic decode always ends
    std::vector<short> chunk(static_cast<size_t>(kBufferFrames) * 2);
    long long total = 0;
    for (;;) {
        const int frames = d.Read(chunk.data(), kBufferFrames);
        const long long n = static_cast<long long>(frames) * d.Channels();
        if (out && total < capacity) {
            const long long room = capacity - total;
            // Copies only what still fits while `total` goes on counting. With a capacity of
            // 10000, a first stereo chunk copies 8192 samples and the second 1808.
            std::memcpy(out + total, chunk.data(), static_cast<size_t>(n < room ? n : room) * sizeof(short));
        }
        total += n;
        if (frames < kBufferFrames) break;
        if (total > 0x7FFFFFFF) return -1;
    }
    return static_cast<int>(total);
}
