#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// A pass over JSON text that builds nothing: it finds syntax errors, numbers no double can
/// hold and nesting deeper than a limit, and says where (the field path) before a parser
/// builds a tree. The library's own errors name neither the file nor the field, and a tree
/// tens of thousands of levels deep costs the stack.
class JsonShapeCheck {
public:
    /// Deeper nesting than any asset needs; the locales table is three levels deep.
    static constexpr std::size_t kMaxDepth = 64;

    /// "" when `text` is one well-formed JSON value within the limit, else the error as
    /// "<field path>: <what>" (or just "<what>" at the top level).
    static std::string Check(std::string_view text, std::size_t maxDepth = kMaxDepth);
};

}  // namespace engine
