#include "data/config/BillboardConfig.h"

#include <iterator>

#include "app/util/LocalizationUtil.h"
#include "app/util/RandomUtil.h"
#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

BillboardConfig::BillboardConfig() = default;

BillboardConfig::~BillboardConfig() { BillboardConfig::reset(); }

void BillboardConfig::reset() {
  m_texts.recycle();
  DataBaseReader::reset();
}

void BillboardConfig::parse(std::string_view text) {
  // No rows are kept: each line's key is resolved into the id's text right away.
  std::string key;  // reused for every line
  TableParser::forEachRow(text, 2, "billboard.dat", [this, &key](const TableRow& r) {
    const int id = r.intAt(0);
    if (m_texts.count(id) != 0) return;  // the first line of an id counts
    m_texts[id].assign(LocalizationUtil::getInstance()->getDataByKey(key.assign(r.column(1))));
  });
}

void BillboardConfig::loadDBFromLocal() {}

void BillboardConfig::updateLocalizedStrings() {
  for (auto& entry : m_texts) entry.second = localizedText("billboard_%d", entry.first);
}

std::string BillboardConfig::randomString() {
  const int count = static_cast<int>(m_texts.size());
  if (count == 0) return "Welcome to this game!";
  int index = RandomUtil::nextInt() % count;
  if (index < 0) index += count;
  auto it = m_texts.find(index + 1);
  if (it != m_texts.end()) return it->second;
  // Ids other than 1..n: fall back to the entry at that position rather than an absent id.
  it = m_texts.begin();
  std::advance(it, index);
  return it->second;
}

BillboardConfig* GetBillBoardConfig() {
  return static_cast<BillboardConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeBillboard));
}
