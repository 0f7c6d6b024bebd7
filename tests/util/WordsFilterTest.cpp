// Banned words:
// - the shipped list holds words only (no comments, blanks or line ends)
// - every occurrence of a word becomes "**" whatever its length
// - words apply in list order: a replacement can complete a later word, never an earlier one
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/util/WordsFilter.h"

TEST(WordsFilter, ShippedListHoldsWordsOnly) {
  const std::vector<std::string>& words = WordsFilter::words();
  ASSERT_FALSE(words.empty());
  for (const std::string& w : words) {
    EXPECT_FALSE(w.empty());
    EXPECT_NE(w[0], '#') << w;
    EXPECT_EQ(w.find_first_of("\r\n"), std::string::npos) << w;
  }
}

TEST(WordsFilter, MasksEveryOccurrence) {
  const std::string word = WordsFilter::words().front();
  struct {
    std::string text, expected;
  } cases[] = {
      {"", ""},
      {"干净的句子", "干净的句子"},
      {word, "**"},
      {"a" + word + "b" + word, "a**b**"},
      {word + word, "****"},
  };
  for (auto& c : cases) EXPECT_EQ(WordsFilter::filter(c.text), c.expected) << c.text;
}

TEST(WordsFilter, ListOrderDecides) {
  EXPECT_EQ(WordsFilter::filter("abc", {"ab", "**c"}), "**");
  EXPECT_EQ(WordsFilter::filter("abc", {"**c", "ab"}), "**c");
  EXPECT_EQ(WordsFilter::filter("abc", {"", "b"}), "a**c") << "an empty word changes nothing";
  EXPECT_EQ(WordsFilter::filter("a longer phrase here", {"longer phrase"}), "a ** here");
}
