#pragma once

namespace game {

/// How a level plays its path: the chain runs to the path's end, or round a closed loop.
enum class GameModeList {
    Open = 0,
    Close = 1,
};

}  // namespace game
