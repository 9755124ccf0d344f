#include "engine/assets/number_range.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string NumberText(double v) {
    char buffer[32];
    // Whole numbers in full ("2000000000", not "2e+09"): counts and ints read that way.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", v);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.6g", v);
    }
    return buffer;
}

std::string NumberRange::Describe() const {
    std::string out = "is outside " + NumberText(min) + " to " + NumberText(max);
    if (help && *help) out += std::string(" (") + help + ")";
    return out;
}

}  // namespace engine
