// What the error box says when a file could not be saved: "<file> の保存に失敗しました！" and,
// on the next line, why, where the disk tells: a folder or a file in the way, a missing folder,
// a read-only file, a file another program holds, a full disk.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "common/core/record_io.h"

// The sentence for a read-only file that a save cannot replace.
extern const char kReadOnlySaveReason[];
// The sentence for a disk that has no room for what a save writes.
extern const char kDiskFullSaveReason[];

// Another program holds the file at `path` open so that it cannot be replaced.
bool HeldByAnotherProgram(const std::string& path);

// The folder of `path` refuses a new file there (no right to write into it): the temporary a
// save would write beside `path` cannot be made.
bool FolderRefusesNewFiles(const std::string& path);

// Why the save of `path` failed at `failure`, as one sentence; empty when nothing tells.
std::string SaveFailureReason(const std::string& path, const vx::WriteFailure& failure);

// "<path> の保存に失敗しました！", with the reason on a line of its own when it is known.
std::string SaveFailureText(const std::string& path, const vx::WriteFailure& failure);

// One text for several files not written: one file as SaveFailureText; more, named one a line
// under "次のファイルの保存に失敗しました！", each with its reason, or the reason they share once
// after them.
std::string SaveFailuresText(const std::vector<std::pair<std::string, vx::WriteFailure>>& files);

// The error box ("エラー") of SaveFailureText for the last write that failed, owned by `owner`
// (by the active window when null).
void ShowSaveFailure(HWND owner, const std::string& path);
