#include "data/config/QuestConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

QuestConfig::QuestConfig() = default;

QuestConfig::~QuestConfig() { QuestConfig::reset(); }

void QuestConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void QuestConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 17, "quest.dat", [this](const TableRow& r) {
    auto* dat = newRow<QuestDat>();
    dat->setQuestId(r.intAt(0));
    dat->setQuestName(r.column(1));
    dat->setQuestDesc(r.column(2));
    dat->setLevel(r.intAt(3));
    dat->setLevelMax(r.intAt(4));
    dat->setPrevId(r.intAt(5));
    dat->setType(r.intAt(6));
    dat->setCheckType(r.intAt(7));
    dat->setCheckParam2(r.intAt(9));
    dat->setRewardId1(r.intAt(10));
    dat->setRewardNum1(r.intAt(11));
    dat->setRewardId2(r.intAt(12));
    dat->setRewardNum2(r.intAt(13));
    dat->setRewardId3(r.intAt(14));
    dat->setRewardNum3(r.intAt(15));
    dat->setIsShowInTown(r.intAt(16) == 1);
    dat->setCheckParam1(r.intsAt(8));
    addRow(dat);
  });
}

void QuestConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<QuestDat*>(base);
    m_index.emplace(dat->getQuestId(), dat);
  }
}

void QuestConfig::updateLocalizedStrings() {
  for (auto& entry : m_index) {
    entry.second->setQuestName(localizedText("QuestName_%d", entry.first));
    entry.second->setQuestDesc(localizedText("QuestIntro_%d", entry.first));
  }
}

QuestDat* QuestConfig::getDatById(int questId) {
  auto it = m_index.find(questId);
  return it == m_index.end() ? nullptr : it->second;
}

QuestConfig* GetQuestConfig() { return static_cast<QuestConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeQuest)); }
