/*
 * Plays sound files through MCI, with one device slot per channel and at most one channel recorded
 * as playing. PlaySoundFile picks the device type from the extension, reopens the channel on the
 * file through ChangeSound and then calls Play. Init has to come first: Open, ChangeSound, Play
 * and Stop do nothing while its flag is clear. A device id of 0 marks a closed channel, so after a
 * failed open Play sends no command.
 */
#include "common/win/mci_player.h"

#include <cstring>
#include <new>

#include "common/core/report_log.h"
#include "common/core/sound_path.h"

cMciPlayer MciPlayer;

void cMciPlayer::Init() {
    m_bInit = 1;
    m_Playing = -1;
}

// Gives 0 both for a channel outside the list and for one whose device is closed; Play and Stop
// send nothing in either case.
MCIDEVICEID cMciPlayer::DeviceId(int channel) const {
    return channel >= 0 && channel < m_Count ? m_Channels[static_cast<size_t>(channel)].parms.wDeviceID : 0;
}

bool cMciPlayer::OpenChannel(int channel, const char* deviceType, const char* file) {
    Channel& c = m_Channels[static_cast<size_t>(channel)];
    std::memset(&c.parms, 0, sizeof c.parms);
    // The parameter block holds raw pointers, so the texts are copied into the channel, where they
    // outlive the caller's strings.
    c.deviceType = deviceType ? deviceType : "";
    c.element = file ? file : "";
    c.parms.lpstrDeviceType = c.deviceType.c_str();
    c.parms.lpstrElementName = c.element.c_str();
    if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&c.parms)) != 0) {
        std::memset(&c.parms, 0, sizeof c.parms);
        return false;
    }
    return true;
}

void cMciPlayer::CloseChannel(int channel) {
    Channel& c = m_Channels[static_cast<size_t>(channel)];
    if (c.parms.wDeviceID) {
        MCI_GENERIC_PARMS p = {};
        if (mciSendCommandA(c.parms.wDeviceID, MCI_CLOSE, 0, reinterpret_cast<DWORD_PTR>(&p)) != 0)
            TracePrintf("MCI_CLOSE失敗！ %d", channel);
    }
    std::memset(&c.parms, 0, sizeof c.parms);
    if (m_Playing == channel) m_Playing = -1;
}

bool cMciPlayer::Open(const char* deviceType, const char* const* elements) {
    if (!m_bInit) return true;
    CloseAll();
    int count = 0;
    while (elements && elements[count]) ++count;
    try {
        // Channel() zero-initialises parms, so a new channel counts as closed until its open
        // succeeds.
        m_Channels.assign(static_cast<size_t>(count), Channel());
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_Count = count;
    for (int i = 0; i < count; ++i) OpenChannel(i, deviceType, elements[i]);
    return true;
}

bool cMciPlayer::ChangeSound(int channel, const char* deviceType, const char* file) {
    if (!m_bInit) return true;
    if (channel < 0 || channel >= m_Count) return false;
    // This comes before the close so that the stop command still finds the device id of the
    // playing channel.
    Stop(0);
    if (deviceType && std::strcmp(deviceType, "sequencer") == 0) {
        // The other channels stay closed afterwards; Play does nothing on them until they are
        // opened again.
        for (int i = 0; i < m_Count; ++i) CloseChannel(i);
    } else {
        CloseChannel(channel);
    }
    if (!OpenChannel(channel, deviceType, file)) {
        TracePrintf("ChangeSound失敗！ %s", file ? file : "");
        return false;
    }
    return true;
}

void cMciPlayer::Play(HWND window, int channel, int notify, int fromGiven, DWORD from) {
    if (!m_bInit) return;
    Stop(0);
    const MCIDEVICEID device = DeviceId(channel);
    if (!device) return;
    MCI_PLAY_PARMS p = {};
    DWORD flags = 0;
    if (fromGiven) {
        flags |= MCI_FROM;
        p.dwFrom = from;
    }
    if (notify) {
        flags |= MCI_NOTIFY;
        p.dwCallback = reinterpret_cast<DWORD_PTR>(window);
    }
    mciSendCommandA(device, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&p));
    m_Playing = channel;
}

void cMciPlayer::Stop(int pause) {
    if (!m_bInit || m_Playing < 0) return;
    const MCIDEVICEID device = DeviceId(m_Playing);
    // Cleared for a pause as well, so a second Stop returns early and PlayingChannel gives -1.
    m_Playing = -1;
    if (!device) return;
    MCI_GENERIC_PARMS p = {};
    if (pause == 0) {
        MCIERROR mr = mciSendCommandA(device, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&p));
        if (mr == 0)
            TracePrintf("Stop成功！ mr = %8x stop =%d", static_cast<unsigned>(mr), pause);
        else
            TracePrintf("Stop失敗！ mr = %8x stop =%d", static_cast<unsigned>(mr), pause);
        // Rewinds the device, so that a later Play without a start position begins at the start of
        // the sound.
        MCI_SEEK_PARMS s = {};
        mciSendCommandA(device, MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&s));
    } else {
        mciSendCommandA(device, MCI_PAUSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&p));
    }
}

void cMciPlayer::CloseAll() {
    for (int i = 0; i < m_Count; ++i) CloseChannel(i);
    m_Channels.clear();
    m_Count = 0;
    m_Playing = -1;
}

void cMciPlayer::Shutdown() {
    CloseAll();
    m_bInit = 0;
}

// An uninitialised player gives 1, so running without sound does not look like a failure. Only the
// two spellings compared below are accepted: "Mid" gives 0. The start position is passed on
// explicitly even when it is 0.
int PlaySoundFile(HWND window, cMciPlayer& player, int channel, const char* path, DWORD from) {
    if (!player.IsInitialised()) return 1;
    std::string ext;
    const std::string p = path ? path : "";
    if (!vx::sound::Extension(p, ext)) return 0;
    std::string file;
    const char* type;
    int notify;
    if (ext == "mid" || ext == "MID") {
        file = vx::sound::WithExtension(p, "mid");
        type = "sequencer";
        notify = 1;
    } else if (ext == "wav" || ext == "WAV") {
        file = p;
        type = "waveaudio";
        notify = 0;
    } else {
        return 0;
    }
    if (!player.ChangeSound(channel, type, file.c_str())) return 0;
    player.Play(window, channel, notify, 1, from);
    return 1;
}
