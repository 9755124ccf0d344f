#pragma once

#include <nlohmann/json.hpp>

#include "services/quorvel_analytics/parameter_value.h"

namespace quorvel::analytics {

/// Parameters as the typed providers' dictionaries take them: texts, integers and floats
/// keep their kind (a 32-bit float as its shortest decimal, 0.1f as 0.1), enumeration values
/// become their name.
nlohmann::json TypedJson(const Parameters& parameters);

}  // namespace quorvel::analytics
