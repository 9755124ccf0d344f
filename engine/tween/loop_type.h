#pragma once

namespace engine {

/// How a tween with several loops plays each loop after the first.
enum class LoopType {
    Restart,      // jump back to the start value and play again
    Yoyo,         // play backwards, then forwards, and so on (to the end and back)
    Incremental,  // start each loop where the last one ended, adding the change again
};

}  // namespace engine
