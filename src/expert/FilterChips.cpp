// The filter panel and the chips of the chosen words.
#include "controllers/Screen.h"
#include "expert/ExpertskownTableViewCell.h"
#include "expert/headerViews.h"
#include "ui/Palette.h"
#include "ui/TextFrame.h"
#include "views/ImageView.h"

namespace {

double screenWidth() { return platform::Screen::main().width(); }

// A word's width in the system font 14, measured within the line.
double wordWidth(const std::string& word) {
  // The bound is one line's width (screen minus 30) by one 20-point line.
  return TextFrame::textStr(word, 14, {screenWidth() - 30, 20}).width;
}

std::shared_ptr<platform::Button> plainButton(platform::Rect frame, const std::string& title) {
  auto button = std::make_shared<platform::Button>(platform::ButtonType::custom, frame);
  button->setTitle(title);
  button->titleLabel()->setFont(platform::Font::system(15));
  button->setTitleColor(platform::Color::lightGray());
  button->setBackgroundColor(platform::Color::white());
  return button;
}

std::shared_ptr<platform::ImageView> line(platform::Rect frame) {
  auto view = std::make_shared<platform::ImageView>();
  view->setFrame(frame);
  view->setBackgroundColor(kPaleGrey);
  return view;
}

}  // namespace

ExpertskownTableViewCell::ExpertskownTableViewCell(const std::vector<std::string>& words) {
  setBackgroundColor(platform::Color::white());
  creatUITitles(words);
}

// An empty list returns at once, leaving no chips, no buttons, no backdrop and an allHeight of 0.
void ExpertskownTableViewCell::creatUITitles(const std::vector<std::string>& words) {
  if (words.empty()) return;
  const double W = screenWidth();
  for (std::size_t i = 0; i < words.size(); ++i) {
    const double w = wordWidth(words[i]);
    if (x + w > W - 30) {
      x = 15;
      y += 25;
    }
    // Each chip is 5 points wider than its text, and the 10-point step below leaves 5 points
    // between chips.
    auto chip = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{x, y, w + 5, h});
    chip->setTitle(words[i]);
    chip->titleLabel()->setFont(platform::Font::system(14));
    chip->setTitleColor(platform::Color::lightGray());
    chip->setTitleColor(kBrandOrange, platform::kControlStateSelected);
    chip->setBorderWidth(1);
    chip->setBorderColor(kPaleGrey);
    chip->setCornerRadius(3);
    chip->setClipsToBounds(true);
    // The tag is the word's index, which sure() reports back and compare() looks up.
    chip->setTag(static_cast<int>(i));
    chip->setTestId("tag" + std::to_string(i));  // words repeat: a chip goes by its index
    // Each tap flips the chip's selection.
    chip->addTarget(this, "show:", [this](platform::Control& tapped) {
      show(static_cast<platform::Button&>(tapped));
    });
    addSubview(chip);
    btnArray.push_back(chip);
    x += w + 10;
  }
  // The divider sits 40 points below the last chip line's top, with the 30-point buttons under it
  // split by a 1-point line at W/2. That gives allHeight = y + 40 + 1 + 30.
  addSubview(line({0, y + 40, W, 1}));
  addSubview(line({W / 2, y + 41, 1, 30}));
  auto confirm = plainButton({0, y + 41, W / 2 - 1, 30}, "确定");
  confirm->addTarget(this, "sure", [this](platform::Control&) { sure(); });
  addSubview(confirm);
  auto dismiss = plainButton({W / 2 + 1, y + 41, W / 2, 30}, "取消");
  dismiss->addTarget(this, "cancel", [this](platform::Control&) { cancel(); });
  addSubview(dismiss);
  allHeight = y + 71;
  // A plain button covering the chip area, inserted at the back, catches touches between the
  // chips.
  insertSubview(std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{0, 0, W, y + 40}), 0);
}

