/*
 * Plays background music from numbered slots, through Vox.dll for Ogg files and a MIDI player for
 * the rest. SetSlot sorts a path by its extension into the caller's path arrays and notes the
 * slot's kind; Play uses that kind to choose the player and silences the other one. Init must
 * succeed first: until then, and after Shutdown, the manager's other calls return without doing
 * anything.
 */
#include "common/win/bgm_manager.h"

#include <cstring>
#include <new>
#include <string>

#include "common/core/report_log.h"
#include "common/core/sound_path.h"
#include "common/win/message_box.h"

int cVoxPlayer::Init() {
    Release();
    m_hModule = LoadLibraryA("Vox.dll");
    if (m_hModule) m_Create = reinterpret_cast<CreateVoxFunc>(reinterpret_cast<void*>(GetProcAddress(m_hModule, "CreateVox")));
    if (!m_hModule || !m_Create) {
        if (m_hModule) FreeLibrary(m_hModule);
        m_hModule = nullptr;
        m_Create = nullptr;
        ErrorMessagef("oggの初期化に失敗！");
        return 0;
    }
    return 1;
}

// Replaces all player objects. The array starts zeroed, so if creation fails midway the remaining
// entries are null, which Object hands on and the release loops skip.
int cVoxPlayer::SetChannels(int n) {
    Stop();
    for (int i = 0; i < m_Count; ++i)
        if (m_Objects[i]) m_Objects[i]->Release();
    delete[] m_Objects;
    m_Objects = nullptr;
    m_Count = 0;
    if (n <= 0 || !m_Create) return n <= 0 ? 1 : 0;
    m_Objects = new (std::nothrow) IVox*[static_cast<size_t>(n)]();
    if (!m_Objects) {
        OutOfMemory();
        return 0;
    }
    m_Count = n;
    for (int i = 0; i < n; ++i) {
        m_Objects[i] = m_Create();
        if (!m_Objects[i]) {
            OutOfMemory();
            return 0;
        }
    }
    return 1;
}

IVox* cVoxPlayer::Object(int channel) const {
    return channel >= 0 && channel < m_Count ? m_Objects[channel] : nullptr;
}

int cVoxPlayer::Play(int channel, const char* path, int loop) {
    if (!path || !*path) return 0;
    IVox* vox = Object(channel);
    if (!vox) return 0;
    // Stops whichever channel was playing, so only one sounds at a time.
    Stop();
    vox->Unload();
    if (!vox->Load(path)) {
        m_Playing = -1;
        return 0;
    }
    // Any non-zero `loop` repeats until stopped; zero plays once.
    vox->SetLoop(loop ? VOX_LOOP_FOREVER : 0);
    if (!vox->Play()) {
        m_Playing = -1;
        return 0;
    }
    m_Playing = channel;
    return 1;
}

void cVoxPlayer::Stop() {
    if (IVox* vox = Object(m_Playing)) vox->Stop();
    m_Playing = -1;
}

void cVoxPlayer::Release() {
    Stop();
    // The objects' code lives in Vox.dll, so they must be released before the library is freed.
    for (int i = 0; i < m_Count; ++i)
        if (m_Objects[i]) m_Objects[i]->Release();
    delete[] m_Objects;
    m_Objects = nullptr;
    m_Count = 0;
    if (m_hModule) FreeLibrary(m_hModule);
    m_hModule = nullptr;
    m_Create = nullptr;
}

// ---------------------------------------------------------------------------------------------

int cBgmManager::Init(int channels, char (*oggPaths)[kOggPathSize], char (*midiPaths)[kMidiPathSize], int slotCount) {
    m_Midi.DeleteAll();
    m_Midi.m_Streams.Clear();
    if (!m_Vox.Init()) {
        TraceWrite("m_Vox.Init失敗！");
        m_bInit = 0;
        return 0;
    }
    m_bInit = 1;
    // Needs m_bInit already set, as SetChannels returns at once without it.
    SetChannels(channels);
    // The arrays stay the caller's; SetSlot writes into them and Play reads them, so they must
    // outlive their use here.
    m_OggPaths = oggPaths;
    m_MidiPaths = midiPaths;
    m_SlotKinds.Clear();
    m_SlotKinds.Resize(static_cast<unsigned>(slotCount > 0 ? slotCount : 0), 0);
    m_CurrentSlot = -1;
    return 1;
}

