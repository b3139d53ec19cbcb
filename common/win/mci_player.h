// cMciPlayer: sound effects through MCI, one device per channel; PlaySoundFile picks the device
// by the file's extension. The program's one player is MciPlayer (opened at start-up).
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

class cMciPlayer {
public:
    ~cMciPlayer() { Shutdown(); }
    // Sets the initialised flag; no channel plays. Every operation does nothing while the flag is
    // clear (Open and ChangeSound then return true).
    void Init();
    // Closes every channel, then makes one channel per name of the null-terminated list and opens
    // each on the device type; a channel whose open fails stays closed. False only when the
    // channels cannot be allocated.
    bool Open(const char* deviceType, const char* const* elements);
    // Stops what plays; closes the channel's device ("sequencer": every channel's, since the
    // sequencer is shared), then opens the channel on the device type with the file. False (and
    // a trace line) when the open fails.
    bool ChangeSound(int channel, const char* deviceType, const char* file);
    // Stops what plays and plays the channel, from `from` when fromGiven, with MCI_NOTIFY to the
    // window when notify; the channel becomes the playing one.
    void Play(HWND window, int channel, int notify, int fromGiven, DWORD from);
    // pause 0: stop and seek to the start; pause 1: pause. No channel plays afterwards.
    void Stop(int pause);
    void CloseAll();
    void Shutdown();

    bool IsInitialised() const { return m_bInit != 0; }
    int PlayingChannel() const { return m_Playing; }
    int ChannelCount() const { return m_Count; }
    MCIDEVICEID DeviceId(int channel) const;

private:
    struct Channel {
        MCI_OPEN_PARMSA parms;
        std::string deviceType;
        std::string element;
    };
    bool OpenChannel(int channel, const char* deviceType, const char* file);
    void CloseChannel(int channel);

    BYTE m_bInit = 0;
    std::vector<Channel> m_Channels;
    int m_Playing = -1;
    int m_Count = 0;
};

extern cMciPlayer MciPlayer;

// Plays a sound file on a channel of `player`: "mid"/"MID" through the sequencer with notification
// to the window (the path is used with its extension written "mid"; the caller's text is never
// changed), "wav"/"WAV" through waveaudio; 0 for any other extension or when the device does
// not open, else 1.
int PlaySoundFile(HWND window, cMciPlayer& player, int channel, const char* path, DWORD from);
