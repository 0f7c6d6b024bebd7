/*
 * Turns the card level table's text into rows and finds a row by its level.
 * DataBaseReader::parseRead calls parse and then loadDBFromLocal, so the index is built from
 * finished rows; reset undoes both.
 */
#include "data/config/CardLevelConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

CardLevelConfig::CardLevelConfig() = default;

CardLevelConfig::~CardLevelConfig() { CardLevelConfig::reset(); }

void CardLevelConfig::reset() {
  // The index goes first, as it points into the rows the base is about to release.
  m_index.clear();
  DataBaseReader::reset();
}

void CardLevelConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 4, "cardlevel.dat", [this](TableCursor& c) {
    // A line with columns 3, 50, 120, 10 gives level 3, needed exp 50, total exp 120 and cost 10;
    // keepRow drops a line that lacks a column.
    auto* dat = newRow<CardLevelDat>();
    dat->setLevel(c.nextInt());
    dat->setNeedExp(c.nextInt());
    dat->setTotalExp(c.nextInt());
    dat->setCost(c.nextInt());
    keepRow(dat, c);
  });
}

void CardLevelConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    // The cast is unchecked, so a row handed in through addRow has to be a CardLevelDat too.
    auto* dat = static_cast<CardLevelDat*>(base);
    m_index.emplace(dat->getLevel(), dat);
  }
}

CardLevelDat* CardLevelConfig::getDatByLevel(int level) {
  auto it = m_index.find(level);
  return it == m_index.end() ? nullptr : it->second;
}

CardLevelConfig* GetCardLevelConfig() { return static_cast<CardLevelConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeCardLevel)); }
