/*
 * Keeps a name-sorted map from class name to factory: add and addCell fill it, names lists its
 * keys, and make calls the stored factory, giving null for an unknown name or an empty factory.
 */
#include "console/OpenableScreens.h"

#include "console/CellScreen.h"

namespace platform {

void OpenableScreens::add(std::string className, ScreenFactory make) {
  factories_[std::move(className)] = std::move(make);
}

void OpenableScreens::addCell(std::string className, CellFactory makeCell) {
  // The lambda holds its own copies of className and makeCell, so each open builds a new
  // CellScreen from them.
  add(className, [className, makeCell] { return std::make_shared<CellScreen>(className, makeCell); });
}

std::vector<std::string> OpenableScreens::names() const {
  std::vector<std::string> out;
  for (const auto& entry : factories_) out.push_back(entry.first);
  return out;
}

std::shared_ptr<ViewController> OpenableScreens::make(const std::string& className) const {
  auto found = factories_.find(className);
  if (found == factories_.end() || !found->second) return nullptr;
  return found->second();
}

}  // namespace platform
