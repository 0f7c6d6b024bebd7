// UserDefault: the stored settings, named values kept in one plist file under
// the writable path. The file is read on first use and written, atomically,
// only by flush(). Any thread may call it (one lock around the table).
#pragma once
#include <mutex>
#include <string>

namespace engine {

class Dictionary;
class Ref;

class UserDefault {
 public:
  static constexpr const char* kFileName = "UserDefault.plist";

  static UserDefault* getInstance();
  // Forgets the loaded values without writing them; the next getInstance()
  // reads the file again (from the writable path of that moment).
  static void destroyInstance();

  // A missing key gives the default; a value stored as another kind is read
  // the way the engine's text readings read it (a real read as an int is cut
  // toward zero and held to the int's range).
  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());
  bool hasKey(const std::string& key);

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  // Refused (false, nothing stored) for NaN and infinities, which a plist
  // cannot carry either.
  bool setDoubleForKey(const std::string& key, double value);
  // Refused (false, nothing stored) for text a plist cannot carry, so one bad
  // value can never stop the whole file from being written.
  bool setStringForKey(const std::string& key, const std::string& value);
  void deleteValueForKey(const std::string& key);

  // Writes the file when something changed since the last write; false when
  // the write failed (the values stay in memory and a later flush retries).
  bool flush();
  // The file this instance reads and writes.
  std::string getFilePath();

 private:
  UserDefault();
  ~UserDefault();
  void loadLocked();
  Ref* valueLocked(const std::string& key);
  void storeLocked(const std::string& key, Ref* value);

  std::mutex m_mutex;
  Dictionary* m_values = nullptr;  // null until loaded
  std::string m_path;
  bool m_dirty = false;
};

}  // namespace engine
