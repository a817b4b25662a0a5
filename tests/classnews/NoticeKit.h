#pragma once
// What the notice screen tests share: the endpoints, notice and receipt rows, a signed-in
// app with the notices open from the class hub, and what a person reads off the rows.

#include <memory>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "classnews/InformViewController.h"
#include "core/Json.h"
#include "testing/FakeServer.h"

namespace noticetest {

inline const std::string kInboxPath = "/Notify_getReceiveNoticeList.do";
inline const std::string kOutboxPath = "/Notify_getNoticeList.do";
inline const std::string kReadPath = "/Notify_updateRead.do";
inline const std::string kReceiptsPath = "/Notify_getReceiptList.do";
inline const std::string kCountPath = "/Notify_getNoReadNoticeList.do";
inline const std::string kAddPath = "/Notify_addNotice.do";
inline const std::string kFullPath = "/Notify_fullNotice.do";

// A notice row; `read` is its "read_yes_no".
platform::Json notice(const std::string& id, const std::string& content, const std::string& read = "2",
                      const std::string& title = "通知标题", const std::string& time = "2026-12-10 09:00");
// A receipt row naming `name`.
platform::Json receipt(const std::string& id, const std::string& name, const std::string& read);
// The two roles, for tables of cases.
struct Role {
  const char* name;
  platform::Json record;
  bool teacher;
};
std::vector<Role> bothRoles();

// A refused and a lost list load, with the toast each shows.
struct FailedLoad {
  const char* what;
  platform::ScriptedReply reply;
  const char* toast;
};
std::vector<FailedLoad> failedLoads();

// A success reply with `rows` as its root.
platform::ScriptedReply rowsReply(const platform::Json& rows);

// Signs in as `record` with `unread` as the server's unread count, taps "通知" on the
// class hub and waits until the notices show; returns the screen. Paths the test has
// not scripted answer with no rows.
std::shared_ptr<InformViewController> openNotices(apptest::AppHarness& app, const platform::Json& record,
                                                  const std::string& unread = "0");

// Taps the page button `title` of the segmented header `pagesTestId` and lets the pages slide.
void showPage(apptest::AppHarness& app, const std::string& pagesTestId, const std::string& title);

// The envelope picture of the inbox row showing `content`; "" when no row shows it.
std::string envelopeOf(const apptest::AppHarness& app, const std::string& content);

// The HUD's text; "" when none shows.
std::string toast(const apptest::AppHarness& app);

// The shared unread counter's text; "(unset)" when unset.
std::string unreadCounter();

}  // namespace noticetest
