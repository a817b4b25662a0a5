// User defaults: kept in the documents folder across a restart, each kind read back,
// and a write cut short leaving the old file whole.
#include "controllers/UserDefaults.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "core/TemporaryDirectory.h"
#include "testing/Driver.h"
#include "views/Label.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, since the
// stream yields nothing.
std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted names of the entries directly in the folder, so any leftover file beside the defaults
// file shows up in the comparison.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// At each launch counts the launches in the defaults and shows the count and the class
// remembered last.
class CountingApp : public ApplicationDelegate {
 public:
  bool didFinishLaunching() override {
    auto& defaults = UserDefaults::standard();
    // A missing key reads as 0, so the first launch counts 1.
    auto launches = defaults.integerForKey("launches") + 1;
    defaults.setInteger(launches, "launches");
    auto screen = std::make_shared<ViewController>();
    auto count = std::make_shared<Label>(Rect{20, 80, 300, 20});
    count->setText("第" + std::to_string(launches) + "次打开");
    screen->view()->addSubview(count);
    auto last = std::make_shared<Label>(Rect{20, 110, 300, 20});
    // A missing string key gives nullopt, shown here by the fallback text.
    last->setText("上次: " + defaults.stringForKey("lastClass").value_or("无"));
    screen->view()->addSubview(last);
    window_ = std::make_shared<Window>();
    window_->setRootViewController(screen);
    window_->makeKeyAndVisible();
    return true;
  }

 private:
  // Held in a member so the window outlives didFinishLaunching.
  std::shared_ptr<Window> window_;
};

TEST(UserDefaultsTest, WhatTheAppSetsIsThereAfterARestart) {
  Driver driver{DriverOptions{{375, 667}, false}};
  auto makeApp = [] { return std::make_shared<CountingApp>(); };
  ASSERT_TRUE(driver.launch(makeApp));
  EXPECT_THAT(driver.texts(), ElementsAre("第1次打开", "上次: 无"));
  UserDefaults::standard().setString("二班", "lastClass");
  // The data includes a zero byte and high bytes, to check that raw bytes survive the file round
  // trip.
  UserDefaults::standard().setData({0, 1, 254, 255}, "token");

  ASSERT_TRUE(driver.relaunch(makeApp));
  EXPECT_THAT(driver.texts(), ElementsAre("第2次打开", "上次: 二班"));
  EXPECT_EQ(UserDefaults::standard().dataForKey("token"), (DefaultsData{0, 1, 254, 255}));

  const fs::path file = driver.documentsPath() / UserDefaults::kFileName;
  // Exact equality: no group or other permission bits may be set on the defaults file.
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_THAT(namesIn(driver.documentsPath()), ElementsAre(UserDefaults::kFileName)) << "no file left beside it";
}

TEST(UserDefaultsTest, EachKindReadsBackAndReadsAsTheOtherKinds) {
  // One stored value and how it reads back as each of the other kinds.
  struct Case {
    DefaultsValue stored;
    std::optional<std::string> asString;
    std::int64_t asInteger;
    bool asBool;
  };
  // Strings read as integers by their leading number ("YES" gives 0), and as true unless "0" or
  // empty. Integers and booleans read as decimal text, with true as "1". 1 << 40 checks that 64
  // bits survive. Data has no string form and reads as 0 and false.
  const Case cases[] = {
      {std::string("42 班"), "42 班", 42, true},
      {std::string("YES"), "YES", 0, true},
      {std::string("true"), "true", 0, true},
      {std::string("0"), "0", 0, false},
      {std::string(""), "", 0, false},
      {std::int64_t{-7}, "-7", -7, true},
      {std::int64_t{0}, "0", 0, false},
      {std::int64_t{1} << 40, "1099511627776", std::int64_t{1} << 40, true},
      {true, "1", 1, true},
      {false, "0", 0, false},
      {DefaultsData{1, 2}, std::nullopt, 0, false},
  };
  TemporaryDirectory home("pondlet-defaults");
  const fs::path file = home.path() / UserDefaults::kFileName;
  {
    // Scoped so this instance is gone before the reread; no synchronize is called, so every set
    // must reach the file by then.
    UserDefaults defaults(file);
    for (std::size_t i = 0; i < std::size(cases); ++i) defaults.setObject(cases[i].stored, "k" + std::to_string(i));
  }
  UserDefaults reread(file);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::string key = "k" + std::to_string(i);
    SCOPED_TRACE(key);
    EXPECT_EQ(reread.objectForKey(key), c.stored) << "the same kind comes back";
    EXPECT_EQ(reread.stringForKey(key), c.asString);
    EXPECT_EQ(reread.integerForKey(key), c.asInteger);
    EXPECT_EQ(reread.boolForKey(key), c.asBool);
  }
  // A missing key gives nullopt, 0 and false for the three kinds of read.
  EXPECT_EQ(reread.objectForKey("missing"), std::nullopt);
  EXPECT_EQ(reread.integerForKey("missing"), 0);
  EXPECT_FALSE(reread.boolForKey("missing"));

  reread.removeObjectForKey("k0");
  // A fresh instance on the same file shows that the removal was written, not only dropped in
  // memory.
  EXPECT_EQ(UserDefaults(file).objectForKey("k0"), std::nullopt) << "a removal is kept too";
}

