// BattleDialogConfig: the scripted battle dialogues, by map in four groups of Turn.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/BattleDialogDat.h"
#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"

class BattleDialogConfig : public DataBaseReader {
 public:
  BattleDialogConfig();
  ~BattleDialogConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  // Each an empty list when the map has no such rows.
  const std::vector<BattleDialogDat*>& getDialogs(int mapId);
  const std::vector<BattleDialogDat*>& getFinishDialogs(int mapId);
  const std::vector<BattleDialogDat*>& getEventDialogs(int mapId);
  const std::vector<BattleDialogDat*>& getBeginDialogs(int mapId);

 private:
  void parse(std::string_view text) override;

  RowIndex<std::vector<BattleDialogDat*>> m_dialogs;
  RowIndex<std::vector<BattleDialogDat*>> m_finishDialogs;
  RowIndex<std::vector<BattleDialogDat*>> m_eventDialogs;
  RowIndex<std::vector<BattleDialogDat*>> m_beginDialogs;
};

BattleDialogConfig* GetBattleDialogConfig();
