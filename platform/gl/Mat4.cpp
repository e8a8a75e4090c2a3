/*
 * Builds and combines the renderer's transforms as column-major arrays that multiply column
 * vectors, so the rightmost factor acts first: projection * view * model. The builders start from
 * the identity that a default Mat4 holds and write only the entries that differ, or list all
 * sixteen column by column. Inverse and TransformPoint take whatever these produce, including
 * projections whose w is not 1.
 */
#include "platform/gl/Mat4.h"

#include <cmath>

namespace platform::gl {

Mat4 Mat4::Pose(Vec3 position, Quat rotation, Vec3 scale) {
  // Each column is where a scaled unit axis lands after the rotation. A zero in the scale leaves a
  // zero column, and Inverse then answers with the identity.
  Vec3 x = rotation * Vec3{scale.x, 0, 0};
  Vec3 y = rotation * Vec3{0, scale.y, 0};
  Vec3 z = rotation * Vec3{0, 0, scale.z};
  return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z,
           1}};
}

// Maps eye z of -zNear to depth -1 and -zFar to +1 after the divide. The aspect must not be zero
// and the two planes must differ, as both are divided by. A field of view of 90 degrees gives f =
// 1.
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovYDegrees * kDegToRad / 2);
  Mat4 r;
  r.m[0] = f / aspect;
  r.m[5] = f;
  r.m[10] = (zFar + zNear) / (zNear - zFar);
  // Puts -z into w, so that the divide shrinks things with distance; clearing m[15] takes the
  // identity's 1 back out.
  r.m[11] = -1;
  r.m[14] = 2 * zFar * zNear / (zNear - zFar);
  r.m[15] = 0;
  return r;
}

// Maps left..right and bottom..top onto -1..1. With left 0 and right 800, x = 800 gives 2 - 1 = 1.
// Passing a bottom larger than top turns y downwards, as pixel coordinates need.
Mat4 Mat4::Orthographic(float left, float right, float bottom, float top) {
  Mat4 r;
  r.m[0] = 2 / (right - left);
  r.m[5] = 2 / (top - bottom);
  r.m[10] = -1;
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  return r;
}

// The world is left-handed (+Z forward, +X right); the view flips Z into GL's right-handed
// eye space, where the camera looks down -Z.
Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Vec3 f = (target - eye).Normalized();
  // The order of the cross product gives +X for up +Y and forward +Z. An `up` parallel to the view
  // direction leaves a zero vector here and no usable right axis.
  Vec3 r = Cross(up, f).Normalized();
  Vec3 u = Cross(f, r);
  // The axes are written as rows, which inverts the rotation, and the last column moves the eye to
  // the origin. From the origin looking along +Z, a point at z = 5 lands at z = -5.
  return {{r.x, u.x, -f.x, 0, r.y, u.y, -f.y, 0, r.z, u.z, -f.z, 0, -Dot(r, eye), -Dot(u, eye),
           Dot(f, eye), 1}};
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      // The sum goes into a separate matrix, so an operand may also be the target of the
      // assignment.
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = sum;
    }
  return r;
}

// By cofactors; 4x4 is small enough that this stays readable and exact enough.
Mat4 Mat4::Inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Row 0 of the cofactors times column 0 of the matrix gives the determinant, so inv must still
  // be undivided here.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute, so very small scales count as singular too: a uniform 0.00005 has a
  // determinant of 1.25e-13.
  if (std::fabs(det) < 1e-12f) return {};
  Mat4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // Poses keep w at 1. Under a perspective, a point in the camera's own plane has w = 0 and comes
  // back undivided; one behind the camera has a negative w and is divided by it.
  return w != 0 ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

}  // namespace platform::gl
