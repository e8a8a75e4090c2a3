// The widget batcher: pieces join an earlier draw of their ink only past draws they do not
// overlap, so whatever overlaps keeps its order and the frame looks as if drawn one by one.
#include "platform/gl/UiBatcher.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using platform::gl::UiBatcher;
using platform::gl::UiInk;

namespace {

constexpr int kStride = 3;  // x, y and the piece's number

struct Piece {
  UiInk ink;
  float x0, y0, x1, y1;
};

// Each piece as two triangles over its rectangle, tagged with its index.
void AddAll(UiBatcher& batcher, const std::vector<Piece>& pieces) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    const auto id = static_cast<float>(i);
    const std::vector<float> v{p.x0, p.y0, id, p.x1, p.y0, id, p.x1, p.y1, id,
                               p.x0, p.y0, id, p.x1, p.y1, id, p.x0, p.y1, id};
    batcher.Add(p.ink, v);
  }
}

// The pieces' indices in the order they are drawn, and the ink of each draw.
std::vector<int> DrawOrder(const UiBatcher& batcher, std::vector<UiInk>* inks = nullptr) {
  std::vector<int> order;
  for (const auto& batch : batcher.batches()) {
    if (inks) inks->push_back(batch.ink);
    for (std::size_t i = 2; i < batch.vertices.size(); i += 6 * kStride)
      order.push_back(static_cast<int>(batch.vertices[i]));
  }
  return order;
}

struct Case {
  const char* name;
  std::vector<Piece> pieces;
  std::vector<UiInk> inks;  // of the draws
  std::vector<int> order;
};

TEST(UiBatcherTest, JoinsDrawsOnlyPastWhatAPieceDoesNotOverlap) {
  const UiInk O = UiInk::Opaque, B = UiInk::Blended, T = UiInk::Textured;
  const std::vector<Case> cases{
      {"captions on two panels",
       {{O, 0, 0, 100, 50}, {T, 10, 10, 90, 40}, {O, 200, 0, 300, 50}, {T, 210, 10, 290, 40}},
       {O, T},
       {0, 2, 1, 3}},
      {"a panel on a veil stays over the veil",
       {{O, 0, 0, 100, 50},
        {T, 10, 10, 90, 40},
        {B, 0, 0, 1280, 720},
        {O, 400, 300, 600, 400},
        {T, 410, 310, 590, 390}},
       {O, T, B, O, T},
       {0, 1, 2, 3, 4}},
      {"no passing a piece two draws back",
       {{O, 0, 0, 100, 100}, {B, 50, 50, 150, 150}, {T, 300, 0, 400, 100}, {O, 120, 120, 200, 200}},
       {O, B, T, O},
       {0, 1, 2, 3}},
      {"edges that only touch do not overlap",
       {{O, 0, 0, 100, 100}, {T, 100, 0, 200, 100}, {O, 0, 100, 100, 200}},
       {O, T},
       {0, 2, 1}},
      {"one ink in a row is one draw",
       {{B, 0, 0, 10, 10}, {B, 0, 0, 10, 10}, {B, 5, 5, 20, 20}},
       {B},
       {0, 1, 2}},
  };
  for (const Case& c : cases) {
    UiBatcher batcher(kStride);
    AddAll(batcher, c.pieces);
    std::vector<UiInk> inks;
    EXPECT_EQ(DrawOrder(batcher, &inks), c.order) << c.name;
    EXPECT_EQ(inks, c.inks) << c.name;
  }
}

TEST(UiBatcherTest, OverlappingPiecesOfAnyInkKeepTheirOrder) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(0, 1000), size(5, 200);
  std::uniform_int_distribution<int> ink(0, 2);
  UiBatcher batcher(kStride);
  for (int frame = 0; frame < 20; ++frame) {
    std::vector<Piece> pieces;
    for (int i = 0; i < 150; ++i) {
      float x = at(random), y = at(random);
      pieces.push_back({static_cast<UiInk>(ink(random)), x, y, x + size(random), y + size(random)});
    }
    batcher.Clear();  // the same batcher frame after frame, as the renderer keeps it
    AddAll(batcher, pieces);
    const std::vector<int> order = DrawOrder(batcher);
    ASSERT_EQ(order.size(), pieces.size()) << "frame " << frame;
    std::vector<int> drawnAt(pieces.size());
    for (std::size_t k = 0; k < order.size(); ++k) drawnAt[order[k]] = static_cast<int>(k);
    for (std::size_t a = 0; a < pieces.size(); ++a)
      for (std::size_t b = a + 1; b < pieces.size(); ++b) {
        const Piece &p = pieces[a], &q = pieces[b];
        const bool overlap = p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1;
        if (overlap) {
          ASSERT_LT(drawnAt[a], drawnAt[b]) << "frame " << frame << ": " << a << " and " << b;
        }
      }
    EXPECT_LT(batcher.batches().size(), pieces.size() / 2) << "frame " << frame;
  }
}

}  // namespace
