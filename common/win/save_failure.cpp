#include "common/win/save_failure.h"

#include <windows.h>

#include <cerrno>

#include "common/core/sjis_path.h"
#include "common/core/str_format.h"
#include "common/win/message_box.h"

const char kReadOnlySaveReason[] = "読み取り専用のファイルには保存できません。";
const char kDiskFullSaveReason[] = "ディスクの空き容量が足りません。";

namespace {

const char kFolderInPlace[] = "同じ名前のフォルダがあるため保存できません。";
const char kFileHeld[] = "ほかのプログラムがファイルを使用しているため保存できません。";
const char kNoWriteAccess[] = "保存先のフォルダに書き込む権限がありません。";
const char kNotRead[] = "起動時に読み込めなかったファイルのため、上書きしません。";
// The format with one name in it.
std::string Sentence(const char* format, const std::string& name) {
    std::string text;
    StrFormat(text, format, name.c_str());
    return text;
}

DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }
bool IsFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder on the way to `path` that is missing, or a file that stands where a folder should.
std::string FolderInTheWay(const std::string& path) {
    for (size_t i = 0; i < path.size(); i += IsSjisLeadByte(static_cast<unsigned char>(path[i])) ? 2 : 1) {
        if (path[i] != '\\' && path[i] != '/') continue;
        const std::string folder = path.substr(0, i);
        // The root of a drive or a share, and ".": nothing to tell.
        if (folder.empty() || folder.back() == ':' || folder.back() == '\\' || folder == "." || folder == "..")
            continue;
        const DWORD attributes = Attributes(folder);
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            if (folder.compare(0, 2, "\\\\") == 0 && folder.find('\\', 2) == std::string::npos) continue;
            return Sentence("保存先のフォルダ %s がありません。", folder);
        }
        if (!IsFolder(attributes)) return Sentence("%s はフォルダではなくファイルです。", folder);
    }
    return "";
}

}  // namespace

bool FolderRefusesNewFiles(const std::string& path) {
    // A name of the save's own, which no file has once a save has failed (a leftover one makes
    // the test tell nothing).
    const std::string probe = path + vx::kTemporarySuffix;
    HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return false;
    }
    return GetLastError() == ERROR_ACCESS_DENIED;
}

bool HeldByAnotherProgram(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

std::string SaveFailureReason(const std::string& path, const vx::WriteFailure& failure) {
    if (failure.step == vx::WriteStep::kRefused) return kNotRead;
    // The temporary file was made but could not be written whole.
    if (failure.step == vx::WriteStep::kWrite) return failure.error == ENOSPC ? kDiskFullSaveReason : "";
    if (IsFolder(Attributes(path))) return kFolderInPlace;
    const std::string folder = FolderInTheWay(path);
    if (!folder.empty()) return folder;
    if (failure.step != vx::WriteStep::kReplace) {
        const std::string temp = path + vx::kTemporarySuffix;
        const DWORD attributes = Attributes(temp);
        if (IsFolder(attributes)) return Sentence("%s という名前のフォルダがあるため保存できません。", temp);
        if (attributes != INVALID_FILE_ATTRIBUTES && failure.step == vx::WriteStep::kCreate)
            return Sentence("%s を書き換えられないため保存できません。", temp);
    }
    if (vx::IsReadOnlyFile(path.c_str())) return kReadOnlySaveReason;
    if (HeldByAnotherProgram(path)) return kFileHeld;
    if (failure.error == ENOSPC) return kDiskFullSaveReason;
    if (failure.step == vx::WriteStep::kCreate && failure.error == EACCES) return kNoWriteAccess;
    // The save stopped before its own file (at a copy it makes first), or the system gave no
    // reason: a folder that takes no new file is the reason the next try would meet.
    if (failure.step != vx::WriteStep::kReplace && FolderRefusesNewFiles(path)) return kNoWriteAccess;
    return "";
}

std::string SaveFailureText(const std::string& path, const vx::WriteFailure& failure) {
    std::string text = path + " の保存に失敗しました！";
    const std::string reason = SaveFailureReason(path, failure);
    if (!reason.empty()) text += "\n" + reason;
    return text;
}

std::string SaveFailuresText(const std::vector<std::pair<std::string, vx::WriteFailure>>& files) {
    if (files.empty()) return "";
    if (files.size() == 1) return SaveFailureText(files[0].first, files[0].second);
    std::vector<std::string> reasons;
    bool shared = true;
    for (const auto& file : files) {
        reasons.push_back(SaveFailureReason(file.first, file.second));
        shared = shared && reasons.back() == reasons.front();
    }
    std::string text = "次のファイルの保存に失敗しました！";
    for (size_t i = 0; i < files.size(); ++i) {
        text += "\n" + files[i].first;
        if (!shared && !reasons[i].empty()) text += "：" + reasons[i];
    }
    if (shared && !reasons.front().empty()) text += "\n" + reasons.front();
    return text;
}

void ShowSaveFailure(HWND owner, const std::string& path) {
    const std::string text = SaveFailureText(path, vx::LastWriteFailure());
    if (owner)
        MessageBoxOwned(owner, text.c_str(), "エラー", MB_OK);
    else
        ErrorBox(text.c_str());
}
