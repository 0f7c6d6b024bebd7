/*
 * Loads questscore.dat and serves its reward steps by position. Rows go from parse into the base
 * class, and loadDBFromLocal lists them in file order without sorting by score.
 */
#include "data/config/QuestScoreConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

QuestScoreConfig::QuestScoreConfig() = default;

QuestScoreConfig::~QuestScoreConfig() { QuestScoreConfig::reset(); }

void QuestScoreConfig::reset() {
  m_list.clear();
  DataBaseReader::reset();
}

void QuestScoreConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 3, "questscore.dat", [this](TableCursor& c) {
    auto* dat = newRow<QuestScoreDat>();
    dat->setScore(c.nextInt());
    dat->setRewardId(c.nextInt());
    dat->setRewardCount(c.nextInt());
    keepRow(dat, c);
  });
}

void QuestScoreConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<QuestScoreDat*>(base);
    // Appends, so a second load without reset would list each row twice.
    m_list.push_back(dat);
  }
}

QuestScoreDat* QuestScoreConfig::getInfo(int index) {
  // Checked before indexing, so callers can step upward until they get null.
  if (index < 0 || index >= static_cast<int>(m_list.size())) return nullptr;
  return m_list[index];
}

QuestScoreConfig* GetQuestScoreConfig() { return static_cast<QuestScoreConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeQuestScore)); }
