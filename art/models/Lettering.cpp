/*
 * Turns text into a flat mesh of small panes, drawn from a built-in font of 5 by 7 cells. Each
 * character is looked up by its capital form, its rows are cut into horizontal strokes, and the
 * finished line is mirrored so that it reads correctly from +Z. The text is centred on the origin
 * in both directions, and the height passed in sets the size of everything else.
 */
#include "art/models/Lettering.h"

#include <array>
#include <cctype>
#include <map>

namespace art {

namespace {

// Cells are square, a seventh of the letter height. Each row string needs all five characters,
// blanks included, as Lettering reads every column.
constexpr int kColumns = 5, kRows = 7;
using Glyph = std::array<const char*, kRows>;  // top row first, '#' is ink

// Built on the first call and kept. Keys must be capitals, digits or signs: Lettering looks
// letters up in upper case, so a small-letter key would not be found. The space has no entry on
// purpose, as a missing glyph leaves a gap.
const std::map<char, Glyph>& Glyphs() {
  static const std::map<char, Glyph> glyphs{
      {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
      {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
      {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
      {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
      {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
      {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
      {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ### "}},
      {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
      {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
      {'J', {"  ###", "    #", "    #", "    #", "    #", "#   #", " ### "}},
      {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
      {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
      {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
      {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
      {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
      {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
      {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
      {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
      {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
      {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
      {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
      {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
      {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
      {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
      {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
      {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
      {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
      {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
      {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
      {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
      {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
      {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
      {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
      {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
      {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
      {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
      {'-', {"     ", "     ", "     ", " ### ", "     ", "     ", "     "}},
      {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
      {'\'', {"  #  ", "  #  ", "     ", "     ", "     ", "     ", "     "}},
  };
  return glyphs;
}

constexpr float kAdvance = kColumns + 1;  // a column of space between letters

}  // namespace

// Six cells per character, less the space after the last one: "42" at height 0.2 is 11 cells of
// 0.0286, about 0.31 wide. Empty text is answered first, because the formula would give it minus
// one cell. Characters without a glyph count in full, as they do in Lettering.
float LetteringWidth(const std::string& text, float height) {
  if (text.empty()) return 0;
  const float cell = height / kRows;
  return cell * (kAdvance * static_cast<float>(text.size()) - 1);
}

Mesh Lettering(const std::string& text, float height, Color color) {
  Mesh mesh;
  const float cell = height / kRows;
  // Starting half the width to the left centres the text, and mirroring about x = 0 at the end
  // keeps it centred.
  const float left = -LetteringWidth(text, height) / 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char outside ASCII can have.
    const auto found =
        Glyphs().find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
    // Skipped characters still take their place, since x0 is worked out from i and not from what
    // was drawn.
    if (found == Glyphs().end()) continue;
    const float x0 = left + cell * kAdvance * static_cast<float>(i);
    for (int row = 0; row < kRows; ++row) {
      const std::string line = found->second[static_cast<std::size_t>(row)];
      // Runs of ink on a row become one stroke each.
      for (int c = 0; c < kColumns;) {
        if (line[static_cast<std::size_t>(c)] != '#') {
          ++c;
          continue;
        }
        // Finds the first column after the run. The top row of E gives one pane five cells wide,
        // that of H two panes of one cell each. This keeps the mesh smaller than a pane per cell
        // would.
        int end = c;
        while (end < kColumns && line[static_cast<std::size_t>(end)] == '#') ++end;
        const float w = cell * static_cast<float>(end - c);
        // The pane's middle: half a stroke in from the run's left edge, and half a cell down from
        // the row's top. Row 0 touches height / 2 and row 6 touches -height / 2.
        const Vec3 at{x0 + cell * static_cast<float>(c) + w / 2,
                      height / 2 - cell * (static_cast<float>(row) + 0.5f), 0};
        Merge(mesh, Moved(Pane(w, cell, color), at));
        // Goes on behind the run; without this the loop would never end.
        c = end;
      }
    }
  }
  // Laid out along +X, then mirrored: seen from +Z, the world's +X is on the viewer's left.
  return Moved(std::move(mesh), {}, {}, {-1, 1, 1});
}

}  // namespace art
