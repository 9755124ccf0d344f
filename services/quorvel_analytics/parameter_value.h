#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace quorvel::analytics {

/// An enumeration value as an event parameter: providers that need text get its name.
struct EnumParameter {
    std::string name;
    std::int64_t value = 0;
    bool operator==(const EnumParameter&) const = default;
};

/// One event parameter value: text, a 32- or 64-bit integer, a 32- or 64-bit float or an
/// enumeration value. A default-made value is absent, which the hub refuses to send.
class ParameterValue {
public:
    using Storage = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float,
                                 double, EnumParameter>;

    ParameterValue() = default;
    ParameterValue(std::string text) : value_(std::move(text)) {}  // NOLINT: implicit on purpose
    /// A null pointer gives an absent value.
    ParameterValue(const char* text) {  // NOLINT
        if (text) value_ = std::string(text);
    }
    ParameterValue(std::int32_t number) : value_(number) {}    // NOLINT
    ParameterValue(std::int64_t number) : value_(number) {}    // NOLINT
    ParameterValue(float number) : value_(number) {}           // NOLINT
    ParameterValue(double number) : value_(number) {}          // NOLINT
    ParameterValue(EnumParameter e) : value_(std::move(e)) {}  // NOLINT
    /// Not a parameter kind; refused rather than read as an integer.
    ParameterValue(bool) = delete;

    /// An enumeration value with the name it is sent as.
    template <class E>
    requires std::is_enum_v<E>
    static ParameterValue Enum(E value, std::string name) {
        return EnumParameter{std::move(name), static_cast<std::int64_t>(value)};
    }

    bool IsAbsent() const { return std::holds_alternative<std::monostate>(value_); }
    const Storage& Get() const { return value_; }
    /// Text form, the same in every locale: numbers in shortest round-trip form, enumeration
    /// values as their name, an absent value as "".
    std::string ToString() const;

    bool operator==(const ParameterValue&) const = default;

private:
    Storage value_;
};

/// Event parameters by name, in name order.
using Parameters = std::map<std::string, ParameterValue>;

}  // namespace quorvel::analytics
