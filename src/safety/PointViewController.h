#pragma once
// "入园点到" or "离园点到": the teacher's own class as a grid of ticked names. Every
// student is included at first; a tap leaves a student out, another includes the
// student again. A name search narrows the grid; the marks of students hidden by it
// stay (CheckMarks). "确定" sends one check record of every included student; the
// server's answer closes the screen, with its message over the window. A refused or
// lost record leaves the screen and its marks, so the teacher can confirm again.
//
// A search's rows are read off the user-interface thread and merged into the marks on
// it; a search overtaken by a newer one is dropped. "确定" sends nothing more while a
// record is on its way.

#include <memory>
#include <string>
#include <vector>

#include "controllers/ViewController.h"
#include "model/TRStduent.h"
#include "safety/CheckMarks.h"
#include "views/CollectionView.h"
#include "views/TextField.h"

class AppDelegate;

class PointViewController : public platform::ViewController,
                            public platform::CollectionViewDataSource,
                            public platform::CollectionViewDelegate {
 public:
  static constexpr const char* kStudentsEndpoint = "Class_getCheckStudentList.do";
  static constexpr const char* kRecordEndpoint = "Class_addCheckRecord.do";
  static constexpr double kConfirmBarHeight = 40;

  std::string className() const override { return "PointViewController"; }

  // "1" arrivals, "2" departures; set by the opener before the screen shows.
  void setType(std::string kind) { type = std::move(kind); }

  void creatUI();
  // Loads the class's students whose names hold the typed text.
  void requstStudent(const model::Text& classId);
  // " 查看".
  void cilck();
  // "确定": sends the check record.
  void cilck1();

  int numberOfSectionsInCollectionView(platform::CollectionView&) override { return 1; }
  int numberOfItemsInSection(platform::CollectionView&, int) override { return static_cast<int>(classArray.size()); }
  std::shared_ptr<platform::CollectionViewCell> cellForItem(platform::CollectionView& grid,
                                                            platform::IndexPath path) override;
  void didSelectItem(platform::CollectionView&, platform::IndexPath path) override;

  std::string type;
  std::weak_ptr<AppDelegate> app;
  std::weak_ptr<platform::TextField> tf;
  std::vector<TRStduent> classArray;  // the rows of the newest search, in reply order
  CheckMarks marks;                   // the kept copies
  std::shared_ptr<platform::CollectionView> myCollectionV;

 protected:
  void viewDidLoad() override;

 private:
  model::Text ownClass() const;

  unsigned long searches_ = 0;  // the newest search's number
  bool sending_ = false;        // a check record is on its way
};
