#pragma once

#include <functional>
#include <utility>

namespace game {

/// The two calls a merge effect owes the chain, each made at most once and the end never
/// before the middle, however the effect ends (played out, cut short, destroyed).
class MergeSignals {
public:
    void Set(std::function<void()> middle, std::function<void()> end) {
        middle_ = std::move(middle);
        end_ = std::move(end);
        middleDone_ = false;
        endDone_ = false;
    }
    void Middle() {
        if (middleDone_) return;
        middleDone_ = true;
        // Moved out first: the call may launch the effect again and set new ones.
        auto f = std::move(middle_);
        middle_ = nullptr;
        if (f) f();
    }
    void End() {
        Middle();
        if (endDone_) return;
        endDone_ = true;
        auto f = std::move(end_);
        end_ = nullptr;
        if (f) f();
    }
    bool MiddleDone() const { return middleDone_; }
    bool EndDone() const { return endDone_; }

private:
    std::function<void()> middle_;
    std::function<void()> end_;
    bool middleDone_ = true;  // nothing owed before a launch
    bool endDone_ = true;
};

}  // namespace game
