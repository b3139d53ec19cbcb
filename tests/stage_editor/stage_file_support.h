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

// The real message boxes of this thread, answered as they show: a dialog's creation starts a short
// timer, which fires inside the box's own loop and stops once each dialog created is answered or
// has turned out to be no box (it shows under another caption, or stays hidden for a second: the
// palette windows of the other layers). Nothing ticks between boxes, so the pumps of the test still find a
// quiet queue, and nothing waits for a box to become the active window. Each box is recorded
// with its caption and text, photographed when a name is given for its turn, and answered from
// the queue of buttons (IDOK once the queue is used up).
class RealBoxes {
public:
    struct Box {
        std::string caption, text;
    };
    explicit RealBoxes(std::deque<int> answers = {}, std::vector<std::string> screenshots = {})
        : m_Answers(std::move(answers)), m_Screenshots(std::move(screenshots)) {
        Current() = this;
        m_Hook = SetWindowsHookExA(WH_CBT, &OnCbt, nullptr, GetCurrentThreadId());
    }
    ~RealBoxes() {
        if (m_Hook) UnhookWindowsHookEx(m_Hook);
        if (m_Timer) KillTimer(nullptr, m_Timer);
        Current() = nullptr;
    }
    std::vector<Box> seen;
    std::string Texts() const {
        std::string all;
        for (const Box& b : seen) all += "[" + b.caption + "] " + b.text + "\n";
        return all;
    }

private:
    static RealBoxes*& Current() {
        static RealBoxes* current = nullptr;
        return current;
    }
    // A dialog under one of the program's box captions.
    static bool HasBoxCaption(HWND w, std::string* caption) {
        static const char* const kCaptions[] = {"エラー", "警告", "ファイルの復旧", "新規作成の確認", "保存確認"};
        char title[256] = "";
        GetWindowTextA(w, title, sizeof title);
        *caption = title;
        for (const char* c : kCaptions)
            if (*caption == c) return true;
        return false;
    }
    // The text of a box: its static control that has one.
    static std::string BoxText(HWND w) {
        std::string text;
        for (HWND child = GetWindow(w, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char childClass[32] = "", childText[2048] = "";
            GetClassNameA(child, childClass, sizeof childClass);
            GetWindowTextA(child, childText, sizeof childText);
            if (lstrcmpiA(childClass, "Static") == 0 && childText[0]) text = childText;
        }
        return text;
    }
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
        RealBoxes* self = Current();
        if (self && code == HCBT_CREATEWND) {
            // The dialog class comes by its atom.
            if (reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->lpszClass == MAKEINTATOM(32770)) {
                self->m_Candidates.push_back({reinterpret_cast<HWND>(wParam), GetTickCount()});
                if (!self->m_Timer) self->m_Timer = SetTimer(nullptr, 0, 30, &Tick);
            }
        }
        return CallNextHookEx(self ? self->m_Hook : nullptr, code, wParam, lParam);
    }
    void Answer(HWND w, const Box& box) {
        const size_t turn = seen.size();
        seen.push_back(box);
        if (turn < m_Screenshots.size() && !m_Screenshots[turn].empty()) SaveScreenshot(w, m_Screenshots[turn]);
        int answer = IDOK;
        if (!m_Answers.empty()) {
            answer = m_Answers.front();
            m_Answers.pop_front();
        }
        PostMessageA(w, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        RealBoxes* self = Current();
        if (!self || self->m_Busy) return;  // (a screenshot pumps messages)
        self->m_Busy = true;
        // Each dialog created is a box once it shows (answered), no box once it shows under another
        // caption or has stayed hidden (dropped), or not shown yet (kept for the next tick).
        std::vector<Candidate> waiting;
        for (const Candidate& c : self->m_Candidates) {
            const HWND w = c.window;
            if (!IsWindow(w)) continue;
            if (!IsWindowVisible(w)) {
                if (GetTickCount() - c.created < 1000) waiting.push_back(c);
                continue;
            }
            Box box;
            if (HasBoxCaption(w, &box.caption)) {
                box.text = BoxText(w);
                self->Answer(w, box);
            }
        }
        self->m_Candidates = waiting;
        if (waiting.empty() && self->m_Timer) {
            KillTimer(nullptr, self->m_Timer);
            self->m_Timer = 0;
        }
        self->m_Busy = false;
    }
    std::deque<int> m_Answers;
    std::vector<std::string> m_Screenshots;
    struct Candidate {
        HWND window;
        DWORD created;
    };
    std::vector<Candidate> m_Candidates;
    HHOOK m_Hook = nullptr;
    UINT_PTR m_Timer = 0;
    bool m_Busy = false;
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
