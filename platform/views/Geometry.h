#pragma once
// Points, sizes, rectangles, insets, colours, fonts and transforms, in points.

#include <cmath>
#include <string>

namespace platform {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
  bool operator==(const Rect&) const = default;

  double x() const { return origin.x; }
  double y() const { return origin.y; }
  double width() const { return size.width; }
  double height() const { return size.height; }
  double maxX() const { return origin.x + size.width; }
  double maxY() const { return origin.y + size.height; }
  bool contains(Point p) const { return p.x >= origin.x && p.y >= origin.y && p.x < maxX() && p.y < maxY(); }
  bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
  // The overlap of two rectangles; an empty rectangle when they do not overlap.
  Rect intersection(const Rect& o) const {
    double x0 = std::fmax(x(), o.x()), y0 = std::fmax(y(), o.y());
    double x1 = std::fmin(maxX(), o.maxX()), y1 = std::fmin(maxY(), o.maxY());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
  }
  bool intersects(const Rect& o) const { return !intersection(o).isEmpty(); }
};

struct EdgeInsets {
  double top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const EdgeInsets&) const = default;

  // `r` shrunk by these insets (negative insets grow it).
  Rect apply(const Rect& r) const {
    return {r.x() + left, r.y() + top, r.width() - left - right, r.height() - top - bottom};
  }
};

struct Color {
  double red = 0, green = 0, blue = 0, alpha = 1;
  bool operator==(const Color&) const = default;

  // Components 0-255, as the app writes them.
  static Color rgb(double r, double g, double b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
  static Color white() { return {1, 1, 1, 1}; }
  static Color black() { return {0, 0, 0, 1}; }
  static Color clear() { return {0, 0, 0, 0}; }
  static Color gray() { return {0.5, 0.5, 0.5, 1}; }
  static Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
  static Color redColor() { return {1, 0, 0, 1}; }
  static Color orange() { return {1, 0.5, 0, 1}; }
};

struct Font {
  std::string name = "System";
  double size = 17;
  bool operator==(const Font&) const = default;

  static Font system(double size) { return {"System", size}; }
  static Font boldSystem(double size) { return {"System-Bold", size}; }
  static Font named(std::string name, double size) { return {std::move(name), size}; }
};

// An affine transform; views use it for rotation, a zoom's scale and a lift. It is
// drawn only: a view's frame, hit-testing and reading stay untransformed.
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  bool operator==(const Transform&) const = default;

  static Transform identity() { return {}; }
  static Transform rotation(double radians) {
    return {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
  }
  static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Transform translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
  double angle() const { return std::atan2(b, a); }
};

}  // namespace platform
