#include "classnews/PiccollectionController.h"

#include <algorithm>

#include "classnews/AllPicCollectionViewCell.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "core/RunLoop.h"
#include "ui/BarItems.h"

void PiccollectionController::viewDidLoad() {
  std::weak_ptr<PiccollectionController> weak = sharedThis<PiccollectionController>();
  navigationItem().setLeftBarButtonItem(makeBackItem([weak] {
    if (auto screen = weak.lock()) screen->back();
  }));
  auto remove = platform::BarButtonItem::withImage("shanchu", [weak] {
    if (auto screen = weak.lock()) screen->deletePic();
  });
  remove->setStyle(platform::BarButtonItemStyle::plain);
  remove->setTintColor(platform::Color::white());
  navigationItem().setRightBarButtonItem(remove);
  showTitle(number + 1);
  // The bar of the whole stack turns black and stays so after this screen has gone.
  if (auto nav = navigationController()) nav->navigationBar()->setBarTintColor(platform::Color::black());

  const platform::Rect bounds = view()->bounds();
  platform::CollectionViewFlowLayout layout;
  layout.scrollDirection = platform::ScrollDirection::horizontal;
  layout.minimumInteritemSpacing = 0;
  layout.minimumLineSpacing = 0;
  layout.itemSize = {bounds.width(), bounds.height() - platform::Screen::kTopBarsHeight};
  collectionView = std::make_shared<platform::CollectionView>(bounds, layout);
  collectionView->registerCell(kCellIdentifier, [] { return std::make_shared<AllPicCollectionViewCell>(); });
  collectionView->setPagingEnabled(true);
  collectionView->setTestId("picture-viewer");
  collectionView->setDataSource(std::static_pointer_cast<platform::CollectionViewDataSource>(sharedThis<PiccollectionController>()));
  collectionView->setDelegate(std::static_pointer_cast<platform::CollectionViewDelegate>(sharedThis<PiccollectionController>()));
  view()->addSubview(collectionView);

  // Once the collection has its pages, on a later pass: open on the tapped picture.
  platform::RunLoop::main().post([weak] {
    auto screen = weak.lock();
    if (!screen) return;
    const double width = screen->collectionView->bounds().width();
    screen->collectionView->setContentOffset({width * screen->number, 0});
  });
}

int PiccollectionController::numberOfItemsInSection(platform::CollectionView&, int) { return count(); }

std::shared_ptr<platform::CollectionViewCell> PiccollectionController::cellForItem(platform::CollectionView& view,
                                                                                 platform::IndexPath path) {
  auto cell = std::static_pointer_cast<AllPicCollectionViewCell>(view.dequeueReusableCell(kCellIdentifier, path));
  cell->photo->setImage(pictureImage((*picArr)[static_cast<std::size_t>(path.item())]));
  return cell;
}

int PiccollectionController::shownPage() const {
  return static_cast<int>(collectionView->contentOffset().x / platform::Screen::main().width());
}

void PiccollectionController::showTitle(int shown) {
  setTitle(std::to_string(shown) + "/" + std::to_string(count()));
}

void PiccollectionController::scrollViewDidEndDecelerating(platform::ScrollView&) {
  number = shownPage();
  showTitle(number + 1);
}

void PiccollectionController::deletePic() {
  number = shownPage();
  if (!picArr || number < 0 || number >= count()) return;
  picArr->erase(picArr->begin() + number);
  collectionView->reloadData();
  if (picArr->empty()) {
    back();
    return;
  }
  // Deleting the last page shows the one before it.
  const double lastPage = collectionView->bounds().width() * (count() - 1);
  if (collectionView->contentOffset().x > lastPage) collectionView->setContentOffset({lastPage, 0});
  showTitle(number == count() ? number : number + 1);
}

void PiccollectionController::back() {
  if (auto nav = navigationController()) nav->popViewController(true);
  if (picblock) picblock(picArr);
}
