// The sample server over a folder of its own: what one run changes, the next one
// finds; a new folder starts as the sample kindergarten.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SampleData.h"
#include "SampleService.h"
#include "core/TemporaryDirectory.h"

namespace sampleserver {
namespace {

// The upload's bytes are compared exactly with what the second server hands back, so they are kept
// in a std::string as written.
const std::string kJpeg = "\xFF\xD8\xFF\xE0 a picture";

// Reads the whole file in binary mode so a comparison sees every byte; a file that cannot be
// opened reads as an empty string, because the failed stream yields no characters.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KeptStateTest : public ::testing::Test {
 protected:
  // A server over the folder, as the process would start it with --data.
  std::unique_ptr<SampleService> start() {
    // Each call builds a new service over the same "state" subfolder, so a second call sees what
    // an earlier one kept; the sample directory supplies any file that the folder lacks.
    return std::make_unique<SampleService>(SampleData::keep(folder.path() / "state", POND_SAMPLE_DATA_DIR));
  }
  static Reply signIn(SampleService& service, const std::string& phone, const std::string& password) {
    return service.call("Safe_userLogin.do", {{"phone_number", phone}, {"login_password", password}, {"roleType", "2"}},
                        std::nullopt);
  }
  static std::string sessionOf(const Reply& reply) {
    // Gives an empty string when the reply has no root or an empty root, so a refused sign-in
    // shows up as an empty session and never as an out-of-range read.
    return reply.root && !reply.root->empty() ? (*reply.root)[0].value("sessionId", "") : "";
  }

  // Each test gets its own folder, so kept state never passes from one test to another.
  platform::TemporaryDirectory folder{"pondlet-kept-state"};
};

TEST_F(KeptStateTest, APhonePasswordNicknameAndPictureChangedInOneRunAreThereInTheNext) {
  // Declared outside the first run's braces so the uri outlives that server and can be looked up
  // in the second run.
  std::string picture;
  {
    // The braces destroy this server before the next one starts, so the second server can only
    // know what was written to the folder.
    auto server = start();
    const std::string session = sessionOf(signIn(*server, "13800000001", "123456"));
    ASSERT_FALSE(session.empty());
    EXPECT_EQ(
        server->call("Safe_modPass.do", {{"old_password", "123456"}, {"new_password", "654321"}}, session).resultCode,
        1);
    EXPECT_EQ(server->call("Safe_modPhoneNumber.do", {{"smsCaptcha", "1234"}, {"phone_number", "13900000009"}}, session)
                  .resultCode,
              1);
    EXPECT_EQ(server->call("Safe_modUserInfo.do", {{"teacher_nickname", "xiaolin"}}, session).resultCode, 1);
    const Reply upload = server->upload({kJpeg}, session);
    ASSERT_EQ(upload.resultCode, 1);
    // The uri is the key under which the second server is later asked for the stored bytes.
    picture = (*upload.root)[0].value("uri", "");
  }

  auto server = start();
  // resultCode 0 marks a refused sign-in and 1 a successful one, as the asserts around it show.
  EXPECT_EQ(signIn(*server, "13800000001", "123456").resultCode, 0) << "the old number and password are gone";
  // The new number with the old password is refused too, which shows the password change was kept
  // and not only the number.
  EXPECT_EQ(signIn(*server, "13900000009", "123456").resultCode, 0);
  const Reply again = signIn(*server, "13900000009", "654321");
  ASSERT_EQ(again.resultCode, 1) << again.message;
  EXPECT_EQ((*again.root)[0].value("teacher_nickname", ""), "xiaolin");
  const auto stored = server->uploadedPicture(picture);
  ASSERT_TRUE(stored) << picture;
  EXPECT_EQ(stored->bytes, kJpeg);
  EXPECT_TRUE(sessionOf(again) != "") << "the sign-in opens a session";

  // Any name containing ".part" counts as a leftover temporary file; only the top level of the
  // state folder is checked.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "state")) {
    EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << "no temporary file is left: " << entry.path();
  }
}

