// ConfigManager: owns the 39 configuration tables by CfgType slot and reloads
// them (see LoadMode). Created on first use and never destroyed.
#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

#include "data/config/CfgType.h"
#include "data/config/DataBaseReader.h"

class ConfigManager {
 public:
  static ConfigManager* getInstance();

  // How reloadData spreads its work. kOverlapped: the calling thread reads and deciphers the
  // tables in slot order (the cipher's Java side stays on it) while a second thread, started
  // by the first such load and kept for the next, parses, indexes and localises each one read;
  // the calling thread joins the parse once all are read. Falls back to kOneThread when no
  // thread can be started. kOneThread: each table read, parsed and localised in turn. Both
  // leave every table the same; reloadData returns when the last table is done.
  enum class LoadMode { kOverlapped, kOneThread };

  // Empties and reloads every table, then localises it. Call it from one thread at a time.
  void reloadData(LoadMode mode = LoadMode::kOverlapped);
  DataBaseReader* getConfig(CfgType slot);
  // The file under "dat/" of a slot ("card.dat", ...); empty for an unknown slot.
  static const char* fileNameOf(CfgType slot);
  // The number of tables whose file failed to load in the last reloadData().
  int getFailedLoadCount() const { return m_failedLoads; }

  ~ConfigManager();

 private:
  ConfigManager();
  void initAllConfigs();
  // Empties the table of a slot and reads its file: false when it failed to load.
  bool readTable(int slot);
  // Parses and indexes a slot's table when readTable read it, then localises it.
  void parseTable(int slot, bool read);
  // Takes the next read table of the current load and parses it, until none is left to take.
  void parseWhileAny();
  // The kept second thread: waits for a load, takes its share of the parse, waits again.
  void parserLoop();

  // The overlapped load's state: while the parse thread works on a load, touched under m_mutex only.
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::thread m_parser;  // started by the first overlapped load, kept until the manager goes
  bool m_parserFailed = false;
  bool m_stopping = false;
  unsigned m_loads = 0;          // overlapped loads begun
  bool m_parserBusy = false;     // the thread works on the current load
  int m_readCount = kCfgTypeCount;
  int m_nextParse = kCfgTypeCount;
  bool m_read[kCfgTypeCount] = {};

  static ConfigManager* s_Intance;
  DataBaseReader* m_configs[kCfgTypeCount];
  int m_failedLoads = 0;
};
