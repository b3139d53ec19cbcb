// Music and sound-effect previews. The music manager cBgmManager plays Ogg Vorbis files through
// the Ogg player m_Vox (built on "Vox.dll", loaded at run time) and MIDI files through the MIDI
// player; sound effects (WAV, and MIDI through the MCI sequencer) go through cMciPlayer.
// Everything here runs on the UI thread; only the MIDI streams have threads of their own.
#pragma once

#include <windows.h>

#include "common/core/checked_vector.h"
#include "common/vox/vox.h"
#include "common/win/midi_stream.h"

constexpr int kOggPathSize = 260;
constexpr int kMidiPathSize = 264;

// The Ogg player: one player object per channel, made by the library's factory.
class cVoxPlayer {
public:
    ~cVoxPlayer() { Release(); }
    // Loads "Vox.dll" and finds "CreateVox"; when either is missing shows "oggの初期化に失敗！"
    // and returns 0.
    int Init();
    // n new player objects (the old ones released); OutOfMemory and 0 when one cannot be made.
    int SetChannels(int n);
    // Stops the playing channel, unloads and loads the file on the channel's object, sets the loop
    // count (0x7fffffff when looping, else 0) and plays. 0 for a null or empty path, a bad
    // channel, a file that does not load or a device that does not play.
    int Play(int channel, const char* path, int loop);
    void Stop();
    // Releases every object and the library.
    void Release();

    int PlayingChannel() const { return m_Playing; }
    IVox* Object(int channel) const;
    bool IsLoaded() const { return m_hModule != nullptr; }

private:
    IVox** m_Objects = nullptr;
    int m_Count = 0;
    int m_Playing = -1;
    HMODULE m_hModule = nullptr;
    CreateVoxFunc m_Create = nullptr;
};

class cBgmManager {
public:
    ~cBgmManager() { Shutdown(); }
    // Starts the Ogg player (on failure traces "m_Vox.Init失敗！" and returns 0; every later call
    // then does nothing), sets the channels and keeps the caller's path tables, slotCount entries
    // each (260 bytes per Ogg path, 264 per MIDI path).
    int Init(int channels, char (*oggPaths)[kOggPathSize], char (*midiPaths)[kMidiPathSize], int slotCount);
    int SetChannels(int n);
    // Stores a file for a slot by its extension: "mid"/"MID" in the MIDI table (extension made
    // "mid"), kind 2, 1; "ogg"/"OGG" in the Ogg table, kind 1, 1; any other extension in both,
    // kind 0, 0; no extension empties both, kind 0, 0. A path too long for its table is refused
    // like a path without extension.
    int SetSlot(int slot, const char* path);
    // Plays a slot on a channel: nothing (1) when it is the current slot and force is 0; else by
    // its kind through the Ogg player, the MIDI player, or for kind 0 the Ogg player and then the
    // MIDI player. 1 when it plays; 0 (everything stopped) otherwise.
    int Play(int channel, int slot, int loop, int force);
    // Stops every MIDI stream and the Ogg player; the next Play starts afresh.
    void Stop();
    void Shutdown();

    bool IsInitialised() const { return m_bInit != 0; }
    int CurrentSlot() const { return m_CurrentSlot; }
    int SlotKind(int slot) const { return m_SlotKinds.InRange(slot) ? m_SlotKinds.Std()[slot] : 0; }
    int ChannelState(int channel) const {
        return m_ChannelStates.InRange(channel) ? m_ChannelStates.Std()[channel] : 0;
    }
    cVoxPlayer& Vox() { return m_Vox; }
    cMidiPlayer& Midi() { return m_Midi; }

private:
    int m_bInit = 0;
    cVoxPlayer m_Vox;
    char (*m_OggPaths)[kOggPathSize] = nullptr;
    cMidiPlayer m_Midi;
    char (*m_MidiPaths)[kMidiPathSize] = nullptr;
    int m_CurrentSlot = -1;
    CheckedVector<int> m_SlotKinds;
    CheckedVector<int> m_ChannelStates;
};
