// The citybus launcher.
#include <iostream>

#include "app/Launcher.h"

int main(int argc, char** argv) {
  return app::RunLauncher({argv + 1, argv + argc}, std::cout, std::cerr);
}
