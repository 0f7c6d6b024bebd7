/*
 * Holds the game's settings as typed values in a dictionary that is saved as a plist file under
 * the writable path. The file is loaded on first use; after that reads and stores touch only
 * memory, and flush writes the dictionary back when m_dirty says something changed. Public getters
 * and setters take m_mutex, and the methods ending in Locked expect it to be held already. The
 * mutex is not recursive, so those methods must not call a public one that locks it. A value may
 * come back from the file as another kind, so the getters convert between kinds.
 */
#include "engine/UserDefault.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/Double.h"
#include "engine/FileUtils.h"
#include "engine/Integer.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"
#include "engine/String.h"

namespace engine {

namespace {
std::mutex g_instanceMutex;
UserDefault* g_instance = nullptr;

// Same kind and value: storing it again changes nothing in the file.
bool sameValue(Ref* held, Ref* value) {
  if (!held) return false;
  // The held kind decides the comparison: Integer 1 and Bool true count as different, so the new
  // value is stored.
  if (auto* a = dynamic_cast<Integer*>(held)) {
    auto* b = dynamic_cast<Integer*>(value);
    return b && a->getValue() == b->getValue();
  }
  if (auto* a = dynamic_cast<Bool*>(held)) {
    auto* b = dynamic_cast<Bool*>(value);
    return b && a->getValue() == b->getValue();
  }
  if (auto* a = dynamic_cast<Double*>(held)) {
    auto* b = dynamic_cast<Double*>(value);
    return b && a->getValue() == b->getValue();
  }
  if (auto* a = dynamic_cast<String*>(held)) {
    const std::string& text = a->getString();
    if (auto* b = dynamic_cast<String*>(value)) return text == b->getString();
    // The file's numbers come back as texts: a number whose text is the one
    // held reads back the same, so the launch's resource version stored again
    // after a restart writes nothing.
    if (auto* b = dynamic_cast<Integer*>(value)) return text == std::to_string(b->getValue());
    if (auto* b = dynamic_cast<Double*>(value)) {
      char* end = nullptr;
      const double read = std::strtod(text.c_str(), &end);
      // The whole text has to be a number of equal value: a held "0.50" matches 0.5, "0.5x" does
      // not. The Integer case compares texts instead, so "012" does not match 12.
      return !text.empty() && end == text.c_str() + text.size() && read == b->getValue();
    }
  }
  return false;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
  std::lock_guard<std::mutex> guard(g_instanceMutex);
  if (!g_instance) g_instance = new UserDefault;
  return g_instance;
}

// Changes that were not flushed are lost, because the destructor does not write. Pointers from
// getInstance are invalid afterwards; the next call makes a new object that reads the file again.
void UserDefault::destroyInstance() {
  std::lock_guard<std::mutex> guard(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

UserDefault::UserDefault() = default;

UserDefault::~UserDefault() {
  if (m_values) m_values->release();
}

void UserDefault::loadLocked() {
  // A non-null m_values marks the file as loaded. m_path is set in the same pass, so flush and
  // getFilePath have to call this before they use it.
  if (m_values) return;
  m_path = FileUtils::getInstance()->getWritablePath() + kFileName;
  FileUtils::Bytes bytes;
  if (FileUtils::getInstance()->getFileData(m_path, bytes)) {
    m_values = PlistReader::newDictionaryFromBuffer(bytes.data(), bytes.size());
    // A damaged file must not stop the game: start over with defaults; the
    // next flush replaces it.
    if (!m_values) log("UserDefault: %s is damaged, starting with defaults", m_path.c_str());
  }
  // m_dirty is not set for a missing or damaged file, so flush writes nothing until a store
  // changes something.
  if (!m_values) m_values = new Dictionary;
}

// The pointer is borrowed from the dictionary, so getters convert it before they let go of the
// mutex. A missing key gives null, which fails each dynamic_cast and ends in the caller's default.
Ref* UserDefault::valueLocked(const std::string& key) {
  loadLocked();
  return m_values->objectForKey(key);
}

// Takes over the caller's reference to value: each path releases it exactly once, so the
// dictionary must hold its own after setObject.
void UserDefault::storeLocked(const std::string& key, Ref* value) {
  if (!PlistWriter::isWritableText(key)) {
    log("UserDefault: refused a key that a plist cannot carry");
    value->release();
    return;
  }
  loadLocked();
  // An unchanged value leaves the file clean, so a flush after it costs no
  // write (the game stores its resource version again at every launch).
  if (sameValue(m_values->objectForKey(key), value)) {
    value->release();
    return;
  }
  m_values->setObject(value, key);
  value->release();
  m_dirty = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
  std::lock_guard<std::mutex> guard(m_mutex);
  Ref* v = valueLocked(key);
  if (auto* b = dynamic_cast<Bool*>(v)) return b->getValue();
  if (auto* s = dynamic_cast<String*>(v)) return s->boolValue();
  if (auto* i = dynamic_cast<Integer*>(v)) return i->getValue() != 0;
  // Reached for a missing key and for kinds without a branch above, such as Double.
  return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
  std::lock_guard<std::mutex> guard(m_mutex);
  Ref* v = valueLocked(key);
  if (auto* i = dynamic_cast<Integer*>(v)) return static_cast<int>(i->getValue());
  if (auto* s = dynamic_cast<String*>(v)) return s->intValue();
  if (auto* b = dynamic_cast<Bool*>(v)) return b->getValue() ? 1 : 0;
  if (auto* d = dynamic_cast<Double*>(v)) {
    // Converting a real outside the int's range is undefined behaviour.
    double x = d->getValue();
    // A stored 3e9 gives INT_MAX, while 2.9 passes both bounds and is cut to 2.
    if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(x);
  }
  return defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
  std::lock_guard<std::mutex> guard(m_mutex);
  Ref* v = valueLocked(key);
  if (auto* d = dynamic_cast<Double*>(v)) return d->getValue();
  if (auto* s = dynamic_cast<String*>(v)) return s->doubleValue();
  if (auto* i = dynamic_cast<Integer*>(v)) return static_cast<double>(i->getValue());
  if (auto* b = dynamic_cast<Bool*>(v)) return b->getValue() ? 1.0 : 0.0;
  return defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
  std::lock_guard<std::mutex> guard(m_mutex);
  Ref* v = valueLocked(key);
  if (auto* s = dynamic_cast<String*>(v)) return s->getString();
  if (auto* i = dynamic_cast<Integer*>(v)) return std::to_string(i->getValue());
  if (auto* b = dynamic_cast<Bool*>(v)) return b->getValue() ? "true" : "false";
  return defaultValue;
}

bool UserDefault::hasKey(const std::string& key) {
  std::lock_guard<std::mutex> guard(m_mutex);
  return valueLocked(key) != nullptr;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  std::lock_guard<std::mutex> guard(m_mutex);
  // The new object's only reference goes to storeLocked. A refused key is just logged, since this
  // setter returns nothing.
  storeLocked(key, new Bool(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  std::lock_guard<std::mutex> guard(m_mutex);
  storeLocked(key, new Integer(value));
}

bool UserDefault::setDoubleForKey(const std::string& key, double value) {
  // The writer refuses the whole file for one such value, so storing it would
  // make every later flush fail.
  if (!std::isfinite(value)) {
    log("UserDefault: refused a real that a plist cannot carry (key %zu bytes)", key.size());
    return false;
  }
  // storeLocked tests the key too but returns nothing; testing it here lets the caller learn of
  // the refusal.
  if (!PlistWriter::isWritableText(key)) {
    log("UserDefault: refused a key that a plist cannot carry");
    return false;
  }
  std::lock_guard<std::mutex> guard(m_mutex);
  storeLocked(key, new Double(value));
  return true;
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  if (!PlistWriter::isWritableText(key) || !PlistWriter::isWritableText(value)) {
    log("UserDefault: refused a value that a plist cannot carry (key %zu bytes)", key.size());
    return false;
  }
  std::lock_guard<std::mutex> guard(m_mutex);
  storeLocked(key, new String(value));
  return true;
}

void UserDefault::deleteValueForKey(const std::string& key) {
  std::lock_guard<std::mutex> guard(m_mutex);
  loadLocked();
  // Deleting an absent key leaves the file clean, so it causes no write.
  if (!m_values->objectForKey(key)) return;
  m_values->removeObjectForKey(key);
  m_dirty = true;
}

bool UserDefault::flush() {
  std::lock_guard<std::mutex> guard(m_mutex);
  loadLocked();
  if (!m_dirty) return true;
  // On failure m_dirty stays set and the next flush tries again. The mutex is held during the
  // write, so getters on other threads wait for it.
  if (!PlistWriter::writeToFile(m_values, m_path)) {
    log("UserDefault: could not write %s", m_path.c_str());
    return false;
  }
  m_dirty = false;
  return true;
}

std::string UserDefault::getFilePath() {
  std::lock_guard<std::mutex> guard(m_mutex);
  loadLocked();
  return m_path;
}

}  // namespace engine
