#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace sdk::analytics {

/// One provider's JSON-lines file. When a line would take it past the size limit, the file
/// moves aside to "<name>.1" (replacing an older one) and a new file begins, so the folder
/// holds at most twice the limit per provider.
class JsonLinesFile {
public:
    static constexpr std::uintmax_t kDefaultLimit = 1u << 20;  // 1 MiB

    explicit JsonLinesFile(std::string path, std::uintmax_t limit = kDefaultLimit);

    /// Appends `line` and a line break; false when the file cannot be written.
    bool Append(const std::string& line);
    void Flush();

    const std::string& Path() const { return path_; }
    /// Where a full file goes.
    std::string RotatedPath() const { return path_ + ".1"; }

private:
    bool Open();

    std::string path_;
    std::uintmax_t limit_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
};

}  // namespace sdk::analytics
