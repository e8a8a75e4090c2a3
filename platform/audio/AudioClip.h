// A sound asset: a name (the device backend maps it to samples) and its length.
#pragma once

#include <memory>
#include <string>

namespace platform {

struct AudioClip {
  std::string name;
  float length = 1;  // seconds
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef MakeClip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

}  // namespace platform
