/*
 * Loads card.dat into card rows, indexes them by card type and derives the card-book list. parse()
 * builds the rows, then loadDBFromLocal() fills the index and only after that calls
 * makeSortedBookIds(), which reads the index. The index and the book list point at the same rows,
 * so a text changed by updateLocalizedStrings() shows through both.
 */
#include "data/config/CardInfoConfig.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

CardInfoConfig::CardInfoConfig() = default;

CardInfoConfig::~CardInfoConfig() { CardInfoConfig::reset(); }

void CardInfoConfig::reset() {
  m_index.clear();
  // The book list points at rows too, so it must be emptied along with the index.
  m_bookSortedIds.clear();
  DataBaseReader::reset();
}

void CardInfoConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 32, "card.dat", [this](TableCursor& c) {
    auto* dat = newRow<CardInfoDat>();
    // 32 reads for 32 columns, in file order; the move speed gcd comes before the move speed, the
    // reverse of the fields in CardInfoDat.
    dat->setCardType(c.nextInt());
    dat->setCardName(parsed(c.nextText()));
    dat->setCardDetail(parsed(c.nextText()));
    dat->setPicture(parsed(c.nextText()));
    dat->setDirId(c.nextInt());
    dat->setLead(c.nextInt());
    dat->setQuality(c.nextInt());
    dat->setPhase(c.nextInt());
    dat->setStars(c.nextInt());
    dat->setEvoId(c.nextInt());
    dat->setLevelLimit(c.nextInt());
    dat->setNextCardID(c.nextInt());
    dat->setNextItemId(c.nextInt());
    dat->setBigType(c.nextInt());
    dat->setCardClass(c.nextInt());
    dat->setBaseAttack(c.nextInt());
    dat->setAddAttack(c.nextDouble());
    dat->setBaseHP(c.nextInt());
    dat->setAddHP(c.nextDouble());
    dat->setMoveSpeedGcd(c.nextInt());
    dat->setMoveSpeed(c.nextInt());
    dat->setCommonSkillId(c.nextInt());
    dat->setSpecialSkillId(c.nextInt());
    dat->setSpecialSkillLvLimit(c.nextInt());
    dat->setPassiveSkillId(c.nextInt());
    dat->setPassiveSkillLvLimit(c.nextInt());
    dat->setCaptainSkillId(c.nextInt());
    dat->setSuperSkillId(c.nextInt());
    dat->setExp(c.nextInt());
    dat->setSpecialSkillExp(c.nextInt());
    dat->setPassiveSkillExp(c.nextInt());
    dat->setPrice(c.nextInt());
    keepRow(dat, c);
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
  // Lets a repeated call rebuild the list instead of adding to it.
  m_bookSortedIds.clear();
  std::vector<CardInfoDat*> entries;
  for (auto& entry : m_index) {
    // Entry number 0 keeps a card out of the book.
    if (entry.second->getDirId() != 0) entries.push_back(entry.second);
  }
  // Entry/phase pairs 2/1, 1/2, 1/0 become 1/0, 1/2, 2/1. Cards equal in both keep their index
  // order.
  std::stable_sort(entries.begin(), entries.end(), [](const CardInfoDat* a, const CardInfoDat* b) {
    if (a->getDirId() != b->getDirId()) return a->getDirId() < b->getDirId();
    return a->getPhase() < b->getPhase();
  });
  for (CardInfoDat* dat : entries) {
    // Equal entry numbers are now adjacent, so comparing with the last kept card is enough: the
    // example keeps 1/0 and 2/1.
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
    // Follows the evolution link backwards; 0 gets no special treatment and matches the first card
    // whose next id is 0.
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
