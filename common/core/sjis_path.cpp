/*
 * Cuts, compares and rebuilds path texts byte by byte, using no file access of its own.
 * FindLastSeparator and FindExtensionDot do the scanning that the strip, extension and join
 * functions build on, while MakeRelativeTo works on the root and names that Split yields. The
 * char-array forms compute their answer in std::string and then change the caller's buffer. No
 * state is kept between calls.
 */
#include "common/core/sjis_path.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Copies `text` into a buffer of `size` bytes; false (buffer untouched) when it does not fit.
bool CopyOut(char* out, size_t size, const std::string& text) {
    // The NUL needs a byte as well, so a 260-byte buffer takes at most 259 bytes of text.
    if (!out || size == 0 || text.size() >= size) return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A path cut into its root ("C:", "\\\\server\\share", "\\" or empty) and its names.
struct SplitPath {
    std::string root;
    std::vector<std::string> names;
};

// Roots come out with backslashes whichever separator was typed: "//srv/share/a" gives root
// "\\\\srv\\share" and the single name "a". Names such as "." and ".." are kept as ordinary names,
// not resolved.
SplitPath Split(const std::string& path) {
    SplitPath s;
    size_t i = 0, n = path.size();
    if (n >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // \\server\share
        i = 2;
        int parts = 0;
        std::string root = "\\\\";
        while (i < n && parts < 2) {
            size_t start = i;
            while (i < n && !IsSeparator(path[i])) i += IsSjisLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < n ? 2 : 1;
            // Only the second part gets a separator in front, since the root already begins with
            // two.
            if (parts) root += '\\';
            root += path.substr(start, i - start);
            ++parts;
            if (i < n) ++i;
        }
        s.root = root;
    } else if (n >= 2 && path[1] == ':' && !IsSjisLeadByte(static_cast<unsigned char>(path[0]))) {
        s.root = path.substr(0, 2);
        i = 2;
    } else if (n >= 1 && IsSeparator(path[0])) {
        s.root = "\\";
        i = 1;
    }
    std::string name;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        // Both bytes are copied together so that a trail byte of 0x5C does not end the name. A
        // lead byte at the very end of the text has no partner and is added alone below.
        if (IsSjisLeadByte(c) && i + 1 < n) {
            name += path[i];
            name += path[i + 1];
            i += 2;
            continue;
        }
        if (IsSeparator(path[i])) {
            // Empty names are dropped, so doubled or trailing separators add no level to the path.
            if (!name.empty()) s.names.push_back(name);
            name.clear();
        } else {
            name += path[i];
        }
        ++i;
    }
    if (!name.empty()) s.names.push_back(name);
    return s;
}

}  // namespace

size_t FindLastSeparator(const std::string& path) {
    size_t last = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (IsSjisLeadByte(c)) {
            ++i;  // the trail byte, whatever it is, belongs to this character
            continue;
        }
        if (IsSeparator(path[i])) last = i;
    }
    return last;
}

size_t FindExtensionDot(const std::string& path) {
    size_t sep = FindLastSeparator(path);
    // The byte after a separator always begins a character, so the scan can start there without
    // losing step with the double-byte pairs.
    size_t start = sep == std::string::npos ? 0 : sep + 1;
    size_t dot = std::string::npos;
    for (size_t i = start; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (IsSjisLeadByte(c)) {
            ++i;
            continue;
        }
        if (path[i] == '.') dot = i;
    }
    return dot;
}

void StripDirectory(std::string& path) {
    size_t sep = FindLastSeparator(path);
    if (sep != std::string::npos) path.erase(0, sep + 1);
}

void StripDirectory(char* path) {
    if (!path) return;
    std::string s(path);
    size_t sep = FindLastSeparator(s);
    if (sep == std::string::npos) return;
    // The ranges overlap, hence memmove. For ".\\a.bmp" the size is 7 and sep is 1, so 6 bytes
    // move: five of name and the NUL.
    std::memmove(path, path + sep + 1, s.size() - sep);  // the name and its NUL
}

int ReplaceExtension(std::string& out, const std::string& path, const char* extension) {
    size_t dot = FindExtensionDot(path);
    if (dot == std::string::npos) {
        out = path;
        return 0;
    }
    // The dot stays and `extension` is given without one: "a.bmp" with "txt" keeps "a." and
    // becomes "a.txt". The result is complete before the swap, so `out` and `path` may be the same
    // string.
    std::string result = extension ? path.substr(0, dot + 1) + extension : path.substr(0, dot);
    out.swap(result);
    return 1;
}

