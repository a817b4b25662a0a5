#pragma once
// The student grids of "学生考勤" and "宝贝定位": the students of one class as a
// three-column grid of name tiles under a name search. An attendance tile shows the
// student's state and opens the student's pick-up and leave record; a positioning tile
// shows the name only and opens the student's watch on the map ("宝贝暂无定位设备" when
// the student has no watch). Each role's screen says where its class comes from and
// what stands above the search row.
//
// The grid loads once when the screen loads, then only on " 查看" or a class pick:
// coming back from a screen it opened shows the states of its last load. Each load
// replaces the grid; a load overtaken by a newer one has its reply dropped. A refusal
// or a lost connection leaves the grid as it was.

#include <memory>
#include <string>
#include <vector>

#include "app/ScreenRequest.h"
#include "controllers/ViewController.h"
#include "model/FieldList.h"
#include "model/TRStduent.h"
#include "views/CollectionView.h"
#include "views/TextField.h"

class AppDelegate;

class StudentStatusGrid : public platform::ViewController,
                          public platform::CollectionViewDataSource,
                          public platform::CollectionViewDelegate {
 public:
  static constexpr const char* kEndpoint = "Shuttle_getStudentStaus.do";
  static constexpr const char* kNoWatch = "宝贝暂无定位设备";

  // Loads the students of `classId` (its key left out when unset) whose names hold the
  // search field's text.
  void requstStudent(const model::Text& classId);
  // " 查看": loads the screen's class again with the typed name.
  void cilck();

  int numberOfItemsInSection(platform::CollectionView&, int) override;
  std::shared_ptr<platform::CollectionViewCell> cellForItem(platform::CollectionView& grid,
                                                            platform::IndexPath path) override;
  void didSelectItem(platform::CollectionView&, platform::IndexPath path) override;

  std::weak_ptr<AppDelegate> app;
  std::vector<TRStduent> classArray;  // the students shown, in reply order
  std::weak_ptr<platform::TextField> tf;
  std::shared_ptr<platform::CollectionView> myCollectionV;

 protected:
  enum class Kind { attendance, positioning };
  explicit StudentStatusGrid(Kind kind) : kind_(kind) {}

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // What stands above the search row; returns the search row's top.
  virtual double creatTop() = 0;
  // The class the screen shows; none leaves the key out.
  virtual model::Text queriedClass() const = 0;
  // The signed-in teacher's own class.
  model::Text ownClass() const;

 private:
  void creatcollection(double top);

  Kind kind_;
  app::RequestGeneration loads_;
};
