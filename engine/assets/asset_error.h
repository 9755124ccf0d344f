#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// `text` with every control character and DEL written as an escape (\n, \t, \x00, ...), so a
/// message built from file data stays one printable line: a NUL in a name no longer cuts it.
std::string EscapeControlCharacters(std::string_view text);

/// A missing or malformed asset. The message is one line: file, field, what was expected.
/// Control characters in it are escaped (see EscapeControlCharacters).
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message);
};

}  // namespace engine
