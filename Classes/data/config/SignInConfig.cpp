/*
 * Turns the lines of signin.dat into reward rows and collects them in one list per month. Lookups
 * give a month's whole list or one entry of it, once loadDBFromLocal has filled the index.
 */
#include "data/config/SignInConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

SignInConfig::SignInConfig() = default;

SignInConfig::~SignInConfig() { SignInConfig::reset(); }

void SignInConfig::reset() {
  m_index.recycle();
  DataBaseReader::reset();
}

void SignInConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 5, "signin.dat", [this](TableCursor& c) {
    auto* dat = newRow<SignInDat>();
    dat->setMonth(c.nextInt());
    dat->setIndex(c.nextInt());
    dat->setObjId(c.nextInt());
    dat->setCount(c.nextInt());
    dat->setDoubleVip(c.nextInt());
    keepRow(dat, c);
  });
}

void SignInConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<SignInDat*>(base);
    // Appends, so rows with equal index values are all kept. A second run without a reset in
    // between would list each reward twice.
    m_index[dat->getMonth()].push_back(dat);
  }
}

const std::vector<SignInDat*>& SignInConfig::getDatsByMonth(int month) {
  static const std::vector<SignInDat*> kNone;
  const std::vector<SignInDat*>* days = m_index.lookup(month);
  return days ? *days : kNone;
}

SignInDat* SignInConfig::getDatById(int month, int index) {
  auto it = m_index.find(month);
  // The index is a zero-based position in the month's list, not the row's own getIndex value: with
  // 30 rows, 0 to 29 are found and 30 gives null.
  if (it == m_index.end() || index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
  return it->second[index];
}

SignInConfig* GetSignInConfig() { return static_cast<SignInConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeSignIn)); }
