#include "platform/gl/WidgetPainter.h"

#include <algorithm>
#include <string>

#include "platform/gl/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace platform::gl {
namespace {

constexpr ui::Color kButtonFace{0.16f, 0.42f, 0.78f, 0.95f};
constexpr ui::Color kBarBacking{0, 0, 0, 0.35f};
constexpr ui::Color kDim{0.02f, 0.03f, 0.06f, 0.6f};
constexpr float kMinCaptionHeight = 32;  // window pixels

ui::Color Scaled(ui::Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// How a button looks in its state: darker while held, faded while it cannot be clicked.
ui::Color ButtonTint(const ui::Button& button, ui::Color face) {
  if (!button.interactable) return {face.r, face.g, face.b, face.a * 0.45f};
  return button.pressed() ? Scaled(face, 0.7f) : face;
}

float Corner(const ui::ScreenRect& r) {
  return std::min(r.width, r.height) * 0.25f;
}

// We ship no pictures: a picture's name, written on its image, stands in for it unless the
// image carries a text of its own.
void PaintPictureName(UiRenderer& ui, const ui::Image& image, const ui::ScreenRect& rect,
                      ui::Color under) {
  const ui::SpriteRef& sprite = image.shownSprite();
  if (!sprite || sprite->name.empty() || rect.height < kMinCaptionHeight || under.a < 0.5f) return;
  if (image.gameObject().GetComponentInChildren<ui::Label>()) return;
  std::string name = sprite->name;
  std::replace(name.begin(), name.end(), '_', ' ');
  float luma = 0.3f * under.r + 0.59f * under.g + 0.11f * under.b;
  ui::Color ink = luma > 0.5f ? ui::Color{0.1f, 0.1f, 0.12f, 0.8f} : ui::Color{1, 1, 1, 0.85f};
  ui.Text(name, rect, std::min(rect.height * 0.3f, 22.0f), ink);
}

void PaintImage(UiRenderer& ui, const ui::Image& image, const ui::ScreenRect& rect) {
  ui::Color color = ImageColor(image);
  const auto* button = image.gameObject().GetComponent<ui::Button>();
  if (button) {
    // An untinted picture we do not have would leave white captions on white.
    ui::Color face = color == ui::Color::White() ? kButtonFace : color;
    ui.RoundedRect(rect, Corner(rect), ButtonTint(*button, face));
  } else if (image.fillAmount() >= 1) {
    ui.Rect(rect, color);
  } else {
    ui.Rect(rect, kBarBacking);
    ui.Rect({rect.x, rect.y, rect.width * image.fillAmount(), rect.height}, color);
    return;
  }
  PaintPictureName(ui, image, rect, color);
}

}  // namespace

ui::Color ImageColor(const ui::Image& image) {
  ui::Color tint;
  const ui::SpriteRef& sprite = image.shownSprite();
  if (sprite && KeywordColor(sprite->name, tint))
    return {image.color.r * tint.r, image.color.g * tint.g, image.color.b * tint.b,
            image.color.a * tint.a};
  return image.color;
}

void PaintWidgets(UiRenderer& ui, Engine& engine, const UiCanvas& canvas) {
  for (const PlacedWidget& placed : LayOutWidgets(engine, canvas)) {
    if (placed.dimBefore) ui.Rect({0, 0, canvas.window.x, canvas.window.y}, kDim);
    const ui::Widget& widget = *placed.widget;
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
      ui.Text(label->text, placed.rect, label->fontSize * canvas.scale, label->color);
    } else if (const auto* image = dynamic_cast<const ui::Image*>(&widget)) {
      PaintImage(ui, *image, placed.rect);
    } else if (const auto* button = dynamic_cast<const ui::Button*>(&widget)) {
      // A button with a picture of its own shows that picture as its face.
      if (button->gameObject().GetComponent<ui::Image>()) continue;
      ui.RoundedRect(placed.rect, Corner(placed.rect), ButtonTint(*button, kButtonFace));
    }
  }
}

}  // namespace platform::gl
