#pragma once
// What the activity and album feeds are: a list of posts fifteen to a page, newest
// first as the server orders them. Opening loads page 1 with the pull-down decoration
// showing; a pull down asks page 1 again and replaces the rows when it arrives, a pull
// up appends the next page. No loading look: the decorations show the activity, and
// every outcome ends both. Only the newest list request's reply is taken (PagedList),
// and the page counts only pages that came, so the page after a failed pull up is
// asked again.
//
// A post of the viewer's own carries "删除" (where the feed lets its rows delete): the
// id of the post in that row is taken at the tap, "确认删除!" asks first, and only that
// post leaves the list when the server confirms, wherever it stands by then. While a
// delete is on its way a second one sends nothing. Every failed delete reads
// "连接超时,请稍后再试".
//
// The twins say which list, which parameters, and whether the feed publishes and
// deletes.

#include <memory>
#include <optional>
#include <string>

#include "app/PagedList.h"
#include "classnews/ActivitysTableViewCell.h"
#include "classnews/PostComposer.h"
#include "controllers/AlertView.h"
#include "controllers/ViewController.h"
#include "net/TRWeb.h"
#include "views/TableView.h"

class AppDelegate;

template <class Post>
class PostFeed : public platform::ViewController,
                 public platform::TableViewDataSource,
                 public platform::TableViewDelegate,
                 public ActivitysTableViewCellDelegata,
                 public platform::AlertViewDelegate {
 public:
  PostFeed() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kCellIdentifier = "Cell";
  static constexpr const char* kConfirmDelete = "确认删除!";
  static constexpr const char* kDeleting = "正在删除...";

  // Pops with animation.
  void back();
  // Opens the feed's composer; a post it publishes reloads the list from page 1.
  void send();
  // The decorations' actions: page 1 afresh, or the page after the last one that came.
  void headerRereshing();
  void footerRereshing();
  void requestActivityPage(int page);

  // A row's "删除": remembers that row's post and asks to confirm.
  void deleate(platform::Button& button) override;
  // Sends the delete of the remembered post.
  void deleateModel();
  void clickedButtonAtIndex(platform::AlertView& alert, int index) override;

  int numberOfRowsInSection(platform::TableView&, int) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath path) override;

  // The last page that came (0 before the first).
  int page() const { return babyArray.page(); }
  // The viewer's own id: the teacher's or the director's, as signed in.
  std::string viewerId() const;

  std::weak_ptr<AppDelegate> app;
  std::weak_ptr<platform::TableView> tab;
  app::PagedList<Post> babyArray;
  std::optional<platform::IndexPath> indexPath;  // the row whose delete was tapped last

 protected:
  void viewDidLoad() override;

  virtual std::string screenTitle() const = 0;
  virtual std::string listEndpoint() const = 0;
  // The list's parameters besides "start" and "limit".
  virtual TRWeb::Params listParams() const = 0;
  // Whether the viewer publishes here: the bar's composer item, and the rows' "删除"
  // reaching this feed (a read-only feed's do nothing).
  virtual bool publishes() const { return true; }
  // The delete's endpoint and the key of the post's id, where the feed publishes.
  virtual std::string deleteEndpoint() const { return ""; }
  virtual std::string deleteKey() const { return ""; }
  // The composer "xiugai" opens, where the feed publishes.
  virtual std::shared_ptr<PostComposer> makeComposer() const { return nullptr; }
  // Builds what stands above the list; returns the list's top.
  virtual double creatTop() { return 0; }

 private:
  void deleteFailed();
  // Takes the post with `postId` out of the list and its row off the table.
  void removePost(const std::string& postId);

  std::optional<std::string> pendingDelete_;  // the id taken at the last "删除"
  bool deleting_ = false;                     // a delete is on its way
};

extern template class PostFeed<TRActivity>;
extern template class PostFeed<TRAcitvitys>;
