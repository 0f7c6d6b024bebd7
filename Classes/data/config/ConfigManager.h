// ConfigManager: owns the 39 configuration tables by CfgType slot and reloads
// them in slot order. Created on first use and never destroyed.
#pragma once
#include "data/config/CfgType.h"
#include "data/config/DataBaseReader.h"

class ConfigManager {
 public:
  static ConfigManager* getInstance();

  // Empties and reloads every table in slot order, then localises it.
  void reloadData();
  DataBaseReader* getConfig(CfgType slot);
  // The file under "dat/" of a slot ("card.dat", ...); empty for an unknown slot.
  static const char* fileNameOf(CfgType slot);
  // The number of tables whose file failed to load in the last reloadData().
  int getFailedLoadCount() const { return m_failedLoads; }

  ~ConfigManager();

 private:
  ConfigManager();
  void initAllConfigs();

  static ConfigManager* s_Intance;
  DataBaseReader* m_configs[kCfgTypeCount];
  int m_failedLoads = 0;
};
