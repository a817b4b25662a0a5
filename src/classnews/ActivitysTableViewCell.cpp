/*
 * Builds the post row shared by both activity kinds: a face with a placeholder, a name, wrapping
 * text, a time label and a delete button. `createUI` makes these once and `layOut` places them for
 * each post. Both `setYMViewWith` forms store their post and convert it to a `FeedPost`, so the
 * layout depends only on that `FeedPost`. The text's measured height pushes the three-column
 * picture grid down, and the grid pushes the time and delete line down. A picture tap opens the
 * browser on all of the row's pictures, and a delete tap forwards the button to `delegata`.
 */
#include "classnews/ActivitysTableViewCell.h"

#include <cmath>
#include <limits>

#include "classnews/SJAvatarBrowser.h"
#include "controllers/Screen.h"
#include "net/TRWeb.h"
#include "ui/TextFrame.h"

namespace {

constexpr int kTextFontSize = 15;
constexpr int kTimeFontSize = 13;
constexpr double kLeft = 65;
constexpr double kTop = 20;
constexpr double kTextMargins = 80;
constexpr double kAfterBlock = 5;
constexpr double kTimeWidth = 135;
constexpr double kLineHeight = 20;
constexpr double kDeleteLeft = 200;
constexpr double kDeleteWidth = 35;

}  // namespace

ActivitysTableViewCell::ActivitysTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
  createUI();
}

// A quarter of the screen width less 10, truncated. A 375-wide screen gives trunc(83.75) = 83, so
// `pictureStep` is 93.
double ActivitysTableViewCell::pictureSide() { return std::trunc(platform::Screen::main().width() * 0.25 - 10); }

double ActivitysTableViewCell::pictureStep() { return pictureSide() + 10; }

void ActivitysTableViewCell::createUI() {
  auto face = std::make_shared<platform::ImageView>(platform::Rect{10, 20, 50, 50});
  face->setImage(platform::Image::named(kPlaceholder));
  contentView()->addSubview(face);
  headImageView = face;

  auto nameLabel = std::make_shared<platform::Label>(platform::Rect{10, 75, 50, 25});
  nameLabel->setFont(platform::Font::system(kTextFontSize));
  nameLabel->setTextColor(platform::Color::black());
  nameLabel->setTextAlignment(platform::TextAlignment::center);
  contentView()->addSubview(nameLabel);
  name = nameLabel;

  auto text = std::make_shared<platform::Label>();
  text->setFont(platform::Font::system(kTextFontSize));
  text->setTextColor(platform::Color::black());
  text->setNumberOfLines(0);
  contentView()->addSubview(text);
  content = text;

  auto time = std::make_shared<platform::Label>();
  time->setFont(platform::Font::system(kTimeFontSize));
  time->setTextColor(platform::Color::lightGray());
  contentView()->addSubview(time);
  pushTime = time;

  auto remove = std::make_shared<platform::Button>(platform::ButtonType::custom);
  remove->setTitle(kDeleteTitle);
  remove->titleLabel()->setFont(platform::Font::system(kTimeFontSize));
  remove->setTitleColor(platform::Color::lightGray());
  // The cell owns its button, so it outlasts every tap on it.
  remove->addTarget(this, "dele:", [this](platform::Control&) { dele(); });
  contentView()->addSubview(remove);
  deleBtn = remove;
}

void ActivitysTableViewCell::setYMViewWith(const TRActivity& post, const std::string& pushId) {
  activity = post;
  layOut(feedPostOf(post), pushId);
}

void ActivitysTableViewCell::setYMViewWith1(const TRAcitvitys& post, const std::string& pushId) {
  activitys = post;
  layOut(feedPostOf(post), pushId);
}

