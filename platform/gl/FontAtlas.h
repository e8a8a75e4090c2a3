// Text for the on-screen widgets: one TrueType font baked into an alpha bitmap, measured and
// laid out into textured quads (UTF-8 in, Latin-1 glyphs out; anything else shows as '?'),
// and an icon font's private-use glyphs baked beside it for pictures.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gl {

// The fonts the game ships: DejaVu Sans Bold for text and Fork Awesome for icons, copied from
// Debian's fonts-dejavu-core and fonts-fork-awesome with their licences.
struct FontFiles {
  std::filesystem::path text, icons;
  static FontFiles In(const std::filesystem::path& folder) {
    return {folder / "DejaVuSans-Bold.ttf", folder / "ForkAwesome.ttf"};
  }
};
// Where the window finds them; the game names its data folder at start.
FontFiles& ShippedFonts();

struct GlyphQuad {
  float x0, y0, x1, y1;  // pixels, y down
  float u0, v0, u1, v1;
};

class FontAtlas {
 public:
  static constexpr float kBakeSize = 48;  // pixels; other sizes scale these glyphs
  // Wide enough that the text takes 129 rows and every icon 691 more.
  static constexpr int kAtlasWidth = 2048, kAtlasHeight = 1024;
  static constexpr char32_t kFirstIcon = 0xF000, kIconCount = 0x300;  // the icon font's range

  // Bakes the text font, and the icon font when one is named; false with `error` naming the
  // file when the text font cannot be read or parsed (icons then show as nothing).
  bool Load(const std::filesystem::path& ttf, std::string& error);
  bool Load(const FontFiles& files, std::string& error);
  bool loaded() const { return !glyphs_.empty(); }
  bool hasIcons() const { return !icons_.empty(); }

  // The bitmap for a window to upload: one byte of coverage per pixel, kAtlasWidth by
  // kAtlasHeight. The first call hands over what Load baked; later ones (a window opened again)
  // bake it anew, so that no copy of it stays beside the window's own. Empty when nothing is
  // loaded.
  std::vector<unsigned char> TakePixels();

  float LineHeight(float size) const { return lineHeight_ * size / kBakeSize; }
  float Ascent(float size) const { return ascent_ * size / kBakeSize; }
  float Measure(std::string_view utf8, float size) const;
  // Breaks the text at newlines, and between words where a line would pass `maxWidth`.
  std::vector<std::string> Wrap(std::string_view utf8, float size, float maxWidth) const;
  // Quads of one line whose pen starts at `x` on the baseline `baseline`.
  void Layout(std::string_view utf8, float size, float x, float baseline,
              std::vector<GlyphQuad>& out) const;
  // The quad of an icon glyph fitted into the square of side `size` centred on (cx, cy); false
  // when the icon font lacks it.
  bool IconQuad(char32_t codepoint, float cx, float cy, float size, GlyphQuad& out) const;

 private:
  struct Glyph {
    unsigned short x0, y0, x1, y1;
    float xoff, yoff, xadvance;
  };
  static constexpr int kFirst = 32, kCount = 224;  // printable ASCII and Latin-1

  const Glyph& GlyphFor(char32_t codepoint) const;
  bool BakeText(const std::filesystem::path& ttf, std::vector<unsigned char>& pixels,
                std::string& error);
  bool BakeIcons(const std::filesystem::path& ttf, std::vector<unsigned char>& pixels);

  FontFiles files_;                    // what was baked, to bake it again
  std::vector<unsigned char> pixels_;  // until the first window takes them
  std::vector<Glyph> glyphs_;
  std::vector<Glyph> icons_;
  float lineHeight_ = 0, ascent_ = 0;
};

// The code points of UTF-8 text; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace platform::gl