TEST_F(KeptStateTest, ANewFolderStartsAsTheSampleAndAFileItLacksIsTakenFromTheSample) {
  // Loaded straight from the sample directory with no folder, as the reference that the kept files
  // must equal.
  const SampleData sample = SampleData::load(POND_SAMPLE_DATA_DIR);
  {
    auto server = start();
    for (const auto& [file, text] : sample.fileTexts()) {
      // Each kept file must equal the sample's text byte for byte, not merely load to the same
      // data.
      EXPECT_EQ(fileText(folder.path() / "state" / file), text) << file << " is written at the start";
    }
    EXPECT_EQ(signIn(*server, "13800000002", "123456").resultCode, 0) << "a teacher's sign-in with a director's number";
  }
  // One file goes missing and another is broken before the next start, so the test can show that
  // the broken file stops the start before the missing one is filled in.
  std::filesystem::remove(folder.path() / "state" / "labels.json");
  std::ofstream(folder.path() / "state" / "classes.json") << "[]";  // a hand edit that breaks the data
  EXPECT_THROW(start(), SampleDataError) << "a kept file that does not load is reported, not replaced";
  EXPECT_EQ(fileText(folder.path() / "state" / "classes.json"), "[]");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "state" / "labels.json")) << "nothing is written then";

  std::filesystem::remove(folder.path() / "state" / "classes.json");
  const SampleData kept = SampleData::keep(folder.path() / "state", POND_SAMPLE_DATA_DIR);
  EXPECT_EQ(kept.labels, sample.labels);
  // Index 3 of fileTexts() is taken to be labels.json, so this check depends on the order in which
  // fileTexts() lists the files.
  EXPECT_EQ(fileText(folder.path() / "state" / "labels.json"), sample.fileTexts()[3].second);
  // keptIn names the folder the data is kept in; load leaves it empty, as the memory test checks.
  EXPECT_EQ(kept.keptIn, folder.path() / "state");
}

TEST_F(KeptStateTest, TheFoldersItMakesAreTheOwnersAloneWhateverTheUmask) {
  // With umask 0 nothing is masked, so owner-only permissions can only come from modes that keep
  // sets itself; the old mask is restored right after the call.
  const mode_t before = ::umask(0);
  // Neither "new" nor "state" exists yet, so keep has to create both levels of folders.
  const auto kept = [&] { return SampleData::keep(folder.path() / "new" / "state", POND_SAMPLE_DATA_DIR); };
  EXPECT_NO_THROW(kept());
  ::umask(before);
  const auto modeOf = [](const std::filesystem::path& path) {
    // perms::mask keeps only the permission bits of the status.
    return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
  };
  EXPECT_EQ(modeOf(folder.path() / "new"), std::filesystem::perms::owner_all);
  EXPECT_EQ(modeOf(folder.path() / "new" / "state"), std::filesystem::perms::owner_all);
  // The data files get read and write for the owner only, without an execute bit.
  EXPECT_EQ(modeOf(folder.path() / "new" / "state" / "users.json"),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(MemoryStateTest, WithoutAFolderNothingIsWritten) {
  const SampleData data = SampleData::load(POND_SAMPLE_DATA_DIR);
  EXPECT_FALSE(data.keptIn);
  // The service gets a copy, so data is still there for the comparison at the end.
  SampleService service{SampleData(data)};
  const Reply reply =
      service.call("Safe_userLogin.do",
                   {{"phone_number", "13800000001"}, {"login_password", "123456"}, {"roleType", "2"}}, std::nullopt);
  EXPECT_EQ(reply.resultCode, 1);
  // Reloading the sample after a successful sign-in shows that nothing was written back into the
  // sample directory.
  EXPECT_EQ(SampleData::load(POND_SAMPLE_DATA_DIR).users, data.users) << "the sample files stay as shipped";
}

}  // namespace
}  // namespace sampleserver