void ActivitysTableViewCell::layOut(const FeedPost& post, const std::string& pushId) {
  const double W = platform::Screen::main().width();
  // The list is kept in `images_` so `showImage` can open the browser on it later.
  images_ = post.images;
  if (auto face = headImageView.lock()) {
    // Face and picture paths are passed through TRWeb's `get`, with the placeholder image
    // supplied. An absent face passes an empty path.
    face->setImageURL(TRWeb::share().get(post.face.value_or("")), platform::Image::named(kPlaceholder));
  }
  if (auto label = name.lock()) label->setText(post.name.value_or(""));

  for (const auto& picture : ImageArray) {
    if (picture->superview()) picture->removeFromSuperview();
  }
  ImageArray.clear();

  // `y` is the top of the next block. With no text it stays at `kTop`, so the pictures start
  // there.
  double y = kTop;
  if (auto label = content.lock()) {
    const std::string text = post.text.value_or("");
    if (text.empty()) {
      // Empty text clears the label without resizing it, and `y` does not move.
      label->setText("");
    } else {
      // The width is the screen less 80 points (295 on a 375-wide screen). Using float's largest
      // value as the height leaves the measurement unbounded downward, so the label gets the full
      // wrapped height.
      const platform::Size bounds{W - kTextMargins, static_cast<double>(std::numeric_limits<float>::max())};
      const double height = TextFrame::textStr(text, kTextFontSize, bounds).height;
      label->setText(text);
      label->setFrame({kLeft, kTop, W - kTextMargins, height});
      // Example: text measured 40 tall gives y = 20 + 40 + 5 = 65.
      y = kTop + height + kAfterBlock;
    }
  }

  if (!images_.empty()) {
    // The grid's top is truncated to whole points.
    const double top = std::trunc(y);
    const double side = pictureSide();
    const double step = pictureStep();
    for (std::size_t i = 0; i < images_.size(); ++i) {
      const double column = static_cast<double>(i % 3);
      const double row = static_cast<double>(i / 3);
      // With side 83, step 93 and top 65, picture i = 3 sits at (65, 158) and picture i = 5 at
      // (251, 158).
      auto picture = std::make_shared<platform::ImageView>(platform::Rect{kLeft + column * step, top + row * step, side, side});
      picture->setUserInteractionEnabled(true);
      picture->setBackgroundColor(platform::Color::clear());
      // The tag is the picture's index into `images_`, which `showImage` passes to the browser
      // along with the list.
      picture->setTag(static_cast<int>(i));
      // Test ids count from 1, while tags count from 0.
      picture->setTestId("post-picture-" + std::to_string(i + 1));
      auto tap = std::make_shared<platform::TapGestureRecognizer>();
      // The cell owns its pictures, so it outlasts every tap on them.
      tap->addTarget(this, "showImage:", [this](platform::GestureRecognizer& recognizer) { showImage(recognizer); });
      picture->addGestureRecognizer(tap);
      picture->setImageURL(TRWeb::share().get(images_[i]), platform::Image::named(kPlaceholder));
      contentView()->addSubview(picture);
      ImageArray.push_back(picture);
    }
    // `y` moves below the last row. With top 65 and five pictures, the last row is at 158, so y =
    // 158 + 83 + 5 = 246.
    y = ImageArray.back()->frame().y() + side + kAfterBlock;
  }

  if (auto label = pushTime.lock()) {
    label->setText(post.time.value_or(""));
    // The time and the delete button share this line, with the delete button at x 200.
    label->setFrame({kLeft, y, kTimeWidth, kLineHeight});
  }
  if (auto button = deleBtn.lock()) {
    button->setFrame({kDeleteLeft, y, kDeleteWidth, kLineHeight});
    // The button is shown only when a non-empty `pushId` equals the post's owner id. An empty
    // `pushId` or an absent owner hides it, so a reused cell never keeps another post's delete
    // button showing.
    const bool own = !pushId.empty() && post.ownerId && *post.ownerId == pushId;
    button->setHidden(!own);
  }
}

void ActivitysTableViewCell::showImage(platform::GestureRecognizer& tap) {
  auto picture = tap.view();
  // A recogniser without a view does nothing.
  if (!picture) return;
  SJAvatarBrowser::showImage(images_, picture->tag());
}

void ActivitysTableViewCell::dele() {
  auto button = deleBtn.lock();
  auto delegate = delegata.lock();
  // `deleate` receives the button itself, not the post.
  if (button && delegate) delegate->deleate(*button);
}
