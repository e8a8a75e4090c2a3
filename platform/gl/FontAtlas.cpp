/*
 * Bakes a text font and an optional icon font into one single-channel atlas, then measures, wraps
 * and lays out UTF-8 text as textured quads. Load fills the glyph tables and the pixels;
 * TakePixels hands the pixels over, and the tables stay behind for layout. Text takes the top rows
 * and icons the rows below, so the text has to be baked first. Glyph metrics are kept at the bake
 * size and scaled to the requested size on use.
 */
#include "platform/gl/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/core/Log.h"

namespace platform::gl {

// The lead byte gives the number of continuation bytes, each adding six bits: C3 A9 starts with 3
// and ends as (3 << 6) | 0x29 = 0xE9. A bad or cut-off sequence yields U+FFFD and advances one
// byte, so decoding picks up again at the next valid lead byte.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80         ? 0
                : (byte >> 5) == 6  ? 1
                : (byte >> 4) == 14 ? 2
                : (byte >> 3) == 30 ? 3
                                    : -1;
    char32_t cp = extra == 0   ? byte
                  : extra == 1 ? byte & 0x1f
                  : extra == 2 ? byte & 0x0f
                               : byte & 0x07;
    bool ok = extra >= 0 && i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xc0) == 0x80;
      cp = (cp << 6) | (next & 0x3f);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    i += ok ? extra + 1 : 1;
  }
  return out;
}

namespace {

constexpr int kTextRows = 140;  // the atlas's rows for text; icons take the rest

// A file that cannot be opened gives an empty vector, which the bakers treat as failure.
std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<unsigned char> BlankAtlas() {
  return std::vector<unsigned char>(
      static_cast<std::size_t>(FontAtlas::kAtlasWidth) * FontAtlas::kAtlasHeight, 0);
}

}  // namespace

// Built on the first call and shared by reference, so a change made by one caller is seen by later
// ones. The path is relative to the working directory.
FontFiles& ShippedFonts() {
  static FontFiles files = FontFiles::In("data/fonts");
  return files;
}

// Only the text font is required; a bad icon font logs a warning and leaves the icons empty.
// files_ records just the fonts that baked, so a later rebake in TakePixels does not retry a
// failed one.
bool FontAtlas::Load(const FontFiles& files, std::string& error) {
  glyphs_.clear();
  icons_.clear();
  files_ = {};
  std::vector<unsigned char> pixels;
  if (!BakeText(files.text, pixels, error)) return false;
  files_.text = files.text;
  if (!files.icons.empty()) {
    if (BakeIcons(files.icons, pixels))
      files_.icons = files.icons;
    else
      Log::Warning("Pictures lose their icons: cannot read the icon font " + files.icons.string());
  }
  pixels_ = std::move(pixels);
  return true;
}

bool FontAtlas::Load(const std::filesystem::path& ttf, std::string& error) {
  return Load(FontFiles{ttf, {}}, error);
}

std::vector<unsigned char> FontAtlas::TakePixels() {
  // The first call moves the pixels out and leaves pixels_ empty, so the atlas is not held in
  // memory twice.
  if (!pixels_.empty() || !loaded()) return std::exchange(pixels_, {});
  // For later calls a temporary atlas bakes the same files again, which gives pixels that match
  // the tables kept here.
  FontAtlas again;
  std::string error;
  if (again.Load(files_, error)) return again.TakePixels();
  // The font has gone since: the text shows blank.
  Log::Warning("Window text is off: " + error);
  return BlankAtlas();
}

// Expects pixels to have the full atlas size already, as BakeText leaves it, and writes only below
// the text rows.
bool FontAtlas::BakeIcons(const std::filesystem::path& ttf, std::vector<unsigned char>& pixels) {
  std::vector<unsigned char> data = ReadFile(ttf);
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), 0)) return false;
  std::vector<stbtt_bakedchar> baked(kIconCount);
  int rows =
      stbtt_BakeFontBitmap(data.data(), 0, kBakeSize, pixels.data() + kAtlasWidth * kTextRows,
                           kAtlasWidth, kAtlasHeight - kTextRows, static_cast<int>(kFirstIcon),
                           static_cast<int>(kIconCount), baked.data());
  if (rows <= 0) return false;  // negative: not every icon fitted
  icons_.clear();
  // The baker counts rows from the start of its own region, so y moves down by the 140 text rows:
  // a glyph baked at row 10 lies at row 150 of the atlas.
  for (const stbtt_bakedchar& b : baked)
    icons_.push_back({b.x0, static_cast<unsigned short>(b.y0 + kTextRows), b.x1,
                      static_cast<unsigned short>(b.y1 + kTextRows), b.xoff, b.yoff, b.xadvance});
  return true;
}

