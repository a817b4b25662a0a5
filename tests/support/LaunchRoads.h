#pragma once
// The launch roads the app tests start from.

#include <memory>

#include "AppHarness.h"
#include "SampleReplies.h"

namespace apptest {

inline const std::string kSignInPath = "/Safe_userLogin.do";
inline const std::string kClassesPath = "/Class_getClassList.do";
inline const std::string kLabelsPath = "/Growth_getEvaluateLabelList.do";
inline const std::string kVersionPath = "/Face_getNewestVersion.do";

// A saved sign-in for `record` and a launch whose automatic sign-in the server accepts;
// returns once the tab shell stands.
std::shared_ptr<AppDelegate> launchSignedIn(AppHarness& app, const platform::Json& record);

// True when the screen on top is a sign-in screen.
bool showsSignInScreen(const AppHarness& app);

// True when the screen on top is the class hub, the first tab's root.
bool showsClassHub(const AppHarness& app);

}  // namespace apptest
