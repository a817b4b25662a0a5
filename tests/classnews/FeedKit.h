#pragma once
// What the feed tests share: post rows as the server sends them, pages of them, a
// feed pushed on the class tab, and reading what the feed and its server saw.

#include <memory>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "core/Json.h"

namespace classnewstest {

inline const std::string kActivityListPath = "/Home_getActivityList.do";
inline const std::string kActivityDeletePath = "/Home_deleteActivity.do";
inline const std::string kAlbumListPath = "/Home_getAlbumList.do";
inline const std::string kAlbumDeletePath = "/Home_deleteAlbum.do";
inline const std::string kClassListPath = "/Class_getClassList.do";

// An activity row: id, publisher, text and picture list.
platform::Json activityRow(const std::string& id, const std::string& publisherId, const std::string& text,
                           const std::string& pictures = "");
// An album row.
platform::Json albumRow(const std::string& id, const std::string& teacherId, const std::string& text,
                        const std::string& pictures = "");
// `count` activities "<tag>-1" ... published by someone else, ids "<tag>-1" ...
std::vector<platform::Json> activities(const std::string& tag, int count);
// The list reply of `rows`.
platform::ScriptedReply listReply(const std::vector<platform::Json>& rows);

// Signs in as `record` (with the sample classes for a director), pushes `screen` on
// the class tab and waits until its first page has come.
void openFeed(apptest::AppHarness& app, const platform::Json& record,
              const std::shared_ptr<platform::ViewController>& screen);

// The query values under `key` of every request to `path`, in order.
std::vector<std::string> queryValues(apptest::AppHarness& app, const std::string& path, const std::string& key);
// The HUD's text while it shows; "" when none.
std::string hudText(apptest::AppHarness& app);

}  // namespace classnewstest
