/*
 * Checks that TRStduent::copy carries over the fields set here, isCLick included, but leaves
 * gps_id unset in the copy without clearing it in the original.
 */
#include <gtest/gtest.h>

#include "model/TRStduent.h"

namespace {

TEST(TRStduentCopy, KeepsEverythingButTheWatch) {
  TRStduent student;
  student.student_id = "42";
  student.student_name = "小红";
  student.status = "2";
  student.gps_id = "7";
  student.isCLick = true;

  TRStduent copy = student.copy();
  EXPECT_EQ(copy.student_id, "42");
  EXPECT_EQ(copy.student_name, "小红");
  EXPECT_EQ(copy.status, "2");
  EXPECT_TRUE(copy.isCLick);
  EXPECT_EQ(copy.gps_id, std::nullopt);
  EXPECT_EQ(student.gps_id, "7");
}

}  // namespace
