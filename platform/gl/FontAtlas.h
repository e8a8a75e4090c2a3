// Text for the on-screen widgets: one TrueType font baked into an alpha bitmap, measured and
// laid out into textured quads (UTF-8 in, Latin-1 glyphs out; anything else shows as '?').
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gl {

// The font the window uses, from Debian's fonts-dejavu-core.
inline const std::filesystem::path kDefaultFont =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct GlyphQuad {
  float x0, y0, x1, y1;  // pixels, y down
  float u0, v0, u1, v1;
};

class FontAtlas {
 public:
  static constexpr float kBakeSize = 48;  // pixels; other sizes scale these glyphs
  static constexpr int kAtlasSize = 1024;

  // Bakes the font; false with `error` naming the file when it cannot be read or parsed.
  bool Load(const std::filesystem::path& ttf, std::string& error);
  bool loaded() const { return !pixels_.empty(); }

  // One byte of coverage per pixel, kAtlasSize by kAtlasSize; the top-left pixel is solid, so
  // untextured shapes can share the texture.
  const std::vector<unsigned char>& pixels() const { return pixels_; }

  float LineHeight(float size) const { return lineHeight_ * size / kBakeSize; }
  float Ascent(float size) const { return ascent_ * size / kBakeSize; }
  float Measure(std::string_view utf8, float size) const;
  // Breaks the text at newlines, and between words where a line would pass `maxWidth`.
  std::vector<std::string> Wrap(std::string_view utf8, float size, float maxWidth) const;
  // Quads of one line whose pen starts at `x` on the baseline `baseline`.
  void Layout(std::string_view utf8, float size, float x, float baseline,
              std::vector<GlyphQuad>& out) const;

 private:
  struct Glyph {
    unsigned short x0, y0, x1, y1;
    float xoff, yoff, xadvance;
  };
  static constexpr int kFirst = 32, kCount = 224;  // printable ASCII and Latin-1

  const Glyph& GlyphFor(char32_t codepoint) const;

  std::vector<unsigned char> pixels_;
  std::vector<Glyph> glyphs_;
  float lineHeight_ = 0, ascent_ = 0;
};

// The code points of UTF-8 text; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace platform::gl
