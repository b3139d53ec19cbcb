#include "stage_editor/stage_save_guards.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "common/core/record_io.h"
#include "common/win/message_box.h"
#include "common/win/paths.h"
#include "common/win/save_failure.h"
#include "shell/project_folders.h"

namespace {

// True when both names lead to one file (the same file of the same volume).
bool NamesOneFile(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION info[2] = {};
    const std::string* names[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        HANDLE h = CreateFileA(names[i]->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        const BOOL ok = GetFileInformationByHandle(h, &info[i]);
        CloseHandle(h);
        if (!ok) return false;
    }
    return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
}

// The number of names the file at `path` has (1 for a file without hard links); 0 when unknown.
DWORD NameCount(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info = {};
    const BOOL ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return ok ? info.nNumberOfLinks : 0;
}

// Removes a file a save left in the work folder. A read-only one loses the attribute first, but
// only when that name is its only one: the attribute belongs to the file, and another name of it
// (a stage file somewhere) stays read-only as its owner made it.
bool RemoveLeftover(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    if (DeleteFileA(path.c_str())) return true;
    if (!(attributes & FILE_ATTRIBUTE_READONLY) || NameCount(path) != 1) return false;
    SetFileAttributesA(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    return DeleteFileA(path.c_str()) != 0;
}

// One name a save writes besides the file itself: a file (or, for `folder`, the folder it goes
// into) and how the box calls it.
struct WrittenName {
    std::string name;
    const char* what;
    bool folder;
};

// The line naming what is in the way of `n`; empty when nothing is.
std::string ObstacleAt(const WrittenName& n) {
    const DWORD attributes = GetFileAttributesA(n.name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::string();
    const std::string subject = std::string(n.what) + " " + n.name + " ";
    if (n.folder)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? std::string() : subject + "の場所に同じ名前のファイルがあります。";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return subject + "の場所に同じ名前のフォルダがあります。";
    if (vx::IsReadOnlyFile(n.name.c_str())) return subject + "は読み取り専用です。";
    if (HeldByAnotherProgram(n.name)) return subject + "は他のプログラムが使用中です。";
    return std::string();
}

// The folder part of a path, without its last separator; empty for a bare name.
std::string FolderOf(const std::string& path) {
    const size_t sep = FindLastSeparator(path);
    return sep == std::string::npos ? std::string() : path.substr(0, sep);
}

// The disk the work copy `copy` goes to has no room for a copy of `path`: not even for a new,
// empty file, or fewer bytes free than the file holds (where the copy is made by copying them).
bool NoRoomForCopy(const std::string& path, const std::string& copy) {
    const std::string probe = copy + vx::kTemporarySuffix;
    HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
    } else {
        // (A temporary left by a save that stopped is in the probe's way: the free bytes tell.)
        const DWORD error = GetLastError();
        if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return true;
    }
    WIN32_FILE_ATTRIBUTE_DATA file;
    ULARGE_INTEGER available;
    const std::string folder = FolderOf(copy);
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &file) ||
        !GetDiskFreeSpaceExA(folder.empty() ? nullptr : folder.c_str(), &available, nullptr, nullptr))
        return false;
    const unsigned long long size = (static_cast<unsigned long long>(file.nFileSizeHigh) << 32) | file.nFileSizeLow;
    return available.QuadPart < size;
}

}  // namespace

bool KeepWorkCopy(const std::string& path, const std::string& copy) {
    // The save never writes into the file itself (a temporary takes its place), so a second name
    // for the same bytes holds exactly what a copy would, without reading and writing the whole
    // file; where no such name can be made (another drive, a file system without them) the bytes
    // are copied. A second name left by a save that failed or was stopped is already that copy
    // and is kept. (A copy's name is made from its file's path, never that path itself.)
    const std::string link = copy + vx::kTemporarySuffix;
    if (NamesOneFile(path, copy)) {
        RemoveLeftover(link);
        return true;
    }
    // The work folder is made again when it was deleted while the editor runs.
    CreateProjectFolders();
    if (!RemoveLeftover(copy) || !RemoveLeftover(link)) return false;
    if (CreateHardLinkA(link.c_str(), path.c_str(), nullptr)) {
        if (MoveFileExA(link.c_str(), copy.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
        DeleteFileA(link.c_str());
    }
    if (CopyFileA(path.c_str(), copy.c_str(), FALSE)) return true;
    // A copy that stopped part way (a full disk) is no copy of the file: what it left goes (the
    // name was free before it).
    DeleteFileA(copy.c_str());
    return false;
}

bool FitsWithTemporary(const std::string& path) {
    // A longer name would be refused by the system part way, after the temporary was written, or
    // leave it behind.
    std::string full = path;
    if (!MakeFullPath(full)) return false;
    return full.size() + std::strlen(vx::kTemporarySuffix) < MAX_PATH;
}

void ReportNameTooLong(const std::string& path, const std::string& tooLong) {
    const int longest = static_cast<int>(MAX_PATH - 1 - std::strlen(vx::kTemporarySuffix));
    if (tooLong == path) {
        ErrorMessagef("%s の保存に失敗しました！\nファイル名が長すぎます（フォルダを含めて半角%d文字まで）。", path.c_str(),
                      longest);
    } else {
        ErrorMessagef("%s の保存に失敗しました！\n保存前のコピー %s のファイル名が長すぎます（フォルダを含めて半角%d文字まで）。",
                      path.c_str(), tooLong.c_str(), longest);
    }
}

std::string SaveObstacleText(const std::string& path, const std::string& copy, const vx::WriteFailure& failure) {
    // In the order the save meets them: the work folder, the file itself and its temporary (the
    // reason every save of a data file gives), then the work copy, which may be a second name of
    // the file.
    const WrittenName folder{FolderOf(copy), "作業用フォルダ", true};
    if (!copy.empty() && !folder.name.empty()) {
        const std::string text = ObstacleAt(folder);
        if (!text.empty()) return text;
    }
    const std::string reason = SaveFailureReason(path, failure);
    if (!reason.empty() || copy.empty()) return reason;
    for (const WrittenName& n : {WrittenName{copy, "保存前のコピー", false},
                                 WrittenName{copy + vx::kTemporarySuffix, "一時ファイル", false}}) {
        const std::string text = ObstacleAt(n);
        if (!text.empty()) return text;
    }
    // A work folder that takes no new file: the copy cannot be made there.
    if (!folder.name.empty() && FolderRefusesNewFiles(copy))
        return std::string(folder.what) + " " + folder.name + " に書き込む権限がありません。";
    // Or a disk without room for it.
    if (NoRoomForCopy(path, copy)) return kDiskFullSaveReason;
    return std::string();
}

void ReportSaveFailure(const std::string& path, const std::string& copy, const vx::WriteFailure& failure) {
    const std::string obstacle = SaveObstacleText(path, copy, failure);
    if (obstacle.empty())
        ErrorMessagef("%s の保存に失敗しました！", path.c_str());
    else
        ErrorMessagef("%s の保存に失敗しました！\n%s", path.c_str(), obstacle.c_str());
}
