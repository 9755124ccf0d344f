#pragma once

#include <stdexcept>
#include <string>

namespace quorvel::ads {

/// The ads package's configuration error. Its message is the package's two lines, each ended
/// by a line break; `File()` names the asset file that was looked for.
class QuorvelAdsException : public std::runtime_error {
public:
    QuorvelAdsException(const std::string& message, std::string file)
        : std::runtime_error(message), file_(std::move(file)) {}

    const std::string& File() const { return file_; }
    /// The message on one line, after the file: for a start-up error report.
    std::string OneLine() const {
        std::string line = file_.empty() ? "" : file_ + ": ";
        std::string text = what();
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        for (char& c : text)
            if (c == '\n') c = ' ';
        return line + text;
    }

private:
    std::string file_;
};

}  // namespace quorvel::ads
