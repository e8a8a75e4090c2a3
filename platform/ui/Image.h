// An image: a picture tinted by a colour, an optional override picture, and a fill amount that
// bars and radial timers use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace platform::ui {

// One layer of a picture drawn in code, inside the unit square of the image (0 to 1, y down).
struct Shape {
  enum class Kind { Box, Circle, Ring, Pie, Icon, Text };
  Kind kind = Kind::Box;
  ScreenRect box{0, 0, 1, 1};
  Color color;
  float round = 0;           // Box: corner radius, as a share of the box's shorter side
  float thickness = 0.15f;   // Ring: width, as a share of the radius
  float from = 0, to = 360;  // Pie: degrees clockwise from straight up
  char32_t icon = 0;         // Icon: a glyph of the icon font
  std::string text;          // Text: in the text font, fitted to the box's height
};

// A picture by name, drawn from its shapes; an image whose picture has none is a tinted
// rectangle.
struct Sprite {
  std::string name;
  std::vector<Shape> shapes;
};
using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name, std::vector<Shape> shapes = {}) {
  return std::make_shared<const Sprite>(Sprite{std::move(name), std::move(shapes)});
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
