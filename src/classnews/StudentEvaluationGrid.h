#pragma once
// "宝贝评价": the students of one class as a three-column grid under a name search; a
// tap on a student opens the student's evaluation. The teacher's and the director's
// screens differ in where the class comes from and in what stands above the search
// row; this is what they share.
//
// Each load (the first, a search, a class pick) replaces the grid; a load overtaken by
// a newer one has its reply dropped, so the grid shows the newest load's students. A
// refusal or a lost connection leaves the grid as it was.

#include <memory>
#include <string>
#include <vector>

#include "controllers/ViewController.h"
#include "app/ScreenRequest.h"
#include "model/FieldList.h"
#include "model/TRStduent.h"
#include "ui/StudentSearchRow.h"
#include "views/CollectionView.h"
#include "views/TextField.h"

class AppDelegate;

class StudentEvaluationGrid : public platform::ViewController,
                              public platform::CollectionViewDataSource,
                              public platform::CollectionViewDelegate {
 public:
  static constexpr const char* kEndpoint = "Shuttle_getStudentStaus.do";
  // The search button's stable id, as the driver and the console name it.
  static constexpr const char* kSearchTestId = StudentSearchRow::kButtonTestId;

  // Loads the students of `classId` (its key left out when unset) whose names match
  // the search field's text.
  void requstStudent(const model::Text& classId);
  // The search button's action.
  virtual void cilck() = 0;

  int numberOfItemsInSection(platform::CollectionView&, int) override;
  std::shared_ptr<platform::CollectionViewCell> cellForItem(platform::CollectionView& grid,
                                                            platform::IndexPath path) override;
  // Opens the tapped student's evaluation.
  void didSelectItem(platform::CollectionView&, platform::IndexPath path) override;

  std::weak_ptr<AppDelegate> app;
  std::vector<TRStduent> classArray;  // the students shown, in reply order
  std::weak_ptr<platform::TextField> tf;
  std::shared_ptr<platform::CollectionView> myCollectionV;

 protected:
  // The title, the back item and the search row at `top` with the grid below it.
  void creatcollection(double top);

 private:
  app::RequestGeneration loads_;
};
