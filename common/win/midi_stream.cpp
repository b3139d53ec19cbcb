/*
 * Plays MIDI files through the Windows MIDI stream functions. A stream loads the whole file as an
 * image, and Fill packs it piece by piece into a ring of buffers queued on the device. Position
 * callbacks arrive as messages on the stream's own thread, where OnPosition queues the next piece
 * or, at the end of the track, rewinds and perhaps loops. The caller's thread and the callback
 * thread share position, state and buffers under m_Lock. cMidiPlayer owns the streams and deletes
 * the old ones before it starts another.
 */
#include "common/win/midi_stream.h"

#include <cstring>

#include "common/core/midi_file.h"
#include "common/core/report_log.h"
#include "common/core/sound_path.h"

// CALLBACK_THREAD makes the device post its callbacks to the message queue of threadId, so that
// thread must already have a queue.
MMRESULT cMidiOutApi::StreamOpen(HMIDISTRM* stream, UINT* device, DWORD threadId) {
    return midiStreamOpen(stream, device, 1, threadId, 0, CALLBACK_THREAD);
}
MMRESULT cMidiOutApi::StreamProperty(HMIDISTRM stream, BYTE* data, DWORD flags) {
    return midiStreamProperty(stream, data, flags);
}
MMRESULT cMidiOutApi::PrepareHeader(HMIDISTRM stream, MIDIHDR* header) {
    return midiOutPrepareHeader(reinterpret_cast<HMIDIOUT>(stream), header, sizeof *header);
}
MMRESULT cMidiOutApi::UnprepareHeader(HMIDISTRM stream, MIDIHDR* header) {
    return midiOutUnprepareHeader(reinterpret_cast<HMIDIOUT>(stream), header, sizeof *header);
}
MMRESULT cMidiOutApi::StreamOut(HMIDISTRM stream, MIDIHDR* header) { return midiStreamOut(stream, header, sizeof *header); }
MMRESULT cMidiOutApi::StreamRestart(HMIDISTRM stream) { return midiStreamRestart(stream); }
MMRESULT cMidiOutApi::StreamStop(HMIDISTRM stream) { return midiStreamStop(stream); }
MMRESULT cMidiOutApi::StreamPause(HMIDISTRM stream) { return midiStreamPause(stream); }
MMRESULT cMidiOutApi::Reset(HMIDISTRM stream) { return midiOutReset(reinterpret_cast<HMIDIOUT>(stream)); }
MMRESULT cMidiOutApi::StreamClose(HMIDISTRM stream) { return midiStreamClose(stream); }