// While one lives, no file of this process may grow past `bytes`: a write beyond it
// fails part-way, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // The current limits are saved so the destructor can put them back.
    getrlimit(RLIMIT_FSIZE, &saved_);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process; the previous handler is kept to restore.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered; the hard limit stays as it was, so restoring the old soft
    // limit later is allowed.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // Not copyable: a copy would restore the limit and the handler a second time.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(UserDefaultsTest, AWriteCutShortLeavesTheOldFileWholeAndSynchronizeWritesItLater) {
  TemporaryDirectory home("pondlet-defaults");
  const fs::path file = home.path() / UserDefaults::kFileName;
  UserDefaults defaults(file);
  defaults.setString("13800000001", "phone");
  ASSERT_TRUE(defaults.synchronize());
  const std::string before = contentOf(file);
  {
    // The limit allows only 16 bytes beyond the current file, far short of the 4096-byte note, so
    // writing the new file stops part-way.
    FileSizeLimit limit(before.size() + 16);
    defaults.setString(std::string(4096, 'x'), "note");
    EXPECT_FALSE(defaults.synchronize()) << "the file could not take the note";
  }
  // The old file is unchanged byte for byte after the failed write.
  EXPECT_EQ(contentOf(file), before);
  EXPECT_THAT(namesIn(home.path()), ElementsAre(UserDefaults::kFileName)) << "the cut-short file is removed";
  EXPECT_EQ(UserDefaults(file).objectForKey("note"), std::nullopt);
  EXPECT_EQ(defaults.stringForKey("note"), std::string(4096, 'x')) << "still set in memory";

  // With the limit gone, the same in-memory values now write in full.
  EXPECT_TRUE(defaults.synchronize());
  UserDefaults restarted(file);
  EXPECT_EQ(restarted.stringForKey("phone"), "13800000001");
  EXPECT_EQ(restarted.stringForKey("note"), std::string(4096, 'x'));
}

TEST(UserDefaultsTest, WhatIsNoWholeDefaultsFileIsNotTakenForDefaults) {
  TemporaryDirectory home("pondlet-defaults");
  const fs::path file = home.path() / UserDefaults::kFileName;
  UserDefaults(file).setString("老师", "role");
  const std::string whole = contentOf(file);
  // A process killed while writing leaves its half-written new file beside the old one.
  std::ofstream(file.string() + ".Xk3q9Z") << whole.substr(0, whole.size() / 2);
  EXPECT_EQ(UserDefaults(file).stringForKey("role"), "老师");

  // Each case is no complete defaults file: text cut off mid-string, an array, an empty file, or
  // an object holding a fractional number.
  for (const char* damaged : {"{\"role\": \"老", "[1, 2]", "", "{\"role\": 1.5, \"ok\": \"是\"}"}) {
    SCOPED_TRACE(damaged);
    std::ofstream(file, std::ios::trunc) << damaged;
    UserDefaults defaults(file);
    EXPECT_EQ(defaults.objectForKey("role"), std::nullopt);
    defaults.setBool(true, "again");
    // A second instance reads the file while the first is alive, so setBool must have written it,
    // replacing the damaged content.
    EXPECT_TRUE(UserDefaults(file).boolForKey("again")) << "the next change replaces the damaged file";
  }
}

}  // namespace
}  // namespace platform::testing