int cBgmManager::SetChannels(int n) {
    if (!m_bInit) return 1;
    if (n < 0) n = 0;
    m_Midi.DeleteAll();
    m_Midi.m_Streams.Clear();
    m_Midi.m_Streams.Resize(static_cast<unsigned>(n), nullptr);
    m_Vox.SetChannels(n);
    m_ChannelStates.Clear();
    m_ChannelStates.Resize(static_cast<unsigned>(n), 0);
    return 1;
}

// Kind 1 is Ogg, 2 is MIDI and 0 is undecided. A path without an extension, or too long for its
// array, empties both of the slot's paths.
int cBgmManager::SetSlot(int slot, const char* path) {
    if (!m_bInit) return 1;
    if (!m_SlotKinds.InRange(slot) || !m_OggPaths || !m_MidiPaths) return 0;
    char* ogg = m_OggPaths[slot];
    char* midi = m_MidiPaths[slot];
    int& kind = m_SlotKinds.LibAt(slot);
    std::string ext;
    const std::string p = path ? path : "";
    auto clear = [&] {
        ogg[0] = '\0';
        midi[0] = '\0';
        kind = 0;
        return 0;
    };
    if (!vx::sound::Extension(p, ext)) return clear();
    if (ext == "mid" || ext == "MID") {
        // Stores the extension in lower case: "a.MID" becomes "a.mid".
        const std::string m = vx::sound::WithExtension(p, "mid");
        if (m.size() >= kMidiPathSize) return clear();
        std::memcpy(midi, m.c_str(), m.size() + 1);
        kind = 2;
        return 1;
    }
    if (ext == "ogg" || ext == "OGG") {
        if (p.size() >= kOggPathSize) return clear();
        std::memcpy(ogg, p.c_str(), p.size() + 1);
        kind = 1;
        return 1;
    }
    if (p.size() >= kOggPathSize) return clear();
    std::memcpy(ogg, p.c_str(), p.size() + 1);
    std::memcpy(midi, p.c_str(), p.size() + 1);
    // Another extension, even "Ogg" in mixed case, returns 0 but keeps the path in both arrays, so
    // Play can try each player.
    kind = 0;
    return 0;
}

int cBgmManager::Play(int channel, int slot, int loop, int force) {
    if (!m_bInit) return 1;
    // The slot already current is left playing, even if SetSlot has since given it a new path;
    // `force` starts it again.
    if (slot == m_CurrentSlot && !force) return 1;
    bool ok = false;
    if (m_SlotKinds.InRange(slot) && m_ChannelStates.InRange(channel) && m_OggPaths && m_MidiPaths) {
        m_CurrentSlot = slot;
        int& state = m_ChannelStates.LibAt(channel);
        auto asOgg = [&] {
            if (!m_Vox.Play(channel, m_OggPaths[slot], loop)) return false;
            state = 1;
            m_Midi.Stop(0);
            return true;
        };
        auto asMidi = [&] {
            if (!m_Midi.Play(channel, m_MidiPaths[slot], loop)) return false;
            state = 2;
            m_Vox.Stop();
            return true;
        };
        switch (m_SlotKinds.LibAt(slot)) {
        case 1:
            ok = asOgg();
            break;
        case 2:
            ok = asMidi();
            break;
        default:
            // MIDI is tried only when the Ogg player refuses the file.
            ok = asOgg() || asMidi();
            break;
        }
        if (!ok) state = 0;
    }
    if (ok) return 1;
    // Reached for a bad slot or channel as well as a failed start: everything falls silent, and
    // forgetting the slot lets the same one be tried again.
    m_CurrentSlot = -1;
    m_Vox.Stop();
    m_Midi.Stop(0);
    return 0;
}

void cBgmManager::Stop() {
    if (!m_bInit) return;
    m_Midi.Stop(0);
    m_Vox.Stop();
    m_CurrentSlot = -1;
    m_ChannelStates.Fill(0);
}

void cBgmManager::Shutdown() {
    if (!m_bInit) return;
    m_Vox.Release();
    m_Midi.DeleteAll();
    m_Midi.m_Streams.Clear();
    // Turns later calls, a second Shutdown included, into no-ops until Init succeeds again.
    m_bInit = 0;
}
