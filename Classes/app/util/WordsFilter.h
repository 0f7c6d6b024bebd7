// WordsFilter: masks banned words in texts players send (chat lines,
// nicknames). The word list is built into the library from
// assets/words/banned.txt.
#pragma once
#include <string>
#include <vector>

class WordsFilter {
 public:
  // Every occurrence of each word, in list order, becomes "**" whatever its
  // length; a replacement may form a match for a later word, never an earlier.
  static std::string filter(const std::string& text);
  // The same over a given list (the shipped list is words()).
  static std::string filter(const std::string& text, const std::vector<std::string>& list);
  static const std::vector<std::string>& words();
};
