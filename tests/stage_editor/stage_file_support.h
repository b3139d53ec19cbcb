// What the stage file tests share: scripted answers for message boxes and file dialogs, a driver
// for the modal dialogs the editor opens, and file helpers.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/core/record_io.h"
#include "common/win/file_dialogs.h"
#include "common/win/message_box.h"
#include "data/stage.h"
#include "tests/common/real_box.h"
#include "tests/common/screenshot.h"

namespace vxtest {

// Message boxes answered from a queue (the last answer repeats once it is used up).
struct BoxScript {
    std::vector<MessageBoxCall> calls;
    std::deque<int> answers;
    int fallback = IDOK;
    explicit BoxScript(std::deque<int> a = {}) : answers(std::move(a)) {
        SetMessageBoxHandler([this](const MessageBoxCall& c) {
            calls.push_back(c);
            if (answers.empty()) return fallback;
            const int r = answers.front();
            answers.pop_front();
            return r;
        });
    }
    ~BoxScript() { SetMessageBoxHandler(nullptr); }
    bool Saw(const std::string& text) const {
        for (const MessageBoxCall& c : calls)
            if (c.text.find(text) != std::string::npos) return true;
        return false;
    }
    std::string Texts() const {
        std::string all;
        for (const MessageBoxCall& c : calls) all += "[" + c.caption + "] " + c.text + "\n";
        return all;
    }
};

// File dialogs answered from a queue of paths (an empty path cancels; nothing left cancels).
struct FileScript {
    std::vector<FileDialogRequest> requests;
    std::deque<std::string> paths;
    explicit FileScript(std::deque<std::string> p = {}) : paths(std::move(p)) {
        SetFileDialogHandler([this](const FileDialogRequest& r) {
            requests.push_back(r);
            FileDialogAnswer a;
            if (paths.empty()) return a;
            const std::string path = paths.front();
            paths.pop_front();
            if (path.empty()) return a;
            a.chosen = true;
            a.paths.push_back(path);
            return a;
        });
    }
    ~FileScript() { SetFileDialogHandler(nullptr); }
};

// Runs `act` on the window of this thread captioned `caption` once it shows (from a thread timer,
// so inside the modal loop that shows it).
class ModalDriver {
public:
    ModalDriver(std::string caption, std::function<void(HWND)> act) : m_Caption(std::move(caption)), m_Act(std::move(act)) {
        Current() = this;
        m_Timer = SetTimer(nullptr, 0, 30, &Tick);
    }
    ~ModalDriver() {
        KillTimer(nullptr, m_Timer);
        Current() = nullptr;
    }
    bool Ran() const { return m_Ran; }

private:
    static ModalDriver*& Current() {
        static ModalDriver* current = nullptr;
        return current;
    }
    struct Search {
        const std::string* caption;
        HWND found;
    };
    static BOOL CALLBACK Match(HWND w, LPARAM p) {
        Search* s = reinterpret_cast<Search*>(p);
        char text[256] = "";
        GetWindowTextA(w, text, sizeof text);
        if (*s->caption == text && IsWindowVisible(w)) {
            s->found = w;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        ModalDriver* d = Current();
        if (!d || d->m_Ran) return;
        Search s{&d->m_Caption, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), &Match, reinterpret_cast<LPARAM>(&s));
        if (!s.found) return;
        d->m_Ran = true;
        KillTimer(nullptr, d->m_Timer);  // a ticking timer would keep every pump busy
        d->m_Act(s.found);
    }
    std::string m_Caption;
    std::function<void(HWND)> m_Act;
    UINT_PTR m_Timer = 0;
    bool m_Ran = false;
};

inline std::vector<unsigned char> FileBytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    vx::ReadWholeFile(path.c_str(), bytes);
    return bytes;
}

inline bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The bytes the stage writer gives for a record file.
template <class R>
std::vector<unsigned char> WriterBytes(R& record) {
    cDataWriter w;
    w.WriteInt32(CurrentVersion);
    record.Write(w);
    return w.Data();
}

inline FILETIME WriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

inline void SetOldWriteTime(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    FILETIME t = {0x12345678u, 0x01D00000u};
    SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
}

inline bool SameTime(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

inline std::string FullPath(const std::string& relative) {
    char full[MAX_PATH];
    GetFullPathNameA(relative.c_str(), MAX_PATH, full, nullptr);
    return full;
}

}  // namespace vxtest
