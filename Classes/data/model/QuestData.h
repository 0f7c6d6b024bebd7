// QuestData: one quest as the server reports it: its id, state and counted
// progress. The parser (which needs the quest table and the login platform)
// and the progress and description texts come with the quest replies.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

enum QuestState {
  kQuestStateRunning = 0,
  kQuestStateComplete = 1,
  kQuestStateClosed = 2,
};

class QuestData : public engine::Ref {
 public:
  static QuestData* create();
  ~QuestData() override;

  virtual int getQuestId() const { return m_questId; }
  virtual void setQuestId(int v) { m_questId = v; }
  virtual int getQuestState() const { return m_questState; }
  virtual void setQuestState(int v) { m_questState = v; }
  virtual int getQuestCount() const { return m_questCount; }
  virtual void setQuestCount(int v) { m_questCount = v; }
  virtual int getCheckType() const { return m_checkType; }
  virtual void setCheckType(int v) { m_checkType = v; }
  virtual int getQuestType() const { return m_questType; }
  virtual void setQuestType(int v) { m_questType = v; }
  virtual engine::Dictionary* getParams() const { return m_params; }
  virtual void setParams(engine::Dictionary* params);

  void complete() { m_questState = kQuestStateComplete; }
  bool isComplete() const { return m_questState == kQuestStateComplete; }

 private:
  int m_questId = 0;
  int m_questState = 0;
  int m_questCount = 0;
  int m_checkType = 0;
  int m_questType = 0;
  engine::Dictionary* m_params = nullptr;
};
