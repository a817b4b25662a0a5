/*
 * Builds the expert card in code at a given width. A round portrait sits on the left, with fixed
 * sample labels to its right and below it. Each view is added to the content view and kept in the
 * cell's weak fields.
 */
#include "expert/ExperTableViewCell.h"

#include "views/Image.h"

namespace {

// Makes one label with fixed text, font size and colour, adds it to the cell's content view and
// returns it so the caller can store it in a field.
std::shared_ptr<platform::Label> addLabel(ExperTableViewCell& cell, platform::Rect frame, const char* text,
                                          double size, platform::Color colour) {
  auto label = std::make_shared<platform::Label>(frame);
  label->setText(text);
  label->setFont(platform::Font::system(size));
  label->setTextColor(colour);
  cell.contentView()->addSubview(label);
  return label;
}

}  // namespace

std::shared_ptr<ExperTableViewCell> ExperTableViewCell::fromLayout(double width) {
  auto cell = std::make_shared<ExperTableViewCell>();
  cell->setFrame({0, 0, width, kHeight});
  cell->setBackgroundColor(platform::Color::white());

  auto head = std::make_shared<platform::ImageView>(platform::Image::named("touxiang2"));
  head->setFrame({15, 15, 70, 70});
  // A radius of half the 70-point side, with clipping on, turns the portrait into a circle.
  head->setCornerRadius(35);
  head->setClipsToBounds(true);
  cell->contentView()->addSubview(head);
  cell->headImage = head;

  const platform::Color dark = platform::Color::rgb(51, 51, 51);
  const platform::Color grey = platform::Color::gray();
  cell->ExperName = addLabel(*cell, {100, 15, 100, 22}, "周慧敏", 17, dark);
  cell->sex = addLabel(*cell, {200, 15, 40, 22}, "女", 14, grey);
  // The widths width - 255 and width - 115 end each label 15 points from the right edge, for
  // example 240 + (width - 255) = width - 15.
  cell->age = addLabel(*cell, {240, 15, width - 255, 22}, "45岁", 14, grey);
  cell->jobName = addLabel(*cell, {100, 42, width - 115, 20}, "儿童心理咨询师", 14, grey);
  cell->jobType = addLabel(*cell, {100, 66, width - 115, 20}, "幼儿情绪与行为", 14, grey);
  auto intro = addLabel(*cell, {15, 95, width - 30, 45},
                        "从事学前教育二十年，擅长幼儿入园适应、亲子沟通与情绪引导。", 13, grey);
  // The 45-point frame leaves room for two lines and ends at y 140, inside the 150-point card.
  intro->setNumberOfLines(2);
  cell->jontro = intro;
  return cell;
}
