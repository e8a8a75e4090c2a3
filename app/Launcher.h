// Runs the game from the command line: parses options, opens the saved progress, builds the
// engine and its scene list, and plays. Returns the process exit code.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

int RunLauncher(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
