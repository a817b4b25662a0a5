#pragma once
// The table most list screens stand on: made at `frame`, asking `screen` its questions
// as data source and delegate, and added to the screen's view. `screenTableFrame(top)`
// is the usual frame: the screen's width, from `top` down to the bottom of the screen
// under the status and navigation bars.

#include <memory>

#include "controllers/Screen.h"
#include "controllers/ViewController.h"
#include "views/TableView.h"

inline platform::Rect screenTableFrame(double top) {
  constexpr double kBarsAbove = 64;
  const auto& screen = platform::Screen::main();
  return {0, top, screen.width(), screen.height() - top - kBarsAbove};
}

template <class Screen>
std::shared_ptr<platform::TableView> addScreenTable(Screen& screen, platform::Rect frame,
                                                    platform::TableViewStyle style = platform::TableViewStyle::plain) {
  auto table = std::make_shared<platform::TableView>(frame, style);
  auto self = screen.template sharedThis<Screen>();
  table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
  screen.view()->addSubview(table);
  return table;
}
