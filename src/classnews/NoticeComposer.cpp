#include "classnews/NoticeComposer.h"

#include <utility>

#include "app/ScreenRequest.h"
#include "controllers/Screen.h"
#include "core/PercentEscape.h"
#include "ui/BarItems.h"
#include "ui/Palette.h"
#include "views/Button.h"
#include "views/ImageView.h"

namespace {

const platform::Color kPlaceholderGrey = platform::Color::rgb(170, 170, 170);

}  // namespace

std::string pickerRowText(const std::string& what, int count) {
  return "   " + what + (count >= 1 ? "(" + std::to_string(count) + "人)" : "");
}

void NoticeComposer::buildComposer() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(kPaleGrey);
  app = AppDelegate::shared();
  setTitle("通知");
  addBackItem(*this);
}

std::shared_ptr<platform::Label> NoticeComposer::addRow(double y, const std::string& text,
                                                        std::function<void()> open) {
  const double W = platform::Screen::main().width();
  auto label = std::make_shared<platform::Label>(platform::Rect{0, y, W, kRowHeight});
  label->setBackgroundColor(platform::Color::white());
  label->setFont(platform::Font::system(17));
  label->setTextColor(platform::Color::black());
  label->setText(text);
  view()->addSubview(label);

  auto button = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{0, y, W, kRowHeight});
  button->addTarget(this, "push", [open = std::move(open)](platform::Control&) { open(); });
  auto arrow = std::make_shared<platform::ImageView>(platform::Rect{W - 20, 17, 10, 16});
  arrow->setImage(platform::Image::named("you"));
  button->addSubview(arrow);
  view()->addSubview(button);
  return label;
}

void NoticeComposer::addLine(double y) {
  auto line = std::make_shared<platform::View>(platform::Rect{0, y, platform::Screen::main().width(), 1});
  line->setBackgroundColor(kPaleGrey);
  view()->addSubview(line);
}

void NoticeComposer::addTextAndSend(double y) {
  const double W = platform::Screen::main().width();
  tf = std::make_shared<platform::TextView>(platform::Rect{0, y, W, 150});
  tf->setBackgroundColor(platform::Color::white());
  tf->setFont(platform::Font::system(15));
  tf->setText(kPlaceholder);
  tf->setTextColor(kPlaceholderGrey);
  tf->setTestId(kTextTestId);
  tf->setTextViewDelegate(std::static_pointer_cast<platform::TextViewDelegate>(sharedThis<NoticeComposer>()));
  view()->addSubview(tf);

  auto send = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{15, y + 160, W - 30, 30});
  send->setBackgroundColor(kBrandOrange);
  send->setTitle("发送");
  send->setTitleColor(platform::Color::white());
  send->titleLabel()->setFont(platform::Font::system(15));
  send->setCornerRadius(3);
  send->setClipsToBounds(true);
  platform::onTap(*send, this, "onClick", &NoticeComposer::onClick);
  view()->addSubview(send);
}

void NoticeComposer::textViewDidBeginEditing(platform::TextView& view) {
  if (view.text() != kPlaceholder) return;
  view.setText("");
  view.setTextColor(platform::Color::black());
}

void NoticeComposer::textViewDidEndEditing(platform::TextView& view) {
  if (!view.text().empty() && view.text() != kPlaceholder) return;
  view.setText(kPlaceholder);
  view.setTextColor(kPlaceholderGrey);
}

bool NoticeComposer::textMissing() const { return tf->text().empty() || tf->text() == kPlaceholder; }

void NoticeComposer::chose(std::size_t row, const RecipientChoice& choice) {
  PickerRow& picked = pickers_.at(row);
  picked.choice = choice;
  picked.label->setText(pickerRowText(picked.what, choice.count));
}

RecipientChoice NoticeComposer::recipients() const {
  RecipientChoice all;
  for (const PickerRow& row : pickers_) {
    // A choice of rows that all came without an id has an empty id text: it names nobody
    // to send to, and its names and role types stay out with it.
    if (!row.choice.ids.empty()) all.append(row.choice);
  }
  return all;
}

void NoticeComposer::sendToRecipients(const std::string& noRecipients) {
  const RecipientChoice to = recipients();
  if (to.ids.empty()) {
    app::toastOn(*this, noRecipients);
    return;
  }
  if (textMissing()) {
    app::toastOn(*this, kPlaceholder);
    return;
  }
  sendNotice("Notify_addNotice.do", {{"content", platform::escapeForURL(tf->text())},
                                     {"sendee_id", platform::escapeForURL(to.ids)},
                                     {"sendee_name", platform::escapeForURL(to.names)},
                                     {"role_type", to.roleTypes}});
}

void NoticeComposer::sendNotice(const std::string& endpoint, TRWeb::Params params) {
  if (sending_) return;
  sending_ = true;
  app::request(sharedThis<NoticeComposer>(), endpoint, std::move(params))
      .loading("正在发布...")
      .always([](NoticeComposer& screen) { screen.sending_ = false; })
      .done([](NoticeComposer& screen, const std::string& message) {
        if (screen.reload) screen.reload();
        popIfOnTop(screen);
        app::toastOverWindow(message);
      });
}
