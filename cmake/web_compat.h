// Included before every source of the browser build. Emscripten's C++ library (LLVM 14) lacks
// a few C++17/20 pieces the game uses; they are filled in here, with the standard's behaviour.
#pragma once

#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {

namespace mergeline_compat {
template <class F>
to_chars_result ShortestChars(char* first, char* last, F value, int maxDigits) {
    char buffer[64];
    int n = 0;
    // The shortest text that reads back as the same value, as std::to_chars gives.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        n = snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (static_cast<F>(strtod(buffer, nullptr)) == value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, buffer, static_cast<size_t>(n));
    return {first + n, errc()};
}
template <class F>
from_chars_result ParseChars(const char* first, const char* last, F& value) {
    // No leading space or plus sign, as std::from_chars.
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n') {
        return {first, errc::invalid_argument};
    }
    string text(first, last);
    errno = 0;
    char* end = nullptr;
    double v = strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = static_cast<F>(v);
    return {stop, errc()};
}
}  // namespace mergeline_compat

inline to_chars_result to_chars(char* first, char* last, double value) {
    return mergeline_compat::ShortestChars(first, last, value, 17);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return mergeline_compat::ShortestChars(first, last, value, 9);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return mergeline_compat::ParseChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return mergeline_compat::ParseChars(first, last, value);
}

}  // namespace std
#endif
#endif