namespace {

cMidiOutApi g_RealApi;
// Null selects the real functions. A stream reads this once, in its constructor, so a change
// affects only streams created later.
cMidiOutApi* g_Api = nullptr;

class Lock {
public:
    explicit Lock(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
    ~Lock() { LeaveCriticalSection(&m_cs); }

private:
    CRITICAL_SECTION& m_cs;
};

}  // namespace

void SetMidiOutApi(cMidiOutApi* api) { g_Api = api; }

// ---------------------------------------------------------------------------------------------

cMidiFile::cMidiFile(const char* path) {
    m_Name = path ? path : "";
    vx::LoadMidiImage(m_Name.c_str(), m_Image);
}

cMidiStream::cMidiStream(const char* path) : cMidiFile(path), m_Api(g_Api ? g_Api : &g_RealApi) {
    // The lock has to exist before Open, which takes it and starts the thread that uses it too.
    InitializeCriticalSection(&m_Lock);
    if (HasImage()) Open();
}

// Tries the MIDI error text, then the MCI error text, and falls back to the bare number when
// neither gives any.
void cMidiStream::LogError(const char* what, MMRESULT result) {
    char text[512] = "";
    if (midiOutGetErrorTextA(result, text, sizeof text) != MMSYSERR_NOERROR || !text[0]) {
        if (!mciGetErrorStringA(result, text, sizeof text) || !text[0]) wsprintfA(text, "error %u", result);
    }
    ReportTracePrintf("Midi %s %s %s", m_Name.c_str(), what, text);
}

void cMidiStream::Open() {
    m_NextBuffer = 0;
    for (int i = 0; i < kBufferCount; ++i) {
        m_Buffers[i].assign(kBufferSize, 0);
        std::memset(&m_Headers[i], 0, sizeof m_Headers[i]);
        m_Headers[i].lpData = reinterpret_cast<LPSTR>(m_Buffers[i].data());
        m_Headers[i].dwBufferLength = kBufferSize;
        m_Headers[i].dwUser = static_cast<DWORD_PTR>(i);
    }
    // The thread receives the stream's callbacks; its message queue exists before the open.
    m_Ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_hThread = m_Ready ? CreateThread(nullptr, 0, &cMidiStream::ThreadMain, this, 0, &m_ThreadId) : nullptr;
    // The event is set once the thread has its message queue; without a thread the wait is
    // skipped.
    if (!m_hThread || WaitForSingleObject(m_Ready, 10000) != WAIT_OBJECT_0) {
        ReportTracePrintf("Midi %s Open %s", m_Name.c_str(), "スレッドを作れません");
        if (m_hThread) {
            PostThreadMessageA(m_ThreadId, WM_QUIT, 0, 0);
            WaitForSingleObject(m_hThread, INFINITE);
            CloseHandle(m_hThread);
            m_hThread = nullptr;
        }
        return;
    }
    UINT device = MIDI_MAPPER;
    HMIDISTRM stream = nullptr;
    MMRESULT mr = m_Api->StreamOpen(&stream, &device, m_ThreadId);
    if (mr != MMSYSERR_NOERROR || !stream) {
        LogError("Open", mr != MMSYSERR_NOERROR ? mr : MMSYSERR_ERROR);
        // Nothing can be played: the thread is not needed either.
        PostThreadMessageA(m_ThreadId, WM_QUIT, 0, 0);
        // m_Lock is not held during this wait: the thread may need it to finish a callback before
        // it reaches WM_QUIT.
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
        return;
    }
    Lock lock(m_Lock);
    m_hStream = stream;
    MIDIPROPTIMEDIV prop;
    prop.cbStruct = sizeof prop;
    // The header stores the time division high byte first: bytes 0x01 and 0xE0 give 480. It must
    // be set before the stream runs, as the device accepts it only while stopped.
    prop.dwTimeDiv = (DWORD(m_Image[12]) << 8) | m_Image[13];
    mr = m_Api->StreamProperty(m_hStream, reinterpret_cast<BYTE*>(&prop), MIDIPROP_SET | MIDIPROP_TIMEDIV);
    if (mr != MMSYSERR_NOERROR) LogError("Property", mr);
    m_Position = vx::kMidiFirstEvent;
    m_State = Stopped;
    // Queues the first piece while the stream is still paused, so nothing sounds until StartLocked
    // restarts it.
    Fill();
}

cMidiStream::~cMidiStream() {
    // The thread ends first, so nothing touches the buffers while the device lets them go.
    if (m_hThread) {
        PostThreadMessageA(m_ThreadId, WM_QUIT, 0, 0);
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    if (m_hStream) {
        // Reset makes the device hand back its queued buffers; a buffer still in the queue could
        // not be unprepared.
        MMRESULT mr = m_Api->Reset(m_hStream);
        if (mr != MMSYSERR_NOERROR) LogError("Reset", mr);
        for (MIDIHDR& h : m_Headers) {
            if (!(h.dwFlags & MHDR_PREPARED)) continue;
            mr = m_Api->UnprepareHeader(m_hStream, &h);
            if (mr != MMSYSERR_NOERROR) LogError("Unprepare", mr);
        }
        mr = m_Api->StreamClose(m_hStream);
        if (mr != MMSYSERR_NOERROR) LogError("Close", mr);
        m_hStream = nullptr;
    }
    if (m_Ready) CloseHandle(m_Ready);
    // Deleted last, when the thread that enters it has ended.
    DeleteCriticalSection(&m_Lock);
}

// Packs the next events into one buffer and queues it. The caller holds m_Lock. At the end of the
// image it does nothing, so repeated calls there are harmless.
void cMidiStream::Fill() {
    if (!m_hStream || m_Position >= m_Image.size()) return;
    MIDIHDR& h = m_Headers[m_NextBuffer];
    // The next buffer of the ring is still with the device, so the ring is full. The position
    // stays put, and a later callback tries again.
    if (h.dwFlags & MHDR_INQUEUE) return;
    std::vector<BYTE>& buffer = m_Buffers[m_NextBuffer];
    std::memset(buffer.data(), 0, buffer.size());
    vx::MidiPackResult r = vx::PackMidiEvents(m_Image.data(), m_Image.size(), m_Position, buffer.data(), buffer.size());
    // Advanced even when nothing was packed, so input that yields no events is not read again.
    m_Position += r.consumed;
    if (r.packed == 0) return;
    h.dwBufferLength = static_cast<DWORD>(buffer.size());
    h.dwBytesRecorded = static_cast<DWORD>(r.packed);
    // A header is prepared on its first use only and stays prepared until the destructor.
    if (!(h.dwFlags & MHDR_PREPARED)) {
        MMRESULT mr = m_Api->PrepareHeader(m_hStream, &h);
        if (mr != MMSYSERR_NOERROR) {
            LogError("Prepare", mr);
            return;
        }
    }
    MMRESULT mr = m_Api->StreamOut(m_hStream, &h);
    if (mr != MMSYSERR_NOERROR) LogError("Out", mr);
    m_NextBuffer = (m_NextBuffer + 1) % kBufferCount;
}

void cMidiStream::Start(int loop) {
    Lock lock(m_Lock);
    StartLocked(loop);
}

// Expects m_Lock to be held. The loop flag is stored before the state check, so starting a stream
// that already plays changes only its looping.
void cMidiStream::StartLocked(int loop) {
    if (!HasImage() || !m_hStream) return;
    m_Loop = loop;
    if (m_State == Playing) return;
    MMRESULT mr = m_Api->StreamRestart(m_hStream);
    if (mr != MMSYSERR_NOERROR) LogError("Restart", mr);
    const bool resumed = m_State == Paused;
    m_State = Playing;
    // A paused stream still has its buffers queued. From the stopped state one piece is normally
    // waiting already, and the Fill below puts a second behind it.
    if (resumed) return;
    Fill();
}

void cMidiStream::Stop(int pause) {
    Lock lock(m_Lock);
    StopLocked(pause);
}

// Expects m_Lock to be held. A full stop rewinds and queues the first piece again, ready for the
// next start; a pause keeps position and queue, and acts only on a playing stream.
void cMidiStream::StopLocked(int pause) {
    if (!HasImage() || !m_hStream) return;
    if (pause == 0) {
        MMRESULT mr = m_Api->StreamStop(m_hStream);
        if (mr != MMSYSERR_NOERROR) LogError("Stop", mr);
        m_State = Stopped;
        m_Position = vx::kMidiFirstEvent;
        Fill();
    } else if (m_State == Playing) {
        MMRESULT mr = m_Api->StreamPause(m_hStream);
        if (mr != MMSYSERR_NOERROR) LogError("Pause", mr);
        m_State = Paused;
    }
}

int cMidiStream::GetState() {
    Lock lock(m_Lock);
    return m_State;
}

size_t cMidiStream::GetPosition() {
    Lock lock(m_Lock);
    return m_Position;
}

int cMidiStream::HandledCallbacks() {
    Lock lock(m_Lock);
    return m_Callbacks;
}

void cMidiStream::OnPosition(const MIDIHDR* header) {
    Lock lock(m_Lock);
    ++m_Callbacks;
    if (!header || !m_hStream) return;
    // The event the callback came from, read only inside the bytes that were packed.
    uint32_t event = 0;
    const DWORD offset = header->dwOffset;
    // An event starts with three 4-byte fields, the event code at offset 8. Testing offset first
    // keeps the unsigned subtraction from wrapping. With 120 bytes recorded, offset 108 leaves
    // exactly 12 and is read; offset 112 leaves 8 and is not.
    if (header->lpData && offset <= header->dwBytesRecorded && header->dwBytesRecorded - offset >= 12)
        std::memcpy(&event, header->lpData + offset + 8, sizeof event);
    // The top byte carries the event type and the callback flag, so only the lower 24 bits are
    // compared.
    if ((event & 0xFFFFFF) == vx::kMidiEndOfTrackEvent) {
        // The stop has already rewound and queued the first piece, so a looping stream only needs
        // restarting.
        StopLocked(0);
        if (m_Loop) StartLocked(1);
    } else if (m_Position < m_Image.size()) {
        Fill();
    }
}

DWORD WINAPI cMidiStream::ThreadMain(void* self) {
    static_cast<cMidiStream*>(self)->Run();
    return 0;
}

void cMidiStream::Run() {
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // makes the message queue
    SetEvent(m_Ready);
    for (;;) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        // 0 is WM_QUIT, by which Open and the destructor end the thread; -1 is an error.
        if (got == 0 || got == -1) break;
        if (msg.message == MM_MOM_POSITIONCB) OnPosition(reinterpret_cast<const MIDIHDR*>(msg.lParam));
    }
}

// ---------------------------------------------------------------------------------------------

void cMidiPlayer::DeleteAll() {
    // Taken by reference, so that the slot itself becomes null and a later pass does not delete it
    // twice.
    for (cMidiStream*& s : m_Streams) {
        delete s;
        s = nullptr;
    }
}

// Earlier streams are paused together and then deleted before the path is checked, so even a call
// that returns 0 ends the music that was playing.
int cMidiPlayer::Play(int channel, const char* path, int loop) {
    for (cMidiStream* s : m_Streams)
        if (s) s->Stop(1);
    DeleteAll();
    std::string ext;
    if (!path || !vx::sound::Extension(path, ext) || ext != "mid") return 0;
    if (!m_Streams.InRange(channel)) return 0;
    cMidiStream* stream = new cMidiStream(path);
    // Stored before the checks below, so a stream that failed to load or open still has an owner
    // and is freed by the next DeleteAll.
    m_Streams.LibAt(channel) = stream;
    if (!stream->HasImage() || !stream->IsOpen()) return 0;
    stream->Start(loop);
    return 1;
}

void cMidiPlayer::Stop(int pause) {
    for (cMidiStream* s : m_Streams)
        if (s) s->Stop(pause);
}
