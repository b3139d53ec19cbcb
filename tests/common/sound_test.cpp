// Music and sound effects under Wine: Vox.dll decoding and playing for real into the null sound
// device, the music manager's slots, the MIDI stream's buffers and thread (through a stand-in
// device, since there is no MIDI device here) and the real failed open, and the MCI player.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/core/midi_file.h"
#include "common/core/report_log.h"
#include "common/vox/vox.h"
#include "common/win/bgm_manager.h"
#include "common/win/mci_player.h"
#include "common/win/message_box.h"
#include "common/win/midi_stream.h"
#include "tests/common/midi_fixture.h"
#include "tests/common/time_factor.h"

namespace {

std::string WinPath(std::string p) {
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}
const std::string kMedia = WinPath(VX_SOUND_MEDIA_DIR);
const std::string kBin = WinPath(VX_BIN_DIR);
std::string Media(const char* name) { return kMedia + "\\" + name; }
std::string Temp(const std::string& name) { return ::testing::TempDir() + name; }

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}
std::string ReadText(const std::string& path) {
    std::ifstream f(path);  // the report log is a text file
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Pcm {
    int channels = 0, rate = 0;
    std::vector<short> samples;
};
Pcm ReadRaw(const std::string& path) {
    Pcm p;
    std::ifstream f(path, std::ios::binary);
    int32_t head[3] = {};
    f.read(reinterpret_cast<char*>(head), sizeof head);
    p.channels = head[0];
    p.rate = head[1];
    p.samples.resize(static_cast<size_t>(head[2]));
    f.read(reinterpret_cast<char*>(p.samples.data()), static_cast<long>(p.samples.size() * sizeof(short)));
    return p;
}

// Until done() holds or `ms`, grown by the time factor, have passed; whether it held.
bool WaitFor(const std::function<bool()>& done, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(vxtest::Scaled(static_cast<unsigned long>(ms)));
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Sleep(1);
    }
    return true;
}

struct MessageBoxes {
    std::vector<std::string> texts;
    MessageBoxes() {
        SetMessageBoxHandler([this](const MessageBoxCall& c) {
            texts.push_back(c.caption + "|" + c.text);
            return IDOK;
        });
    }
    ~MessageBoxes() { SetMessageBoxHandler(nullptr); }
};

// The library, loaded straight from the build's bin folder.
struct VoxLibrary {
    HMODULE module = LoadLibraryA((kBin + "\\Vox.dll").c_str());
    CreateVoxFunc create = module ? reinterpret_cast<CreateVoxFunc>(reinterpret_cast<void*>(GetProcAddress(module, "CreateVox"))) : nullptr;
    VoxDecodeFileFunc decode =
        module ? reinterpret_cast<VoxDecodeFileFunc>(reinterpret_cast<void*>(GetProcAddress(module, "VoxDecodeFile"))) : nullptr;
    ~VoxLibrary() {
        if (module) FreeLibrary(module);
    }
};

std::string WriteSong(const std::string& name, const std::vector<uint8_t>& smf) {
    std::string path = Temp(name);
    WriteBytes(path, smf);
    return path;
}

