/*
 * Builds a two-tab sample app: a class list and a login form, each in its own navigation stack,
 * with one ProgressHUD from SampleApp shared by every screen. Selecting a class pushes a
 * ClassScreen named after the cell's text. Confirming deletion there shows the HUD on the key
 * window and pops back. The list's "更多" sheet records each pressed title into SampleApp's
 * sheetPresses, and "退出" requests exit with status 3. The form posts the phone number to
 * serverURL_ + "submit" and shows the reply body or "网络错误".
 */
#include "SampleApp.h"



#include "controllers/ActionSheet.h"
#include "controllers/AlertView.h"
#include "controllers/NavigationController.h"
#include "core/RunLoop.h"
#include "http/HttpTransport.h"
#include "views/Button.h"
#include "views/TableView.h"
#include "views/TextField.h"
#include "views/TextView.h"

namespace platform::testing {

namespace {

// T must be constructible from a Rect. The new child is returned so the caller can keep
// configuring it.
template <class T>
std::shared_ptr<T> addTo(const std::shared_ptr<View>& parent, Rect frame) {
  auto v = std::make_shared<T>(frame);
  parent->addSubview(v);
  return v;
}

std::shared_ptr<Button> addButton(const std::shared_ptr<View>& parent, Rect frame, const std::string& title) {
  auto b = std::make_shared<Button>(ButtonType::system, frame);
  b->setTitle(title);
  parent->addSubview(b);
  return b;
}

class ClassScreen : public ViewController, public AlertViewDelegate {
 public:
  ClassScreen(std::string name, std::shared_ptr<ProgressHUD> hud) : name_(std::move(name)), hud_(std::move(hud)) {}

  // Reacts only to index 1; every other index, 0 included, does nothing. The HUD goes on the key
  // window rather than this screen's view, which is popped right after.
  void clickedButtonAtIndex(AlertView&, int index) override {
    if (index != 1) return;
    auto window = Application::shared().keyWindow();
    window->addSubview(hud_);
    hud_->setMode(HUDMode::text);
    hud_->setLabelText("已删除");
    hud_->show(true);
    hud_->hide(true, 1.0);
    navigationController()->popViewController(true);
  }

 protected:
  void viewDidLoad() override {
    setTitle(name_);
    std::weak_ptr<ViewController> weak = weak_from_this();
    navigationItem().setLeftBarButtonItem(BarButtonItem::withTitle("返回", [weak] {
      if (auto self = weak.lock()) self->navigationController()->popViewController(true);
    }));
    addTo<Label>(view(), {20, 80, 200, 20})->setText("班主任: 王老师");
    // The closure captures this directly and builds the confirmation alert with this screen as its
    // delegate.
    addButton(view(), {20, 120, 200, 44}, "删除班级")->addTarget(this, "askToDelete", [this](Control&) {
      auto self = std::static_pointer_cast<ClassScreen>(shared_from_this());
      auto alert =
          std::make_shared<AlertView>("提示", "确定删除" + name_ + "?", self, "取消", std::vector<std::string>{"删除"});
      alert->show();
    });
  }

 private:
  std::string name_;
  std::shared_ptr<ProgressHUD> hud_;
};

class ClassListScreen : public ViewController,
                        public TableViewDataSource,
                        public TableViewDelegate,
                        public ActionSheetDelegate {
 public:
  ClassListScreen(std::shared_ptr<ProgressHUD> hud, std::vector<std::string>& sheetPresses)
      : hud_(std::move(hud)), sheetPresses_(sheetPresses) {}

  int numberOfSectionsInTableView(TableView&) override { return 2; }
  // Two rows in section 0 and one in section 1. The cells are (0,0) "一班", (0,1) "二班" and (1,0)
  // "三班", and only section 1 gets the "30人" detail.
  int numberOfRowsInSection(TableView&, int section) override { return section == 0 ? 2 : 1; }
  std::optional<std::string> titleForHeaderInSection(TableView&, int section) override {
    return section == 0 ? "小班" : "大班";
  }
  std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath path) override {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::value1);
    cell->textLabel()->setText(path.section == 0 ? (path.row == 0 ? "一班" : "二班") : "三班");
    if (path.section == 1) cell->detailTextLabel()->setText("30人");
    cell->setAccessoryType(AccessoryType::disclosureIndicator);
    return cell;
  }
  void didSelectRow(TableView& table, IndexPath path) override {
    table.deselectRow(path);
    // Reads the name back from the table's cell at that path rather than recomputing it.
    auto name = table.cellForRow(path)->textLabel()->text();
    navigationController()->pushViewController(std::make_shared<ClassScreen>(name, hud_), true);
  }
  // The index selects from the sheet's own button titles. The title is recorded before "退出"
  // requests exit with status 3.
  void clickedButtonAtIndex(ActionSheet& sheet, int index) override {
    const auto& title = sheet.buttonTitles()[static_cast<std::size_t>(index)];
    sheetPresses_.push_back(title);
    if (title == "退出") Application::shared().requestExit(3);
  }

