#pragma once

namespace app {

/// The whole program: parses the command line and runs the windowed or headless game.
int Main(int argc, char** argv);

}  // namespace app
