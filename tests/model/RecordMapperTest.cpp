/*
 * Tests mapRecord and mapRecords, which turn JSON reply objects into model records whose fields
 * are optional strings. A parameterized table fixes how each JSON value type becomes field text:
 * strings as written, null as empty, numbers in plain decimal except at very large or very small
 * magnitudes, booleans as 1 and 0, and objects and arrays as their compact dump. Other tests cover
 * missing and unknown keys, TRuserInfos's whole field table, items and roots of the wrong type,
 * and isCLick never being read from the reply.
 */
#include "model/RecordMapper.h"

#include <gtest/gtest.h>

#include "model/FriendModel.h"
#include "model/TRClass.h"
#include "model/TRStduent.h"
#include "model/TRuserInfos.h"

namespace model {
namespace {

using platform::Json;

struct ValueCase {
  const char* replyJson;  // the value of "class_name" in a reply object
  // std::nullopt would mean the field stays unset; every row here expects some text, the null row
  // included.
  std::optional<std::string> expected;
};

class ReplyValueText : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ReplyValueText, GivesTheFieldItsText) {
  // The case's text is spliced in as raw JSON, giving {"class_id":"7","class_name":<replyJson>},
  // so 1 is a number and "1" a string.
  Json item = Json::parse(std::string(R"({"class_id":"7","class_name":)") + GetParam().replyJson + "}");
  auto record = mapRecord<TRClass>(item);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->class_name, GetParam().expected) << GetParam().replyJson;
  // Confirms that an unusual class_name value does not disturb the neighbouring field.
  EXPECT_EQ(record->class_id, "7");
}

// "2.0" gives "2" and "-0.0" gives "0", so there is no trailing zero and no sign on zero.
// 9007199254740993 is 2^53 + 1 and keeps its last digit, which a trip through a double would round
// to ...992. The two long values are the int64 minimum and the uint64 maximum.
INSTANTIATE_TEST_SUITE_P(
    Values, ReplyValueText,
    ::testing::Values(ValueCase{R"("大一班")", "大一班"}, ValueCase{R"("")", ""}, ValueCase{R"(" 01 ")", " 01 "},
                      ValueCase{"null", ""}, ValueCase{"1", "1"}, ValueCase{"0", "0"}, ValueCase{"-12", "-12"},
                      ValueCase{"1024", "1024"}, ValueCase{"1.5", "1.5"}, ValueCase{"2.0", "2"},
                      ValueCase{"-0.25", "-0.25"}, ValueCase{"0.1", "0.1"}, ValueCase{"1e20", "100000000000000000000"},
                      ValueCase{"1e21", "1e+21"}, ValueCase{"1e-7", "0.0000001"}, ValueCase{"1.5e-8", "1.5e-08"},
                      ValueCase{"-0.0", "0"}, ValueCase{"123456789.123", "123456789.123"},
                      ValueCase{"9007199254740993", "9007199254740993"},
                      ValueCase{"-9223372036854775808", "-9223372036854775808"},
                      ValueCase{"18446744073709551615", "18446744073709551615"}, ValueCase{"true", "1"},
                      ValueCase{"false", "0"}, ValueCase{R"({"a":1,"b":[null]})", R"({"a":1,"b":[null]})"},
                      ValueCase{"[]", "[]"}));

// The class_name under extra is nested and must not count as the top-level key; teacher_name is
// not a TRClass column and is dropped.
TEST(RecordMapper, MissingKeysStayNoneAndUnknownKeysAreIgnored) {
  Json item = {{"class_id", "3"}, {"teacher_name", "王老师"}, {"extra", {{"class_name", "x"}}}};
  auto record = mapRecord<TRClass>(item);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->class_id, "3");
  EXPECT_EQ(record->class_name, std::nullopt);
  EXPECT_EQ(record->kindergarten_id, std::nullopt);
}

TEST(RecordMapper, FillsEveryFieldOfTheSessionRecord) {
  Json item = Json::object();
  // A field named x gets the text "v-x", so a field filled from the wrong key would show another
  // field's text.
  for (const auto& field : TRuserInfos::fields) item[std::string(field.name)] = "v-" + std::string(field.name);
  auto session = mapRecord<TRuserInfos>(item);
  ASSERT_TRUE(session);
  // field.member is a pointer to member, applied to the record with .*.
  for (const auto& field : TRuserInfos::fields) EXPECT_EQ((*session).*field.member, "v-" + std::string(field.name));
  // Pins the table at 29 entries, so adding or dropping a field fails here first.
  EXPECT_EQ(TRuserInfos::fields.size(), 29u);
}

TEST(RecordMapper, AnItemThatIsNotAnObjectMapsToNothing) {
  // An array holding a valid object is still not an object and maps to nothing.
  for (const char* text : {"null", "\"s\"", "3", "[{\"class_id\":\"1\"}]", "true"}) {
    EXPECT_FALSE(mapRecord<TRClass>(Json::parse(text))) << text;
  }
}

TEST(RecordMapper, ListMappingSkipsItemsThatAreNotObjects) {
  // Only the first and last items are objects; the number 1024 becomes "1024" and the missing
  // student_name stays unset.
  Json root = Json::parse(R"([{"student_id":1024,"student_name":"小明"}, null, "x", 5, [], {"student_id":"b7"}])");
  auto students = mapRecords<TRStduent>(root);
  ASSERT_EQ(students.size(), 2u);
  EXPECT_EQ(students[0].student_id, "1024");
  EXPECT_EQ(students[0].student_name, "小明");
  EXPECT_EQ(students[1].student_id, "b7");
  EXPECT_EQ(students[1].student_name, std::nullopt);
}

TEST(RecordMapper, ARootThatIsNotAnArrayGivesNoRecords) {
  // A string whose text is "[]" is still a string, not an array.
  for (const char* text : {"null", "{\"student_id\":\"1\"}", "\"[]\"", "0"}) {
    EXPECT_TRUE(mapRecords<TRStduent>(Json::parse(text)).empty()) << text;
  }
}

TEST(RecordMapper, SelectionMarksStartFalse) {
  // isCLick is true in the row yet comes back false for both record types, while teacher_id is
  // still read for FriendModel.
  Json row = {{"isCLick", true}, {"student_id", "1"}, {"teacher_id", "2"}};
  EXPECT_FALSE(mapRecord<TRStduent>(row)->isCLick);
  EXPECT_FALSE(mapRecord<FriendModel>(row)->isCLick);
  EXPECT_EQ(mapRecord<FriendModel>(row)->teacher_id, "2");
}

}  // namespace
}  // namespace model
