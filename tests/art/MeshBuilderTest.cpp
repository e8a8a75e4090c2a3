/*
 * Checks the mesh building functions on small pieces whose volume, extent or vertex count can be
 * worked out by hand. IsValidMesh looks at indices, normals and winding, while SignedVolume also
 * shows whether a closed piece is turned inside out. The welding tests compare a mesh before and
 * after, since welding may change how vertices are shared but not what is drawn.
 */
#include "art/models/MeshBuilder.h"

#include <gtest/gtest.h>

#include "art/models/Lettering.h"
#include "tests/art/MeshChecks.h"

namespace {

using namespace art;
using arttest::IsValidMesh;
using arttest::SignedVolume;

const Color kGrey{0.5f, 0.5f, 0.5f, 1};

TEST(MeshBuilderTest, ClosedPiecesAreValidAndEncloseTheirVolume) {
  const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};  // not convex
  struct Case {
    const char* name;
    Mesh mesh;
    float volume;
  };
  // The bevel box loses four corner prisms of 0.5 * 0.5 / 2 * 1 = 0.125 each, leaving 3.5. The L
  // has an area of 2 + 2 = 4 and a depth of 2. A scale of -2 doubles the unit box but also mirrors
  // it, so its triangles must be wound the other way round to keep the volume at +2.
  const Case cases[] = {
      {"box", Box({2, 3, 4}, kGrey), 24},
      {"bevel box", BevelBox({2, 2, 1}, 0.5f, kGrey), 4 - 4 * 0.125f},
      {"extruded L", Extrude(ell, 2, kGrey), 8},
      {"mirrored box", Moved(Box({1, 1, 1}, kGrey), {3, 0, 0}, Quat::Euler(0, 30, 0), {-2, 1, 1}),
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(IsValidMesh(c.mesh));
    EXPECT_NEAR(SignedVolume(c.mesh), c.volume, c.volume * 0.01f);
  }
  // Round pieces come close to their true volume from inside.
  for (const Mesh& round : {Cylinder(1, 2, 24, kGrey), Post(1, 2, 24, kGrey)}) {
    EXPECT_TRUE(IsValidMesh(round));
    // A 24-sided prism inside the unit circle has an area of 12 * sin(15 degrees) = 3.106, so its
    // volume is 6.21 against 6.28, within the tolerance.
    EXPECT_NEAR(SignedVolume(round), 2 * 3.14159f, 0.15f);
  }
  EXPECT_TRUE(IsValidMesh(Cone(1, 3, 12, kGrey)));
  EXPECT_GT(SignedVolume(Cone(1, 3, 12, kGrey)), 0);
}

TEST(MeshBuilderTest, FlatPiecesFaceUpAndPostsStandOnTheOrigin) {
  for (const Mesh& flat : {Disc(1, 8, kGrey), FlatQuad(2, 3, kGrey)}) {
    ASSERT_TRUE(IsValidMesh(flat));
    for (const auto& v : flat.vertices) EXPECT_NEAR(v.normal.y, 1, 1e-5f);
  }
  const Bounds post = BoundsOf(Post(0.1f, 6, 8, kGrey));
  EXPECT_NEAR(post.min.y, 0, 1e-4f);
  EXPECT_NEAR(post.max.y, 6, 1e-4f);
}

TEST(MeshBuilderTest, LettersReadLeftToRightFromTheFront) {
  // Seen from +Z the viewer's left is +X: "L." puts the tall L there and the dot on the right.
  const Mesh word = Lettering("L.", 0.7f, kGrey);
  ASSERT_TRUE(IsValidMesh(word));
  float tallestX = 0, tallest = -1;
  for (const auto& v : word.vertices)
    if (v.position.y > tallest) tallest = v.position.y, tallestX = v.position.x;
  EXPECT_GT(tallestX, 0);
  EXPECT_NEAR(BoundsOf(Lettering("EE", 0.7f, kGrey)).size().x, LetteringWidth("EE", 0.7f), 1e-4f);
  EXPECT_TRUE(Lettering("?", 1, kGrey).indices.empty());  // no glyph, no ink
}

// Every triangle of the welded mesh has the corners, normals and colours of the original's.
::testing::AssertionResult SameTriangles(const Mesh& a, const Mesh& b) {
  // Corners are compared in index order, so welding must keep the order of the triangles and of
  // the corners within them.
  if (a.indices.size() != b.indices.size()) return ::testing::AssertionFailure() << "count";
  for (std::size_t i = 0; i < a.indices.size(); ++i) {
    const platform::MeshVertex &u = a.vertices[a.indices[i]], &v = b.vertices[b.indices[i]];
    if (!(u.position == v.position) || !(u.color == v.color) || Dot(u.normal, v.normal) < 0.999f)
      return ::testing::AssertionFailure() << "corner " << i;
  }
  return ::testing::AssertionSuccess();
}

TEST(MeshBuilderTest, WeldingSharesOnlyCornersThatLookTheSame) {
  const Color red{1, 0, 0, 1};
  Mesh twoColours = FlatQuad(1, 1, kGrey);
  Merge(twoColours, FlatQuad(1, 1, red));  // the same corners, in another colour
  Mesh folded = FlatQuad(1, 1, kGrey);
  Merge(folded, Moved(Pane(1, 1, kGrey), {0, 0.5f, 0.5f}));  // shares an edge, not its normal
  struct Case {
    const char* name;
    Mesh mesh;
    std::size_t vertices;
  };
  // Welding by position alone would leave 8 vertices for a box, 4 for the two colours and 6 for
  // the fold.
  const Case cases[] = {
      {"box", Box({2, 3, 4}, kGrey), 24},  // four corners a face
      {"quads in two colours", twoColours, 8},
      {"quads folded along an edge", folded, 8},
      {"moved and turned box", Moved(Box({1, 2, 3}, red), {5, 1, -2}, Quat::Euler(10, 35, 0)), 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh welded = Welded(c.mesh);
    EXPECT_EQ(welded.vertices.size(), c.vertices);
    EXPECT_TRUE(SameTriangles(c.mesh, welded));
    EXPECT_TRUE(IsValidMesh(welded));
  }
}

TEST(MeshBuilderTest, WeldingKeepsAnIndexPastTheVerticesPastThem) {
  Mesh broken = Box({1, 1, 1}, kGrey);
  // Welding must neither read a vertex for this index nor turn it into a valid one, or the fault
  // would be hidden from IsValidMesh. Index 3 belongs to the same triangle and must stay usable.
  broken.indices[4] = 1000;
  const Mesh welded = Welded(broken);
  EXPECT_GE(welded.indices[4], welded.vertices.size());
  EXPECT_LT(welded.indices[3], welded.vertices.size());
}

}  // namespace
