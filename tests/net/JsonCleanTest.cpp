#include "net/json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Json;

TEST(JsonCleanTest, NullsBecomeEmptyTextAtAnyDepthAndNothingElseChanges) {
  Json reply = Json::parse(R"({"z":null,"a":[null,1,2.5,true,"x",{"b":null,"c":[[null]]}],"n":{}})");
  Json cleaned = json::changeType(reply);
  EXPECT_EQ(cleaned.dump(), R"({"z":"","a":["",1,2.5,true,"x",{"b":"","c":[[""]]}],"n":{}})");
  EXPECT_EQ(json::changeType(nullptr), Json(""));
  EXPECT_EQ(json::changeType(7), Json(7));
}

// Walks down the first element of nested arrays without recursion.
const Json& innermost(const Json& value) {
  const Json* item = &value;
  while (item->is_array() && !item->empty()) item = &item->front();
  return *item;
}

// The envelope refuses replies this deep, but the cleaning alone must not depend on it.
TEST(JsonCleanTest, DeepNestingIsCleanedWithoutRecursion) {
  constexpr int kDepth = 200000;
  Json deep = Json::parse(std::string(kDepth, '[') + "null" + std::string(kDepth, ']'));
  json::changeTypeInPlace(deep);
  EXPECT_EQ(innermost(deep), Json(""));
}

}  // namespace
