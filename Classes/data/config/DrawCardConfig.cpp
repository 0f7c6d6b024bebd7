/*
 * Turns the draw table's text into rows and finds a row by its draw type. The base runs parse and
 * then loadDBFromLocal on each load, and reset empties the index and the rows together.
 */
#include "data/config/DrawCardConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

DrawCardConfig::DrawCardConfig() = default;

DrawCardConfig::~DrawCardConfig() { DrawCardConfig::reset(); }

void DrawCardConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void DrawCardConfig::parse(std::string_view text) {
  // The five reads follow the column order, so moving a setter changes which column it gets.
  TableParser::forEachLine(text, 5, "lottery.dat", [this](TableCursor& c) {
    auto* dat = newRow<DrawCardDat>();
    dat->setDrawType(c.nextInt());
    dat->setCostType(c.nextInt());
    dat->setPrice(c.nextInt());
    dat->setLootId(c.nextInt());
    dat->setLevel(c.nextInt());
    keepRow(dat, c);
  });
}

void DrawCardConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<DrawCardDat*>(base);
    m_index.emplace(dat->getDrawType(), dat);
  }
}

// Null when no row has the type; a row found belongs to the table and lasts until its next reset.
DrawCardDat* DrawCardConfig::getDatByDrawType(int drawType) {
  auto it = m_index.find(drawType);
  return it == m_index.end() ? nullptr : it->second;
}

// The cast holds because initAllConfigs puts a DrawCardConfig in this slot.
DrawCardConfig* GetDrawCardConfig() { return static_cast<DrawCardConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeDrawCard)); }
