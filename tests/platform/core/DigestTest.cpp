/*
 * Checks md5Hex, sha1Hex and sha256Hex against fixed digests of short inputs, written as lowercase
 * hexadecimal text.
 */
#include "core/Digest.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Digest, KnownAnswers) {
  EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace platform
