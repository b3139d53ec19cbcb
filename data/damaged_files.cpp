/*
 * Keeps project files that could not be loaded from being overwritten, and words the messages
 * about them. LoadAndTellWhy finds the cause of a failed load; a damaged file can be renamed by
 * KeepDamagedAside, while one left in place or unread goes on a cDamagedFiles list. The list that
 * DamagedFiles returns also backs the write check, so a path has to be taken off it with Forget
 * before a data file can be written there again.
 */
#include "data/damaged_files.h"

#include "common/core/record_io.h"
#include "common/core/sjis_path.h"

std::string DamagedCopyName(const std::string& path, int n) {
    return n <= 1 ? path + ".bad" : path + ".bad" + std::to_string(n);
}

// Tests each name before moving, and the move itself refuses to replace, so a name taken between
// the two steps costs one more try. With "x.bad" present, "x" becomes "x.bad2"; with all 99 names
// taken the result is empty.
std::string KeepDamagedAside(const std::string& path) {
    for (int n = 1; n <= kDamagedCopyNames; ++n) {
        const std::string name = DamagedCopyName(path, n);
        if (vx::PathExists(name.c_str())) continue;
        if (vx::MoveWithoutReplacing(path.c_str(), name.c_str())) return name;
        // Something took the name meanwhile: try the next one. Otherwise the file cannot be moved.
        if (!vx::PathExists(name.c_str())) return std::string();
    }
    return std::string();
}

int LoadAndTellWhy(const FileReader& load, const std::string& path, vx::ReadFailure* why) {
    // Clears the cause left by an earlier load; otherwise a reader that reports none would seem to
    // fail for that old reason.
    vx::SetLastReadFailure(vx::ReadFailure::kNone);
    if (load && load(path.c_str())) return 1;
    vx::ReadFailure failure = vx::LastReadFailure();
    if (failure == vx::ReadFailure::kNone)
        failure = vx::PathExists(path.c_str()) ? vx::ReadFailure::kDamaged : vx::ReadFailure::kMissing;
    if (why) *why = failure;
    return 0;
}

// The pointer leads into the vector, so adding or removing an entry can invalidate it.
cDamagedFiles::Entry* cDamagedFiles::FindEntry(const std::string& path) {
    for (Entry& e : m_Files)
        if (SamePathText(e.path, path)) return &e;
    return nullptr;
}

const cDamagedFiles::Entry* cDamagedFiles::Find(const std::string& path) const {
    return const_cast<cDamagedFiles*>(this)->FindEntry(path);
}

void cDamagedFiles::Remember(const std::string& path) {
    // A path already listed keeps its entry, cause and reload function included.
    if (!FindEntry(path)) m_Files.push_back({path, vx::ReadFailure::kDamaged, nullptr, false});
}

void cDamagedFiles::RememberUnread(const std::string& path, vx::ReadFailure why, FileReader reload) {
    Entry* e = FindEntry(path);
    if (!e) {
        m_Files.push_back({path, why, std::move(reload), false});
        return;
    }
    // `told` is left alone, so a notice already given is not repeated.
    e->why = why;
    e->reload = std::move(reload);
}

void cDamagedFiles::Forget(const std::string& path) {
    for (size_t i = 0; i < m_Files.size(); ++i)
        if (SamePathText(m_Files[i].path, path)) {
            // Both adding methods look for the path first, so there is at most one entry to erase.
            m_Files.erase(m_Files.begin() + static_cast<long>(i));
            return;
        }
}

bool cDamagedFiles::Holds(const std::string& path) const { return Find(path) != nullptr; }

bool cDamagedFiles::FirstRefusal(const std::string& path) {
    Entry* e = FindEntry(path);
    if (!e || e->told) return false;
    e->told = true;
    return true;
}

// The list and its write check are set up once, on the first call. The check answers false for a
// listed path, and it consults the list at the time of each write, so later changes count at once.
cDamagedFiles& DamagedFiles() {
    static cDamagedFiles files;
    // Whatever writes a data file asks first: a file on the list is written by nobody.
    static const bool guarded = (vx::SetWriteCheck([](const char* path) { return !DamagedFiles().Holds(path); }), true);
    (void)guarded;
    return files;
}

std::string ReadFailureText(vx::ReadFailure why) {
    switch (why) {
    case vx::ReadFailure::kInUse: return "他のプログラムが使用中です";
    case vx::ReadFailure::kDenied: return "アクセスが拒否されました";
    case vx::ReadFailure::kFolder: return "同じ名前のフォルダーがあります";
    case vx::ReadFailure::kReadError: return "読み取りに失敗しました";
    default: return "";
    }
}

std::string ReadFailureLine(vx::ReadFailure why) {
    // A damaged file was read whole: its bytes are not a file of its kind.
    if (why == vx::ReadFailure::kDamaged) return "\nファイルは読み取れましたが、内容が壊れています。";
    return vx::CouldNotRead(why) ? "\n" + ReadFailureText(why) + "。" : std::string();
}

std::string AskedSaveText(const std::string& path, const std::string& keptAs, bool written) {
    if (!keptAs.empty()) {
        std::string text = "壊れていた " + path + " は " + keptAs + " として残しました。";
        if (written) text += "\n" + path + " には新しい内容を保存しました。";
        return text;
    }
    return "壊れていた " + path + " は別名にできなかったため、新しい内容で上書きしました。";
}

std::string RefusedSaveText(const cDamagedFiles::Entry& file, const std::string& what) {
    const std::string why = file.Unread() ? "読み込めていないため（" + ReadFailureText(file.why) + "）"
                                          : "壊れたまま残しているため";
    return file.path + " は" + why + "、上書きしません。\n" + what + "はこのファイルに保存されません。";
}

std::string NotSavedAutomaticallyText(const cDamagedFiles::Entry& file, const std::string& what,
                                      const std::string& saveWith) {
    // Pressing OK would not help with an unread file, so it gets the plain refusal.
    if (file.Unread()) return RefusedSaveText(file, what);
    return file.path + " は壊れたまま残しているため、終了時にも自動では上書きしません。\n" + what + "を保存するには、" +
           saveWith + "の OK か 適用 を押してください。";
}

std::string ReloadedText(const std::string& path) { return ReloadedText(std::vector<std::string>{path}); }

std::string ReloadedText(const std::vector<std::string>& paths) {
    const char* const kNotSaved = "それまでの代わりのデータに行った変更は保存していません。";
    if (paths.size() == 1)
        return "起動時に読み込めなかった " + paths[0] + " が読み込めるようになったため、読み込み直しました。\n" + kNotSaved;
    std::string text = "起動時に読み込めなかった次のファイルが読み込めるようになったため、読み込み直しました。";
    for (const std::string& path : paths) text += "\n" + path;
    return text + "\n" + kNotSaved;
}

std::string StillUnreadText(const std::string& path, vx::ReadFailure why) {
    return path + " は読み込めないため（" + ReadFailureText(why) + "）、保存しませんでした。\n"
           "上書きすると元の内容が失われます。読み込めるようにしてから、もう一度保存してください。";
}
