// Textures by name and materials that hold them; the renderer maps names to images. Materials
// are shared: changing one changes every renderer that draws with it, as a body paint should.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace platform {

struct Texture {
  std::string name;
};
using TextureRef = std::shared_ptr<const Texture>;

inline TextureRef MakeTexture(std::string name) {
  return std::make_shared<const Texture>(Texture{std::move(name)});
}

class Material {
 public:
  explicit Material(std::string name = {}, TextureRef texture = {})
      : name(std::move(name)), mainTexture(std::move(texture)) {}

  std::string name;
  TextureRef mainTexture;
  ui::Color color;
  ui::Color emission = {0, 0, 0, 0};  // added light: lamps, lit windows, brake lights
  // Added light that comes on as the sky darkens (dusk, night): street lamps, lit windows.
  ui::Color nightEmission = {0, 0, 0, 0};
  bool foliage = false;      // leaves and grass: their colour follows the season
  float dirt = 0;            // 0 clean .. 1 covered in mud, from the bottom up
  float wet = 0;             // 0 dry .. 1 running with water: darker and glossier, like wet ground
  bool transparent = false;  // drawn after the opaque models, blended by alpha
  // Drawn after the opaque models as light added onto them (the pool under a street lamp): its
  // emission times its alpha; left out while it has no light to add.
  bool additive = false;
};
using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, TextureRef texture = {}) {
  return std::make_shared<Material>(std::move(name), std::move(texture));
}

}  // namespace platform
