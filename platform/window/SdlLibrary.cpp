#include "platform/window/SdlLibrary.h"

#if defined(CITYBUS_SDL_LINKED)

namespace platform {

// A phone build links SDL: the entry points are the libraries' own.
#define CITYBUS_LINK_FUNCTION(name) api.name = &::name;

const SdlApi* LoadSdl(std::string& /*error*/) {
  static const SdlApi linked = [] {
    SdlApi api;
    CITYBUS_SDL_FUNCTIONS(CITYBUS_LINK_FUNCTION)
    return api;
  }();
  return &linked;
}

const MixerApi* LoadMixer(std::string& /*error*/) {
  static const MixerApi linked = [] {
    MixerApi api;
    CITYBUS_MIXER_FUNCTIONS(CITYBUS_LINK_FUNCTION)
    return api;
  }();
  return &linked;
}

#undef CITYBUS_LINK_FUNCTION

}  // namespace platform

#else

#include <dlfcn.h>

namespace platform {
namespace {

// Opens the first library that loads and fills every entry point of `api`; on failure the
// error names the library or the symbol that was not there.
template <class Api, class Fill>
const Api* Open(std::initializer_list<const char*> names, Fill fill, std::string& error) {
  static Api api;
  static std::string failure;
  static bool tried = false;
  if (tried) {
    error = failure;
    return failure.empty() ? &api : nullptr;
  }
  tried = true;
  void* library = nullptr;
  for (const char* name : names)
    if ((library = dlopen(name, RTLD_NOW | RTLD_GLOBAL))) break;
  if (!library) {
    failure = std::string("cannot open ") + *names.begin() + ": " + dlerror();
  } else {
    failure = fill(library, api);
  }
  error = failure;
  return failure.empty() ? &api : nullptr;
}

template <class Fn>
bool Bind(void* library, const char* symbol, Fn& slot, std::string& missing) {
  slot = reinterpret_cast<Fn>(dlsym(library, symbol));
  if (!slot && missing.empty()) missing = std::string("missing symbol ") + symbol;
  return slot != nullptr;
}

}  // namespace

#define CITYBUS_BIND_FUNCTION(name) Bind(library, #name, api.name, missing);

const SdlApi* LoadSdl(std::string& error) {
  return Open<SdlApi>(
      {"libSDL2-2.0.so.0", "libSDL2.so"},
      [](void* library, SdlApi& api) {
        std::string missing;
        CITYBUS_SDL_FUNCTIONS(CITYBUS_BIND_FUNCTION)
        return missing;
      },
      error);
}

const MixerApi* LoadMixer(std::string& error) {
  return Open<MixerApi>(
      {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"},
      [](void* library, MixerApi& api) {
        std::string missing;
        CITYBUS_MIXER_FUNCTIONS(CITYBUS_BIND_FUNCTION)
        return missing;
      },
      error);
}

#undef CITYBUS_BIND_FUNCTION

}  // namespace platform

#endif