 protected:
  void viewDidLoad() override {
    setTitle("班级");
    // Starts 64 points down and leaves 113 − 64 = 49 points free at the bottom.
    auto table = std::make_shared<TableView>(Rect{0, 64, view()->frame().width(), view()->frame().height() - 113});
    auto self = std::static_pointer_cast<ClassListScreen>(shared_from_this());
    table->setTestId("classes");
    table->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    view()->addSubview(table);
    std::weak_ptr<ClassListScreen> weak = self;
    navigationItem().setRightBarButtonItem(BarButtonItem::withTitle("更多", [weak] {
      auto screen = weak.lock();
      if (!screen) return;
      auto sheet = std::make_shared<ActionSheet>("操作", std::static_pointer_cast<ActionSheetDelegate>(screen), "取消",
                                                 std::nullopt, std::vector<std::string>{"刷新", "退出"});
      sheet->showInView(screen->view());
    }));
  }

 private:
  std::shared_ptr<ProgressHUD> hud_;
  // A reference into SampleApp's vector, so that vector must outlive this screen.
  std::vector<std::string>& sheetPresses_;
};

class FormScreen : public ViewController, public TextViewDelegate {
 public:
  FormScreen(std::shared_ptr<ProgressHUD> hud, std::string serverURL)
      : hud_(std::move(hud)), serverURL_(std::move(serverURL)) {}

  // The "备注" placeholder shows only while the note is empty.
  void textViewDidChange(TextView& note) override { placeholder_->setHidden(!note.text().empty()); }

 protected:
  void viewDidLoad() override {
    setTitle("登录");
    phone_ = addTo<TextField>(view(), {20, 80, 280, 40});
    phone_->setPlaceholder("请输入手机号");
    phone_->setTag(1);
    auto password = addTo<TextField>(view(), {20, 130, 280, 40});
    password->setPlaceholder("请输入密码");
    password->setSecureTextEntry(true);
    password->setTag(2);
    auto note = addTo<TextView>(view(), {20, 180, 280, 80});
    note->setTestId("note");
    note->setTextViewDelegate(std::static_pointer_cast<FormScreen>(shared_from_this()));
    placeholder_ = addTo<Label>(note, {5, 5, 100, 20});
    placeholder_->setText("备注");
    auto send = addButton(view(), {20, 280, 280, 44}, "提交");
    send->setTag(10);
    send->addTarget(this, "submit", [this](Control&) { submit(); });
    status_ = addTo<Label>(view(), {20, 340, 280, 20});
  }

 private:
  void submit() {
    // An empty phone number shows an alert and sends nothing.
    if (phone_->text().empty()) {
      std::make_shared<AlertView>("提示", "请输入手机号", std::weak_ptr<AlertViewDelegate>(), "确定")->show();
      return;
    }
    view()->addSubview(hud_);
    hud_->setMode(HUDMode::indeterminate);
    hud_->setLabelText("正在提交...");
    hud_->show(true);
    std::weak_ptr<ViewController> weak = weak_from_this();
    HttpRequest request;
    request.url = serverURL_ + "submit";
    // The phone text is appended to the body as typed, with no encoding.
    request.body = HttpBody{"application/x-www-form-urlencoded", "phone=" + phone_->text()};
    HttpTransport::shared()->start(std::move(request), [weak](HttpReply reply) {
      // Only a received reply with status 200 shows its body. A 404 or a failed send both show
      // "网络错误".
      std::string shown = reply.received && reply.status == 200 ? reply.body : "网络错误";
      // The screen update is posted to the main run loop rather than done inside the transport
      // callback, and it is skipped if the screen is gone.
      RunLoop::main().post([weak, shown] {
        if (auto self = std::static_pointer_cast<FormScreen>(weak.lock())) {
          self->hud_->hide(true);
          self->status_->setText(shown);
        }
      });
    });
  }

  std::shared_ptr<ProgressHUD> hud_;
  std::string serverURL_;
  std::shared_ptr<TextField> phone_;
  std::shared_ptr<Label> placeholder_;
  std::shared_ptr<Label> status_;
};

}  // namespace

bool SampleApp::didFinishLaunching() {
  // Both roots get the same HUD. The class list also gets sheetPresses by reference. The class tab
  // comes first and the form tab carries the badge "3".
  auto classes = NavigationController::withRoot(std::make_shared<ClassListScreen>(hud_, sheetPresses));
  classes->tabBarItem()->title = "班级";
  auto form = NavigationController::withRoot(std::make_shared<FormScreen>(hud_, serverURL_));
  form->tabBarItem()->title = "表单";
  form->tabBarItem()->badgeValue = "3";
  tabs_ = std::make_shared<TabBarController>();
  tabs_->setViewControllers({classes, form});
  window_ = std::make_shared<Window>();
  window_->setRootViewController(tabs_);
  window_->makeKeyAndVisible();
  return true;
}

}  // namespace platform::testing
