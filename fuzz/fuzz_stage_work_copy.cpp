// Fuzzes the names of the work copies of stage files: any path text, with lead bytes cut off at
// the end, separators as trail bytes, percent signs and colons anywhere. Checks, besides memory
// safety, what the damaged-file check relies on: a copy name is one file name (no separator or
// colon outside a double-byte character), and it gives back exactly the path it was made from, so
// that two stage files never share a copy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/core/sjis_path.h"
#include "data/stage_file.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The path a copy name stands for: every "%XX" back to its character.
std::string PathOfCopyName(const std::string& name) {
    std::string path;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (IsSjisLeadByte(c) && i + 1 < name.size()) {
            path += name[i];
            path += name[++i];
        } else if (c == '%') {
            Require(i + 2 < name.size());
            const std::string code = name.substr(i + 1, 2);
            Require(code == "5C" || code == "3A" || code == "25");
            path += code == "5C" ? '\\' : code == "3A" ? ':' : '%';
            i += 2;
        } else {
            Require(c != '\\' && c != '/' && c != ':');
            path += name[i];
        }
    }
    return path;
}

// The path as the copy name sees it: no leading ".\", every separator a backslash (a byte after
// a lead byte belongs to its character, whatever it is).
std::string Canonical(std::string path) {
    if (path.compare(0, 2, ".\\") == 0 || path.compare(0, 2, "./") == 0) path.erase(0, 2);
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsSjisLeadByte(static_cast<unsigned char>(path[i])))
            ++i;
        else if (path[i] == '/')
            path[i] = '\\';
    }
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path(reinterpret_cast<const char*>(data), size);
    for (char& c : path)
        if (c == 0) c = '\\';
    const std::string name = StageWorkCopyName(path);
    Require(FindLastSeparator(name) == std::string::npos);
    Require(PathOfCopyName(name) == Canonical(path));

    // Through a stage folder: the same, from the path relative to it.
    const std::string folder = "C:\\game\\data\\stg4";
    const std::string copy = StageWorkCopyPath(folder + "\\" + path, folder, "data\\work\\");
    Require(copy.compare(0, 10, "data\\work\\") == 0);
    Require(FindLastSeparator(copy) == 9);
    return 0;
}