void ExpertskownTableViewCell::markSelected(platform::Button& chip, bool selected) {
  chip.setSelected(selected);
  // The border follows the title: orange when selected, pale grey otherwise.
  chip.setBorderColor(selected ? kBrandOrange : kPaleGrey);
}

void ExpertskownTableViewCell::show(platform::Button& chip) { markSelected(chip, !chip.isSelected()); }

// Ids that are not numbers make stoul throw and are skipped, as are indexes past btnArray. This
// only adds selections and never clears one; for example, "3" selects the fourth chip only if
// there are at least four.
void ExpertskownTableViewCell::compare(const std::vector<std::string>& ids) {
  for (const auto& id : ids) {
    std::size_t index = 0;
    try {
      index = static_cast<std::size_t>(std::stoul(id));
    } catch (const std::exception&) {
      continue;
    }
    if (index < btnArray.size()) markSelected(*btnArray[index], true);
  }
}

// Chips are walked in order, so words and ids come out in word order; a chip with no normal title
// gives an empty word. With no delegate left, nothing is sent.
void ExpertskownTableViewCell::sure() {
  std::vector<std::string> words;
  std::vector<std::string> ids;
  for (const auto& chip : btnArray) {
    if (!chip->isSelected()) continue;
    words.push_back(chip->title(platform::kControlStateNormal).value_or(""));
    ids.push_back(std::to_string(chip->tag()));
  }
  if (auto delegate = delegata.lock()) delegate->sure(std::move(words), std::move(ids));
}

void ExpertskownTableViewCell::cancel() {
  if (auto delegate = delegata.lock()) delegate->cancel();
}

// The second list is not used.
headerViews::headerViews(const std::vector<std::string>& words, const std::vector<std::string>&) {
  setBackgroundColor(platform::Color::white());
  creatUITitles(words);
}

// Builds orange label chips in the same flow as the panel, but with 30 points per line and 15
// between chips (each label 10 wider than its text). Each chip gets a small close button on its
// top-right corner.
void headerViews::creatUITitles(const std::vector<std::string>& words) {
  const double W = screenWidth();
  for (std::size_t i = 0; i < words.size(); ++i) {
    const double w = wordWidth(words[i]);
    if (w + x > W - 30) {
      x = 15;
      y += 30;
    }
    auto chip = std::make_shared<platform::Label>(platform::Rect{x, y, w + 10, h});
    chip->setFont(platform::Font::system(14));
    chip->setTextAlignment(platform::TextAlignment::center);
    chip->setText(words[i]);
    chip->setTextColor(kBrandOrange);
    chip->setBorderWidth(1);
    chip->setBorderColor(kBrandOrange);
    chip->setCornerRadius(3);
    chip->setClipsToBounds(true);
    chip->setUserInteractionEnabled(true);
    chip->setTag(static_cast<int>(i));
    addSubview(chip);
    titleArray.push_back(chip);
    x += w + 15;

    const platform::Rect at = chip->frame();
    // The 10×10 close button is centred on the chip's top-right corner, 5 points in from the right
    // edge and 5 points above the top.
    auto close = std::make_shared<platform::Button>(platform::ButtonType::custom,
                                                    platform::Rect{at.x() + at.width() - 5, at.y() - 5, 10, 10});
    close->setClipsToBounds(true);
    close->setTag(static_cast<int>(i));
    close->setTestId("chipClose" + std::to_string(i));
    close->setBackgroundImage(platform::Image::named("biaoqianguanbi"));
    const int index = static_cast<int>(i);
    // The index is captured when the chip is built, so the delegate hears the chip's position in
    // the word list.
    close->addTarget(this, "onClick:", [this, index](platform::Control&) { onClick(index); });
    addSubview(close);
    btnArray.push_back(close);
  }
  // allHeight reaches 30 points below the last line's y.
  allHeight = y + 30;
}

void headerViews::onClick(int index) {
  if (auto delegate = delegata.lock()) delegate->deleTitlt(index);
}
