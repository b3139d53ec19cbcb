#include "tests/data/data_bytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

std::string FreshDir(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::current_path() / "data_fixtures" / name;
    std::error_code ec;
    // A test may leave a read-only file behind (a damaged copy of a read-only file stays
    // read-only), which Windows refuses to delete: make everything writable first.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir.string() + "/";
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
