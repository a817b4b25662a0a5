#pragma once
// What every student grid shares (attendance, positioning, evaluation, roll-call
// marking): the students of one class as a three-column grid of tiles under a name
// search, with an optional bar under the grid; a tap hands the tapped row to the screen.
//
// Each load replaces the grid. Its rows are mapped on the background queue; a load
// overtaken by a newer one, before or while its rows are mapped, has its reply dropped,
// so the grid shows the newest load's students. A refusal or a lost connection leaves
// the grid as it was; a "root" that is not a list empties it.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "app/ScreenRequest.h"
#include "controllers/ViewController.h"
#include "model/FieldList.h"
#include "model/TRStduent.h"
#include "views/CollectionView.h"
#include "views/TextField.h"

class AppDelegate;

class StudentGridScreen : public platform::ViewController,
                          public platform::CollectionViewDataSource,
                          public platform::CollectionViewDelegate {
 public:
  static constexpr const char* kEndpoint = "Shuttle_getStudentStaus.do";

  // Loads the students of `classId` (its key left out when unset) whose names hold the
  // search field's text, escaped here and again by the server client.
  void requstStudent(const model::Text& classId);
  // The search button's action.
  virtual void cilck() = 0;

  int numberOfItemsInSection(platform::CollectionView&, int) override;
  std::shared_ptr<platform::CollectionViewCell> cellForItem(platform::CollectionView& grid,
                                                            platform::IndexPath path) override;
  void didSelectItem(platform::CollectionView&, platform::IndexPath path) override;

  std::weak_ptr<AppDelegate> app;
  std::vector<TRStduent> classArray;  // the students shown, in reply order
  std::weak_ptr<platform::TextField> tf;
  std::shared_ptr<platform::CollectionView> myCollectionV;

 protected:
  // The grid's tile: its class, registered under "indentify", and how a student fills it.
  struct TileClass {
    std::function<std::shared_ptr<platform::CollectionViewCell>()> make;
    std::function<void(platform::CollectionViewCell&, const TRStduent&)> fill;
  };
  template <class Tile>
  static TileClass tiles(void (Tile::*fill)(const TRStduent&)) {
    return {[] { return std::make_shared<Tile>(); },
            [fill](platform::CollectionViewCell& cell, const TRStduent& student) {
              if (auto* tile = dynamic_cast<Tile*>(&cell)) (tile->*fill)(student);
            }};
  }

  explicit StudentGridScreen(TileClass tile, const char* endpoint = kEndpoint)
      : tile_(std::move(tile)), endpoint_(endpoint) {}

  // The search row at `top` and the grid under it, down to the bottom of the screen or,
  // with a `bottomBarHeight`, to `bottomBar` along the bottom.
  void addSearchAndGrid(double top, double bottomBarHeight = 0);
  // A tap on the tile of `classArray[row]`, an index in range.
  virtual void tappedStudent(std::size_t row) = 0;
  // What a load sends beside the class and the name.
  virtual void addLoadParams(TRWeb::Params&) const {}
  // A load's rows before they are shown.
  virtual void studentsArrived(std::vector<TRStduent>&) {}
  // The signed-in teacher's own class.
  model::Text ownClass() const;

  std::shared_ptr<platform::View> bottomBar;

 private:
  TileClass tile_;
  const char* endpoint_;
  app::RequestGeneration loads_;
};
