// LocalizationUtil: the text table. Every text the player sees is a key
// looked up here; a key without a text stands for itself.
#pragma once
#include <string>
#include <string_view>
#include <unordered_set>

#include "app/util/StringUtil.h"

namespace engine {
class Dictionary;
}

class LocalizationUtil {
 public:
  static constexpr const char* kFileName = "loc/zh-Hans.plist";

  static LocalizationUtil* getInstance();

  // Replaces the table with the one in kFileName (descrambled, then parsed);
  // a missing or damaged file leaves an empty table. True when a table loaded.
  bool reloadData();
  // Replaces the table directly (a null one empties it).
  void setTable(engine::Dictionary* table);

  // Never null. A key's text stays valid until the end of the frame in which
  // the next reload happens; the text of a missing key (the key itself) is
  // kept for the life of the process.
  const char* getDataByKey(const std::string& key);
  bool hasKey(const std::string& key) const;
  // The key's text, or null when it has none; unlike getDataByKey nothing is kept for a missing key.
  const char* findDataByKey(std::string_view key) const;
  std::string getDataByKeyAndReplacePattern(const std::string& key, const std::string& pattern,
                                            const std::string& replacement);
  // The key's text used as a checked format (StringUtil::formatChecked); a
  // text whose conversions do not match the arguments gives an empty result.
  template <class... A>
  std::string getFormattedDataByKey(const std::string& key, const A&... args) {
    return StringUtil::format(getDataByKey(key), args...);
  }

  size_t count() const;

 private:
  LocalizationUtil() = default;

  engine::Dictionary* m_table = nullptr;
  // Node-based, so the characters of an entry never move once handed out.
  std::unordered_set<std::string> m_missingKeys;
};
