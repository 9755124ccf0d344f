/*
 * Maps the command line to the process exit status: 2 for bad arguments, 0 after the help text,
 * otherwise whatever RunGame returns.
 */
#include "app/app.h"

#include <iostream>

#include "app/command_line.h"
#include "app/game_app.h"

namespace app {

int Main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::cerr << "mergeline: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options->help) {
        std::cout << HelpText();
        return 0;
    }
    return RunGame(*parsed.options);
}

}  // namespace app
