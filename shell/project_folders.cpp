/*
 * Holds the folder and table names of a project and sets its folders up on disk. EnsureProjectData
 * offers to copy the default data when the data folder is absent, and CreateProjectFolders adds
 * the folders still lacking. The listed names are relative, so the current directory must be the
 * project's before they are used.
 */
#include "shell/project_folders.h"

#include <shellapi.h>

#include <cstring>
#include <vector>

#include "common/win/message_box.h"
#include "common/win/paths.h"
#include "shell/globals.h"

const char* const kEditorFolders[] = {"e_data", "e_bmp", nullptr};
// Parents stand before their children, because CreateDirectoryA makes one level at a time; nullptr
// ends the loop.
const char* const kProjectFolders[] = {
    "user_data", "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4",
    "data", "data\\database", "data\\stg4", "data\\stg4\\old_ver", "data\\work", "data\\plt4",
    "bmp", "bmp\\back", "bmp\\chara_sp", "bmp\\effect", "bmp\\picture", "bmp\\sword", "bmp\\convert",
    "bmp\\plt", "bmp\\hbt", "wave", "bgm", nullptr};

// Constructed at run time, so the constructor of a global in another file cannot count on it.
const std::string StageExt = "stg4";

const char* const InvincibleColorNames[] = {"なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色", ""};

// Pointers to literals are ready before any constructor runs, which the global Names relies on.
// The order sets the row: index 3 gives data\database\SwordType.dat and
// default\database\SwordType.dat.
const char* const kDatabaseTableNames[10] = {"AnimeSet", "Anime",     "Bmp_CharaExc", "SwordType", "Effect",
                                             "CharaEffect", "ScrEffect", "Picture",      "Sound",     "Bgm"};

FixedNames::FixedNames() {
    for (int i = 0; i < 10; ++i) {
        database[i][0] = std::string("data\\database\\") + kDatabaseTableNames[i] + ".dat";
        database[i][1] = std::string("default\\database\\") + kDatabaseTableNames[i] + ".dat";
    }
}

namespace {
// SHFileOperationA takes lists of paths ended by a double NUL.
std::vector<char> DoubleNulList(const std::string& path) {
    // "data" becomes d, a, t, a, 0, 0: a list of one path.
    std::vector<char> list(path.begin(), path.end());
    list.push_back(0);
    list.push_back(0);
    return list;
}
}  // namespace

int EnsureProjectData(HWND owner) {
    if (IsDirectory(Names.dataDir)) return 1;
    if (!IsDirectory(Names.defaultDir)) return 0;
    if (MessageBoxRouted(owner, "データが存在しません！デフォルトデータを作成しますか？\n", "デフォルトデータ作成の確認",
                         MB_YESNO) == IDNO)
        return 0;
    std::string source = Names.defaultDir, dest = Names.dataDir;
    if (!MakeFullPath(source) || !MakeFullPath(dest)) return 0;
    if (!source.empty() && source.back() == '\\') source.pop_back();
    if (!dest.empty() && dest.back() == '\\') dest.pop_back();
    std::vector<char> from = DoubleNulList(source), to = DoubleNulList(dest);

    SHFILEOPSTRUCTA op;
    std::memset(&op, 0, sizeof op);
    op.hwnd = owner;
    op.wFunc = FO_COPY;
    op.pFrom = from.data();
    op.pTo = to.data();
    op.fFlags = FOF_MULTIDESTFILES | FOF_SILENT | FOF_NOCONFIRMATION;
    // An aborted operation can also return 0, hence the flag and the look at the folder itself.
    if (SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted && IsDirectory(Names.dataDir)) return 1;

    // The copy failed: remove whatever it left, so the next start asks again.
    std::memset(&op, 0, sizeof op);
    op.hwnd = owner;
    op.wFunc = FO_DELETE;
    // The destination was no directory on entry, so this deletes no earlier data folder.
    op.pFrom = to.data();
    op.fFlags = FOF_MULTIDESTFILES | FOF_SILENT | FOF_NOCONFIRMATION;
    SHFileOperationA(&op);
    return 0;
}

void CreateProjectFolders() {
    // Creating a folder that exists just fails, and the result is ignored, so repeated runs change
    // nothing.
    for (const char* const* f = kEditorFolders; *f; ++f) CreateDirectoryA(*f, nullptr);
    for (const char* const* f = kProjectFolders; *f; ++f) CreateDirectoryA(*f, nullptr);
}
