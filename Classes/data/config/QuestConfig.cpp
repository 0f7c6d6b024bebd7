/*
 * Loads quest.dat into QuestDat rows and finds them by quest id. parse builds the rows,
 * loadDBFromLocal indexes them, and updateLocalizedStrings then overwrites the names and
 * descriptions through that index, so it has no effect before indexing.
 */
#include "data/config/QuestConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

QuestConfig::QuestConfig() = default;

QuestConfig::~QuestConfig() { QuestConfig::reset(); }

void QuestConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void QuestConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 17, "quest.dat", [this](TableCursor& c) {
    auto* dat = newRow<QuestDat>();
    dat->setQuestId(c.nextInt());
    dat->setQuestName(parsed(c.nextText()));
    dat->setQuestDesc(parsed(c.nextText()));
    dat->setLevel(c.nextInt());
    dat->setLevelMax(c.nextInt());
    dat->setPrevId(c.nextInt());
    dat->setType(c.nextInt());
    dat->setCheckType(c.nextInt());
    // The one list column; the columns around it hold single values, and all are read in file
    // order.
    dat->setCheckParam1(c.nextInts());
    dat->setCheckParam2(c.nextInt());
    dat->setRewardId1(c.nextInt());
    dat->setRewardNum1(c.nextInt());
    dat->setRewardId2(c.nextInt());
    dat->setRewardNum2(c.nextInt());
    dat->setRewardId3(c.nextInt());
    dat->setRewardNum3(c.nextInt());
    // Only 1 shows the quest in town; 0 or any other number gives false.
    dat->setIsShowInTown(c.nextInt() == 1);
    keepRow(dat, c);
  });
}

void QuestConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<QuestDat*>(base);
    // With a repeated quest id the first row stays indexed.
    m_index.emplace(dat->getQuestId(), dat);
  }
}

void QuestConfig::updateLocalizedStrings() {
  for (auto& entry : m_index) {
    // The quest id picks the text: quest 12 takes its name from QuestName_12 and its description
    // from QuestIntro_12.
    entry.second->setQuestName(localizedText("QuestName_%d", entry.first));
    entry.second->setQuestDesc(localizedText("QuestIntro_%d", entry.first));
  }
}

QuestDat* QuestConfig::getDatById(int questId) {
  auto it = m_index.find(questId);
  return it == m_index.end() ? nullptr : it->second;
}

QuestConfig* GetQuestConfig() { return static_cast<QuestConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeQuest)); }
