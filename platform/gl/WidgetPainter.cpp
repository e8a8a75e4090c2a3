#include "platform/gl/WidgetPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gl/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace platform::gl {
namespace {

constexpr ui::Color kButtonFace{0.082f, 0.396f, 0.753f, 1};
constexpr ui::Color kBarBacking{0, 0, 0, 0.35f};
constexpr ui::Color kDim{0.02f, 0.03f, 0.06f, 0.6f};
constexpr ui::Color kPressed{0.7f, 0.7f, 0.7f, 1};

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

ui::Color Tinted(ui::Color c, ui::Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

ui::ScreenRect Within(const ui::ScreenRect& r, const ui::ScreenRect& unit) {
  return {r.x + unit.x * r.width, r.y + unit.y * r.height, unit.width * r.width,
          unit.height * r.height};
}

void PaintShape(UiRenderer& ui, const ui::Shape& shape, const ui::ScreenRect& rect,
                ui::Color tint) {
  ui::ScreenRect box = Within(rect, shape.box);
  ui::Color color = Tinted(shape.color, tint);
  Vec2 centre{box.x + box.width / 2, box.y + box.height / 2};
  float radius = std::min(box.width, box.height) / 2;
  using Kind = ui::Shape::Kind;
  switch (shape.kind) {
    case Kind::Box:
      ui.RoundedRect(box, shape.round * std::min(box.width, box.height), color);
      break;
    case Kind::Circle:
      ui.Circle(centre, radius, color);
      break;
    case Kind::Ring:
      ui.Ring(centre, radius, radius * shape.thickness, color);
      break;
    case Kind::Pie:
      ui.Pie(centre, radius, shape.from, shape.to, color);
      break;
    case Kind::Icon:
      ui.Icon(shape.icon, box, color);
      break;
    case Kind::Text:
      ui.Text(shape.text, box, box.height * 0.8f, color);
      break;
  }
}

// A picture drawn from its shapes, turned with its object about the screen's axis (the
// spinner wheel, a gauge's needle).
void PaintShapes(UiRenderer& ui, const ui::Image& image, const ui::ScreenRect& rect,
                 ui::Color tint) {
  float turn = -image.transform().eulerAngles().z;
  if (std::fabs(turn) > 1e-3f) ui.Turn({rect.x + rect.width / 2, rect.y + rect.height / 2}, turn);
  for (const ui::Shape& shape : image.shownSprite()->shapes) PaintShape(ui, shape, rect, tint);
  ui.Straighten();
}

void PaintImage(UiRenderer& ui, const ui::Image& image, const ui::ScreenRect& rect) {
  ui::Color color = ImageColor(image);
  const ui::SpriteRef& sprite = image.shownSprite();
  const bool drawn = sprite && !sprite->shapes.empty();
  const auto* button = image.gameObject().GetComponent<ui::Button>();
  if (button) {
    // A drawn face shows its own state (a locked level), so it is never faded.
    ui::Color face = ButtonFace(image);
    ui.RoundedRect(rect, Corner(rect),
                   drawn && button->pressed() ? Scaled(face, 0.7f)
                   : drawn                    ? face
                                              : ButtonTint(*button, face));
    if (drawn) PaintShapes(ui, image, rect, button->pressed() ? kPressed : ui::Color{});
  } else if (drawn) {
    PaintShapes(ui, image, rect, image.color);  // drawn pictures carry their own colours
  } else if (image.fillAmount() >= 1) {
    ui.Rect(rect, color);
  } else {
    ui.Rect(rect, kBarBacking);
    ui.Rect({rect.x, rect.y, rect.width * image.fillAmount(), rect.height}, color);
  }
}

// A plain, opaque picture that is not a button: it hides everything under its rectangle.
bool HidesWhatItCovers(const PlacedWidget& placed) {
  const auto* image = dynamic_cast<const ui::Image*>(placed.widget);
  if (!image || placed.opacity < 1 || image->fillAmount() < 1) return false;
  const ui::SpriteRef& sprite = image->shownSprite();
  if ((sprite && !sprite->shapes.empty()) || image->gameObject().GetComponent<ui::Button>())
    return false;
  return ImageColor(*image).a >= 1;
}

// The veil under a top panel, around its face when the face hides what lies under it: a
// software renderer would blend every pixel of it only for the face to paint over them.
void Dim(UiRenderer& ui, const PlacedWidget& first, Vec2 window) {
  if (!HidesWhatItCovers(first)) return ui.Rect({0, 0, window.x, window.y}, kDim);
  const ui::ScreenRect& r = first.rect;
  const float x0 = std::clamp(r.x, 0.0f, window.x), x1 = std::clamp(r.x + r.width, x0, window.x);
  const float y0 = std::clamp(r.y, 0.0f, window.y), y1 = std::clamp(r.y + r.height, y0, window.y);
  ui.Rect({0, 0, window.x, y0}, kDim);
  ui.Rect({0, y1, window.x, window.y - y1}, kDim);
  ui.Rect({0, y0, x0, y1 - y0}, kDim);
  ui.Rect({x1, y0, window.x - x1, y1 - y0}, kDim);
}

}  // namespace

ui::Color ButtonFace(const ui::Image& image) {
  ui::Color color = ImageColor(image);
  // An untinted face would leave white captions on white.
  return color == ui::Color::White() ? kButtonFace : color;
}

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
    ui.SetOpacity(placed.opacity);
    if (placed.dimBefore) Dim(ui, placed, canvas.window);
    const ui::Widget& widget = *placed.widget;
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
      if (!label->text.empty() && label->background.a > 0)
        ui.RoundedRect(placed.rect, Corner(placed.rect), label->background);
      ui.Text(label->text, placed.rect, label->fontSize * canvas.scale, label->color);
    } else if (const auto* image = dynamic_cast<const ui::Image*>(&widget)) {
      PaintImage(ui, *image, placed.rect);
    } else if (const auto* button = dynamic_cast<const ui::Button*>(&widget)) {
      // A button with a picture of its own shows that picture as its face.
      if (button->gameObject().GetComponent<ui::Image>()) continue;
      ui.RoundedRect(placed.rect, Corner(placed.rect), ButtonTint(*button, kButtonFace));
    }
  }
  ui.SetOpacity(1);
}

}  // namespace platform::gl
