/*
 * Registers with the console's openable list the screens and table rows that no menu reaches, each
 * under a name. Screens are registered by type; rows go through a factory that builds one at the
 * screen's width and fills it where needed. The video row is the one factory with behaviour: its
 * share and play buttons act on whichever screen is on top when they are tapped.
 */
#include "shell/ConsoleOpenables.h"

#include <memory>

#include "classnews/ActivityHeadTableViewCell.h"
#include "classnews/BirthdayReminderViewController.h"
#include "classnews/PublishingViewController.h"
#include "classnews/PushlishingclassViewController.h"
#include "classnews/SendBigViewController.h"
#include "contacts/ClassAddressTableViewCell.h"
#include "expert/PersionTableViewCell_zq.h"
#include "expert/answerViewController_zq.h"
#include "controllers/Application.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "controllers/Window.h"
#include "expert/BabyReadingViewController.h"
#include "expert/ContentPush.h"
#include "expert/ExpertViewController.h"
#include "expert/ExpertsClassroomViewController.h"
#include "expert/MyPutViewController_zq.h"
#include "expert/PlayFilmViewController.h"
#include "expert/StoryBarScreen.h"
#include "expert/TRFanout.h"
#include "expert/VideoCells.h"
#include "expert/videoViewController.h"

namespace {

// The screen a person is looking at.
std::shared_ptr<platform::ViewController> shownScreen() {
  auto window = platform::Application::shared().keyWindow();
  // Null when no window is key, so callers get null rather than a screen.
  return window ? window->topViewController() : nullptr;
}

// The favourites' video row with a sample video, its share and play buttons wired as
// the favourites wire them.
std::shared_ptr<platform::TableViewCell> sampleFavouriteVideoRow() {
  // The row is laid out for the full screen width, and the sample video fills the fields the row
  // shows.
  auto cell = VideoTableViewCell_zq::fromLayout(platform::Screen::main().width());
  TRVideo video;
  video.videoName = "如何帮孩子度过入园焦虑";
  video.playCount = "1001";
  video.playPrice = "100";
  video.videoImage = "wode-gerenxinxi";
  video.name = "周慧敏";
  cell->setWithView(video);
  // The cell holds its buttons weakly; a button already gone is left unwired.
  if (auto share = cell->share.lock()) {
    // Share targets the screen shown at tap time, not the one shown when the row was built.
    share->addTarget(cell.get(), "share:", [](platform::Control&) { TRFanout::shareViecontroller(shownScreen()); });
  }
  if (auto play = cell->play.lock()) {
    play->addTarget(cell.get(), "play_click:", [](platform::Control&) {
      // Play pushes the video screen, animated, onto the screen shown at tap time; with none shown
      // nothing happens.
      if (auto screen = shownScreen()) pushKeepingTabBarHidden(*screen, std::make_shared<videoViewController>(), true);
    });
  }
  return cell;
}

}  // namespace

void addOpenableScreens(platform::OpenableScreens& openable) {
  openable.add<BirthdayReminderViewController>("BirthdayReminderViewController");
  openable.add<PublishingViewController>("PublishingViewController");
  openable.add<PushlishingclassViewController>("PushlishingclassViewController");
  openable.add<PlayFilmViewController>("PlayFilmViewController");
  openable.add<ExpertViewController>("ExpertViewController");
  openable.add<videoViewController>("videoViewController");
  openable.addCell("VideoTableViewCell_zq", sampleFavouriteVideoRow);
  openable.add<BabyReadingViewController>("BabyReadingViewController");
  openable.add<StoryBarScreen>("AudioMaxTableViewCell_zq");
  openable.add<SendBigViewController>("SendBigViewController");
  openable.add<answerViewController_zq>("answerViewController_zq");
  openable.addCell("PersionTableViewCell_zq", [] {
    auto cell = std::make_shared<PersionTableViewCell_zq>();
    // This row takes its height from its own rowHeight and its width from the screen.
    cell->setFrame({0, 0, platform::Screen::main().width(), cell->rowHeight()});
    return cell;
  });
  openable.add<ExpertsClassroomViewController>("ExpertsClassroomViewController");
  openable.add<MyPutViewController_zq>("MyPutViewController_zq");
  openable.addCell("ActivityHeadTableViewCell",
                   [] { return std::make_shared<ActivityHeadTableViewCell>(platform::Screen::main().width()); });
  openable.addCell("ClassAddressTableViewCell", [] {
    auto cell = std::make_shared<ClassAddressTableViewCell>(platform::Screen::main().width());
    // The address row gets a sample name so its label is not empty.
    if (auto name = cell->name.lock()) name->setText("欧阳可欣");
    return cell;
  });
}

