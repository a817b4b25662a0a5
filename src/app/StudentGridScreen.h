#pragma once
// What every student grid shares (attendance, positioning, evaluation): the students
// of one class as a three-column grid of name tiles under a name search, loaded from
// "Shuttle_getStudentStaus.do"; a tap hands the tapped student to the screen.
//
// Each load replaces the grid; a load overtaken by a newer one has its reply dropped,
// so the grid shows the newest load's students. A refusal or a lost connection leaves
// the grid as it was; a "root" that is not a list empties it.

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
  // What a tile shows: the name over the student's state icon, or the name only.
  enum class Tiles { withState, nameOnly };
  explicit StudentGridScreen(Tiles tiles) : tiles_(tiles) {}

  // The search row at `top` and the grid under it, down to the bottom of the screen.
  void addSearchAndGrid(double top);
  // A tap on `student`'s tile.
  virtual void openStudent(const TRStduent& student) = 0;

 private:
  Tiles tiles_;
  app::RequestGeneration loads_;
};
