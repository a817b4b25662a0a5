// The post records: the picture list both ways (split into paths, joined from an
// upload's rows) and the feed row height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classnews/PictureList.h"
#include "classnews/TRAcitvitys.h"
#include "classnews/TRActivity.h"
#include "controllers/Screen.h"
#include "model/RecordMapper.h"

namespace {

using Paths = std::optional<std::vector<std::string>>;

class PostRecordsTest : public ::testing::Test {
 protected:
  // Several tests resize the shared main screen, so the size goes back to the default after each
  // test; otherwise a later test would measure its heights at a leftover width.
  void TearDown() override { platform::Screen::main().setSize(platform::Screen::kDefaultSize); }
};

// Each case gives the same list to both record types and expects the same result from each. A
// trailing comma adds an empty last path, "a,,b" gives three paths with an empty middle one, and
// an empty list and an absent list both give no paths at all rather than one empty path.
TEST_F(PostRecordsTest, ThePictureListSplitsAtEveryCommaAndKeepsEmptyPieces) {
  struct Case {
    model::Text list;
    Paths images;
  } cases[] = {
      {"upload/a.jpg,upload/b.jpg", Paths{{"upload/a.jpg", "upload/b.jpg"}}},
      {"upload/a.jpg", Paths{{"upload/a.jpg"}}},
      {"upload/a.jpg,", Paths{{"upload/a.jpg", ""}}},
      {"a,,b", Paths{{"a", "", "b"}}},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // Failures are labelled with the input, or "(absent)" when there is no list.
    SCOPED_TRACE(c.list.value_or("(absent)"));
    TRActivity activity;
    activity.picture_url_list = c.list;
    EXPECT_EQ(activity.images(), c.images);
    TRAcitvitys album;
    album.picture_url_list = c.list;
    EXPECT_EQ(album.images(), c.images);
  }
}

// mapRecord reads each field under the server's key. The numeric activity_id 31 comes out as the
// text "31", and an album row with no picture_url_list key gives no images.
TEST_F(PostRecordsTest, RowsMapByTheServersKeys) {
  auto activity = model::mapRecord<TRActivity>(platform::Json::parse(
      R"({"activity_id": 31, "activity_content": "六一游园会", "picture_url_list": "p/1.jpg,p/2.jpg",
          "publisher_id": "T1", "publisher_name": "陈淑兰", "publisher_face": "face/t1.jpg",
          "publish_time": "2026-06-01 09:00", "publisher_roletype": "2", "kindergarten_id": "K1"})"));
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity->activity_id, "31");
  EXPECT_EQ(activity->publisher_face, "face/t1.jpg");
  EXPECT_EQ(activity->images(), (Paths{{"p/1.jpg", "p/2.jpg"}}));

  auto album = model::mapRecord<TRAcitvitys>(platform::Json::parse(
      R"({"album_id": "8", "album_content": "春游", "publish_teacher_id": "T1", "publish_teacher_name": "陈淑兰"})"));
  ASSERT_TRUE(album);
  EXPECT_EQ(album->album_id, "8");
  EXPECT_EQ(album->publish_teacher_name, "陈淑兰");
  EXPECT_EQ(album->images(), std::nullopt);
}

// All cases run on a 320x568 screen. Empty or absent text and pictures stay at the 120 floor. Four
// entries expect 0 + 20 + 2 * 70 + 50 = 210, and one, three, or "a," (one path plus an empty one)
// each expect 130.
TEST_F(PostRecordsTest, TheRowHeightAddsTextPictureLinesAndTheTimeLineWith120AtLeast) {
  platform::Screen::main().setSize({320, 568});
  struct Case {
    model::Text content;
    model::Text pictures;
    double height;
  } cases[] = {
      {"", "", 120},
      {std::nullopt, std::nullopt, 120},
      {"", "a,b,c,d", 0 + 20 + 2 * 70 + 50},
      {"", "a", 130},
      {"", "a,b,c", 130},
      {"", "a,", 130},  // the empty last entry counts as a picture
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pictures.value_or("(absent)"));
    TRActivity activity;
    activity.activity_content = c.content;
    activity.picture_url_list = c.pictures;
    EXPECT_DOUBLE_EQ(activity.getHeight(), c.height);
    TRAcitvitys album;
    album.album_content = c.content;
    album.picture_url_list = c.pictures;
    EXPECT_DOUBLE_EQ(album.getHeight(), c.height);
  }
  // On a wider 375x667 screen an empty record still gets exactly the floor.
  platform::Screen::main().setSize({375, 667});
  TRActivity empty;
  EXPECT_DOUBLE_EQ(empty.getHeight(), 120) << "the minimum whatever the width";
}

// Both records have the same four pictures, so the only difference is 200 spaces of text. The
// spaces row must come out strictly taller, which means blank text is measured rather than
// dropped.
TEST_F(PostRecordsTest, TextMadeOfSpacesIsMeasuredAndPushesTheRowPastTheMinimum) {
  platform::Screen::main().setSize({320, 568});
  TRActivity spaces;
  spaces.activity_content = std::string(200, ' ');
  TRActivity pictures;
  pictures.picture_url_list = "a,b,c,d";
  spaces.picture_url_list = "a,b,c,d";
  EXPECT_GT(spaces.getHeight(), pictures.getHeight());
}

// pictureListOfUpload joins the string "uri" of each row with commas. It skips rows with no uri,
// an empty uri, a non-string uri (5) or a row that is not an object (7). A null root, an empty
// array and rows that name nothing all give "".
TEST_F(PostRecordsTest, AnUploadsRowsJoinTheirStoredPathsAndSkipRowsWithoutOne) {
  struct Case {
    const char* what;
    const char* rows;
    std::string list;
  } cases[] = {
      {"three rows", R"([{"uri": "a"}, {"uri": "b"}, {"uri": "c"}])", "a,b,c"},
      {"no rows", "[]", ""},
      {"no list at all", "null", ""},
      {"rows naming nothing", R"([{"uri": "a"}, {}, {"uri": ""}, {"uri": 5}, 7, {"uri": "b"}])", "a,b"},
      {"only rows naming nothing", R"([{"name": "x"}, {"uri": ""}])", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pictureListOfUpload(platform::Json::parse(c.rows)), c.list) << c.what;
  }
}

}  // namespace
