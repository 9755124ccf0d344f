/*
 * Rewrites control characters in error text as visible escapes, and passes AssetError messages
 * through that step before std::runtime_error stores them.
 */
#include "engine/assets/asset_error.h"

namespace engine {

std::string EscapeControlCharacters(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so UTF-8 bytes from 0x80 up pass unchanged instead of comparing as negative.
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

AssetError::AssetError(const std::string& message)
    : std::runtime_error(EscapeControlCharacters(message)) {}

}  // namespace engine
