// Files that another program holds open, as a backup program or a virus scanner does (without
// sharing, or sharing deletion only), and the program's list of the files it could not read at
// start, for the tests of what the editor does with them.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "common/core/read_failure.h"
#include "data/damaged_files.h"

namespace vxtest {

// Holds the file open for reading with the given sharing until Release or the end of the scope.
class HeldFile {
public:
    HeldFile(const std::string& path, DWORD share)
        : m_h(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Held() const { return m_h != INVALID_HANDLE_VALUE; }
    void Release() {
        if (m_h != INVALID_HANDLE_VALUE) CloseHandle(m_h);
        m_h = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_h;
};

// The program's list holds `path` as a file the start found in use, with how to read it into its
// record, as after a start while another program held it. The list is emptied at the end of the
// scope, whatever the test asserted.
class UnreadAtStart {
public:
    UnreadAtStart(const std::string& path, FileReader reload) {
        DamagedFiles().RememberUnread(path, vx::ReadFailure::kInUse, std::move(reload));
    }
    ~UnreadAtStart() { DamagedFiles().Clear(); }
    UnreadAtStart(const UnreadAtStart&) = delete;
    UnreadAtStart& operator=(const UnreadAtStart&) = delete;
};

}  // namespace vxtest
