/*
 * Float vectors and a byte colour, compared member by member for exact equality, so results that
 * differ by a rounding error compare unequal.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  float lengthSquared() const { return x * x + y * y + z * z; }
  float length() const { return std::sqrt(lengthSquared()); }
};

// `t` is not clamped: 1.5 lands half the span beyond `b`.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Moves `from` toward `to` by at most `maxDistance`, landing exactly on `to`.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance) {
  Vec3 d = to - from;
  float dist = d.length();
  // The zero test matters for a negative `maxDistance`, which would otherwise divide by zero
  // below. Going from x = 0 to x = 10 with a `maxDistance` of 4, `d` is scaled by 0.4 and the
  // result is x = 4.
  if (dist <= maxDistance || dist == 0.0f) return to;
  return from + d * (maxDistance / dist);
}

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
