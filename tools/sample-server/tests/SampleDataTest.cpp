// Mistakes in hand-edited sample files are reported with the file and record.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "SampleData.h"
#include "core/TemporaryDirectory.h"

namespace sampleserver {
namespace {

// A copy of the shipped sample data in a fresh folder, removed afterwards.
class DataCopy {
 public:
  // The whole shipped data tree, subfolders included, is copied into the temporary folder, so a
  // copy can be broken without touching the shipped files.
  DataCopy() { std::filesystem::copy(POND_SAMPLE_DATA_DIR, path(), std::filesystem::copy_options::recursive); }

  const std::filesystem::path& path() const { return folder_.path(); }

  // This parses one file, lets change alter it, and writes it back indented by 2.
  void edit(const std::string& file, const std::function<void(Json&)>& change) const {
    Json value;
    {
      // The reading stream closes at the end of its block, before write opens the same file and
      // truncates it.
      std::ifstream in(path() / file);
      value = Json::parse(in);
    }
    change(value);
    write(file, value.dump(2));
  }

  // The whole file is replaced with text, which need not be valid JSON.
  void write(const std::string& file, const std::string& text) const { std::ofstream(path() / file) << text; }

 private:
  platform::TemporaryDirectory folder_{"pondlet-sample"};
};

// With 255 brackets instead, the value reaches 257 levels, one past the limit, and loading throws.
TEST(SampleDataTest, NestingUpToTheLimitLoads) {
  const DataCopy copy;
  // The array of adverts and an advert are two levels; 254 more make 256.
  copy.write("adverts.json",
             R"([{"advert_image": "a.jpg", "more": )" + std::string(254, '[') + std::string(254, ']') + "}]");
  EXPECT_NO_THROW(SampleData::load(copy.path()));
  copy.write("adverts.json",
             R"([{"advert_image": "a.jpg", "more": )" + std::string(255, '[') + std::string(255, ']') + "}]");
  EXPECT_THROW(SampleData::load(copy.path()), SampleDataError);
}

TEST(SampleDataTest, ShippedDataLoads) {
  const SampleData data = SampleData::load(POND_SAMPLE_DATA_DIR);
  // The "same account twice" case below expects its appended copy at record 2 because of these two
  // accounts.
  EXPECT_EQ(data.users.size(), 2u);
  EXPECT_EQ(data.classes.size(), 3u);
}

TEST(SampleDataTest, BrokenFilesAreReportedWithFileAndRecord) {
  // name labels the trace, breakIt damages a fresh copy, and message is a substring the error must
  // contain.
  struct Case {
    const char* name;
    std::function<void(const DataCopy&)> breakIt;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"missing file", [](const DataCopy& copy) { std::filesystem::remove(copy.path() / "labels.json"); },
       "labels.json: cannot be opened"},
      {"not JSON", [](const DataCopy& copy) { copy.write("classes.json", "[{\"class_id\": "); },
       "classes.json: not valid JSON"},
      {"not an array", [](const DataCopy& copy) { copy.write("adverts.json", "{}"); },
       "adverts.json: not a JSON array"},
      {"user field missing",
       [](const DataCopy& copy) { copy.edit("users.json", [](Json& v) { v[1].erase("account_name"); }); },
       "users.json, record 1: \"account_name\" is missing"},
      {"user field not text",
       [](const DataCopy& copy) { copy.edit("users.json", [](Json& v) { v[0]["phone_number"] = 13800000001; }); },
       "users.json, record 0: \"phone_number\" is not text"},
      {"unknown role", [](const DataCopy& copy) { copy.edit("users.json", [](Json& v) { v[0]["roleType"] = "4"; }); },
       "users.json, record 0: \"roleType\" must be \"2\" or \"3\""},
      {"teacher without id",
       [](const DataCopy& copy) { copy.edit("users.json", [](Json& v) { v[0]["teacher_id"] = nullptr; }); },
       "users.json, record 0: a teacher needs a \"teacher_id\""},
      {"teacher of unknown class",
       [](const DataCopy& copy) { copy.edit("users.json", [](Json& v) { v[0]["class_id"] = "999"; }); },
       "users.json, record 0: \"class_id\" names no class"},
      {"same account twice", [](const DataCopy& copy) { copy.edit("users.json", [](Json& v) { v.push_back(v[0]); }); },
       "users.json, record 2: a second account"},
      {"student of unknown class",
       [](const DataCopy& copy) { copy.edit("students.json", [](Json& v) { v[4]["class_id"] = "999"; }); },
       "students.json, record 4: \"class_id\" names no class"},
      {"notice without receipts",
       [](const DataCopy& copy) { copy.edit("notices.json", [](Json& v) { v[0].erase("receipts"); }); },
       "notices.json, record 0: \"receipts\" is not an array"},
      {"nested 200,000 deep", [](const DataCopy& copy) { copy.write("users.json", std::string(200000, '[')); },
       "users.json: nested deeper than 256 levels"},
      {"a value nested 200,000 deep",
       [](const DataCopy& copy) {
         // The same depth inside a value of an otherwise valid record is also reported by depth.
         copy.write("adverts.json", R"([{"advert_image": "a.jpg", "more": )" + std::string(200000, '[') +
                                        std::string(200000, ']') + "}]");
       },
       "adverts.json: nested deeper than 256 levels"},
      {"receipt id past any count",
       [](const DataCopy& copy) {
         // This is 19 digits, past the 12 the message allows. An error inside receipts names the
         // notice record they belong to, as in "receipts of record 1".
         copy.edit("notices.json", [](Json& v) { v[1]["receipts"][0]["ID"] = "9223372036854775807"; });
       },
       "notices.json (receipts of record 1), record 0: \"ID\" must be a whole number of at most 12 digits"},
      {"receipt id not a number",
       [](const DataCopy& copy) { copy.edit("notices.json", [](Json& v) { v[0]["receipts"][0]["ID"] = "-1"; }); },
       "notices.json (receipts of record 0), record 0: \"ID\" must be a whole number"},
      {"notice id of 13 digits",
       [](const DataCopy& copy) { copy.edit("notices.json", [](Json& v) { v[2]["notice_id"] = "1000000000000"; }); },
       "notices.json, record 2: \"notice_id\" must be a whole number"},
      {"activity id past any count",
       [](const DataCopy& copy) {
         // A 19-digit activity id is refused, and so is the 14-digit album id in the case after
         // it.
         copy.edit("activities-earlier.json", [](Json& v) { v[0]["activity_id"] = "9223372036854775807"; });
       },
       "activities-earlier.json, record 0: \"activity_id\" must be a whole number"},
      {"album id past any count",
       [](const DataCopy& copy) { copy.edit("albums.json", [](Json& v) { v[0]["album_id"] = "99999999999999"; }); },
       "albums.json, record 0: \"album_id\" must be a whole number"},
      {"version without is_compel",
       [](const DataCopy& copy) { copy.edit("versions.json", [](Json& v) { v[0].erase("is_compel"); }); },
       "versions.json, record 0: \"is_compel\" is missing"},
  };
  // Each case gets a fresh copy, so one case's damage never reaches the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DataCopy copy;
    c.breakIt(copy);
    try {
      SampleData::load(copy.path());
      // This is reached only when loading succeeds, which counts as a failure.
      ADD_FAILURE() << "loaded";
    } catch (const SampleDataError& error) {
      // Only a substring is required, so the error may carry more text around the expected
      // message.
      EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
    }
  }
}

}  // namespace
}  // namespace sampleserver
