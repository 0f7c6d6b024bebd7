/*
 * Turns droplist.dat into one list of drops per drop id. parse() makes a row from six integer
 * columns and hands it to the base reader; loadDBFromLocal() then groups the rows in m_rows by id
 * and sorts each group. The index holds bare pointers to those rows, so reset() empties it before
 * the base resets.
 */
#include "data/config/DropListConfig.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

DropListConfig::DropListConfig() = default;

DropListConfig::~DropListConfig() { DropListConfig::reset(); }

void DropListConfig::reset() {
  m_index.recycle();
  DataBaseReader::reset();
}

void DropListConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 6, "droplist.dat", [this](TableCursor& c) {
    auto* dat = newRow<DropListDat>();
    dat->setDropId(c.nextInt());
    dat->setDropObjGroupId(c.nextInt());
    dat->setDropObjId(c.nextInt());
    dat->setDropObjNum(c.nextInt());
    dat->setDropProp(c.nextInt());
    dat->setDropPriority(c.nextInt());
    keepRow(dat, c);
  });
}

void DropListConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<DropListDat*>(base);
    m_index[dat->getDropId()].push_back(dat);
  }
  // Strictly greater, so equal priorities count as ties and keep their row order: priorities 5,
  // 9a, 9b become 9a, 9b, 5 in either sort below.
  auto before = [](const DropListDat* a, const DropListDat* b) { return a->getDropPriority() > b->getDropPriority(); };
  for (auto& entry : m_index) {
    std::vector<DropListDat*>& drops = entry.second;
    if (drops.size() > 32) {
      std::stable_sort(drops.begin(), drops.end(), before);
      continue;
    }
    // Drop lists are short: a stable insertion sort needs no buffer.
    for (std::size_t i = 1; i < drops.size(); ++i) {
      DropListDat* dat = drops[i];
      std::size_t j = i;
      for (; j > 0 && before(dat, drops[j - 1]); --j) drops[j] = drops[j - 1];
      drops[j] = dat;
    }
  }
}

// The pointer leads into the index itself, so it must not be kept across reset().
const std::vector<DropListDat*>* DropListConfig::getDatById(int dropId) {
  auto it = m_index.find(dropId);
  return it == m_index.end() ? nullptr : &it->second;
}

DropListConfig* GetDropListConfig() { return static_cast<DropListConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeDropList)); }
