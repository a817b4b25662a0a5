/*
 * Shows the story player bar as the only row of a table and drives its start and stop.
 * `viewDidLoad` builds the bar and hands it the story list, then makes this screen its delegate
 * and plays the first story. `viewDidDisappear` stops the bar only when the screen is no longer in
 * its navigation stack.
 */
#include "expert/StoryBarScreen.h"

#include <algorithm>

#include "controllers/NavigationController.h"
#include "expert/BabyReadingViewController.h"
#include "ui/BarItems.h"

void StoryBarScreen::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::white());
  setTitle("AudioMaxTableViewCell_zq");
  addBackItem(*this);
  // The bar is built before the table is made, so the single row the table asks for already
  // exists.
  bar = AudioMaxTableViewCell_zq::fromLayout(view()->bounds().width());
  auto table = std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::plain);
  auto self = sharedThis<StoryBarScreen>();
  table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
  table->setTableFooterView(std::make_shared<platform::View>());
  view()->addSubview(table);

  auto stories = BabyReadingViewController::sampleStories();
  // The first story is copied before the list is moved into the bar; after the move `stories` can
  // no longer be read.
  const TRMusicShare first = stories.front();
  bar->setMusicsAll(std::move(stories));
  bar->setDelegata(std::static_pointer_cast<PlayMusicDelegata>(self));
  bar->showAnimated(true);
  // Plays index 0 to match `currentStory`'s starting value.
  bar->playMusic(first, 0);
}

void StoryBarScreen::viewDidDisappear(bool) {
  auto stack = navigationController();
  // A screen pushed over this one leaves it in the stack, so the bar keeps playing. Popping it, or
  // having no navigation controller, counts as leaving.
  const bool left = !stack || std::find(stack->viewControllers().begin(), stack->viewControllers().end(),
                                        shared_from_this()) == stack->viewControllers().end();
  if (left && bar) bar->stop();
}
