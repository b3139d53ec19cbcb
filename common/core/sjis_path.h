// Path texts in Shift-JIS (code page 932), without any system call. A double-byte character
// whose second byte is 0x5C ('\\', as in the katakana ソ) is never taken for a separator: every
// scan walks forward from the start of the text and steps over double-byte characters whole.
//
// The std::string forms have no length limit. The char-array forms work on the program's
// 260-byte path buffers: a result that would not fit leaves the buffer unchanged and gives 0.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

constexpr size_t kPathBufferSize = 260;

// The lead bytes of code page 932.
inline bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Position of the last separator ('\\' or '/'), or npos.
size_t FindLastSeparator(const std::string& path);
// Position of the dot that starts the file name's extension (the last '.' after the last
// separator), or npos. A dot in a folder name, as in ".\\data\\stg4", is no extension.
size_t FindExtensionDot(const std::string& path);

// Keeps only what follows the last separator; a path without separator stays.
void StripDirectory(std::string& path);
void StripDirectory(char* path);

// out := path with the text after the extension's dot replaced by `extension`, or with the dot
// and extension removed when `extension` is null; 1. Without an extension out := path and 0.
int ReplaceExtension(std::string& out, const std::string& path, const char* extension);
int ReplaceExtension(char* out, const char* path, const char* extension, size_t outSize = kPathBufferSize);

// Removes the extension and its dot; 0 when there is none.
int RemoveExtension(std::string& path);
int RemoveExtension(char* path);

// out := the text after the extension's dot; 0 (out empty) when there is none.
int GetExtension(std::string& out, const std::string& path);
int GetExtension(char* out, const char* path, size_t outSize = kPathBufferSize);

// The path has an extension equal, byte for byte, to the given one (BMP is not bmp).
bool HasExtension(const char* path, const char* extension);

// Relative as the system counts it: not starting with a separator and without a drive.
bool IsRelativePath(const std::string& path);

// The two texts name the same path as the system matches names: ASCII letters without regard to
// case, '/' and '\\' alike, double-byte characters byte for byte (their second byte is never
// folded, even where it looks like a letter or a separator).
bool SamePathText(const std::string& a, const std::string& b);

// Rewrites the absolute `path` relative to the absolute `folder`: ".\\name" for a file inside
// the folder, "..\\" for each level up. False (path unchanged) when the two have no common root
// (another drive or share). Names compare without regard to the case of ASCII letters.
bool MakeRelativeTo(const std::string& folder, std::string& path);

// The newest numbered copy of a file: base := path with its extension replaced by `extension`,
// then "<base>_999" down to "<base>_000"; the first name for which `exists` is true goes to out.
using PathExists = std::function<bool(const std::string&)>;
int FindNewestNumbered(std::string& out, const std::string& path, const char* extension, const PathExists& exists);

// Joins folder and name with one backslash (none added after a folder that ends in one).
std::string JoinPath(const std::string& folder, const std::string& name);
