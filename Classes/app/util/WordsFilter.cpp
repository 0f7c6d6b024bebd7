#include "app/util/WordsFilter.h"

#include "app/util/StringUtil.h"
// Generated at configure time from assets/words/banned.txt (assets/loc.cmake):
// defines kBannedWordsText, the list's bytes.
#include "BannedWords.inc"

namespace {
std::vector<std::string> parseList() {
  std::vector<std::string> words;
  for (std::string line : StringUtil::getStrArrayFromStrSeparatedByStr(kBannedWordsText, "\n")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines and comments keep the list readable; neither is a word.
    if (line.empty() || line[0] == '#') continue;
    words.push_back(line);
  }
  return words;
}
}  // namespace

const std::vector<std::string>& WordsFilter::words() {
  static const std::vector<std::string> list = parseList();
  return list;
}

std::string WordsFilter::filter(const std::string& text) { return filter(text, words()); }

std::string WordsFilter::filter(const std::string& text, const std::vector<std::string>& list) {
  std::string out = text;
  for (const std::string& word : list) out = StringUtil::replace(out, word, "**");
  return out;
}
