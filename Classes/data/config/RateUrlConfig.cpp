/*
 * Loads rateurl.dat and matches store package names to store names. loadDBFromLocal lists the
 * parsed rows in file order, and both lookups walk that list from the start.
 */
#include "data/config/RateUrlConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

RateUrlConfig::RateUrlConfig() = default;

RateUrlConfig::~RateUrlConfig() { RateUrlConfig::reset(); }

void RateUrlConfig::reset() {
  // The list points at rows the base class holds, so it goes first.
  m_list.clear();
  DataBaseReader::reset();
}

void RateUrlConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 3, "rateurl.dat", [this](TableCursor& c) {
    auto* dat = newRow<RateUrlDat>();
    dat->setId(c.nextInt());
    dat->setStorePackageName(parsed(c.nextText()));
    dat->setStoreName(parsed(c.nextText()));
    keepRow(dat, c);
  });
}

void RateUrlConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<RateUrlDat*>(base);
    m_list.push_back(dat);
  }
}

std::string RateUrlConfig::getStoreName(const std::string& packageName) {
  for (RateUrlDat* dat : m_list) {
    // The comparison is case-sensitive, and the first matching row wins.
    if (dat->getStorePackageName() == packageName) return dat->getStoreName();
  }
  // A matching row with an empty store name gives the same result as no match.
  return std::string();
}

std::vector<std::string> RateUrlConfig::getPackageNames() {
  std::vector<std::string> names;
  // Repeated package names are kept, in the order of the file.
  for (RateUrlDat* dat : m_list) names.push_back(dat->getStorePackageName());
  return names;
}

RateUrlConfig* GetRateUrlConfig() { return static_cast<RateUrlConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeRateUrl)); }
