#include "data/config/DataBaseReader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/util/LocalizationUtil.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "network/AES256Cryptor.h"

DataBaseReader::DataBaseReader() = default;

DataBaseReader::~DataBaseReader() { destroyRows(); }

void DataBaseReader::destroyRows() {
  for (DataBase* row : m_rows) delete row;
  m_rows.clear();
}

void DataBaseReader::reset() { destroyRows(); }

void DataBaseReader::initWithString(const std::string&) {}

void DataBaseReader::loadDBFromLocal() {}

void DataBaseReader::addRow(DataBase* row) { m_rows.push_back(row); }

void DataBaseReader::deleteRow(int index) {
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
  delete m_rows[index];
  m_rows.erase(m_rows.begin() + index);
}

int DataBaseReader::numOfRow() { return static_cast<int>(m_rows.size()); }

DataBase* DataBaseReader::rowAtIndex(int index) { return m_rows[index]; }

void DataBaseReader::updateLocalizedStrings() {}

bool DataBaseReader::loadWithFileFullName(const std::string& name) {
  const std::string path = "dat/" + name;
  std::string text;
  {
    engine::FileUtils::Bytes plain;
    if (!engine::FileUtils::getInstance()->getDecipheredFileData(path, plain) || plain.empty()) {
      engine::logTag("config", "%s: missing, unreadable or not deciphered; table left empty", path.c_str());
      return false;
    }
    const void* nul = std::memchr(plain.data(), '\0', plain.size());
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - plain.data()) : plain.size();
    text.assign(reinterpret_cast<const char*>(plain.data()), length);
  }
  initWithString(text);
  loadDBFromLocal();
  return true;
}

void DataBaseReader::installDecipherHook() {
  engine::FileUtils::getInstance()->setDecipherHook(
      [](const engine::FileUtils::Bytes& in, engine::FileUtils::Bytes& out) {
        unsigned length = 0;
        unsigned char* plain = AES256Cryptor::decrypt(in.data(), static_cast<unsigned>(in.size()), length);
        if (!plain) return false;
        out.assign(plain, plain + length);
        std::free(plain);
        return true;
      });
}

std::string DataBaseReader::localizedText(const char* pattern, int id) {
  char key[64];
  std::snprintf(key, sizeof(key), pattern, id);
  return LocalizationUtil::getInstance()->getDataByKey(key);
}
