// What stands between a save of the stage editor and its file: the copy of a stage file kept in
// data\work\ while the file is replaced, the length of the names a save writes, and the boxes of
// a refused or failed save, which name what is in the way.
#pragma once

#include <string>

#include "common/core/record_io.h"

// Keeps the present bytes of `path` under `copy` (a stale file there is replaced) while a save
// replaces the file. False when the copy could not be made (nothing of it is left): nothing may be
// written then.
bool KeepWorkCopy(const std::string& path, const std::string& copy);

// True when the full path of `path` leaves room for the temporary the data-file writers make
// beside it ("<name>.tmp") within MAX_PATH - 1 characters.
bool FitsWithTemporary(const std::string& path);

// "<path> の保存に失敗しました！\nファイル名が長すぎます（フォルダを含めて半角255文字まで）。" When the
// name that does not fit is another than the file's own (its work copy), the box names it.
void ReportNameTooLong(const std::string& path, const std::string& tooLong);
inline void ReportNameTooLong(const std::string& path) { ReportNameTooLong(path, path); }

// "<path> の保存に失敗しました！", followed by a line that names what is in the way, when something
// is: a file where the work folder must be; then why the file itself could not be written at
// `failure` (a folder or a read-only file in its place or its temporary's, the file open in
// another program, a full disk, a folder that takes no new file: the reason of every data-file
// save); then a folder, a read-only file or another program in the way of the work copy, a work
// folder that takes no new file, or a disk without room for the copy. `copy` is the work copy of an
// overwrite-save (empty for the other saves); `failure` is nothing written when the save stopped
// before the file was written.
void ReportSaveFailure(const std::string& path, const std::string& copy, const vx::WriteFailure& failure);
inline void ReportSaveFailure(const std::string& path) { ReportSaveFailure(path, std::string(), vx::LastWriteFailure()); }
// The line of that box: empty when nothing is found in the way.
std::string SaveObstacleText(const std::string& path, const std::string& copy, const vx::WriteFailure& failure);
