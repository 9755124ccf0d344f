#pragma once

#include <filesystem>
#include <string>

namespace support {

/// A fresh folder under the system's temporary folder for one test, removed with everything
/// in it when the test ends.
class TempDir {
public:
    /// `prefix` names the folder after its test ("mergeline-e2e-…") for whoever finds one left.
    explicit TempDir(const std::string& prefix = "mergeline-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// Empty when the folder could not be made.
    const std::filesystem::path& Path() const { return path_; }
    /// A path inside the folder (nothing is created).
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace support
