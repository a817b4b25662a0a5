// The sample server's README against its data: each account its sign-in table gives
// signs in as written, and each colleague it names is in the address book.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "RunningSampleServer.h"

namespace sampleserver {
namespace {

std::string readme() {
  std::ifstream in(std::filesystem::path(POND_SAMPLE_DATA_DIR).parent_path() / "README.md");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The README's text from the heading `from` to the next heading of its level.
std::string section(const std::string& text, const std::string& from) {
  auto start = text.find(from);
  if (start == std::string::npos) return {};
  auto end = text.find("\n## ", start + from.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

using ReadmeAccountsTest = RunningSampleServer;

TEST_F(ReadmeAccountsTest, EveryAccountOfTheSignInTableSignsInWithItsRoleButton) {
  const std::string table = section(readme(), "## Sign in with");
  const std::regex row(R"re(\n\|[^|\n]*\| `(\d{11})`[^|\n]*\| `([^`]+)` \| "(老师|园长)")re");
  int rows = 0;
  for (std::sregex_iterator it(table.begin(), table.end(), row), end; it != end; ++it) {
    ++rows;
    const std::string phone = (*it)[1], password = (*it)[2], role = (*it)[3] == "老师" ? "2" : "3";
    EXPECT_EQ(signInCode(phone, password, role), 1) << phone << " as " << (*it)[3];
  }
  EXPECT_EQ(rows, 2) << table;
}

TEST_F(ReadmeAccountsTest, TheColleaguesItNamesAreTheAddressBooksStaff) {
  const std::string table = section(readme(), "## Sign in with");
  const Json staff = get("Messaging_getTeacherList.do", {}, sessionOf(kTeacherPhone, "2"));
  ASSERT_TRUE(staff.contains("root")) << staff.dump();
  int named = 0;
  for (const auto& teacher : staff["root"]) {
    const std::string name = teacher.value("teacher_name", "");
    if (name == "林晓雯") continue;  // the signed-in teacher, in the table's first row
    ++named;
    EXPECT_NE(table.find(name), std::string::npos) << name << " is missing from:\n" << table;
  }
  EXPECT_EQ(named, 5);
  EXPECT_EQ(table.find("13800000003"), std::string::npos) << "no such account";
}

}  // namespace
}  // namespace sampleserver
