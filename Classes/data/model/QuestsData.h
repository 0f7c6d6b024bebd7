// QuestsData: the player's quests by id (main, daily and random ones, as the
// server lists them) and the counters of the random quests.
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
  // The quest list: the quests replaced by those that may be shown (quests
  // the table lacks are left out), then the random-quest counters. Null
  // changes nothing.
  void parse(const engine::Dictionary* data);
  // The quest-complete push replaces the quest of its id. Null changes nothing.
  void completeQuest(const engine::Dictionary* data);
  QuestData* getQuestById(int questId) const;
  // The first held quest shown in town that is not closed; null when none.
  QuestData* getCurMainQuest() const;
  int getCompleteQuestNum() const;
  int getCompleteQuestNumByType(int type) const;
  void finishAppRateQuest();
  void finishSNSShareQuest();
  bool canFreeRefresh() const { return m_refreshCount < m_freeRefreshCount; }

  // Random quests (type 3) stop counting as collectable past this score.
  static constexpr int kRandomScoreCap = 24;
  static constexpr int kRandomQuestType = 3;

 private:
  bool countsAsComplete(const QuestData* quest) const;

  engine::Dictionary* m_quests;
  int m_freeRefreshCount = 0;
  int m_refreshCount = 0;
  int m_refreshCost = 0;
  int m_score = 0;
  int m_completeCount = 0;
  int m_completeLimit = 0;
};
