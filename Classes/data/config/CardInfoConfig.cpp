#include "data/config/CardInfoConfig.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

CardInfoConfig::CardInfoConfig() = default;

CardInfoConfig::~CardInfoConfig() { CardInfoConfig::reset(); }

void CardInfoConfig::reset() {
  m_index.clear();
  m_bookSortedIds.clear();
  DataBaseReader::reset();
}

void CardInfoConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 32, "card.dat", [this](const TableRow& r) {
    auto* dat = newRow<CardInfoDat>();
    dat->setCardType(r.intAt(0));
    dat->setCardName(r.column(1));
    dat->setCardDetail(r.column(2));
    dat->setPicture(r.column(3));
    dat->setDirId(r.intAt(4));
    dat->setLead(r.intAt(5));
    dat->setQuality(r.intAt(6));
    dat->setPhase(r.intAt(7));
    dat->setStars(r.intAt(8));
    dat->setEvoId(r.intAt(9));
    dat->setLevelLimit(r.intAt(10));
    dat->setNextCardID(r.intAt(11));
    dat->setNextItemId(r.intAt(12));
    dat->setBigType(r.intAt(13));
    dat->setCardClass(r.intAt(14));
    dat->setBaseAttack(r.intAt(15));
    dat->setAddAttack(r.doubleAt(16));
    dat->setBaseHP(r.intAt(17));
    dat->setAddHP(r.doubleAt(18));
    dat->setMoveSpeed(r.intAt(20));
    dat->setMoveSpeedGcd(r.intAt(19));
    dat->setCommonSkillId(r.intAt(21));
    dat->setSpecialSkillId(r.intAt(22));
    dat->setPassiveSkillId(r.intAt(24));
    dat->setCaptainSkillId(r.intAt(26));
    dat->setSuperSkillId(r.intAt(27));
    dat->setSpecialSkillLvLimit(r.intAt(23));
    dat->setPassiveSkillLvLimit(r.intAt(25));
    dat->setExp(r.intAt(28));
    dat->setSpecialSkillExp(r.intAt(29));
    dat->setPassiveSkillExp(r.intAt(30));
    dat->setPrice(r.intAt(31));
    addRow(dat);
  });
}

void CardInfoConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<CardInfoDat*>(base);
    m_index.emplace(dat->getCardType(), dat);
  }
  makeSortedBookIds();
}

void CardInfoConfig::makeSortedBookIds() {
  m_bookSortedIds.clear();
  std::vector<CardInfoDat*> entries;
  for (auto& entry : m_index) {
    if (entry.second->getDirId() != 0) entries.push_back(entry.second);
  }
  std::stable_sort(entries.begin(), entries.end(), [](const CardInfoDat* a, const CardInfoDat* b) {
    if (a->getDirId() != b->getDirId()) return a->getDirId() < b->getDirId();
    return a->getPhase() < b->getPhase();
  });
  for (CardInfoDat* dat : entries) {
    if (m_bookSortedIds.empty() || m_bookSortedIds.back()->getDirId() != dat->getDirId()) m_bookSortedIds.push_back(dat);
  }
}

void CardInfoConfig::updateLocalizedStrings() {
  for (auto& entry : m_index) {
    entry.second->setCardName(localizedText("CardName_%d", entry.first));
    entry.second->setCardDetail(localizedText("CardIntro_%d", entry.first));
  }
}

CardInfoDat* CardInfoConfig::getDatByID(int cardType) {
  auto it = m_index.find(cardType);
  return it == m_index.end() ? nullptr : it->second;
}

CardInfoDat* CardInfoConfig::getDatByEvoGroupId(int evoId) {
  for (auto& entry : m_index) {
    if (entry.second->getEvoId() == evoId) return entry.second;
  }
  return nullptr;
}

CardInfoDat* CardInfoConfig::getDatByEvoCardType(int cardType) {
  for (auto& entry : m_index) {
    if (entry.second->getNextCardID() == cardType) return entry.second;
  }
  return nullptr;
}

CardInfoDat* CardInfoConfig::getDatByEvoResource(int evoId, int quality, int phase) {
  for (auto& entry : m_index) {
    CardInfoDat* dat = entry.second;
    if (dat->getEvoId() == evoId && dat->getQuality() == quality && dat->getPhase() == phase) return dat;
  }
  return nullptr;
}

CardInfoConfig* GetCardInfoConfig() { return static_cast<CardInfoConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeCardInfo)); }
