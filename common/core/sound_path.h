// The extension tests of the sound and music players. A dot counts only in the file name (after
// the last separator); separators are found with Shift-JIS double-byte characters stepped over
// whole, so a trail byte 0x5C is never taken for one.
#pragma once

#include <string>

namespace vx {
namespace sound {

// The text after the file name's last dot; false (ext empty) when the name has no dot.
inline bool Extension(const std::string& path, std::string& ext) {
    size_t nameStart = 0, dot = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < path.size()) {
            ++i;  // a double-byte character
            continue;
        }
        if (c == '\\' || c == '/') {
            nameStart = i + 1;
            dot = std::string::npos;
        } else if (c == '.') {
            dot = i;
        }
    }
    ext.clear();
    if (dot == std::string::npos || dot < nameStart) return false;
    ext = path.substr(dot + 1);
    return true;
}

// The path with the text after its extension's dot replaced; unchanged without an extension.
inline std::string WithExtension(const std::string& path, const char* extension) {
    std::string ext;
    if (!Extension(path, ext)) return path;
    return path.substr(0, path.size() - ext.size()) + extension;
}

}  // namespace sound
}  // namespace vx
