#pragma once
// The pictures a post composer has picked, one page each across the full width,
// opened on the one a person tapped: "n/total" as the title, the delete item at the
// right. It works on the composer's own list, so a deleted picture is gone from the
// post at once, and hands the list back through `picblock` when it closes (by its back
// item, or after its last picture is deleted).

#include <functional>
#include <memory>
#include <string>

#include "classnews/PickedPictures.h"
#include "controllers/ViewController.h"
#include "views/CollectionView.h"

class PiccollectionController : public platform::ViewController,
                                public platform::CollectionViewDataSource,
                                public platform::CollectionViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "PicDetail";

  std::string className() const override { return "PiccollectionController"; }

  // Pops with animation, then hands `picArr` to `picblock` when it is set.
  void back();
  // Removes the picture shown; closes when none is left.
  void deletePic();

  int numberOfItemsInSection(platform::CollectionView&, int) override;
  std::shared_ptr<platform::CollectionViewCell> cellForItem(platform::CollectionView& view,
                                                            platform::IndexPath path) override;
  void scrollViewDidEndDecelerating(platform::ScrollView& view) override;

  std::shared_ptr<PickedPictures> picArr;  // the composer's own list
  int number = 0;                          // the picture shown, from 0
  std::function<void(std::shared_ptr<PickedPictures>)> picblock;
  std::shared_ptr<platform::CollectionView> collectionView;

 protected:
  void viewDidLoad() override;

 private:
  int count() const { return picArr ? static_cast<int>(picArr->size()) : 0; }
  // The page the collection shows, from its offset.
  int shownPage() const;
  void showTitle(int shown);
};
