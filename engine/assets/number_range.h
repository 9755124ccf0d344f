#pragma once

#include <string>

namespace engine {

/// The values a numeric asset field may take, both ends included, with a line of help that
/// the error repeats ("0.5 is outside 1 to 100 (impulse along the aim ...)").
struct NumberRange {
    double min = 0;
    double max = 0;
    const char* help = "";

    bool Contains(double v) const { return v >= min && v <= max; }
    /// "is outside <min> to <max> (<help>)", the text after the value in an error.
    std::string Describe() const;
};

/// A number as errors write it: whole numbers in full, others in six digits ("1e+39").
std::string NumberText(double v);

}  // namespace engine
