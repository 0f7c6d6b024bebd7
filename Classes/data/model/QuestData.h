// QuestData: one quest as the server reports it (id, state, counted progress
// and extra values), with the progress and description the client works out
// from the quest's check type.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class QuestDat;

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

  // Reads the quest and takes its check type and kind from the quest table.
  // False for null or for a quest the table lacks (whose check type and
  // kind then stay 0).
  bool parse(const engine::Dictionary* data);
  // Check type 11 is never shown; sharing quests only on the messenger logins.
  bool canShow() const;
  void complete() { m_questState = kQuestStateComplete; }
  bool isComplete() const { return m_questState == kQuestStateComplete; }
  // The progress shown; a complete quest shows at least its goal.
  int getRealCount() const;
  // The table's description filled in for the check type; empty without a row.
  std::string getDesc() const;

 private:
  int countByCheckType(const QuestDat* row) const;
  int paramInt(const char* key, bool& present) const;

  int m_questId = 0;
  int m_questState = 0;
  int m_questCount = 0;
  int m_checkType = 0;
  int m_questType = 0;
  engine::Dictionary* m_params = nullptr;
};