bool FontAtlas::IconQuad(char32_t codepoint, float cx, float cy, float size, GlyphQuad& out) const {
  if (codepoint < kFirstIcon || codepoint >= kFirstIcon + kIconCount || icons_.empty())
    return false;
  const Glyph& g = icons_[codepoint - kFirstIcon];
  float w = g.x1 - g.x0, h = g.y1 - g.y0;
  if (w <= 0 || h <= 0) return false;
  // The longer side becomes size and the shape is kept: a 30 by 20 glyph at size 60 has k = 2 and
  // covers 60 by 40, centred on (cx, cy).
  float k = size / std::max(w, h);
  const float u = 1.0f / kAtlasWidth, v = 1.0f / kAtlasHeight;
  out = {cx - w * k / 2, cy - h * k / 2, cx + w * k / 2, cy + h * k / 2,
         g.x0 * u,       g.y0 * v,       g.x1 * u,       g.y1 * v};
  return true;
}

bool FontAtlas::BakeText(const std::filesystem::path& ttf, std::vector<unsigned char>& pixels,
                         std::string& error) {
  std::vector<unsigned char> data = ReadFile(ttf);
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), 0)) {
    error = "cannot read the font " + ttf.string();
    return false;
  }
  std::vector<stbtt_bakedchar> baked(kCount);
  pixels = BlankAtlas();
  int rows = stbtt_BakeFontBitmap(data.data(), 0, kBakeSize, pixels.data(), kAtlasWidth, kTextRows,
                                  kFirst, kCount, baked.data());
  if (rows <= 0) {  // negative: not every glyph fitted
    pixels.clear();
    error = "cannot bake the font " + ttf.string();
    return false;
  }
  glyphs_.clear();
  for (const stbtt_bakedchar& b : baked)
    glyphs_.push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance});
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  // Descent is negative in font units, so subtracting it adds height. With ascent 1500, descent
  // -500 and gap 100, the scale is kBakeSize / 2000 and the line height 1.05 times kBakeSize.
  ascent_ = ascent * scale;
  lineHeight_ = (ascent - descent + gap) * scale;
  return true;
}

// Characters outside the baked range show as a question mark. The table must be filled, which
// Measure and Layout check beforehand.
const FontAtlas::Glyph& FontAtlas::GlyphFor(char32_t codepoint) const {
  if (codepoint < kFirst || codepoint >= static_cast<char32_t>(kFirst + kCount)) codepoint = U'?';
  return glyphs_[codepoint - kFirst];
}

float FontAtlas::Measure(std::string_view utf8, float size) const {
  if (!loaded()) return 0;
  float width = 0;
  for (char32_t c : DecodeUtf8(utf8)) width += GlyphFor(c).xadvance;
  return width * size / kBakeSize;
}

std::vector<std::string> FontAtlas::Wrap(std::string_view utf8, float size, float maxWidth) const {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The bound includes the end of the text, so empty text gives one empty line and "a\n" gives "a"
  // and an empty line.
  while (start <= utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    std::string_view paragraph =
        utf8.substr(start, end == std::string_view::npos ? end : end - start);
    std::string line;
    std::size_t pos = 0;
    while (pos <= paragraph.size()) {
      std::size_t space = paragraph.find(' ', pos);
      std::string_view word =
          paragraph.substr(pos, space == std::string_view::npos ? space : space - pos);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // A word that is too wide by itself still gets a line of its own and is not split, because
      // an empty line accepts whatever comes first. The space at a break is dropped.
      if (!line.empty() && Measure(candidate, size) > maxWidth) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = candidate;
      }
      if (space == std::string_view::npos) break;
      pos = space + 1;
    }
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

void FontAtlas::Layout(std::string_view utf8, float size, float x, float baseline,
                       std::vector<GlyphQuad>& out) const {
  if (!loaded()) return;
  float k = size / kBakeSize;
  const float u = 1.0f / kAtlasWidth, v = 1.0f / kAtlasHeight;
  for (char32_t c : DecodeUtf8(utf8)) {
    const Glyph& g = GlyphFor(c);
    // A glyph without width, such as a space, adds no quad but still advances the pen.
    if (g.x1 > g.x0) {
      float x0 = x + g.xoff * k, y0 = baseline + g.yoff * k;
      out.push_back({x0, y0, x0 + (g.x1 - g.x0) * k, y0 + (g.y1 - g.y0) * k, g.x0 * u, g.y0 * v,
                     g.x1 * u, g.y1 * v});
    }
    x += g.xadvance * k;
  }
}

}  // namespace platform::gl