// A format-0 song long enough for several stream buffers: tempo, then `notes` note on/off pairs.
std::vector<uint8_t> LongSong(int notes) {
    std::vector<uint8_t> t{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    for (int i = 0; i < notes; ++i) {
        const uint8_t key = static_cast<uint8_t>(40 + i % 40);
        t.insert(t.end(), {0x00, 0x90, key, 0x40, 0x10, 0x80, key, 0x00});
    }
    t.insert(t.end(), {0x00, 0xFF, 0x2F, 0x00});
    return vxtest::Smf(0, 1, 480, {vxtest::Track(t)});
}

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// A MIDI device stand-in: records every call, keeps the queued buffers, and "plays" the oldest
// one by posting the stream's thread the position callback of its last event.
class FakeMidiOut : public cMidiOutApi {
public:
    MMRESULT openResult = MMSYSERR_NOERROR;

    MMRESULT StreamOpen(HMIDISTRM* stream, UINT*, DWORD threadId) override {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_Calls.push_back("open");
        m_ThreadId = threadId;
        if (openResult != MMSYSERR_NOERROR) return openResult;
        *stream = reinterpret_cast<HMIDISTRM>(0x5A5A);
        return MMSYSERR_NOERROR;
    }
    MMRESULT StreamProperty(HMIDISTRM, BYTE* data, DWORD flags) override {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_Calls.push_back("property");
        if (flags == (MIDIPROP_SET | MIDIPROP_TIMEDIV)) m_Division = reinterpret_cast<MIDIPROPTIMEDIV*>(data)->dwTimeDiv;
        return MMSYSERR_NOERROR;
    }
    MMRESULT PrepareHeader(HMIDISTRM, MIDIHDR* h) override {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_Calls.push_back("prepare");
        h->dwFlags |= MHDR_PREPARED;
        return MMSYSERR_NOERROR;
    }
    MMRESULT UnprepareHeader(HMIDISTRM, MIDIHDR* h) override {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_Calls.push_back("unprepare");
        h->dwFlags &= ~static_cast<DWORD>(MHDR_PREPARED);
        return MMSYSERR_NOERROR;
    }
    MMRESULT StreamOut(HMIDISTRM, MIDIHDR* h) override {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_Calls.push_back("out");
        if (h->dwFlags & MHDR_INQUEUE) m_Overwrote = true;
        if (!(h->dwFlags & MHDR_PREPARED) || h->dwBufferLength != 24000) m_BadHeader = true;
        h->dwFlags = (h->dwFlags | MHDR_INQUEUE) & ~static_cast<DWORD>(MHDR_DONE);
        m_Queue.push_back(h);
        const uint8_t* p = reinterpret_cast<const uint8_t*>(h->lpData);
        m_Sent.emplace_back(p, p + h->dwBytesRecorded);
        m_SentUser.push_back(h->dwUser);
        return MMSYSERR_NOERROR;
    }
    MMRESULT StreamRestart(HMIDISTRM) override { return Record("restart"); }
    MMRESULT StreamStop(HMIDISTRM) override {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_Calls.push_back("stop");
        ReturnAll();
        return MMSYSERR_NOERROR;
    }
    MMRESULT StreamPause(HMIDISTRM) override { return Record("pause"); }
    MMRESULT Reset(HMIDISTRM) override {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_Calls.push_back("reset");
        HANDLE t = OpenThread(SYNCHRONIZE, FALSE, m_ThreadId);
        m_ThreadAliveAtReset = t && WaitForSingleObject(t, 0) == WAIT_TIMEOUT;
        if (t) CloseHandle(t);
        ReturnAll();
        return MMSYSERR_NOERROR;
    }
    MMRESULT StreamClose(HMIDISTRM) override { return Record("close"); }

    // The device reaches the callback event of its oldest buffer and gives the buffer back.
    bool PlayOldest() {
        std::lock_guard<std::mutex> l(m_Mutex);
        if (m_Queue.empty()) return false;
        MIDIHDR* h = m_Queue.front();
        m_Queue.pop_front();
        const uint8_t* p = reinterpret_cast<const uint8_t*>(h->lpData);
        DWORD offset = 0, callback = 0;
        while (offset + 12 <= h->dwBytesRecorded) {
            const uint32_t event = Le32(p + offset + 8);
            if (event & MEVT_F_CALLBACK) callback = offset;
            offset += 12 + ((event & MEVT_F_LONG) ? ((event & 0xFFFFFF) + 3) & ~3u : 0);
        }
        h->dwOffset = callback;
        h->dwFlags = (h->dwFlags | MHDR_DONE) & ~static_cast<DWORD>(MHDR_INQUEUE);
        PostThreadMessageA(m_ThreadId, MM_MOM_POSITIONCB, 0, reinterpret_cast<LPARAM>(h));
        return true;
    }

    std::vector<std::string> Calls() {
        std::lock_guard<std::mutex> l(m_Mutex);
        return m_Calls;
    }
    std::vector<std::vector<uint8_t>> Sent() {
        std::lock_guard<std::mutex> l(m_Mutex);
        return m_Sent;
    }
    std::vector<DWORD_PTR> SentUser() {
        std::lock_guard<std::mutex> l(m_Mutex);
        return m_SentUser;
    }
    size_t Queued() {
        std::lock_guard<std::mutex> l(m_Mutex);
        return m_Queue.size();
    }
    bool overwrote() const { return m_Overwrote; }
    bool badHeader() const { return m_BadHeader; }
    bool threadAliveAtReset() const { return m_ThreadAliveAtReset; }
    DWORD division() const { return m_Division; }

private:
    MMRESULT Record(const char* call) {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_Calls.push_back(call);
        return MMSYSERR_NOERROR;
    }
    void ReturnAll() {
        for (MIDIHDR* h : m_Queue) h->dwFlags = (h->dwFlags | MHDR_DONE) & ~static_cast<DWORD>(MHDR_INQUEUE);
        m_Queue.clear();
    }

    std::mutex m_Mutex;
    DWORD m_ThreadId = 0;
    std::vector<std::string> m_Calls;
    std::deque<MIDIHDR*> m_Queue;
    std::vector<std::vector<uint8_t>> m_Sent;
    std::vector<DWORD_PTR> m_SentUser;
    bool m_Overwrote = false;
    bool m_BadHeader = false;
    bool m_ThreadAliveAtReset = true;
    DWORD m_Division = 0;
};

struct FakeInstalled {
    FakeMidiOut fake;
    FakeInstalled() { SetMidiOutApi(&fake); }
    ~FakeInstalled() { SetMidiOutApi(nullptr); }
};

struct Event {
    uint32_t delta, event;
};
std::vector<Event> Events(const std::vector<uint8_t>& buffer) {
    std::vector<Event> out;
    size_t p = 0;
    while (p + 12 <= buffer.size()) {
        const uint32_t e = Le32(&buffer[p + 8]);
        out.push_back({Le32(&buffer[p]), e});
        p += 12 + ((e & MEVT_F_LONG) ? ((e & 0xFFFFFF) + 3) & ~3u : 0);
    }
    return out;
}

std::vector<std::string> Tail(const std::vector<std::string>& v, size_t from) {
    return std::vector<std::string>(v.begin() + static_cast<long>(std::min(from, v.size())), v.end());
}
// The same without the one-time header preparations.
std::vector<std::string> TailWithoutPrepare(const std::vector<std::string>& v, size_t from) {
    std::vector<std::string> out;
    for (const std::string& c : Tail(v, from))
        if (c != "prepare") out.push_back(c);
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Vox.dll

TEST(VoxDll, DecodesTheSamplesStbVorbisGivesNatively) {
    VoxLibrary lib;
    ASSERT_TRUE(lib.module && lib.create && lib.decode);
    struct Case {
        const char* ogg;
        const char* raw;
    };
    for (const Case& c : {Case{"tone.ogg", "tone.raw"}, Case{"short.ogg", "short.raw"}}) {
        SCOPED_TRACE(c.ogg);
        const Pcm native = ReadRaw(Media(c.raw));
        ASSERT_GT(native.samples.size(), 1000u);
        int channels = 0, rate = 0;
        const int total = lib.decode(Media(c.ogg).c_str(), 0, nullptr, 0, &channels, &rate);
        ASSERT_EQ(total, static_cast<int>(native.samples.size()));
        EXPECT_EQ(channels, native.channels);
        EXPECT_EQ(rate, native.rate);
        std::vector<short> dll(static_cast<size_t>(total));
        ASSERT_EQ(lib.decode(Media(c.ogg).c_str(), 0, dll.data(), total, nullptr, nullptr), total);
        size_t differing = 0;
        for (size_t i = 0; i < dll.size(); ++i) differing += dll[i] != native.samples[i];
        EXPECT_EQ(differing, 0u);

        // Two repeats give the file three times over.
        std::vector<short> looped(static_cast<size_t>(total) * 3);
        ASSERT_EQ(lib.decode(Media(c.ogg).c_str(), 2, looped.data(), static_cast<int>(looped.size()), nullptr, nullptr),
                  total * 3);
        for (int pass = 0; pass < 3; ++pass)
            EXPECT_TRUE(std::equal(dll.begin(), dll.end(), looped.begin() + static_cast<long>(pass) * total)) << pass;
    }
    EXPECT_EQ(lib.decode(Media("missing.ogg").c_str(), 0, nullptr, 0, nullptr, nullptr), -1);
    EXPECT_EQ(lib.decode(Media("tone.wav").c_str(), 0, nullptr, 0, nullptr, nullptr), -1);  // not an Ogg file
}

TEST(VoxDll, PlaysLoopsAndStopsOnTheWaveDevice) {
    ASSERT_GE(waveOutGetNumDevs(), 1u) << "no wave device: HOME must hold the null ALSA device";
    VoxLibrary lib;
    ASSERT_TRUE(lib.create);
    IVox* vox = lib.create();
    ASSERT_NE(vox, nullptr);
    const Pcm pcm = ReadRaw(Media("short.raw"));
    const unsigned frames = static_cast<unsigned>(pcm.samples.size() / static_cast<size_t>(pcm.channels));

    EXPECT_EQ(vox->Play(), 0);  // nothing loaded
    EXPECT_EQ(vox->Load(Media("missing.ogg").c_str()), 0);
    EXPECT_EQ(vox->Play(), 0);
    ASSERT_NE(vox->Load(Media("short.ogg").c_str()), 0);

    // Once through: the device plays every frame and then the player ends by itself. (The null
    // sound device consumes faster than real time, so the duration is not checked.)
    vox->SetLoop(0);
    ASSERT_EQ(vox->Play(), 1);
    EXPECT_EQ(vox->IsPlaying(), 1);
    ASSERT_TRUE(WaitFor([&] { return vox->IsPlaying() == 0; }, 5000));
    EXPECT_GE(vox->PlayedFrames(), frames);

    // Forever: still playing after several lengths of the file; Stop silences at once.
    vox->SetLoop(VOX_LOOP_FOREVER);
    ASSERT_EQ(vox->Play(), 1);
    EXPECT_TRUE(WaitFor([&] { return vox->PlayedFrames() > frames * 4; }, 5000)) << "played past four lengths";
    EXPECT_EQ(vox->IsPlaying(), 1);
    EXPECT_EQ(vox->Stop(), 1);
    EXPECT_EQ(vox->IsPlaying(), 0);
    EXPECT_EQ(vox->PlayedFrames(), 0u);

    // Two repeats: three passes, then the end.
    vox->SetLoop(2);
    ASSERT_EQ(vox->Play(), 1);
    ASSERT_TRUE(WaitFor([&] { return vox->IsPlaying() == 0; }, 8000));
    EXPECT_GE(vox->PlayedFrames(), frames * 3);
    EXPECT_LT(vox->PlayedFrames(), frames * 4);

    // Pause holds the position; Play resumes.
    vox->SetLoop(VOX_LOOP_FOREVER);
    ASSERT_EQ(vox->Play(), 1);
    Sleep(200);
    vox->Pause();
    // The wave device stops on its own thread a moment after the call, later on a busy machine:
    // the position held is the one that two readings a moment apart agree on.
    unsigned held = 0;
    ASSERT_TRUE(WaitFor([&] {
        held = vox->PlayedFrames();
        Sleep(vxtest::Scaled(50));
        return vox->PlayedFrames() == held;
    }, 2000)) << "Pause held the position";
    Sleep(200);
    EXPECT_EQ(vox->PlayedFrames(), held);
    EXPECT_EQ(vox->IsPlaying(), 1);
    EXPECT_EQ(vox->Play(), 1);
    ASSERT_TRUE(WaitFor([&] { return vox->PlayedFrames() > held; }, 2000));
    vox->SetVolume(50);
    vox->Unload();
    EXPECT_EQ(vox->IsPlaying(), 0);
    EXPECT_EQ(vox->Play(), 0);
    vox->Release();
}

// ---------------------------------------------------------------------------------------------
// The music manager

TEST(BgmManager, WithoutVoxDllShowsTheMessageOnceAndStaysInert) {
    ASSERT_EQ(GetModuleHandleA("Vox.dll"), nullptr);
    MessageBoxes boxes;
    static char ogg[1][kOggPathSize] = {"bgm\\Free.ogg"};
    static char midi[1][kMidiPathSize] = {"bgm\\Free.mid"};
    cBgmManager bgm;
    EXPECT_EQ(bgm.Init(1, ogg, midi, 1), 0);
    EXPECT_FALSE(bgm.IsInitialised());
    EXPECT_EQ(bgm.SetSlot(0, "bgm\\Other.ogg"), 1);
    EXPECT_STREQ(ogg[0], "bgm\\Free.ogg");  // nothing stored
    EXPECT_EQ(bgm.Play(0, 0, 1, 1), 1);
    EXPECT_EQ(bgm.SetChannels(4), 1);
    bgm.Stop();
    bgm.Shutdown();
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"エラー|oggの初期化に失敗！"});
}

