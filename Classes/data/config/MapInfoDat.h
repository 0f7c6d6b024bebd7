// MapInfoDat: a map (stage) of the campaign or of an activity; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

class MapInfoDat final : public DataBase {
 public:
  MapInfoDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit MapInfoDat(std::pmr::memory_resource* memory) : m_MapName(memory), m_ScenePictures(memory), m_MapDetail(memory), m_MapIcon(memory), m_LootShow(memory), m_ExtraNames(memory), m_EmbattleIds(memory), m_SceneColumn(memory) {}
  ~MapInfoDat() override;

  virtual int getMapId() const { return m_MapId; }
  virtual void setMapId(int value) { m_MapId = value; }
  virtual std::string getMapName() const { return std::string(m_MapName); }
  virtual void setMapName(std::string_view value) { m_MapName = value; }
  virtual std::string getMapDetail() const { return std::string(m_MapDetail); }
  virtual void setMapDetail(std::string_view value) { m_MapDetail = value; }
  void setMapDetail(TableText::Parsed value) { m_MapDetail = value; }
  virtual std::string getMapIcon() const { return std::string(m_MapIcon); }
  virtual void setMapIcon(std::string_view value) { m_MapIcon = value; }
  void setMapIcon(const TableText::Joined& parts) { m_MapIcon = parts; }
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
  virtual std::vector<int> getLootShow() const { return std::vector<int>(m_LootShow.begin(), m_LootShow.end()); }
  virtual void setLootShow(const std::vector<int>& value) { m_LootShow.assign(value.begin(), value.end()); }
  virtual int getCombatValue() const { return m_CombatValue; }
  virtual void setCombatValue(int value) { m_CombatValue = value; }
  virtual int getFirstPassLoot() const { return m_FirstPassLoot; }
  virtual void setFirstPassLoot(int value) { m_FirstPassLoot = value; }
  virtual int getStoryEnemyId() const { return m_StoryEnemyId; }
  virtual void setStoryEnemyId(int value) { m_StoryEnemyId = value; }

  // The first formation of the map, 0 when it has none.
  int getEmbattleId() const;
  std::vector<int> getEmbattleIds() const { return std::vector<int>(m_EmbattleIds.begin(), m_EmbattleIds.end()); }
  void setEmbattleIds(const std::vector<int>& ids) { m_EmbattleIds.assign(ids.begin(), ids.end()); }
  // Column 4 is kept with the row although nothing reads it.
  // The scene pictures a battle of the map may show (names without ".jpg").
  std::vector<std::string> getScenePictures() const;
  void setScenePictures(const std::vector<std::string>& names);
  std::vector<std::string> getExtraNames() const;
  void setExtraNames(const std::vector<std::string>& names);
  // Both lists from the file's ";" list of scene names, kept as the column and split when asked.
  void setSceneColumn(TableText::Parsed column);
  // Every map outside the three campaign modes belongs to an activity.
  bool isActivity() const;
  // The card classes 1 to 5 allowed by the Condition bit mask, ascending.
  std::vector<int> getLimitClasses() const;
  std::string getConditionText() const;

 private:
  int m_MapId = 0;
  TableText m_MapName;
  std::pmr::vector<std::pmr::string> m_ScenePictures;
  TableText m_MapDetail;
  TableText m_MapIcon;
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
  std::pmr::vector<int> m_LootShow;
  int m_CombatValue = 0;
  int m_FirstPassLoot = 0;
  int m_StoryEnemyId = 0;
  std::pmr::vector<std::pmr::string> m_ExtraNames;
  std::pmr::vector<int> m_EmbattleIds;
  // While a list was last set from the column, it is read from there.
  TableText m_SceneColumn;
  bool m_ScenePicturesInColumn = false;
  bool m_ExtraNamesInColumn = false;
};
