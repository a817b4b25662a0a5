#pragma once
// What the attendance screen tests share: a launch as a teacher or a director (with the
// sample classes), student rows as the server lists them, the fields a request
// carried, the waits for a reply's effect, and what the student grids show.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "views/CollectionView.h"

namespace attendancetest {

inline const std::string kStudentsPath = "/Shuttle_getStudentStaus.do";
inline const std::string kCheckListPath = "/Class_getCheckStudentList.do";
inline const std::string kCheckRecordPath = "/Class_addCheckRecord.do";
inline const std::string kShuttlePath = "/Shuttle_getShuttleList.do";
inline const std::string kLeavePath = "/Shuttle_getLeaveList.do";

// Launches signed in as `record`; a director's launch waits for `classes`.
void launchAs(apptest::AppHarness& app, const platform::Json& record,
              const platform::Json& classes = apptest::sampleClasses());

struct Student {
  std::string id;
  std::string name;
  std::string status = "1";
  std::string gps = "";
};
// Student rows as the server lists them.
platform::Json students(const std::vector<Student>& rows);
// The teacher's class 中一班: 黄俊熙 "50201" (status "1"), 吴可馨 "50202" ("2"), 周子墨 "50203" ("0").
platform::Json ownClass();
// {"resultCode":1,"root":rows} as a scripted reply.
platform::ScriptedReply rowsReply(const platform::Json& rows);

// The decoded query fields of the `index`-th request to `path`.
std::map<std::string, std::string> sentTo(apptest::AppHarness& app, const std::string& path, std::size_t index);
// Waits for the `count`-th request to `path` and for the HUD to leave its loading look.
void waitForReply(apptest::AppHarness& app, const std::string& path, std::size_t count = 1);
// Checks that `path` has had `count` requests: the scripted server records a request as
// it is sent, so a second one goes out only once the first has arrived.
void waitUntilReceived(apptest::AppHarness& app, const std::string& path, std::size_t count);

// The screen on top as a T; throws when it is another.
template <class T>
std::shared_ptr<T> topAs(apptest::AppHarness& app) {
  auto screen = std::dynamic_pointer_cast<T>(app.topScreen());
  if (!screen) throw std::logic_error("another screen is on top:\n" + app.screenText());
  return screen;
}

// Each tile's name, with the picture that marks it after a space ("黄俊熙 quan2").
std::vector<std::string> tiles(platform::CollectionView& grid);

}  // namespace attendancetest
