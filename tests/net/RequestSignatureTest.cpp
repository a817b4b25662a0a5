/*
 * Tests the request signature helpers. signatureFor returns 32 hex digest characters, then the
 * letters, then the time. The alphabet must be an ordering of the 26 lowercase letters. Each draw
 * gives kSignatureLetterCount letters taken from that alphabet.
 */
#include "net/RequestSignature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace net {
namespace {

TEST(RequestSignatureTest, DigestIsTheMD5OfTheTimePlusTheLetterCodes) {
  // 1797062400000 + 7 × 'q' (113) = 1797062400791
  EXPECT_EQ(signatureFor("qqqqqqq", 1797062400000), "239c8f8892df4777bd977a09badfe4e8qqqqqqq1797062400000");
  // 97 + 98 + 99 + 100 + 120 + 121 + 122 = 757
  EXPECT_EQ(signatureFor("abcdxyz", 1797062400000), "c4fbac276fd7245b25df2dbf71767970abcdxyz1797062400000");
}

TEST(RequestSignatureTest, AlphabetIsAnOrderOfTheTwentySixLetters) {
  std::string sorted(kSignatureAlphabet);
  // Sorting turns any ordering back into plain a to z, so a repeated or missing letter shows up as
  // a mismatch.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, "abcdefghijklmnopqrstuvwxyz");
}

TEST(RequestSignatureTest, LettersComeFromTheAlphabetAndAreDrawnAnew) {
  std::string first = drawSignatureLetters();
  std::string second = drawSignatureLetters();
  ASSERT_EQ(first.size(), kSignatureLetterCount);
  for (char c : first + second) EXPECT_NE(kSignatureAlphabet.find(c), std::string_view::npos) << c;
  // Equal by chance once in 26^7.
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace net
