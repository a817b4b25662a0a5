#pragma once
// What the profile and nickname tests share: the profile opened from the Me menu, its
// rows' cells, and a picture as a person's camera roll holds it.

#include <memory>

#include "MeTabKit.h"
#include "account/HeadTableViewCell_zq.h"
#include "account/TextTableViewCell_zq.h"
#include "account/UserInfoViewController.h"
#include "graphics/Bitmap.h"

namespace accounttest {

// Launches signed in as `record`, opens the Me tab and its "个人信息" row.
std::shared_ptr<UserInfoViewController> openProfile(apptest::AppHarness& app, const platform::Json& record);

HeadTableViewCell_zq& avatarRow(UserInfoViewController& profile);
// Row 0 nickname, 1 name, 2 phone.
TextTableViewCell_zq& valueRow(UserInfoViewController& profile, int row);

// A width × height picture with a gradient, so its JPEG is a real one.
platform::Bitmap photo(int width, int height);

}  // namespace accounttest
