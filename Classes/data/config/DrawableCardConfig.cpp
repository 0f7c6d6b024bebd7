/*
 * Turns the table of drawable cards into rows, finds one by its id and lists the ids. Lookup and
 * listing both go through the index, so they find nothing until loadDBFromLocal has run.
 */
#include "data/config/DrawableCardConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

DrawableCardConfig::DrawableCardConfig() = default;

DrawableCardConfig::~DrawableCardConfig() { DrawableCardConfig::reset(); }

void DrawableCardConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void DrawableCardConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 2, "lotteryshow.dat", [this](TableCursor& c) {
    auto* dat = newRow<DrawableCardDat>();
    dat->setDId(c.nextInt());
    dat->setCardType(c.nextInt());
    keepRow(dat, c);
  });
}

void DrawableCardConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<DrawableCardDat*>(base);
    // Assigned by key, so when an id repeats, the later row in the file replaces the earlier one.
    m_index[dat->getDId()] = dat;
  }
}

DrawableCardDat* DrawableCardConfig::getInfo(int dId) {
  auto it = m_index.find(dId);
  return it == m_index.end() ? nullptr : it->second;
}

// Returns a copy in the index's own iteration order, so the list outlives a reset although the
// rows do not.
std::vector<int> DrawableCardConfig::getAllDIs() {
  std::vector<int> ids;
  for (auto& entry : m_index) ids.push_back(entry.first);
  return ids;
}

DrawableCardConfig* GetDrawableCardConfig() { return static_cast<DrawableCardConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeDrawableCard)); }
