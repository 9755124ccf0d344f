#include "sdk/analytics/json_lines_file.h"

#include <filesystem>

namespace sdk::analytics {

namespace fs = std::filesystem;

JsonLinesFile::JsonLinesFile(std::string path, std::uintmax_t limit)
    : path_(std::move(path)), limit_(limit) {}

bool JsonLinesFile::Open() {
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    out_.open(path_, std::ios::binary | std::ios::app);
    if (!out_) return false;
    // An earlier run's file keeps growing towards the same limit.
    size_ = fs::file_size(path_, ec);
    if (ec) size_ = 0;
    return true;
}

bool JsonLinesFile::Append(const std::string& line) {
    if (!out_.is_open() && !Open()) return false;
    const std::uintmax_t bytes = line.size() + 1;
    if (size_ > 0 && size_ + bytes > limit_) {
        out_.close();
        std::error_code ec;
        fs::rename(path_, RotatedPath(), ec);
        if (ec) fs::remove(path_, ec);  // a file that cannot move aside must still not grow
        if (!Open()) return false;
    }
    out_ << line << '\n';
    size_ += bytes;
    return static_cast<bool>(out_);
}

void JsonLinesFile::Flush() {
    if (out_.is_open()) out_.flush();
}

}  // namespace sdk::analytics
