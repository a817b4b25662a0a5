#pragma once
// Frame shortcuts for any view: read one of the frame's origin and size values, or set
// one and keep the other three.

#include "views/View.h"

namespace ViewFrame {

inline double x(const platform::View& view) { return view.frame().x(); }
inline double y(const platform::View& view) { return view.frame().y(); }
inline double width(const platform::View& view) { return view.frame().width(); }
inline double height(const platform::View& view) { return view.frame().height(); }

inline void setX(platform::View& view, double x) {
  platform::Rect f = view.frame();
  f.origin.x = x;
  view.setFrame(f);
}

inline void setY(platform::View& view, double y) {
  platform::Rect f = view.frame();
  f.origin.y = y;
  view.setFrame(f);
}

inline void setWidth(platform::View& view, double width) {
  platform::Rect f = view.frame();
  f.size.width = width;
  view.setFrame(f);
}

inline void setHeight(platform::View& view, double height) {
  platform::Rect f = view.frame();
  f.size.height = height;
  view.setFrame(f);
}

}  // namespace ViewFrame
