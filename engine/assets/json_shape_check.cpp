/*
 * Feeds the text through nlohmann's SAX parser and keeps just a stack of open containers, so depth
 * and field path can be told at any event. Start events push a frame, end events pop it, and keys
 * and values update the frame on top. A handler that returns false stops the parse, and the error
 * path is built from the stack as it stands then. Check turns the outcome into an empty string or
 * the error text.
 */
#include "engine/assets/json_shape_check.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// Field paths in errors are cut here: a path into deep nesting is a row of "[0]".
constexpr std::size_t kMaxPathLength = 96;

class Checker : public nlohmann::json_sax<Json> {
public:
    explicit Checker(std::size_t maxDepth) : maxDepth_(maxDepth) {}

    const std::string& Error() const { return error_; }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        // The parser reports a key only inside an open object, so a frame exists here.
        frames_.back().key = k;
        frames_.back().hasKey = true;
        return true;
    }

    bool parse_error(std::size_t, const std::string& lastToken,
                     const nlohmann::detail::exception& e) override {
        if (e.id == 406) {  // the lexer read a number beyond a double
            Fail("number " + lastToken + " is too large", true);
        } else {
            // "[json.exception.parse_error.101] parse error at line 1, column 9: ..."
            std::string what = e.what();
            std::size_t bracket = what.find("] ");
            if (what.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos)
                what = what.substr(bracket + 2);
            Fail("not valid JSON (" + what + ")", true);
        }
        return false;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t count = 0;  // elements begun, for arrays
        bool hasKey = false;
        std::string key;
    };

    bool Value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
        return true;
    }

    bool Open(bool array) {
        // A container is also an element of its parent, so it is counted there before its own
        // frame is pushed; otherwise the path of a depth error would name the element before it.
        Value();
        // With a limit of 2, "[[[" fails at the third bracket with "[0][0]: nested deeper than 2
        // levels".
        if (frames_.size() >= maxDepth_) {
            Fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
            return false;
        }
        frames_.push_back({array});
        return true;
    }

    bool Close() {
        frames_.pop_back();
        return true;
    }

    // `atNext`: the error lies in the element after the ones an array has begun (the lexer
    // fails before a value begins).
    std::string Path(bool atNext) const {
        std::string path;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            // Only the innermost frame gets the extra one, since outer arrays have already counted
            // the container being read. In "[1, x" one element is counted when x fails, so the
            // path is "[1]".
            std::size_t count = f.count + (atNext && i + 1 == frames_.size() ? 1 : 0);
            if (f.array && count > 0) {
                path += "[" + std::to_string(count - 1) + "]";
            } else if (!f.array && f.hasKey) {
                path += (path.empty() ? "" : ".") + f.key;
            }
            if (path.size() > kMaxPathLength && i + 1 < frames_.size()) return path + "...";
        }
        return path;
    }

    void Fail(const std::string& what, bool atNext = false) {
        std::string path = Path(atNext);
        error_ = path.empty() ? what : path + ": " + what;
    }

    std::size_t maxDepth_;
    std::vector<Frame> frames_;
    std::string error_;
};

}  // namespace

std::string JsonShapeCheck::Check(std::string_view text, std::size_t maxDepth) {
    Checker checker(maxDepth);
    if (Json::sax_parse(text, &checker)) return "";
    // A failed parse must never return "", which callers read as success.
    return checker.Error().empty() ? "not valid JSON" : checker.Error();
}

}  // namespace engine
