/*
 * Shows one student's evaluation and, for a teacher, writes a new one. The load builds the text
 * view and a grey strip, then asks for the student's evaluations. If one is found, the first is
 * shown read-only with its labels as tags. If none is found, a teacher gets a blank form with the
 * session's labels and a send item, and anyone else gets a notice. Tag taps toggle positions in
 * titleArray, and sendAction maps those positions to label names, sends the text and labels
 * percent-escaped, and on success pops the screen if it is still on top.
 */
#include "classnews/DetailViewController.h"

#include "app/AppDelegate.h"
#include "app/ScreenRequest.h"
#include "controllers/NavigationItem.h"
#include "controllers/Screen.h"
#include "core/DebugLog.h"
#include "core/PercentEscape.h"
#include "ui/BarItems.h"
#include "ui/Palette.h"

namespace {

const platform::Color kHidenGrey = platform::Color::rgb(237, 237, 237);
constexpr double kHidenTop = 162;
constexpr double kHidenHeight = 5;
constexpr int kTextSize = 14;

}  // namespace

void DetailViewController::viewDidLoad() {
  setTitle("评价");
  view()->setBackgroundColor(platform::Color::white());
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  addBackItem(*this);
  creatUI();
  requestParser();
}

bool DetailViewController::isTeacher() const {
  auto delegate = app.lock();
  return delegate && delegate->userInfo && delegate->userInfo->isTeacher();
}

void DetailViewController::creatUI() {
  const double W = platform::Screen::main().width();
  textView = std::make_shared<platform::TextView>(platform::Rect{0, 0, W, kTextHeight});
  textView->setBackgroundColor(platform::Color::white());
  textView->setTextColor(platform::Color::lightGray());
  textView->setFont(platform::Font::system(kTextSize));
  textView->setTestId(kTextTestId);
  textView->setTextViewDelegate(std::static_pointer_cast<platform::TextViewDelegate>(sharedThis<DetailViewController>()));
  // Only a teacher gets the placeholder and an editable view. Anyone else sees an empty, read-only
  // view until the load fills it.
  if (isTeacher()) {
    textView->setText(kPlaceholder);
  } else {
    textView->setEditable(false);
  }
  view()->addSubview(textView);

  auto grey = std::make_shared<platform::View>(platform::Rect{0, kHidenTop, W, kHidenHeight});
  grey->setBackgroundColor(kHidenGrey);
  view()->addSubview(grey);
  hidenView = grey;
}

// No loading look: the screen shows its loading form meanwhile.
void DetailViewController::requestParser() {
  TRWeb::Params params;
  // Without a student_id, the key is left out of the request.
  if (student_id) params["student_id"] = *student_id;
  app::request(sharedThis<DetailViewController>(), kReadEndpoint, std::move(params))
      .rows<TRStudentLabel>([](DetailViewController& screen, std::vector<TRStudentLabel> rows) {
        // Only the first evaluation shows.
        if (rows.empty()) {
          // With no evaluation yet, creatLabelText shows the form or the notice, depending on the
          // role.
          screen.creatLabelText();
        } else {
          screen.reloadData(rows.front());
        }
      });
}

void DetailViewController::addTags(const std::shared_ptr<headerView>& view) {
  view->setFrame({0, kTagsTop, platform::Screen::main().width(), view->allHeight});
  view->delegata = std::static_pointer_cast<headerDelegata>(sharedThis<DetailViewController>());
  view->setTestId(kTagsTestId);
  this->view()->addSubview(view);
  tags = view;
}

void DetailViewController::reloadData(const TRStudentLabel& evaluation) {
  // An existing evaluation is read-only for everyone, teacher included, and is shown in black
  // instead of the light grey.
  textView->setEditable(false);
  textView->setText(evaluation.evaluate_content.value_or(""));
  textView->setTextColor(platform::Color::black());
  const auto names = classnews::splitLabelList(evaluation.label_list.value_or(""));
  // With no label names, no tag view is added.
  if (names.empty()) return;
  auto view = std::make_shared<headerView>();
  view->initTitles(names);
  addTags(view);
}

void DetailViewController::creatLabelText() {
  if (isTeacher()) {
    // The send item holds the screen weakly, so the item does not keep the screen alive.
    std::weak_ptr<DetailViewController> weak = sharedThis<DetailViewController>();
    auto send = platform::BarButtonItem::withTitle("发送", [weak] {
      if (auto screen = weak.lock()) screen->sendAction();
    });
    send->setStyle(platform::BarButtonItemStyle::plain);
    navigationItem().setRightBarButtonItem(send);
    auto view = std::make_shared<headerView>();
    // Without the app delegate, the tag view is added with no titles.
    if (auto delegate = app.lock()) view->initTitle(delegate->labelArray);
    addTags(view);
    return;
  }
  // A non-teacher with no evaluation sees only the notice, centred vertically, with the text view
  // and grey strip hidden.
  textView->setHidden(true);
  if (auto grey = hidenView.lock()) grey->setHidden(true);
  const double W = platform::Screen::main().width();
  auto none = std::make_shared<platform::Label>(platform::Rect{0, view()->bounds().height() / 2 - 10, W, 20});
  none->setText(kNoEvaluation);
  none->setTextAlignment(platform::TextAlignment::center);
  view()->addSubview(none);
}

// Each tapped position is toggled in titleArray. sendAction later maps these positions onto the
// names in labelArray.
void DetailViewController::sendtitle(std::size_t position) { titleArray.toggle(position); }

void DetailViewController::textViewDidBeginEditing(platform::TextView& view) {
  // Only the placeholder is cleared on editing, so text already typed stays when editing starts
  // again.
  if (view.text() == kPlaceholder) {
    view.setText("");
    view.setTextColor(platform::Color::black());
  }
}

void DetailViewController::textViewDidEndEditing(platform::TextView& view) {
  // Leaving the view empty puts the placeholder back, in pale grey. Any typed text is kept.
  if (view.text() == kPlaceholder || view.text().empty()) {
    view.setText(kPlaceholder);
    view.setTextColor(kPaleGrey);
  }
}

void DetailViewController::sendAction() {
  // A tap while a send is in flight is dropped, and the always handler clears the flag afterwards.
  if (sending_) return;
  const std::string text = textView->text();
  // The placeholder counts as no text, so an untouched form is refused with a toast.
  if (text.empty() || text == kPlaceholder) {
    app::toastOn(*this, "请输入评价的内容");
    return;
  }
  std::vector<std::string> labelNames;
  if (auto delegate = app.lock()) {
    // A label with no name maps to an empty string, which keeps positions aligned with labelArray.
    for (const auto& label : delegate->labelArray) labelNames.push_back(label.label_name.value_or(""));
  }
  const std::string list = classnews::joinLabelList(titleArray.names(labelNames));
  platform::debugLog("evaluation labels: " + list);

  TRWeb::Params params;
  if (student_id) params["student_id"] = *student_id;
  // Both the text and the label list are percent-escaped before they go into the parameters.
  params["evaluate_content"] = platform::escapeForURL(text);
  params["label_list"] = platform::escapeForURL(list);
  sending_ = true;
  app::request(sharedThis<DetailViewController>(), kSendEndpoint, std::move(params))
      .loading("正在评价...")
      .always([](DetailViewController& screen) { screen.sending_ = false; })
      .done([](DetailViewController& screen, const std::string& message) {
        // On success the screen is popped if it is still on top. The server's message is shown
        // over the window, so it stays visible after the pop.
        popIfOnTop(screen);
        app::toastOverWindow(message);
      });
}
