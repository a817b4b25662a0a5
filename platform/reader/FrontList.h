#pragma once
// The list a person would scroll: the front-most scrollable list on screen.
//
// A list is a visible scroll view that scrolls up and down: a table, a collection view
// laid out vertically, or another scroll view whose content is taller than itself or
// that has a pull-to-refresh decoration (never a text view). A list inside another
// list (a grid in a table's header) is part of it, not a list of its own. Of the
// lists on screen, the front-most is the last one drawn: a popup's list before the
// screen under it.

#include <memory>

namespace platform {
class ScrollView;
class View;
}  // namespace platform

namespace platform::reader {

// None when no list is on screen under `root`.
std::shared_ptr<ScrollView> frontList(View& root);

// Which way a person scrolls a list: down brings in what lies below.
enum class ListDirection { down, up };

// What a person can tell about a list at a glance.
struct ListReading {
  bool moreAbove = false;  // content lies above the visible part
  bool moreBelow = false;
  bool headerRefreshing = false;
  bool footerRefreshing = false;
};

ListReading readList(const ScrollView& list);

}  // namespace platform::reader
