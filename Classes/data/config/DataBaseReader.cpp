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

void DataBaseReader::destroy(std::size_t index) {
  if (m_onHeap[index]) {
    delete m_rows[index];
  } else {
    m_rows[index]->~DataBase();
  }
}

void DataBaseReader::destroyRows() {
  // A row in the arena holds numbers and containers on the arena only, so the rewind below
  // releases all of it: only rows made with new are destroyed one by one.
  for (std::size_t i = 0; m_heapRows != 0 && i < m_rows.size(); ++i) {
    if (m_onHeap[i]) {
      delete m_rows[i];
      --m_heapRows;
    }
  }
  m_rows.clear();
  m_onHeap.clear();
  m_arenaRow = nullptr;
  m_arena.rewind();
  // No row is left to view the kept texts; their buffers stay for the next load.
  m_textsInUse = 0;
  m_readLength = kNothingRead;
}

std::vector<unsigned char>& DataBaseReader::takeTextBuffer() {
  if (m_textsInUse == m_texts.size()) m_texts.emplace_back();
  return m_texts[m_textsInUse++];
}

void DataBaseReader::reset() { destroyRows(); }

void DataBaseReader::initWithString(std::string_view text) { parse(text); }

void DataBaseReader::parse(std::string_view) {}

void DataBaseReader::loadDBFromLocal() {}

void DataBaseReader::addRow(DataBase* row) {
  m_rows.push_back(row);
  m_onHeap.push_back(row != m_arenaRow);
  m_heapRows += m_onHeap.back();
  m_arenaRow = nullptr;
}

void DataBaseReader::deleteRow(int index) {
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
  destroy(static_cast<std::size_t>(index));
  m_heapRows -= m_onHeap[static_cast<std::size_t>(index)];
  m_rows.erase(m_rows.begin() + index);
  m_onHeap.erase(m_onHeap.begin() + index);
}

int DataBaseReader::numOfRow() { return static_cast<int>(m_rows.size()); }

DataBase* DataBaseReader::rowAtIndex(int index) { return m_rows[index]; }

void DataBaseReader::updateLocalizedStrings() {}

bool DataBaseReader::loadWithFileFullName(const std::string& name) { return readFile(name) && parseRead(); }

bool DataBaseReader::readFile(const std::string& name) {
  m_readLength = kNothingRead;
  const std::string path = "dat/" + name;
  // Deciphered into a kept buffer (its room reused from the last load), then parsed there.
  engine::FileUtils::Bytes& plain = takeTextBuffer();
  if (!engine::FileUtils::getInstance()->getDecipheredFileData(path, plain) || plain.empty()) {
    --m_textsInUse;
    engine::logTag("config", "%s: missing, unreadable or not deciphered; table left empty", path.c_str());
    return false;
  }
  // Parsed in place: the text ends at the first NUL, as a C string would.
  const void* nul = std::memchr(plain.data(), '\0', plain.size());
  m_readLength = nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - plain.data()) : plain.size();
  return true;
}

bool DataBaseReader::parseRead() {
  if (m_readLength == kNothingRead) return false;
  const std::size_t length = m_readLength;
  m_readLength = kNothingRead;
  const engine::FileUtils::Bytes& plain = m_texts[m_textsInUse - 1];
  m_parsingKeptText = true;
  parse(std::string_view(reinterpret_cast<const char*>(plain.data()), length));
  m_parsingKeptText = false;
  loadDBFromLocal();
  return true;
}

void DataBaseReader::installDecipherHook() {
  engine::FileUtils::getInstance()->setDecipherHook(
      [](const engine::FileUtils::Bytes& in, engine::FileUtils::Bytes& out) {
        // Deciphered straight into out: no copy of the plaintext on this side.
        const unsigned length = AES256Cryptor::plainLengthOf(static_cast<unsigned>(in.size()));
        if (length == 0 || in.size() > 0x7fffffffu) return false;
        out.resize(length);
        if (AES256Cryptor::decryptInto(in.data(), static_cast<unsigned>(in.size()), out.data())) return true;
        out.clear();
        return false;
      });
}

DataBaseReader::KeyBuffer& DataBaseReader::keyBufferOf(const char* pattern) {
  for (KeyBuffer& key : m_keys) {
    if (key.pattern == pattern) return key;
  }
  KeyBuffer& key = m_keys[m_nextKey++ % 4];
  const char* mark = pattern;
  while (*mark && !(mark[0] == '%' && mark[1] == 'd')) ++mark;
  key.text.assign(pattern, static_cast<std::size_t>(mark - pattern));
  key.pattern = pattern;
  key.prefix = key.text.size();
  key.suffix = *mark ? mark + 2 : nullptr;
  key.suffixSize = key.suffix ? std::strlen(key.suffix) : 0;
  // Room for a sign and ten digits, then the suffix.
  key.text.resize(key.prefix + 11 + key.suffixSize);
  return key;
}

std::string_view DataBaseReader::localizedText(const char* pattern, int id) {
  KeyBuffer& key = keyBufferOf(pattern);
  std::size_t size = key.prefix;
  if (key.suffix) {
    // The digits written from the last, two at a time, as std::to_chars would write them.
    static const char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    unsigned value = id < 0 ? 0u - static_cast<unsigned>(id) : static_cast<unsigned>(id);
    // Digits from the bit length (log10 2 is about 1233 / 4096), one less below that power of ten;
    // value | 1 has as many digits as value and at least one bit.
    static const unsigned kPowers[] = {1,      10,      100,      1000,      10000,
                                       100000, 1000000, 10000000, 100000000, 1000000000};
    const unsigned odd = value | 1;
    const unsigned guess = static_cast<unsigned>((32 - __builtin_clz(odd)) * 1233) >> 12;
    std::size_t length = guess + 1 - (odd < kPowers[guess] ? 1 : 0) + (id < 0 ? 1 : 0);
    // Written in place after the prefix: the buffer has room for the longest number and the suffix.
    char* const start = key.text.data() + size;
    char* at = start + length;
    while (value >= 100) {
      at -= 2;
      std::memcpy(at, kPairs + 2 * (value % 100), 2);
      value /= 100;
    }
    if (value >= 10) {
      at -= 2;
      std::memcpy(at, kPairs + 2 * value, 2);
    } else {
      *--at = static_cast<char>('0' + value);
    }
    if (id < 0) *--at = '-';
    if (key.suffixSize != 0) std::memcpy(start + length, key.suffix, key.suffixSize);
    size += length + key.suffixSize;
  }
  const std::string_view name(key.text.data(), size);
  // A missing key stands for itself; the rows copy it, so the text table need not keep it.
  const char* text = LocalizationUtil::getInstance()->findDataByKey(name);
  return text ? std::string_view(text) : name;
}
