// ConfigManager: owns the 39 configuration tables by CfgType slot and reloads
// them (see LoadMode). Created on first use and never destroyed.
#pragma once
#include "data/config/CfgType.h"
#include "data/config/DataBaseReader.h"

class ConfigManager {
 public:
  static ConfigManager* getInstance();

  // How reloadData spreads its work. kOverlapped: the calling thread reads and deciphers the
  // tables in slot order (the cipher's Java side stays on it) while a second thread parses,
  // indexes and localises each one read, the calling thread joining the parse once all are
  // read; falls back to kOneThread when no thread can be started. kOneThread: each table read,
  // parsed and localised in turn. Both leave every table the same.
  enum class LoadMode { kOverlapped, kOneThread };

  // Empties and reloads every table, then localises it; returns once all are done.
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

  static ConfigManager* s_Intance;
  DataBaseReader* m_configs[kCfgTypeCount];
  int m_failedLoads = 0;
};
