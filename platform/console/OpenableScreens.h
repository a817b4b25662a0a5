#pragma once
// The screens the console's `open CLASSNAME` can push: screens that nothing opens in
// this edition, each made with its plain initialiser. The app fills the list at start
// and hands it to the console (ConsoleAppOptions::openable); `open` pushes a new one
// onto the navigation stack on show and refuses every name not in the list.
//
// A cell that no screen creates in this edition opens the same way, on a plain screen
// of its own (CellScreen.h): addCell registers a factory that builds that screen.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ViewController;
class TableViewCell;

class OpenableScreens {
 public:
  using ScreenFactory = std::function<std::shared_ptr<ViewController>()>;
  using CellFactory = std::function<std::shared_ptr<TableViewCell>()>;

  // Registers `className`; a second registration of a name replaces the first.
  void add(std::string className, ScreenFactory make);
  template <class Screen>
  void add(std::string className) {
    add(std::move(className), [] { return std::make_shared<Screen>(); });
  }
  // Registers a cell's class: `open` shows one cell from `makeCell` on a plain screen
  // titled with the class name.
  void addCell(std::string className, CellFactory makeCell);

  // The registered names, sorted.
  std::vector<std::string> names() const;
  // A new screen for `className`; none when it is not registered.
  std::shared_ptr<ViewController> make(const std::string& className) const;

 private:
  std::map<std::string, ScreenFactory> factories_;
};

}  // namespace platform
