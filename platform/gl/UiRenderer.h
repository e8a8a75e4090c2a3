// Draws the on-screen widgets in a few batched draws per frame: flat and rounded rectangles,
// circles, rings and slices in plain colour, and text and icons from the font, in window
// pixels with y down.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/Mat4.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/UiBatcher.h"
#include "platform/ui/Widget.h"

namespace platform::gl {

class UiRenderer {
 public:
  explicit UiRenderer(const GlApi& gl) : gl_(gl), textured_(gl), solid_(gl) {}
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Uploads the font (an unloaded one leaves text out) and builds the program.
  bool Init(FontAtlas& font, std::string& error);

  void Begin(Vec2 window);
  void Rect(const ui::ScreenRect& r, ui::Color color);
  void RoundedRect(const ui::ScreenRect& r, float radius, ui::Color color);
  // Text centred in `box`, wrapped to its width.
  void Text(std::string_view utf8, const ui::ScreenRect& box, float size, ui::Color color);
  // A disc, a ring of `width` inside `radius`, and a slice between two angles (degrees
  // clockwise from straight up).
  void Circle(Vec2 centre, float radius, ui::Color color);
  void Ring(Vec2 centre, float radius, float width, ui::Color color);
  void Pie(Vec2 centre, float radius, float from, float to, ui::Color color);
  // An icon-font glyph fitted into `box`; nothing when the font lacks it.
  void Icon(char32_t codepoint, const ui::ScreenRect& box, ui::Color color);
  // What is drawn next turns by `degrees` clockwise about `centre`, until Straighten.
  void Turn(Vec2 centre, float degrees);
  void Straighten() { turning_ = false; }
  // What is drawn next is this opaque, 0 to 1 (a panel fading in).
  void SetOpacity(float opacity) { opacity_ = opacity; }
  void End();

 private:
  void Vertex(float x, float y, float u, float v, ui::Color c);
  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
            ui::Color c);
  void RectVertices(const ui::ScreenRect& r, ui::Color color);
  void PieVertices(Vec2 centre, float radius, float from, float to, ui::Color color);
  // Hands the piece drawn since the last one to the batcher.
  void Finish(UiInk ink);
  UiInk SolidInk(ui::Color color) const;
  void Use(UiInk ink, const Mat4& projection);

  static constexpr int kFloatsPerVertex = 8;  // position, texture coordinates, colour

  const GlApi& gl_;
  ShaderProgram textured_, solid_;
  const FontAtlas* font_ = nullptr;
  GLuint vao_ = 0, vbo_ = 0, texture_ = 0;
  GLint texturedProjection_ = -1, solidProjection_ = -1, atlas_ = -1;
  Vec2 window_;
  UiBatcher batcher_{kFloatsPerVertex};
  std::vector<float> piece_, vertices_;
  std::vector<GlyphQuad> glyphs_;
  bool turning_ = false;
  float opacity_ = 1;
  Vec2 turnCentre_;
  float turnCos_ = 1, turnSin_ = 0;
};

}  // namespace platform::gl
