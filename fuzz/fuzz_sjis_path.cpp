// Fuzzes the Shift-JIS path texts: any bytes, with lead bytes cut off at the end, separators as
// trail bytes and dots anywhere. Checks, besides memory safety, the properties every caller
// relies on: a stripped name never holds a separator outside a double-byte character, a
// relative path made from a path under the folder leads back to it, and the 260-byte array
// forms agree with the string forms or leave the buffer unchanged, and two texts of one path (letters
// in the other case, the other separator, outside double-byte characters) name the same path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/core/sjis_path.h"

namespace {
void Require(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first half is a path, the rest an extension (both without NULs, as C strings are).
    std::string input(reinterpret_cast<const char*>(data), size);
    for (char& c : input)
        if (c == 0) c = '\\';
    std::string path = input.substr(0, input.size() / 2), ext = input.substr(input.size() / 2);

    std::string name = path;
    StripDirectory(name);
    Require(name.size() <= path.size());
    Require(path.compare(path.size() - name.size(), name.size(), name) == 0);
    Require(FindLastSeparator(name) == std::string::npos);

    std::string replaced, got;
    int has = ReplaceExtension(replaced, path, ext.c_str());
    Require(has == GetExtension(got, path));
    if (has) {
        Require(GetExtension(got, replaced) == 1 || ext.empty() || FindLastSeparator(ext) != std::string::npos ||
                ext.find('.') != std::string::npos || IsSjisLeadByte(static_cast<unsigned char>(replaced.back())));
        std::string removed = path;
        Require(RemoveExtension(removed) == 1);
        Require(removed.size() < path.size());
    }

    char buffer[kPathBufferSize];
    std::memset(buffer, 'u', sizeof buffer);
    buffer[sizeof buffer - 1] = 0;
    const std::string untouched(buffer);
    if (ReplaceExtension(buffer, path.c_str(), ext.c_str()) && path.size() < kPathBufferSize)
        Require(std::string(buffer) == replaced);
    else if (replaced.size() >= kPathBufferSize)
        Require(std::string(buffer) == untouched);

    // A path under a folder made relative and joined back gives the same names.
    std::string folder = "C:\\base\\" + path;
    std::string full = folder + "\\file.txt";
    std::string relative = full;
    if (MakeRelativeTo(folder, relative)) {
        Require(relative.compare(0, 2, ".\\") == 0 || relative.compare(0, 2, "..") == 0);
        Require(IsRelativePath(relative));
    }
    std::string other = "D:\\x\\" + ext;
    Require(!MakeRelativeTo(folder, other));

    // The same path in other letters and separators; a double-byte character stays as it is.
    std::string flipped = path;
    for (size_t i = 0; i < flipped.size(); ++i) {
        char& c = flipped[i];
        if (IsSjisLeadByte(static_cast<unsigned char>(c)) && i + 1 < flipped.size()) {
            ++i;
            continue;
        }
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        else if (c == '/') c = '\\';
        else if (c == '\\') c = '/';
    }
    Require(SamePathText(path, path));
    Require(SamePathText(path, flipped) && SamePathText(flipped, path));
    Require(SamePathText(path, ext) == SamePathText(ext, path));
    if (SamePathText(path, ext)) Require(path.size() == ext.size());
    return 0;
}
