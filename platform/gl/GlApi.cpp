/*
 * Asks the caller's loader for each function on the list and stores the address in the slot of the
 * same name, going on past failures.
 */
#include "platform/gl/GlApi.h"

namespace platform::gl {
namespace {

template <class Fn>
void Bind(ProcLoader loader, const char* name, Fn& slot, std::string& missing) {
  slot = reinterpret_cast<Fn>(loader(name));
  // Only the first missing name is kept.
  if (!slot && missing.empty()) missing = std::string("missing OpenGL function ") + name;
}

}  // namespace

#define CITYBUS_GL_BIND(name) Bind(loader, #name, api.name, missing);

bool LoadGl(GlApi& api, ProcLoader loader, std::string& error) {
  std::string missing;
  CITYBUS_GL_FUNCTIONS(CITYBUS_GL_BIND)
  error = missing;
  return missing.empty();
}

#undef CITYBUS_GL_BIND

}  // namespace platform::gl
