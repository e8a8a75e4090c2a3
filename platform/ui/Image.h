// An image: a picture tinted by a colour, an optional override picture, and a fill amount that
// bars and radial timers use.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace platform::ui {

// A picture by name; the renderer maps names to textures.
struct Sprite {
  std::string name;
};
using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name) {
  return std::make_shared<const Sprite>(Sprite{std::move(name)});
}

class Image : public Widget {
 public:
  SpriteRef sprite;
  SpriteRef overrideSprite;  // drawn instead of `sprite` while set
  Color color;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
  // What the renderer draws.
  const SpriteRef& shownSprite() const { return overrideSprite ? overrideSprite : sprite; }

 private:
  float fillAmount_ = 1;
};

}  // namespace platform::ui
