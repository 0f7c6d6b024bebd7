// BattleDrawCardData: the state of the post-battle card draw: which map it
// belongs to, its drop list, how many draws were made (3: none open) and the
// three slots.
#pragma once
#include <vector>

#include "battle/rules/BattleDrawResult.h"
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class BattleDrawCardData : public engine::Ref {
 public:
  static constexpr int kSlotCount = 3;

  static BattleDrawCardData* create();
  BattleDrawCardData();

  virtual int getMapId() const { return m_mapId; }
  virtual void setMapId(int id) { m_mapId = id; }
  virtual int getDropId() const { return m_dropId; }
  virtual void setDropId(int id) { m_dropId = id; }
  virtual int getDrawTimes() const { return m_drawTimes; }
  virtual void setDrawTimes(int times) { m_drawTimes = times; }

  void reset();
  // "mapId", "dropId", "drawTimes" (a state without a count opens no draw); null resets.
  void parse(const engine::Dictionary* data);
  // Slots outside 0..2 are ignored.
  void parseDrawResult(int dropId, int dropCount, int cardId, int slot);
  // Null for a slot outside 0..2.
  BattleDrawResult* getDrawResult(int slot);
  bool canDraw() const { return m_drawTimes < kSlotCount; }
  void onBattleEnd(int mapId);

 private:
  int m_mapId = 0;
  int m_dropId = 0;
  int m_drawTimes = kSlotCount;
  std::vector<BattleDrawResult> m_results;
};
