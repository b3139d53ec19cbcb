// A full disk for the Windows tests, for one file name: the name leads (a Unix symbolic link) to the
// device /dev/full, so a program makes and opens it as any file, but every byte written
// into it fails as it does on a full disk (the system reports "disk full"). A save that writes a
// temporary file first meets the full disk when the temporary's name is made so; the save's clean-up
// cannot remove that name, so whether a save leaves its temporary shows only on a small disk
// (SmallDisk) whose bytes are all taken. Besides: a disk that fills part way through a save, and a
// folder that cannot be written at all.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

#include "tests/common/win_test_support.h"
#include "tests/common/xdotool.h"

namespace vxtest {

// One name of the full disk for as long as the object lives (a name the program still writes into
// afterwards is an ordinary file again). The system cannot remove such a name (it leads to a
// device), so a save's clean-up leaves it: the object removes it.
class FullDiskFile {
public:
    explicit FullDiskFile(const std::string& path) : m_Unix(UnixPathOf(path)) {
        for (char c : m_Unix)
            if (c == '\'' || static_cast<unsigned char>(c) >= 0x80) m_Unix.clear();  // given as it is to the shell
        int status = -1;
        // Only where nothing is; the link is there once the command has ended.
        const std::string link = "test ! -e '" + m_Unix + "' && ln -s /dev/full '" + m_Unix + "'";
        m_Made = !m_Unix.empty() && RunUnixCommand(link, 10000, nullptr, &status) && status == 0;
    }
    ~FullDiskFile() { Release(); }
    FullDiskFile(const FullDiskFile&) = delete;
    FullDiskFile& operator=(const FullDiskFile&) = delete;
    bool Made() const { return m_Made; }
    // The disk has room again for this name.
    void Release() {
        if (m_Made) RunUnixCommand("test -L '" + m_Unix + "' && rm '" + m_Unix + "'");
        m_Made = false;
    }

private:
    std::string m_Unix;
    bool m_Made = false;
};

// A disk that fills part way: a small file system in memory (tmpfs) of `bytes` laid over the
// folder `folder` for as long as the object lives, so that a save writing more than the room left
// there gets some of its bytes on the disk and then meets the full disk; what the folder held
// shows again afterwards. With `files` given, the disk has room for that many files and no more
// (a full disk where not even a new, empty file can be made). Laying it needs the right to mount
// file systems (the tests run as root): Made() says whether it is there.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, size_t bytes, int files = -1) : m_Unix(UnixPathOf(folder)) {
        for (char c : m_Unix)
            if (c == '\'' || static_cast<unsigned char>(c) >= 0x80) m_Unix.clear();
        int status = -1;
        // The folder itself takes one of the file system's entries.
        const std::string entries = files >= 0 ? ",nr_inodes=" + std::to_string(files + 1) : "";
        m_Made = !m_Unix.empty() &&
                 RunUnixCommand("mount -t tmpfs -o size=" + std::to_string(bytes) + entries + " vx_small_disk '" +
                                    m_Unix + "'",
                                10000, nullptr, &status) &&
                 status == 0;
    }
    ~SmallDisk() { Release(); }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Made() const { return m_Made; }
    void Release() {
        // A file the program still holds open there keeps the disk until it is closed.
        if (m_Made) RunUnixCommand("umount '" + m_Unix + "' || umount -l '" + m_Unix + "'");
        m_Made = false;
    }

private:
    std::string m_Unix;
    bool m_Made = false;
};

// A folder that takes no change, nor do the folders and files in it (chattr -R +i: immutable,
// as on a share the author may read but not write), for as long as the object lives.
class UnwritableTree {
public:
    explicit UnwritableTree(const std::string& folder) : m_Unix(UnixPathOf(folder)) {
        for (char c : m_Unix)
            if (c == '\'' || static_cast<unsigned char>(c) >= 0x80) m_Unix.clear();
        int status = -1;
        m_Made = !m_Unix.empty() && RunUnixCommand("chattr -R +i '" + m_Unix + "'", 10000, nullptr, &status) &&
                 status == 0;
        if (!m_Made && !m_Unix.empty()) RunUnixCommand("chattr -R -i '" + m_Unix + "'");
    }
    ~UnwritableTree() { Release(); }
    UnwritableTree(const UnwritableTree&) = delete;
    UnwritableTree& operator=(const UnwritableTree&) = delete;
    bool Made() const { return m_Made; }
    void Release() {
        if (m_Made) RunUnixCommand("chattr -R -i '" + m_Unix + "'");
        m_Made = false;
    }

private:
    std::string m_Unix;
    bool m_Made = false;
};

// What keeps a save of a file from writing, for as long as the object lives: the file made
// read-only, or the disk full (for the temporary file the save writes first); with the reason
// the error box gives.
enum class SaveBlock { kReadOnly, kFullDisk };

class BlockedSave {
public:
    BlockedSave(SaveBlock how, const std::string& path) : m_How(how) {
        if (how == SaveBlock::kFullDisk)
            m_Full.reset(new FullDiskFile(path + ".tmp"));
        else
            m_Locked.reset(new ReadOnlyFile(path));
    }
    bool Made() const { return m_How == SaveBlock::kReadOnly || (m_Full && m_Full->Made()); }
    void Release() {
        if (m_Full) m_Full->Release();
        if (m_Locked) m_Locked->Release();
    }
    const char* Name() const { return m_How == SaveBlock::kFullDisk ? "full_disk" : "read_only"; }
    const char* Reason() const {
        return m_How == SaveBlock::kFullDisk ? "ディスクの空き容量が足りません。"
                                             : "読み取り専用のファイルには保存できません。";
    }

private:
    std::unique_ptr<ReadOnlyFile> m_Locked;
    std::unique_ptr<FullDiskFile> m_Full;
    SaveBlock m_How;
};

}  // namespace vxtest