// A return of 0 has two meanings: without an extension `out` still receives a copy of the path,
// but when the result does not fit `out` is untouched.
int ReplaceExtension(char* out, const char* path, const char* extension, size_t outSize) {
    if (!out || !path) return 0;
    std::string result;
    int r = ReplaceExtension(result, path, extension);
    if (!CopyOut(out, outSize, result)) return 0;
    return r;
}

int RemoveExtension(std::string& path) {
    size_t dot = FindExtensionDot(path);
    if (dot == std::string::npos) return 0;
    path.erase(dot);
    return 1;
}

int RemoveExtension(char* path) {
    if (!path) return 0;
    size_t dot = FindExtensionDot(path);
    if (dot == std::string::npos) return 0;
    path[dot] = 0;
    return 1;
}

int GetExtension(std::string& out, const std::string& path) {
    size_t dot = FindExtensionDot(path);
    if (dot == std::string::npos) {
        out.clear();
        return 0;
    }
    // A name ending in a dot, such as "a.", has an empty extension and still returns 1.
    out = path.substr(dot + 1);
    return 1;
}

int GetExtension(char* out, const char* path, size_t outSize) {
    if (!out || !path || outSize == 0) return 0;
    std::string ext;
    int r = GetExtension(ext, path);
    if (!CopyOut(out, outSize, ext)) {
        // Unlike ReplaceExtension, a result that does not fit empties the buffer, so the caller
        // never reads stale text as an extension.
        out[0] = 0;
        return 0;
    }
    return r;
}

bool HasExtension(const char* path, const char* extension) {
    if (!path || !extension) return false;
    std::string ext;
    if (!GetExtension(ext, path)) return false;
    return ext == extension;
}

bool IsRelativePath(const std::string& path) {
    // A double-byte first character cannot be a drive letter, so the colon test below is skipped.
    // An empty path counts as relative.
    if (path.empty() || IsSjisLeadByte(static_cast<unsigned char>(path[0]))) return true;
    if (IsSeparator(path[0])) return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    return true;
}

bool SamePathText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(a[i]);
        // Compared raw, because a trail byte can fall in the range a to z and folding it would
        // make two different characters equal. Testing only `a` is enough: all earlier characters
        // matched, so both texts are in step.
        if (IsSjisLeadByte(c) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        char x = UpperAscii(a[i]), y = UpperAscii(b[i]);
        if (x == '/') x = '\\';
        if (y == '/') y = '\\';
        if (x != y) return false;
    }
    return true;
}

bool MakeRelativeTo(const std::string& folder, std::string& path) {
    SplitPath from = Split(folder), to = Split(path);
    if (from.root.empty() || to.root.empty() || !SamePathText(from.root, to.root)) return false;
    size_t common = 0;
    // The last name of `path` is never counted as common, so the result still ends in a name:
    // folder "C:\\ed" with path "C:\\ed" gives "..\\ed". Writing common + 1 also avoids the
    // wraparound that size() - 1 would have with no names.
    while (common < from.names.size() && common + 1 < to.names.size() &&
           SamePathText(from.names[common], to.names[common]))
        ++common;
    std::string result;
    // One ".." for each folder level not shared. From "C:\\ed\\data" to "C:\\ed\\img\\a.bmp", one
    // name is common and one level remains, giving "..\\img\\a.bmp".
    size_t ups = from.names.size() - common;
    if (ups == 0) {
        result = ".";
    } else {
        for (size_t i = 0; i < ups; ++i) result += i ? "\\.." : "..";
    }
    for (size_t i = common; i < to.names.size(); ++i) {
        result += '\\';
        result += to.names[i];
    }
    path.swap(result);
    return true;
}

// Newest means the highest number, not the latest file time. `out` is set only on success, and a
// search that finds nothing asks `exists` 1000 times.
int FindNewestNumbered(std::string& out, const std::string& path, const char* extension, const PathExists& exists) {
    std::string base;
    ReplaceExtension(base, path, extension);
    for (int n = 999; n >= 0; --n) {
        char suffix[8];
        // Three digits with leading zeros: 42 gives "_042". The suffix follows the whole base, so
        // "a.bmp" with "txt" is tried as "a.txt_042".
        std::snprintf(suffix, sizeof suffix, "_%d%d%d", n / 100, n / 10 % 10, n % 10);
        std::string name = base + suffix;
        // Calling an empty std::function would throw, so without a predicate nothing is found.
        if (exists && exists(name)) {
            out = name;
            return 1;
        }
    }
    return 0;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    // Looking at the last byte alone would not do: a folder ending in a double-byte character with
    // trail byte 0x5C still needs its backslash.
    size_t sep = FindLastSeparator(folder);
    if (sep != std::string::npos && sep + 1 == folder.size()) return folder + name;
    return folder + "\\" + name;
}
