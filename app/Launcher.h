// Runs the game from the command line: parses options, opens the saved progress, builds the
// engine and its scene list, and plays. Returns the process exit code.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// `outIsTerminal`: `out` is a terminal, so autoplay may show its progress there.
int RunLauncher(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool outIsTerminal = false);

}  // namespace app
