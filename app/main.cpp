// The citybus launcher.
#include <unistd.h>

#include <iostream>

#include "app/Launcher.h"

// The list starts after argv[0], so the launcher sees only the options.
int main(int argc, char** argv) {
  return app::RunLauncher({argv + 1, argv + argc}, std::cout, std::cerr, isatty(STDOUT_FILENO));
}
