// The recipient lists as rules: sections by initial in reply order, marks, and the
// choice's joined texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classnews/RecipientSections.h"

namespace {

// This builds a student row with the given id and an optional name.
TRStduent student(const std::string& id, std::optional<std::string> name) {
  TRStduent s;
  s.student_id = id;
  s.student_name = std::move(name);
  return s;
}

// This lists the ids of each section in order. It dereferences student_id, which every row made by
// student() has.
std::vector<std::vector<std::string>> idsOf(const RecipientSections<TRStduent>& list) {
  std::vector<std::vector<std::string>> ids;
  for (const auto& section : list.nameArray) {
    ids.emplace_back();
    for (const auto& s : section) ids.back().push_back(*s.student_id);
  }
  return ids;
}

// The sections come out as #, T, W. "tom" lands under T, both 王芳 rows and 吴雪 land under W in reply
// order, and "A1", the absent name and the empty name all land under #.
TEST(RecipientSections, EveryRowLandsOnceInItsInitialsSectionInReplyOrder) {
  const auto list = sectionsByInitial<TRStduent>({student("1", "王芳"), student("2", "A1"), student("3", std::nullopt),
                                                  student("4", "王芳"), student("5", "吴雪"), student("6", "tom"),
                                                  student("7", "")});
  EXPECT_EQ(list.indexArray, (std::vector<std::string>{"#", "T", "W"}));
  EXPECT_EQ(idsOf(list), (std::vector<std::vector<std::string>>{{"2", "3", "7"}, {"6"}, {"1", "4", "5"}}))
      << "a name with no letter, and a missing or empty one, go under #; the same name twice is two rows";
}

// flip returns false for a section or row past the end and for a negative index. Section 1 is W
// here, so {1, 0} is 王芳. chooseAll afterwards leaves every row ticked, including the one flipped
// before.
TEST(RecipientSections, MarksFlipOnlyOnRowsThatExistAndChooseAllNeverUnticks) {
  auto list = sectionsByInitial<TRStduent>({student("1", "王芳"), student("2", "李想")});
  EXPECT_FALSE(list.flip({5, 0}));
  EXPECT_FALSE(list.flip({0, 1}));
  EXPECT_FALSE(list.flip({-1, 0}));
  EXPECT_EQ(list.flip({1, 0}), true);
  list.chooseAll();
  EXPECT_TRUE(list.nameArray[0][0].isCLick);
  EXPECT_TRUE(list.nameArray[1][0].isCLick);
}

// With nothing ticked, addChosen leaves an empty choice. After chooseAll the L section (李,想, id 2)
// comes before W (王芳, id 1), and the second list adds Tom, giving "2,1,3". Each row adds the
// passed role type "3", and the comma inside 李,想 is not escaped.
TEST(RecipientSections, TheChoiceJoinsIdsNamesAndRoleTypesWithoutEscaping) {
  auto first = sectionsByInitial<TRStduent>({student("1", "王芳"), student("2", "李,想")});
  auto second = sectionsByInitial<TRStduent>({student("3", "Tom")});
  RecipientChoice none;
  first.addChosen(none, "3");
  EXPECT_EQ(none.ids, "");
  EXPECT_EQ(none.count, 0);

  first.chooseAll();
  second.chooseAll();
  RecipientChoice choice;
  first.addChosen(choice, "3");
  second.addChosen(choice, "3");
  EXPECT_EQ(choice.ids, "2,1,3");
  EXPECT_EQ(choice.names, "李,想,王芳,Tom") << "a comma in a name goes in as it is";
  EXPECT_EQ(choice.roleTypes, "3,3,3");
  EXPECT_EQ(choice.count, 3);
}

}  // namespace
