// QuestsData: the player's quests by id and the counters of the random quests.
// The quest list parser and the completion push come with the quest replies.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class QuestData;

class QuestsData : public engine::Ref {
 public:
  QuestsData();
  ~QuestsData() override;

  // quest id (integer key) to QuestData.
  virtual engine::Dictionary* getQuests() const { return m_quests; }
  virtual int getFreeRefreshCount() const { return m_freeRefreshCount; }
  virtual void setFreeRefreshCount(int v) { m_freeRefreshCount = v; }
  virtual int getRefreshCount() const { return m_refreshCount; }
  virtual void setRefreshCount(int v) { m_refreshCount = v; }
  virtual int getRefreshCost() const { return m_refreshCost; }
  virtual void setRefreshCost(int v) { m_refreshCost = v; }
  virtual int getScore() const { return m_score; }
  virtual void setScore(int v) { m_score = v; }
  virtual int getCompleteCount() const { return m_completeCount; }
  virtual void setCompleteCount(int v) { m_completeCount = v; }
  virtual int getCompleteLimit() const { return m_completeLimit; }
  virtual void setCompleteLimit(int v) { m_completeLimit = v; }

  virtual void reset();
  QuestData* getQuestById(int questId) const;
  bool canFreeRefresh() const { return m_refreshCount < m_freeRefreshCount; }

 private:
  engine::Dictionary* m_quests;
  int m_freeRefreshCount = 0;
  int m_refreshCount = 0;
  int m_refreshCost = 0;
  int m_score = 0;
  int m_completeCount = 0;
  int m_completeLimit = 0;
};
