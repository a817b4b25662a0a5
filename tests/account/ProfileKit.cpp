/*
 * Helpers for the profile tests. openProfile launches onto the Me tab, selects the "个人信息" row and
 * returns the top screen as the profile controller. avatarRow reads section 0 of the profile's
 * table and valueRow reads section 1, each through a checked cast. photo builds a test picture
 * with a colour gradient.
 */
#include "ProfileKit.h"

#include <cstdint>
#include <stdexcept>

namespace accounttest {

std::shared_ptr<UserInfoViewController> openProfile(apptest::AppHarness& app, const platform::Json& record) {
  launchOnMeTab(app, record);
  app.selectRow("个人信息");
  return topAs<UserInfoViewController>(app);
}

namespace {

template <class Cell>
Cell& cellAt(UserInfoViewController& profile, platform::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<Cell>(profile.tableView->cellForRow(path));
  // The cast yields null both for an empty row and for a cell of another class, so either case
  // throws here and the test fails at the lookup instead of using a bad reference.
  if (!cell) throw std::logic_error("the profile's table shows another cell there");
  return *cell;
}

}  // namespace

HeadTableViewCell_zq& avatarRow(UserInfoViewController& profile) {
  return cellAt<HeadTableViewCell_zq>(profile, {0, 0});
}

TextTableViewCell_zq& valueRow(UserInfoViewController& profile, int row) {
  return cellAt<TextTableViewCell_zq>(profile, {1, row});
}

platform::Bitmap photo(int width, int height) {
  platform::Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = picture.pixel(x, y);
      // Red rises across the width and green down the height, so each pixel differs. For example,
      // width 40 at x = 20 gives red 20 * 255 / 40 = 127, and blue stays at 128 everywhere.
      pixel[0] = static_cast<std::uint8_t>(x * 255 / width);
      pixel[1] = static_cast<std::uint8_t>(y * 255 / height);
      pixel[2] = 128;
    }
  }
  return picture;
}

}  // namespace accounttest
