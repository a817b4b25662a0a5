// The rules under the address books: the kinship word of a relation code, the sections
// of a list of names by position, and the parents remembered in the chat-user cache.
#include <gtest/gtest.h>

#include "contacts/ParentCache.h"
#include "contacts/TRAddressDetails.h"
#include "core/TemporaryDirectory.h"
#include "model/AllUserInfo.h"
#include "model/Store.h"
#include "ui/ChineseString.h"

namespace {

TEST(Kinship, FollowsTheRelationCode) {
  struct Case {
    std::optional<std::string> role;
    const char* kinship;
  };
  const Case cases[] = {
      {"1", "爸爸"}, {"2", "妈妈"}, {"3", "爷爷"}, {"4", "奶奶"}, {"5", "外公"}, {"6", "外婆"},
      {"7", "其他"}, {"", "其他"},  {"0", ""},     {"8", ""},     {"-1", ""},   {"abc", ""},
      {"2x", "妈妈"}, {" 6", "外婆"}, {"99999999999999999999", ""}, {std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role.value_or("<no role>"));
    TRAddressDetails parent;
    parent.parent_role = c.role;
    EXPECT_EQ(parent.NickName(), c.kinship);
  }
}

using Sections = std::vector<ChineseString::Section>;

Sections sectionsOf(const std::vector<std::string>& names) { return ChineseString::Sections(names); }

TEST(AddressSections, FileLatinDigitAndEmptyNamesAndKeepEachPosition) {
  // "#" first, then the letters; a Latin-only name keys on itself; digits, mixed names
  // and the empty name go under "#" (Amy王 keys on "###W", 3号 on "#H"); equal names
  // keep their own positions.
  const std::vector<std::string> names = {"张三", "tom", "李四", "3号", "", "王五", "Amy王", "张三"};
  const Sections sections = sectionsOf(names);
  ASSERT_EQ(sections.size(), 5u);
  EXPECT_EQ(sections[0].letter, "#");
  EXPECT_EQ(sections[0].members, (std::vector<std::size_t>{4, 6, 3}));
  EXPECT_EQ(sections[1].letter, "L");
  EXPECT_EQ(sections[1].members, (std::vector<std::size_t>{2}));
  EXPECT_EQ(sections[2].letter, "T");
  EXPECT_EQ(sections[2].members, (std::vector<std::size_t>{1}));
  EXPECT_EQ(sections[3].letter, "W");
  EXPECT_EQ(sections[4].letter, "Z");
  EXPECT_EQ(sections[4].members, (std::vector<std::size_t>{0, 7}));

  // The same letters and names as the list-of-names calls.
  std::vector<std::string> letters;
  for (const auto& s : sections) letters.push_back(s.letter);
  EXPECT_EQ(letters, ChineseString::IndexArray(names));
  const auto byLetter = ChineseString::LetterSortArray(names);
  for (std::size_t s = 0; s < sections.size(); ++s) {
    std::vector<std::string> shown;
    for (std::size_t i : sections[s].members) shown.push_back(names[i]);
    EXPECT_EQ(shown, byLetter[s]);
  }
  EXPECT_TRUE(sectionsOf({}).empty());
}

TRAddressDetails parentRow(const std::string& id, const std::string& name, const std::string& face) {
  TRAddressDetails parent;
  parent.parent_id = id;
  parent.parent_name = name;
  parent.parent_face = face;
  return parent;
}

TEST(ParentCache, UpdatesAStoredParentAndSavesANewOneOnce) {
  platform::TemporaryDirectory documents("contacts-test");
  model::Store store(documents.path());
  AllUserInfo chatUser;
  chatUser.user_id = "70001";
  chatUser.user_name = "聊天缓存";
  store.save(chatUser);
  ChatUsers users(store);

  rememberParents(users, {parentRow("70001", "王建国", "a.jpg"), parentRow("70002", "李秀英", "")});
  rememberParents(users, {parentRow("70001", "王建国", "b.jpg"), parentRow("70002", "李秀英", ""),
                          parentRow("", "无编号", ""), parentRow("1 OR 1=1", "注入", "")});

  const auto rows = store.findAll<AllUserInfo>();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].user_name, "聊天缓存");  // the chat tab's row is not the parent's
  EXPECT_EQ(rows[0].ID, "");
  EXPECT_EQ(rows[1].ID, "70001");
  EXPECT_EQ(rows[1].name, "王建国");
  EXPECT_EQ(rows[1].face_url, "b.jpg");
  EXPECT_EQ(rows[2].ID, "70002");
  EXPECT_EQ(rows[3].ID, "1 OR 1=1");  // an id is a value, never SQL
}

TEST(ParentCache, AnEmptyListWritesNothing) {
  platform::TemporaryDirectory documents("contacts-test");
  model::Store store(documents.path());
  ChatUsers users(store);
  rememberParents(users, {});
  EXPECT_TRUE(store.findAll<AllUserInfo>().empty());
}

}  // namespace