TEST(BgmManager, SlotsByExtension) {
    ASSERT_TRUE(SetDllDirectoryA(kBin.c_str()));
    MessageBoxes boxes;
    static char ogg[4][kOggPathSize];
    static char midi[4][kMidiPathSize];
    cBgmManager bgm;
    ASSERT_EQ(bgm.Init(1, ogg, midi, 4), 1);
    EXPECT_TRUE(boxes.texts.empty());
    const std::string longPath(300, 'a');
    struct Case {
        int slot;
        std::string path;
        int result, kind;
        const char *ogg, *midi;  // null: not looked at
    };
    const Case cases[] = {
        {0, "bgm\\Song.MID", 1, 2, nullptr, "bgm\\Song.mid"},
        {1, "bgm\\Song.mid", 1, 2, nullptr, "bgm\\Song.mid"},
        {1, "bgm\\Song.OGG", 1, 1, "bgm\\Song.OGG", nullptr},
        {2, "bgm\\Song.Mid", 0, 0, "bgm\\Song.Mid", "bgm\\Song.Mid"},
        {2, "bgm\\Song.wav", 0, 0, "bgm\\Song.wav", "bgm\\Song.wav"},
        {3, "bgm\\Song", 0, 0, "", ""},
        {3, "bgm.x\\Song", 0, 0, "", ""},  // a dot in a folder name is no extension
        {3, longPath + ".ogg", 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(bgm.SetSlot(c.slot, c.path.c_str()), c.result);
        EXPECT_EQ(bgm.SlotKind(c.slot), c.kind);
        if (c.ogg) {
            EXPECT_STREQ(ogg[c.slot], c.ogg);
        }
        if (c.midi) {
            EXPECT_STREQ(midi[c.slot], c.midi);
        }
    }
    EXPECT_EQ(bgm.SetSlot(4, "x.ogg"), 0);
    EXPECT_EQ(bgm.SetSlot(-1, "x.ogg"), 0);
    bgm.Shutdown();
    SetDllDirectoryA(nullptr);
}

TEST(BgmManager, PlaysOggAndMidiSlotsAndEachStopsTheOther) {
    ASSERT_TRUE(SetDllDirectoryA(kBin.c_str()));
    FakeInstalled midiDevice;
    MessageBoxes boxes;
    static char ogg[3][kOggPathSize];
    static char midi[3][kMidiPathSize];
    cBgmManager bgm;
    ASSERT_EQ(bgm.Init(1, ogg, midi, 3), 1);
    ASSERT_EQ(bgm.SetSlot(0, Media("tone.ogg").c_str()), 1);
    ASSERT_EQ(bgm.SetSlot(1, WriteSong("bgm_song.mid", vxtest::SongFormat0()).c_str()), 1);
    EXPECT_EQ(bgm.SetSlot(2, Media("tone.wav").c_str()), 0);

    ASSERT_EQ(bgm.Play(0, 0, 1, 1), 1);
    EXPECT_EQ(bgm.ChannelState(0), 1);
    EXPECT_EQ(bgm.CurrentSlot(), 0);
    IVox* vox = bgm.Vox().Object(0);
    ASSERT_NE(vox, nullptr);
    EXPECT_EQ(vox->IsPlaying(), 1);
    ASSERT_TRUE(WaitFor([&] { return vox->PlayedFrames() > 4410; }, 2000));  // a tenth of a second

    // The same slot again without force: undisturbed. A player started again would be back near
    // the start at once.
    const unsigned before = vox->PlayedFrames();
    EXPECT_EQ(bgm.Play(0, 0, 1, 0), 1);
    EXPECT_GE(vox->PlayedFrames(), before) << "the player started again";
    EXPECT_TRUE(WaitFor([&] { return vox->PlayedFrames() > before; }, 2000)) << "the player goes on";

    // MIDI stops the Ogg player.
    ASSERT_EQ(bgm.Play(0, 1, 1, 1), 1);
    EXPECT_EQ(bgm.ChannelState(0), 2);
    EXPECT_EQ(vox->IsPlaying(), 0);
    ASSERT_NE(bgm.Midi().m_Streams.At(0), nullptr);
    EXPECT_EQ(bgm.Midi().m_Streams.At(0)->GetState(), cMidiStream::Playing);

    // Ogg stops every MIDI stream.
    ASSERT_EQ(bgm.Play(0, 0, 1, 1), 1);
    EXPECT_EQ(bgm.ChannelState(0), 1);
    ASSERT_NE(bgm.Midi().m_Streams.At(0), nullptr);
    EXPECT_EQ(bgm.Midi().m_Streams.At(0)->GetState(), cMidiStream::Stopped);
    EXPECT_EQ(vox->IsPlaying(), 1);

    // A slot whose file plays as neither: everything stops.
    EXPECT_EQ(bgm.Play(0, 2, 1, 1), 0);
    EXPECT_EQ(bgm.ChannelState(0), 0);
    EXPECT_EQ(bgm.CurrentSlot(), -1);
    EXPECT_EQ(vox->IsPlaying(), 0);
    EXPECT_EQ(bgm.Play(5, 0, 1, 1), 0);  // no such channel

    // Stop, then the same slot plays again without force.
    ASSERT_EQ(bgm.Play(0, 0, 0, 1), 1);
    bgm.Stop();
    EXPECT_EQ(vox->IsPlaying(), 0);
    EXPECT_EQ(bgm.Play(0, 0, 0, 0), 1);
    EXPECT_EQ(vox->IsPlaying(), 1);
    bgm.Shutdown();
    EXPECT_FALSE(bgm.IsInitialised());
    EXPECT_EQ(GetModuleHandleA("Vox.dll"), nullptr);  // the library is let go
    EXPECT_TRUE(boxes.texts.empty());
    SetDllDirectoryA(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The MIDI stream

TEST(MidiStream, PacksALongSongIntoAlternatingBuffersThroughTheThread) {
    const std::string path = WriteSong("long.mid", LongSong(3000));
    std::vector<uint8_t> image;
    ASSERT_TRUE(vx::LoadMidiImage(path.c_str(), image));
    FakeInstalled device;
    FakeMidiOut& fake = device.fake;
    {
        cMidiStream s(path.c_str());
        ASSERT_TRUE(s.IsOpen());
        EXPECT_EQ(fake.division(), 480u);
        EXPECT_EQ(s.GetState(), cMidiStream::Stopped);
        EXPECT_EQ(fake.Calls(), (std::vector<std::string>{"open", "property", "prepare", "out"}));
        s.Start(0);
        EXPECT_EQ(s.GetState(), cMidiStream::Playing);
        EXPECT_EQ(fake.Queued(), 2u);
        int handled = 0;
        for (int step = 0; step < 20 && s.GetState() == cMidiStream::Playing; ++step) {
            ASSERT_TRUE(fake.PlayOldest());
            ++handled;
            ASSERT_TRUE(WaitFor([&] { return s.HandledCallbacks() == handled; }, 5000));
        }
        EXPECT_EQ(s.GetState(), cMidiStream::Stopped);
        EXPECT_FALSE(fake.overwrote());
        EXPECT_FALSE(fake.badHeader());

        // Every event once, in order, across the buffers of the first pass.
        std::vector<std::vector<uint8_t>> sent = fake.Sent();
        std::vector<Event> all;
        size_t buffers = 0;
        for (const auto& b : sent) {
            std::vector<Event> ev = Events(b);
            ASSERT_FALSE(ev.empty());
            EXPECT_TRUE(ev.back().event & MEVT_F_CALLBACK) << buffers;
            for (size_t i = 0; i + 1 < ev.size(); ++i) ASSERT_FALSE(ev[i].event & MEVT_F_CALLBACK);
            all.insert(all.end(), ev.begin(), ev.end());
            ++buffers;
            if ((ev.back().event & 0xFFFFFF) == 0x002FFF) break;
        }
        EXPECT_GE(buffers, 3u);  // 6000 notes need more than two buffers of 24000 bytes
        ASSERT_EQ(all.size(), 1u + 6000u + 1u);
        EXPECT_EQ(all[0].event, (MEVT_TEMPO << 24) | 500000u);
        for (int i = 0; i < 3000; ++i) {
            const uint32_t key = 40u + static_cast<uint32_t>(i % 40);
            ASSERT_EQ(all[1 + 2 * i].event & 0xFFFFFF, 0x400090u | key << 8) << i;
            ASSERT_EQ(all[1 + 2 * i].delta, 0u);
            ASSERT_EQ(all[2 + 2 * i].event & 0xFFFFFF, 0x000080u | key << 8) << i;
            ASSERT_EQ(all[2 + 2 * i].delta, 0x10u);
        }
        EXPECT_EQ(all.back().event, 0x40002FFFu);
        // The buffers alternate, and after the end the song is ready again from its start.
        std::vector<DWORD_PTR> users = fake.SentUser();
        for (size_t i = 0; i < users.size(); ++i) EXPECT_EQ(users[i], i % 2) << i;
        EXPECT_EQ(Events(sent.back())[0].event, (MEVT_TEMPO << 24) | 500000u);
        EXPECT_GT(s.GetPosition(), vx::kMidiFirstEvent);
    }
    // Destruction: the thread has ended before the device is reset and closed.
    std::vector<std::string> calls = fake.Calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(Tail(calls, calls.size() - 4), (std::vector<std::string>{"reset", "unprepare", "unprepare", "close"}));
    EXPECT_FALSE(fake.threadAliveAtReset());
}

TEST(MidiStream, LoopsPausesAndResumes) {
    const std::string path = WriteSong("loop.mid", vxtest::SongFormat0());
    FakeInstalled device;
    FakeMidiOut& fake = device.fake;
    cMidiStream s(path.c_str());
    ASSERT_TRUE(s.IsOpen());
    s.Start(1);
    size_t mark = fake.Calls().size();
    // The whole song fits in one buffer: its end-of-track callback rewinds and plays again.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(fake.PlayOldest());
        ASSERT_TRUE(WaitFor([&] { return s.HandledCallbacks() == round; }, 5000));
        EXPECT_EQ(TailWithoutPrepare(fake.Calls(), mark), (std::vector<std::string>{"stop", "out", "restart"}));
        mark = fake.Calls().size();
        EXPECT_EQ(s.GetState(), cMidiStream::Playing);
        EXPECT_EQ(fake.Sent().back(), fake.Sent().front());
    }
    s.Stop(1);
    EXPECT_EQ(s.GetState(), cMidiStream::Paused);
    s.Stop(1);  // pausing twice asks the device once
    s.Start(1);
    EXPECT_EQ(s.GetState(), cMidiStream::Playing);
    EXPECT_EQ(Tail(fake.Calls(), mark), (std::vector<std::string>{"pause", "restart"}));  // resumed, nothing refilled
    mark = fake.Calls().size();
    s.Start(1);  // already playing
    EXPECT_EQ(fake.Calls().size(), mark);
    s.Stop(0);
    EXPECT_EQ(s.GetState(), cMidiStream::Stopped);
    EXPECT_EQ(Tail(fake.Calls(), mark), (std::vector<std::string>{"stop", "out"}));

    // Without looping the song ends stopped, rewound and ready.
    s.Start(0);
    const int handled = s.HandledCallbacks();
    ASSERT_TRUE(fake.PlayOldest());
    ASSERT_TRUE(WaitFor([&] { return s.HandledCallbacks() == handled + 1; }, 5000));
    EXPECT_EQ(s.GetState(), cMidiStream::Stopped);
}

TEST(MidiStream, AFailedOpenIsLoggedAndNothingIsCalledAfterIt) {
    const std::string log = Temp("midi_open_report.txt");
    ReportOpen(log.c_str());
    const std::string path = WriteSong("nodevice.mid", vxtest::SongFormat0());
    {
        FakeInstalled device;
        device.fake.openResult = MMSYSERR_BADDEVICEID;
        {
            cMidiStream s(path.c_str());
            EXPECT_TRUE(s.HasImage());
            EXPECT_FALSE(s.IsOpen());
            s.Start(1);
            s.Stop(1);
            s.Stop(0);
            EXPECT_EQ(s.GetState(), cMidiStream::Stopped);
        }
        EXPECT_EQ(device.fake.Calls(), std::vector<std::string>{"open"});
    }
    std::string text = ReadText(log);
    const std::string prefix = "Midi " + path + " Open ";
    EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;

    // The real device: there is none here, so the real open fails the same way.
    ReportOpen(log.c_str());
    {
        cMidiStream s(path.c_str());
        EXPECT_FALSE(s.IsOpen());
        s.Start(1);
        s.Stop(0);
    }
    text = ReadText(log);
    EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);

    cMidiPlayer player;
    player.m_Streams.Resize(1, nullptr);
    EXPECT_EQ(player.Play(0, path.c_str(), 1), 0);
    ReportOpen(log.c_str());
    // A missing file: the image is null, and the stream stays in its entry until the next Play.
    EXPECT_EQ(player.Play(0, Temp("absent.mid").c_str(), 1), 0);
    EXPECT_NE(player.m_Streams.At(0), nullptr);
    EXPECT_EQ(ReadText(log), "Midi " + Temp("absent.mid") + " Create ファイルが開けません\n");
    // The extension must be exactly "mid".
    EXPECT_EQ(player.Play(0, (path.substr(0, path.size() - 3) + "MID").c_str(), 1), 0);
    EXPECT_EQ(player.m_Streams.At(0), nullptr);
    player.Stop(0);
}

// ---------------------------------------------------------------------------------------------
// Sound effects

TEST(MciPlayer, OpensPlaysAndPicksTheDeviceByExtension) {
    cMciPlayer idle;
    EXPECT_TRUE(idle.Open("waveaudio", nullptr));  // not initialised: does nothing
    EXPECT_EQ(PlaySoundFile(nullptr, idle, 0, "x.txt", 0), 1);

    const std::string wav = Media("short.wav");
    const std::string missing = Media("missing.wav");
    const char* names[] = {wav.c_str(), missing.c_str(), nullptr};
    cMciPlayer mci;
    mci.Init();
    ASSERT_TRUE(mci.Open("waveaudio", names));
    EXPECT_EQ(mci.ChannelCount(), 2);
    EXPECT_NE(mci.DeviceId(0), 0u);
    EXPECT_EQ(mci.DeviceId(1), 0u);  // its open failed: skipped from then on

    ASSERT_EQ(PlaySoundFile(nullptr, mci, 0, wav.c_str(), 0), 1);
    EXPECT_EQ(mci.PlayingChannel(), 0);
    MCI_STATUS_PARMS st = {};
    st.dwItem = MCI_STATUS_MODE;
    ASSERT_EQ(mciSendCommandA(mci.DeviceId(0), MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&st)), 0u);
    EXPECT_EQ(st.dwReturn, static_cast<DWORD_PTR>(MCI_MODE_PLAY));

    // Other extensions are refused and leave the playing sound alone.
    for (const char* other : {"se\\beep.txt", "se\\beep.Wav", "se\\beep", "se.d\\beep"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(PlaySoundFile(nullptr, mci, 0, other, 0), 0);
        EXPECT_EQ(mci.PlayingChannel(), 0);
    }
    // MIDI goes to the sequencer under the name written "mid"; the caller's text stays.
    char midiPath[] = "se\\jingle.MID";
    const int r = PlaySoundFile(nullptr, mci, 0, midiPath, 0);
    EXPECT_STREQ(midiPath, "se\\jingle.MID");
    EXPECT_EQ(r, 0);  // no such file (and no MIDI device here)

    EXPECT_FALSE(mci.ChangeSound(0, "waveaudio", missing.c_str()));
    EXPECT_EQ(mci.DeviceId(0), 0u);
    EXPECT_FALSE(mci.ChangeSound(5, "waveaudio", wav.c_str()));
    EXPECT_TRUE(mci.ChangeSound(1, "waveaudio", wav.c_str()));
    mci.Play(nullptr, 1, 0, 1, 0);
    EXPECT_EQ(mci.PlayingChannel(), 1);
    mci.Stop(0);
    EXPECT_EQ(mci.PlayingChannel(), -1);
    mci.Play(nullptr, 0, 0, 1, 0);  // a closed channel does not play
    EXPECT_EQ(mci.PlayingChannel(), -1);
    mci.Shutdown();
    EXPECT_FALSE(mci.IsInitialised());
    EXPECT_EQ(mci.ChannelCount(), 0);
}
