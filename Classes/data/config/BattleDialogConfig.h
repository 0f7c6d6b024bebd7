// BattleDialogConfig: the scripted battle dialogues, by map in four groups of Turn.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/BattleDialogDat.h"
#include "data/config/DataBaseReader.h"

class BattleDialogConfig : public DataBaseReader {
 public:
  BattleDialogConfig();
  ~BattleDialogConfig() override;

  void reset() override;
  void initWithString(const std::string& text) override;
  void loadDBFromLocal() override;

  // Each creates the map's empty entry when it has no rows.
  const std::vector<BattleDialogDat*>& getDialogs(int mapId);
  const std::vector<BattleDialogDat*>& getFinishDialogs(int mapId);
  const std::vector<BattleDialogDat*>& getEventDialogs(int mapId);
  const std::vector<BattleDialogDat*>& getBeginDialogs(int mapId);

 private:
  std::map<int, std::vector<BattleDialogDat*>> m_dialogs;
  std::map<int, std::vector<BattleDialogDat*>> m_finishDialogs;
  std::map<int, std::vector<BattleDialogDat*>> m_eventDialogs;
  std::map<int, std::vector<BattleDialogDat*>> m_beginDialogs;
};

BattleDialogConfig* GetBattleDialogConfig();
