#pragma once
// A plain screen showing the story player bar alone, with baby reading's stories as its
// list, starting at the first, with the tab bar hidden. It is the bar's delegate and keeps the index the bar last
// stepped to. When the screen leaves its navigation stack the bar's download, player
// and clock end with it.

#include <memory>
#include <string>

#include "controllers/ViewController.h"
#include "expert/AudioMaxTableViewCell_zq.h"
#include "expert/PlayMusicDelegata.h"
#include "views/TableView.h"

class StoryBarScreen : public platform::ViewController,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public PlayMusicDelegata {
 public:
  StoryBarScreen() { setHidesBottomBarWhenPushed(true); }

  std::string className() const override { return "AudioMaxTableViewCell_zq"; }

  int numberOfRowsInSection(platform::TableView&, int) override { return bar ? 1 : 0; }
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView&, platform::IndexPath) override { return bar; }
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath) override {
    return AudioMaxTableViewCell_zq::kHeight;
  }
  void startMusic(int index) override { currentStory = index; }

  std::shared_ptr<AudioMaxTableViewCell_zq> bar;
  int currentStory = 0;

 protected:
  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;
};
