/*
 * Looks up texts by key in a table read from a scrambled property list. reloadData replaces the
 * table through setTable, even with null when loading fails, and from then on getDataByKey answers
 * with the key itself. Callers that must tell a missing text apart use findDataByKey or hasKey.
 */
#include "app/util/LocalizationUtil.h"

#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/String.h"

LocalizationUtil* LocalizationUtil::getInstance() {
  static LocalizationUtil* instance = new LocalizationUtil;
  return instance;
}

void LocalizationUtil::setTable(engine::Dictionary* table) {
  // Retaining first keeps the table alive even when the same one is set again.
  if (table) table->retain();
  // Texts of the old table may still be on their way to a label this frame;
  // the pool drops it at the frame's end instead of now.
  if (m_table) m_table->autorelease();
  m_table = table;
}

bool LocalizationUtil::reloadData() {
  engine::FileUtils::Bytes bytes;
  engine::Dictionary* table = nullptr;
  if (engine::FileUtils::getInstance()->getDescrambledFileData(kFileName, bytes)) {
    table = engine::PlistReader::newDictionaryFromBuffer(bytes.data(), bytes.size());
    if (!table) engine::log("LocalizationUtil: %s is damaged; keys stand for their texts", kFileName);
  } else {
    engine::log("LocalizationUtil: %s not found; keys stand for their texts", kFileName);
  }
  setTable(table);
  // setTable has taken its own reference, so the one from creation is dropped.
  if (table) table->release();
  return table != nullptr;
}

const char* LocalizationUtil::getDataByKey(const std::string& key) {
  if (m_table) {
    if (auto* text = dynamic_cast<engine::String*>(m_table->objectForKey(key))) return text->getCString();
  }
  // The set keeps its own copy of the key, so the returned pointer outlives the caller's string; a
  // repeated miss finds the same copy.
  return m_missingKeys.insert(key).first->c_str();
}

const char* LocalizationUtil::findDataByKey(std::string_view key) const {
  if (!m_table) return nullptr;
  // An entry that is not a String counts as missing.
  auto* text = dynamic_cast<engine::String*>(m_table->objectForKey(key));
  return text ? text->getCString() : nullptr;
}

bool LocalizationUtil::hasKey(const std::string& key) const {
  return m_table && dynamic_cast<engine::String*>(m_table->objectForKey(key)) != nullptr;
}

std::string LocalizationUtil::getDataByKeyAndReplacePattern(const std::string& key, const std::string& pattern,
                                                            const std::string& replacement) {
  return StringUtil::replace(getDataByKey(key), pattern, replacement);
}

size_t LocalizationUtil::count() const { return m_table ? m_table->count() : 0; }
