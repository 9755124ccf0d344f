/*
 * Moves whole files between disk and memory through C stdio in binary mode, so bytes pass
 * unchanged. Both functions return false on failure with the reason in why, and leave why
 * untouched on success.
 */
#include "app/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace app {

bool WriteWholeFile(const std::string& path, std::string_view data, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fflush(f) == 0 && ok;
    // Saved before fclose, which can overwrite errno; a close failure counts only if nothing
    // failed earlier.
    int err = ok ? 0 : errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) why = err ? std::strerror(err) : "write failed";
    return ok;
}

bool ReadWholeFile(const std::string& path, std::string& data, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    data.clear();
    char piece[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(piece, 1, sizeof piece, f)) > 0)
        data.append(piece, n);
    bool ok = !std::ferror(f);
    if (!ok) why = std::strerror(errno);
    std::fclose(f);
    return ok;
}

}  // namespace app
