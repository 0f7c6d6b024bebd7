// MapInfoDat: a map (stage) of the campaign or of an activity; one row of its table.
#pragma once
#include <string>
#include <vector>

#include "data/config/DataBase.h"

class MapInfoDat : public DataBase {
 public:
  ~MapInfoDat() override;

  virtual int getMapId() const { return m_MapId; }
  virtual void setMapId(int value) { m_MapId = value; }
  virtual std::string getMapName() const { return m_MapName; }
  virtual void setMapName(const std::string& value) { m_MapName = value; }
  virtual std::string getMapDetail() const { return m_MapDetail; }
  virtual void setMapDetail(const std::string& value) { m_MapDetail = value; }
  virtual std::string getMapIcon() const { return m_MapIcon; }
  virtual void setMapIcon(const std::string& value) { m_MapIcon = value; }
  virtual int getMapType() const { return m_MapType; }
  virtual void setMapType(int value) { m_MapType = value; }
  virtual int getMapBattleType() const { return m_MapBattleType; }
  virtual void setMapBattleType(int value) { m_MapBattleType = value; }
  virtual int getPreMapId() const { return m_PreMapId; }
  virtual void setPreMapId(int value) { m_PreMapId = value; }
  virtual int getExp() const { return m_Exp; }
  virtual void setExp(int value) { m_Exp = value; }
  virtual int getGainCoin() const { return m_GainCoin; }
  virtual void setGainCoin(int value) { m_GainCoin = value; }
  virtual int getGainLucky() const { return m_GainLucky; }
  virtual void setGainLucky(int value) { m_GainLucky = value; }
  virtual int getDropId() const { return m_DropId; }
  virtual void setDropId(int value) { m_DropId = value; }
  virtual int getDrawCostCoin() const { return m_DrawCostCoin; }
  virtual void setDrawCostCoin(int value) { m_DrawCostCoin = value; }
  virtual int getDrawCostGem() const { return m_DrawCostGem; }
  virtual void setDrawCostGem(int value) { m_DrawCostGem = value; }
  virtual int getStrength() const { return m_Strength; }
  virtual void setStrength(int value) { m_Strength = value; }
  virtual int getLimit() const { return m_Limit; }
  virtual void setLimit(int value) { m_Limit = value; }
  virtual int getBuyCost() const { return m_BuyCost; }
  virtual void setBuyCost(int value) { m_BuyCost = value; }
  virtual int getCondition() const { return m_Condition; }
  virtual void setCondition(int value) { m_Condition = value; }
  virtual std::vector<int> getLootShow() const { return m_LootShow; }
  virtual void setLootShow(const std::vector<int>& value) { m_LootShow = value; }
  virtual int getCombatValue() const { return m_CombatValue; }
  virtual void setCombatValue(int value) { m_CombatValue = value; }
  virtual int getFirstPassLoot() const { return m_FirstPassLoot; }
  virtual void setFirstPassLoot(int value) { m_FirstPassLoot = value; }
  virtual int getStoryEnemyId() const { return m_StoryEnemyId; }
  virtual void setStoryEnemyId(int value) { m_StoryEnemyId = value; }

  // The first formation of the map, 0 when it has none.
  int getEmbattleId() const;
  const std::vector<int>& getEmbattleIds() const { return m_EmbattleIds; }
  void setEmbattleIds(const std::vector<int>& ids) { m_EmbattleIds = ids; }
  // Column 4 is kept with the row although nothing reads it.
  // The scene pictures a battle of the map may show (names without ".jpg").
  const std::vector<std::string>& getScenePictures() const { return m_ScenePictures; }
  void setScenePictures(const std::vector<std::string>& names) { m_ScenePictures = names; }
  const std::vector<std::string>& getExtraNames() const { return m_ExtraNames; }
  void setExtraNames(const std::vector<std::string>& names) { m_ExtraNames = names; }
  // Every map outside the three campaign modes belongs to an activity.
  bool isActivity() const;
  // The card classes 1 to 5 allowed by the Condition bit mask, ascending.
  std::vector<int> getLimitClasses() const;
  std::string getConditionText() const;

 private:
  int m_MapId = 0;
  std::string m_MapName;
  std::vector<std::string> m_ScenePictures;
  std::string m_MapDetail;
  std::string m_MapIcon;
  int m_MapType = 0;
  int m_MapBattleType = 0;
  int m_PreMapId = 0;
  int m_Exp = 0;
  int m_GainCoin = 0;
  int m_GainLucky = 0;
  int m_DropId = 0;
  int m_DrawCostCoin = 0;
  int m_DrawCostGem = 0;
  int m_Strength = 0;
  int m_Limit = 0;
  int m_BuyCost = 0;
  int m_Condition = 0;
  std::vector<int> m_LootShow;
  int m_CombatValue = 0;
  int m_FirstPassLoot = 0;
  int m_StoryEnemyId = 0;
  std::vector<std::string> m_ExtraNames;
  std::vector<int> m_EmbattleIds;
};
