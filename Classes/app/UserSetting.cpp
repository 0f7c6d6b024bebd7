/*
 * Keeps one user's settings in a dictionary of strings that load() fills from a plist and save()
 * changes and writes back. Callers build a key with getKey(), then read or save under it. The user
 * id is not remembered, so save() must get the same id as load(), or one user's settings land in
 * another's file.
 */
#include "app/UserSetting.h"


#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"
#include "engine/String.h"

using namespace engine;

namespace {
// Indexed by UserSettingKind, so the order must match the enum. The null slots belong to kinds
// that getKey() handles in its own cases before it reaches the table; building a string from null
// would be undefined.
const char* const kFixedKeys[] = {
    nullptr,                   // number: the argument itself
    "manualsetting",           nullptr, nullptr,  // talks take the map id
    "changepos_tutorial",      "lose_tutorial",      "melee_dps_tutorial", "speed_monster_tutorial",
    "heal_class_tutorial",     "anispeed_normal",    "anispeed_manual",    "anispeed_pvp",
    "auto_battle",             "useautoupgrade",     "useaniacc",          "useautoembattle",
    "eliteMode_guide",         "challengeMode_guide", "battle_legend_animation", "maxituan_tutorial",
};
}  // namespace

UserSetting::~UserSetting() { safeRelease(m_values); }

std::string UserSetting::getKey(int kind, int arg) {
  switch (kind) {
    case kUserSettingNumber:
      return std::to_string(arg);
    case kUserSettingBattleTalk:
      return "bttalk_" + std::to_string(arg);
    case kUserSettingBattleWinTalk:
      return "btwintalk_" + std::to_string(arg);
    default:
      // Kinds run up to 19; a new last kind needs a table entry and a change to this bound.
      if (kind < 0 || kind > kUserSettingMaxituanTutorial) return "";
      return kFixedKeys[kind];
  }
}

std::string UserSetting::getPath() { return FileUtils::getInstance()->getWritablePath() + "user_setting/"; }

void UserSetting::load(int userId) {
  safeRelease(m_values);
  FileUtils::Bytes data;
  const std::string file = getPath() + std::to_string(userId);
  if (FileUtils::getInstance()->getFileData(file, data) && !data.empty()) {
    m_values = PlistReader::newDictionaryFromBuffer(data.data(), data.size());
  }
  // A missing, empty or unreadable file ends in an empty dictionary, so getters return their
  // defaults and isLoaded() is true.
  if (!m_values) m_values = new Dictionary;
}

int UserSetting::getValue(const std::string& key, int defaultValue) const {
  if (!m_values) return defaultValue;
  auto* text = dynamic_cast<String*>(m_values->objectForKey(key));
  return text ? text->intValue() : defaultValue;
}

std::string UserSetting::getValueStr(const std::string& key, const std::string& defaultText) const {
  if (!m_values) return defaultText;
  auto* text = dynamic_cast<String*>(m_values->objectForKey(key));
  return text ? text->getString() : defaultText;
}

bool UserSetting::save(int value, const std::string& key, int userId) {
  if (!m_values || getValue(key, 0) == value) return true;
  // Numbers are stored as text, 3 as "3", because getValue() accepts only String objects.
  m_values->setObject(String::create(std::to_string(value)), key);
  return write(userId);
}

bool UserSetting::save(const std::string& value, const std::string& key, int userId) {
  if (!m_values || getValueStr(key, "") == value) return true;
  m_values->setObject(String::create(value), key);
  return write(userId);
}

// Clears memory only. The file keeps its content until the next write replaces it.
void UserSetting::reset() {
  if (m_values) m_values->removeAllObjects();
}

bool UserSetting::write(int userId) const {
  // Written whole through a temporary file and a rename.
  const std::string file = getPath() + std::to_string(userId);
  if (!PlistWriter::writeToFile(m_values, file)) {
    engine::logTag("UserSetting", "could not write %s: the stored settings keep their last content",
                   file.c_str());
    return false;
  }
  return true;
}
