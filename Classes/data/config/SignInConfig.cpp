#include "data/config/SignInConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

SignInConfig::SignInConfig() = default;

SignInConfig::~SignInConfig() { SignInConfig::reset(); }

void SignInConfig::reset() {
  m_index.recycle();
  DataBaseReader::reset();
}

void SignInConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 5, "signin.dat", [this](const TableRow& r) {
    auto* dat = newRow<SignInDat>();
    dat->setMonth(r.intAt(0));
    dat->setIndex(r.intAt(1));
    dat->setObjId(r.intAt(2));
    dat->setCount(r.intAt(3));
    dat->setDoubleVip(r.intAt(4));
    addRow(dat);
  });
}

void SignInConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<SignInDat*>(base);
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
  if (it == m_index.end() || index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
  return it->second[index];
}

SignInConfig* GetSignInConfig() { return static_cast<SignInConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeSignIn)); }
