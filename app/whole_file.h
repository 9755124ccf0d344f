#pragma once

#include <string>
#include <string_view>

namespace app {

/// Writes `data` as the whole content of `path`, checking every step up to the close (a full
/// disk often shows only there). On failure returns false and sets `why` ("No space left on
/// device", ...).
bool WriteWholeFile(const std::string& path, std::string_view data, std::string& why);

/// Reads a whole file; false with `why` when it cannot.
bool ReadWholeFile(const std::string& path, std::string& data, std::string& why);

}  // namespace app
