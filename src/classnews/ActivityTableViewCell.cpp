/*
 * Builds the older activity row's face, name, time, delete and text views once; the content view
 * owns them and the cell holds them weakly. Each post then gets its own grid of bundled pictures.
 * The grid uses the newer row's picture side and step, tags pictures from `kFirstPictureTag`, and
 * hands a tapped picture to the enlarger.
 */
#include "classnews/ActivityTableViewCell.h"

#include "classnews/ActivitysTableViewCell.h"
#include "ui/ImageViewClick.h"
#include "ui/YMTapGestureRecongnizer.h"

namespace {

constexpr int kFontSize = 15;
// Left and top of the first picture in the grid.
constexpr double kLeft = 65;
constexpr double kTop = 20;

}  // namespace

ActivityTableViewCell::ActivityTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
  auto face = std::make_shared<platform::ImageView>(platform::Rect{10, 20, 50, 50});
  contentView()->addSubview(face);
  headImageView = face;

  auto nameLabel = std::make_shared<platform::Label>(platform::Rect{10, 75, 50, 20});
  nameLabel->setFont(platform::Font::system(kFontSize));
  nameLabel->setTextColor(platform::Color::black());
  nameLabel->setTextAlignment(platform::TextAlignment::center);
  contentView()->addSubview(nameLabel);
  name = nameLabel;

  auto timeLabel = std::make_shared<platform::Label>();
  timeLabel->setFont(platform::Font::system(kFontSize));
  timeLabel->setTextColor(platform::Color::gray());
  contentView()->addSubview(timeLabel);
  time = timeLabel;

  auto remove = std::make_shared<platform::Button>(platform::ButtonType::custom);
  remove->setTitle("删除");
  remove->titleLabel()->setFont(platform::Font::system(kFontSize));
  remove->setTitleColor(platform::Color::gray());
  contentView()->addSubview(remove);
  deleteBtn = remove;

  auto text = std::make_shared<platform::Label>();
  text->setFont(platform::Font::system(kFontSize));
  text->setTextColor(platform::Color::black());
  text->setNumberOfLines(0);
  contentView()->addSubview(text);
  content = text;
}

void ActivityTableViewCell::setYMViewWith(const TRActivity& post) {
  activity = post;
  // The old pictures come off the content view before the list is cleared, so a reused cell shows
  // none of the previous post's pictures.
  for (const auto& picture : ImageArray) {
    if (picture->superview()) picture->removeFromSuperview();
  }
  ImageArray.clear();

  // A post without a picture list lays out no pictures.
  const std::vector<std::string> names = post.images().value_or(std::vector<std::string>{});
  const double side = ActivitysTableViewCell::pictureSide();
  const double step = ActivitysTableViewCell::pictureStep();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Picture i sits at column i % 3 and row i / 3. For example, i = 4 is column 1, row 1, at (65
    // + step, 20 + step).
    const double column = static_cast<double>(i % 3);
    const double row = static_cast<double>(i / 3);
    auto picture = std::make_shared<platform::ImageView>(
        platform::Rect{kLeft + column * step, kTop + row * step, side, side});
    picture->setUserInteractionEnabled(true);
    auto tap = std::make_shared<YMTapGestureRecongnizer>();
    // The cell owns its pictures, so it outlasts every tap on them.
    tap->addTarget(this, "tapImageView:", [this](platform::GestureRecognizer& recognizer) { tapImageView(recognizer); });
    tap->setAppendArray(names);
    picture->addGestureRecognizer(tap);
    picture->setBackgroundColor(platform::Color::clear());
    // Example: the third picture (i = 2) gets tag 10001.
    picture->setTag(kFirstPictureTag + static_cast<int>(i));
    ImageViewClick::canClickIt(*picture, true);
    // Each picture is loaded as a named image of the app, not fetched from the server.
    picture->setImage(platform::Image::named(names[i]));
    contentView()->addSubview(picture);
    // The strong references in `ImageArray` are what let the next post remove these pictures.
    ImageArray.push_back(picture);
  }
}

void ActivityTableViewCell::tapImageView(platform::GestureRecognizer& tap) {
  // The recogniser's view is cast to an image view. A view of any other kind passes an empty
  // pointer to `showImage`.
  ImageViewClick::showImage(std::dynamic_pointer_cast<platform::ImageView>(tap.view()));
}
