// MIDI music through the Windows MIDI stream interface. A standard MIDI file is read whole and
// rebuilt as a single-track image (common/core/midi_file.h); cMidiStream feeds that image to a
// MIDI stream in two alternating buffers of 24000 bytes, refilled by a thread of its own that
// receives the stream's position callbacks, and starts the song again at its end when looping.
// cMidiPlayer holds one stream per channel for the music manager.
//
// The stream's thread and the UI thread share the position, state, buffer index and buffers
// under one lock; a stream ends its thread before it resets and closes the device, and after a
// failed open it makes no further MIDI call. Every failure is written to the report log.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/checked_vector.h"

// The MIDI calls a stream makes, replaceable so that the buffer handling can be checked without
// a MIDI device. The default forwards to winmm.
class cMidiOutApi {
public:
    virtual ~cMidiOutApi() = default;
    virtual MMRESULT StreamOpen(HMIDISTRM* stream, UINT* device, DWORD threadId);
    virtual MMRESULT StreamProperty(HMIDISTRM stream, BYTE* data, DWORD flags);
    virtual MMRESULT PrepareHeader(HMIDISTRM stream, MIDIHDR* header);
    virtual MMRESULT UnprepareHeader(HMIDISTRM stream, MIDIHDR* header);
    virtual MMRESULT StreamOut(HMIDISTRM stream, MIDIHDR* header);
    virtual MMRESULT StreamRestart(HMIDISTRM stream);
    virtual MMRESULT StreamStop(HMIDISTRM stream);
    virtual MMRESULT StreamPause(HMIDISTRM stream);
    virtual MMRESULT Reset(HMIDISTRM stream);
    virtual MMRESULT StreamClose(HMIDISTRM stream);
};
// Null restores the real calls. Streams take the api in force when they are made.
void SetMidiOutApi(cMidiOutApi* api);

class cMidiFile {
public:
    explicit cMidiFile(const char* path);
    virtual ~cMidiFile() = default;
    bool HasImage() const { return !m_Image.empty(); }
    const std::vector<uint8_t>& Image() const { return m_Image; }
    const std::string& Name() const { return m_Name; }

protected:
    std::vector<uint8_t> m_Image;  // empty when loading failed
    std::string m_Name;
};

class cMidiStream : public cMidiFile {
public:
    static constexpr int kBufferCount = 2;
    static constexpr int kBufferSize = 24000;
    enum State { Stopped = 0, Playing = 1, Paused = 2 };

    // Loads the file and, when its image exists, opens the stream with its first buffer queued.
    explicit cMidiStream(const char* path);
    ~cMidiStream() override;
    cMidiStream(const cMidiStream&) = delete;
    cMidiStream& operator=(const cMidiStream&) = delete;

    // Stores the loop flag and starts, or resumes, playing.
    void Start(int loop);
    // pause 0 stops and rewinds (the first buffer queued again); pause 1 pauses a playing stream.
    void Stop(int pause);

    bool IsOpen() const { return m_hStream != nullptr; }
    int GetState();
    size_t GetPosition();
    // Position callbacks the stream's thread has handled so far.
    int HandledCallbacks();

private:
    void Open();
    void Fill();
    void StartLocked(int loop);
    void StopLocked(int pause);
    void OnPosition(const MIDIHDR* header);
    void LogError(const char* what, MMRESULT result);
    static DWORD WINAPI ThreadMain(void* self);
    void Run();

    int m_NextBuffer = 0;
    HMIDISTRM m_hStream = nullptr;
    MIDIHDR m_Headers[kBufferCount] = {};
    BYTE m_BufferCount = kBufferCount;
    int m_BufferSize = kBufferSize;
    size_t m_Position = 0;
    int m_State = Stopped;
    HANDLE m_hThread = nullptr;
    DWORD m_ThreadId = 0;
    int m_Loop = 0;
    int m_Callbacks = 0;
    std::vector<BYTE> m_Buffers[kBufferCount];
    CRITICAL_SECTION m_Lock;
    HANDLE m_Ready = nullptr;
    cMidiOutApi* m_Api;
};

class cMidiPlayer {
public:
    ~cMidiPlayer() { DeleteAll(); }
    // Pauses and deletes every stream; then, for a path whose extension is exactly "mid", makes a
    // stream for the channel and starts it. 1 when it plays; 0 otherwise (the stream, when one
    // was made, stays in the channel's entry until the next Play).
    int Play(int channel, const char* path, int loop);
    void Stop(int pause);
    void DeleteAll();

    CheckedVector<cMidiStream*> m_Streams;
};
